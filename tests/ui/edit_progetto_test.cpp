/*
 * Exercises the project editor presenter against a test bench whose project, template, message
 * boxes and dialogs are scripted fakes. Each fixture test opens the editor through Apri, which
 * wires the main window's callbacks plus counters for the snow and wind windows. The test then
 * drives the editor with text changes and list choices and checks two things: the editor's own
 * view (texts, missing marks, page and focus) and what Salva writes into the current project.
 * Edits stay inside the editor until a Salva succeeds, and a refused Salva writes none of them.
 * Further tests cover two-digit dates, the geographic template window, and the editor hosted by
 * the main window presenter.
 */
#include "ui/edit_progetto.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "banco.h"
#include "foundations/numfmt.h"
#include "model/cartellelavoro.h"
#include "model/elemento_trave.h"
#include "sito_banco.h"
#include "ui/geografici.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::Banco;
using C = ui::PresenterEditProgetto::Campo;
using P = ui::PresenterEditProgetto::Pagina;
using ui::Risposta;

// Members are built in declaration order, so b must come before ctx and kit, which hold references
// into b's project, template, configuration, fakes and folder.
class EditProgetto : public ::testing::Test {
protected:
  EditProgetto() {
    // The place lists come from the bench folder through ctx's Cartelle, so the site tables must
    // be copied there before any editor opens.
    test::CopiaDatiSito(b.dir.Path());
    // Expected texts such as "43,9679" and ctx's ',' separator assume a comma decimal separator.
    ImpostaSeparatoreDecimale(',');
    // The project starts with no elements; the tests that need beams add them themselves.
    b.ProgettoNuovo(0);
  }

  /// The editor as the main window opens it, with the main window's services.
  std::unique_ptr<ui::PresenterEditProgetto> Apri() {
    ui::AperturaEditore a;
    a.tipo = ui::TipoEditore::progetto;
    // Forwards the editor's pending flag to the main window, which is what
    // b.main.ModificheInSospeso reports afterwards.
    a.necessitaApplica = [this](bool f) { b.main.NecessitaApplica(f); };
    ui::ServiziEditoreProgetto s;
    s.dialogoImmagine = [this] { return b.main.DialogoImmagine(); };
    // Returns immagineNonValida: nullopt accepts the picture, and a text is the refusal reason the
    // editor shows.
    s.verificaImmagine = [this](const fs::path &) { return immagineNonValida; };
    // The snow and wind services only count their calls, so a test can tell whether the editor
    // opened a window or refused with a message.
    s.apriNeve = [this] { ++neviAperte; };
    s.apriVento = [this] { ++ventiAperti; };
    s.sincronizza = [this] { b.main.Sincronizza(ui::Sincronizzazione::progetto); };
    // A fixed "today" gives an empty start-of-works date a known text to compare against.
    s.oggi = [] { return std::string("13/12/26"); };
    auto e = std::make_unique<ui::PresenterEditProgetto>(ctx, kit, std::move(a), std::move(s));
    // Inizializza fills the inputs and lists from the project; texts and flags are only meaningful
    // after it.
    e->Inizializza();
    return e;
  }

  Banco b;
  ui::Contesto ctx{b.corrente, b.modello, b.cfg, Cartelle::Da(b.dir.Path()), ','};
  ui::Toolkit kit{b.messaggi, b.dialoghi, b.documenti};
  // Set by a test before CaricaLogo so that the picture check refuses with this reason.
  std::optional<std::string> immagineNonValida;
  int neviAperte = 0, ventiAperti = 0;
};

TEST_F(EditProgetto, FillsTheInputsAndThePlaceFromTheProject) {
  // The region is stored in lowercase, yet the editor shows the table's spelling, and Salva writes
  // that spelling back (see the check on b.corrente.regione below).
  b.corrente.regione = "toscana"; // chosen ignoring case
  b.corrente.descrizione = {"Copertura", "del capannone"};
  b.corrente.dataprogetto = "01/02/25";
  auto e = Apri();
  EXPECT_EQ(e->Testo(C::regione), "Toscana");
  EXPECT_EQ(e->Testo(C::provincia), "Prato");
  EXPECT_EQ(e->Testo(C::comune), "Prato");
  // These counts come from the copied site tables, not from the project.
  EXPECT_EQ(e->Province().Voci().size(), 10u); // the provinces of Tuscany
  EXPECT_EQ(e->Comuni().Voci().size(), 7u);
  EXPECT_TRUE(std::is_sorted(e->Regioni().Voci().begin(), e->Regioni().Voci().end()));
  EXPECT_EQ(e->Testo(C::descrizione), "Copertura\ndel capannone");
  EXPECT_EQ(e->Testo(C::dataprogetto), "01/02/25");
  EXPECT_EQ(e->Testo(C::datainiziolavori), "13/12/26"); // empty: today
  EXPECT_EQ(e->Testo(C::altitudine), "58");
  // Filling from the project is not an edit, so neither the editor nor the main window sees
  // pending changes.
  EXPECT_FALSE(e->ModificheNonApplicate());
  EXPECT_FALSE(b.main.ModificheInSospeso());
  // Typing narrows the municipalities, accents and case aside.
  EXPECT_EQ(e->Comuni().Filtra("MONTE"), std::vector<std::string>{"Montemurlo"});

  // Applying twice leaves the description as it was.
  e->CambiaTesto(C::numero, "12");
  // Two Salva calls with a reopened editor in between check that splitting and rejoining the
  // description lines round-trips without change.
  ASSERT_TRUE(e->Salva());
  e = Apri();
  ASSERT_TRUE(e->Salva());
  EXPECT_EQ(b.corrente.descrizione, (std::vector<std::string>{"Copertura", "del capannone"}));
  EXPECT_EQ(b.corrente.regione, "Toscana");
  EXPECT_EQ(b.corrente.numero, "12");
}

TEST_F(EditProgetto, APlaceTheTableDoesNotHoldIsKept) {
  b.corrente.comune = "Borgo Scomparso";
  auto e = Apri();
  const std::string latitudine = e->Testo(C::latitudine);
  EXPECT_EQ(e->Testo(C::comune), "Borgo Scomparso");
  // The name is not in the municipality list, so no list index is selected, yet the text is kept
  // and saved as it is.
  EXPECT_FALSE(e->Comuni().Indice());
  ASSERT_TRUE(e->Salva());
  EXPECT_EQ(b.corrente.comune, "Borgo Scomparso");
  // Its coordinates cannot be imported: the table's fallback record is another place.
  e->Importa();
  EXPECT_NE(b.messaggi.Testi().back().find("non è presente nell'archivio"), std::string::npos);
  EXPECT_EQ(e->Testo(C::latitudine), latitudine);
}

TEST_F(EditProgetto, ChangesRaiseTheFlagsAndMarks) {
  auto e = Apri();
  EXPECT_FALSE(e->Mancante(C::nome));
  // Emptying the name raises three things at once: the missing mark, the editor's pending flag
  // and, through necessitaApplica, the main window's flag.
  e->CambiaTesto(C::nome, "");
  EXPECT_TRUE(e->Mancante(C::nome));
  EXPECT_TRUE(e->ModificheNonApplicate());
  EXPECT_TRUE(b.main.ModificheInSospeso());

  // A municipality chosen: the coordinates belonged to the old one.
  const auto &comuni = e->Comuni().Voci();
  // ScegliComune takes a position in Voci, so the index is the distance from the list's start to
  // the found name.
  e->ScegliComune(std::find(comuni.begin(), comuni.end(), "Vaiano") - comuni.begin());
  // Choosing another municipality clears both coordinates, which then count as missing until they
  // are imported or typed.
  EXPECT_TRUE(e->Testo(C::latitudine).empty());
  EXPECT_TRUE(e->Mancante(C::latitudine));
  EXPECT_TRUE(e->Mancante(C::longitudine));
  // A municipality in the same province does not raise ProvinciaCambiata; choosing a region
  // further down does.
  EXPECT_FALSE(e->ProvinciaCambiata());

  // A region chosen: its first province and that province's first municipality.
  const auto &regioni = e->Regioni().Voci();
  // Choosing a region selects its first province and, in turn, that province's first municipality.
  e->ScegliRegione(std::find(regioni.begin(), regioni.end(), "Umbria") - regioni.begin());
  EXPECT_EQ(e->Testo(C::provincia), "Perugia");
  EXPECT_EQ(e->Testo(C::comune), e->Comuni().Voci().front());
  EXPECT_TRUE(e->ProvinciaCambiata());

  // The names of the lists the name input cuts at 32 characters.
  e->CambiaTesto(C::nome, std::string(40, 'x'));
  // Forty characters typed are cut to 32.
  EXPECT_EQ(e->Testo(C::nome).size(), 32u);
}

TEST_F(EditProgetto, ImportTakesTheSeatsCoordinates) {
  auto e = Apri();
  const auto &regioni = e->Regioni().Voci();
  // No municipality: the region has no province list to offer one from.
  e->ScegliRegione(std::nullopt);
  // Importa is called from the calculation page; the assertions below show it moves back to the
  // general page with focus on the municipality.
  e->MostraPagina(P::datiCalcolo);
  e->Importa();
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.messaggi.domande[0].testo, ui::kPrimaIlComune);
  // A single OK button: this is an alert, not a question.
  EXPECT_EQ(b.messaggi.domande[0].pulsanti, std::vector<std::string>{"OK"});
  EXPECT_EQ(e->pagina, P::generale);
  EXPECT_EQ(e->fuoco, C::comune);

  e->ScegliRegione(std::find(regioni.begin(), regioni.end(), "Toscana") - regioni.begin());
  // Province and municipality lists are read after each choice because choosing a region or
  // province rebuilds them.
  const auto &province = e->Province().Voci();
  e->ScegliProvincia(std::find(province.begin(), province.end(), "Prato") - province.begin());
  const auto &comuni = e->Comuni().Voci();
  e->ScegliComune(std::find(comuni.begin(), comuni.end(), "Vaiano") - comuni.begin());
  e->Importa();
  // Imported coordinates are shown with the comma separator and raise both coordinate change
  // flags.
  EXPECT_EQ(e->Testo(C::latitudine), "43,9679");
  EXPECT_EQ(e->Testo(C::longitudine), "11,1237");
  EXPECT_TRUE(e->LatitudineCambiata());
  EXPECT_TRUE(e->LongitudineCambiata());
  ASSERT_TRUE(e->Salva());
  EXPECT_EQ(b.corrente.comune, "Vaiano");
  // Salva stores the numeric latitude, and the sincronizza service propagates it into cs as well.
  EXPECT_EQ(b.corrente.latitudine, 43.9679);
  EXPECT_EQ(b.corrente.cs.lat, 43.9679); // synchronised
}

TEST_F(EditProgetto, ApplyStopsAtTheFirstMissingFieldAndWritesNothing) {
  // Each case breaks one field (guasto) and names the single alert expected, the page it must show
  // and the input that must receive focus.
  struct Caso {
    std::function<void(ui::PresenterEditProgetto &)> guasto;
    std::string messaggio;
    P pagina;
    C fuoco;
  };
  // The cases follow the order in which Salva checks the fields, from the name down to the year.
  const Caso casi[] = {
      {[](auto &e) { e.CambiaTesto(C::nome, " "); }, "Il campo Nome è obbligatorio", P::generale,
       C::nome},
      {[](auto &e) { e.ScegliRegione(std::nullopt); }, "Il campo Provincia è obbligatorio",
       P::generale, C::regione},
      {[](auto &e) { e.CambiaTesto(C::latitudine, ""); }, "Il campo Latitudine è obbligatorio",
       P::datiCalcolo, C::latitudine},
      {[](auto &e) { e.ScegliComune(2); }, "Il campo Latitudine è obbligatorio", P::datiCalcolo,
       C::latitudine},
      {[](auto &e) { e.CambiaTesto(C::longitudine, ""); }, "Il campo Longitudine è obbligatorio",
       P::datiCalcolo, C::longitudine},
      {[](auto &e) { e.CambiaTesto(C::altitudine, ""); }, "Il campo Altitudine è obbligatorio",
       P::datiCalcolo, C::altitudine},
      {[](auto &e) { e.CambiaTesto(C::anno, "duemila"); },
       "Il campo Anno deve contenere un anno (da 1900 a 2100)", P::generale, C::anno},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.messaggio);
    // Messages are reset for every case so that Testi holds only this case's alert.
    b.messaggi = {};
    auto e = Apri();
    // Fields that come before the failing check in the order of writing.
    e->CambiaTesto(C::nome, "Capannone");
    e->CambiaTesto(C::numero, "7");
    c.guasto(*e);
    EXPECT_FALSE(e->Salva());
    ASSERT_EQ(b.messaggi.Testi(), std::vector<std::string>{c.messaggio});
    EXPECT_EQ(b.messaggi.domande[0].pulsanti, std::vector<std::string>{"Ok"});
    EXPECT_EQ(e->pagina, c.pagina);
    EXPECT_EQ(e->fuoco, c.fuoco);
    EXPECT_EQ(b.corrente.nome, "Nuovo Progetto");
    EXPECT_EQ(b.corrente.numero, "");
    EXPECT_EQ(b.corrente.comune, "Prato");
    // A refused Salva keeps the edits pending, so the user can correct them and retry.
    EXPECT_TRUE(e->ModificheNonApplicate());
  }
}

TEST_F(EditProgetto, TheYearStaysWithinSensibleYears) {
  // Empty and "0" save as 0, a year below 1900 is raised to 1900, and one above 2100 is lowered to
  // 2100. A number too large for the input is refused outright.
  const std::pair<std::string, int> casi[] = {{"", 0},        {"0", 0},           {"2024", 2024},
                                              {"1850", 1900}, {"99999999999", 0}, {"3000", 2100}};
  for (const auto &[testo, anno] : casi) {
    SCOPED_TRACE(testo);
    b.messaggi = {};
    auto e = Apri();
    e->CambiaTesto(C::anno, testo);
    const bool valido = e->Salva();
    if (testo == "99999999999") {
      EXPECT_FALSE(valido); // not a whole number a year input can hold
      continue;
    }
    ASSERT_TRUE(valido);
    EXPECT_EQ(b.corrente.anno, anno);
    // After Salva the input shows the stored year, for example 3000 becomes "2100".
    EXPECT_EQ(e->Testo(C::anno), std::to_string(anno));
  }
}

TEST_F(EditProgetto, SnowAndWindWindowsWaitForAppliedSiteData) {
  struct Caso {
    std::function<void(ui::PresenterEditProgetto &)> modifica;
    // An empty message means that window is expected to open; a non-empty one means it is refused
    // with that text.
    std::string neve, vento; // the messages; empty: the window opens
  };
  const auto altitudine = [](auto &e) { e.CambiaTesto(C::altitudine, "300"); };
  const auto provincia = [](auto &e) { e.ScegliProvincia(0); };
  // Cases in order: no change opens both windows; a changed province blocks only snow; a changed
  // altitude blocks both; and both changes give snow one combined message.
  const Caso casi[] = {
      {[](auto &) {}, "", ""},
      {provincia,
       "Il campo  Provincia è stato modificato, è necessario salvare prima di effettuare il "
       "calcolo.",
       ""},
      {altitudine,
       "Il campo Altitudine è stato modificato, è necessario salvare prima di effettuare il "
       "calcolo.",
       ui::kVentoAltitudineCambiata},
      {[&](auto &e) {
         provincia(e);
         altitudine(e);
       },
       "Il campo  Provincia e Altitudine sono stati modificati, è necessario salvare prima di "
       "effettuare il calcolo.",
       ui::kVentoAltitudineCambiata},
  };
  // Each run reopens the editor and resets messages and counters, so one case cannot leak into the
  // next.
  const auto prova = [&](const Caso &c) {
    SCOPED_TRACE(c.neve);
    b.messaggi = {};
    neviAperte = ventiAperti = 0;
    auto e = Apri();
    c.modifica(*e);
    e->ModificaNeve();
    e->ModificaVento();
    std::vector<std::string> attesi;
    // Expected messages keep the order snow then wind, matching the order of ModificaNeve and
    // ModificaVento above, and skip the windows that open.
    for (const auto &m : {c.neve, c.vento}) {
      if (!m.empty()) {
        attesi.push_back(m);
      }
    }
    EXPECT_EQ(b.messaggi.Testi(), attesi);
    // A window opens exactly when its case expects no message.
    EXPECT_EQ(neviAperte, c.neve.empty() ? 1 : 0);
    EXPECT_EQ(ventiAperti, c.vento.empty() ? 1 : 0);
  };
  for (const auto &c : casi) {
    prova(c);
  }
  // A project without a province has no snow zone; the wind does without it.
  b.corrente.provincia.clear();
  prova({[](auto &) {}, ui::kNeveSenzaDati, ""});
}

TEST_F(EditProgetto, ChangedSiteDataAreExtendedToTheElementsOnRequest) {
  b.corrente.AggiungiElemento(kTipoTravePiana);
  b.corrente.AggiungiElemento(kTipoTraveRastremata);
  // Two passes over the same project: first refusing the extension, then confirming it.
  for (const Risposta risposta : {Risposta::annulla, Risposta::conferma}) {
    SCOPED_TRACE(risposta == Risposta::conferma ? "Si" : "No");
    // Each pass resets both beams to verified, with the same altitudes and a long report name, so
    // the refused pass leaves nothing for the confirmed one to inherit.
    for (std::size_t i = 0; i < 2; ++i) {
      auto &t = b.corrente.Trave(i);
      t.cn.alt = t.cv.alt = 58;
      t.stato = kStatoVerificata;
      t.lrfilename = "lungo.pdf";
    }
    b.messaggi = {};
    // The single scripted answer is consumed by the extension question that Salva asks.
    b.messaggi.risposte = {risposta};
    auto e = Apri();
    e->CambiaTesto(C::altitudine, "420");
    ASSERT_TRUE(e->Salva());
    ASSERT_EQ(b.messaggi.Testi(), std::vector<std::string>{ui::kEstendereAgliElementi});
    EXPECT_EQ(b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Si", "No"}));
    // The project's snow and wind altitudes take the new value whichever answer is given.
    EXPECT_EQ(b.corrente.cn.alt, 420);
    EXPECT_EQ(b.corrente.cv.alt, 420);
    for (std::size_t i = 0; i < 2; ++i) {
      const auto &t = b.corrente.Trave(i);
      const bool estese = risposta == Risposta::conferma;
      EXPECT_EQ(t.cn, estese ? b.corrente.cn : TCNeve(t.cn));
      EXPECT_EQ(t.cn.alt, estese ? 420 : 58);
      EXPECT_EQ(t.cv.alt, estese ? 420 : 58);
      // Extending the data resets each beam to not calculated and clears its long report name;
      // refusing leaves both untouched.
      EXPECT_EQ(t.stato, estese ? kStatoNonCalcolata : kStatoVerificata);
      EXPECT_EQ(t.lrfilename.empty(), estese);
    }
    // A successful Salva clears the altitude change flag.
    EXPECT_FALSE(e->AltitudineCambiata());
  }
  // A change that does not touch the site asks nothing.
  b.messaggi = {};
  auto e = Apri();
  // The client is not site data, so Salva asks no extension question.
  e->CambiaTesto(C::committente, "Comune di Prato");
  ASSERT_TRUE(e->Salva());
  EXPECT_TRUE(b.messaggi.domande.empty());
}

TEST_F(EditProgetto, AProjectWithoutElementsIsNeverAsked) {
  auto e = Apri();
  e->CambiaTesto(C::altitudine, "420");
  ASSERT_TRUE(e->Salva());
  // With no elements there is nothing to extend, so no question is asked, yet the altitude is
  // still written.
  EXPECT_TRUE(b.messaggi.domande.empty());
  EXPECT_EQ(b.corrente.altitudine, 420);
}

TEST_F(EditProgetto, PicturesAreCheckedBeforeTheyReplaceTheOldOne) {
  const fs::path logo = b.dir / "logo.bmp";
  // A small file whose content is its own bytes, to be compared after loading.
  std::ofstream(logo, std::ios::binary) << "BM-logo";
  const fs::path grande = b.dir / "grande.jpg";
  {
    // Seeking to kMassimoFileImmagine and writing one byte makes the file exactly one byte over
    // the size limit.
    std::ofstream out(grande, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(ui::kMassimoFileImmagine));
    out << 'x';
  }
  auto e = Apri();
  const TImmagine prima = e->Logo();

  // The dialog returns these in turn: the logo, the oversized file, then nullopt for a cancelled
  // dialog.
  b.dialoghi.apri = {logo, grande, std::nullopt};
  // The first pick is refused by verificaImmagine, and its reason appears in the alert.
  immagineNonValida = "formato non riconosciuto";
  e->CaricaLogo();
  EXPECT_EQ(e->Logo(), prima);
  EXPECT_NE(b.messaggi.Testi().at(0).find("formato non riconosciuto"), std::string::npos);
  // Once the check passes, the oversized file is refused on size instead.
  immagineNonValida.reset();
  e->CaricaLogo();
  EXPECT_EQ(e->Logo(), prima);
  EXPECT_NE(b.messaggi.Testi().at(1).find("troppo grande"), std::string::npos);
  e->CaricaLogo(); // cancelled
  EXPECT_EQ(e->Logo(), prima);
  // Refused and cancelled picks neither replace the picture nor count as edits.
  EXPECT_FALSE(e->ModificheNonApplicate());

  b.dialoghi.apri = {logo};
  e->CaricaLogo();
  EXPECT_EQ(e->Logo().tipo, "bmp");
  EXPECT_EQ(std::string(e->Logo().dati.begin(), e->Logo().dati.end()), "BM-logo");
  EXPECT_TRUE(e->ModificheNonApplicate());
  // The editor holds the new picture, but the project gets it only on Salva.
  EXPECT_NE(b.corrente.logostudio, e->Logo()); // only Salva hands it over
  ASSERT_TRUE(e->Salva());
  EXPECT_EQ(b.corrente.logostudio, e->Logo());

  // After removal, Salva stores the kBytesNoImg placeholder bytes rather than an empty picture.
  e->RimuoviLogo();
  ASSERT_TRUE(e->Salva());
  EXPECT_EQ(std::string(b.corrente.logostudio.dati.begin(), b.corrente.logostudio.dati.end()),
            test::kBytesNoImg);
}

TEST_F(EditProgetto, ClosingWithEditsAsks) {
  auto e = Apri();
  // With no edits, Chiudi closes without asking anything.
  EXPECT_TRUE(e->Chiudi());
  e->CambiaTesto(C::cap, "59100");
  // The answers are consumed in order: the first close is refused, the second confirmed.
  b.messaggi.risposte = {Risposta::annulla, Risposta::conferma};
  EXPECT_FALSE(e->Chiudi());
  EXPECT_TRUE(e->Chiudi());
  EXPECT_EQ(b.messaggi.Testi(),
            (std::vector<std::string>{ui::kUscireSenzaSalvare, ui::kUscireSenzaSalvare}));
  // Closing without saving leaves the project's postcode unwritten.
  EXPECT_EQ(b.corrente.cap, "");
}

TEST(DateProgetto, TwoDigitYearsHaveAFixedCentury) {
  // Two-digit years up to 69 fall in the 2000s and 70 onwards in the 1900s. A 29 February in a
  // non-leap year, day 32 and single-digit fields are all rejected.
  const std::pair<std::string, std::optional<int>> casi[] = {
      {"13/12/26", 2026},      {"01/01/69", 2069},         {"01/01/70", 1970},
      {"29/02/24", 2024},      {"29/02/25", std::nullopt}, {"32/01/20", std::nullopt},
      {"1/1/20", std::nullopt}};
  for (const auto &[testo, anno] : casi) {
    const auto d = ui::LeggiData(testo);
    EXPECT_EQ(d ? std::optional<int>(d->anno) : std::nullopt, anno) << testo;
    if (d) {
      // Every accepted date writes back to exactly the text it was read from.
      EXPECT_EQ(ui::ScriviData(*d), testo);
    }
  }
}

// ---------------------------------------------------------------- geographic window

TEST_F(EditProgetto, GeographicWindowEditsAndSavesTheTemplate) {
  b.modello.regione = "Toscana";
  // The province's case differs from the table, and the template is matched case for case, so no
  // province is selected and the municipality list is empty.
  b.modello.provincia = "prato"; // the template's place is matched case for case
  b.modello.comune = "Prato";
  ui::PresenterGeografici g(ctx, b.messaggi);
  g.Mostra();
  EXPECT_EQ(g.regioni.Valore(), "Toscana");
  EXPECT_FALSE(g.province.Indice());
  EXPECT_TRUE(g.comuni.Voci().empty());
  EXPECT_FALSE(g.modificato);

  const auto &regioni = g.regioni.Voci();
  // A region chosen with no province lists every municipality of that region.
  g.ScegliRegione(std::find(regioni.begin(), regioni.end(), "Umbria") - regioni.begin());
  EXPECT_FALSE(g.province.Indice());
  EXPECT_EQ(g.comuni.Voci().size(), 92u); // every municipality of Umbria
  const auto &province = g.province.Voci();
  g.ScegliProvincia(std::find(province.begin(), province.end(), "Terni") - province.begin());
  // Choosing a province marks the window modified.
  EXPECT_TRUE(g.modificato);
  g.ScegliComune(0);
  // Altitude is typed with the comma separator and stored as 130.5.
  g.CambiaTesto(ui::PresenterGeografici::Campo::altitudine, "130,5");

  // Annulla asks first; the scripted refusal keeps the window open.
  b.messaggi.risposte = {Risposta::annulla};
  g.Annulla();
  EXPECT_FALSE(g.chiusa);
  // Conferma writes the template and closes the window; reading the template file back shows the
  // values were saved to disk.
  g.Conferma();
  ASSERT_TRUE(g.chiusa);
  EXPECT_EQ(b.modello.provincia, "Terni");
  EXPECT_EQ(b.modello.comune, g.comuni.Voci()[0]);
  EXPECT_EQ(b.modello.altitudine, 130.5);
  TProgetto letto;
  letto.Leggi(FileProgettoModello());
  EXPECT_EQ(letto.regione, "Umbria");
  EXPECT_EQ(letto.provincia, "Terni");
  EXPECT_EQ(letto.altitudine, 130.5);
}

} // namespace
} // namespace borvak

namespace borvak {
namespace {

// The editor as the main window hosts it: its changes are the window's pending edits and Applica
// writes them.
TEST(EditProgettoNelMain, ApplyWritesThroughTheMainWindow) {
  Banco b;
  test::CopiaDatiSito(b.dir.Path());
  ui::Contesto ctx{b.corrente, b.modello, b.cfg, Cartelle::Da(b.dir.Path()), ','};
  ui::Toolkit kit{b.messaggi, b.dialoghi, b.documenti};
  // The factory lambda captures main by reference and only calls through it after the editor is
  // opened, so main can be set once m exists.
  ui::PresenterMain *main = nullptr;
  // The main window builds editors through this factory; this editor gets only the sincronizza
  // service.
  ui::PresenterMain m(ctx, kit, ui::FinestreMain{}, [&](ui::AperturaEditore a) {
    ui::ServiziEditoreProgetto s;
    s.sincronizza = [&] { main->Sincronizza(ui::Sincronizzazione::progetto); };
    return std::make_unique<ui::PresenterEditProgetto>(ctx, kit, std::move(a), std::move(s));
  });
  // Must be set before any editor is opened, since the editor's sincronizza goes through main.
  main = &m;
  m.Nuovo();
  m.ApriEditoreProgetto();
  // Editore returns the hosted editor through its base type; the cast confirms it is the project
  // editor.
  auto *e = dynamic_cast<ui::PresenterEditProgetto *>(m.Editore());
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(m.Modificato());
  // An editor edit turns on the main window's modified state and its Applica command.
  e->CambiaTesto(C::altitudine, "612");
  EXPECT_TRUE(m.Modificato());
  EXPECT_TRUE(m.ApplicaAttivo());
  // Applica saves through the editor, which clears pending edits, writes the altitude into the
  // project and snow data, and resets the altitude flag.
  m.Applica();
  EXPECT_FALSE(m.ModificheInSospeso());
  EXPECT_EQ(b.corrente.altitudine, 612);
  EXPECT_EQ(b.corrente.cn.alt, 612);
  EXPECT_FALSE(e->AltitudineCambiata());

  // A refused apply keeps the edits pending.
  e->CambiaTesto(C::nome, "");
  m.Applica();
  EXPECT_TRUE(m.ModificheInSospeso());
  EXPECT_EQ(b.corrente.nome, "Nuovo Progetto");
}

} // namespace
} // namespace borvak
