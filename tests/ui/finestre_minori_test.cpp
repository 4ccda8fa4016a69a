/*
 * Tests the presenters behind the start screen, the program settings, company data and contacts
 * windows, and also the element-type table and the connector list reader. Each test builds a Banco
 * fixture and drives a presenter through its public calls. The fixture's message recorder hands
 * out queued answers and keeps every question asked. Tests then check the flags the presenter
 * exposes (chiusa, scelta, modificato, fuocoCartella) and what reached the configuration file or
 * the template project. File pickers are injected as lambdas that pop a deque, so each Apri or
 * CaricaLogo call uses up one scripted choice.
 */
#include "ui/finestre_minori.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "banco.h"
#include "ui/elenco_viti.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::Banco;
using ui::Risposta;

// Every presenter here takes this context: the fixture's current project, template project,
// configuration and temporary folder, with ',' as separator.
ui::Contesto Ctx(Banco &b) {
  return ui::Contesto{b.corrente, b.modello, b.cfg, Cartelle::Da(b.dir.Path()), ','};
}

TEST(StartScreen, RowsShowTheSetEntriesAndGreyTheEmptyOnes) {
  Banco b;
  const auto ctx = Ctx(b);
  // The picker lambda always answers "no file". Only the recent list decides NessunProgetto, and
  // the fixture starts it empty.
  ui::PresenterAvvio avvio(ctx, b.messaggi, [] { return std::nullopt; });
  EXPECT_TRUE(avvio.NessunProgetto());

  const fs::path primo = b.FileProgetto("primo.borvak", 0);
  // Five slots. Empty strings stand for unset entries. The third entry names a file that is never
  // created.
  b.cfg.prj_recentproject = {primo.string(), "", (b.dir / "terzo.borvak").string(), "", ""};
  EXPECT_FALSE(avvio.NessunProgetto());
  const auto righe = avvio.Righe();
  const std::vector<std::string> testi = {righe[0].testo, righe[1].testo, righe[2].testo,
                                          righe[3].testo, righe[4].testo};
  EXPECT_EQ(testi,
            (std::vector<std::string>{"1: primo.borvak", "2:", "3: terzo.borvak", "4:", "5:"}));
  EXPECT_TRUE(righe[0].attiva);
  EXPECT_FALSE(righe[1].attiva);
  // A row is active when its entry is set, even if the file is missing. Whether the file exists is
  // checked only when Recente is called.
  EXPECT_TRUE(righe[2].attiva);

  // The third file does not exist: refused, the screen stays.
  avvio.Recente(3);
  EXPECT_FALSE(avvio.chiusa);
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.messaggi.domande[0].testo, ui::kFileNonTrovato);
  EXPECT_EQ(b.messaggi.domande[0].pulsanti, std::vector<std::string>{"OK"});

  // Recente takes the 1-based row number and keeps it unchanged in scelta.numero.
  avvio.Recente(1);
  EXPECT_TRUE(avvio.chiusa);
  EXPECT_EQ(avvio.scelta.tipo, ui::SceltaAvvio::Tipo::apriRecente);
  EXPECT_EQ(avvio.scelta.numero, 1);
}

TEST(StartScreen, OpenStaysUntilAFileIsChosen) {
  Banco b;
  const auto ctx = Ctx(b);
  // The first Apri gets nullopt, as if the picker were cancelled, so the screen must stay open.
  // The second Apri gets a path.
  std::deque<std::optional<fs::path>> risposte = {std::nullopt, fs::path("/x/p.borvak")};
  ui::PresenterAvvio avvio(ctx, b.messaggi, [&] {
    auto r = risposte.front();
    risposte.pop_front();
    return r;
  });
  avvio.Apri();
  EXPECT_FALSE(avvio.chiusa);
  avvio.Apri();
  EXPECT_TRUE(avvio.chiusa);
  EXPECT_EQ(avvio.scelta.tipo, ui::SceltaAvvio::Tipo::apri);
  EXPECT_EQ(avvio.scelta.file, fs::path("/x/p.borvak"));
}

// The table holds exactly two entries. Index 1 is the flat beam with type 200.
TEST(ElementChooser, TheFlatBeamIsType200) {
  ASSERT_EQ(std::size(ui::kTipiElemento), 2u);
  EXPECT_EQ(std::string(ui::kTipiElemento[1].didascalia), "Trave piana");
  EXPECT_EQ(ui::kTipiElemento[1].tipo, 200);
  EXPECT_EQ(std::string(ui::kTipiElemento[0].immagine), "100_l.bmp");
}

TEST(ProgramSettings, AMissingFolderIsRefusedAndAGoodOneIsStoredWithItsSeparator) {
  Banco b;
  auto ctx = Ctx(b);
  b.modello.nome.clear();
  b.cfg.prj_path.clear();
  ui::PresenterSettaggiProgramma w(ctx, b.messaggi, b.dialoghi);
  // With an empty name and an empty project path, Mostra fills in the default name and the
  // "progetti" subfolder. It does not count as an edit.
  w.Mostra();
  EXPECT_EQ(w.nome, "Nuovo Progetto");
  EXPECT_EQ(w.cartella, (b.dir / "progetti").string());
  EXPECT_FALSE(w.modificato);

  w.CambiaCartella((b.dir / "non-esiste").string());
  w.Conferma();
  EXPECT_FALSE(w.chiusa);
  // A folder that does not exist keeps the window open, moves the focus back to the folder field
  // and gives exactly one message.
  EXPECT_TRUE(w.fuocoCartella);
  EXPECT_EQ(b.messaggi.Testi(), std::vector<std::string>{ui::kCartellaNonEsiste});
  // An empty folder is refused as well.
  w.CambiaCartella("");
  w.Conferma();
  EXPECT_FALSE(w.chiusa);

  fs::create_directories(b.dir / "lavori");
  w.CambiaNome("Copertura");
  w.CambiaCartella((b.dir / "lavori").string());
  w.Conferma();
  EXPECT_TRUE(w.chiusa);
  // The accepted folder is stored with a trailing '/'. It is written to Borvak.cfg, and the name
  // goes into the template project.
  EXPECT_EQ(b.cfg.prj_path, (b.dir / "lavori").string() + "/");
  TProgrammaCfg letta(b.dir / "Borvak.cfg");
  letta.Leggi();
  EXPECT_EQ(letta.prj_path, (b.dir / "lavori").string() + "/");
  TProgetto modello;
  ASSERT_TRUE(CaricaProgettoModello(modello));
  EXPECT_EQ(modello.nome, "Copertura");
}

// One row per case: the instance name, whether an edit is made before Annulla, the scripted
// answer, whether the window should end closed, and how many questions are expected.
struct CasoUscita {
  const char *nome;
  bool modificato;
  Risposta risposta;
  bool chiusa;
  int domande;
};

class UscitaSettaggi : public ::testing::TestWithParam<CasoUscita> {};

TEST_P(UscitaSettaggi, CancelAsksOnlyWithEdits) {
  const auto &c = GetParam();
  Banco b;
  auto ctx = Ctx(b);
  ui::PresenterSettaggiProgramma w(ctx, b.messaggi, b.dialoghi);
  w.Mostra();
  if (c.modificato) {
    w.CambiaNome("Altro");
  }
  b.messaggi.risposte = {c.risposta};
  w.Annulla();
  EXPECT_EQ(w.chiusa, c.chiusa);
  EXPECT_EQ(static_cast<int>(b.messaggi.domande.size()), c.domande);
  if (c.domande > 0) {
    EXPECT_EQ(b.messaggi.domande[0].testo, ui::kUscireSenzaSalvare);
    EXPECT_EQ(b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Sì", "Cancella"}));
  }
  // Annulla never writes the edited name to the model, whether or not the window closes.
  EXPECT_NE(b.modello.nome, "Altro");
}

// Without edits the queued answer is never used and the window closes. After an edit, "Sì"
// (conferma) closes and "Cancella" (annulla) keeps it open.
INSTANTIATE_TEST_SUITE_P(
    Casi, UscitaSettaggi,
    ::testing::Values(CasoUscita{"SenzaModifiche", false, Risposta::annulla, true, 0},
                      CasoUscita{"Si", true, Risposta::conferma, true, 1},
                      CasoUscita{"Cancella", true, Risposta::annulla, false, 1}),
    [](const auto &info) { return info.param.nome; });

TEST(CompanyData, ConfirmWritesTheTemplateAndCancelAsksWithTwoQuestionMarks) {
  Banco b;
  auto ctx = Ctx(b);
  b.modello.studio = "Studio Rossi";
  const fs::path logo = b.dir / "logo.jpg";
  std::ofstream(logo, std::ios::binary) << "\xFF\xD8\xFF\xE0logo";
  std::deque<std::optional<fs::path>> scelte = {logo};
  ui::PresenterDatiAzienda w(ctx, b.messaggi, [&]() -> std::optional<fs::path> {
    auto r = scelte.front();
    scelte.pop_front();
    return r;
  });
  w.Mostra();
  EXPECT_EQ(w.studio, "Studio Rossi");
  w.progettista = "Ing. Bianchi";
  // Cambia marks the window as edited, so the next Annulla asks before closing.
  w.Cambia();
  b.messaggi.risposte = {Risposta::annulla};
  w.Annulla();
  EXPECT_FALSE(w.chiusa);
  // Annulla's question has its own text with two question marks. ChiudiAltrimenti uses the shared
  // kUscireSenzaSalvare instead.
  EXPECT_EQ(b.messaggi.Testi(), std::vector<std::string>{"Uscire senza salvare i dati??"});
  b.messaggi.risposte = {Risposta::annulla};
  w.ChiudiAltrimenti();
  EXPECT_EQ(b.messaggi.domande.back().testo, ui::kUscireSenzaSalvare);

  // Uses up the single scripted logo choice.
  w.CaricaLogo();
  EXPECT_EQ(w.logo.tipo, "jpg");
  w.Conferma();
  EXPECT_TRUE(w.chiusa);
  TProgetto modello;
  ASSERT_TRUE(CaricaProgettoModello(modello));
  EXPECT_EQ(modello.progettista, "Ing. Bianchi");
  EXPECT_EQ(modello.logostudio.tipo, "jpg");
  // Conferma updates the in-memory template as well as the saved one.
  EXPECT_EQ(b.modello.logostudio.dati, w.logo.dati);
}

TEST(Contacts, TheAddressIsMailedToWithTheSupportSubject) {
  Banco b;
  ui::PresenterContatti c("assistenza@esempio.it", b.messaggi, b.documenti);
  // The subject's spaces are percent-encoded as %20 in the mailto link.
  c.ScriviEmail();
  EXPECT_EQ(b.documenti.aperti,
            std::vector<std::string>{
                "mailto:assistenza@esempio.it?subject=Richiesta%20Assistenza%20Borvak"});
  // When the opener fails, the presenter shows exactly one alert instead.
  b.documenti.riesce = false;
  c.ScriviEmail();
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.messaggi.domande[0].tipo, ui::TipoMessaggio::allerta);
}

// ------------------------------------------------------------------ connector list

std::set<std::string> Contenuto(const fs::path &cartella) {
  // The file names in a folder, so the folder can be compared before and after a read.
  std::set<std::string> n;
  for (const auto &e : fs::directory_iterator(cartella)) {
    n.insert(e.path().filename().string());
  }
  return n;
}

TEST(ConnectorList, AReadOnlyCopyInAReadOnlyFolderIsReadSortedAndNothingIsCreated) {
  test::TempDir dir;
  const fs::path db = dir / "101.bvtb";
  fs::copy_file(BORVAK_DB_VITI, db);
  // The file and then its folder are made read-only. Reading must therefore neither write the copy
  // nor create any file beside it.
  fs::permissions(db, fs::perms::owner_read);
  fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto prima = Contenuto(dir.Path());
  const auto tempo = fs::last_write_time(db);

  const ui::ElencoViti e = ui::LeggiElencoViti(db, ',');
  // Write access comes back before any ASSERT can return early, so the temporary folder can still
  // be removed.
  fs::permissions(dir.Path(), fs::perms::owner_all);
  EXPECT_TRUE(e.errore.empty()) << e.errore;
  ASSERT_GE(e.righe.size(), 10u);
  for (const auto &r : e.righe) {
    ASSERT_EQ(r.size(), std::size(ui::kColonneViti));
  }
  for (std::size_t i = 1; i < e.righe.size(); ++i) {
    // Strictly increasing codes in column 1 also means no code appears twice.
    EXPECT_LT(e.righe[i - 1][1], e.righe[i][1]) << "sorted by codice";
  }
  // VE06060: 6 x 60, sez "6,0", lun "60", Nk "8,50".
  const auto &r = *std::find_if(e.righe.begin(), e.righe.end(),
                                [](const auto &x) { return x[1] == "VE06060"; });
  EXPECT_EQ(r[7], "6,0");
  EXPECT_EQ(r[8], "60");
  EXPECT_EQ(r[13], "8,50");
  EXPECT_EQ(r[3], "21");
  // The folder holds the same names, and the copy's write time has not moved.
  EXPECT_EQ(Contenuto(dir.Path()), prima);
  EXPECT_EQ(fs::last_write_time(db), tempo);
}

TEST(ConnectorList, AMissingOrDamagedDatabaseGivesAnEmptyListWithAReason) {
  test::TempDir dir;
  // A missing file gives an empty list and an error naming the file, and reading must not create
  // it.
  ui::ElencoViti e = ui::LeggiElencoViti(dir / "101.bvtb", '.');
  EXPECT_TRUE(e.righe.empty());
  EXPECT_NE(e.errore.find("101.bvtb"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "101.bvtb")) << "opening must not create the database";

  // A file that exists but holds plain text must also give no rows and a non-empty error.
  std::ofstream(dir / "101.bvtb") << "non è un database";
  e = ui::LeggiElencoViti(dir / "101.bvtb", '.');
  EXPECT_TRUE(e.righe.empty());
  EXPECT_FALSE(e.errore.empty());
}

} // namespace
} // namespace borvak
