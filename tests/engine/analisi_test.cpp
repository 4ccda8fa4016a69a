#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "dati_prova.h"
#include "engine/analisi.h"
#include "engine/scansioni.h"

namespace borvak {
namespace {

using test::Concentrato;
using test::Distribuito;

/// GL24H moduli in daN/m²: E0m 11500 N/mm², Gm 650 N/mm².
constexpr double kE = 11500e5;
constexpr double kG = 650e5;

/// The stiffnesses of a b × h (mm) section.
TRigidezze Rigidezze(int b, int h) {
  const double bm = b / 1000.0;
  const double hm = h / 1000.0;
  return {kE, hm * hm * hm * bm / 12, kG, hm * bm / 1.2};
}

struct Risultato {
  TDiagrammi d;
  TReazioni r;
};

/// The diagrams of the loads on a beam of depth H (mm), their geometry computed against the
/// axis y = H/1000.
Risultato Analizza(std::vector<TCarico> carichi, const TCampata &c, int b, int H,
                   double gammam = 1) {
  Risultato ris;
  ris.d.Azzera(c.l);
  TFunzioneLineare asse;
  asse.K = {H / 1000.0};
  std::vector<TCoppia> coppie;
  for (TCarico &q : carichi) {
    q.CalcolaGeometria(asse);
    coppie.push_back(AggiungiCarico(q, c, Rigidezze(b, H), gammam, true, ris.d, ris.r));
  }
  IntegraMomento(ris.d);
  AggiungiCoppie(coppie, c.l, ris.d);
  return ris;
}

/// The value of the last piece holding x.
double In(const TCarSol &d, double x) {
  double v = NAN;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d.intervalli[i].first <= x && x <= d.intervalli[i].second) {
      v = d.funzioni[i].Valuta(x);
    }
  }
  return v;
}

/// The value of the first piece holding x (the left limit at a boundary).
double Sinistra(const TCarSol &d, double x) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d.intervalli[i].first <= x && x <= d.intervalli[i].second) {
      return d.funzioni[i].Valuta(x);
    }
  }
  return NAN;
}

TEST(Analisi, CampataESezione) {
  const TCampata c = CampataTrave(10, 300, 200, 1);
  EXPECT_EQ(c.xA, 0.15);
  EXPECT_EQ(c.xB, 9.9);
  EXPECT_DOUBLE_EQ(c.L, 9.75);
  EXPECT_EQ(c.statico, 1);
  const TSezione s = SezioneRettangolare(200, 450);
  EXPECT_DOUBLE_EQ(s.h.Valuta(3), 45);                       // cm
  EXPECT_DOUBLE_EQ(s.A.Valuta(3), 900);                      // 45 · 20 cm²
  EXPECT_DOUBLE_EQ(s.J.Valuta(3), 45.0 * 45 * 45 * 20 / 12); // 151875 cm⁴
  EXPECT_DOUBLE_EQ(s.W.Valuta(3), 45.0 * 45 * 20 / 6);       // 6750 cm³
  EXPECT_DOUBLE_EQ(s.A_m.Valuta(3), 0.09);
  EXPECT_DOUBLE_EQ(s.I_m.Valuta(3), 0.45 * 0.45 * 0.45 * 0.2 / 12);
  EXPECT_DOUBLE_EQ(s.W_m.Valuta(3), 0.45 * 0.45 * 0.2 / 6);
}

// A uniform load q = 1000 daN/m on a beam of 8 m with la = lb = 0 (span L = l = 8 m), section
// 200 × 400 mm, gammam 1.45 (the deflection divides the load by it):
//   R_A = R_B = q·l/2 = 4000 daN; M(l/2) = q·l²/8 = 8000 daN·m;
//   I = 0.4³·0.2/12 = 1.0667e-3 m⁴, As = 0.08/1.2 = 0.06667 m²;
//   y(l/2) = 5·q'·l⁴/(384·E·I) + q'·l²/(8·G·As) with q' = 1000/1.45 = 689.66 daN/m:
//          = 0.029985 + 0.0012732 = 0.031258 m.
TEST(Analisi, CaricoUniformeCalcoloAMano) {
  const double q = 1000, l = 8;
  const TCampata c = CampataTrave(l, 0, 0, 0);
  const Risultato r = Analizza({Distribuito(0, l, q)}, c, 200, 400, 1.45);
  EXPECT_NEAR(r.r.RA, q * l / 2, 1e-9);
  EXPECT_NEAR(r.r.RB, q * l / 2, 1e-9);
  EXPECT_EQ(r.r.SH, 0);
  EXPECT_NEAR(In(r.d.V, 0), 4000, 1e-9);
  // With lb = 0 support 2 sits at the end: V reaches −R_B there.
  EXPECT_NEAR(In(r.d.V, l), -4000, 1e-9);
  EXPECT_NEAR(In(r.d.M, l / 2), q * l * l / 8, 1e-9);
  EXPECT_NEAR(In(r.d.M, l), 0, 1e-9);
  const double I = 0.4 * 0.4 * 0.4 * 0.2 / 12, As = 0.4 * 0.2 / 1.2, qd = q / 1.45;
  const double atteso = 5 * qd * l * l * l * l / (384 * kE * I) + qd * l * l / (8 * kG * As);
  EXPECT_NEAR(atteso, 0.031258, 1e-6);
  EXPECT_NEAR(In(r.d.y, l / 2), atteso, 1e-12);
  EXPECT_NEAR(In(r.d.y, 0), 0, 1e-15);
  EXPECT_NEAR(In(r.d.y, l), 0, 1e-15);
  for (std::size_t i = 0; i < r.d.N.size(); ++i) {
    EXPECT_TRUE(r.d.N.funzioni[i].IsNulla());
  }
}

// A concentrated vertical force P = 1200 daN at mid-span of an 8 m beam (la = lb = 0):
// V = +600 on the left half, −600 on the right; the shear scan records the jump −1200 at x = 4,
// not −600; M(4) = P·l/4 = 2400; y(4) = P'·l³/(48·E·I) + P'·l/(4·G·As), P' = P (gammam 1)
// = 1200·512/(48·1.15e9·1.0667e-3) + 1200·8/(4·6.5e7·0.06667) = 0.010435 + 0.00055385 m.
TEST(Analisi, ForzaConcentrataInMezzeria) {
  const double P = 1200, l = 8;
  const TCampata c = CampataTrave(l, 0, 0, 0);
  const Risultato r = Analizza({Concentrato(4, P)}, c, 200, 400);
  EXPECT_NEAR(r.r.RA, 600, 1e-9);
  EXPECT_NEAR(r.r.RB, 600, 1e-9);
  EXPECT_NEAR(Sinistra(r.d.V, 4), 600, 1e-9);
  EXPECT_NEAR(In(r.d.V, 4), -600, 1e-9);
  EXPECT_NEAR(In(r.d.M, 4), P * l / 4, 1e-9);
  const double I = 0.4 * 0.4 * 0.4 * 0.2 / 12, As = 0.4 * 0.2 / 1.2;
  const double atteso = P * l * l * l / (48 * kE * I) + P * l / (4 * kG * As);
  EXPECT_NEAR(atteso, 0.010435 + 0.00055385, 1e-6);
  EXPECT_NEAR(In(r.d.y, 4), atteso, 1e-12);

  TCampioni campioni;
  Campiona(r.d, campioni);
  TCalcResult_temp scan;
  TFunzioneLineare A;
  A.K = {0.08};
  ScansioneTaglio(campioni, A, scan);
  EXPECT_NEAR(scan.Vmin, -1200, 1e-9);
  EXPECT_EQ(scan.xVmin, 4);
  EXPECT_NEAR(scan.Vmax, 600, 1e-9);
  EXPECT_EQ(scan.xVmax, 0);
  EXPECT_NEAR(scan.tauMax, -1200 / (0.67 * 0.08), 1e-6);
  EXPECT_EQ(scan.xTauMax, 4);
}

// A force on a bearing zone: la = 300 mm, so the bearing covers [0, 0.3] and its centre is
// xA = 0.15; a force P = 1000 at x = 0.2 < 0.3 acts on the support. It changes the reactions
// (e = P·(0.2 − 0.15)/L, L = 10 − 0.3 = 9.7) and V and M, but adds no deflection.
TEST(Analisi, ForzaSullAppoggioNonInflette) {
  const TCampata c = CampataTrave(10, 300, 300, 0);
  const Risultato r = Analizza({Concentrato(0.2, 1000)}, c, 200, 450);
  const double e = 1000 * (0.2 - 0.15) / 9.7;
  EXPECT_NEAR(r.r.RB, e, 1e-9);
  EXPECT_NEAR(r.r.RA, 1000 - e, 1e-9);
  EXPECT_NEAR(In(r.d.M, 0.2), (1000 - e) * 0.05, 1e-9); // R_A·(0.2 − xA)
  for (std::size_t i = 0; i < r.d.y.size(); ++i) {
    EXPECT_TRUE(r.d.y.funzioni[i].IsNulla());
  }
  // Just inside the span it deflects.
  const Risultato dentro = Analizza({Concentrato(0.31, 1000)}, c, 200, 450);
  EXPECT_GT(In(dentro.d.y, 1), 0);
}

// An inclined force F = 1000 daN at z = 3 on the lower edge, direction A = 60° (it pushes
// towards 240°): Vc = F·sin 120° = 866.03 down, Hc = F·cos 120° = −500. Its line of action meets
// the axis y = 0.4 at X = 3 + 0.4/tan 60° = 3.23094, Y = 0.4. Beam of 8 m, la = lb = 0, hinge at
// support 1 (statico 0). Hand statics with the beam on the support line and the force applied
// at height Y:
//   R_B = (Vc·X + Hc·Y)/L = (2798.076 − 200)/8 = 324.7595 (= Vc·3/8: the line of action passes
//   through (3, 0)); R_A = Vc − R_B = 541.2659; ΣH = −500;
//   N = Hc = −500 (compression) between the hinge and X, 0 beyond;
//   M(X⁻) = R_A·X = 1748.79, M(X⁺) = R_B·(l − X) = 1548.79: a step Hc·Y = −200 at X;
//   M returns to 0 at x = l, V to −R_B (support 2 sits at the end, lb = 0).
TEST(Analisi, ForzaInclinataCalcoloAMano) {
  const double l = 8;
  const TCampata c = CampataTrave(l, 0, 0, 0);
  const Risultato r = Analizza({Concentrato(3, 1000, 60)}, c, 200, 400);
  const double Vc = 1000 * std::sin(120 * M_PI / 180);
  const double Hc = 1000 * std::cos(120 * M_PI / 180);
  const double X = 3 + 0.4 / std::tan(60 * M_PI / 180);
  const double RB = (Vc * X + Hc * 0.4) / l;
  const double RA = Vc - RB;
  EXPECT_NEAR(RB, 324.7595, 1e-4);
  EXPECT_NEAR(RA, 541.2659, 1e-4);
  EXPECT_NEAR(r.r.RA, RA, 1e-6);
  EXPECT_NEAR(r.r.RB, RB, 1e-6);
  EXPECT_NEAR(r.r.SH, -500, 1e-6);
  EXPECT_NEAR(In(r.d.N, 1), -500, 1e-6);
  EXPECT_NEAR(In(r.d.N, 5), 0, 1e-6);
  EXPECT_NEAR(Sinistra(r.d.M, X), RA * X, 1e-6);
  EXPECT_NEAR(In(r.d.M, X), RB * (l - X), 1e-6);
  EXPECT_NEAR(In(r.d.M, X) - Sinistra(r.d.M, X), -200, 1e-6);
  EXPECT_NEAR(In(r.d.V, l), -RB, 1e-9);
  EXPECT_NEAR(In(r.d.M, l), 0, 1e-9);

  // The hinge at support 2: the axial force sits between X and support 2 (tension).
  const Risultato r1 = Analizza({Concentrato(3, 1000, 60)}, CampataTrave(l, 0, 0, 1), 200, 400);
  EXPECT_NEAR(In(r1.d.N, 1), 0, 1e-6);
  EXPECT_NEAR(In(r1.d.N, 5), 500, 1e-6);
}

/// The deflection at x0 of the span [0, L] under q(t) on [a, w], by the unit-load method with
/// Simpson's rule: y = ∫ M·m / (E·I) dt + M(x0)/(G·As), M the moment of the load, m that of a
/// unit force at x0. Independent of the engine's polynomials.
double FrecciaNumerica(const std::function<double(double)> &q, double a, double w, double L,
                       const TRigidezze &k, double x0) {
  auto Simpson = [](const std::function<double(double)> &f, double da, double fino, int n) {
    if (fino <= da) {
      return 0.0;
    }
    const double h = (fino - da) / n;
    double s = f(da) + f(fino);
    for (int i = 1; i < n; ++i) {
      s += f(da + i * h) * (i % 2 ? 4 : 2);
    }
    return s * h / 3;
  };
  const double Q = Simpson(q, a, w, 400);
  const double Qt = Simpson([&](double t) { return q(t) * t; }, a, w, 400);
  const double RA = Q - Qt / L;
  auto M = [&](double t) {
    const double fino = std::min(t, w);
    return RA * t - Simpson([&](double s) { return q(s) * (t - s); }, a, fino, 200);
  };
  auto m = [&](double t) { return t <= x0 ? (1 - x0 / L) * t : x0 * (1 - t / L); };
  auto integrando = [&](double t) { return M(t) * m(t); };
  // Split where M or m changes its polynomial, so that Simpson's rule is exact on each part.
  double punti[] = {0, a, w, x0, L};
  std::sort(std::begin(punti), std::end(punti));
  double flessione = 0;
  for (int i = 0; i + 1 < 5; ++i) {
    flessione += Simpson(integrando, punti[i], punti[i + 1], 200);
  }
  return flessione / (k.E * k.I) + M(x0) / (k.G * k.As);
}

TEST(Analisi, FrecciaDiCarichiTrapezoidaliParziali) {
  const TRigidezze k = Rigidezze(200, 450);
  const double L = 9.7;
  struct Caso {
    double k0, k1, a, w;
  } casi[] = {
      {300, 40, 2, 5}, {500, -60, 0, 4}, {120, 0, 6, 9.7}, {80, 25, 0, 9.7}, {200, 10, 3, 3.5}};
  for (const Caso &c : casi) {
    TFunzioneLineare q;
    q.K = {c.k0, c.k1};
    const std::vector<TPezzo> pezzi = FrecciaDistribuita(q, c.a, c.w, L, k);
    for (const double x0 : {0.7, 2.5, 3.2, 4.85, 7.0, 9.3}) {
      double y = NAN;
      for (const TPezzo &p : pezzi) {
        if (p.da <= x0 && x0 <= p.a) {
          y = p.f.Valuta(x0);
        }
      }
      const double atteso =
          FrecciaNumerica([&](double t) { return c.k0 + c.k1 * t; }, c.a, c.w, L, k, x0);
      EXPECT_NEAR(y, atteso, 1e-9 * std::fabs(atteso) + 1e-13)
          << "q = " << c.k0 << " + " << c.k1 << "·t su [" << c.a << ", " << c.w << "], x0 = " << x0;
    }
    // Zero at both supports, continuous across the load's ends.
    EXPECT_NEAR(pezzi.front().f.Valuta(0), 0, 1e-15);
    EXPECT_NEAR(pezzi.back().f.Valuta(L), 0, 1e-15);
    for (std::size_t i = 0; i + 1 < pezzi.size(); ++i) {
      EXPECT_NEAR(pezzi[i].f.Valuta(pezzi[i].a), pezzi[i + 1].f.Valuta(pezzi[i + 1].da), 1e-15);
    }
  }
}

TEST(Analisi, FrecciaConcentrataComeIlMetodoDellaForzaUnitaria) {
  const TRigidezze k = Rigidezze(200, 450);
  const double L = 9.7, P = 1500, a = 3.1, b = L - a;
  const std::vector<TPezzo> pezzi = FrecciaConcentrata(P, a, L, k);
  // Under the force: y(a) = P·a²·b²/(3·E·I·L) + P·a·b/(L·G·As).
  const double atteso = P * a * a * b * b / (3 * k.E * k.I * L) + P * a * b / (L * k.G * k.As);
  EXPECT_NEAR(pezzi[0].f.Valuta(a), atteso, 1e-15);
  EXPECT_NEAR(pezzi[1].f.Valuta(a), atteso, 1e-15);
  EXPECT_NEAR(pezzi[1].f.Valuta(L), 0, 1e-15);
}

// The distributed load in the run: the part of a load on a bearing zone does not deflect the
// span. A load of 400 daN/m over [0, 3] on a beam with la = 300 (xA = 0.15) acts on the span
// from xA to 3, i.e. on the local interval [0, 2.85]; a load entirely beyond support 2 adds no
// deflection at all.
TEST(Analisi, FrecciaDiCarichiSugliAppoggi) {
  const TCampata c = CampataTrave(10, 300, 300, 0);
  const TRigidezze k = Rigidezze(200, 450);
  const Risultato r = Analizza({Distribuito(0, 3, 400)}, c, 200, 450);
  for (const double x : {1.0, 2.0, 5.0, 8.0}) {
    const double atteso = FrecciaNumerica([](double) { return 400.0; }, 0, 2.85, c.L, k, x - c.xA);
    EXPECT_NEAR(In(r.d.y, x), atteso, 1e-9 * atteso) << "x = " << x;
  }
  const Risultato oltre = Analizza({Distribuito(9.9, 10, 400)}, c, 200, 450);
  for (std::size_t i = 0; i < oltre.d.y.size(); ++i) {
    EXPECT_TRUE(oltre.d.y.funzioni[i].IsNulla());
  }
  EXPECT_NEAR(oltre.r.RA + oltre.r.RB, 40, 1e-9);
}

TEST(Analisi, RiepilogoReazioni) {
  TcalcResult_set s;
  RiepilogoReazioni({100, 50, 0}, 0, s);
  EXPECT_EQ(s.RAmax, 100);
  EXPECT_EQ(s.Rmax, 100);
  EXPECT_EQ(s.alfaRmax, 90);
  RiepilogoReazioni({-20, 30, -200}, 0, s);
  EXPECT_EQ(s.RAmin, -20);
  EXPECT_EQ(s.Hmin, -200);
  EXPECT_DOUBLE_EQ(s.Rmax, std::sqrt(200.0 * 200 + 20 * 20));
  EXPECT_DOUBLE_EQ(s.alfaRmax, std::atan2(-20, 200) * 180 / M_PI);
  // statico 1: the resultant at support 2.
  TcalcResult_set t;
  RiepilogoReazioni({500, 0, -10}, 1, t);
  EXPECT_EQ(t.Rmax, 10);
  EXPECT_EQ(t.alfaRmax, -90);
  RiepilogoReazioni({0, -40, 0}, 1, t);
  EXPECT_EQ(t.Rmax, 40);
  EXPECT_EQ(t.alfaRmax, 180);
  RiepilogoReazioni({0, 0, 0}, 1, t); // nothing exceeds
  EXPECT_EQ(t.Rmax, 40);
}

} // namespace
} // namespace borvak
