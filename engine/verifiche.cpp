/*
 * Turns the scan record of one combination into rows of the verification results: design
 * strengths, shear and bearing rows, combined axial–bending rows, and the longest trial length at
 * which Kcrit meets the bending utilisation. Rows keep their worst ratio across combinations
 * through AggiornaRiga, so each call for a combination can only raise a row. The fire checks
 * instead stop at the first failure and write it into the scan record itself.
 */
#include "engine/verifiche.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace borvak {

// The row changes only on a strictly larger v/f, so ties keep the earlier combination. With f = 0
// the ratio is ±inf or NaN, and a NaN never replaces a row.
void AggiornaRiga(TRigaRisultato &riga, double v, double f, bool ok, int c, double x) {
  const double rapporto = v / f;
  if (rapporto > riga.rapporto) {
    riga.valore = v;
    riga.limite = f;
    riga.rapporto = rapporto;
    riga.verificata = ok;
    riga.combinazione = c;
    riga.ascissa = x;
  }
}

// Every strength is kmod times the characteristic value times 100000. For example, fmk = 24 with
// kmod = 0.8 gives fm = 1 920 000.
TResistenze ResistenzeDiProgetto(const TLegno &legno, double kmod) {
  TResistenze f;
  f.fm = kmod * legno.fmk * 100000;
  f.ft = kmod * legno.ft0k * 100000;
  f.fc = kmod * legno.fc0k * 100000;
  f.fv = kmod * legno.fvk * 100000;
  f.fc90 = kmod * legno.fc90k * 100000;
  f.ft90 = kmod * legno.ft90k * 100000;
  return f;
}

// λ = sqrt(H·lef·fmk·100000 / (π·B²) / sqrt(E·G)). E and G must be scaled like fmk;
// AggiornaDistanza multiplies them by 100000.
double SnellezzaFlessionale(double H, double B, double lef, double fmk, double E, double G) {
  return std::sqrt((H * lef * fmk * 100000) / (std::numbers::pi * (B * B)) / std::sqrt(E * G));
}

// The result is 1 below 0.75, then falls linearly to 0.51 at 1.4, then follows 1/λ². For example,
// λ = 1 gives 1.56 − 0.75 = 0.81.
double Kcrit(double lambda) {
  if (lambda < 0.75) {
    return 1;
  }
  if (lambda <= 1.4) {
    return 1.56 - 0.75 * lambda;
  }
  return 1 / (lambda * lambda);
}

// Tries lef = l − 0.2, l − 0.4, … and returns the first, and so longest, one with Kcrit ≥ um. It
// returns 0 when trials ran but none passed, and −1 when no trial reached lef ≥ 0.4, as for l
// below 0.6 or a non-finite l.
double DistanzaRitegni(double l, double H, double B, double fmk, double E, double G, double um) {
  bool prove = false;
  // The trials end where l − 0.2·k falls below 0.4 m: at most (l − 0.4)/0.2 + 1 of them, counted
  // in a type that cannot overflow (the run refuses beams longer than 1000 m; the cap only keeps
  // the loop bounded whatever it is given).
  const double n = std::isfinite(l) && l >= 0.4 ? std::floor((l - 0.4) / 0.2) + 2 : 0;
  const auto proveMassime = static_cast<long long>(std::min(n, 1e7));
  for (long long k = 1; k <= proveMassime; ++k) {
    const double lef = l - 0.2 * static_cast<double>(k);
    if (!(lef >= 0.4)) {
      break;
    }
    prove = true;
    if (Kcrit(SnellezzaFlessionale(H, B, lef, fmk, E, G)) >= um) {
      return lef;
    }
  }
  return prove ? 0.0 : -1.0;
}

// Rows 0, 1 and 2 hold shear, bearing 1 and bearing 2. A bearing row changes only when its
// reaction is positive. la, lb and Bbase are in mm, so dividing by 1000 gives the reaction per m²
// of bearing area.
bool VerificheTaglioEAppoggi(const TCalcResult_temp &scan, const TReazioni &reazioni,
                             const TCampata &campata, int Bbase, const TResistenze &f, int c,
                             TcalcResult_set &risultati) {
  auto &righe = risultati.righe;
  bool tutte = true;

  const double tau = 1.5 * std::fabs(scan.tauMax);
  tutte = tutte && tau <= f.fv;
  AggiornaRiga(righe[0], tau, f.fv, tau <= f.fv, c, scan.xTauMax);

  if (reazioni.RA > 0) {
    const double s = reazioni.RA / ((campata.la / 1000.0) * (Bbase / 1000.0));
    tutte = tutte && s <= f.fc90;
    AggiornaRiga(righe[1], s, f.fc90, s <= f.fc90, c, campata.xA);
  }
  if (reazioni.RB > 0) {
    const double s = reazioni.RB / ((campata.lb / 1000.0) * (Bbase / 1000.0));
    tutte = tutte && s <= f.fc90;
    AggiornaRiga(righe[2], s, f.fc90, s <= f.fc90, c, campata.xB);
  }
  return tutte;
}

// Rows prima to prima + 3 take pressoPos, pressoNeg, tensioPos and tensioNeg in that order. A K of
// zero or less leaves both its row and the returned result untouched.
bool VerificheCombinate(const TCalcResult_temp &scan, int c, std::size_t prima,
                        TcalcResult_set &risultati) {
  const struct {
    double K;
    double x;
  } combinate[4] = {{scan.pressoPos, scan.xPressoPos},
                    {scan.pressoNeg, scan.xPressoNeg},
                    {scan.tensioPos, scan.xTensioPos},
                    {scan.tensioNeg, scan.xTensioNeg}};
  bool tutte = true;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto &k = combinate[i];
    if (k.K > 0) {
      tutte = tutte && k.K <= 1;
      AggiornaRiga(risultati.righe[prima + i], k.K, 1, k.K <= 1, c, k.x);
    }
  }
  return tutte;
}

// Keeps the smallest non-negative distance over all combinations and stores its combination
// one-based (c + 1). A −1 (no trial) is ignored, while a 0 is kept.
void AggiornaDistanza(const TCampata &campata, double H, double B, const TLegno &legno, double um,
                      int c, TcalcResult_set &risultati) {
  const double distanza =
      DistanzaRitegni(campata.l, H, B, legno.fmk, legno.E0m * 100000, legno.Gm * 100000, um);
  if (distanza >= 0 && distanza < risultati.distanza) {
    risultati.distanza = distanza;
    risultati.combDistanza = c + 1;
  }
}

// The combined rows start at index 3, after shear and bearings. um is the larger |σ| of the scan
// divided by fm. H and Bbase arrive in mm and reach AggiornaDistanza in m.
bool VerificheSLU(const TCalcResult_temp &scan, const TReazioni &reazioni, const TCampata &campata,
                  int Bbase, int H, const TLegno &legno, double kmod, int c,
                  TcalcResult_set &risultati) {
  const TResistenze f = ResistenzeDiProgetto(legno, kmod);
  bool tutte = VerificheTaglioEAppoggi(scan, reazioni, campata, Bbase, f, c, risultati);
  // VerificheCombinate sits on the left of && so it runs, and updates its rows, even after a
  // failed shear or bearing check.
  tutte = VerificheCombinate(scan, c, 3, risultati) && tutte;
  const double um = std::max(std::fabs(scan.sigmaMax), std::fabs(scan.sigmaMin)) / f.fm;
  AggiornaDistanza(campata, H / 1000.0, Bbase / 1000.0, legno, um, c, risultati);
  return tutte;
}

// Each dimension loses 2·β·t, and the result is in m. For example, Bbase = 160, β = 0.7 and t = 30
// give d = 42 and b = 0.118.
TSezioneFuoco SezioneCarbonizzata(int Bbase, int Hmm, double beta, int t) {
  const double d = 2 * beta * t;
  const double Bfi = Bbase - d;
  return {(Hmm - d) / 1000, Bfi / 1000};
}

// pA = (H + b)/(H·b), and its shear form pAv uses 0.67·b, to lower the transverse and shear
// strengths. The parallel and bending strengths come from ResistenzeFuocoCombinate.
TResistenzeFuoco ResistenzeFuoco(const TLegno &legno, double kfi, const TSezioneFuoco &s) {
  const double pA = (s.H + s.b) / (s.H * s.b);
  const double pAv = (s.H + 0.67 * s.b) / (s.H * 0.67 * s.b);
  const TResistenzeCombinate c = ResistenzeFuocoCombinate(legno, kfi, s.H, s.b);
  TResistenzeFuoco f;
  f.ft = c.ft;
  f.fc = c.fc;
  f.fm = c.fm;
  f.fc90 = kfi * legno.fc90k * 100000 * (1 - 0.008 * pA);
  f.ft90 = kfi * legno.ft90k * 100000 * (1 - 0.005 * pA);
  f.fv = kfi * legno.fvk * 100000 * (1 - pAv / 330);
  return f;
}

// Returns false so a check can return its failure in a single statement.
bool FuocoFallito(TCalcResult_temp &r, int codice, const char *nome, const char *nomeLimite,
                  double valore, double limite, double x) {
  r.codiceVerifica = codice;
  r.nomeVerifica = nome;
  r.nomeLimite = nomeLimite;
  r.valoreVerifica = valore;
  r.limiteVerifica = limite;
  r.xVerifica = x;
  return false;
}

bool VerificheFuocoTaglioEAppoggi(TCalcResult_temp &r, const TReazioni &reazioni,
                                  const TCampata &campata, double b, double fv, double fc90A,
                                  double fc90B) {
  const double tau = 1.5 * std::fabs(r.tauMax);
  if (tau > fv) {
    return FuocoFallito(r, 0, "Resistenza a taglio; T/A", "fvd", tau, fv, r.xTauMax);
  }
  if (reazioni.RA > 0) {
    const double sigma = reazioni.RA / ((campata.la / 1000.0) * b);
    if (sigma > fc90A) {
      return FuocoFallito(r, 1, "Compressione all'appoggio nell'estremo 1", "fc90d", sigma, fc90A,
                          campata.xA);
    }
  }
  if (reazioni.RB > 0) {
    const double sigma = reazioni.RB / ((campata.lb / 1000.0) * b);
    if (sigma > fc90B) {
      return FuocoFallito(r, 2, "Compressione all'appoggio nell'estremo 2", "fc90d", sigma, fc90B,
                          campata.xB);
    }
  }
  return true;
}

// The checks run in the order of their codes, 0 to 6, and stop at the first failure, so only that
// one is recorded. Both bearings use the same fc90.
bool VerificheFuoco(TCalcResult_temp &r, const TReazioni &reazioni, const TCampata &campata,
                    const TSezioneFuoco &s, const TResistenzeFuoco &f) {
  if (!VerificheFuocoTaglioEAppoggi(r, reazioni, campata, s.b, f.fv, f.fc90, f.fc90)) {
    return false;
  }
  if (r.pressoPos > 1) {
    return FuocoFallito(r, 3, "PressoInflessione m+", "1", r.pressoPos, 1, r.xPressoPos);
  }
  if (r.pressoNeg > 1) {
    return FuocoFallito(r, 4, "PressoInflessione m-", "1", r.pressoNeg, 1, r.xPressoNeg);
  }
  if (r.tensioPos > 1) {
    return FuocoFallito(r, 5, "TensioInflessione m+", "1", r.tensioPos, 1, r.xTensioPos);
  }
  if (r.tensioNeg > 1) {
    return FuocoFallito(r, 6, "TensioInflessione m-", "1", r.tensioNeg, 1, r.xTensioNeg);
  }
  return true;
}

} // namespace borvak
