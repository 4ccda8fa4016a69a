/*
 * Tests the program's configuration: TProgrammaCfg creates, reads and writes Borvak.cfg as string
 * fields, and TDataModule_Settings turns those strings into a window state and a projects folder.
 * The work-folder functions decide where the file and the other program folders live. The last
 * test also covers how the shared template project reaches the working project. Each test works on
 * its own fixture folder, and a TProgrammaCfg built inside a test resolves its file there.
 */
#include "model/programmacfg.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archivi_di_prova.h"
#include "cartella_programma.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "model/cartellelavoro.h"
#include "model/progetto.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using Recenti = std::array<std::string, 5>;

// Every test gets a new dir_. The first test asserts that Borvak.cfg is not there yet, so each
// test starts without a configuration file.
class Configurazione : public ::testing::Test {
protected:
  test::CartellaProgramma dir_;
};

TEST_F(Configurazione, AMissingFileIsCreatedEmptyAndTheDefaultsHold) {
  ASSERT_FALSE(fs::exists(dir_ / "Borvak.cfg"));
  // Construction alone creates the file, and leaves it at zero bytes.
  TProgrammaCfg cfg;
  EXPECT_EQ(cfg.File(), dir_ / "Borvak.cfg");
  EXPECT_TRUE(fs::exists(dir_ / "Borvak.cfg"));
  EXPECT_EQ(fs::file_size(dir_ / "Borvak.cfg"), 0u);
  EXPECT_EQ(cfg.clientwidth, "1024");
  EXPECT_EQ(cfg.clientheight, "768");
  EXPECT_TRUE(cfg.clientposx.empty());
  EXPECT_TRUE(cfg.clientwindowstate.empty());
  EXPECT_EQ(cfg.prj_recentproject, Recenti{});
  EXPECT_EQ(cfg.prj_path, (dir_ / "progetti").string());

  // The window values are preset to 10 so that the test proves Leggi overwrites them with the 1024
  // × 768 defaults.
  TDataModule_Settings settings(cfg);
  TStatoFinestra finestra;
  finestra.larghezza = 10;
  finestra.altezza = 10;
  settings.Leggi(finestra);
  EXPECT_EQ(finestra.larghezza, 1024);
  EXPECT_EQ(finestra.altezza, 768);
  EXPECT_FALSE(finestra.alto);
  EXPECT_FALSE(finestra.massimizzata);
}

// Salva writes all eleven keys, including the empty ones, in a fixed order. The recent entries are
// numbered from 1, so index 1 is saved as prj_recentproject2.
TEST_F(Configurazione, TheFileKeepsItsKeysInOrder) {
  TProgrammaCfg cfg;
  cfg.clientposx = "40";
  cfg.prj_recentproject[1] = "/home/anna/progetti/città.borvak";
  cfg.Salva();
  std::vector<std::string> chiavi;
  const RecordReader r(cfg.File());
  for (const auto &riga : r.Righe()) {
    chiavi.push_back(riga.chiave);
  }
  EXPECT_EQ(chiavi,
            (std::vector<std::string>{"clientwidth", "clientheight", "clientposx", "clientposy",
                                      "clientwindowstate", "prj_recentproject1",
                                      "prj_recentproject2", "prj_recentproject3",
                                      "prj_recentproject4", "prj_recentproject5", "prj_path"}));
  // A second object reads the file back, so the round trip, including a non-ASCII path, goes
  // through the file and not through memory.
  TProgrammaCfg letta;
  letta.Leggi();
  EXPECT_EQ(letta.clientposx, "40");
  EXPECT_EQ(letta.prj_recentproject[1], "/home/anna/progetti/città.borvak");
}

// The recent list is move-to-front with five slots: after A, B, C it holds C, B, A. Reopening A
// moves it up without duplicating it, giving A, C, B.
TEST_F(Configurazione, TheRecentListMovesTheFileToTheTop) {
  TProgrammaCfg cfg;
  for (const char *f : {"A", "B", "C"}) {
    EXPECT_TRUE(cfg.AggiornaRecenti(f));
  }
  EXPECT_EQ(cfg.prj_recentproject, (Recenti{"C", "B", "A", "", ""}));
  EXPECT_TRUE(cfg.AggiornaRecenti("A"));
  EXPECT_EQ(cfg.prj_recentproject, (Recenti{"A", "C", "B", "", ""}));
  EXPECT_TRUE(cfg.AggiornaRecenti("C"));
  EXPECT_EQ(cfg.prj_recentproject, (Recenti{"C", "A", "B", "", ""}));
  EXPECT_FALSE(cfg.AggiornaRecenti("C")); // already first: nothing changes, nothing is written
  EXPECT_TRUE(cfg.AggiornaRecenti("c"));  // names are compared exactly
  EXPECT_EQ(cfg.prj_recentproject, (Recenti{"c", "C", "A", "B", ""}));

  // With a full list, moving the last entry to the front loses nothing. A new name, F, pushes the
  // last entry, B, out.
  cfg.prj_recentproject = {"E", "D", "C", "B", "A"};
  EXPECT_TRUE(cfg.AggiornaRecenti("A"));
  EXPECT_EQ(cfg.prj_recentproject, (Recenti{"A", "E", "D", "C", "B"}));
  EXPECT_TRUE(cfg.AggiornaRecenti("F"));
  EXPECT_EQ(cfg.prj_recentproject, (Recenti{"F", "A", "E", "D", "C"}));
}

TEST_F(Configurazione, TheSettingsSizeAndPlaceTheWindow) {
  struct Caso {
    std::string larghezza, altezza, x, y, stato;
    int attesaL, attesaA;
    std::optional<int> alto, sinistra;
    bool massimizzata;
  };
  // Fields map as clientposx to alto and clientposy to sinistra. 800 × 600 comes back as 1024 ×
  // 768 while 1280 × 1024 is kept. " 8" parses as 8, but "12.5", "1e3", "-" and words give the
  // default or no position.
  const std::vector<Caso> casi = {
      {"800", "600", "", "", "", 1024, 768, {}, {}, false},
      {"1280", "1024", "15", "30", "wsMaximized", 1280, 1024, 15, 30, true},
      // Malformed values fall back to the defaults instead of stopping the program.
      {"larga", "7x", "alto", "-", "wsNormal", 1024, 768, {}, {}, false},
      {"", "1e3", "12.5", " 8", "", 1024, 768, {}, 8, false},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.larghezza);
    // The file is overwritten before each case builds a new TProgrammaCfg, so no case sees another
    // case's keys.
    ScriviRighe(dir_ / "Borvak.cfg",
                std::vector<std::string>{"clientwidth=" + c.larghezza, "clientheight=" + c.altezza,
                                         "clientposx=" + c.x, "clientposy=" + c.y,
                                         "clientwindowstate=" + c.stato});
    TProgrammaCfg cfg;
    TDataModule_Settings settings(cfg);
    TStatoFinestra finestra;
    EXPECT_NO_THROW(settings.Leggi(finestra));
    EXPECT_EQ(finestra.larghezza, c.attesaL);
    EXPECT_EQ(finestra.altezza, c.attesaA);
    EXPECT_EQ(finestra.alto, c.alto);
    EXPECT_EQ(finestra.sinistra, c.sinistra);
    EXPECT_EQ(finestra.massimizzata, c.massimizzata);
  }
}

TEST_F(Configurazione, CollectingAMaximisedWindowKeepsTheOtherValues) {
  TProgrammaCfg cfg;
  TDataModule_Settings settings(cfg);
  // The initializer order is width, height, the two positions, then maximised.
  TStatoFinestra finestra{1100, 800, 20, 35, false};
  settings.Salva(finestra);
  // A maximised save records only the state "wsMaximized": the 1600 × 1000 at 0,0 is dropped and
  // the earlier 1100 × 800 at 20,35 stays.
  finestra = {1600, 1000, 0, 0, true};
  settings.Salva(finestra);
  TProgrammaCfg letta;
  letta.Leggi();
  EXPECT_EQ(letta.clientwidth, "1100");
  EXPECT_EQ(letta.clientheight, "800");
  EXPECT_EQ(letta.clientposx, "20");
  EXPECT_EQ(letta.clientposy, "35");
  EXPECT_EQ(letta.clientwindowstate, "wsMaximized");
  // A normal save writes the new values again and clears the state to an empty string.
  finestra = {1200, 900, 5, 6, false};
  settings.Salva(finestra);
  letta.Leggi();
  EXPECT_EQ(letta.clientwidth, "1200");
  EXPECT_EQ(letta.clientwindowstate, "");
}

// Leggi picks the configured prj_path if it exists, else the progetti folder under the program
// folder, else the program folder itself.
TEST_F(Configurazione, TheProjectFolderFallsBackToProgettiThenToTheProgramFolder) {
  TProgrammaCfg cfg;
  TDataModule_Settings settings(cfg);
  TStatoFinestra finestra;
  fs::create_directories(dir_ / "lavori");
  cfg.prj_path = (dir_ / "lavori").string();
  cfg.Salva();
  settings.Leggi(finestra);
  EXPECT_EQ(settings.cartellaProgetti, dir_ / "lavori");
  fs::remove(dir_ / "lavori");
  settings.Leggi(finestra);
  EXPECT_EQ(settings.cartellaProgetti, dir_ / "progetti");
  fs::remove(dir_ / "progetti");
  settings.Leggi(finestra);
  EXPECT_EQ(settings.cartellaProgetti, dir_.Path());
}

// Passing false to CalcolaCartelleLavoro, with an environment lookup that answers only HOME,
// places the configuration, template and report folders under that home. Nothing is written to the
// program folder.
TEST_F(Configurazione, AnInstalledCopyKeepsItsConfigurationInTheUsersFolder) {
  test::TempDir casa;
  ImpostaCartelleLavoro(
      CalcolaCartelleLavoro(dir_.Path(), false, [&](const char *nome) -> const char * {
        // The string is static so the pointer the lookup returns stays valid after the lambda
        // returns.
        static std::string home;
        home = casa.Path().string();
        return std::string(nome) == "HOME" ? home.c_str() : nullptr;
      }));
  TProgrammaCfg cfg;
  EXPECT_EQ(cfg.File(), casa / ".config/borvak/Borvak.cfg");
  EXPECT_TRUE(fs::exists(cfg.File()));
  EXPECT_FALSE(fs::exists(dir_ / "Borvak.cfg"));
  cfg.AggiornaRecenti("/x.borvak");
  cfg.Salva();
  TProgrammaCfg letta;
  letta.Leggi();
  EXPECT_EQ(letta.prj_recentproject[0], "/x.borvak");
  EXPECT_EQ(FileProgettoModello(), casa / ".local/share/borvak/config/DefaultProject");
  // CartellaReportTemporanea gives a folder inside tmprep, hence parent_path.
  EXPECT_EQ(CartellaReportTemporanea().parent_path(), casa / ".cache/borvak/report/tmprep");
  // ChiusuraProgramma leaves tmprep empty.
  ChiusuraProgramma();
  EXPECT_TRUE(fs::is_empty(casa / ".cache/borvak/report/tmprep"));
}

TEST_F(Configurazione, StartUpGivesTheWorkingProjectTheTemplatesData) {
  // The template and working projects are shared objects reached through these functions. Both are
  // reset at the end so their data does not carry into other tests.
  ProgettoModello().Reimposta();
  ProgettoModello().comune = "Siena";
  ProgettoModello().legni = {test::Classe("LAR", 12, 30, 600)};
  ProgettoCorrente().Reimposta();
  PreparaProgetti();
  EXPECT_EQ(ProgettoCorrente().comune, "Siena");
  EXPECT_EQ(ProgettoCorrente().legni.size(), 1u);
  ProgettoModello().Reimposta();
  ProgettoCorrente().Reimposta();
}

} // namespace
} // namespace borvak
