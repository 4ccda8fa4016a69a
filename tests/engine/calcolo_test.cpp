#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dati_prova.h"
#include "engine/calcola_travepiana.h"
#include "engine/calcola_traverastremata.h"
#include "engine/combinazioni.h"
#include "engine/errore.h"
#include "engine/verifiche.h"

namespace borvak {
namespace {

using test::Chiusura;
using test::Concentrato;
using test::Distribuito;
using test::Misura;
using test::TabelleStandard;
using test::TravePiana;

/// Every combination of the beam: V and M return to zero at the free end.
void VerificaEquilibrio(const TDatiTravePiana &dati) {
  TCalcoloTravePiana calcolo(dati, TabelleStandard());
  calcolo.Prepara();
  ASSERT_GT(calcolo.descrizioni.size(), 60u);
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

TDatiTravePiana ConVentoENeve() {
  TDatiTravePiana d = TravePiana();
  // Suction (negative pressures) and pressure on the pitch, snow of a site at 58 m.
  d.vento = {-31.2, 9.8, -18.4, 4.6};
  d.neve = {80, 64, 40};
  d.altitudineNeve = 58;
  return d;
}

TEST(Equilibrio, TraveDiEsempioConCarichiVerticali) {
  TDatiTravePiana d = ConVentoENeve();
  d.nome = "esempio";
  d.carichi = {Distribuito(0, 10, 50, 0, 90, "G2", "permanente"),
               Distribuito(2, 7, 36, 12, 90, "QH", "breve durata"),
               Concentrato(6.5, 150, 90, "G2", "permanente")};
  VerificaEquilibrio(d);
}

TEST(Equilibrio, CarichiInclinatiConcentratiDiSegnoVariabileEInSistemiSpostati) {
  TDatiTravePiana d = ConVentoENeve();
  d.nome = "carichi vari";
  d.la = 250;
  d.lb = 400;
  // Inclined distributed and concentrated loads in the zero system.
  d.carichi.push_back(Distribuito(1, 6, 80, 15, 60, "QA"));
  d.carichi.push_back(Concentrato(3.3, 700, 120, "QB", "breve durata"));
  d.carichi.push_back(Concentrato(8.1, 400, 75, "G2", "permanente"));
  // Intensity changing sign inside the load (split at 2.5).
  d.carichi.push_back(Distribuito(0, 10, -100, 40, 90, "QA"));
  // Upwards (suction) at 270°.
  d.carichi.push_back(Distribuito(4, 9, 60, 0, 270, "QV", "istantaneo"));
  // A system offset to the upper edge and rotated by 15°, the load at 80° in it.
  TCarico spostato = Distribuito(0.5, 3.5, 120, -10, 80, "QB");
  spostato.F.Sys.Ori = {2, 0.45};
  spostato.F.Sys.Rot = 15;
  d.carichi.push_back(spostato);
  // A system turned by 180°: its base runs leftwards, so the lines of action reach the axis in
  // the reverse order (zf' < zi'); the load pushes up.
  TCarico rovescio = Distribuito(0, 2, 90, 20, 90, "QA");
  rovescio.F.Sys.Ori = {7, 0};
  rovescio.F.Sys.Rot = 180;
  d.carichi.push_back(rovescio);
  // A concentrated force in an offset, rotated system.
  TCarico forza = Concentrato(1, 300, 45, "QA");
  forza.F.Sys.Ori = {4, 0.2};
  forza.F.Sys.Rot = -20;
  d.carichi.push_back(forza);
  VerificaEquilibrio(d);

  d.statico = 1;
  d.nome = "carichi vari, carrello - appoggio";
  VerificaEquilibrio(d);
}

TEST(Calcolo, FattoreGammamSuOgniCoefficienteNonAlFuoco) {
  TDatiTravePiana d = ConVentoENeve();
  d.carichi = {Distribuito(0, 10, 100, 0, 90, "QA")};
  TCalcoloTravePiana c(d, TabelleStandard());
  c.Prepara();
  EXPECT_EQ(c.gammam, 1.45);
  int fuoco = 0;
  for (std::size_t k = 0; k < c.descrizioni.size(); ++k) {
    const bool alFuoco = c.descrizioni[k].find("Fuoco") != std::string::npos;
    fuoco += alFuoco ? 1 : 0;
    for (std::size_t j = 0; j < c.coefficienti.Righe(); ++j) {
      EXPECT_EQ(c.coefficienti(j, k), c.coefficientiGenerati(j, k) * (alFuoco ? 1 : 1.45));
    }
  }
  EXPECT_EQ(fuoco, 9);
  // Service class 1, glued laminated timber: kdef 0.6, kfi 1.15 (kdef record id 1), kmod row of
  // material 1 in service class 1.
  EXPECT_EQ(c.kdefServizio, 0.6);
  EXPECT_EQ(c.kfi, 1.15);
  EXPECT_EQ(c.kmod.id, 1);
  EXPECT_EQ(c.kmod.classeservizio, 1);
  // The user load is labelled M01; the deflection limits use l − (la + lb)/2000 = 9.7 m.
  EXPECT_EQ(c.carichi.Loads[9].acronimo, "M01");
  EXPECT_TRUE(c.carichi.Loads[9].manuale);
  EXPECT_DOUBLE_EQ(c.risultati.righe[7].limite, 9.7 / 300);
  EXPECT_DOUBLE_EQ(c.risultati.righe[8].limite, 9.7 / 200);
  // Long-term combinations hold only permanent loads: the permanent kmod, decided by load 0.
  for (std::size_t k = 22; k < 24; ++k) {
    EXPECT_EQ(c.caricoKmod[k], 0);
    EXPECT_EQ(c.kmodCombinazione[k], 0.6);
  }
  // Solid timber: kdef record id 0 gives kfi 1.25.
  d.legno = test::Legno("C24");
  d.servizio = 3;
  TCalcoloTravePiana massiccio(d, TabelleStandard());
  massiccio.Prepara();
  EXPECT_EQ(massiccio.kfi, 1.25);
  EXPECT_EQ(massiccio.kdefServizio, 2.0);
  EXPECT_EQ(massiccio.gammam, 1.5);
}

// One complete beam checked by hand against EN 1995-1-1, every figure derived below from the
// standard's formulas (not from the program).
//
// Beam: length l = 10 m on bearings la = lb = 300 mm (support centres xA = 0.15, xB = 9.85,
// span L = 9.7 m), section b × h = 100 × 500 mm of GL24H (fm,k 24, fv,k 3.5, fc,90,k 2.5,
// E0,mean 11500, Gmean 650 N/mm², ρk 385 kg/m³, γM 1.45), service class 1; no wind, no snow.
// Loads over the whole length: self weight g1 = 0.1·0.5·385 = 19.25 daN/m, floor g2 = 100 daN/m²
// on a spacing of 1 m = 100 daN/m,
// a variable load of category A (ψ0 0.7, ψ2 0.3, medium term) qa = 100 daN/m.
//
// Governing ULS combination (set A1-S, qa as leading action; the first such column of the
// fundamental family is column 78: 9 + 9 + 4 + 2 + 2·26 = 76, then the third pivot of
// scenario 0):
//   qd = 1.3·19.25 + 1.5·100 + 1.5·100 = 325.025 daN/m; kmod = 0.8 (medium term, class 1).
//   R_A = qd·l/2 = 1625.125 daN.
//   M_d = R_A·(5 − 0.15) − qd·5²/2 = qd·(L²/8 − xA²/2) = 3819.044 daN·m.
// Bending (6.1.6 with σm,z = 0): σm,d = M_d/W, W = 0.1·0.5²/6 = 4.1667e-3 m³
//   → 916 570.5 daN/m² = 9.1657 N/mm²; fm,d = 0.8·24/1.45 = 13.2414 N/mm²; ratio 0.69220.
// Shear (6.1.7, kcr = 0.67): the largest shear is the jump at support 1, V_d = R_A;
//   τd = 1.5·V_d/(0.67·b·h) = 72 766.8 daN/m² = 0.72767 N/mm²; fv,d = 0.8·3.5/1.45 = 1.93103;
//   ratio 0.37683.
// Bearing (6.1.5 with kc,90 = 1 over the bearing length): σc,90,d = R_A/(la·b) = 0.54171 N/mm²;
//   fc,90,d = 0.8·2.5/1.45 = 1.37931; ratio 0.39274.
// Lateral stability (6.3.3): λrel,m = √(fm,k/σm,crit), σm,crit = π·b²·√(E·G)/(h·lef) with mean
//   moduli; kcrit ≥ um = 0.69220 needs λ ≤ (1.56 − 0.69220)/0.75 = 1.15707. For lef = 9.6:
//   λ = 1.15811, kcrit = 0.69142 < um; for lef = 9.4: λ = 1.14598, kcrit = 0.70052 ≥ um. The
//   admissible distance is 9.4 m, first reached in column 78 (numbered 79).
// Deflections (bending and shear, characteristic loads on the span L):
//   y(q) = 5·q·L⁴/(384·E·I) + q·L²/(8·G·As), I = 0.1·0.5³/12, As = 0.05/1.2.
//   Characteristic with qa leading: q = 219.25 → u_inst = 0.022050 m ≤ L/300 = 0.032333
//   (ratio 0.68196), first in the characteristic column 52 (50 + 2).
//   Quasi-permanent: q = 19.25 + 100 + 0.3·100 = 149.25; kdef = 0.6 (class 1):
//   u_fin = y(219.25) + 0.6·y(149.25) = 0.031056 m ≤ L/200 = 0.0485 (ratio 0.64033).
TEST(Calcolo, TraveDiEsempioControlloAManoEN1995) {
  TDatiTravePiana d = TravePiana();
  d.Bbase = 100;
  d.H = 500;
  d.pesoSolaio = 100;
  d.travinter = 1;
  d.rei = 0;
  d.carichi = {Distribuito(0, 10, 100, 0, 90, "QA", "media durata")};
  TCalcoloTravePiana c(d, TabelleStandard());
  ASSERT_EQ(c.Esegui(), 0);
  ASSERT_EQ(c.descrizioni.size(), 128u);

  // Rows before the report's copy carry gammam on the action side only.
  const TcalcResult_set &r = c.risultati;
  EXPECT_EQ(r.righe[3].combinazione, 78);
  EXPECT_NEAR(r.righe[3].rapporto, 0.6922017, 1e-6);
  EXPECT_EQ(r.righe[5].rapporto, r.righe[3].rapporto); // pure bending: N = 0
  EXPECT_NEAR(r.righe[3].ascissa, 5, 0.01);
  EXPECT_EQ(c.kmodCombinazione[78], 0.8);
  EXPECT_EQ(c.caricoKmod[78], 9);
  EXPECT_NEAR(r.distanza, 9.4, 1e-12);
  EXPECT_EQ(r.combDistanza, 79);

  // The design bending stress and strength of the governing combination.
  c.AnalizzaCombinazione(78);
  EXPECT_NEAR(c.scan.sigmaMax / c.gammam, 916570.5, 0.5);
  EXPECT_NEAR(c.scan.Mmax / c.gammam, 3819.044, 1e-3);
  EXPECT_NEAR(0.8 * d.legno.fmk / c.gammam, 13.24138, 1e-5);

  TcalcResult_set risultati = c.risultati;
  const TcalcResult_set copia = CopiaRisultatiPerRelazione(risultati, c.gammam);
  ASSERT_EQ(copia.titoli.size(), 9u);
  // Shear: design stress and strength in daN/m².
  EXPECT_NEAR(copia.righe[0].valore, 72766.79, 0.01);
  EXPECT_NEAR(copia.righe[0].limite, 193103.45, 0.01);
  EXPECT_NEAR(copia.righe[0].rapporto, 0.376828, 1e-6);
  EXPECT_EQ(copia.righe[0].combinazione, 79);
  EXPECT_EQ(copia.righe[0].ascissa, 0.15);
  // Bearings.
  EXPECT_NEAR(copia.righe[1].valore, 54170.83, 0.01);
  EXPECT_NEAR(copia.righe[1].limite, 137931.03, 0.01);
  EXPECT_NEAR(copia.righe[2].rapporto, 0.392739, 1e-6);
  EXPECT_EQ(copia.righe[2].ascissa, 9.85);
  // Deflections.
  EXPECT_NEAR(copia.righe[7].valore, 0.0220500, 1e-7);
  EXPECT_NEAR(copia.righe[7].rapporto, 0.681959, 1e-6);
  EXPECT_EQ(copia.righe[7].combinazione, 53);
  EXPECT_NEAR(copia.righe[7].ascissa, 5, 1e-9);
  EXPECT_NEAR(copia.righe[8].valore, 0.0310560, 1e-7);
  EXPECT_NEAR(copia.righe[8].rapporto, 0.640331, 1e-6);
  EXPECT_TRUE(copia.righe[8].verificata);
  EXPECT_EQ(copia.righe[8].combinazione, 2); // the constant 1, counted from 1
  // The combined rows read as utilisations divided by gammam, ratios unchanged.
  EXPECT_NEAR(copia.righe[3].valore, 0.6922017 / 1.45, 1e-6);
  EXPECT_NEAR(copia.righe[3].limite, 1 / 1.45, 1e-12);
  EXPECT_TRUE(copia.EsitoGlobale(0));
}

TEST(Calcolo, SenzaCarichiUtenteESenzaSitoLaTraveSiVerifica) {
  TDatiTravePiana d = ConVentoENeve();
  TCalcoloTravePiana c(d, TabelleStandard());
  const int stato = c.Esegui();
  EXPECT_EQ(c.carichi.Loads.size(), 11u);
  EXPECT_EQ(c.descrizioni.size(), 22u + 2u + 2u * 17u + 17u * 2u);
  EXPECT_EQ(stato, c.risultati.EsitoGlobale(d.rei) ? 0 : 2);
  // The reactions of every combination were summarised.
  EXPECT_GT(c.risultati.RAmax, 0);
  EXPECT_EQ(c.risultati.Hmax, 0); // no horizontal component anywhere
  EXPECT_EQ(c.risultati.Hmin, 0);
  EXPECT_EQ(c.risultati.alfaRmax, 90);
  EXPECT_GT(c.risultati.Rmax, 0);
}

// The nine fire combinations have the same coefficients when wind and snow have ψ2 = 0, so they
// all fail at the same minute: the first one (column 9, numbered 10) stays.
TEST(Calcolo, FuocoDueCombinazioniAlloStessoMinutoTengonoLaPrima) {
  TDatiTravePiana d = ConVentoENeve();
  d.carichi = {Distribuito(0, 10, 200, 0, 90, "QA")};
  TCalcoloTravePiana c(d, TabelleStandard());
  c.Esegui();
  const TcalcResult_set &r = c.risultati;
  EXPECT_EQ(r.combFuoco, 9);
  EXPECT_GT(r.minutiFuoco, 1);
  EXPECT_LT(r.minutiFuoco, 200);
  EXPECT_GE(r.verificaFuoco, 0);
  EXPECT_LE(r.verificaFuoco, 6);
  EXPECT_FALSE(r.nomeFuoco.empty());
}

TEST(Calcolo, FuocoGiaFallitoAlPrimoMinuto) {
  TDatiTravePiana d = TravePiana();
  d.pesoSolaio = 20000; // a floor no section carries
  TCalcoloTravePiana c(d, TabelleStandard());
  EXPECT_EQ(c.Esegui(), 2);
  EXPECT_EQ(c.risultati.minutiFuoco, 1);
  EXPECT_EQ(c.risultati.combFuoco, 9);
}

// A charring rate of zero: the section never chars, so every minute checks the same section;
// the loop stops at once and the combination is credited with the bound.
TEST(Calcolo, FuocoSenzaCarbonizzazioneSiFermaAlLimite) {
  TDatiTravePiana d = TravePiana();
  d.legno.beta = 0;
  d.rei = 120;
  TCalcoloTravePiana c(d, TabelleStandard());
  c.Esegui();
  EXPECT_EQ(c.risultati.minutiFuoco, kMinutiFuocoMassimi);
  EXPECT_EQ(c.risultati.verificaFuoco, kFuocoSenzaCedimento);
  EXPECT_EQ(c.risultati.combFuoco, 9);
  // With rei above the bound the fire condition fails.
  EXPECT_FALSE(c.risultati.EsitoGlobale(kMinutiFuocoMassimi + 1));
}

struct CasoErrato {
  const char *nome;
  void (*modifica)(TDatiTravePiana &, TTabelleVerifica &);
  const char *messaggio;
};

TEST(Calcolo, DatiCheIlCalcoloNonAccetta) {
  const CasoErrato casi[] = {
      {"appoggi più lunghi della trave",
       [](TDatiTravePiana &d, TTabelleVerifica &) { d.l = 0.3; }, // L = 0.3 − 0.3 = 0
       "la luce fra i centri degli appoggi"},
      {"appoggio negativo", [](TDatiTravePiana &d, TTabelleVerifica &) { d.la = -10; },
       "non possono essere negative"},
      {"sezione nulla", [](TDatiTravePiana &d, TTabelleVerifica &) { d.Bbase = 0; },
       "non ha base e altezza positive"},
      {"schema statico", [](TDatiTravePiana &d, TTabelleVerifica &) { d.statico = 2; },
       "schema statico 2"},
      {"limite di freccia", [](TDatiTravePiana &d, TTabelleVerifica &) { d.maxuist = 0; },
       "limiti di freccia"},
      {"categoria assente",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.carichi.push_back(Distribuito(0, 10, 100, 0, 90, "ZZ"));
       },
       "la categoria \"ZZ\""},
      {"durata sconosciuta",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.carichi.push_back(Distribuito(0, 10, 100, 0, 90, "QA", "Media durata"));
       },
       "una durata \"Media durata\""},
      {"carico parallelo all'asse",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.carichi.push_back(Concentrato(4, 100, 0, "QA"));
       },
       "non incontra l'asse"},
      {"carico distribuito lungo la base",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.carichi.push_back(Distribuito(2, 4, 100, 0, 180, "QA"));
       },
       "lungo la propria linea di base"},
      {"carico fuori dalla trave",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.carichi.push_back(Distribuito(8, 10.002, 100, 0, 90, "QA"));
       },
       "fuori dalla trave"},
      {"senza coefficienti parziali",
       [](TDatiTravePiana &, TTabelleVerifica &t) { t.gamma.clear(); }, "coefficienti parziali"},
      {"senza tabella kmod", [](TDatiTravePiana &, TTabelleVerifica &t) { t.kmod.clear(); },
       "kmod è vuota"},
      {"senza tabella kdef", [](TDatiTravePiana &, TTabelleVerifica &t) { t.kdef.clear(); },
       "kdef è vuota"},
      {"materiale non ammesso nella classe",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.legno.Kmodid = 3; // plywood for dry conditions: service class 1 only
         d.servizio = 2;
       },
       "nessun coefficiente kmod"},
      {"kdef assente", [](TDatiTravePiana &d, TTabelleVerifica &) { d.legno.Kdefid = 99; },
       "nessun coefficiente kdef"},
      {"gammam nullo", [](TDatiTravePiana &d, TTabelleVerifica &) { d.legno.gammam = 0; },
       "gammam"},
      // Absurd geometry and numbers that are not finite stop the run at its entry.
      {"trave lunghissima", [](TDatiTravePiana &d, TTabelleVerifica &) { d.l = 1e308; },
       "la lunghezza della trave (1E308 m) supera il limite di 1000 m"},
      {"trave infinita",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.l = std::numeric_limits<double>::infinity();
       },
       "non è un numero valido"},
      {"trave negativa", [](TDatiTravePiana &d, TTabelleVerifica &) { d.l = -3; },
       "la luce fra i centri degli appoggi"},
      {"sezione altissima", [](TDatiTravePiana &d, TTabelleVerifica &) { d.H = 2000000000; },
       "supera il limite di 10000 mm"},
      {"base larghissima", [](TDatiTravePiana &d, TTabelleVerifica &) { d.Bbase = 20000; },
       "supera il limite di 10000 mm"},
      {"interasse infinito",
       [](TDatiTravePiana &d, TTabelleVerifica &) { d.travinter = std::nan(""); },
       "l'interasse delle travi"},
      {"carico non numerico",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.carichi = {Distribuito(0, 10, std::numeric_limits<double>::infinity())};
       },
       "non è un numero valido"},
      {"vento non numerico",
       [](TDatiTravePiana &d, TTabelleVerifica &) { d.vento[1] = std::nan(""); },
       "non è un numero valido"},
      // A negative charring rate would check an uncharred section in fire.
      {"carbonizzazione negativa",
       [](TDatiTravePiana &d, TTabelleVerifica &) {
         d.legno.classe = "LEGNO UTENTE";
         d.legno.beta = -0.5;
       },
       "il legno \"LEGNO UTENTE\" ha una velocità di carbonizzazione beta negativa (-0.5 mm/min)"},
      {"carbonizzazione non numerica",
       [](TDatiTravePiana &d, TTabelleVerifica &) { d.legno.beta = std::nan(""); },
       "velocità di carbonizzazione"},
  };
  for (const CasoErrato &caso : casi) {
    TDatiTravePiana d = TravePiana();
    TTabelleVerifica t = TabelleStandard();
    caso.modifica(d, t);
    TCalcoloTravePiana c(d, t);
    try {
      c.Esegui();
      ADD_FAILURE() << caso.nome << ": nessun errore";
    } catch (const ErroreVerifica &e) {
      const std::string testo = e.what();
      EXPECT_NE(testo.find("\"Trave di prova\""), std::string::npos) << testo;
      EXPECT_NE(testo.find(caso.messaggio), std::string::npos) << caso.nome << ": " << testo;
    }
    EXPECT_EQ(c.stato, 1) << caso.nome;
  }
}

// A beam just below the bound is computed (every loop bounded by the beam's length), and the
// trials of the restraint distance stay bounded for any length.
TEST(Calcolo, TraviLunghissimeFiniscono) {
  TDatiTravePiana d = TravePiana();
  d.l = 999;
  d.H = 9000;
  d.Bbase = 2000;
  TCalcoloTravePiana c(d, TabelleStandard());
  EXPECT_NO_THROW(c.Esegui());
  EXPECT_TRUE(c.stato == 0 || c.stato == 2);
  EXPECT_LE(c.risultati.distanza, 999);
  // No trial qualifies for a utilisation above 1: every trial is made, and the loop ends.
  EXPECT_EQ(DistanzaRitegni(1e9, 0.45, 0.2, 24, 1.16e11, 7.2e8, 2), 0);
  EXPECT_EQ(DistanzaRitegni(1e308, 0.45, 0.2, 24, 1.16e11, 7.2e8, 2), 0);
  EXPECT_EQ(DistanzaRitegni(std::nan(""), 0.45, 0.2, 24, 1.16e11, 7.2e8, 0.5), -1);
}

// Intervals that reach outside the beam by less than a millimetre (rounding of a projection)
// are cut to it.
TEST(Calcolo, IntervalliAppenaOltreLaTraveVengonoTagliati) {
  TDatiTravePiana d = TravePiana();
  d.carichi = {Distribuito(-0.0004, 10.0000000041, 100, 0, 90, "QA")};
  TCalcoloTravePiana c(d, TabelleStandard());
  EXPECT_NO_THROW(c.Esegui());
  c.AnalizzaCombinazione(0);
  EXPECT_EQ(c.diagrammi.V.intervalli.front().first, 0);
  EXPECT_EQ(c.diagrammi.V.intervalli.back().second, 10);
}

TEST(Calcolo, CopiaPerLaRelazione) {
  TcalcResult_set r;
  r.ImpostaRighe(9);
  r.Inizializza();
  for (int i = 0; i < 9; ++i) {
    r.righe[i] = {2.9, 1.45, 2, true, i, 1.0};
  }
  r.combFuoco = 4;
  const TcalcResult_set copia = CopiaRisultatiPerRelazione(r, 1.45);
  EXPECT_DOUBLE_EQ(copia.righe[6].valore, 2);
  EXPECT_DOUBLE_EQ(copia.righe[6].limite, 1);
  EXPECT_EQ(copia.righe[7].valore, 2.9); // deflections are not divided
  EXPECT_EQ(copia.righe[0].combinazione, 1);
  EXPECT_EQ(copia.combFuoco, 5);
  EXPECT_EQ(copia.titoli.size(), 9u);
  // The preparation works on its own copy: the run's set is untouched and a second preparation
  // gives the same values (not divided twice, numbered twice or titled twice).
  EXPECT_EQ(r.righe[6].valore, 2.9);
  EXPECT_FALSE(r.numerazioneDa1);
  EXPECT_TRUE(r.titoli.empty());
  EXPECT_EQ(CopiaRisultatiPerRelazione(r, 1.45), copia);
  EXPECT_EQ(CopiaRisultatiTraveRastremata(r, 1.45), CopiaRisultatiTraveRastremata(r, 1.45));
}

} // namespace
} // namespace borvak
