/*
 * Tests the flat (tipo 200) and tapered (tipo 100) beams built from a project: their defaults, how
 * the timber class is picked from the program's table and the project's own classes, the centroid
 * formulas, the key order of the element file and its sub-files, the round trip through Salva and
 * Leggi, the rules for malformed values and missing sub-files, and CopiaIn. The Travi fixture
 * gives each test a fresh program folder holding the standard timber table, plus a default
 * project. Chiavi and Sostituisci read and edit record files so that tests can check key order or
 * corrupt a single value.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cartella_programma.h"
#include "confronti.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/progetto.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::Carico;
using test::ExpectSameTrave;
using test::Modifica;

// Lists the keys in file order through RecordReader, so tests can check order without looking at
// values.
std::vector<std::string> Chiavi(const fs::path &file) {
  std::vector<std::string> k;
  const RecordReader reader(file);
  for (const auto &r : reader.Righe()) {
    k.push_back(r.chiave);
  }
  return k;
}

/// Replaces the value of a key in a record file (the key must be there).
void Sostituisci(const fs::path &file, const std::string &key, const std::string &value) {
  // A line matches only when it starts with key followed by '=', so the key "l" does not also
  // rewrite "la" or "lb"; every matching line is replaced.
  auto righe = LeggiRighe(file);
  bool trovata = false;
  for (auto &r : righe) {
    if (r.rfind(key + "=", 0) == 0) {
      r = key + "=" + value;
      trovata = true;
    }
  }
  // An ASSERT inside a void helper returns from the helper only: the failure is recorded but the
  // calling test goes on.
  ASSERT_TRUE(trovata) << key;
  ScriviRighe(file, righe);
}

class Travi : public ::testing::Test {
protected:
  // Declared before progetto_, so the program folder and TEMP are set up before the project is
  // constructed and torn down after it.
  test::CartellaProgramma dir_;
  TProgetto progetto_;
};

// alt and hed are set before construction to show that the snow and wind data are taken from the
// project; the centroid 5, 0.225 is half of l 10 and of H 450 mm in metres.
TEST_F(Travi, ANewFlatBeamHasTheDefaultsAndTheProjectsSiteData) {
  progetto_.cn.alt = 420;
  progetto_.cv.hed = 9;
  TElemento_Travepiana t(progetto_);
  EXPECT_EQ(t.tipo, 200);
  EXPECT_EQ(t.id, 0);
  EXPECT_EQ(t.versione, 1);
  EXPECT_EQ(t.nome, "Nuova trave piana");
  EXPECT_EQ(t.descrizione, "Nuova trave piana");
  EXPECT_EQ(t.statico, 0);
  EXPECT_EQ(t.l, 10);
  EXPECT_EQ(t.Bbase, 200);
  EXPECT_EQ(t.H, 450);
  EXPECT_EQ(t.la, 300);
  EXPECT_EQ(t.lb, 300);
  EXPECT_EQ(t.servizio, 1);
  EXPECT_EQ(t.travinter, 2);
  EXPECT_TRUE(t.faldasxv);
  EXPECT_TRUE(t.faldasxn);
  EXPECT_EQ(t.stato, 1);
  EXPECT_EQ(t.maxuist, 300);
  EXPECT_EQ(t.maxufin, 200);
  EXPECT_EQ(t.rei, 30);
  EXPECT_EQ(t.G, (TPunto{5, 0.225}));
  EXPECT_TRUE(t.lrfilename.empty());
  EXPECT_TRUE(t.srfilename.empty());
  EXPECT_EQ(t.cn, progetto_.cn);
  EXPECT_EQ(t.cv, progetto_.cv);
  EXPECT_EQ(t.cs, TCSisma{});
  EXPECT_TRUE(t.loads.Loads.empty());
  EXPECT_EQ(t.sol.peso, 200);
  EXPECT_EQ(t.legno, test::LegniStandard()[2]); // the project's GL24H
}

TEST_F(Travi, ANewTaperedBeamHasItsSectionAndCentroid) {
  TElemento_TraveRastremata t(progetto_);
  EXPECT_EQ(t.tipo, 100);
  EXPECT_EQ(t.nome, "Nuova trave a semplice rastremazione");
  EXPECT_EQ(t.descrizione, "Nuova trave a semplice rastremazione");
  EXPECT_EQ(t.H1, 350);
  EXPECT_EQ(t.H2, 650);
  EXPECT_EQ(t.alfa, 1.72);
  EXPECT_EQ(t.l, 10);
  EXPECT_EQ(t.Bbase, 200);
  EXPECT_EQ(t.maxufin, 200);
  EXPECT_DOUBLE_EQ(t.G.X, 5.5);    // 10·(350 + 1300) / 3000
  EXPECT_DOUBLE_EQ(t.G.Y, 0.2575); // (1 − 0.2275) / 3
  // The default slope agrees with the default depths to two decimals.
  EXPECT_NEAR(std::atan((650 - 350) / 10000.0) * 180 / M_PI, t.alfa, 0.005);
}

TEST_F(Travi, TheTimberPickSearchesFromTheLastRecordDownToTheSecond) {
  const auto standard = test::LegniStandard();
  struct Caso {
    std::string defleg;
    std::vector<TLegno> propri;
    TLegno atteso;
  };
  const TLegno proprio = test::Classe("C24", 9, 25, 430);
  // Each case sets defleg and the project's own classes, then builds both beam types, which must
  // pick the same record.
  const std::vector<Caso> casi = {
      {"gl24h", {}, standard[2]},    // case ignored
      {"", {}, standard[2]},         // no default class: GL24H
      {"GL24HXYZ", {}, standard[2]}, // cut to 5 characters
      {"C24", {}, standard[3]},      // two C24: the later one
      {"ABETE", {}, standard[0]},    // not in the list: the first record, name included
      {"c24", {proprio}, proprio},   // the project's own classes come last
      {"C14", {}, standard[0]},      // only the first record matches: still the first
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.defleg);
    progetto_.defleg = c.defleg;
    progetto_.legni = c.propri;
    EXPECT_EQ(TElemento_Travepiana(progetto_).legno, c.atteso);
    EXPECT_EQ(TElemento_TraveRastremata(progetto_).legno, c.atteso);
  }
}

// With the table file removed the constructor throws IoError; a single class of the project's own
// is then enough, and it becomes the pick.
TEST_F(Travi, AnEmptyTimberListRefusesANewBeam) {
  fs::remove(dir_ / "data" / kFileLegni);
  EXPECT_THROW(TElemento_Travepiana{progetto_}, IoError);
  progetto_.legni = {test::Classe("ABETE", 7, 18, 380)};
  EXPECT_EQ(TElemento_Travepiana(progetto_).legno.classe, "ABETE");
}

// 0.15 is H 300 mm halved and expressed in metres.
TEST_F(Travi, TheFlatCentroidIsHalfTheSpanAndHalfTheDepth) {
  TElemento_Travepiana t(progetto_);
  t.l = 6;
  t.H = 300;
  t.CalcolaBaricentro();
  EXPECT_DOUBLE_EQ(t.G.X, 3);
  EXPECT_DOUBLE_EQ(t.G.Y, 0.15);
}

// Equal depths make the trapezoid a rectangle, so the centroid sits at l/2 = 5 and H/2 = 0.2 m.
TEST_F(Travi, TheTaperedCentroidIsThatOfTheTrapezoid) {
  TElemento_TraveRastremata t(progetto_);
  t.H1 = t.H2 = 400;
  t.CalcolaBaricentro();
  EXPECT_DOUBLE_EQ(t.G.X, 5);
  EXPECT_DOUBLE_EQ(t.G.Y, 0.2);

  // Random beams against the centroid of a rectangle plus a triangle (lengths in metres).
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> altezza(100, 2000);
  std::uniform_real_distribution<double> luce(1, 30);
  for (int i = 0; i < 200; ++i) {
    t.H1 = altezza(rng);
    t.H2 = altezza(rng);
    t.l = luce(rng);
    t.CalcolaBaricentro();
    // The trapezoid is split into a rectangle of the smaller depth and a triangle of the
    // difference. For H1 350, H2 650 and l 10 the rectangle is 3.5 and the triangle 1.5 at x 20/3,
    // so gx = (17.5 + 10)/5 = 5.5 and gy = (0.6125 + 0.675)/5 = 0.2575, the defaults checked
    // above.
    const double h = std::min(t.H1, t.H2) / 1000.0;
    const double d = std::abs(t.H2 - t.H1) / 1000.0;
    const double aRett = t.l * h;
    const double aTri = t.l * d / 2;
    const double xTri = t.H2 >= t.H1 ? 2 * t.l / 3 : t.l / 3; // the tall side is the deeper end
    const double gx = (aRett * t.l / 2 + aTri * xTri) / (aRett + aTri);
    const double gy = (aRett * h / 2 + aTri * (h + d / 3)) / (aRett + aTri);
    // The X tolerance grows with the span, because X is in metres up to 30 while Y stays below
    // about 2.
    EXPECT_NEAR(t.G.X, gx, 1e-12 * t.l) << t.H1 << " " << t.H2 << " " << t.l;
    EXPECT_NEAR(t.G.Y, gy, 1e-12) << t.H1 << " " << t.H2 << " " << t.l;
  }
}

// Only the section keys differ between the two types, placed between Bbase and la; the timber is
// stored inline under legno. keys, while the five sub-objects appear only as sub-files.
TEST_F(Travi, TheElementFileHasItsKeysInOrderAndNoSubFileLines) {
  const std::vector<std::string> testa = {"id",          "tipo",    "versione", "nome",
                                          "descrizione", "statico", "l",        "Bbase"};
  const std::vector<std::string> coda = {
      "la",        "lb",         "maxufin",     "maxuist",    "travinter",    "servizio",
      "faldasxv",  "faldasxn",   "rei",         "stato",      "legno.Classe", "legno.id",
      "legno.fmk", "legno.ft0k", "legno.ft90k", "legno.fc0k", "legno.fc90k",  "legno.fvk",
      "legno.E0m", "legno.E05",  "legno.E90m",  "legno.Gm",   "legno.pk",     "G.X",
      "G.Y",       "lrfilename", "srfilename"};
  auto atteso = [&](std::vector<std::string> sezione) {
    std::vector<std::string> k = testa;
    k.insert(k.end(), sezione.begin(), sezione.end());
    k.insert(k.end(), coda.begin(), coda.end());
    return k;
  };
  TElemento_Travepiana piana(progetto_);
  piana.Salva(dir_ / "p.txt");
  EXPECT_EQ(Chiavi(dir_ / "p.txt"), atteso({"H"}));
  TElemento_TraveRastremata rastremata(progetto_);
  rastremata.Salva(dir_ / "r.txt");
  EXPECT_EQ(Chiavi(dir_ / "r.txt"), atteso({"H1", "H2", "alfa"}));
  for (const char *sub : {"cn", "cv", "cs", "loads", "sol"}) {
    EXPECT_TRUE(fs::exists(NomeSottofile(dir_ / "p.txt", sub))) << sub;
    EXPECT_TRUE(fs::exists(NomeSottofile(dir_ / "r.txt", sub))) << sub;
  }
  // Index 15 is faldasxv: eight head keys, then H at 8 and la through faldasxn at 9 to 15.
  // Booleans are written as TRUE, and an empty path leaves nothing after the '='.
  const auto righe = LeggiRighe(dir_ / "p.txt");
  EXPECT_EQ(righe[1], "tipo=200");
  EXPECT_EQ(righe[15], "faldasxv=TRUE");
  EXPECT_EQ(righe.back(), "srfilename=");
}

// Modifica changes every stored field; the section depths are set apart because ExpectSameTrave
// does not compare them.
TEST_F(Travi, BothBeamsReadBackEveryFieldButTheirSeismicObject) {
  TElemento_Travepiana piana(progetto_);
  Modifica(piana);
  piana.H = 320;
  piana.cs.lat = 44.5; // written, never read back
  piana.Salva(dir_ / "p.txt");
  TElemento_Travepiana pianaLetta(progetto_);
  pianaLetta.Leggi(dir_ / "p.txt");
  ExpectSameTrave(pianaLetta, piana, true);
  EXPECT_EQ(pianaLetta.H, 320);
  EXPECT_EQ(pianaLetta.cs, TCSisma{});

  TElemento_TraveRastremata rastremata(progetto_);
  Modifica(rastremata);
  rastremata.H1 = 300;
  rastremata.H2 = 720;
  rastremata.alfa = 2.35;
  rastremata.Salva(dir_ / "r.txt");
  TElemento_TraveRastremata rastremataLetta(progetto_);
  rastremataLetta.Leggi(dir_ / "r.txt");
  ExpectSameTrave(rastremataLetta, rastremata, true);
  EXPECT_EQ(rastremataLetta.H1, 300);
  EXPECT_EQ(rastremataLetta.H2, 720);
  EXPECT_EQ(rastremataLetta.alfa, 2.35);
}

// The stored timber fields come from the file, while beta, gammam, Kmodid and Kdefid stay as the
// new beam took them from the project's default GL24H.
TEST_F(Travi, TheUnstoredTimberFieldsKeepTheProjectsDefaultClassUntilSynchronised) {
  TElemento_Travepiana t(progetto_);
  t.legno = test::Classe("c24", 2, 24, 420);
  t.legno.beta = 0.9;
  t.legno.gammam = 1.5;
  t.legno.Kmodid = 77;
  t.legno.Kdefid = 88;
  t.Salva(dir_ / "p.txt");
  TElemento_Travepiana letta(progetto_);
  letta.Leggi(dir_ / "p.txt");
  const TLegno gl24h = test::LegniStandard()[2];
  EXPECT_EQ(letta.legno.classe, "c24");
  EXPECT_EQ(letta.legno.pk, 420);
  EXPECT_EQ(letta.legno.beta, gl24h.beta);
  EXPECT_EQ(letta.legno.gammam, gl24h.gammam);
  EXPECT_EQ(letta.legno.Kmodid, gl24h.Kmodid);
  EXPECT_EQ(letta.legno.Kdefid, gl24h.Kdefid);

  // Synchronising takes the first C24 of the list whole, keeping the name as written.
  EXPECT_TRUE(letta.SincronizzaLegno(progetto_));
  TLegno atteso = test::LegniStandard()[1];
  atteso.classe = "c24";
  EXPECT_EQ(letta.legno, atteso);

  // A class found neither in the table nor in the project leaves the record untouched and returns
  // false.
  letta.legno.classe = "PINO";
  const TLegno prima = letta.legno;
  EXPECT_FALSE(letta.SincronizzaLegno(progetto_));
  EXPECT_EQ(letta.legno, prima);
}

// Both TRUE and lower-case true read as true, while yes reads as false; stato 2 reads back as
// kStatoNonVerificata, and the class name is cut to its first five characters.
TEST_F(Travi, ReadingFollowsTheRecordRules) {
  TElemento_Travepiana t(progetto_);
  t.faldasxv = false;
  t.Salva(dir_ / "p.txt");
  Sostituisci(dir_ / "p.txt", "faldasxv", "true");
  Sostituisci(dir_ / "p.txt", "faldasxn", "yes");
  Sostituisci(dir_ / "p.txt", "stato", "2");
  Sostituisci(dir_ / "p.txt", "legno.Classe", "ABCDEFG");
  Sostituisci(dir_ / "p.txt", "l", "4,5"); // a malformed real reads as 0
  fs::remove(NomeSottofile(dir_ / "p.txt", "loads"));
  fs::remove(NomeSottofile(dir_ / "p.txt", "sol"));

  TElemento_Travepiana letta(progetto_);
  letta.faldasxv = false;
  // The reading object is given a load beforehand so the test can show that a missing loads
  // sub-file keeps it; the missing sol sub-file likewise leaves the default floor weight 200.
  letta.loads.Aggiungi(Carico(0, 1, 5, "QA")); // kept: no "loads" sub-file
  letta.Leggi(dir_ / "p.txt");
  EXPECT_TRUE(letta.faldasxv);
  EXPECT_FALSE(letta.faldasxn);
  EXPECT_EQ(letta.stato, kStatoNonVerificata);
  EXPECT_EQ(letta.legno.classe, "ABCDE");
  EXPECT_EQ(letta.l, 0);
  EXPECT_EQ(letta.loads.Loads.size(), 1u);
  EXPECT_EQ(letta.sol.peso, 200);

  // A fresh beam read from the same file shows that missing sub-files leave the new beam's
  // defaults: no loads and floor type 0.
  TElemento_Travepiana fresca(progetto_);
  fresca.Leggi(dir_ / "p.txt");
  EXPECT_TRUE(fresca.loads.Loads.empty());
  EXPECT_EQ(fresca.sol.tipologia, 0);
}

TEST_F(Travi, AMissingFileOrAMalformedIntegerStopsTheRead) {
  TElemento_TraveRastremata t(progetto_);
  t.l = 7.5;
  t.H2 = 700;
  t.la = 250;
  t.Salva(dir_ / "r.txt");

  TElemento_TraveRastremata letta(progetto_);
  EXPECT_THROW(letta.Leggi(dir_ / "manca.txt"), IoError);

  // "35O" ends in a letter O, so the integer H1 fails to convert, and e.Key() names the key that
  // failed.
  Sostituisci(dir_ / "r.txt", "H1", "35O");
  try {
    letta.Leggi(dir_ / "r.txt");
    FAIL() << "atteso ConversionError";
  } catch (const ConversionError &e) {
    EXPECT_EQ(e.Key(), "H1");
  }
  EXPECT_EQ(letta.l, 7.5);  // before the bad line
  EXPECT_EQ(letta.H2, 650); // after it
  EXPECT_EQ(letta.la, 300);

  // With H1 repaired, the missing cv sub-file throws IoError only after the element file's lines
  // have all been applied.
  Sostituisci(dir_ / "r.txt", "H1", "350");
  fs::remove(NomeSottofile(dir_ / "r.txt", "cv"));
  TElemento_TraveRastremata senzaVento(progetto_);
  EXPECT_THROW(senzaVento.Leggi(dir_ / "r.txt"), IoError);
  EXPECT_EQ(senzaVento.H2, 700); // the element file was read
}

// The tapered beam's CopiaIn takes the project and creates the target when it is null; further
// down, the flat beam copies into an object that already exists.
TEST_F(Travi, CopiaInCopiesEverythingButTheSeismicObject) {
  TElemento_TraveRastremata sorgente(progetto_);
  Modifica(sorgente);
  sorgente.H1 = 280;
  sorgente.H2 = 560;
  sorgente.alfa = 2.1;
  sorgente.cs.lat = 45;

  std::unique_ptr<TElemento_TraveRastremata> copia;
  sorgente.CopiaIn(copia, progetto_);
  ASSERT_TRUE(copia);
  ExpectSameTrave(*copia, sorgente);
  EXPECT_EQ(copia->H1, 280);
  EXPECT_EQ(copia->H2, 560);
  EXPECT_EQ(copia->alfa, 2.1);
  EXPECT_EQ(copia->lrfilename, "/var/tmp/bvtr2405lr");
  EXPECT_EQ(copia->cs, TCSisma{});

  // Deep: the copy's loads, snow and floor are its own.
  copia->loads.Loads[0].Zf = 1;
  copia->cn.report.clear();
  copia->sol.peso = 1;
  EXPECT_EQ(sorgente.loads.Loads[0].Zf, 6.25);
  EXPECT_EQ(sorgente.cn.report.size(), 2u);
  EXPECT_EQ(sorgente.sol.peso, 130.5);

  TElemento_Travepiana piana(progetto_);
  Modifica(piana);
  piana.H = 333;
  TElemento_Travepiana altra(progetto_);
  piana.CopiaIn(altra);
  ExpectSameTrave(altra, piana);
  EXPECT_EQ(altra.H, 333);
}

} // namespace
} // namespace borvak
