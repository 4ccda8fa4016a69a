// The flat and tapered beam reports, read from the laid-out document and from the PDF files.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/verifica_travepiana.h"
#include "engine/verifica_traverastremata.h"
#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"
#include "model/cartellelavoro.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "reports/giudizio.h"
#include "reports/relazione_trave.h"
#include "reports/verifica_relazione.h"

namespace borvak {
namespace {

namespace fs = std::filesystem;
using report::TDocumento;
using report::TTestoDoc;

/// A user load in a system (origin x, y; rotation rot).
TCarico Carico(const std::string &acronimo, double zi, double zf, double k0, double k1 = 0,
               double x = 0, double y = 0, double rot = 0, const std::string &cat = "QH") {
  TCarico q;
  q.Zi = zi;
  q.Zf = zf;
  q.A = 90;
  q.F = TFunzioneLineare{k0, k1};
  q.F.Sys.Ori = {x, y};
  q.F.Sys.Rot = rot;
  q.cat = cat;
  q.durata = "breve durata";
  q.nome = "Carico " + acronimo;
  q.acronimo = acronimo;
  q.manuale = true;
  return q;
}

class Relazione : public ::testing::Test {
protected:
  void SetUp() override { ImpostaCartelle(BORVAK_PROGRAM_DIR); }
  void TearDown() override {
    ImpostaSeparatoreDecimale('.');
    ImpostaCartelle(BORVAK_PROGRAM_DIR);
  }

  TElemento_Travepiana &Piana() {
    const std::size_t i = progetto_.AggiungiElemento(kTipoTravePiana);
    return static_cast<TElemento_Travepiana &>(*progetto_.elementi[i]);
  }
  TElemento_TraveRastremata &Rastremata() {
    const std::size_t i = progetto_.AggiungiElemento(kTipoTraveRastremata);
    return static_cast<TElemento_TraveRastremata &>(*progetto_.elementi[i]);
  }
  TTabelleVerifica Tabelle() const { return TabelleVerifica(progetto_, CartelleProgramma().data); }

  /// Runs the beam and lays out its long (or short) report.
  template <class E> TDocumento Documento(TRelazioneTrave &r, E &e, bool breve = false) {
    Esegui(r, e);
    r.Riempi(e, progetto_, breve);
    return r.Progetto().Impagina();
  }
  template <class E> void Esegui(TRelazioneTrave &r, E &e) {
    if constexpr (std::is_same_v<E, TElemento_Travepiana>) {
      calcolo_ = VerificaTravePiana(e, Tabelle());
    } else {
      calcolo_ = VerificaTraveRastremata(e, Tabelle());
    }
    r.PreparaDati(e, *calcolo_);
  }

  static std::vector<const TTestoDoc *> Tutti(const TDocumento &d, const std::string &nome) {
    std::vector<const TTestoDoc *> r;
    for (const auto &p : d.pagine) {
      for (const auto &t : p.testi) {
        if (t.nome == nome) {
          r.push_back(&t);
        }
      }
    }
    return r;
  }
  static const TTestoDoc &Testo(const TDocumento &d, const std::string &nome) {
    const auto t = Tutti(d, nome);
    if (t.empty()) {
      throw std::runtime_error("nessun testo " + nome);
    }
    return *t.front();
  }
  /// Every text of the document, in order, one per line.
  static std::string Tutto(const TDocumento &d) {
    std::string s;
    for (const auto &p : d.pagine) {
      for (const auto &t : p.testi) {
        s += t.testo + "\n";
      }
    }
    return s;
  }

  TProgetto progetto_;
  std::unique_ptr<TCalcoloTrave> calcolo_;
};

TEST_F(Relazione, FlatBeamVerificationValuesAgainstTheRunAndAHandCalculation) {
  TElemento_Travepiana &e = Piana();
  e.loads.Aggiungi(Carico("M01", 0, 10, 50));
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  const TDocumento d = Documento(r, e);
  const TcalcResult_set &run = calcolo_->risultati;
  const double gm = e.legno.gammam;
  ASSERT_GT(gm, 1);
  // Rows 0 to 6: the run's values divided once by gammam, combinations counted from 1.
  for (int k = 0; k < 7; ++k) {
    const TRigaRisultato &riga = run.righe[static_cast<std::size_t>(k)];
    const std::string v = "dt_ver" + std::to_string(k);
    EXPECT_EQ(Testo(d, v + "_left").testo, FormatoE(riga.valore / gm, 3, 5)) << k;
    EXPECT_EQ(Testo(d, v + "_right").testo, FormatoE(riga.limite / gm, 3, 5)) << k;
    EXPECT_EQ(Testo(d, v + "_per").testo, FormatoF(riga.rapporto * 100, 3, 3) + " %") << k;
    EXPECT_EQ(Testo(d, v + "_ci").testo, std::to_string(riga.combinazione + 1)) << k;
    EXPECT_EQ(Testo(d, v + "_combodesc").testo,
              calcolo_->descrizioni[static_cast<std::size_t>(riga.combinazione)])
        << k;
  }
  // Hand calculation of the shear limit: fv,d = kmod · fv,k / γM, in daN/m².
  const TRigaRisultato &taglio = run.righe[0];
  const double kmod = calcolo_->kmodCombinazione[static_cast<std::size_t>(taglio.combinazione)];
  EXPECT_EQ(Testo(d, "dt_ver0_right").testo, FormatoE(kmod * e.legno.fvk * 1e5 / gm, 3, 5));
  // Hand calculation of the instantaneous deflection limit: the span between the bearings'
  // centres, (10 − 0.3) m, over maxuist 300, in mm: 32.333.
  ASSERT_EQ(e.l, 10);
  ASSERT_EQ(e.maxuist, 300);
  EXPECT_EQ(Testo(d, "dt_ver7_right").testo, "32.333");
  EXPECT_EQ(Testo(d, "dt_ver7_left").testo, FormatoF(run.righe[7].valore * 1000, 15, 3));
  EXPECT_EQ(Testo(d, "dt_ver8_per").testo, FormatoF(run.righe[8].rapporto * 100, 15, 3) + " %");
  // The design reactions of the results object (not the engine's summary, which carries γM).
  const TReazioniVerifica &reaz = calcolo_->Risultati()->reazioni;
  EXPECT_EQ(Testo(d, "b_ra_v").testo,
            FormatoE(reaz.RAmax, 3, 5) + " / " + FormatoE(reaz.RAmin, 3, 5));
  EXPECT_EQ(Testo(d, "b_rb_v").testo,
            FormatoE(reaz.RBmax, 3, 5) + " / " + FormatoE(reaz.RBmin, 3, 5));
  EXPECT_NEAR(reaz.RAmax * gm, run.RAmax, 1e-6 * run.RAmax);
  // Geometry: H 450 × 200 × 10 m.
  EXPECT_NE(Tutto(d).find("0.900"), std::string::npos); // volume
  const std::string testi = Tutto(d);
  for (const char *titolo :
       {"1. GEOMETRIA DELLA TRAVE E SCHEMA STATICO", "2. CARATTERISTICHE DEL MATERIALE",
        "3. ANALISI DELLE AZIONI AMBIENTALI", "4. CARICHI AGENTI SULLA TRAVE",
        "5. COEFFICIENTI PARZIALI PER LE AZIONI", "6. COMBINAZIONI DI CARICO",
        "7. VERIFICHE DI RESISTENZA", "Relazione di : \"", "Pagina 1 di "}) {
    EXPECT_NE(testi.find(titolo), std::string::npos) << titolo;
  }
}

TEST_F(Relazione, ThePreparationMakesTheCopyOnceAndLeavesTheRunAlone) {
  TElemento_Travepiana &e = Piana();
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  Esegui(r, e);
  const TcalcResult_set prima = calcolo_->risultati;
  const TcalcResult_set copia = r.Risultati();
  r.PreparaDati(e, *calcolo_);
  EXPECT_EQ(r.Risultati(), copia);
  EXPECT_EQ(calcolo_->risultati, prima);
  // A run whose own set was already prepared (as borvak-cli prints it) gives the same copy.
  calcolo_->CopiaPerRelazione();
  r.PreparaDati(e, *calcolo_);
  EXPECT_EQ(r.Risultati(), copia);
  EXPECT_EQ(copia.righe[0].valore, prima.righe[0].valore / e.legno.gammam);
  EXPECT_EQ(copia.righe[7].valore, prima.righe[7].valore); // deflections are not divided
}

TEST_F(Relazione, TablesOfFactorsLoadsAndSystems) {
  TElemento_Travepiana &e = Piana();
  const double h = e.H / 1000.0;
  e.loads.Aggiungi(Carico("SU", 0, 10, 10, 0, 0, h, 0, "G2"));      // upper edge: SYS1
  e.loads.Aggiungi(Carico("GI", 2, 2, 100, 0, 0, 0, 0, "QA"));      // lower edge: SYS0
  e.loads.Aggiungi(Carico("P1", 3, 3, 100, 0, 0.5, 0.1, 0, "QH"));  // designer's system 1
  e.loads.Aggiungi(Carico("P2", 4, 4, 100, 0, 0.5, 0.1, 0, "QH"));  // an equal one: 2
  e.loads.Aggiungi(Carico("IN", 1, 5, 12.345, 1.5, 0, 0, 0, "QH")); // distributed, SYS0
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  Esegui(r, e);
  const auto &s = r.Sistemi();
  ASSERT_EQ(s.Righe(), 2u);
  EXPECT_EQ(s.Cella(0, 0), "Sistema n.1 definito dal progettista");
  EXPECT_EQ(s.Cella(1, 0), "Sistema n.2 definito dal progettista");
  EXPECT_EQ(s.Cella(1, 1), "SYP2");
  EXPECT_EQ(s.Cella(0, 2), "0.500");
  const auto &dist = r.Distribuiti();
  ASSERT_EQ(dist.Righe(), 2u);
  EXPECT_EQ(dist.Cella(0, 4), "SYS1");
  EXPECT_EQ(dist.Cella(1, 4), "SYS0");
  // The run labels the user's loads M01, M02, …: the distributed one is the fifth.
  EXPECT_EQ(dist.Cella(1, 7), "M05(z) = 1.50 z  + 12.35"); // F(5,2) of 12.345: 5 digits
  EXPECT_EQ(dist.Cella(1, 6), "M05(z)");
  const auto &conc = r.Concentrati();
  ASSERT_EQ(conc.Righe(), 3u);
  EXPECT_EQ(conc.Cella(0, 4), "SYS0");
  EXPECT_EQ(conc.Cella(1, 4), "SYP1");
  EXPECT_EQ(conc.Cella(2, 4), "SYP2");
  // Categories: one row per user load not in G1/G2 or the generated ones, ψ with two decimals
  // as used; γ likewise (a 1.35 prints as 1.35, not 1.40).
  const auto &cat = r.Categorie();
  ASSERT_EQ(cat.Righe(), 4u);
  EXPECT_EQ(cat.Cella(0, 0), "QA");
  for (std::size_t i = 0; i < cat.Righe(); ++i) {
    EXPECT_EQ(cat.Cella(i, 1).size(), 4u) << cat.Cella(i, 1); // "0.70"
  }
  std::set<std::string> gamma;
  for (std::size_t i = 0; i < r.Gamma().Righe(); ++i) {
    gamma.insert(r.Gamma().Cella(i, 1));
  }
  EXPECT_TRUE(gamma.count("1.35") == 1 || gamma.count("1.30") == 1 || gamma.count("1.00") == 1)
      << *gamma.begin();
  for (const std::string &g : gamma) {
    EXPECT_EQ(g.size(), 4u) << g;
  }
  // The combination table: one row per combination, one coefficient column per load.
  const auto &com = r.Combinazioni();
  EXPECT_EQ(com.Righe(), calcolo_->descrizioni.size());
  EXPECT_EQ(com.Colonne().size(), 4 + calcolo_->carichi.Loads.size());
  EXPECT_EQ(com.Cella(0, 0), "1");
  EXPECT_EQ(com.Cella(0, 4), FormatoF(calcolo_->coefficientiGenerati(0, 0), 15, 2));
}

TEST_F(Relazione, WithoutUserLoadsTheLoadBandsAreHidden) {
  TElemento_Travepiana &e = Piana();
  e.statico = 1;
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  TDocumento d = Documento(r, e);
  for (const char *t : {"dt_cat", "dt_sysacr", "dt_dist_acr", "dt_punt_acr", "DataText65"}) {
    EXPECT_TRUE(Tutti(d, t).empty()) << t;
  }
  EXPECT_NE(Tutto(d).find("carello"), std::string::npos);

  // Concentrated loads only: the heading is renumbered.
  TElemento_Travepiana &f = Piana();
  f.loads.Aggiungi(Carico("P", 5, 5, 100));
  d = Documento(r, f);
  EXPECT_TRUE(Tutti(d, "dt_dist_acr").empty());
  EXPECT_EQ(Testo(d, "DataText65").testo, "4.7. Altri carichi concentrati");
  EXPECT_EQ(Testo(d, "dt_punt_acr").testo, "M01"); // the run labels the user's loads
  f.loads.Aggiungi(Carico("Q", 0, 5, 100));
  d = Documento(r, f);
  EXPECT_EQ(Testo(d, "DataText65").testo.rfind("4.8. Altri carichi concentrati", 0), 0u);
}

TEST_F(Relazione, CoefficientCellsRunInRowsOfSix) {
  TElemento_Travepiana &e = Piana();
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  const TDocumento d = Documento(r, e);
  const std::size_t carichi = calcolo_->carichi.Loads.size();
  ASSERT_GE(carichi, 7u);
  const auto k4 = Tutti(d, "Kdt4");
  const auto k10 = Tutti(d, "Kdt10");
  const auto n4 = Tutti(d, "Ndt4");
  ASSERT_EQ(k4.size(), calcolo_->descrizioni.size());
  ASSERT_FALSE(k10.empty());
  constexpr double mm = 72 / 25.4;
  EXPECT_NEAR(k10[0]->y - k4[0]->y, 4.572 * mm, 1e-6);
  EXPECT_NEAR(k10[0]->x, k4[0]->x, 1e-6);
  EXPECT_NEAR(Tutti(d, "Kdt5")[0]->x - k4[0]->x, 27.862 * mm, 1e-6);
  EXPECT_NEAR(k4[0]->x - n4[0]->x, 10.66 * mm, 1e-6);
  EXPECT_EQ(n4[0]->testo, calcolo_->carichi.Loads[0].acronimo);
  EXPECT_EQ(n4[0]->font.famiglia, "DejaVu Sans Mono");
  // Every combination's cells lie inside its band: the next band starts below the last row.
  const auto id = Tutti(d, "combo_id");
  const std::string ultimo = "Kdt" + std::to_string(carichi + 3);
  const auto kUltimo = Tutti(d, ultimo);
  for (std::size_t i = 0; i + 1 < id.size(); ++i) {
    if (id[i + 1]->y > id[i]->y) {
      EXPECT_GT(id[i + 1]->y, kUltimo[i]->y + kUltimo[i]->altezza);
    }
  }
}

TEST_F(Relazione, FailedRowsAndFireTakeTheErrorFont) {
  TElemento_Travepiana &e = Piana();
  e.H = 600; // deep enough for every row
  e.rei = 500;
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  TDocumento d = Documento(r, e);
  const TcalcResult_set &c = r.Risultati();
  ASSERT_LT(c.minutiFuoco, e.rei);
  bool righeOk = true;
  for (std::size_t k = 0; k < 9; ++k) {
    righeOk = righeOk && c.righe[k].verificata;
  }
  ASSERT_TRUE(righeOk) << "the default beam passes every row";
  const std::uint32_t rosso = 0xC00000;
  EXPECT_EQ(Testo(d, "dt_ver0_ver").testo, "VERIFICATA");
  EXPECT_NE(Testo(d, "dt_ver0_ver").font.colore, rosso);
  EXPECT_EQ(Testo(d, "dt_verfi_ver").testo, "NON VERIFICATA");
  EXPECT_EQ(Testo(d, "dt_verfi_ver").font.colore, rosso);
  EXPECT_EQ(Testo(d, "dt_travever").testo, "NON VERIFICATA");
  EXPECT_EQ(Testo(d, "dt_travever").font.colore, rosso);
  EXPECT_EQ(Testo(d, "dt_traveper").font.colore, rosso);

  // A beam too shallow for its loads: each failed row's ratio and outcome in the error font.
  TElemento_Travepiana &f = Piana();
  f.H = 160;
  f.rei = 0;
  d = Documento(r, f);
  int fallite = 0;
  for (int k = 0; k < 9; ++k) {
    const bool ok = r.Risultati().righe[static_cast<std::size_t>(k)].verificata;
    const std::string v = "dt_ver" + std::to_string(k);
    fallite += ok ? 0 : 1;
    EXPECT_EQ(Testo(d, v + "_ver").testo, ok ? "VERIFICATA" : "NON VERIFICATA");
    EXPECT_EQ(Testo(d, v + "_ver").font.colore == rosso, !ok) << k;
    EXPECT_EQ(Testo(d, v + "_per").font.colore == rosso, !ok) << k;
    EXPECT_EQ(Testo(d, v + "_middle").testo, ok ? "<" : ">");
  }
  EXPECT_GT(fallite, 0);
}

TEST_F(Relazione, TheShortReportIsTheVerificationPageWithTheSameValues) {
  TElemento_Travepiana &e = Piana();
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  const TDocumento lunga = Documento(r, e);
  r.Riempi(e, progetto_, true);
  const TDocumento breve = r.Progetto().Impagina();
  EXPECT_LT(breve.pagine.size(), lunga.pagine.size());
  EXPECT_TRUE(Tutti(breve, "combo_id").empty());
  EXPECT_EQ(Testo(breve, "t_header").testo, "Relazione di : \"" + e.nome + "\"");
  for (const char *n : {"dt_ver0_left", "dt_ver3_per", "dt_ver7_right", "dt_verfi_rei",
                        "dt_travever", "dt_ver8_ver"}) {
    EXPECT_EQ(Testo(breve, n).testo, Testo(lunga, n).testo) << n;
  }
  EXPECT_EQ(Testo(breve, "t_pagina").testo, "Pagina 1 di " + std::to_string(breve.pagine.size()));
}

TEST_F(Relazione, ItalianSeparatorAndSnowFactorsWithTwoDecimals) {
  ImpostaSeparatoreDecimale(',');
  TElemento_Travepiana &e = Piana();
  e.cn.ce = 0.9;
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  const TDocumento d = Documento(r, e);
  const std::string per = Testo(d, "dt_ver3_per").testo;
  EXPECT_NE(per.find(','), std::string::npos) << per;
  EXPECT_EQ(per.substr(per.size() - 2), " %");
  EXPECT_NE(Tutto(d).find("0,90\n"), std::string::npos);
  // The default site lies at 58 m: its snow, of category QN, is that of 1000 m or below.
  EXPECT_NE(Tutto(d).find("categoria QN (neve a quota <= 1000 m"), std::string::npos);
}

TEST_F(Relazione, TaperedBeamGeometryRowsAndSystems) {
  TElemento_TraveRastremata &e = Rastremata();
  ASSERT_EQ(e.H1, 350);
  ASSERT_EQ(e.H2, 650);
  e.loads.Aggiungi(Carico("SU", 0, 10, 10, 0, 0, 0.35, e.alfa));
  e.loads.Aggiungi(Carico("S0", 0, 10, 10, 0, 0, 0.35, 0));
  TRelazioneTrave r(TTipoRelazione::TraveRastremata());
  const TDocumento d = Documento(r, e);
  const TcalcResult_set &c = r.Risultati();
  ASSERT_EQ(c.righe.size(), 13u);
  EXPECT_EQ(r.Distribuiti().Cella(0, 4), "SYS1");
  EXPECT_EQ(r.Distribuiti().Cella(1, 4), "SYP1");
  const std::string testi = Tutto(d);
  for (const char *atteso : {"350\n", "650\n", "1.720\n", "9.400\n", "1.000\n", "0.350\n"}) {
    EXPECT_NE(testi.find(atteso), std::string::npos) << atteso;
  }
  const double gm = e.legno.gammam;
  for (int k = 0; k < 11; ++k) {
    const TRigaRisultato &riga = calcolo_->risultati.righe[static_cast<std::size_t>(k)];
    EXPECT_EQ(Testo(d, "dt_ver" + std::to_string(k) + "_left").testo,
              FormatoE(riga.valore / gm, 3, 5));
    EXPECT_EQ(Testo(d, "dt_ver" + std::to_string(k) + "_per").testo,
              FormatoF(riga.rapporto * 100, 3, 3) + " %");
  }
  // Hand calculation: the depth h(z) = 35 + 3·z cm, the area (h·b) = 700 + 60·z cm².
  EXPECT_NE(testi.find("h(z)"), std::string::npos);
  EXPECT_NE(testi.find("3.000 z + 35.000"), std::string::npos);
  EXPECT_NE(testi.find("60.000 z + 700.000"), std::string::npos);
  // Hand calculation of the final deflection limit: (10 − 0.3)/200 m = 48.500 mm.
  EXPECT_EQ(Testo(d, "dt_ver12_right").testo, "48.500");
}

TEST_F(Relazione, BuildsGiveUniqueFilesAndAFailureEmptiesThePaths) {
  TElemento_Travepiana &e = Piana();
  TElemento_TraveRastremata &f = Rastremata();
  TRelazioneTrave piana(TTipoRelazione::TravePiana());
  TRelazioneTrave rastremata(TTipoRelazione::TraveRastremata());
  Esegui(piana, e);
  piana.Costruisci(e, progetto_);
  const std::string lr1 = e.lrfilename, sr1 = e.srfilename;
  piana.Costruisci(e, progetto_);
  Esegui(rastremata, f);
  rastremata.Costruisci(f, progetto_);
  const std::set<std::string> file{lr1,          sr1,          e.lrfilename,
                                   e.srfilename, f.lrfilename, f.srfilename};
  EXPECT_EQ(file.size(), 6u);
  for (const std::string &p : file) {
    EXPECT_TRUE(InCartellaReportTemporanea(p)) << p;
    EXPECT_TRUE(fs::is_regular_file(p)) << p;
    const std::string nome = fs::path(p).filename().string();
    EXPECT_EQ(nome.rfind("bvtr", 0), 0u) << nome;
    EXPECT_TRUE(nome.ends_with("lr") || nome.ends_with("sr")) << nome;
    std::ifstream in(p, std::ios::binary);
    std::string inizio(5, '\0');
    in.read(inizio.data(), 5);
    EXPECT_EQ(inizio, "%PDF-");
  }

  // No template: an Italian error naming the file, and no paths left from the earlier build.
  const fs::path vuota =
      fs::temp_directory_path() / ("borvak_senza_modelli_" + std::to_string(::getpid()));
  fs::create_directories(vuota);
  ImpostaCartelle(vuota);
  try {
    piana.Costruisci(e, progetto_);
    ADD_FAILURE() << "built without a template";
  } catch (const ErroreRelazione &err) {
    EXPECT_NE(std::string(err.what()).find("travepiana.rav"), std::string::npos) << err.what();
  }
  EXPECT_TRUE(e.lrfilename.empty());
  EXPECT_TRUE(e.srfilename.empty());
  ImpostaCartelle(BORVAK_PROGRAM_DIR);
  fs::remove_all(vuota);
}

TEST_F(Relazione, CreaRelazioniSetsThePathsAndThePdfEmbedsItsFonts) {
  TElemento_Travepiana &e = Piana();
  e.loads.Aggiungi(Carico("M01", 0, 10, 50));
  const auto calcolo = VerificaTravePiana(e, Tabelle());
  const TTabelleVerifica tabelle = Tabelle();
  CreaRelazioni(e, *calcolo->Risultati(), tabelle.categorie, progetto_);
  ASSERT_FALSE(e.lrfilename.empty());
  const fs::path copia =
      fs::temp_directory_path() / ("borvak_copia_" + std::to_string(::getpid()) + ".pdf");
  CopiaRelazione(e.lrfilename, copia);
  EXPECT_EQ(fs::file_size(copia), fs::file_size(e.lrfilename));
  // pdffonts (poppler-utils): every font embedded, with a Unicode map.
  const std::string comando = "pdffonts '" + copia.string() + "' 2>&1";
  FILE *p = ::popen(comando.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string uscita;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p) != nullptr) {
    uscita += buf;
  }
  ASSERT_EQ(::pclose(p), 0) << uscita;
  std::istringstream righe(uscita);
  std::string riga;
  int font = 0;
  while (std::getline(righe, riga)) {
    if (riga.find("TrueType") == std::string::npos) {
      continue;
    }
    ++font;
    EXPECT_NE(riga.find("yes yes yes"), std::string::npos) << riga;
  }
  EXPECT_GT(font, 2);
  fs::remove(copia);
  EXPECT_THROW(CopiaRelazione(e.lrfilename, "/nessuna/cartella/x.pdf"), IoError);
}

} // namespace
} // namespace borvak

namespace borvak {
namespace {

TEST_F(Relazione, TheSideViewShowsTheConstraintsDimensionsAndUserLoads) {
  TElemento_Travepiana &e = Piana();
  e.statico = 1;
  e.loads.Aggiungi(Carico("A", 0, 10, 50));
  e.loads.Aggiungi(Carico("B", 6.5, 6.5, 150));
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  const TDocumento d = Documento(r, e);
  // The drawing's texts have no component name; the first page holds them.
  std::vector<std::pair<std::string, double>> disegno;
  for (const TTestoDoc &t : d.pagine[0].testi) {
    if (t.nome.empty()) {
      disegno.emplace_back(t.testo, t.x);
    }
  }
  auto x = [&](const std::string &s) {
    for (const auto &[t, xt] : disegno) {
      if (t == s) {
        return xt;
      }
    }
    return -1.0;
  };
  // statico 1: the roller on the left, the hinge on the right.
  ASSERT_GE(x("carrello"), 0);
  EXPECT_LT(x("carrello"), x("appoggio"));
  EXPECT_GE(x("L = 10.000 m"), 0);
  EXPECT_GE(x("h = 450 mm"), 0);
  EXPECT_GE(x("l₁ = 300 mm"), 0);
  // The user's loads by their acronyms: the point load at 6.5 m of the 10 m span.
  ASSERT_GE(x("M01"), 0);
  ASSERT_GE(x("M02"), 0);
  const double inizio = x("M01"); // the distributed load starts at the left end
  EXPECT_GT(x("M02"), inizio + 0.6 * (x("l₂ = 300 mm") - inizio));
}

} // namespace
} // namespace borvak

namespace borvak {
namespace {

TEST_F(Relazione, TheStudioLogoIsShownUnlessItIsThePlaceholder) {
  TElemento_Travepiana &e = Piana();
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  Esegui(r, e);
  auto logo = [&](const TDocumento &d) {
    std::size_t n = 0;
    for (const auto &p : d.pagine) {
      for (const auto &im : p.immagini) {
        n += im.nome == "userlogo" ? 1 : 0;
      }
    }
    return n;
  };
  progetto_.logostudio.CaricaDaFile(CartelleProgramma().img / "noimg.bmp");
  r.Riempi(e, progetto_, false);
  TDocumento d = r.Progetto().Impagina();
  EXPECT_EQ(logo(d), 0u);
  // Any other picture (here one of the program's own, of another size) is shown on every page.
  bool altra = false;
  for (const auto &f : fs::directory_iterator(CartelleProgramma().img)) {
    if (f.path().extension() == ".bmp" && f.path().filename() != "noimg.bmp") {
      progetto_.logostudio.CaricaDaFile(f.path());
      altra = true;
      break;
    }
  }
  ASSERT_TRUE(altra);
  r.Riempi(e, progetto_, false);
  d = r.Progetto().Impagina();
  EXPECT_EQ(logo(d), d.pagine.size());
  // A damaged logo is not shown and the report still builds.
  progetto_.logostudio.dati.resize(20);
  r.Riempi(e, progetto_, false);
  EXPECT_EQ(logo(r.Progetto().Impagina()), 0u);
}

} // namespace
} // namespace borvak

namespace borvak {
namespace {

TEST_F(Relazione, DiagramsAndTheJudgementOfAcceptabilityWhenTheRunHandsThemOver) {
  TElemento_Travepiana &e = Piana();
  e.loads.Aggiungi(Carico("U", 0, 10, 100));
  calcolo_ = VerificaTravePiana(e, Tabelle());
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  TDatiRelazione dati = DatiRelazione(*calcolo_);
  // The run's own: the four envelopes, the residuals, the governing moment, which the statics
  // of the beam on two supports confirm for a vertical uniform load.
  ASSERT_EQ(dati.diagrammi.size(), 4u);
  r.PreparaDati(e, dati);
  r.Riempi(e, progetto_, false);
  const std::string propri = Tutto(r.Progetto().Impagina());
  EXPECT_NE(propri.find("ritenuti accettabili"), std::string::npos)
      << propri.substr(propri.find("8.3."));
  // Without envelopes, residuals and the governing moment: no diagrams, no judgement.
  dati.diagrammi.clear();
  dati.equilibrio.reset();
  dati.momentoMassimo.reset();
  r.PreparaDati(e, dati);
  r.Riempi(e, progetto_, false);
  TDocumento d = r.Progetto().Impagina();
  const std::string senza = Tutto(d);
  EXPECT_EQ(senza.find("Diagrammi inviluppo"), std::string::npos);
  EXPECT_EQ(senza.find("Giudizio motivato"), std::string::npos);
  EXPECT_NE(senza.find("8.2. Tipo di analisi"), std::string::npos);

  TDiagrammaInviluppo m;
  m.titolo = "Momento flettente M";
  m.simbolo = "M";
  m.unita = "daN·m";
  m.x = {0, 5, 10};
  m.minimo = {0, 0, 0};
  m.massimo = {0, 1000, 0};
  m.estremoMassimo = {1000, 5, 1};
  dati.diagrammi = {m};
  dati.equilibrio = TDatiRelazione::TEquilibrio{1e-9, 2e-9, 1000, 2000};
  // The governing moment as the statics of the beam give it: a difference of 0 %.
  const TCampata c = CampataTrave(e.l, e.la, e.lb, e.statico);
  const double manuale = MomentoManuale(dati.carichi, dati.coefficienti, 0, c, 4.9);
  dati.momentoMassimo = TDiagrammaInviluppo::Estremo{manuale, 4.9, 1};
  r.PreparaDati(e, dati);
  r.Riempi(e, progetto_, false);
  d = r.Progetto().Impagina();
  const std::string con = Tutto(d);
  EXPECT_NE(con.find("Mmax = 1000.0 daN·m a z = 5.000 m (comb. 1)"), std::string::npos);
  EXPECT_NE(con.find("8.3. Giudizio motivato di accettabilità dei risultati"), std::string::npos);
  EXPECT_NE(con.find("differenza 0.00 %"), std::string::npos);
  EXPECT_NE(con.find("ritenuti accettabili"), std::string::npos);
  EXPECT_NE(con.find("|V(L)| = 1.00E-9 daN (1.00E-10 % del massimo"), std::string::npos);

  // A governing moment 5 % away from the statics asks the designer to look.
  dati.momentoMassimo->valore = manuale * 1.05;
  r.PreparaDati(e, dati);
  r.Riempi(e, progetto_, false);
  EXPECT_NE(Tutto(r.Progetto().Impagina()).find("il progettista deve esaminare"),
            std::string::npos);
}

} // namespace
} // namespace borvak
