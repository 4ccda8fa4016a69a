// The archive editors without a screen: timber classes, load categories, partial-factor sets.
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "banco.h"
#include "model/elemento_trave.h"
#include "tables/kmod.h"
#include "ui/archivio_categorie.h"
#include "ui/archivio_gamma.h"
#include "ui/archivio_legni.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::Banco;
using ui::Esito;
using ui::ModoArchivio;
using ui::Risposta;
using ui::TabellaK;

// Folders are rooted in the bench's temporary directory, so the tables written under its data
// folder are the standard tables the editors read.
ui::Contesto Ctx(Banco &b) {
  return ui::Contesto{b.corrente, b.modello, b.cfg, Cartelle::Da(b.dir.Path()), ','};
}

/// Standard categories and partial-factor sets in the test's data folder.
void TabelleStandard(Banco &b) {
  // Three standard categories; the editors' default lists show them after G1 and G2.
  TPsiperArray cat = {{"QA", "Residenziale", 0.7, 0.5, 0.3, true},
                      {"QV", "Vento", 0.6, 0.2, 0, false},
                      {"QN", "Neve", 0.5, 0.2, 0, false}};
  ScriviTabella(b.dir / "data" / kFileCategorie, cat);
  TGammaPerArray gam = {{"A1-S", 1.3, 1.5, 1.5, 1}, {"A1-F", 1, 0, 1.5, 1}};
  ScriviTabella(b.dir / "data" / kFileGamma, gam);
}

/// The template as "DefaultProject" holds it now.
TProgetto ModelloSuDisco() {
  TProgetto m;
  // Reads the template from disk, so the tests see what was stored rather than what is in memory.
  // A failed load is recorded but still returns m.
  EXPECT_TRUE(CaricaProgettoModello(m));
  return m;
}

/// A dialog script: the steps run on the dialog each time it is shown.
template <class D> using Copione = std::function<void(D &)>;

// ------------------------------------------------------------------ shared rules

TEST(NextTimberId, OneMoreThanTheLargestWithoutOverflow) {
  struct Caso {
    std::vector<std::int32_t> ids;
    std::int32_t atteso;
  };
  // The rule the cases trace: the largest id plus one, or 100 when that is 0 or less. When adding
  // one would overflow, the result is the smallest free id from 100 upward. Worked: {INT_MAX, 100,
  // 101, 103} skips 100 and 101 and gives 102.
  const Caso casi[] = {
      {{}, 100},
      {{100, 104}, 105},
      {{104, 100}, 105},
      {{-7}, 100},                            // the sum is 0 or less
      {{-1}, 100},                            // the sum is exactly 0
      {{0}, 1},                               // a positive sum stands, even below 100
      {{INT_MAX - 1}, INT_MAX},               // the largest id still fits
      {{INT_MAX}, 100},                       // would overflow: smallest free from 100
      {{INT_MAX, 100, 101, 103}, 102},        // the first gap
      {{INT_MAX, 100, 101, 102, 5, -3}, 103}, // ids below 100 do not matter
  };
  for (const auto &c : casi) {
    TLegnoArray propri;
    for (auto id : c.ids) {
      propri.push_back(test::Classe("X", id, 24, 400));
    }
    EXPECT_EQ(ui::ProssimoIdLegno(propri), c.atteso) << ::testing::PrintToString(c.ids);
  }
}

TEST(TypedNumbers, CommaAndPointAlikeAndNothingElse) {
  struct Caso {
    const char *testo;
    std::optional<double> atteso;
  };
  // Either separator is accepted once, with spaces around it, a sign or an exponent. Grouped
  // thousands, a second separator, inf, nan, hex and trailing units give nullopt rather than a
  // partial number.
  const Caso casi[] = {{"1,5", 1.5},
                       {"1.5", 1.5},
                       {" 24 ", 24},
                       {"-0,1", -0.1},
                       {"+2", 2},
                       {"1e3", 1000},
                       {"", std::nullopt},
                       {"  ", std::nullopt},
                       {"1,2,3", std::nullopt},
                       {"1.000,5", std::nullopt},
                       {"abc", std::nullopt},
                       {"inf", std::nullopt},
                       {"nan", std::nullopt},
                       {"0x10", std::nullopt},
                       {"12kg", std::nullopt}};
  for (const auto &c : casi) {
    EXPECT_EQ(ui::NumeroDigitato(c.testo), c.atteso) << c.testo;
  }
  // Shown numbers use the given separator with no exponent or grouping: 11000 stays 11000.
  EXPECT_EQ(ui::NumeroMostrato(1.45, ','), "1,45");
  EXPECT_EQ(ui::NumeroMostrato(11000, ','), "11000");
  EXPECT_EQ(ui::NumeroMostrato(0.7, '.'), "0.7");
}

TEST(NameTaken, SubstringOfTheJoinedListIgnoringCaseButNeverTheRowsOwnName) {
  const std::vector<std::string> elenco = {"C14", "C24", "GL24H"};
  struct Caso {
    const char *nome;
    const char *originale;
    bool preso;
  };
  // The name is looked for inside the items joined by CR LF, ignoring case, so fragments and even
  // text across a line break count as taken. Only a name equal to the row's own original, case
  // apart, is free.
  const Caso casi[] = {
      {"C2", "", true},      // the first letters of C24
      {"c2", "", true},      // ignoring case
      {"24H", "", true},     // inside a name
      {"L24", "", true},     // inside GL24H
      {"C30", "", false},    // nowhere
      {"4\r\nG", "", true},  // across the line break that joins two items
      {"C24", "c24", false}, // the row keeps its own name (case apart)
      {"C1", "C24", true},   // a new name of the row still must be free
      {"GL", "GL24H", true}, // even when it is part of the row's old name
  };
  for (const auto &c : casi) {
    EXPECT_EQ(ui::NomePresenteInElenco(c.nome, c.originale, elenco), c.preso) << c.nome;
  }
}

TEST(KBands, EveryEdgeOfEveryBand) {
  // Lower bounds of bands 0 to 9 and the end of the last one (excluded), in image pixels.
  const std::vector<int> kmod = {37, 93, 150, 169, 207, 245, 283, 340, 359, 397, 454};
  const std::vector<int> kdef = {37, 55, 74, 131, 150, 169, 207, 245, 302, 378, 416};
  // Each band is probed at its first y with x 342, the leftmost accepted column, and at its last y
  // with x 600. x 341 is refused at every height.
  for (const auto &[tabella, bordi] :
       {std::pair{TabellaK::kmod, kmod}, std::pair{TabellaK::kdef, kdef}}) {
    EXPECT_EQ(ui::BandaK(tabella, 342, 36), std::nullopt);
    for (int banda = 0; banda < 10; ++banda) {
      const int da = bordi[banda];
      const int a = bordi[banda + 1] - 1;
      EXPECT_EQ(ui::BandaK(tabella, 342, da), banda) << da;
      EXPECT_EQ(ui::BandaK(tabella, 600, a), banda) << a;
      EXPECT_EQ(ui::BandaK(tabella, 341, da), std::nullopt) << "x 341, y " << da;
    }
    EXPECT_EQ(ui::BandaK(tabella, 342, bordi.back()), std::nullopt);
  }
  // The examples of the record dialog: y 92 and 93, 453 and 454 of the kmod picture.
  EXPECT_EQ(ui::BandaK(TabellaK::kmod, 400, 92), 0);
  EXPECT_EQ(ui::BandaK(TabellaK::kmod, 400, 93), 1);
  EXPECT_EQ(ui::BandaK(TabellaK::kmod, 400, 453), 9);
  EXPECT_EQ(ui::BandaK(TabellaK::kmod, 400, 454), std::nullopt);
}

TEST(KMaterials, EveryIdOfTheTableWithItsDescriptionAndTheCurrentOneWhenMissing) {
  Banco b;
  TAKmod kmod;
  // MaterialiK reads the table from the given data folder and keeps one item per id, labelled "id
  // - materiale". Id 0 appears twice to show this, and 17 shows that ids need not be consecutive.
  for (int id : {0, 0, 1, 17}) {
    TKmod r;
    r.id = id;
    r.classeservizio = 1;
    r.materiale = "Materiale " + std::to_string(id);
    kmod.push_back(r);
  }
  ScriviTabella(b.dir / "data" / kFileKmod, kmod);
  const auto materiali = ui::MaterialiK(TabellaK::kmod, b.dir / "data");
  ASSERT_EQ(materiali.size(), 3u);
  EXPECT_EQ(materiali[2], (ui::VoceMateriale{17, "17 - Materiale 17"}));
  // VociMateriale adds the current id when the table lacks it, in id order: 5 lands between 1 and
  // 17 at index 2. An id already listed adds nothing.
  const auto voci = ui::VociMateriale(materiali, 5);
  ASSERT_EQ(voci.size(), 4u);
  EXPECT_EQ(voci[2], (ui::VoceMateriale{5, "5 - non presente in tabella"}));
  EXPECT_EQ(ui::VociMateriale(materiali, 17).size(), 3u);
  // A missing kdef table offers nothing (the picture still offers 0 to 9).
  EXPECT_TRUE(ui::MaterialiK(TabellaK::kdef, b.dir / "data").empty());
}

// ------------------------------------------------------------------ timber record dialog

TEST(TimberDialog, EveryValidationTextInOrderWithItsFocus) {
  // MessaggiFinti records every message shown in domande and answers from risposte, in place of a
  // screen.
  ui::MessaggiFinti m;
  ui::DialogoLegno d(m);
  // An empty original name means the row owns no name, so every listed name counts as taken.
  d.Apri(ModoArchivio::globale, "Inserimento", TLegno{}, "", {"C14", "C24", "GL24H"}, ',', {}, {});
  using C = ui::DialogoLegno::Campo;
  // Each step fixes the field the previous message named; ft90k may stay 0.
  struct Passo {
    std::function<void()> cambia;
    const char *testo;
    C fuoco;
  };
  // The checks run in a fixed order and stop at the first failure. The class must be non-blank and
  // storable, then each number in field order must be present and valid, and the duplicate name
  // comes last. ft90k is optional: its bad text 0,4x is reported before the still-missing fc0k,
  // and clearing it lets the check move on. " C2 " is trimmed and refused only at the end, as part
  // of C24.
  const std::vector<Passo> passi = {
      {[] {}, "Il campo \"CLASSE\" è obbligatorio", C::classe},
      {[&] { d.CambiaClasse("   "); }, "Il campo \"CLASSE\" è obbligatorio", C::classe},
      {[&] { d.CambiaClasse("ψ24"); },
       "Il campo \"CLASSE\" contiene caratteri che non possono "
       "essere memorizzati",
       C::classe},
      {[&] { d.CambiaClasse(" C2 "); }, "Il campo \"fmk\" è obbligatorio", C::fmk},
      {[&] { d.CambiaNumero(C::fmk, "24,5"); }, "Il campo \"ft0k\" è obbligatorio", C::ft0k},
      {[&] { d.CambiaNumero(C::ft0k, "14.5"); }, "Il campo \"fc0k\" è obbligatorio", C::fc0k},
      {[&] { d.CambiaNumero(C::ft90k, "0,4x"); },
       "Il campo \"ft90k\" non contiene un numero "
       "valido",
       C::ft90k},
      {[&] { d.CambiaNumero(C::ft90k, ""); }, "Il campo \"fc0k\" è obbligatorio", C::fc0k},
      {[&] { d.CambiaNumero(C::fc0k, "21"); }, "Il campo \"fc90k\" è obbligatorio", C::fc90k},
      {[&] { d.CambiaNumero(C::fc90k, "2,5"); }, "Il campo \"fvk\" è obbligatorio", C::fvk},
      {[&] { d.CambiaNumero(C::fvk, "4"); }, "Il campo \"E0m\" è obbligatorio", C::E0m},
      {[&] { d.CambiaNumero(C::E0m, "11000"); }, "Il campo \"E05\" è obbligatorio", C::E05},
      {[&] { d.CambiaNumero(C::E05, "7400"); }, "Il campo \"E90m\" è obbligatorio", C::E90m},
      {[&] { d.CambiaNumero(C::E90m, "370"); }, "Il campo \"Gm\" è obbligatorio", C::Gm},
      {[&] { d.CambiaNumero(C::Gm, "690"); }, "Il campo \"pk\" è obbligatorio", C::pk},
      {[&] { d.CambiaNumero(C::pk, "350"); }, "Il campo \"Beta\" è obbligatorio", C::beta},
      {[&] { d.CambiaNumero(C::beta, "0,8"); }, "Il campo \"gamma m\" è obbligatorio", C::gammam},
      {[&] { d.CambiaNumero(C::gammam, "abc"); },
       "Il campo \"gamma m\" non contiene un numero "
       "valido",
       C::gammam},
      {[&] { d.CambiaNumero(C::gammam, "1,5"); }, "Il campo \"CLASSE\" inserito è già presente",
       C::classe},
  };
  for (std::size_t i = 0; i < passi.size(); ++i) {
    passi[i].cambia();
    // Cleared so that each step reads the focus this Conferma set, not one left from the step
    // before.
    d.fuoco.reset();
    EXPECT_FALSE(d.Conferma()) << i;
    ASSERT_EQ(m.domande.size(), i + 1);
    // Every refusal is an "Attenzione: " message with a single Ok button, and the dialog stays
    // open.
    EXPECT_EQ(m.domande.back().testo, std::string("Attenzione: ") + passi[i].testo) << i;
    EXPECT_EQ(m.domande.back().pulsanti, std::vector<std::string>{"Ok"});
    EXPECT_EQ(d.fuoco, passi[i].fuoco) << i;
    EXPECT_EQ(d.esito, Esito::aperto);
  }
  // C99AB is part of no listed name, so the last check passes.
  d.CambiaClasse("C99ABCDEF"); // cut to 5 characters
  EXPECT_EQ(d.testi[C::classe], "C99AB");
  EXPECT_TRUE(d.Conferma());
  EXPECT_EQ(d.esito, Esito::ok);
  const TLegno l = d.Valori();
  EXPECT_EQ(l.classe, "C99AB");
  EXPECT_DOUBLE_EQ(l.fmk, 24.5);
  EXPECT_DOUBLE_EQ(l.ft0k, 14.5);
  // ft90k was left empty, which gives 0.
  EXPECT_DOUBLE_EQ(l.ft90k, 0);
  EXPECT_DOUBLE_EQ(l.beta, 0.8);
  EXPECT_DOUBLE_EQ(l.gammam, 1.5);
}

TEST(TimberDialog, PicturesAndDropDownsFillKmodAndKdefWithoutMarkingTheDialog) {
  ui::MessaggiFinti m;
  ui::DialogoLegno d(m);
  // Opened in project mode on an existing record. The seventh argument supplies the two kmod
  // drop-down items that Materiali counts below.
  d.Apri(ModoArchivio::progetto, "Modifica", test::Classe("C99", 100, 24, 400), "C99", {}, ',',
         {{0, "0 - Legno massiccio"}, {17, "17 - MDF"}}, {});
  EXPECT_EQ(d.testi[ui::DialogoLegno::fmk], "24");
  // Reals are shown with the comma the dialog was opened with.
  EXPECT_EQ(d.testi[ui::DialogoLegno::gammam], "1,45");
  EXPECT_FALSE(d.ClickImmagine(TabellaK::kmod, 341, 100)); // left of the area: ignored
  EXPECT_EQ(d.testi[ui::DialogoLegno::kmod], "100");
  // x 342 is the first column of the picture area, and y 93 is the first row of kmod band 1, so
  // the field reads 1.
  EXPECT_TRUE(d.ClickImmagine(TabellaK::kmod, 342, 93));
  EXPECT_EQ(d.testi[ui::DialogoLegno::kmod], "1");
  // y 415 is the last row of kdef band 9.
  EXPECT_TRUE(d.ClickImmagine(TabellaK::kdef, 500, 415));
  EXPECT_EQ(d.testi[ui::DialogoLegno::kdef], "9");
  d.ScegliMateriale(TabellaK::kmod, 17); // beyond the ten bands, from the drop-down
  d.CambiaNumero(ui::DialogoLegno::fmk, "30");
  // Clicks, the drop-down and a number change all leave modificato false, so Annulla closes
  // without a question. The class change below is what makes it ask.
  EXPECT_FALSE(d.modificato);
  EXPECT_EQ(d.Materiali(TabellaK::kmod).size(), 2u);
  EXPECT_TRUE(d.Annulla()); // not modified: closes without asking
  EXPECT_TRUE(m.domande.empty());
  EXPECT_EQ(d.Valori().Kmodid, 17);
  EXPECT_EQ(d.Valori().Kdefid, 9);

  d.CambiaClasse("C98");
  // Answers are consumed in order: annulla keeps the dialog open, and conferma closes it as
  // annullato.
  m.risposte = {Risposta::annulla};
  EXPECT_FALSE(d.Annulla()); // "Cancella" keeps it open
  EXPECT_EQ(m.domande.back().testo, ui::kUscireSenzaSalvare);
  EXPECT_EQ(m.domande.back().pulsanti, (std::vector<std::string>{"Sì", "Cancella"}));
  m.risposte = {Risposta::conferma};
  EXPECT_TRUE(d.Annulla());
  EXPECT_EQ(d.esito, Esito::annullato);
}

// ------------------------------------------------------------------ timber editor

/// Types a class's values into the dialog.
void Riempi(ui::DialogoLegno &d, const TLegno &l) {
  using C = ui::DialogoLegno::Campo;
  // The thirteen reals are typed into consecutive Campo values starting at fmk, so this array's
  // order must match the enumeration. NumeroMostrato with ',' gives text in the form the dialog
  // accepts.
  d.CambiaClasse(l.classe);
  const double reali[] = {l.fmk, l.ft0k, l.ft90k, l.fc0k, l.fc90k, l.fvk,   l.E0m,
                          l.E05, l.E90m, l.Gm,    l.pk,   l.beta,  l.gammam};
  for (int i = 0; i < 13; ++i) {
    d.CambiaNumero(static_cast<C>(C::fmk + i), ui::NumeroMostrato(reali[i], ','));
  }
  d.ScegliMateriale(TabellaK::kmod, l.Kmodid);
  d.ScegliMateriale(TabellaK::kdef, l.Kdefid);
}

/// A dialog that takes a class's values and confirms.
Copione<ui::DialogoLegno> Compila(TLegno l) {
  // An ASSERT failure here ends only the script, not the test; the failure is still recorded.
  return [l](ui::DialogoLegno &d) {
    Riempi(d, l);
    ASSERT_TRUE(d.Conferma());
  };
}

// Members are built in declaration order, so b and ctx exist before editore uses them. The
// callback the editor calls to show a dialog records its heading and shown id, then removes and
// runs the oldest queued script; an empty queue fails. The lambda captures this, so the fixture
// must stay where it was built.
struct EditoreLegniDiProva {
  Banco b;
  ui::Contesto ctx = Ctx(b);
  std::vector<Copione<ui::DialogoLegno>> copioni;
  std::vector<std::string> intestazioni;
  std::vector<std::string> idMostrati;
  ui::EditoreLegni editore;
  explicit EditoreLegniDiProva(ModoArchivio modo)
      : editore(ctx, b.messaggi, modo, [this](ui::DialogoLegno &d) {
          intestazioni.push_back(d.intestazione);
          idMostrati.push_back(d.testi[ui::DialogoLegno::id]);
          ASSERT_FALSE(copioni.empty());
          auto c = copioni.front();
          copioni.erase(copioni.begin());
          c(d);
        }) {}
};

TEST(TimberEditor, OpeningSelectsTheProjectsDefaultElseGL24H) {
  struct Caso {
    const char *defleg;
    std::optional<std::string> selezionato;
  };
  // defleg is trimmed but compared with case, so "gl28h" and an unknown name both fall back to
  // GL24H.
  const Caso casi[] = {{"C14", "C14"}, {" GL28H ", "GL28H"}, {"gl28h", "GL24H"}, {"XYZ", "GL24H"}};
  for (const auto &c : casi) {
    EditoreLegniDiProva t(ModoArchivio::progetto);
    t.b.corrente.defleg = c.defleg;
    t.editore.Apri();
    EXPECT_EQ(t.editore.TestoDefault(), c.selezionato.value_or("")) << c.defleg;
    // Opening alone never marks the editor modified.
    EXPECT_FALSE(t.editore.Modificato());
  }
  // Without GL24H in either list nothing is selected.
  EditoreLegniDiProva t(ModoArchivio::progetto);
  // With only C14 as the standard table, GL24H is in neither list.
  ScriviTabella(t.b.dir / "data" / kFileLegni, TLegnoArray{test::Classe("C14", 1, 14, 350)});
  t.b.corrente.defleg = "XYZ";
  t.editore.Apri();
  EXPECT_EQ(t.editore.DefaultSelezionato(), std::nullopt);
  EXPECT_EQ(t.editore.Titolo(), "Valori di Default Progetto Corrente");
}

TEST(TimberEditor, GlobalAddSavesDefaultProjectAtOnceAndReadsBack) {
  EditoreLegniDiProva t(ModoArchivio::globale);
  t.b.modello.legni = {test::Classe("C99", 104, 30, 420), test::Classe("XA", 100, 20, 380)};
  t.editore.Apri();
  EXPECT_EQ(t.editore.Titolo(), "Valori di Default Globali");
  // The next id comes from the template's own classes: the largest, 104, plus one.
  EXPECT_EQ(t.editore.ProssimoId(), 105);
  // Standard and own names are merged and sorted, and duplicates are kept.
  EXPECT_EQ(t.editore.ElencoDefault(),
            (std::vector<std::string>{"C14", "C24", "C24", "C99", "GL24H", "GL28H", "XA"}));
  EXPECT_EQ(t.editore.TestoDefault(), "GL24H");

  // "C2" is refused (part of C24), then "ZZ1" is taken.
  t.copioni.push_back([&](ui::DialogoLegno &d) {
    Riempi(d, test::Classe("C2", 0, 27.5, 450));
    EXPECT_FALSE(d.Conferma());
    EXPECT_EQ(t.b.messaggi.domande.back().testo,
              "Attenzione: Il campo \"CLASSE\" inserito è già presente");
    d.CambiaClasse("ZZ1");
    EXPECT_TRUE(d.Conferma());
  });
  t.editore.Aggiungi();
  EXPECT_EQ(t.intestazioni, std::vector<std::string>{"Inserimento"});
  // The new record shows the next id before it is saved.
  EXPECT_EQ(t.idMostrati, std::vector<std::string>{"105"});
  ASSERT_EQ(t.editore.Propri().size(), 3u);
  // The new row is appended and becomes current, and the next id moves on to 106.
  EXPECT_EQ(t.editore.rigaCorrente, 2u);
  EXPECT_EQ(t.editore.Propri()[2].id, 105);
  EXPECT_EQ(t.editore.ProssimoId(), 106);
  EXPECT_EQ(t.editore.TestoDefault(), "GL24H"); // the selection follows its item
  EXPECT_TRUE(t.editore.PropriModificati());
  EXPECT_FALSE(t.editore.DefaultModificato());
  // Nothing is stored before Conferma.
  EXPECT_EQ(t.b.modello.legni.size(), 2u);

  // Index 3 of the sorted list C14, C24, C24, C99, ... is C99.
  t.editore.ScegliDefault(3); // C99
  ASSERT_TRUE(t.editore.Conferma());
  EXPECT_EQ(t.editore.esito, Esito::ok);
  EXPECT_FALSE(t.editore.Modificato());
  // Read from disk: Conferma has saved the template file and also updated the in-memory template.
  const TProgetto letto = ModelloSuDisco();
  ASSERT_EQ(letto.legni.size(), 3u);
  EXPECT_EQ(letto.legni[2].classe, "ZZ1");
  EXPECT_EQ(letto.legni[2].id, 105);
  EXPECT_DOUBLE_EQ(letto.legni[2].fmk, 27.5);
  EXPECT_EQ(letto.legni[2].Kmodid, 0);
  EXPECT_EQ(letto.legni[2].Kdefid, 10);
  EXPECT_EQ(letto.defleg, "C99");
  EXPECT_EQ(t.b.modello.defleg, "C99");
}

TEST(TimberEditor, ConfirmWithoutChangesClosesWithCancelAndWritesNothing) {
  EditoreLegniDiProva t(ModoArchivio::globale);
  t.editore.Apri();
  ASSERT_TRUE(t.editore.Conferma());
  EXPECT_EQ(t.editore.esito, Esito::annullato);
  EXPECT_FALSE(fs::exists(FileProgettoModello()));
}

TEST(TimberEditor, AFailedTemplateSaveSaysSoAndKeepsTheEdits) {
  EditoreLegniDiProva t(ModoArchivio::globale);
  // A file where the template's folder must be: the save cannot happen.
  fs::remove_all(FileProgettoModello().parent_path());
  std::ofstream(FileProgettoModello().parent_path()) << "x";
  t.editore.Apri();
  t.copioni.push_back(Compila(test::Classe("ZZ1", 0, 20, 400)));
  t.editore.Aggiungi();
  t.editore.ScegliDefault(0);
  // A failed save keeps the editor open with both flags set and shows one alert. The in-memory
  // template is left as it was, so memory and disk still match.
  EXPECT_FALSE(t.editore.Conferma());
  EXPECT_EQ(t.editore.esito, Esito::aperto);
  EXPECT_TRUE(t.editore.PropriModificati());
  EXPECT_TRUE(t.editore.DefaultModificato());
  ASSERT_EQ(t.b.messaggi.domande.size(), 1u);
  EXPECT_EQ(t.b.messaggi.domande[0].tipo, ui::TipoMessaggio::allerta);
  // rfind at position 0 tests for a prefix.
  EXPECT_EQ(t.b.messaggi.domande[0].testo.rfind(ui::kModelloNonSalvato, 0), 0u);
  // The template in memory is as it was.
  EXPECT_TRUE(t.b.modello.legni.empty());
  EXPECT_EQ(t.b.modello.defleg, "GL24H");

  // Once the folder can be made the same edits are stored.
  fs::remove(FileProgettoModello().parent_path());
  // The same edits, still pending, are saved by a second Conferma.
  ASSERT_TRUE(t.editore.Conferma());
  EXPECT_EQ(ModelloSuDisco().legni.size(), 1u);
}

TEST(TimberEditor, RenamingInTheProjectAsksAndSIKeepsTheOldNameWithTheNewNumbers) {
  struct Caso {
    ModoArchivio modo;
    std::optional<Risposta> risposta; // none: no question expected
    const char *nome;
  };
  // In project mode a name change asks kRinominaLegno. Only rifiuta renames; conferma and annulla
  // both keep the old name with the new values. Global mode renames without asking.
  const Caso casi[] = {{ModoArchivio::progetto, Risposta::conferma, "C99"},
                       {ModoArchivio::progetto, Risposta::annulla, "C99"},
                       {ModoArchivio::progetto, Risposta::rifiuta, "C98"},
                       {ModoArchivio::globale, std::nullopt, "C98"}};
  for (const auto &c : casi) {
    EditoreLegniDiProva t(c.modo);
    // ProgettoArchivio gives the project this mode edits, so each case seeds the list being
    // edited.
    ui::ProgettoArchivio(t.ctx, c.modo).legni = {test::Classe("C99", 100, 24, 400)};
    t.editore.Apri();
    t.copioni.push_back(Compila(test::Classe("C98", 100, 31, 400)));
    if (c.risposta) {
      t.b.messaggi.risposte = {*c.risposta};
    }
    t.editore.Modifica(0);
    EXPECT_EQ(t.intestazioni, std::vector<std::string>{"Modifica"});
    EXPECT_EQ(t.editore.Propri()[0].classe, c.nome);
    EXPECT_DOUBLE_EQ(t.editore.Propri()[0].fmk, 31);
    EXPECT_TRUE(t.editore.PropriModificati());
    if (c.risposta) {
      ASSERT_EQ(t.b.messaggi.domande.size(), 1u);
      EXPECT_EQ(t.b.messaggi.domande[0].testo, ui::kRinominaLegno);
      EXPECT_EQ(t.b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"SI", "NO, modifica"}));
    } else {
      EXPECT_TRUE(t.b.messaggi.domande.empty());
    }
  }
  // Keeping the name (another case) asks nothing and passes the name check.
  EditoreLegniDiProva t(ModoArchivio::progetto);
  t.b.corrente.legni = {test::Classe("C99", 100, 24, 400)};
  t.editore.Apri();
  t.copioni.push_back(Compila(test::Classe("C99", 100, 25, 400)));
  t.editore.Modifica(0);
  EXPECT_TRUE(t.b.messaggi.domande.empty());
  EXPECT_DOUBLE_EQ(t.editore.Propri()[0].fmk, 25);
  // Nothing happens for a row that does not exist.
  t.editore.Modifica(5);
  t.editore.Elimina(5);
  EXPECT_EQ(t.intestazioni.size(), 1u);
}

TEST(TimberEditor, DeleteAsksByModeAndNamesTheBeamsThatUseTheClass) {
  struct Caso {
    ModoArchivio modo;
    int travi;     // beams of the edited project of the class
    bool doppione; // a standard class of the same name still serves them
    std::string testo;
  };
  // The text depends on mode and use: global asks the plain question, and the project asks its
  // own. Beams whose class matches, ignoring case, are counted with singular or plural wording,
  // unless a standard class of the same name, also ignoring case, still serves them.
  const Caso casi[] = {
      {ModoArchivio::globale, 0, false, "Confermi la cancellazione?"},
      {ModoArchivio::progetto, 0, false, ui::kCancellaLegnoProgetto},
      {ModoArchivio::progetto, 1, false,
       "Attenzione, la classe \"C99\" è assegnata a 1 elemento del progetto, che perderà il "
       "settaggio (i valori già assegnati restano), confermi la cancellazione?"},
      {ModoArchivio::progetto, 2, false,
       "Attenzione, la classe \"C99\" è assegnata a 2 elementi del progetto, che perderanno il "
       "settaggio (i valori già assegnati restano), confermi la cancellazione?"},
      {ModoArchivio::progetto, 2, true, ui::kCancellaLegnoProgetto},
  };
  for (const auto &c : casi) {
    for (Risposta r : {Risposta::annulla, Risposta::conferma}) {
      EditoreLegniDiProva t(c.modo);
      TProgetto &p = ui::ProgettoArchivio(t.ctx, c.modo);
      p.legni = {test::Classe("C99", 100, 24, 400), test::Classe("XA", 101, 24, 400)};
      if (c.doppione) {
        ScriviTabella(t.b.dir / "data" / kFileLegni, TLegnoArray{test::Classe("c99", 1, 14, 350)});
      }
      p.AggiungiElemento(kTipoTravePiana); // a beam of another class
      for (int i = 0; i < c.travi; ++i) {
        p.Trave(p.AggiungiElemento(kTipoTravePiana)).legno.classe = "c99";
      }
      t.editore.Apri();
      t.b.messaggi.risposte = {r};
      t.editore.Elimina(0);
      ASSERT_EQ(t.b.messaggi.domande.size(), 1u);
      EXPECT_EQ(t.b.messaggi.domande[0].testo, c.testo);
      EXPECT_EQ(t.b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Sì", "No"}));
      // annulla keeps both rows; conferma removes row 0 and marks the list modified.
      EXPECT_EQ(t.editore.Propri().size(), r == Risposta::conferma ? 1u : 2u);
      EXPECT_EQ(t.editore.PropriModificati(), r == Risposta::conferma);
    }
  }
}

TEST(TimberEditor, ClosingWithEditsAsksAndCancellaKeepsTheWindow) {
  EditoreLegniDiProva t(ModoArchivio::progetto);
  t.editore.Apri();
  EXPECT_TRUE(t.editore.Annulla()); // no edits: closes at once
  EXPECT_TRUE(t.b.messaggi.domande.empty());
  t.editore.Apri();
  t.editore.ScegliDefault(0);
  t.b.messaggi.risposte = {Risposta::annulla, Risposta::conferma};
  // The first queued answer, annulla, keeps the window open; the second, conferma, closes it as
  // annullato.
  EXPECT_FALSE(t.editore.Annulla());
  EXPECT_EQ(t.editore.esito, Esito::aperto);
  EXPECT_TRUE(t.editore.Annulla());
  EXPECT_EQ(t.editore.esito, Esito::annullato);
  EXPECT_EQ(t.b.messaggi.Testi(),
            (std::vector<std::string>{ui::kUscireSenzaSalvare, ui::kUscireSenzaSalvare}));
  EXPECT_EQ(t.b.corrente.defleg, "GL24H"); // nothing stored
  // Opening again rereads the project and clears the flags.
  t.editore.Apri();
  EXPECT_FALSE(t.editore.Modificato());
}

TEST(TimberEditor, ProjectConfirmMarksTheProjectModifiedThroughTheMainWindow) {
  Banco b;
  const ui::Contesto ctx = Ctx(b);
  std::vector<Copione<ui::DialogoLegno>> copioni = {Compila(test::Classe("ZZ1", 0, 20, 400))};
  bool esito = false;
  ui::FinestreMain f;
  // Stands in for the archive window: it builds a real editor in project mode, adds one class,
  // confirms and reports whether it ended ok.
  f.archivio = [&](ui::Archivio a) {
    EXPECT_EQ(a, ui::Archivio::legni);
    ui::EditoreLegni e(ctx, b.messaggi, ModoArchivio::progetto,
                       [&](ui::DialogoLegno &d) { copioni.front()(d); });
    e.Apri();
    e.Aggiungi();
    e.Conferma();
    esito = e.esito == Esito::ok;
    return esito;
  };
  ui::PresenterMain main(ctx, ui::Toolkit{b.messaggi, b.dialoghi, b.documenti}, f);
  main.Nuovo();
  EXPECT_FALSE(main.Modificato());
  main.ApriArchivio(ui::Archivio::legni);
  EXPECT_TRUE(esito);
  // A true result from the archive callback is what marks the project modified.
  EXPECT_TRUE(main.Modificato());
  ASSERT_EQ(b.corrente.legni.size(), 1u);
  EXPECT_EQ(b.corrente.legni[0].classe, "ZZ1");
  // The empty project's first id is 100, per the next-id rule.
  EXPECT_EQ(b.corrente.legni[0].id, 100);
  EXPECT_FALSE(fs::exists(FileProgettoModello())); // the template is not touched
}

// ------------------------------------------------------------------ load categories

TEST(CategoryDialog, EveryValidationTextInOrderWithItsFocus) {
  ui::MessaggiFinti m;
  ui::DialogoCategoria d(m);
  d.Apri(ModoArchivio::globale, "Inserimento", TPsiper{}, "", {"G1", "G2", "QA", "QV"}, ',');
  using C = ui::DialogoCategoria::Campo;
  const char *nome = "Il campo \"NOME\" è obbligatorio, deve essere di 2 caratteri ed il primo "
                     "carattere deve essere \"Q\"";
  struct Passo {
    std::function<void()> cambia;
    std::string testo;
    C fuoco;
  };
  // The same fixed order applies. The name must be two characters beginning with Q, checked after
  // trimming and ignoring case, and the description non-blank and storable. Each psi must then be
  // present, a number, and between 0 and 1 inclusive, so 1 passes and 1,01 fails. The duplicate
  // name comes last.
  const std::vector<Passo> passi = {
      {[] {}, nome, C::nome},
      {[&] { d.Cambia(C::nome, "Q"); }, nome, C::nome},
      {[&] { d.Cambia(C::nome, "A1"); }, nome, C::nome},
      {[&] { d.Cambia(C::nome, " qv "); }, "Il campo \"DESCRIZIONE\" è obbligatorio",
       C::descrizione},
      {[&] { d.Cambia(C::descrizione, "  "); }, "Il campo \"DESCRIZIONE\" è obbligatorio",
       C::descrizione},
      {[&] { d.Cambia(C::descrizione, "Carico ≤ 2 kN"); },
       "Il campo \"DESCRIZIONE\" contiene caratteri che non possono essere memorizzati",
       C::descrizione},
      {[&] { d.Cambia(C::descrizione, "Vento locale"); },
       "Il valore \"Psi0i\" deve essere "
       "compreso tra 0 e 1",
       C::psi0},
      {[&] { d.Cambia(C::psi0, ""); }, "Il campo \"Psi0i\" è obbligatorio", C::psi0},
      {[&] { d.Cambia(C::psi0, "1,01"); }, "Il valore \"Psi0i\" deve essere compreso tra 0 e 1",
       C::psi0},
      {[&] { d.Cambia(C::psi0, "1"); }, "Il campo \"Psi1i\" è obbligatorio", C::psi1},
      {[&] { d.Cambia(C::psi1, "-0.1"); }, "Il valore \"Psi1i\" deve essere compreso tra 0 e 1",
       C::psi1},
      {[&] { d.Cambia(C::psi1, "0,5"); }, "Il campo \"Psi2i\" è obbligatorio", C::psi2},
      {[&] { d.Cambia(C::psi2, "x"); }, "Il campo \"Psi2i\" non contiene un numero valido",
       C::psi2},
      {[&] { d.Cambia(C::psi2, "0"); }, "Il campo \"NOME\" inserito è già presente", C::nome},
  };
  // Opening shows 0 in the psi fields: clear them so that the empty checks are reached.
  d.Cambia(C::psi0, "7");
  d.Cambia(C::psi1, "");
  d.Cambia(C::psi2, "");
  // psi0 holds 7, so the step after the description fix meets the range message before any empty
  // one.
  for (std::size_t i = 0; i < passi.size(); ++i) {
    passi[i].cambia();
    EXPECT_FALSE(d.Conferma()) << i;
    ASSERT_EQ(m.domande.size(), i + 1);
    EXPECT_EQ(m.domande.back().testo, "Attenzione: " + passi[i].testo) << i;
    EXPECT_EQ(d.fuoco, passi[i].fuoco) << i;
  }
  d.Cambia(C::nome, "qx9"); // cut to 2, case kept
  EXPECT_EQ(d.testi[C::nome], "qx");
  d.CambiaSisma(true);
  EXPECT_TRUE(d.Conferma());
  EXPECT_EQ(d.Valori(), (TPsiper{"qx", "Vento locale", 1, 0.5, 0, true}));
}

// Like the timber fixture, but the body writes the standard tables after the editor is built, and
// the editor only sees them once opened.
struct EditoreCategorieDiProva {
  Banco b;
  ui::Contesto ctx = Ctx(b);
  std::vector<Copione<ui::DialogoCategoria>> copioni;
  std::vector<std::string> intestazioni;
  ui::EditoreCategorie editore;
  explicit EditoreCategorieDiProva(ModoArchivio modo)
      : editore(ctx, b.messaggi, modo, [this](ui::DialogoCategoria &d) {
          intestazioni.push_back(d.intestazione);
          ASSERT_FALSE(copioni.empty());
          auto c = copioni.front();
          copioni.erase(copioni.begin());
          c(d);
        }) {
    TabelleStandard(b);
  }
};

Copione<ui::DialogoCategoria> CompilaCategoria(TPsiper p) {
  // Types every field of p, with numbers in comma form, and confirms.
  return [p](ui::DialogoCategoria &d) {
    using C = ui::DialogoCategoria::Campo;
    d.Cambia(C::nome, p.nome);
    d.Cambia(C::descrizione, p.desc);
    d.Cambia(C::psi0, ui::NumeroMostrato(p.psi0i, ','));
    d.Cambia(C::psi1, ui::NumeroMostrato(p.psi1i, ','));
    d.Cambia(C::psi2, ui::NumeroMostrato(p.psi2i, ','));
    d.CambiaSisma(p.sisma);
    ASSERT_TRUE(d.Conferma());
  };
}

TEST(CategoryEditor, OpeningSelectsTheDefaultElseTheFirstItem) {
  struct Caso {
    const char *defpsi;
    const char *selezionato;
  };
  // defpsi must match an item exactly, case included; otherwise the first item, G1, is selected.
  const Caso casi[] = {{"G2", "G2"}, {"QV", "QV"}, {"ZZ", "G1"}, {"qv", "G1"}};
  for (const auto &c : casi) {
    EditoreCategorieDiProva t(ModoArchivio::progetto);
    t.b.corrente.defpsi = c.defpsi;
    t.b.corrente.psiper = {{"QZ", "Propria", 0.1, 0.1, 0.1, false}};
    t.editore.Apri();
    // G1 and G2 come first, then the standard and own names sorted together.
    EXPECT_EQ(t.editore.ElencoDefault(),
              (std::vector<std::string>{"G1", "G2", "QA", "QN", "QV", "QZ"}));
    EXPECT_EQ(t.editore.TestoDefault(), c.selezionato) << c.defpsi;
  }
  // Without the standard table the list holds the own names, G1 and G2.
  EditoreCategorieDiProva t(ModoArchivio::progetto);
  fs::remove(t.b.dir / "data" / kFileCategorie);
  t.editore.Apri();
  EXPECT_TRUE(t.editore.Standard().empty());
  EXPECT_EQ(t.editore.ElencoDefault(), (std::vector<std::string>{"G1", "G2"}));
}

TEST(CategoryEditor, GlobalConfirmStoresTheCategoriesAndTheDefaultInDefaultProject) {
  EditoreCategorieDiProva t(ModoArchivio::globale);
  t.editore.Apri();
  t.copioni.push_back(CompilaCategoria({"qx", "Carico di prova", 0, 1, 0.3, true}));
  t.editore.Aggiungi();
  EXPECT_EQ(t.intestazioni, std::vector<std::string>{"Inserimento"});
  // The refused lower-case "qa" of the standard QA.
  t.copioni.push_back([&](ui::DialogoCategoria &d) {
    d.Cambia(ui::DialogoCategoria::nome, "qa");
    d.Cambia(ui::DialogoCategoria::descrizione, "Doppione");
    EXPECT_FALSE(d.Conferma());
    EXPECT_EQ(t.b.messaggi.domande.back().testo,
              "Attenzione: Il campo \"NOME\" inserito è già presente");
    t.b.messaggi.risposte = {Risposta::conferma};
    EXPECT_TRUE(d.Annulla());
  });
  t.editore.Aggiungi();
  ASSERT_EQ(t.editore.Propri().size(), 1u);
  // Index 5 follows G1, G2, QA, QN and QV.
  t.editore.ScegliDefault(5); // qx
  ASSERT_EQ(t.editore.TestoDefault(), "qx");
  ASSERT_TRUE(t.editore.Conferma());
  EXPECT_EQ(t.editore.esito, Esito::ok);
  const TProgetto letto = ModelloSuDisco();
  EXPECT_EQ(letto.psiper, (TPsiperArray{{"qx", "Carico di prova", 0, 1, 0.3, true}}));
  EXPECT_EQ(letto.defpsi, "qx");
}

TEST(CategoryEditor, RenameAndDeleteInTheProjectAskAndNameTheLoads) {
  EditoreCategorieDiProva t(ModoArchivio::progetto);
  TProgetto &p = t.b.corrente;
  p.psiper = {{"QX", "Propria", 0.5, 0.5, 0.5, false}, {"QY", "Altra", 0, 0, 0, false}};
  auto &trave = p.Trave(p.AggiungiElemento(kTipoTravePiana));
  // Two loads name QX in different case and one names a standard category, so the delete message
  // counts only the first two.
  for (const char *cat : {"QX", "qx", "QA"}) {
    TCarico c;
    c.cat = cat;
    trave.loads.Aggiungi(c);
  }
  t.editore.Apri();
  // "SI" keeps the name and takes the other values.
  t.copioni.push_back(CompilaCategoria({"QW", "Rinominata", 0.2, 0.3, 0.4, true}));
  t.b.messaggi.risposte = {Risposta::conferma};
  t.editore.Modifica(0);
  // In project mode this heading differs from the timber editor's plain Modifica.
  EXPECT_EQ(t.intestazioni, std::vector<std::string>{"Modifica categorie del progetto"});
  EXPECT_EQ(t.b.messaggi.domande.back().testo, ui::kRinominaCategoria);
  // These buttons have no space after the comma, unlike the timber question.
  EXPECT_EQ(t.b.messaggi.domande.back().pulsanti, (std::vector<std::string>{"SI", "NO,modifica"}));
  // SI keeps the old name QX and takes every other value.
  EXPECT_EQ(t.editore.Propri()[0], (TPsiper{"QX", "Rinominata", 0.2, 0.3, 0.4, true}));

  t.b.messaggi.risposte = {Risposta::annulla};
  t.editore.Elimina(0);
  EXPECT_EQ(t.b.messaggi.domande.back().testo,
            "Attenzione, la categoria \"QX\" è usata da 2 carichi del progetto, che senza di essa "
            "non potranno essere calcolati, confermi la cancellazione?");
  EXPECT_EQ(t.editore.Propri().size(), 2u);
  t.b.messaggi.risposte = {Risposta::conferma};
  // QY is used by no load, so the plain project question is asked.
  t.editore.Elimina(1);
  EXPECT_EQ(t.b.messaggi.domande.back().testo, ui::kCancellaCategoriaProgetto);
  EXPECT_EQ(t.editore.Propri().size(), 1u);
  // Confirming stores into the current project only; the template file is not written.
  ASSERT_TRUE(t.editore.Conferma());
  EXPECT_EQ(p.psiper.size(), 1u);
  EXPECT_EQ(p.psiper[0].desc, "Rinominata");
  EXPECT_FALSE(fs::exists(FileProgettoModello()));
}

// ------------------------------------------------------------------ partial factors

TEST(GammaDialog, ValidationTextsInOrderWithTheirFocus) {
  ui::MessaggiFinti m;
  ui::DialogoGamma d(m);
  d.Apri(ModoArchivio::globale, "Inserimento", TGammaPer{}, "", {"A1-S", "A1-F", "PROP"}, ',');
  using C = ui::DialogoGamma::Campo;
  struct Passo {
    std::function<void()> cambia;
    std::string testo;
    C fuoco;
  };
  // The name must be present and exactly four characters after trimming. Each gamma must then be
  // present, then none negative, with the focus on gammaG1 whichever field is negative. The
  // duplicate name, ignoring case, comes last.
  const std::vector<Passo> passi = {
      {[] {}, "Il campo \"NOME\" è obbligatorio", C::nome},
      {[&] { d.Cambia(C::nome, " ABC "); }, "Il campo \"NOME\" deve essere lungo 4 caratteri",
       C::nome},
      {[&] { d.Cambia(C::nome, "a1-s"); }, "Il campo \"NOME\" inserito è già presente", C::nome},
      {[&] { d.Cambia(C::gammaQi, "-1,5"); }, "I valori di gamma sono ammessi solo positivi",
       C::gammaG1},
      {[&] { d.Cambia(C::gammaG2, ""); }, "Il campo \"γG2\" è obbligatorio", C::gammaG2},
      {[&] { d.Cambia(C::gammaG2, "1.5"); }, "I valori di gamma sono ammessi solo positivi",
       C::gammaG1},
      {[&] { d.Cambia(C::gammaQi, "1,5"); }, "Il campo \"NOME\" inserito è già presente", C::nome},
  };
  for (std::size_t i = 0; i < passi.size(); ++i) {
    passi[i].cambia();
    EXPECT_FALSE(d.Conferma()) << i;
    ASSERT_EQ(m.domande.size(), i + 1);
    EXPECT_EQ(m.domande.back().testo, "Attenzione: " + passi[i].testo) << i;
    EXPECT_EQ(d.fuoco, passi[i].fuoco) << i;
  }
  // Sharing only three characters with a standard set is fine; zero is a valid factor.
  d.Cambia(C::nome, "A1-X ");
  // The trailing space is dropped as soon as it is typed.
  EXPECT_EQ(d.testi[C::nome], "A1-X");
  d.Cambia(C::gammaG1, "1,3");
  EXPECT_TRUE(d.Conferma());
  // The field still holding its opening 0 is accepted.
  EXPECT_EQ(d.Valori(), (TGammaPer{"A1-X", 1.3, 1.5, 1.5, 0}));
  // A fifth character is removed as it is typed.
  d.Cambia(C::nome, "ABCDE");
  EXPECT_EQ(d.testi[C::nome], "ABCD");
}

TEST(GammaEditor, ModifyKeepsOrRenamesAndDeletingTheLastStoresAnEmptyList) {
  Banco b;
  TabelleStandard(b);
  const ui::Contesto ctx = Ctx(b);
  b.modello.gammaper = {{"PRO1", 1, 1, 1, 1}, {"PRO2", 2, 2, 2, 2}};
  std::vector<Copione<ui::DialogoGamma>> copioni;
  // Scripts run in the order queued, one per dialog shown.
  ui::EditoreGamma e(ctx, b.messaggi, ModoArchivio::globale, [&](ui::DialogoGamma &d) {
    auto c = copioni.front();
    copioni.erase(copioni.begin());
    c(d);
  });
  e.Apri();
  // Standard() holds the two sets TabelleStandard wrote.
  EXPECT_EQ(e.Standard().size(), 2u);
  // Keeping its own name passes; the name of the other own set is refused.
  copioni.push_back([](ui::DialogoGamma &d) {
    EXPECT_EQ(d.intestazione, "Modifica");
    EXPECT_EQ(d.testi[ui::DialogoGamma::gammaG1], "1");
    d.Cambia(ui::DialogoGamma::nome, "pro2");
    EXPECT_FALSE(d.Conferma());
    d.Cambia(ui::DialogoGamma::nome, "pro1");
    d.Cambia(ui::DialogoGamma::gammaG1, "1,35");
    EXPECT_TRUE(d.Conferma());
  });
  e.Modifica(0);
  EXPECT_EQ(b.messaggi.domande.size(), 1u); // only the refusal: no rename question
  EXPECT_EQ(e.Propri()[0], (TGammaPer{"pro1", 1.35, 1, 1, 1}));
  // Two queued answers confirm the two deletions; removing every set still lets Conferma save an
  // empty list.
  b.messaggi.risposte = {Risposta::conferma, Risposta::conferma};
  e.Elimina(1);
  e.Elimina(0);
  EXPECT_EQ(b.messaggi.domande.back().testo, ui::kConfermiCancellazione);
  EXPECT_TRUE(e.Propri().empty());
  ASSERT_TRUE(e.Conferma());
  EXPECT_EQ(e.esito, Esito::ok);
  EXPECT_TRUE(ModelloSuDisco().gammaper.empty());
  // Both the file and the in-memory template end up empty.
  EXPECT_TRUE(b.modello.gammaper.empty());

  // Reopened with nothing changed: Conferma closes with Cancel.
  e.Apri();
  ASSERT_TRUE(e.Conferma());
  EXPECT_EQ(e.esito, Esito::annullato);
}

} // namespace
} // namespace borvak
