#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "dati_prova.h"
#include "engine/calcola_travepiana.h"
#include "engine/calcola_traverastremata.h"
#include "engine/errore.h"
#include "engine/verifica_traverastremata.h"
#include "foundations/cartelle.h"
#include "model/progetto.h"

namespace borvak {
namespace {

using test::Chiusura;
using test::Concentrato;
using test::Distribuito;
using test::Misura;
using test::TabelleStandard;

constexpr double kPi = std::numbers::pi;

/// The default tapered beam: 10 m, 200 × 350…650 mm, 1.72°, bearings of 300 mm, GL24H in
/// service class 1, beams 2 m apart, a floor of 200, no wind and no snow.
TDatiTraveRastremata TraveRastremata() {
  TDatiTraveRastremata d;
  d.nome = "Trave rastremata di prova";
  d.legno = test::Legno("GL24H");
  return d;
}

TDatiTraveRastremata ConVentoENeve() {
  TDatiTraveRastremata d = TraveRastremata();
  d.vento = {-31.2, 9.8, -18.4, 4.6};
  d.neve = {80, 64, 40};
  d.altitudineNeve = 58;
  return d;
}

TEST(TraveRastremata, FigureDellaTravePredefinita) {
  const TDatiTraveRastremata d = TraveRastremata();
  // xA = 300/2000, xB = 10 − 300/2000.
  const TCampata c = CampataTrave(d.l, d.la, d.lb, d.statico);
  EXPECT_DOUBLE_EQ(c.xA, 0.15);
  EXPECT_DOUBLE_EQ(c.xB, 9.85);
  // h(x) = 0.35 + 0.03·x: h(xA) = 0.3545, h(xB) = 0.6455, d = 0.6455/0.3545 = 1.820874;
  // kb = 1/(0.85·1.820874 + 0.15·1.820874²) = 1/2.045080 = 0.488979;
  // ks = 2/(1 + 1.820874^(2/3)) = 2/(1 + 1.491154) = 0.802840.
  EXPECT_NEAR(AltezzaRastremata(d, c.xA), 0.3545, 1e-12);
  EXPECT_NEAR(AltezzaRastremata(d, c.xB), 0.6455, 1e-12);
  double kb = 0, ks = 0;
  FattoriFrecciaRastremata(d, kb, ks);
  EXPECT_NEAR(kb, 0.48898, 5e-6);
  EXPECT_NEAR(ks, 0.80284, 5e-6);
  // t = tan 1.72° = 0.0300287; kl = 1 + 1.4·t + 5.4·t² = 1.046909; kp = 0.2·t = 0.0060057.
  const TFattoriRastremata r = FattoriRastremata(d.alfa);
  EXPECT_NEAR(r.t, 0.0300287, 5e-8);
  EXPECT_NEAR(r.kl, 1.046909, 5e-7);
  EXPECT_NEAR(r.kp, 0.0060057, 5e-8);
  // fm/fv = 10, fm/fc90 = 10, fm/ft90 = 60:
  // kmα,c = 1/√(1 + (10·t/1.5)² + (10·t²)²) = 1/√(1.040158) = 0.980507;
  // kmα,t = 1/√(1 + (10·t/0.75)² + (60·t²)²) = 1/√(1.163233) = 0.927185.
  const TFattoriFlessione km = FattoriBordoRastremato(r.t, 10e5, 1e5, 1e5, 10e5 / 60);
  EXPECT_NEAR(km.pos, 0.98051, 5e-6);
  EXPECT_NEAR(km.neg, 0.92719, 5e-6);
  // The centroid of the side view: (10·(350 + 1300)/3000, (1 − 0.2275)/3).
  const TPunto G = BaricentroRastremata(d.H1, d.H2, d.l);
  EXPECT_NEAR(G.X, 5.5, 1e-12);
  EXPECT_NEAR(G.Y, 0.2575, 1e-12);
}

TEST(TraveRastremata, CarichiAutomaticiESismici) {
  TDatiTraveRastremata d = ConVentoENeve();
  const std::vector<TCarico> a = CarichiAutomatici(d);
  ASSERT_EQ(a.size(), 9u);
  // Self weight: the trapezoid from w1 = 0.2·0.35·pk to w2 = 0.2·0.65·pk over 10 m.
  const double pk = d.legno.pk;
  EXPECT_NEAR(a[0].F.Valuta(0), 0.2 * 0.35 * pk, 1e-9);
  EXPECT_NEAR(a[0].F.Valuta(10), 0.2 * 0.65 * pk, 1e-9);
  EXPECT_TRUE(a[0].F.Sys.IsZero());
  // The floor: spacing times weight per unit area over cos 1.72° = 2·200/0.99954942.
  EXPECT_NEAR(a[1].F.Valuta(3), 400 / std::cos(1.72 * kPi / 180), 1e-9);
  // Wind along the top edge: origin (0, 0.35), rotation 1.72°, length √(10² + 0.3²).
  for (std::size_t j = 2; j < 6; ++j) {
    EXPECT_EQ(a[j].F.Sys.Ori.Y, 0.35);
    EXPECT_EQ(a[j].F.Sys.Rot, 1.72);
    EXPECT_EQ(a[j].A, 90);
    EXPECT_NEAR(a[j].Zf, 10.004499, 5e-7);
  }
  EXPECT_NEAR(a[2].F.Valuta(0), 2 * -31.2, 1e-12);
  for (std::size_t j = 6; j < 9; ++j) {
    EXPECT_TRUE(a[j].F.Sys.IsZero());
    EXPECT_EQ(a[j].Zf, 10);
  }

  // The vertical seismic action acts at 90 − 1.72 = 88.28° in the zero system. Its diagram's
  // height is the intensity, so its vertical component is the whole 0.007·(w1 + w2)/2·10 and its
  // horizontal one that times cot 88.28° = tan 1.72°, towards −x (a positive intensity pushes
  // against its direction).
  const std::vector<TCarico> s = CarichiSismici(d);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(s[0].IsNullo());
  EXPECT_EQ(s[0].A + s[0].F.Sys.Rot, 0);
  const TCarico &v = s[1];
  EXPECT_NEAR(v.A, 88.28, 1e-12);
  const double totale = 0.007 * (0.2 * 0.35 * pk + 0.2 * 0.65 * pk) / 2 * 10;
  const double orizzontale = totale * std::tan(1.72 * kPi / 180);
  EXPECT_NEAR(v.ComponenteVerticale(), totale, 1e-12);
  EXPECT_NEAR(v.ComponenteOrizzontale(), -orizzontale, 1e-12);

  // In the first seismic combination (vertical action +1, timber factor gammam) the beam carries
  // that horizontal component as its only horizontal load.
  d.vento = {};
  TCalcoloTraveRastremata calcolo(d, TabelleStandard());
  calcolo.Prepara();
  const std::size_t sismica = 18;
  ASSERT_NE(calcolo.descrizioni[sismica].find("Sismica"), std::string::npos);
  calcolo.AnalizzaCombinazione(sismica);
  EXPECT_NEAR(calcolo.reazioni.SH, -calcolo.gammam * orizzontale, 1e-12);
}

void VerificaEquilibrio(const TDatiTraveRastremata &dati) {
  TCalcoloTraveRastremata calcolo(dati, TabelleStandard());
  calcolo.Prepara();
  for (std::size_t c = 0; c < calcolo.descrizioni.size(); ++c) {
    calcolo.AnalizzaCombinazione(c);
    const Chiusura V = Misura(calcolo.diagrammi.V);
    const Chiusura M = Misura(calcolo.diagrammi.M);
    EXPECT_LE(std::fabs(V.fine), 1e-6 * V.massimo + 1e-12)
        << dati.nome << ", combinazione " << c << ": " << calcolo.descrizioni[c];
    EXPECT_LE(std::fabs(M.fine), 1e-6 * M.massimo + 1e-12)
        << dati.nome << ", combinazione " << c << ": " << calcolo.descrizioni[c];
  }
}

/// Loads of every kind on a tapered beam: on the sloping top edge, inclined, concentrated,
/// changing sign, upwards, in offset and rotated systems.
std::vector<TCarico> CarichiVari(const TDatiTraveRastremata &d) {
  std::vector<TCarico> c;
  TCarico bordo = Distribuito(0, 10.004, 60, 0, 90, "G2", "permanente");
  bordo.F.Sys.Ori = {0, d.H1 / 1000.0};
  bordo.F.Sys.Rot = d.alfa;
  c.push_back(bordo);
  c.push_back(Distribuito(1, 6, 80, 15, 60, "QA"));
  c.push_back(Concentrato(3.3, 700, 120, "QB", "breve durata"));
  c.push_back(Distribuito(0, 10, -100, 40, 90, "QA"));
  c.push_back(Distribuito(4, 9, 60, 0, 270, "QV", "istantaneo"));
  TCarico spostato = Distribuito(0.5, 3.5, 120, -10, 80, "QB");
  spostato.F.Sys.Ori = {2, 0.6};
  spostato.F.Sys.Rot = 15;
  c.push_back(spostato);
  TCarico rovescio = Distribuito(0, 2, 90, 20, 90, "QA");
  rovescio.F.Sys.Ori = {7, 0};
  rovescio.F.Sys.Rot = 180;
  c.push_back(rovescio);
  return c;
}

TEST(TraveRastremata, EquilibrioInOgniCombinazione) {
  TDatiTraveRastremata d = ConVentoENeve();
  d.nome = "predefinita con carichi vari";
  d.carichi = CarichiVari(d);
  VerificaEquilibrio(d);

  // Random tapered beams, both tapers and both hinges.
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<double> u(0, 1);
  for (int k = 0; k < 4; ++k) {
    TDatiTraveRastremata r = ConVentoENeve();
    r.l = 4 + 10 * u(rng);
    r.H1 = 200 + static_cast<int>(600 * u(rng));
    r.H2 = 200 + static_cast<int>(600 * u(rng));
    r.alfa = std::atan((r.H2 - r.H1) / (1000 * r.l)) * 180 / kPi;
    r.statico = k % 2;
    r.la = 100 + static_cast<int>(300 * u(rng));
    r.lb = 100 + static_cast<int>(300 * u(rng));
    r.carichi = {
        Distribuito(0.2 * r.l, 0.9 * r.l, 50 + 100 * u(rng), 10 * u(rng), 60 + 60 * u(rng)),
        Concentrato(r.l * u(rng), 500 * u(rng), 45 + 90 * u(rng), "QB", "breve durata")};
    r.nome = "casuale " + std::to_string(k);
    VerificaEquilibrio(r);
  }
}

/// With H1 = H2 and alfa = 0 every factor of the taper is 1 and the tapered beam is the flat
/// beam of that depth: its rows 0-2, 7-10, 11, 12 are the flat rows 0-2, 3-6, 7, 8.
TEST(TraveRastremata, SenzaRastremazioneComeLaTravePiana) {
  struct Caso {
    const char *nome;
    int H;
    int statico;
    bool sito;
    bool carichi;
  };
  const Caso casi[] = {{"solo carichi automatici", 450, 0, false, false},
                       {"vento, neve e carichi utente", 600, 0, true, true},
                       {"carrello - appoggio", 500, 1, true, true}};
  const std::size_t corrispondenti[][2] = {{0, 0}, {1, 1},  {2, 2},  {7, 3}, {8, 4},
                                           {9, 5}, {10, 6}, {11, 7}, {12, 8}};
  for (const Caso &k : casi) {
    SCOPED_TRACE(k.nome);
    TDatiTraveRastremata r = k.sito ? ConVentoENeve() : TraveRastremata();
    r.H1 = r.H2 = k.H;
    r.alfa = 0;
    r.statico = k.statico;
    if (k.carichi) {
      r.carichi = {Distribuito(0, 10, 50, 0, 90, "G2", "permanente"),
                   Distribuito(2, 7, 36, 12, 90, "QH", "breve durata"),
                   Concentrato(6.5, 150, 90, "G2", "permanente"),
                   Concentrato(3.3, 700, 120, "QB", "breve durata")};
    }
    TDatiTravePiana p;
    static_cast<TDatiTrave &>(p) = r;
    p.H = k.H;

    TCalcoloTraveRastremata rastremata(r, TabelleStandard());
    TCalcoloTravePiana piana(p, TabelleStandard());
    EXPECT_EQ(rastremata.Esegui(), piana.Esegui());
    const TcalcResult_set &a = rastremata.risultati;
    const TcalcResult_set &b = piana.risultati;
    ASSERT_EQ(a.righe.size(), 13u);
    auto Vicino = [](double x, double y) { return std::fabs(x - y) <= 1e-10 * std::fabs(y); };
    for (const auto &[i, j] : corrispondenti) {
      SCOPED_TRACE("riga " + std::to_string(i));
      EXPECT_PRED2(Vicino, a.righe[i].valore, b.righe[j].valore);
      EXPECT_PRED2(Vicino, a.righe[i].limite, b.righe[j].limite);
      EXPECT_EQ(a.righe[i].verificata, b.righe[j].verificata);
      EXPECT_EQ(a.righe[i].combinazione, b.righe[j].combinazione);
      EXPECT_NEAR(a.righe[i].ascissa, b.righe[j].ascissa, 1e-9);
    }
    // Row 6 (kp = 0) stays at zero; row 3 holds the largest positive σ / fm and row 5 the
    // largest |σ| / fm, the same in a beam without negative moments.
    EXPECT_EQ(a.righe[6].valore, 0);
    EXPECT_EQ(a.righe[3].rapporto, a.righe[5].rapporto);
    EXPECT_PRED2(Vicino, a.RAmax, b.RAmax);
    EXPECT_PRED2(Vicino, a.RBmax, b.RBmax);
    EXPECT_EQ(a.minutiFuoco, b.minutiFuoco);
    EXPECT_EQ(a.combFuoco, b.combFuoco);
    EXPECT_EQ(a.distanza, b.distanza);
  }
}

/// A uniform load alone on a tapered beam bearing at its ends (la = lb = 0, no self weight, no
/// floor): checked against hand statics, the stresses of the varying section and the deflection
/// corrected by kb and ks.
TEST(TraveRastremata, CaricoUniformeControlloAMano) {
  TDatiTraveRastremata d = TraveRastremata();
  d.la = d.lb = 0;
  d.legno.pk = 0;
  d.pesoSolaio = 0;
  const double q = 100;
  d.carichi = {Distribuito(0, 10, q, 0, 90, "G2", "permanente")};
  TCalcoloTraveRastremata c(d, TabelleStandard());
  c.Prepara();
  // Combination 0 is quasi-permanent: the load times gammam; the deflection divides it back.
  c.AnalizzaCombinazione(0);
  const double g = c.gammam;
  const double l = 10;
  EXPECT_NEAR(c.reazioni.RA, g * q * l / 2, 1e-9);
  EXPECT_NEAR(c.reazioni.RB, g * q * l / 2, 1e-9);

  // σ(x) = M(x)/W(x) with M = g·q·x·(l − x)/2 and W = 0.2·h(x)²/6, h = 0.35 + 0.03·x: its
  // largest value over a fine grid (the engine samples 1000 steps per piece).
  double sigma = 0;
  for (int i = 0; i <= 200000; ++i) {
    const double x = l * i / 200000;
    const double h = 0.35 + 0.03 * x;
    sigma = std::max(sigma, g * q * x * (l - x) / 2 / (0.2 * h * h / 6));
  }
  EXPECT_NEAR(c.scan.sigmaMax, sigma, 1e-6 * sigma);
  // The largest shear stress is at the support of the shallow end: R/(0.67·0.2·0.35).
  EXPECT_NEAR(std::fabs(c.scan.tauMax), g * q * l / 2 / (0.67 * 0.2 * 0.35), 1e-6);
  EXPECT_NEAR(c.scan.xTauMax, 0, 1e-12);

  // Mid-span deflection: the flat beam's 5ql⁴/(384EI) + ql²/(8GAs) of the section at support 1
  // (I = 0.2·0.35³/12, As = 0.2·0.35/1.2), with kb and ks of d = 0.65/0.35.
  const double E = d.legno.E0m * 1e5;
  const double G = d.legno.Gm * 1e5;
  const double I = 0.2 * std::pow(0.35, 3) / 12;
  const double As = 0.2 * 0.35 / 1.2;
  const double dd = 0.65 / 0.35;
  const double kb = 1 / (0.85 * dd + 0.15 * dd * dd);
  const double ks = 2 / (1 + std::cbrt(dd * dd));
  const double y = kb * 5 * q * std::pow(l, 4) / (384 * E * I) + ks * q * l * l / (8 * G * As);
  double ymezzo = 0;
  for (std::size_t i = 0; i < c.diagrammi.y.size(); ++i) {
    const auto [s, e] = c.diagrammi.y.intervalli[i];
    if (s <= 5 && 5 <= e) {
      ymezzo = c.diagrammi.y.funzioni[i].Valuta(5);
    }
  }
  EXPECT_NEAR(ymezzo, y, 1e-9 * y);
}

/// A mid-span point load on the same beam: the flat beam's PL³/(48EI) + PL/(4GAs) of the section
/// at support 1, its bending term times kb and its shear term times ks.
TEST(TraveRastremata, CaricoConcentratoControlloAMano) {
  TDatiTraveRastremata d = TraveRastremata();
  d.la = d.lb = 0;
  d.legno.pk = 0;
  d.pesoSolaio = 0;
  const double P = 1000;
  d.carichi = {Concentrato(5, P, 90, "G2", "permanente")};
  TCalcoloTraveRastremata c(d, TabelleStandard());
  c.Prepara();
  c.AnalizzaCombinazione(0);
  const double l = 10;
  const double E = d.legno.E0m * 1e5;
  const double G = d.legno.Gm * 1e5;
  const double I = 0.2 * std::pow(0.35, 3) / 12;
  const double As = 0.2 * 0.35 / 1.2;
  const double dd = 0.65 / 0.35;
  const double kb = 1 / (0.85 * dd + 0.15 * dd * dd);
  const double ks = 2 / (1 + std::cbrt(dd * dd));
  const double y = kb * P * l * l * l / (48 * E * I) + ks * P * l / (4 * G * As);
  double ymezzo = 0;
  for (std::size_t i = 0; i < c.diagrammi.y.size(); ++i) {
    const auto [s, e] = c.diagrammi.y.intervalli[i];
    if (s <= 5 && 5 <= e) {
      ymezzo = c.diagrammi.y.funzioni[i].Valuta(5);
    }
  }
  EXPECT_NEAR(ymezzo, y, 1e-9 * y);
  // Each support takes half of the load (times gammam).
  EXPECT_NEAR(c.reazioni.RA, c.gammam * P / 2, 1e-9);
}

TEST(TraveRastremata, VerificheSLUDeiDueBordi) {
  TDatiTraveRastremata d = ConVentoENeve();
  d.carichi = {Distribuito(0, 10, 50, 0, 90, "G2", "permanente"),
               Distribuito(2, 7, 36, 12, 90, "QH", "breve durata")};
  d.vento = {};
  TCalcoloTraveRastremata c(d, TabelleStandard());
  c.Prepara();
  const std::size_t ultima = c.descrizioni.size() - 1; // a fundamental combination
  c.AnalizzaCombinazione(ultima);
  // A combination without negative moment leaves row 4 as it is.
  ASSERT_GT(c.scan.sigmaMax, 0);
  c.scan.sigmaMin = 0;
  c.scan.xSigmaMin = 0;
  const TRigaRisultato sentinella{1, 2, 0.5, true, 99, 3};
  c.risultati.righe[4] = sentinella;
  c.VerificheSLU(ultima);
  EXPECT_EQ(c.risultati.righe[4], sentinella);

  // Rows 3, 5 and 6 from the same σmax: limit fm·kmα,c, kl·σ against fm, kp·σ against ft90.
  const double kmod = c.kmodCombinazione[ultima];
  const double fm = kmod * d.legno.fmk * 100000;
  const double fv = kmod * d.legno.fvk * 100000;
  const double fc90 = kmod * d.legno.fc90k * 100000;
  const double ft90 = kmod * d.legno.ft90k * 100000;
  const double t = std::tan(1.72 * kPi / 180);
  const double kmc =
      1 / std::sqrt(1 + std::pow(fm * t / (1.5 * fv), 2) + std::pow(fm * t * t / fc90, 2));
  const double s = c.scan.sigmaMax;
  const auto &righe = c.risultati.righe;
  EXPECT_EQ(righe[3].valore, s);
  EXPECT_NEAR(righe[3].limite, fm * kmc, 1e-9 * fm);
  EXPECT_EQ(righe[3].ascissa, c.scan.xSigmaMax);
  EXPECT_NEAR(righe[5].valore, (1 + 1.4 * t + 5.4 * t * t) * s, 1e-9 * s);
  EXPECT_NEAR(righe[5].limite, fm, 1e-9 * fm);
  EXPECT_NEAR(righe[6].valore, 0.2 * t * s, 1e-9 * s);
  EXPECT_NEAR(righe[6].limite, ft90, 1e-9 * ft90);
  EXPECT_EQ(righe[6].ascissa, c.scan.xSigmaMax);
  // The restraint distance uses the mean depth 0.5 m.
  EXPECT_EQ(c.risultati.distanza, DistanzaRitegni(10, 0.5, 0.2, d.legno.fmk, d.legno.E0m * 1e5,
                                                  d.legno.Gm * 1e5, s / fm));
}

TEST(TraveRastremata, VerificheAlFuoco) {
  const TCampata campata = CampataTrave(10, 300, 300, 0);
  const TFattoriRastremata r = FattoriRastremata(1.72);
  // Constant fire strengths, so that only the order and the signs decide.
  TResistenzeFuoco f;
  f.ft = f.fc = f.fm = 1e6;
  f.fv = f.fc90 = f.ft90 = 1e9;
  const std::function<TResistenzeFuoco(double)> In = [&](double) { return f; };
  const TFattoriFlessione uno{1, 1};

  // No negative moment: code 4 and the first test of code 6 are skipped.
  TCalcResult_temp s;
  s.sigmaMax = 0.9e6;
  s.xSigmaMax = 4;
  EXPECT_TRUE(VerificheFuocoRastremata(s, {}, campata, 0.15, In, r, {0.95, 0.5}));
  s.sigmaMin = -0.9e6;
  s.xSigmaMin = 6;
  EXPECT_FALSE(VerificheFuocoRastremata(s, {}, campata, 0.15, In, r, {0.95, 0.5}));
  EXPECT_EQ(s.codiceVerifica, 4);
  EXPECT_EQ(s.nomeLimite, "fmd/fmadd_neg");
  EXPECT_EQ(s.limiteVerifica, 0.5e6);
  EXPECT_EQ(s.xVerifica, 6);

  // |σmax| = |σmin| and kl·σ > fm: code 5 takes σmax and its positive label.
  TCalcResult_temp pari;
  pari.sigmaMax = 0.99e6;
  pari.xSigmaMax = 3;
  pari.sigmaMin = -0.99e6;
  pari.xSigmaMin = 7;
  EXPECT_FALSE(VerificheFuocoRastremata(pari, {}, campata, 0.15, In, r, uno));
  EXPECT_EQ(pari.codiceVerifica, 5);
  EXPECT_EQ(pari.nomeVerifica,
            "Momento flettente positivo per tensioni longitudinali all'intradosso");
  EXPECT_DOUBLE_EQ(pari.valoreVerifica, r.kl * 0.99e6);
  EXPECT_EQ(pari.xVerifica, 3);

  // Code 6 tests the negative moment first; then the combined checks 7 to 10 in order.
  f.ft90 = 1;
  TCalcResult_temp trasversale;
  trasversale.sigmaMax = 0.5e6;
  trasversale.sigmaMin = -0.4e6;
  trasversale.xSigmaMin = 8;
  EXPECT_FALSE(VerificheFuocoRastremata(trasversale, {}, campata, 0.15, In, r, uno));
  EXPECT_EQ(trasversale.codiceVerifica, 6);
  EXPECT_EQ(trasversale.nomeVerifica,
            "Momento flettente negativo per verifica locale dell'intradosso");
  EXPECT_EQ(trasversale.xVerifica, 8);
  f.ft90 = 1e9;
  TCalcResult_temp combinata;
  combinata.tensioPos = 1.2;
  combinata.xTensioPos = 2;
  combinata.tensioNeg = 1.5;
  EXPECT_FALSE(VerificheFuocoRastremata(combinata, {}, campata, 0.15, In, r, uno));
  EXPECT_EQ(combinata.codiceVerifica, 9);
  EXPECT_EQ(combinata.nomeVerifica, "TensioInflessione m+");

  // The bearing of support 2 against f_c90,fi at xB on the charred width.
  f.fc90 = 1e5;
  TCalcResult_temp appoggio;
  EXPECT_FALSE(VerificheFuocoRastremata(appoggio, {0, 5000, 0}, campata, 0.15, In, r, uno));
  EXPECT_EQ(appoggio.codiceVerifica, 2);
  EXPECT_DOUBLE_EQ(appoggio.valoreVerifica, 5000 / (0.3 * 0.15));
  EXPECT_EQ(appoggio.xVerifica, 9.85);
}

TEST(TraveRastremata, SezioneEFuocoLungoLaTrave) {
  // The report's functions: h(z) from 35 cm to 65 cm, W with three and J with four
  // coefficients.
  const TSezione z = SezioneRastremata(200, 350, 650, 10);
  EXPECT_NEAR(z.h.Valuta(10), 65, 1e-12);
  EXPECT_NEAR(z.A.Valuta(10), 65 * 20, 1e-9);
  EXPECT_NEAR(z.W.Valuta(4), 47.0 * 47 * 20 / 6, 1e-9);
  EXPECT_NEAR(z.J.Valuta(4), 47.0 * 47 * 47 * 20 / 12, 1e-6);
  EXPECT_EQ(z.W.K.size(), 3u);
  EXPECT_EQ(z.J.K.size(), 4u);
  EXPECT_NEAR(z.I_m.Valuta(4), 0.2 * std::pow(0.47, 3) / 12, 1e-15);
  // After 30 minutes at 0.7 mm/min: d = 42 mm off the width and the depth everywhere.
  TSezione f = z;
  const double b = SezioneRastremataCarbonizzata(f, 200, 350, 650, 10, 0.7, 30);
  EXPECT_NEAR(b, 0.158, 1e-15);
  EXPECT_NEAR(f.h_m.Valuta(0), 0.308, 1e-15);
  EXPECT_NEAR(f.h_m.Valuta(10), 0.608, 1e-15);
  EXPECT_NEAR(f.W_m.Valuta(5), 0.158 * 0.458 * 0.458 / 6, 1e-15);

  // A whole run of the default beam with its site: the fire resistance is found and the fire
  // check that limits it is one of the eleven codes.
  TDatiTraveRastremata d = ConVentoENeve();
  d.carichi = CarichiVari(d);
  TCalcoloTraveRastremata c(d, TabelleStandard());
  const int stato = c.Esegui();
  EXPECT_TRUE(stato == 0 || stato == 2);
  EXPECT_LT(c.risultati.minutiFuoco, kMinutiFuocoMassimi);
  EXPECT_GE(c.risultati.verificaFuoco, 0);
  EXPECT_LE(c.risultati.verificaFuoco, 10);
}

TEST(TraveRastremata, InclinazioneVerticaleFermaIlCalcolo) {
  for (const double alfa : {90.0, 270.0, -90.0}) {
    TDatiTraveRastremata d = TraveRastremata();
    d.alfa = alfa;
    TCalcoloTraveRastremata c(d, TabelleStandard());
    try {
      c.Esegui();
      ADD_FAILURE() << "alfa " << alfa;
    } catch (const ErroreVerifica &e) {
      EXPECT_NE(std::string(e.what()).find("inclinazione"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(c.risultati.righe.empty());
  }
  TDatiTraveRastremata d = TraveRastremata();
  d.H2 = 0;
  EXPECT_THROW(TCalcoloTraveRastremata(d, TabelleStandard()).Esegui(), ErroreVerifica);
}

TEST(TraveRastremata, ElementoDelProgetto) {
  ImpostaCartelle(BORVAK_PROGRAM_DIR);
  TProgetto progetto;
  auto &e = static_cast<TElemento_TraveRastremata &>(
      progetto.Trave(progetto.AggiungiElemento(kTipoTraveRastremata)));
  const TTabelleVerifica tabelle = TabelleVerifica(progetto, test::CartellaDati());
  e.alfa = 90;
  e.stato = 1;
  EXPECT_THROW(VerificaTraveRastremata(e, tabelle), ErroreVerifica);
  EXPECT_EQ(e.stato, 1);

  e.alfa = 1.72;
  e.G = {};
  const auto calcolo = VerificaTraveRastremata(e, tabelle);
  EXPECT_TRUE(e.stato == 0 || e.stato == 2);
  EXPECT_NEAR(e.G.X, 5.5, 1e-12);
  EXPECT_EQ(calcolo->risultati.righe.size(), 13u);
  // The report's copy: rows 0 to 10 divided by gammam once, the deflections not, the thirteen
  // titles.
  const TcalcResult_set prima = calcolo->risultati;
  const TcalcResult_set copia = calcolo->CopiaPerRelazione();
  EXPECT_EQ(copia.titoli.size(), 13u);
  EXPECT_DOUBLE_EQ(copia.righe[10].valore, prima.righe[10].valore / calcolo->gammam);
  EXPECT_DOUBLE_EQ(copia.righe[0].limite, prima.righe[0].limite / calcolo->gammam);
  EXPECT_EQ(copia.righe[11].valore, prima.righe[11].valore);
  EXPECT_EQ(copia.righe[0].combinazione, prima.righe[0].combinazione + 1);
}

} // namespace
} // namespace borvak
