// borvak-cli esporta-btl and esporta-dxf run as a user runs them, on project files the tests
// write with the model library.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "esegui_cli.h"
#include "foundations/cartelle.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/progetto.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::EseguiCli;
using test::EsitoCli;

// Single quotes keep a path with spaces as one shell argument when it is pasted into the command
// line given to EseguiCli.
std::string Q(const fs::path &p) { return "'" + p.string() + "'"; }

// Binary mode keeps the CRLF line ends that the BTL and DXF checks look for; a file that cannot be
// opened reads as an empty string.
std::string Bytes(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs a shell command; its exit status and its output.
std::pair<int, std::string> Shell(const std::string &comando) {
  std::string out;
  // Standard error goes into the same pipe, so the returned text holds both streams; if popen
  // fails the result is -1 with no output.
  FILE *p = ::popen((comando + " 2>&1").c_str(), "r");
  if (p == nullptr) {
    return {-1, out};
  }
  char buf[4096];
  // fread returns 0 at end of output or on error, which ends the loop; each chunk is appended with
  // its exact length, so zero bytes inside the output are kept.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) {
    out.append(buf, n);
  }
  // pclose returns the raw wait status, so 0 still means the command exited with 0.
  return {::pclose(p), out};
}

// Each test gets a fresh folder and a project with two beams: element 1 of the CLI is Trave(0),
// the flat beam, and element 2 is Trave(1), the tapered one.
class CliEsporta : public ::testing::Test {
protected:
  void SetUp() override {
    ImpostaCartelle(BORVAK_PROGRAM_DIR);
    TProgetto progetto;
    progetto.numero = "42";
    progetto.nome = "Capannone Rossi";
    auto &piana = dynamic_cast<TElemento_Travepiana &>(
        progetto.Trave(progetto.AggiungiElemento(kTipoTravePiana)));
    piana.nome = "Trave \"A\"/1";
    piana.l = 6;
    piana.H = 400;
    piana.Bbase = 160;
    auto &rastremata = dynamic_cast<TElemento_TraveRastremata &>(
        progetto.Trave(progetto.AggiungiElemento(kTipoTraveRastremata)));
    rastremata.nome = "Colmo";
    rastremata.l = 5;
    rastremata.Bbase = 120;
    rastremata.H1 = 351;
    rastremata.H2 = 650;
    rastremata.alfa = 3.42;
    rastremata.la = 300;
    rastremata.lb = 200;
    progetto.Salva(progetto_);
  }

  // dir_ is declared before progetto_ because members are initialised in declaration order, and
  // progetto_'s initialiser needs the folder to exist.
  test::TempDir dir_;
  fs::path progetto_ = dir_ / "progetto.borvak";
};

TEST_F(CliEsporta, BtlOfTheChosenElementIntoTheGivenFile) {
  const fs::path out = dir_ / "piana.btl";
  const EsitoCli e = EseguiCli("esporta-btl " + Q(progetto_) + " --elemento 1 --out " + Q(out));
  ASSERT_EQ(e.codice, 0) << e.err;
  EXPECT_NE(e.out.find(out.string()), std::string::npos) << e.out;
  const std::string btl = Bytes(out);
  EXPECT_NE(btl.find("PROJECTNUMBER: \"42\"\r\nPROJECTNAME: \"Capannone Rossi\"\r\n"),
            std::string::npos);
  EXPECT_NE(btl.find("LENGTH: 00006000\r\nHEIGHT: 00000400\r\nWIDTH: 00000160\r\n"),
            std::string::npos);
  EXPECT_EQ(btl.find("PROCESSKEY"), std::string::npos);

  // The options come before the file here, so argument order is free; the same --out file is
  // written again, now for element 2.
  const EsitoCli r = EseguiCli("esporta-btl --elemento 2 --out " + Q(out) + " " + Q(progetto_));
  ASSERT_EQ(r.codice, 0) << r.err;
  EXPECT_NE(Bytes(out).find("P07:00000342\r\n"), std::string::npos);
}

TEST_F(CliEsporta, WithoutOutTheFileIsNamedAfterTheElementInTheCurrentFolder) {
  const test::TempDir cwd;
  // The prefix makes the program run in an empty folder, where a file written without --out must
  // appear, and under the C locale.
  const std::string prefisso = "cd " + Q(cwd.Path()) + " && LC_ALL=C";
  EsitoCli e = EseguiCli("esporta-btl " + Q(progetto_) + " --elemento 1", prefisso);
  ASSERT_EQ(e.codice, 0) << e.err;
  EXPECT_TRUE(fs::exists(cwd / "Trave _A__1.btl")) << e.out;
  e = EseguiCli("esporta-dxf " + Q(progetto_) + " --elemento 2", prefisso);
  ASSERT_EQ(e.codice, 0) << e.err;
  // A DXF starts with group code 0 padded to three characters, followed by SECTION, each line
  // ended by CRLF.
  EXPECT_TRUE(Bytes(cwd / "Colmo.dxf").starts_with("  0\r\nSECTION\r\n"));
}

// A bad element number or a bad or missing option exits with 2; a project that cannot be read or
// an output folder that does not exist exits with 3.
TEST_F(CliEsporta, BadElementsAndFilesAreClearErrors) {
  const struct {
    std::string argomenti;
    int codice;
    const char *messaggio;
  } casi[] = {
      {"esporta-btl " + Q(progetto_) + " --elemento 3", 2,
       "L'elemento 3 non esiste: il progetto ne contiene 2 (da 1 a 2): 1 \"Trave \"A\"/1\" "
       "(trave piana); 2 \"Colmo\" (trave a semplice rastremazione)."},
      {"esporta-dxf " + Q(progetto_) + " --elemento 0", 2, "L'elemento 0 non esiste"},
      {"esporta-dxf " + Q(progetto_) + " --elemento uno", 2,
       "Valore non valido per --elemento: \"uno\" non è un numero intero."},
      {"esporta-dxf " + Q(progetto_), 2, "Manca un'opzione obbligatoria: --elemento"},
      {"esporta-btl " + Q(dir_ / "manca.borvak") + " --elemento 1", 3, "manca.borvak"},
      {"esporta-btl " + Q(progetto_) + " --elemento 1 --out " + Q(dir_ / "no" / "x.btl"), 3,
       "x.btl"},
  };
  for (const auto &c : casi) {
    const EsitoCli e = EseguiCli(c.argomenti);
    EXPECT_EQ(e.codice, c.codice) << c.argomenti << "\n" << e.err;
    EXPECT_NE(e.err.find(c.messaggio), std::string::npos) << e.err;
  }
}

// A beam whose length the project file gives as 1e308 or negative is not exported: exit 1, a
// message naming the element, and the existing file left as it was.
TEST_F(CliEsporta, ABeamWithAnAbsurdGeometryIsNotExported) {
  TProgetto p;
  p.Leggi(progetto_);
  // Both beams are made absurd, so every one of the four runs below must fail.
  p.Trave(0).l = 1e308;
  p.Trave(1).l = -3;
  const fs::path assurdo = dir_ / "assurdo.borvak";
  p.Salva(assurdo);
  const fs::path out = dir_ / "esistente.btl";
  std::ofstream(out, std::ios::binary) << "vecchio";
  for (const char *comando : {"esporta-btl", "esporta-dxf"}) {
    for (const char *elemento : {"1", "2"}) {
      const EsitoCli e = EseguiCli(std::string(comando) + " " + Q(assurdo) + " --elemento " +
                                   elemento + " --out " + Q(out));
      EXPECT_EQ(e.codice, 1) << comando << " " << elemento << "\n" << e.out << e.err;
      EXPECT_NE(e.err.find("non si può esportare: la lunghezza della trave"), std::string::npos)
          << e.err;
      EXPECT_EQ(Bytes(out), "vecchio");
    }
  }
}

// Under an Italian system locale borvak-cli takes the comma from it: the dimension texts show
// it, the coordinates keep the point, and ezdxf, run under the same locale, finds no error.
TEST_F(CliEsporta, DxfUnderAnItalianLocaleAuditsClean) {
  const std::string python = BORVAK_PYTHON_EZDXF;
  // An empty interpreter path fails the test instead of skipping it.
  ASSERT_FALSE(python.empty()) << "Python 3 con ezdxf non trovato alla configurazione: "
                                  "installare python3-ezdxf (scripts/setup-debian.sh)";
  const fs::path locali = dir_ / "locale";
  fs::create_directories(locali);
  // The it_IT locale is compiled into the test folder and reached through LOCPATH, so nothing is
  // installed system-wide; the test is skipped only when the compiled locale does not report a
  // comma as its decimal point.
  const auto [rc, out] =
      Shell("localedef -c -i it_IT -f UTF-8 " + Q(locali / "it_IT.UTF-8") + " >/dev/null");
  const std::string ambiente = "LOCPATH=" + Q(locali) + " LC_ALL=it_IT.UTF-8";
  if (Shell(ambiente + " locale decimal_point").second != ",\n") {
    GTEST_SKIP() << "il locale it_IT.UTF-8 non si può creare qui: " << out;
  }

  nlohmann::json attese = nlohmann::json::array();
  for (const char *n : {"1", "2"}) {
    const fs::path dxf = dir_ / (std::string("elemento") + n + ".dxf");
    const EsitoCli e = EseguiCli(
        "esporta-dxf " + Q(progetto_) + " --elemento " + n + " --out " + Q(dxf), ambiente);
    ASSERT_EQ(e.codice, 0) << e.err;
    // Each entry names one drawing for the check script, which reads the list from attese.json.
    attese.push_back({{"file", dxf.string()}});
  }
  const std::string dxf = Bytes(dir_ / "elemento2.dxf");
  EXPECT_NE(dxf.find("\r\n\\A1;3,42\\U+00B0\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("\r\n\\A1;500,50\r\n"), std::string::npos);
  // The dimension texts use the locale's comma while this coordinate is written with a point, so
  // both rules are checked in the same file.
  EXPECT_NE(dxf.find("\r\n183.42000000000\r\n"), std::string::npos);

  std::ofstream(dir_ / "attese.json") << attese.dump();
  const auto [stato, rapporto] =
      Shell(ambiente + " '" + python + "' '" BORVAK_DXF_VERIFICA "' " + Q(dir_ / "attese.json"));
  EXPECT_EQ(stato, 0) << rapporto;
  // The script must exit with 0 and report both drawings without errors.
  EXPECT_NE(rapporto.find("2 disegni, 0 errori"), std::string::npos) << rapporto;
}

} // namespace
} // namespace borvak
