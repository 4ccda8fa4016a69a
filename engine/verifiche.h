#pragma once
// The checks of a flat beam in the manner of EN 1995-1-1 and EN 1995-1-2 as adopted by NTC 2008:
// shear with the crack factor, compression perpendicular to the grain at the bearings, bending
// with axial force, the admissible distance between lateral restraints (kcrit), and the fire
// checks of the reduced section. Strengths and stresses in daN/m² (N/mm² × 100000).

#include "engine/analisi.h"
#include "engine/calcresult.h"
#include "engine/scansioni.h"
#include "tables/legno.h"

namespace borvak {

/// Updates a row with the case (v, f, ok, x) of combination c when v / f is strictly larger than
/// the stored ratio; ties keep the earlier combination.
void AggiornaRiga(TRigaRisultato &riga, double v, double f, bool ok, int c, double x);

/// The strengths kmod·f_k·100000 of a combination (not divided by gammam: the actions of the
/// non-fire combinations carry that factor).
struct TResistenze {
  double fm = 0;
  double ft = 0;
  double fc = 0;
  double fv = 0;
  double fc90 = 0;
  double ft90 = 0; ///< tension perpendicular to the grain
};
TResistenze ResistenzeDiProgetto(const TLegno &legno, double kmod);

/// The relative slenderness for bending of a rectangular section of depth H and width B (m)
/// over the effective length lef (m), with E and G in daN/m².
double SnellezzaFlessionale(double H, double B, double lef, double fmk, double E, double G);
/// kcrit of EN 1995-1-1 6.3.3: 1 below 0.75, 1.56 − 0.75·λ up to 1.4, 1/λ² above.
double Kcrit(double lambda);

/// The admissible distance between lateral restraints for the bending utilisation um: the
/// largest trial length l − 0.2·k (k = 1, 2, … while at least 0.4 m) whose kcrit is at least
/// um; 0 when no trial length qualifies; a negative value when the beam is too short for any
/// trial.
double DistanzaRitegni(double l, double H, double B, double fmk, double E, double G, double um);

/// Rows 0 to 2 of combination c: shear (1.5·|tauMax| against fv) and the compression
/// perpendicular to the grain at each support whose reaction is positive. True when they passed.
bool VerificheTaglioEAppoggi(const TCalcResult_temp &scan, const TReazioni &reazioni,
                             const TCampata &campata, int Bbase, const TResistenze &f, int c,
                             TcalcResult_set &risultati);
/// The four combined checks of combination c from the scan record, into rows prima … prima + 3
/// (compression and tension with positive and negative moment), each when its value is
/// positive, with limit 1. True when they passed.
bool VerificheCombinate(const TCalcResult_temp &scan, int c, std::size_t prima,
                        TcalcResult_set &risultati);
/// The restraint distance of combination c for the bending utilisation um, with the depth H and
/// the width B in m: kept when it is smaller than the stored one (combination counted from 1).
void AggiornaDistanza(const TCampata &campata, double H, double B, const TLegno &legno, double um,
                      int c, TcalcResult_set &risultati);

/// The ultimate limit state checks of combination c (rows 0 to 6 and the restraint distance),
/// from the normal scan record and the reactions. True when every check of the combination
/// passed.
bool VerificheSLU(const TCalcResult_temp &scan, const TReazioni &reazioni, const TCampata &campata,
                  int Bbase, int H, const TLegno &legno, double kmod, int c,
                  TcalcResult_set &risultati);

/// The charred section after t minutes at the charring rate beta (mm/min): d = 2·beta·t is lost
/// on the width and on the depth. H in m, b in m.
struct TSezioneFuoco {
  double H = 0;
  double b = 0;
};
TSezioneFuoco SezioneCarbonizzata(int Bbase, int Hmm, double beta, int t);

/// The fire strengths of the residual section (20 % fractile kfi·f_k with the modification
/// factor of EN 1995-1-2 4.2.3, γM,fi = 1, no kmod).
struct TResistenzeFuoco {
  double ft = 0;
  double fc = 0;
  double fm = 0;
  double fc90 = 0;
  double fv = 0;
  double ft90 = 0; ///< tension perpendicular to the grain, with the bending factor 0.005
};
TResistenzeFuoco ResistenzeFuoco(const TLegno &legno, double kfi, const TSezioneFuoco &s);
/// Those of them the combined check reads (tension, compression, bending), for the residual
/// section of depth H and width b (m).
inline TResistenzeCombinate ResistenzeFuocoCombinate(const TLegno &legno, double kfi, double H,
                                                     double b) {
  const double pA = (H + b) / (H * b);
  return {kfi * legno.ft0k * 100000 * (1 - 0.008 * pA),
          kfi * legno.fc0k * 100000 * (1 - 0.008 * pA),
          kfi * legno.fmk * 100000 * (1 - 0.005 * pA)};
}

/// Writes a failed fire check into the fire scan record; returns false.
bool FuocoFallito(TCalcResult_temp &r, int codice, const char *nome, const char *nomeLimite,
                  double valore, double limite, double x);
/// Fire codes 0 to 2: shear against fv, then each support whose reaction is positive against
/// fc90A and fc90B, on the charred width b (m). False on the first failure (written into r).
bool VerificheFuocoTaglioEAppoggi(TCalcResult_temp &r, const TReazioni &reazioni,
                                  const TCampata &campata, double b, double fv, double fc90A,
                                  double fc90B);

/// The fire checks of one minute, in order (0 shear, 1 and 2 the bearings, 3 to 6 the combined
/// checks). On the first failure it writes the check into the fire scan record and returns
/// false.
bool VerificheFuoco(TCalcResult_temp &scanFuoco, const TReazioni &reazioni, const TCampata &campata,
                    const TSezioneFuoco &s, const TResistenzeFuoco &f);

} // namespace borvak
