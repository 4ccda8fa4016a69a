/*
 * Runs the plane-beam check end to end on a project that holds one default plane beam. The fixture
 * points the program folders at the build's program directory and adds the element. Each test then
 * edits that element through Trave() and calls VerificaTravePiana with tables built from the
 * project and the test data folder. The tests check the state written back to the element, the
 * loads built from snow, wind and floor values, errors that leave the state as it was, and that
 * missing report templates change no result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dati_prova.h"
#include "engine/errore.h"
#include "engine/verifica_travepiana.h"
#include "foundations/cartelle.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

class VerificaTrave : public ::testing::Test {
protected:
  void SetUp() override {
    // The folders must be set before the tables or the snow and wind reports read program data;
    // the last test switches them and sets them back.
    ImpostaCartelle(BORVAK_PROGRAM_DIR);
    indice_ = progetto_.AggiungiElemento(kTipoTravePiana);
  }
  // The cast holds because SetUp added a kTipoTravePiana element at indice_.
  TElemento_Travepiana &Trave() {
    return static_cast<TElemento_Travepiana &>(*progetto_.elementi[indice_]);
  }
  // The tables are built again on each call, so categories pushed into progetto_.psiper after
  // SetUp reach the next run.
  TTabelleVerifica Tabelle() const { return TabelleVerifica(progetto_, test::CartellaDati()); }

  TProgetto progetto_;
  std::size_t indice_ = 0;
};

TEST_F(VerificaTrave, LaTravePredefinitaSiCalcolaEPrendeIlSuoStato) {
  TElemento_Travepiana &e = Trave();
  ASSERT_EQ(e.legno.classe, "GL24H");
  e.G = {0, 0};
  const auto calcolo = VerificaTravePiana(e, Tabelle());
  ASSERT_TRUE(calcolo);
  EXPECT_TRUE(e.stato == kStatoVerificata || e.stato == kStatoNonVerificata);
  // The state expected is 0 when EsitoGlobale(e.rei) holds and 2 otherwise, so the run writes its
  // own overall outcome into the element.
  EXPECT_EQ(e.stato, calcolo->risultati.EsitoGlobale(e.rei) ? 0 : 2);
  EXPECT_EQ(e.G.X, 5);
  EXPECT_EQ(e.G.Y, 0.225);
  // The element's snow and wind computed again; the run took the left pitch's values times
  // the spacing.
  EXPECT_TRUE(e.cn.calcolato);
  EXPECT_TRUE(e.cv.calcolato);
  const std::vector<TCarico> &c = calcolo->carichi.Loads;
  // The run produces eleven loads, and each checked one is the spacing travinter times a single
  // left-pitch or floor value.
  ASSERT_EQ(c.size(), 11u);
  EXPECT_EQ(c[2].F.K[0], e.travinter * e.cv.qz.p_c1_lw_fs);
  EXPECT_EQ(c[5].F.K[0], e.travinter * e.cv.qz.p_c2_rw_fs);
  EXPECT_EQ(c[6].F.K[0], e.travinter * e.cn.qc.svsx);
  EXPECT_EQ(c[8].F.K[0], e.travinter * e.cn.qc.cvsx3);
  EXPECT_EQ(c[1].F.K[0], e.travinter * e.sol.peso);
  // The report's copy of the results.
  TcalcResult_set copia = CopiaRisultatiPerRelazione(calcolo->risultati, calcolo->gammam);
  EXPECT_TRUE(copia.numerazioneDa1);
  EXPECT_EQ(copia.titoli.size(), 9u);
}

TEST_F(VerificaTrave, LaFaldaDestraPrendeIValoriDestri) {
  TElemento_Travepiana &e = Trave();
  e.faldasxv = false;
  e.faldasxn = false;
  const TDatiTravePiana d = DatiTravePiana(e);
  EXPECT_EQ(d.vento[0], e.cv.qz.p_c1_lw_fd);
  EXPECT_EQ(d.vento[3], e.cv.qz.p_c2_rw_fd);
  EXPECT_EQ(d.neve[0], e.cn.qc.svdx);
  EXPECT_EQ(d.neve[1], e.cn.qc.cvdx2);
  EXPECT_EQ(d.altitudineNeve, e.cn.alt);
}

TEST_F(VerificaTrave, LeCategorieDelProgettoSiAggiungonoAQuelleStandard) {
  TElemento_Travepiana &e = Trave();
  TCarico q = test::Distribuito(0, 10, 80, 0, 90, "XA");
  q.manuale = true;
  e.loads.Aggiungi(q);
  e.stato = kStatoNonCalcolata;
  // A manual load in category "XA", which the project does not define yet, makes the run throw,
  // and the state set just before is kept.
  EXPECT_THROW(VerificaTravePiana(e, Tabelle()), ErroreVerifica);
  EXPECT_EQ(e.stato, kStatoNonCalcolata);
  TPsiper xa;
  xa.nome = "XA";
  xa.psi0i = 0.7;
  xa.psi1i = 0.5;
  xa.psi2i = 0.3;
  progetto_.psiper.push_back(xa);
  EXPECT_NO_THROW(VerificaTravePiana(e, Tabelle()));
  EXPECT_NE(e.stato, kStatoNonCalcolata);
}

TEST_F(VerificaTrave, NeveOSolaioNonCalcolabiliFermanoIlCalcolo) {
  TElemento_Travepiana &e = Trave();
  e.stato = kStatoVerificata;
  e.cn.alfasx = 95; // a slope out of range
  try {
    VerificaTravePiana(e, Tabelle());
    ADD_FAILURE() << "nessun errore";
  } catch (const ErroreVerifica &err) {
    // The message carries both the error code and the element's default name.
    EXPECT_NE(std::string(err.what()).find("Errore 110003"), std::string::npos) << err.what();
    EXPECT_NE(std::string(err.what()).find("Nuova trave piana"), std::string::npos);
  }
  EXPECT_EQ(e.stato, kStatoVerificata);

  // f is the same element as e: the slope is set back into range, and the floor is then made
  // uncomputable to give the second error.
  TElemento_Travepiana &f = Trave();
  f.cn.alfasx = 16.7;
  f.sol.tipologia = 1;
  f.sol.arca_i = 0;
  EXPECT_THROW(VerificaTravePiana(f, Tabelle()), ErroreVerifica);
  EXPECT_EQ(f.stato, kStatoVerificata);
}

// The run needs the snow and wind values, not their text reports: without the report
// templates it gives the same results, and the reports are left empty rather than stale.
TEST_F(VerificaTrave, SenzaModelliDelleRelazioniIlCalcoloNonCambia) {
  TElemento_Travepiana &e = Trave();
  const auto con = VerificaTravePiana(e, Tabelle())->Risultati();
  ASSERT_FALSE(e.cn.report.empty());
  ASSERT_FALSE(e.cv.report.empty());

  test::TempDir cartella;
  // The data is linked but the report folder stays empty, so the run finds no templates.
  std::filesystem::create_directory_symlink(test::CartellaDati(), cartella / "data");
  std::filesystem::create_directory(cartella / "report");
  ImpostaCartelle(cartella.Path());
  const auto senza = VerificaTravePiana(e, Tabelle())->Risultati();
  // The folders are restored before the assertions, so a failing ASSERT cannot leave later tests
  // on the temporary folder.
  ImpostaCartelle(BORVAK_PROGRAM_DIR);
  ASSERT_TRUE(con && senza);
  EXPECT_EQ(senza->copiaRelazione, con->copiaRelazione);
  EXPECT_EQ(e.stato, con->stato);
  EXPECT_TRUE(e.cn.report.empty());
  EXPECT_TRUE(e.cv.report.empty());
}

} // namespace
} // namespace borvak
