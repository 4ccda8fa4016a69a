#pragma once
// Internal forces and deflections of a simply supported beam under one load combination: the
// span geometry, the section functions, the contribution of each load to the reactions and to
// the diagrams of shear V, axial force N, moment M and deflection y, and the summary of the
// reactions. The diagrams are sampled and scanned in scansioni.h.
//
// Sign conventions: vertical load components positive downwards, reactions positive upwards;
// V(x) is the sum of the vertical forces left of x; M(x) = ∫₀ˣ V, sagging positive; N positive
// in tension; y positive downwards. Units: m, daN; stresses and moduli in daN/m².

#include <span>
#include <vector>

#include "engine/calcresult.h"
#include "engine/carsol.h"
#include "foundations/carico.h"

namespace borvak {

/// The span of a beam of length l on bearings la and lb (mm): support centres xA = la/2000 and
/// xB = l − lb/2000, span L = xB − xA. `statico` 0 puts the hinge (which takes the whole
/// horizontal reaction) at support 1, 1 at support 2.
struct TCampata {
  double l = 0;
  int la = 0;
  int lb = 0;
  int statico = 0;
  double xA = 0;
  double xB = 0;
  double L = 0;
};
TCampata CampataTrave(double l, int la, int lb, int statico);

/// The section functions of the beam along its axis: for the report in cm (h, A, J, W) and for
/// the analysis in m (h_m, A_m, I_m, W_m).
struct TSezione {
  TFunzioneLineare h, A, J, W;
  TFunzioneLineare h_m, A_m, I_m, W_m;
};
/// The rectangular section b × h (mm), constant along the beam.
TSezione SezioneRettangolare(int b, int h);
/// Replaces the analysis functions by those of the rectangle Hfi × bfi (m), constant.
void ImpostaSezioneMetrica(TSezione &s, double Hfi, double bfi);

/// The stiffnesses of the elastic line: E and G in daN/m², I in m⁴, As (shear area) in m².
/// kb multiplies every bending term (those with E·I) and ks every shear term (those with G·As):
/// both 1 for a constant section, the factors of a variable depth otherwise.
struct TRigidezze {
  double E = 0;
  double I = 0;
  double G = 0;
  double As = 0;
  double kb = 1;
  double ks = 1;
};

/// A polynomial piece over [da, a].
struct TPezzo {
  double da = 0;
  double a = 0;
  TFunzioneLineare f;
};

/// The elastic line (bending plus shear) of a simply supported span L under a concentrated
/// vertical force P at the local abscissa a (0 < a < L), as two pieces in the local abscissa t:
/// [0, a] and [a, L].
std::vector<TPezzo> FrecciaConcentrata(double P, double a, double L, const TRigidezze &k);

/// The exact elastic line (bending plus shear) of a simply supported span L under the vertical
/// intensity q(t) (a polynomial in the local abscissa) acting over [a, w] (0 ≤ a < w ≤ L): up to
/// three pieces [0, a] (when a > 0), [a, w] and [w, L] (when w < L), in t. The bending part
/// solves E·I·y'' = −M_q with y = 0 at both supports, M_q the moment of this load alone; the
/// shear part is M_q/(G·As).
std::vector<TPezzo> FrecciaDistribuita(const TFunzioneLineare &q, double a, double w, double L,
                                       const TRigidezze &k);

/// The diagrams of one combination.
struct TDiagrammi {
  TCarSol V, N, M, y;
  /// Each diagram one zero piece over [0, l].
  void Azzera(double l);
};

/// The reactions of one combination: vertical at supports 1 and 2, and the sum of the
/// horizontal load components.
struct TReazioni {
  double RA = 0;
  double RB = 0;
  double SH = 0;
};

/// One load's couple Hc·Y about the support line and where it acts, for AggiungiCoppie.
struct TCoppia {
  double HcY = 0;
  double X = 0;
};

/// Adds one projected, non-null load to the reactions and to V and N (and, when `frecce`, to y
/// with the stiffnesses k and the load divided by gammam). Intervals are cut to [0, l]. Returns
/// the load's couple Hc·Y.
TCoppia AggiungiCarico(TCarico &q, const TCampata &c, const TRigidezze &k, double gammam,
                       bool frecce, TDiagrammi &d, TReazioni &r);

/// M from V, piece by piece: continuous, zero at the start of the first piece.
void IntegraMomento(TDiagrammi &d);

/// After IntegraMomento: the couple Hc·Y of every horizontal component acting at height Y, in
/// list order, added to M over [max(X, 0), l] for X below l. The reactions already carry it as
/// Hc·Y/L, so with it V and M return to zero at the free end.
void AggiungiCoppie(std::span<const TCoppia> coppie, double l, TDiagrammi &d);

/// Updates the reaction summary of the result set with one combination's reactions; `statico`
/// chooses the support whose resultant is kept.
void RiepilogoReazioni(const TReazioni &r, int statico, TcalcResult_set &risultati);

} // namespace borvak
