#include "model/cartellelavoro.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archivi_di_prova.h"
#include "cartella_programma.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;

LeggiAmbiente Ambiente(std::map<std::string, std::string> valori) {
  return [valori = std::move(valori)](const char *nome) -> const char * {
    const auto it = valori.find(nome);
    return it == valori.end() ? nullptr : it->second.c_str();
  };
}

TEST(CartelleLavoro, AWritableProgramFolderKeepsEverything) {
  const auto c = CalcolaCartelleLavoro("/opt/borvak", true, Ambiente({{"HOME", "/home/anna"}}));
  EXPECT_FALSE(c.cartelleUtente);
  EXPECT_EQ(c.fileConfigurazione, fs::path("/opt/borvak/Borvak.cfg"));
  EXPECT_EQ(c.config, fs::path("/opt/borvak/config"));
  EXPECT_EQ(c.reportTemporanei, fs::path("/opt/borvak/report/tmprep"));
}

TEST(CartelleLavoro, AnInstalledCopyUsesTheUsersFolders) {
  struct Caso {
    std::map<std::string, std::string> ambiente;
    fs::path casa;
    fs::path cfg, config, report;
  };
  const std::vector<Caso> casi = {
      {{{"HOME", "/home/anna"}},
       {},
       "/home/anna/.config/borvak/Borvak.cfg",
       "/home/anna/.local/share/borvak/config",
       "/home/anna/.cache/borvak/report/tmprep"},
      {{{"HOME", "/home/anna"},
        {"XDG_CONFIG_HOME", "/cfg"},
        {"XDG_DATA_HOME", "/dati"},
        {"XDG_CACHE_HOME", "/cache"},
        {"XDG_RUNTIME_DIR", "/run/user/1000"}},
       {},
       "/cfg/borvak/Borvak.cfg",
       "/dati/borvak/config",
       "/run/user/1000/borvak/report/tmprep"},
      // Relative and empty values are ignored.
      {{{"HOME", "/home/anna"},
        {"XDG_CONFIG_HOME", "cfg"},
        {"XDG_DATA_HOME", ""},
        {"XDG_RUNTIME_DIR", "run"}},
       {},
       "/home/anna/.config/borvak/Borvak.cfg",
       "/home/anna/.local/share/borvak/config",
       "/home/anna/.cache/borvak/report/tmprep"},
      // Without HOME, the home folder of the account.
      {{},
       "/home/bruno",
       "/home/bruno/.config/borvak/Borvak.cfg",
       "/home/bruno/.local/share/borvak/config",
       "/home/bruno/.cache/borvak/report/tmprep"},
      // Without any user folder: reports in a fresh folder of the system's temporary folder.
      {{}, {}, "/opt/borvak/Borvak.cfg", "/opt/borvak/config", {}},
  };
  for (const auto &c : casi) {
    const auto r = CalcolaCartelleLavoro("/opt/borvak", false, Ambiente(c.ambiente), c.casa);
    SCOPED_TRACE(c.cfg.string());
    EXPECT_TRUE(r.cartelleUtente);
    EXPECT_EQ(r.fileConfigurazione, c.cfg);
    EXPECT_EQ(r.config, c.config);
    EXPECT_EQ(r.reportTemporanei, c.report);
  }
}

TEST(CartelleLavoro, EachRunningCopyHasItsOwnReportFolderRemovedAtItsExit) {
  test::CartellaProgramma dir;
  const fs::path mia = CartellaReportTemporanea();
  EXPECT_EQ(mia.parent_path(), dir / "report" / "tmprep");
  EXPECT_EQ(mia.filename().string().rfind(std::to_string(::getpid()) + "-", 0), 0u);
  EXPECT_EQ(fs::status(mia).permissions(), fs::perms::owner_all);
  EXPECT_EQ(CartellaReportTemporanea(), mia);
  test::ScriviTutto(mia / "bvtr0001lr", "mio");

  // Another running copy: its folder is another one, and its exit removes only that one.
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  const pid_t figlio = ::fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    ::close(tubo[0]);
    const std::string sua = CartellaReportTemporanea().string();
    test::ScriviTutto(fs::path(sua) / "bvtr0001lr", "suo");
    [[maybe_unused]] auto n = ::write(tubo[1], sua.data(), sua.size());
    ::close(tubo[1]);
    std::exit(0); // a normal exit runs the clean-up
  }
  ::close(tubo[1]);
  std::string sua;
  char buf[512];
  for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) {
    sua.append(buf, static_cast<std::size_t>(n));
  }
  ::close(tubo[0]);
  int stato = 0;
  ::waitpid(figlio, &stato, 0);
  EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
  ASSERT_FALSE(sua.empty());
  EXPECT_NE(fs::path(sua), mia);
  EXPECT_FALSE(fs::exists(sua));
  EXPECT_EQ(test::LeggiTutto(mia / "bvtr0001lr"), "mio");

  EXPECT_TRUE(InCartellaReportTemporanea(mia / "bvtr0001lr"));
  EXPECT_TRUE(InCartellaReportTemporanea(mia / "sotto" / ".." / "x"));
  EXPECT_FALSE(InCartellaReportTemporanea(mia / ".." / "x"));
  EXPECT_FALSE(InCartellaReportTemporanea(mia));
  EXPECT_FALSE(InCartellaReportTemporanea(dir / "report" / "tmprep" / "altro"));
  EXPECT_FALSE(InCartellaReportTemporanea(""));

  RimuoviCartellaReportTemporanea();
  EXPECT_FALSE(fs::exists(mia));
  EXPECT_TRUE(fs::is_directory(dir / "report" / "tmprep"));
  EXPECT_FALSE(InCartellaReportTemporanea(mia / "bvtr0001lr"));
  const fs::path nuova = CartellaReportTemporanea();
  EXPECT_NE(nuova, mia);
  EXPECT_TRUE(fs::is_directory(nuova));
}

TEST(CartelleLavoro, WithoutUserFoldersReportsGoToAFreshTemporaryFolder) {
  test::CartellaProgramma dir;
  CartelleLavoro c;
  c.fileConfigurazione = dir / "Borvak.cfg";
  c.config = dir / "config";
  c.cartelleUtente = true;
  ImpostaCartelleLavoro(c);
  const fs::path cartella = CartellaReportTemporanea();
  EXPECT_EQ(cartella.parent_path(), fs::temp_directory_path());
  EXPECT_EQ(cartella.filename().string().rfind("borvak-tmprep-", 0), 0u);
  RimuoviCartellaReportTemporanea();
  EXPECT_FALSE(fs::exists(cartella));
}

} // namespace
} // namespace borvak

namespace borvak {
namespace {

// At start, the report folders of copies that crashed are removed; those of running copies stay.
TEST(CartelleLavoro, FoldersLeftByEndedCopiesAreRemovedOnlyWhenNoCopyHoldsThem) {
  test::CartellaProgramma dir;
  const fs::path mia = CartellaReportTemporanea();
  EXPECT_TRUE(fs::is_regular_file(mia / ".lock"));
  const fs::path tmprep = mia.parent_path();

  // A copy that crashed: its lock file is held by nobody.
  const fs::path caduta = tmprep / "999999-aaaaaa";
  fs::create_directories(caduta / "sotto");
  test::ScriviTutto(caduta / ".lock", "");
  test::ScriviTutto(caduta / "sotto" / "bvtr0001lr", "x");
  // A running copy (here another lock of this process, which flock treats as another holder).
  const fs::path viva = tmprep / "999998-bbbbbb";
  fs::create_directories(viva);
  const int fd = BloccaCartella(viva);
  ASSERT_GE(fd, 0);
  // Without a lock file: one named after a running process (our parent) stays, one named after
  // no process goes.
  const fs::path nascente = tmprep / (std::to_string(::getppid()) + "-cccccc");
  fs::create_directories(nascente);
  const fs::path vecchia = tmprep / "2147483646-dddddd";
  fs::create_directories(vecchia);
  // Not report folders of this program: a plain file, a folder of another name and a link to a
  // folder outside.
  test::ScriviTutto(tmprep / "123-file", "x");
  fs::create_directories(tmprep / "appunti");
  test::TempDir fuori;
  test::ScriviTutto(fuori / ".lock", "");
  fs::create_directory_symlink(fuori.Path(), tmprep / "777-link");

  EXPECT_EQ(RimuoviReportAbbandonati(), 2u);
  EXPECT_FALSE(fs::exists(caduta));
  EXPECT_FALSE(fs::exists(vecchia));
  EXPECT_TRUE(fs::is_directory(viva));
  EXPECT_TRUE(fs::is_directory(nascente));
  EXPECT_TRUE(fs::is_directory(mia));
  EXPECT_TRUE(fs::is_regular_file(tmprep / "123-file"));
  EXPECT_TRUE(fs::is_directory(tmprep / "appunti"));
  EXPECT_TRUE(fs::is_regular_file(fuori / ".lock"));

  // Once the running copy ends, its folder is left behind too.
  ::close(fd);
  EXPECT_EQ(RimuoviReportAbbandonati(), 1u);
  EXPECT_FALSE(fs::exists(viva));
  EXPECT_TRUE(fs::is_directory(mia));
}

} // namespace
} // namespace borvak
