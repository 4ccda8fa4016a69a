#pragma once
// The verification run of a single-tapered beam: the flat beam's run with a depth that varies
// linearly from H1 at x = 0 to H2 at x = l along a straight bottom edge, the top edge sloping at
// alfa degrees. The loads are projected on the sloping top edge; the section functions vary
// with the abscissa; the elastic line of the constant section at support 1 is corrected by the
// factors kb (bending) and ks (shear) of the depth ratio; bending is checked at the tapered
// edge (kmα,c, kmα,t) and at the straight edge (kl, kp) in the manner of EN 1995-1-1 6.4.2 and
// 6.4.3. Rows: 0 shear, 1 and 2 bearings, 3 and 4 the tapered edge, 5 and 6 the straight edge,
// 7 to 10 bending with axial force, 11 and 12 the deflections; fire codes 0 to 10.
//
// VerificaTraveRastremata (verifica_traverastremata.h) feeds the run from a tapered beam of a
// project.

#include <functional>
#include <vector>

#include "engine/calcola_trave.h"
#include "engine/verifiche.h"
#include "model/elemento.h"

namespace borvak {

/// What a tapered beam run reads from the element, its roof and its site.
struct TDatiTraveRastremata : TDatiTrave {
  int H1 = 350;       ///< section depth at x = 0, mm
  int H2 = 650;       ///< section depth at x = l, mm
  double alfa = 1.72; ///< slope of the top edge, degrees (not checked against H1, H2 and l)
};

/// The depth at the abscissa x: H1/1000 + (H2 − H1)/(1000·l)·x, m.
double AltezzaRastremata(const TDatiTraveRastremata &dati, double x);
/// The section functions of the tapered beam of width Bbase: h, A, J, W in cm, cm², cm⁴, cm³
/// and h_m, A_m, I_m, W_m in m, m², m⁴, m³, each a polynomial in the abscissa (m).
TSezione SezioneRastremata(int Bbase, int H1, int H2, double l);
/// The charred section after t minutes at the charring rate beta: d = 2·beta·t (mm) lost on the
/// width and on the depth everywhere, the slope kept. Sets the analysis functions of s and
/// returns the width b_fi (m).
double SezioneRastremataCarbonizzata(TSezione &s, int Bbase, int H1, int H2, double l, double beta,
                                     int t);
/// The centroid of the trapezoidal side view: x from end 1 and y above the straight edge, m.
TPunto BaricentroRastremata(int H1, int H2, double l);

/// The factors of the taper for t = tan(alfa): kl = 1 + 1.4·t + 5.4·t² (longitudinal bending
/// stress at the straight edge) and kp = 0.2·t (stress perpendicular to the grain there).
struct TFattoriRastremata {
  double t = 0;
  double kl = 1;
  double kp = 0;
};
TFattoriRastremata FattoriRastremata(double alfa);
/// kmα,c (pos, tapered edge in compression) and kmα,t (neg, tapered edge in tension) for
/// t = tan(alfa) and the strengths fm, fv, fc90, ft90.
TFattoriFlessione FattoriBordoRastremato(double t, double fm, double fv, double fc90, double ft90);
/// The fire checks of one minute of a tapered beam, in order: 0 shear, 1 and 2 the bearings on
/// the charred width b (m), 3 and 4 the tapered edge (only for a positive, a negative moment),
/// 5 and 6 the straight edge, 7 to 10 bending with axial force; `f(x)` gives the fire strengths
/// of the charred section at x. On the first failure it writes the check into the fire scan
/// record and returns false.
bool VerificheFuocoRastremata(TCalcResult_temp &scanFuoco, const TReazioni &reazioni,
                              const TCampata &campata, double b,
                              const std::function<TResistenzeFuoco(double)> &f,
                              const TFattoriRastremata &r, const TFattoriFlessione &km);
/// The deflection factors of the depth ratio d = h(xB)/h(xA): kb = 1/(0.85·d + 0.15·d²) and
/// ks = 2/(1 + d^(2/3)).
void FattoriFrecciaRastremata(const TDatiTraveRastremata &dati, double &kb, double &ks);

/// The nine automatic loads of a tapered beam, in list order: self weight (a trapezoid), floor,
/// four wind loads along the sloping top edge, three snow loads.
std::vector<TCarico> CarichiAutomatici(const TDatiTraveRastremata &dati);
/// The two seismic loads: horizontal (null) and vertical (0.007 times the self weight, acting at
/// 90 − alfa degrees).
std::vector<TCarico> CarichiSismici(const TDatiTraveRastremata &dati);

class TCalcoloTraveRastremata : public TCalcoloTrave {
public:
  TCalcoloTraveRastremata(TDatiTraveRastremata dati, TTabelleVerifica tabelle);

  bool VerificheSLU(std::size_t c) override;
  TcalcResult_set CopiaPerRelazione() const override;
  /// The top edge: the line through (0, H1/1000) and (l, H2/1000), in the zero system.
  TFunzioneLineare Asse() const override;
  const TDatiTrave &Comuni() const override { return dati_; }
  const TDatiTraveRastremata &Dati() const { return dati_; }

protected:
  void ControllaSezione() const override;
  std::vector<TCarico> CarichiAutomatici() const override;
  std::vector<TCarico> CarichiSismici() const override;
  std::size_t NumeroRighe() const override { return 13; }
  /// Shear, the two bearings and the four checks of the edges.
  std::size_t RigheTensione() const override { return 7; }
  int TipoElemento() const override { return kTipoTraveRastremata; }
  TSezione Sezione() const override;
  TPunto Baricentro() const override;
  void FattoriFreccia(double &kb, double &ks) const override;
  TFattoriFlessione FattoriFlessione(std::size_t c) const override;
  bool MinutoFuoco(int t, double beta) override;

private:
  TDatiTraveRastremata dati_;
};

/// The report's copy of the results of a tapered beam: a copy of `risultati` with rows 0 to 10
/// divided by gammam, combinations counted from 1 and the tapered beam's titles appended.
/// `risultati` is not changed, so a second call gives the same copy.
TcalcResult_set CopiaRisultatiTraveRastremata(const TcalcResult_set &risultati, double gammam);

} // namespace borvak
