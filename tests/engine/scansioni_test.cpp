// The scans against a plain sample-by-sample reference written here: every piece sampled at
// s + k·(e − s)/1000 (k = 0 … 999) and at e, values from Valuta, extremes replaced only by
// strictly larger (smaller) values. The engine's scans skip work where they can prove it
// changes nothing; their records must be identical, bit for bit, to the reference's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/analisi.h"
#include "engine/scansioni.h"

namespace borvak {
namespace {

// Compares the two bit patterns rather than using ==, so 0.0 and −0.0 count as different and the
// check demands the exact same double.
bool Identici(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// On failure the message prints both expressions as written and their values.
#define EXPECT_IDENTICI(a, b) EXPECT_TRUE(Identici(a, b)) << #a " = " << (a) << ", " #b " = " << (b)

// One sample of a diagram: its abscissa x and the value v there.
struct Campione {
  double x, v;
};

/// The samples of every piece (with `saltaNulli`, null pieces skipped), and with `salti` the
/// first sample of a piece after the first holding the jump from the previous piece.
std::vector<Campione> Riferimento(const TCarSol &d, bool saltaNulli, bool salti) {
  // Samples are collected piece by piece in order, so a strict comparison further on keeps the
  // earliest of equal values.
  std::vector<Campione> c;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const TFunzioneLineare &f = d.funzioni[i];
    if (saltaNulli && f.IsNulla()) {
      continue;
    }
    const auto [s, e] = d.intervalli[i];
    // 1001 samples per piece. The last is taken at e itself, because s + 1000·(e − s)/1000 can
    // round to a different double.
    for (int k = 0; k <= 1000; ++k) {
      const double x = k < 1000 ? s + k * (e - s) / 1000 : e;
      double v = f.Valuta(x);
      // The jump uses the piece at index i − 1 even when that piece was skipped as null. Example:
      // +500 ending at 2 followed by −500 gives −1000 at x = 2.
      if (salti && k == 0 && i > 0) {
        v = f.Valuta(x) - d.funzioni[i - 1].Valuta(d.intervalli[i - 1].second);
      }
      c.push_back({x, v});
    }
  }
  return c;
}

// Records start from whatever r already holds, so repeated calls keep the earlier records (the
// fire minutes rely on this). σ is M/W with a constant W.
void MomentoRif(const TDiagrammi &d, double W, TCalcResult_temp &r) {
  for (const Campione &c : Riferimento(d.M, true, false)) {
    if (c.v > r.Mmax) {
      r.Mmax = c.v;
      r.xMmax = c.x;
    }
    if (c.v < r.Mmin) {
      r.Mmin = c.v;
      r.xMmin = c.x;
    }
    const double s = c.v / W;
    if (s > r.sigmaMax) {
      r.sigmaMax = s;
      r.xSigmaMax = c.x;
    }
    if (s < r.sigmaMin) {
      r.sigmaMin = s;
      r.xSigmaMin = c.x;
    }
  }
}

// The shear stress τ = V/(0.67·A) is compared by magnitude but stored with its sign. The first
// sample of a later piece contributes its jump, not its value.
void TaglioRif(const TDiagrammi &d, double A, TCalcResult_temp &r) {
  for (const Campione &c : Riferimento(d.V, true, true)) {
    if (c.v > r.Vmax) {
      r.Vmax = c.v;
      r.xVmax = c.x;
    }
    if (c.v < r.Vmin) {
      r.Vmin = c.v;
      r.xVmin = c.x;
    }
    const double tau = c.v / (0.67 * A);
    if (std::fabs(tau) > std::fabs(r.tauMax)) {
      r.tauMax = tau;
      r.xTauMax = c.x;
    }
  }
}

// The last piece whose closed interval holds x wins, so at a shared end the later piece's value is
// used. Outside every piece the result is 0.
double MomentoIn(const TCarSol &M, double x) {
  double v = 0;
  for (std::size_t i = 0; i < M.size(); ++i) {
    if (M.intervalli[i].first <= x && x <= M.intervalli[i].second) {
      v = M.funzioni[i].Valuta(x);
    }
  }
  return v;
}

// N samples keep null pieces. A positive or zero σN gives the linear ratio σN/ft. A negative σN
// gives the squared ratio, e.g. σN = −12e5 with fc = 24e5 gives 0.25. K adds the magnitudes of the
// axial and bending ratios. When rn is 0 the sample may enter both tension and compression
// records. When rm is 0 it may enter both sign records.
void CombinataRif(const TDiagrammi &d, double A, double W, const TResistenzeCombinate &f,
                  TCalcResult_temp &r) {
  for (const Campione &c : Riferimento(d.N, false, false)) {
    const double sN = c.v / A;
    bool trazione;
    double rn;
    if (sN >= 0) {
      rn = sN / f.ft;
      trazione = true;
    } else {
      rn = (sN / f.fc) * (sN / f.fc);
      trazione = false;
    }
    const double rm = MomentoIn(d.M, c.x) / W / f.fm;
    const double K = std::fabs(rn) + std::fabs(rm);
    const bool zero = rn == 0;
    if (rm >= 0 && (trazione || zero) && K > r.tensioPos) {
      r.tensioPos = K;
      r.xTensioPos = c.x;
    }
    if (rm >= 0 && (!trazione || zero) && K > r.pressoPos) {
      r.pressoPos = K;
      r.xPressoPos = c.x;
    }
    if (rm <= 0 && (!trazione || zero) && K > r.pressoNeg) {
      r.pressoNeg = K;
      r.xPressoNeg = c.x;
    }
    if (rm <= 0 && (trazione || zero) && K > r.tensioNeg) {
      r.tensioNeg = K;
      r.xTensioNeg = c.x;
    }
  }
}

// All eleven values and their eleven abscissae must match bit for bit.
void Confronta(const TCalcResult_temp &a, const TCalcResult_temp &b) {
  EXPECT_IDENTICI(a.Mmax, b.Mmax);
  EXPECT_IDENTICI(a.xMmax, b.xMmax);
  EXPECT_IDENTICI(a.Mmin, b.Mmin);
  EXPECT_IDENTICI(a.xMmin, b.xMmin);
  EXPECT_IDENTICI(a.sigmaMax, b.sigmaMax);
  EXPECT_IDENTICI(a.xSigmaMax, b.xSigmaMax);
  EXPECT_IDENTICI(a.sigmaMin, b.sigmaMin);
  EXPECT_IDENTICI(a.xSigmaMin, b.xSigmaMin);
  EXPECT_IDENTICI(a.Vmax, b.Vmax);
  EXPECT_IDENTICI(a.xVmax, b.xVmax);
  EXPECT_IDENTICI(a.Vmin, b.Vmin);
  EXPECT_IDENTICI(a.xVmin, b.xVmin);
  EXPECT_IDENTICI(a.tauMax, b.tauMax);
  EXPECT_IDENTICI(a.xTauMax, b.xTauMax);
  EXPECT_IDENTICI(a.tensioPos, b.tensioPos);
  EXPECT_IDENTICI(a.xTensioPos, b.xTensioPos);
  EXPECT_IDENTICI(a.pressoPos, b.pressoPos);
  EXPECT_IDENTICI(a.xPressoPos, b.xPressoPos);
  EXPECT_IDENTICI(a.pressoNeg, b.pressoNeg);
  EXPECT_IDENTICI(a.xPressoNeg, b.xPressoNeg);
  EXPECT_IDENTICI(a.tensioNeg, b.tensioNeg);
  EXPECT_IDENTICI(a.xTensioNeg, b.xTensioNeg);
}

// A degree-zero polynomial, used for constant sections and diagrams.
TFunzioneLineare Costante(double v) {
  TFunzioneLineare f;
  f.K = {v};
  return f;
}

/// Random diagrams over [0, l]: V from constants and slopes on random intervals (plateaus,
/// jumps and null stretches included), M from V, N from constants.
TDiagrammi Casuali(std::mt19937 &g, double l) {
  // Values lie in [−1000, 1000]. Positions and both ends of each interval are drawn over [0, l].
  std::uniform_real_distribution<double> pos(0, l), val(-1000, 1000);
  std::uniform_int_distribution<int> quanti(0, 6);
  TDiagrammi d;
  d.Azzera(l);
  // Between 1 and 7 shear pieces. The odd-numbered ones get a slope of val/l, so the change over
  // the beam stays within the same range.
  const int nv = quanti(g) + 1;
  for (int i = 0; i < nv; ++i) {
    double a = pos(g), b = pos(g);
    if (a > b) {
      std::swap(a, b);
    }
    TFunzioneLineare f;
    f.K = {val(g), i % 2 ? val(g) / l : 0.0};
    d.V.AggiungiSuIntervallo(f, a, b);
  }
  // M is integrated once V is complete and before any N piece is added.
  IntegraMomento(d);
  // 0, 1 or 2 axial pieces, each a constant up to ±3000.
  const int nn = quanti(g) % 3;
  for (int i = 0; i < nn; ++i) {
    double a = pos(g), b = pos(g);
    if (a > b) {
      std::swap(a, b);
    }
    d.N.AggiungiSuIntervallo(Costante(val(g) * 3), a, b);
  }
  return d;
}

TEST(Scansioni, PosizioniEValoriComeValuta) {
  double x[kCampioni];
  // The positions must follow the reference's formula exactly, with the final sample exactly on
  // the end.
  PosizioniCampioni(0.15, 9.85, x);
  for (int k = 0; k < 1000; ++k) {
    EXPECT_IDENTICI(x[k], 0.15 + k * (9.85 - 0.15) / 1000);
  }
  EXPECT_EQ(x[1000], 9.85);

  // Fixed seeds make every run draw the same diagrams.
  std::mt19937 g(7);
  std::uniform_real_distribution<double> c(-1e4, 1e4), t(-3, 12);
  for (int prova = 0; prova < 200; ++prova) {
    TFunzioneLineare f;
    // Polynomials of degree 0 to 6, evaluated at points that include some outside [0, 10].
    f.K.resize(1 + prova % 7);
    for (double &k : f.K) {
      k = c(g);
    }
    double xs[37], v[37];
    for (double &xi : xs) {
      xi = t(g);
    }
    ValutaCampioni(f, xs, v, 37);
    for (int i = 0; i < 37; ++i) {
      EXPECT_IDENTICI(v[i], f.Valuta(xs[i]));
    }
  }
}

TEST(Scansioni, IdenticheAlRiferimentoSuDiagrammiCasuali) {
  std::mt19937 g(2024);
  for (int prova = 0; prova < 150; ++prova) {
    const TDiagrammi d = Casuali(g, 4 + prova % 9);
    TCampioni c;
    Campiona(d, c);
    // A and W of the default 200 × 450 mm section: 0.2·0.45 = 0.09 and 0.2·0.45²/6 = 0.00675.
    const double A = 0.09, W = 0.00675;
    const TResistenzeCombinate f{14.5e5, 24e5, 24e5};
    // Both records are default-constructed and then fed the same three scans, so only the scanning
    // differs.
    TCalcResult_temp mio, rif;
    ScansioneMomento(c, Costante(W), mio);
    ScansioneTaglio(c, Costante(A), mio);
    ScansioneCombinata(c, Costante(A), Costante(W), f, mio);
    MomentoRif(d, W, rif);
    TaglioRif(d, A, rif);
    CombinataRif(d, A, W, f, rif);
    SCOPED_TRACE("prova " + std::to_string(prova));
    Confronta(mio, rif);

    // Minutes of a fire pass: the same samples, a section and strengths that shrink (down to
    // negative strengths), the records kept from minute to minute.
    for (int minuto = 1; minuto < 40; minuto += 3) {
      // Each minute takes 0.004 m off both width and depth. At minute 1, b = 0.196 and h = 0.446
      // give (h + b)/(h·b) ≈ 7.34, so fattore ≈ 0.941.
      const double b = 0.2 - 0.004 * minuto, h = 0.45 - 0.004 * minuto;
      const double fattore = 1 - 0.008 * (h + b) / (h * b);
      const TResistenzeCombinate ff{14.5e5 * fattore, 24e5 * fattore, 24e5 * fattore};
      // mio and rif are not reset, so each minute must leave the same records as a plain scan
      // continuing from the previous ones.
      ScansioneMomento(c, Costante(h * h * b / 6), mio);
      ScansioneTaglio(c, Costante(h * b), mio);
      ScansioneCombinata(c, Costante(h * b), Costante(h * h * b / 6), ff, mio);
      MomentoRif(d, h * h * b / 6, rif);
      TaglioRif(d, h * b, rif);
      CombinataRif(d, h * b, h * h * b / 6, ff, rif);
      SCOPED_TRACE("minuto " + std::to_string(minuto));
      Confronta(mio, rif);
    }
  }
}

/// The sample-by-sample reference with a section and strengths that vary along the beam: W(x),
/// A(x) from their polynomials, the strengths f(x), and the bending strength times km.pos where
/// σm ≥ 0 and km.neg where σm < 0.
void VariabileRif(const TDiagrammi &d, const TFunzioneLineare &A, const TFunzioneLineare &W,
                  const std::function<TResistenzeCombinate(double)> &f, TFattoriFlessione km,
                  TCalcResult_temp &r) {
  for (const Campione &c : Riferimento(d.M, true, false)) {
    if (c.v > r.Mmax) {
      r.Mmax = c.v;
      r.xMmax = c.x;
    }
    if (c.v < r.Mmin) {
      r.Mmin = c.v;
      r.xMmin = c.x;
    }
    const double s = c.v / W.Valuta(c.x);
    if (s > r.sigmaMax) {
      r.sigmaMax = s;
      r.xSigmaMax = c.x;
    }
    if (s < r.sigmaMin) {
      r.sigmaMin = s;
      r.xSigmaMin = c.x;
    }
  }
  for (const Campione &c : Riferimento(d.V, true, true)) {
    if (c.v > r.Vmax) {
      r.Vmax = c.v;
      r.xVmax = c.x;
    }
    if (c.v < r.Vmin) {
      r.Vmin = c.v;
      r.xVmin = c.x;
    }
    const double tau = c.v / (0.67 * A.Valuta(c.x));
    if (std::fabs(tau) > std::fabs(r.tauMax)) {
      r.tauMax = tau;
      r.xTauMax = c.x;
    }
  }
  for (const Campione &c : Riferimento(d.N, false, false)) {
    const TResistenzeCombinate fx = f(c.x);
    const double sN = c.v / A.Valuta(c.x);
    const bool trazione = sN >= 0;
    const double rn = trazione ? sN / fx.ft : (sN / fx.fc) * (sN / fx.fc);
    const double sm = MomentoIn(d.M, c.x) / W.Valuta(c.x);
    const double rm = sm / (fx.fm * (sm >= 0 ? km.pos : km.neg));
    const double K = std::fabs(rn) + std::fabs(rm);
    const bool zero = rn == 0;
    if (rm >= 0 && (trazione || zero) && K > r.tensioPos) {
      r.tensioPos = K;
      r.xTensioPos = c.x;
    }
    if (rm >= 0 && (!trazione || zero) && K > r.pressoPos) {
      r.pressoPos = K;
      r.xPressoPos = c.x;
    }
    if (rm <= 0 && (!trazione || zero) && K > r.pressoNeg) {
      r.pressoNeg = K;
      r.xPressoNeg = c.x;
    }
    if (rm <= 0 && (trazione || zero) && K > r.tensioNeg) {
      r.tensioNeg = K;
      r.xTensioNeg = c.x;
    }
  }
}

// A depth growing (or shrinking) along the beam, as in a tapered beam, and a fire pass whose
// strengths depend on the depth at each sample: the records must equal the reference's.
TEST(Scansioni, SezioneVariabileIdenticaAlRiferimento) {
  std::mt19937 g(77);
  std::uniform_real_distribution<double> u(0, 1);
  for (int prova = 0; prova < 80; ++prova) {
    const double l = 4 + prova % 9;
    const TDiagrammi d = Casuali(g, l);
    TCampioni c;
    Campiona(d, c);
    const double h1 = 0.2 + 0.6 * u(g), h2 = 0.2 + 0.6 * u(g), b0 = 0.2;
    // s is the depth's slope, so h(x) = h1 + s·x. A and W are b·h and b·h²/6 expanded in powers of
    // x.
    const double s = (h2 - h1) / l;
    // km.pos lies in [0.9, 1] and km.neg in [0.8, 1].
    const TFattoriFlessione km{0.9 + 0.1 * u(g), 0.8 + 0.2 * u(g)};
    auto Sezione = [&](double a, double b, TFunzioneLineare &A, TFunzioneLineare &W) {
      A.K = {a * b, s * b};
      W.K = {a * a * b / 6, 2 * a * s * b / 6, s * s * b / 6};
    };
    TFunzioneLineare A, W;
    Sezione(h1, b0, A, W);
    const TResistenzeCombinate f{14.5e5, 24e5, 24e5};
    TCalcResult_temp mio, rif;
    ScansioneMomento(c, W, mio);
    ScansioneTaglio(c, A, mio);
    ScansioneCombinata(c, A, W, f, mio, km);
    VariabileRif(
        d, A, W, [&](double) { return f; }, km, rif);
    SCOPED_TRACE("prova " + std::to_string(prova));
    Confronta(mio, rif);

    for (int minuto = 1; minuto < 60; minuto += 4) {
      // Each minute the width and the depth both lose dd = 0.0014 m.
      const double dd = 0.0014 * minuto;
      const double b = b0 - dd;
      Sezione(h1 - dd, b, A, W);
      // The strengths grow with h, since (h + b)/(h·b) = 1/h + 1/b falls as h grows. The bending
      // strength uses the smaller factor 0.005.
      const std::function<TResistenzeCombinate(double)> fx = [&](double x) {
        const double h = h1 - dd + s * x;
        const double pA = (h + b) / (h * b);
        return TResistenzeCombinate{14.5e5 * (1 - 0.008 * pA), 24e5 * (1 - 0.008 * pA),
                                    24e5 * (1 - 0.005 * pA)};
      };
      // h is linear in x, so the smallest strength over [x0, x1] sits at one of its ends. The
      // relative 1e-9 cut keeps this bound strictly below both end values.
      const std::function<TResistenzeCombinate(double, double)> minime = [&](double x0, double x1) {
        const TResistenzeCombinate a = fx(x0), z = fx(x1);
        return TResistenzeCombinate{std::min(a.ft, z.ft) * (1 - 1e-9),
                                    std::min(a.fc, z.fc) * (1 - 1e-9),
                                    std::min(a.fm, z.fm) * (1 - 1e-9)};
      };
      ScansioneMomento(c, W, mio);
      ScansioneTaglio(c, A, mio);
      // Fills out[i] with the strengths at each of the n positions, the same values fx gives
      // sample by sample.
      const auto inBlocco = [&](const double *x, std::size_t n, TResistenzeCombinate *out) {
        for (std::size_t i = 0; i < n; ++i) {
          out[i] = fx(x[i]);
        }
      };
      ScansioneCombinata(c, A, W, {inBlocco, minime}, mio, km);
      VariabileRif(d, A, W, fx, km, rif);
      SCOPED_TRACE("minuto " + std::to_string(minuto));
      Confronta(mio, rif);
    }
  }
}

TEST(Scansioni, ParitaTraPezziTengonoIlPrimoCampione) {
  // V: +500 on [0, 2], then −500 on [2, 6] and +500 again on [6, 8]: the jumps −1000 at 2 and
  // +1000 at 6 have the same size; the shear stress keeps the first.
  TDiagrammi d;
  d.Azzera(8);
  d.V.AggiungiSuIntervallo(Costante(500), 0, 2);
  d.V.AggiungiSuIntervallo(Costante(-500), 2, 6);
  d.V.AggiungiSuIntervallo(Costante(500), 6, 8);
  IntegraMomento(d);
  TCampioni c;
  Campiona(d, c);
  TCalcResult_temp mio, rif;
  ScansioneMomento(c, Costante(0.00675), mio);
  ScansioneTaglio(c, Costante(0.09), mio);
  ScansioneCombinata(c, Costante(0.09), Costante(0.00675), {1e6, 1e6, 1e6}, mio);
  MomentoRif(d, 0.00675, rif);
  TaglioRif(d, 0.09, rif);
  CombinataRif(d, 0.09, 0.00675, {1e6, 1e6, 1e6}, rif);
  Confronta(mio, rif);
  // Vmax and Vmin are the jump values, computed as the new piece's value minus the previous
  // piece's end value.
  EXPECT_EQ(mio.Vmax, 1000);
  EXPECT_EQ(mio.xVmax, 6);
  EXPECT_EQ(mio.Vmin, -1000);
  EXPECT_EQ(mio.xVmin, 2);
  // τ reaches |1000/(0.67·0.09)| at 2 first. The equal magnitude at 6 is not strictly larger, so
  // it does not replace it.
  EXPECT_EQ(mio.xTauMax, 2);
}

TEST(Scansioni, FrecciaComeIlRiferimento) {
  std::mt19937 g(99);
  std::uniform_real_distribution<double> val(-1e-3, 1e-3);
  for (int prova = 0; prova < 60; ++prova) {
    TCarSol y;
    y.Azzera(0, 10);
    for (int i = 0; i < 5; ++i) {
      TFunzioneLineare f;
      // A fifth-degree polynomial whose higher coefficients shrink by tenths.
      f.K = {val(g), val(g), val(g) / 10, val(g) / 100, val(g) / 1000, val(g) / 10000};
      // Pieces 2.5 m long start every 2 m, shifted by 0, 0.3 or 0.6 m, and the last is clipped at
      // 10.
      const double a = i * 2.0 + 0.3 * (prova % 3);
      y.AggiungiSuIntervallo(f, a, std::min(a + 2.5, 10.0));
    }
    // Odd trials start from a recorded deflection of 0 and even ones from 2e-3, so samples below
    // 2e-3 must leave the row unchanged. The limit is 0.02.
    TRigaRisultato mia{prova % 2 ? 0.0 : 2e-3, 0.02, 0, true, 0, 0};
    TRigaRisultato rif = mia;
    ScansioneFreccia(y, 7, mia);
    for (const Campione &c : Riferimento(y, false, false)) {
      const double v = std::fabs(c.v);
      if (v > rif.valore) {
        rif.valore = v;
        rif.ascissa = c.x;
        // The row is verified only while the limit is strictly above the value. The verdict, ratio
        // and combination change only when a new record is taken.
        rif.verificata = rif.limite > rif.valore;
        rif.rapporto = rif.valore / rif.limite;
        rif.combinazione = 7;
      }
    }
    EXPECT_EQ(mia, rif) << "prova " << prova;
  }
}

TEST(Scansioni, FrecciaUgualeAlLimiteNonEVerificata) {
  TCarSol y;
  y.Azzera(0, 10);
  y.AggiungiSuIntervallo(Costante(0.025), 0, 10);
  // The starting value is 0 and the limit equals the constant deflection 0.025.
  TRigaRisultato riga{0, 0.025, 0, true, 0, 0};
  ScansioneFreccia(y, 3, riga);
  EXPECT_EQ(riga.valore, 0.025);
  EXPECT_FALSE(riga.verificata);
  EXPECT_EQ(riga.rapporto, 1);
  EXPECT_EQ(riga.combinazione, 3);
  // Every sample equals 0.025, so only the first at x = 0 is strictly above the starting 0 and
  // later equal samples do not move the abscissa.
  EXPECT_EQ(riga.ascissa, 0);
}

} // namespace
} // namespace borvak
