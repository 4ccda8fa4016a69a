/*
 * Checks the seismic record's save and read: a main file of keys plus companion files for each
 * grid point, each return period of a point and each floor, read back into an equal object. It
 * also pins how the soil letter is written and read, which values survive missing keys, and that
 * one missing companion file fails the whole read.
 */
#include "site/csisma.h"

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;

TCSisma Pieno() {
  TCSisma s;
  double v = 1;
  // Each call adds 0.25, so every field gets a different value, and a field saved under another
  // key would break the round trip.
  const auto n = [&v] { return v += 0.25; };
  s.lat = 43.8805;
  s.lon = 11.09699;
  s.tipterr = U'C';
  s.vitanom = 50;
  s.clauso = 2;
  s.vitaref = n();
  s.SLOprob = 81;
  s.SLDprob = 63;
  s.SLOTr = n();
  s.SLDTr = n();
  s.SLVTr = n();
  s.SLCTr = n();
  s.top = 3;
  std::int32_t id = 100;
  for (TRetPoint *p : {&s.pno, &s.pne, &s.pso, &s.pse}) {
    // Grid point ids run from 101 to 104.
    p->rec.id = ++id;
    p->rec.lon = n();
    p->rec.lat = n();
    for (TRetTrValue *t : {&p->rec.tr30, &p->rec.tr50, &p->rec.tr72, &p->rec.tr101, &p->rec.tr140,
                           &p->rec.tr201, &p->rec.tr475, &p->rec.tr975, &p->rec.tr2475}) {
      *t = {n(), n(), n()};
    }
  }
  for (auto &piano : s.piani) {
    piano = {n(), n(), n(), n()};
  }
  s.c1 = n();
  s.vval = -4;
  for (double *x : {&s.Qs, &s.tc, &s.F0, &s.Ag, &s.Se1, &s.Se2, &s.Se3, &s.Se4, &s.Ez, &s.Ey}) {
    *x = n();
  }
  return s;
}

TEST(Sisma, SalvaAndLeggiRoundTripEveryValue) {
  test::TempDir dir;
  TCSisma s = Pieno();
  const fs::path file = dir / "progetto.cs.txt";
  s.Salva(file);

  std::vector<std::string> chiavi;
  for (const auto &riga : LeggiRighe(file)) {
    chiavi.push_back(DividiRiga(riga).first);
  }
  const std::vector<std::string> attese = {
      "lat",      "lon",      "tipterr",  "vitanom",  "clauso",   "vitaref",  "SLOprob",
      "SLDprob",  "SLOTr",    "SLDTr",    "SLVTr",    "SLCTr",    "top",      "pno",
      "pne",      "pso",      "pse",      "piani[0]", "piani[1]", "piani[2]", "piani[3]",
      "piani[4]", "piani[5]", "piani[6]", "piani[7]", "piani[8]", "piani[9]", "c1",
      "vval",     "Qs",       "tc",       "F0",       "Ag",       "Se1",      "Se2",
      "Se3",      "Se4",      "Ez",       "Ey"};
  EXPECT_EQ(chiavi, attese);
  // Companion names nest: the grid point's name, then the return period, before ".txt".
  EXPECT_TRUE(fs::exists(dir / "progetto.cs.piani[9].txt"));
  EXPECT_TRUE(fs::exists(dir / "progetto.cs.pse.tr2475.txt"));
  EXPECT_EQ(LeggiRighe(dir / "progetto.cs.pno.tr30.txt").size(), 3u);

  TCSisma letto;
  letto.Leggi(file);
  EXPECT_EQ(letto, s);
}

TEST(Sisma, BlankSoilTypeIsWrittenAsDash) {
  // NUL, space and tab all count as blank.
  for (char32_t blank : {char32_t(0), U' ', char32_t(9)}) {
    test::TempDir dir;
    TCSisma s;
    s.tipterr = blank;
    s.Salva(dir / "s.txt");
    // Salva rewrites the field on the object itself, not only in the file.
    EXPECT_EQ(s.tipterr, U'-');
    const auto righe = LeggiRighe(dir / "s.txt");
    // tipterr is the third key, so it sits at index 2.
    EXPECT_EQ(righe[2], "tipterr=-");
  }
}

TEST(Sisma, MissingKeysKeepValuesButGridPointsAreCleared) {
  test::TempDir dir;
  TCSisma s = Pieno();
  const fs::path file = dir / "s.txt";
  s.Salva(file);
  // Drop "top" from the main file, "lat" from a grid point and "f0" from one of its periods.
  const auto senza = [](const fs::path &f, const std::string &chiave) {
    std::vector<std::string> righe;
    for (const auto &r : LeggiRighe(f)) {
      if (DividiRiga(r).first != chiave) {
        righe.push_back(r);
      }
    }
    ScriviRighe(f, righe);
  };
  senza(file, "top");
  senza(dir / "s.pne.txt", "lat");
  senza(dir / "s.pne.tr475.txt", "f0");
  senza(dir / "s.piani[4].txt", "G");

  TCSisma letto = Pieno();
  // Values differing from the saved ones let kept values be told apart from re-read ones.
  letto.top = 77;
  letto.piani[4].G = 5;
  letto.Leggi(file);
  // Missing keys in the main file and the floor files keep the object's values. A grid point is
  // cleared before it is read, so its missing lat and f0 become 0 while ag is still read.
  EXPECT_EQ(letto.top, 77);
  EXPECT_EQ(letto.piani[4].G, 5);
  EXPECT_EQ(letto.pne.rec.lat, 0);
  EXPECT_EQ(letto.pne.rec.tr475.f0, 0);
  EXPECT_EQ(letto.pne.rec.tr475.ag, s.pne.rec.tr475.ag);
}

TEST(Sisma, SoilTypeTakesTheFirstCharacter) {
  test::TempDir dir;
  TCSisma s;
  s.Salva(dir / "s.txt");
  auto righe = LeggiRighe(dir / "s.txt");
  righe[2] = "tipterr=S2";
  ScriviRighe(dir / "s.txt", righe);
  s.Leggi(dir / "s.txt");
  // Only the first character of "S2" is kept.
  EXPECT_EQ(s.tipterr, U'S');
}

TEST(Sisma, MissingCompanionFails) {
  test::TempDir dir;
  TCSisma s = Pieno();
  s.Salva(dir / "s.txt");
  // Removing a single period file of one grid point is enough for Leggi to throw IoError.
  fs::remove(dir / "s.pso.tr72.txt");
  TCSisma letto;
  EXPECT_THROW(letto.Leggi(dir / "s.txt"), IoError);
}

TEST(Sisma, ReimpostaAndCopiaInLeaveBothObjectsAlone) {
  TCSisma s = Pieno();
  TCSisma target;
  s.CopiaIn(target);
  // Both objects are compared with fresh values, so a change made by either call fails the test.
  EXPECT_EQ(target, TCSisma{});
  s.Reimposta();
  EXPECT_EQ(s, Pieno());
}

} // namespace
} // namespace borvak
