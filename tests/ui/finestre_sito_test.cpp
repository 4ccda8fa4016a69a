/*
 * Tests the snow and wind presenters, which edit a TCNeve or TCVento in place and recompute it
 * after each accepted input. Also tests the main window's calls that open those windows. The
 * fixture copies the site data into the temporary folder, sets ',' as the decimal separator and
 * resets both load objects, so every test starts from their defaults. Tests check how field text
 * is shown and bounded, the marks that keep a wind window on kAttesaDati with Conferma inert, the
 * questions asked on confirm and close, and how confirming onto elements clears each beam's
 * results.
 */
#include "ui/finestre_sito.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "banco.h"
#include "foundations/numfmt.h"
#include "model/elemento_trave.h"
#include "sito_banco.h"

namespace borvak {
namespace {
using test::Banco;
using ui::EsitoSito;
using ui::ModoSito;
using ui::Risposta;

class FinestreSito : public ::testing::Test {
protected:
  // Site data and the separator are set up before any presenter is built, because presenters read
  // the data and format numbers with the separator.
  FinestreSito() {
    test::CopiaDatiSito(b.dir.Path());
    ImpostaSeparatoreDecimale(',');
    neve.Reimposta();
    vento.Reimposta();
  }
  // By default: project mode, no elements in the project, and ',' as separator.
  ui::AperturaSito Apertura(ModoSito modo = ModoSito::progetto, bool elementi = false) {
    return {"Borvak - PROGETTO - Carico Neve", modo, elementi, ','};
  }
  Banco b;
  TCNeve neve;
  TCVento vento;
};

// ---------------------------------------------------------------- snow

TEST_F(FinestreSito, SnowCoefficientsKeepTheirLowerBounds) {
  struct Caso {
    ui::PresenterNeve::Campo campo;
    std::string testo;
    double ce, ct;
    std::string mostrato; // the input's text once it loses the focus
  };
  using C = ui::PresenterNeve::Campo;
  // Below the lower bound, or empty, the bound is used: ce 0.9, ct 1. ce also has an upper bound,
  // so "1,5" gives 1.1. A dot is accepted as well, so "1.05" is stored as 1.05 and shown again as
  // "1,05" once the focus leaves.
  const Caso casi[] = {
      {C::ce, "0,8", 0.9, 1, "0,9"},    {C::ce, "", 0.9, 1, "0,9"},
      {C::ce, "1.05", 1.05, 1, "1,05"}, {C::ce, "1,5", 1.1, 1, "1,1"},
      {C::ct, "", 1, 1, "1"},           {C::ct, "1", 1, 1, "1"},
      {C::ct, "0,5", 1, 1, "1"},        {C::ct, "1,2", 1, 1.2, "1,2"},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.testo);
    // Each case starts from a fresh object and a fresh window, so earlier cases leave nothing
    // behind.
    neve.Reimposta();
    ui::PresenterNeve w(neve, Apertura(), b.messaggi);
    w.Mostra();
    w.CambiaTesto(c.campo, c.testo);
    EXPECT_DOUBLE_EQ(neve.ce, c.ce);
    EXPECT_DOUBLE_EQ(neve.ct, c.ct);
    w.FineModifica(c.campo);
    EXPECT_EQ(c.campo == C::ce ? w.ce : w.ct, c.mostrato);
  }
}

TEST_F(FinestreSito, ClearingTheSecondPitchComputesOnePitch) {
  neve.pndx = true;
  ui::PresenterNeve w(neve, Apertura(), b.messaggi);
  w.Mostra();
  // With pndx set, the second pitch is editable and shows the default 16.7° as "16,7".
  EXPECT_TRUE(w.DestraAttiva());
  EXPECT_EQ(w.alfadx, "16,7");
  // Turning off the second pitch zeroes its text and its object value, clears falde and pndx, and
  // recomputes. Relazione then mirrors neve.report.
  w.CambiaFalde(false);
  EXPECT_FALSE(w.DestraAttiva());
  EXPECT_EQ(w.alfadx, "0");
  EXPECT_FALSE(w.pndx);
  EXPECT_FALSE(neve.falde);
  EXPECT_FALSE(neve.pndx);
  EXPECT_EQ(neve.alfadx, 0);
  EXPECT_TRUE(neve.calcolato);
  EXPECT_EQ(w.Relazione(), neve.report);
  EXPECT_FALSE(w.Relazione().empty());
}

TEST_F(FinestreSito, SlopesSwitchBetweenDegreesAndPercentWithoutDrift) {
  ui::PresenterNeve w(neve, Apertura(), b.messaggi);
  w.Mostra();
  w.CambiaTesto(ui::PresenterNeve::Campo::alfasx, "45");
  w.CambiaUnita(true);
  // tan 45° = 1, so 45° shows as 100 %.
  EXPECT_EQ(w.alfasx, "100");
  EXPECT_EQ(w.alfadx, "30"); // 16.7° is 30.005 %
  w.CambiaUnita(false);
  // Switching back shows the object's degrees. It does not convert the rounded percent text back,
  // so 16.7 reappears exactly.
  EXPECT_EQ(w.alfasx, "45");
  EXPECT_EQ(w.alfadx, "16,7");
  // Going through percent and back leaves the object's slope exactly as it was.
  w.CambiaUnita(true);
  w.CambiaTesto(ui::PresenterNeve::Campo::alfasx, "100");
  // Typing "100" % stores exactly 45°. The untouched second pitch stays exactly 16.7, compared
  // without tolerance.
  EXPECT_DOUBLE_EQ(neve.alfasx, 45);
  EXPECT_EQ(neve.alfadx, 16.7);
}

TEST_F(FinestreSito, SnowReportShowsTheErrorCode) {
  ui::PresenterNeve w(neve, Apertura(), b.messaggi);
  w.Mostra();
  EXPECT_TRUE(neve.calcolato);
  w.CambiaTesto(ui::PresenterNeve::Campo::alfasx, "95");
  // An input out of range leaves the report as a single line holding the error code.
  EXPECT_EQ(w.Relazione(), std::vector<std::string>{"Errore 110003"});
}

TEST_F(FinestreSito, SnowZoneFollowsTheProvince) {
  const std::pair<int, std::string> zone[] = {{ZONA_I_ALPINA, "1 Alpina"},
                                              {ZONA_I_MEDITERRANEA, "1 Mediterranea"},
                                              {ZONA_II, "2"},
                                              {ZONA_III, "3"}};
  for (const auto &[codice, testo] : zone) {
    neve.zona = codice;
    // Each zone code gets its own label. A fresh presenter is built for each code, so the text
    // comes from the object at construction.
    EXPECT_EQ(ui::PresenterNeve(neve, Apertura(), b.messaggi).TestoZona(), testo);
  }
  ui::PresenterNeve w(neve, Apertura(), b.messaggi);
  // Clicking the zone does not change it. It only warns that the zone follows the province.
  w.ClicZona();
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.messaggi.domande[0].testo, ui::kZonaDaProvincia);
  EXPECT_EQ(b.messaggi.domande[0].tipo, ui::TipoMessaggio::allerta);
}

// The confirm button, the closing questions and the modes, for both windows.
TEST_F(FinestreSito, ConfirmIsInertUntilTheFirstEditAndAsksOnlyForTheProject) {
  struct Caso {
    ModoSito modo;
    bool elementi;
    std::vector<Risposta> risposte;
    EsitoSito esito;
    std::size_t domande;
  };
  // In project mode with elements, the question to apply to the elements is asked. "Sì" gives
  // confermatoSuElementi and "No" gives plain confermato. Without elements, or in element mode, no
  // question is asked.
  const Caso casi[] = {
      {ModoSito::progetto, true, {Risposta::conferma}, EsitoSito::confermatoSuElementi, 1},
      {ModoSito::progetto, true, {Risposta::annulla}, EsitoSito::confermato, 1},
      {ModoSito::progetto, false, {}, EsitoSito::confermato, 0},
      {ModoSito::elemento, true, {}, EsitoSito::confermato, 0},
  };
  for (const auto &c : casi) {
    for (const bool suNeve : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.modo)) + (suNeve ? " neve" : " vento"));
      // Recorder and objects are reset for each pass, so question counts cover that pass only.
      b.messaggi = {};
      b.messaggi.risposte.assign(c.risposte.begin(), c.risposte.end());
      neve.Reimposta();
      vento.Reimposta();
      vento.cf.nome = "Liscia";
      ui::PresenterNeve wn(neve, Apertura(c.modo, c.elementi), b.messaggi);
      ui::PresenterVento wv(vento, Apertura(c.modo, c.elementi), b.messaggi);
      // Both windows go through the shared PresenterSito interface for Mostra, Conferma and the
      // closing state.
      ui::PresenterSito &w = suNeve ? static_cast<ui::PresenterSito &>(wn) : wv;
      w.Mostra();
      // Before the first edit Conferma is disabled, and calling it anyway leaves the window open.
      EXPECT_FALSE(w.ConfermaAttiva());
      w.Conferma();
      EXPECT_FALSE(w.chiusa);
      if (suNeve) {
        wn.CambiaTesto(ui::PresenterNeve::Campo::alfasx, "20");
      } else {
        wv.CambiaTesto(ui::PresenterVento::Testo::alfasx, "20");
      }
      ASSERT_TRUE(w.ConfermaAttiva());
      w.Conferma();
      EXPECT_TRUE(w.chiusa);
      EXPECT_EQ(w.esito, c.esito);
      ASSERT_EQ(b.messaggi.domande.size(), c.domande);
      if (c.domande) {
        EXPECT_EQ(b.messaggi.domande[0].testo, ui::kApplicareAgliElementi);
        EXPECT_EQ(b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Sì", "No"}));
      }
      // The edited slope reached the object being confirmed.
      EXPECT_EQ(suNeve ? neve.alfasx : vento.alfasx, 20);
    }
  }
}

TEST_F(FinestreSito, ClosingAfterEditsAsksFirst) {
  ui::PresenterNeve w(neve, Apertura(), b.messaggi);
  w.Mostra();
  // Nothing was edited, so Annulla closes the window without asking.
  w.Annulla(); // nothing edited: closes without a question
  EXPECT_TRUE(w.chiusa);
  EXPECT_TRUE(b.messaggi.domande.empty());

  ui::PresenterNeve w2(neve, Apertura(), b.messaggi);
  w2.Mostra();
  // A paraneve change counts as an edit.
  w2.CambiaParaneve(false, true);
  // Answers are used in order: the first Annulla gets "Cancella", the second gets "Sì".
  b.messaggi.risposte = {Risposta::annulla, Risposta::conferma};
  w2.Annulla(); // "Cancella"
  EXPECT_FALSE(w2.chiusa);
  w2.Annulla(); // "Sì"
  EXPECT_TRUE(w2.chiusa);
  EXPECT_EQ(w2.esito, EsitoSito::annullato);
  EXPECT_EQ(b.messaggi.Testi(),
            (std::vector<std::string>{ui::kUscireSenzaSalvare, ui::kUscireSenzaSalvare}));
  EXPECT_EQ(b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Sì", "Cancella"}));
}

// ---------------------------------------------------------------- wind

TEST_F(FinestreSito, TopographyTypesEnableAndMarkTheirInputs) {
  using T = ui::PresenterVento::Testo;
  using C = ui::PresenterVento::Campo;
  struct Caso {
    std::optional<int> tipo;
    std::array<bool, 4> abilitati; // H, D, h, x
    std::array<bool, 4> segni;
    bool segnoTipo;
  };
  // Topography types 0 to 3 each enable their own subset of inputs, and a type enables the same
  // inputs it marks. With no type chosen, all four are enabled but only the topography choice is
  // marked.
  const Caso casi[] = {
      {0, {true, true, false, false}, {true, true, false, false}, false},     // A
      {1, {true, true, false, true}, {true, true, false, true}, false},       // B
      {2, {true, true, true, false}, {true, true, true, false}, false},       // C
      {3, {false, false, false, false}, {false, false, false, false}, false}, // 1
      {std::nullopt, {true, true, true, true}, {false, false, false, false}, true},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.tipo.value_or(-1));
    ui::PresenterVento w(vento, Apertura(), b.messaggi);
    w.Mostra();
    w.CambiaTopografia(c.tipo);
    // All four texts are cleared, so each enabled input the type needs is left empty and must be
    // marked.
    for (const T t : {T::hc, T::d, T::hp, T::x}) {
      w.CambiaTesto(t, "");
    }
    const T testi[] = {T::hc, T::d, T::hp, T::x};
    const C campi[] = {C::hc, C::d, C::hp, C::x};
    const std::string *valori[] = {&w.hc, &w.d, &w.hp, &w.x};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(w.Abilitato(testi[i]), c.abilitati[i]) << i;
      EXPECT_EQ(w.Segno(campi[i]), c.segni[i]) << i;
      if (!c.abilitati[i]) {
        // A disabled input is reset to "0" and is not marked.
        EXPECT_EQ(*valori[i], "0") << i;
      }
    }
    EXPECT_EQ(w.Segno(C::topografia), c.segnoTipo);
    // The section counts as complete only when neither the type nor any input is marked.
    const bool completo = !c.segnoTipo && c.segni == std::array<bool, 4>{};
    EXPECT_EQ(w.SezioneCompleta(ui::SezioneVento::topografico), completo);
    // Incomplete data are never computed and cannot be confirmed.
    EXPECT_EQ(w.ConfermaAttiva(), completo);
    EXPECT_EQ(w.Relazione() == std::vector<std::string>{ui::kAttesaDati}, !completo);
  }
}

TEST_F(FinestreSito, TheBuildingCannotStandAboveTheHill) {
  using T = ui::PresenterVento::Testo;
  ui::PresenterVento w(vento, Apertura(), b.messaggi);
  w.Mostra();
  // Type 2 is stored in the object as tipo "C".
  w.CambiaTopografia(2);
  w.CambiaTesto(T::hc, "");
  w.CambiaTesto(T::hp, "5");
  // hp may not exceed hc. While hc is empty, "5" is cut to 0. With hc = 30, "45,5" is cut to "30",
  // and "12,5" is kept.
  EXPECT_EQ(w.hp, "0");
  w.CambiaTesto(T::hc, "30");
  w.CambiaTesto(T::d, "100");
  w.CambiaTesto(T::hp, "45,5");
  EXPECT_EQ(w.hp, "30");
  w.CambiaTesto(T::hp, "12,5");
  EXPECT_EQ(w.hp, "12,5");
  EXPECT_TRUE(w.Completo());
  EXPECT_EQ(vento.ct.tipo, "C");
  EXPECT_EQ(vento.ct.Hp, 12.5);
  EXPECT_EQ(vento.ct.Hc, 30);
  EXPECT_TRUE(vento.calcolato);
}

TEST_F(FinestreSito, WithoutRoughnessTheWindowWaitsAndComputesOnceChosen) {
  vento.crugter = "";
  vento.report = {"vecchia relazione"};
  ui::PresenterVento w(vento, Apertura(), b.messaggi);
  w.Mostra();
  // An empty crugter is marked. The window waits, leaves calcolato false and keeps the old report.
  EXPECT_TRUE(w.Segno(ui::PresenterVento::Campo::rugosita));
  EXPECT_FALSE(w.SezioneCompleta(ui::SezioneVento::valori));
  EXPECT_EQ(w.Relazione(), std::vector<std::string>{ui::kAttesaDati});
  EXPECT_FALSE(vento.calcolato);
  EXPECT_EQ(vento.report, std::vector<std::string>{"vecchia relazione"});
  // The hed edit is kept while waiting, but it still does not enable Conferma.
  w.CambiaTesto(ui::PresenterVento::Testo::hed, "7"); // an edit: still waiting, still inert
  EXPECT_FALSE(w.ConfermaAttiva());

  // Roughness index 2 is stored as "C". Computing resumes with hed = 7 from the earlier edit.
  w.CambiaRugosita(2);
  EXPECT_TRUE(vento.calcolato);
  EXPECT_EQ(vento.crugter, "C");
  EXPECT_EQ(vento.hed, 7);
  EXPECT_EQ(w.Relazione(), vento.report);
  EXPECT_GT(w.Relazione().size(), 5u);
  EXPECT_TRUE(w.ConfermaAttiva());
  EXPECT_EQ(w.DescrizioneRugosita(), ui::kDescrizioniRugosita[2]);
}

TEST_F(FinestreSito, EveryCompletenessCheckHasItsMark) {
  using C = ui::PresenterVento::Campo;
  using T = ui::PresenterVento::Testo;
  ui::PresenterVento w(vento, Apertura(), b.messaggi);
  w.Mostra();
  ASSERT_TRUE(w.Completo());
  // Each step empties one required choice or text, and the matching mark must appear.
  const std::pair<std::function<void()>, C> guasti[] = {
      {[&] { w.CambiaZona(std::nullopt); }, C::zona},
      {[&] { w.CambiaTesto(T::hed, ""); }, C::hed},
      {[&] { w.CambiaTesto(T::alfasx, ""); }, C::alfasx},
      {[&] { w.CambiaEdificio(std::nullopt); }, C::edificio},
      {[&] { w.CambiaAttrito(std::nullopt); }, C::attrito},
  };
  for (const auto &[guasto, campo] : guasti) {
    // Mostra runs again before each step.
    w.Mostra();
    guasto();
    EXPECT_TRUE(w.Segno(campo)) << static_cast<int>(campo);
    EXPECT_FALSE(w.Completo());
    EXPECT_FALSE(w.ConfermaAttiva());
    EXPECT_EQ(w.Relazione(), std::vector<std::string>{ui::kAttesaDati});
  }
}

TEST_F(FinestreSito, CoastPictureTrackBarAndComboStayInStep) {
  ui::PresenterVento w(vento, Apertura(), b.messaggi);
  w.Mostra();
  // The coast is kept as a 0-based combo index, and PosizioneCosta is 1-based, so 4 is position 5.
  EXPECT_EQ(w.costa, 4);
  EXPECT_EQ(w.PosizioneCosta(), 5);
  // Five equal bands whatever the width the picture is drawn at.
  const struct {
    double x, larghezza;
    int posizione;
  } clic[] = {{0, 375, 1},   {74.9, 375, 1}, {75, 375, 2},  {374, 375, 5}, {375, 375, 5},
              {149, 750, 1}, {150, 750, 2},  {700, 750, 5}, {39, 200, 1},  {121, 200, 4}};
  for (const auto &c : clic) {
    w.ClicCosta(c.x, c.larghezza);
    EXPECT_EQ(w.PosizioneCosta(), c.posizione) << c.x << " / " << c.larghezza;
    EXPECT_EQ(vento.dcost, ui::kCoste[static_cast<std::size_t>(c.posizione - 1)]);
  }
  // Position 3 is combo index 2 and kCoste entry 2, which is "C".
  w.CambiaPosizioneCosta(3);
  EXPECT_EQ(w.costa, 2);
  EXPECT_EQ(vento.dcost, "C");
}

TEST_F(FinestreSito, WindMapColoursChooseTheirZones) {
  ui::PresenterVento w(vento, Apertura(), b.messaggi);
  w.Mostra();
  // Colour z picks combo index z - 1 and object zone z.
  for (int z = 1; z <= 9; ++z) {
    w.ClicMappa(kColoriZoneVento[static_cast<std::size_t>(z - 1)]);
    EXPECT_EQ(w.zona, z - 1);
    EXPECT_EQ(vento.zona, z);
    EXPECT_FALSE(w.DescrizioneZona().empty());
  }
  // A colour not in the table changes nothing.
  w.ClicMappa({255, 255, 255}); // the sea: the zone stays
  EXPECT_EQ(vento.zona, 9);
}

TEST_F(FinestreSito, WindInputsReachTheObject) {
  ui::PresenterVento w(vento, Apertura(), b.messaggi);
  w.Mostra();
  // The combo index is the object's zone minus one.
  EXPECT_EQ(w.zona, 2);
  EXPECT_EQ(w.TestoAltitudine(), "58");
  // An empty second pitch means a single pitch. Any value turns two pitches back on.
  w.CambiaTesto(ui::PresenterVento::Testo::alfadx, "");
  EXPECT_FALSE(vento.falde);
  w.CambiaTesto(ui::PresenterVento::Testo::alfadx, "10");
  EXPECT_TRUE(vento.falde);
  EXPECT_EQ(vento.alfadx, 10);
  // An empty cd becomes 1 in the object and is shown as "1" once editing ends.
  w.CambiaTesto(ui::PresenterVento::Testo::cd, "");
  EXPECT_EQ(vento.cd, 1);
  w.FineModifica(ui::PresenterVento::Testo::cd);
  EXPECT_EQ(w.cd, "1");
  // Building index 5 is type "F". Its picture and description follow the type.
  w.CambiaEdificio(5);
  EXPECT_EQ(vento.cp.tipo, "F");
  EXPECT_EQ(w.ImmagineEdificio().filename(), "aeroF.bmp");
  EXPECT_EQ(w.DescrizioneEdificio(), "Pensiline a 1 spiovente");
  w.CambiaAttrito(2);
  EXPECT_EQ(vento.cf.id, 2);
  EXPECT_EQ(vento.cf.nome, "Molto scabra");
  EXPECT_EQ(w.DescrizioneAttrito().rfind("Valore del coefficiente d'attrito =  ", 0), 0u);
  w.ClicAltitudine();
  EXPECT_EQ(b.messaggi.Testi(), std::vector<std::string>{ui::kAltitudineDaProgetto});
}

// ---------------------------------------------------------------- the main window's windows

TEST_F(FinestreSito, ApplyingToTheElementsInvalidatesTheirResults) {
  // Two beams, each marked verified with both report file names set, so the reset can be checked.
  b.ProgettoNuovo(2);
  for (std::size_t i = 0; i < 2; ++i) {
    b.corrente.Trave(i).stato = kStatoVerificata;
    b.corrente.Trave(i).lrfilename = "lungo.pdf";
    b.corrente.Trave(i).srfilename = "breve.pdf";
  }
  // The injected window edits the object it is given and answers confermatoSuElementi, which makes
  // the main window copy the values into every beam.
  b.main.ApriNeve([](TCNeve &n, const std::string &, bool) {
    n.ce = 1.05;
    return EsitoSito::confermatoSuElementi;
  });
  b.main.Applica();
  b.main.ApriVento([](TCVento &v, const std::string &, bool) {
    v.hed = 9;
    return EsitoSito::confermatoSuElementi;
  });
  for (std::size_t i = 0; i < 2; ++i) {
    const auto &t = b.corrente.Trave(i);
    EXPECT_EQ(t.cn.ce, 1.05);
    EXPECT_EQ(t.cv.hed, 9);
    EXPECT_EQ(t.stato, kStatoNonCalcolata);
    EXPECT_TRUE(t.lrfilename.empty());
    // Applying to the elements sets each beam back to not computed and clears both report file
    // names.
    EXPECT_TRUE(t.srfilename.empty());
  }
}

} // namespace
} // namespace borvak
