/*
 * Tests for TSetOfLoads covering adding, copying and emptying loads, and how the mode flags of
 * CalcolaTutti choose which loads get a computed GValue and which manual loads get M labels. They
 * also cover how DividiCambiSegno splits loads whose intensity changes sign, and how Salva and
 * Leggi write and read a set across several files in a temporary folder. Small helpers build a
 * TCarico and list the names or labels in set order, so one assertion checks both the contents and
 * the order.
 */
#include "foundations/setofloads.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carichi_uguali.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

constexpr double kTol = 1e-9;

// Only the fields the tests vary are set. The label defaults to "CAR", so a test passes "" to get
// a load that the labelling modes may fill.
TCarico Carico(const std::string &nome, TFunzioneLineare f, double zi, double zf,
               bool manuale = false, std::string acronimo = "CAR") {
  TCarico c;
  c.nome = nome;
  c.F = f;
  c.Zi = zi;
  c.Zf = zf;
  c.manuale = manuale;
  c.acronimo = acronimo;
  return c;
}

std::vector<std::string> Nomi(const TSetOfLoads &s) {
  std::vector<std::string> out;
  for (const auto &c : s.Loads) {
    out.push_back(c.nome);
  }
  return out;
}

std::vector<std::string> Etichette(const TSetOfLoads &s) {
  std::vector<std::string> out;
  for (const auto &c : s.Loads) {
    out.push_back(c.acronimo);
  }
  return out;
}

TEST(LoadSet, AddEmptyAndCopyAreDeep) {
  TSetOfLoads set;
  TCarico c = Carico("a", {1}, 0, 1);
  // Aggiungi returns the stored element, so the rename reaches the set but not c. Renaming c to
  // "b" afterwards leaves the first stored load as "a1", which shows the set keeps its own copy.
  set.Aggiungi(c).nome = "a1";
  c.nome = "b";
  set.Aggiungi(c);
  EXPECT_EQ(Nomi(set), (std::vector<std::string>{"a1", "b"}));

  TSetOfLoads target;
  target.Aggiungi(Carico("old", {9}, 0, 9));
  target.Aggiungi(Carico("old2", {9}, 0, 9));
  target.Aggiungi(Carico("old3", {9}, 0, 9));
  // The three old loads of target are replaced, not kept, because the equality also compares
  // sizes. The next two lines show the copy is deep: changing target's coefficient leaves set's at
  // 1.
  set.CopiaIn(target);
  EXPECT_EQ(target, set);
  target.Loads[0].F.K[0] = 5;
  EXPECT_EQ(set.Loads[0].F.K[0], 1);

  set.Svuota();
  EXPECT_TRUE(set.Loads.empty());
}

TEST(LoadSet, LabelsOfTheModes) {
  // With the zero axis, a constant intensity of 1 over [0, 2] gives the expected GValue of 2,
  // which is 1 times the length 2.
  const TFunzioneLineare asse{0};
  // Mode 4 labels only the manual loads without a label, counting those it labels.
  TSetOfLoads set;
  set.Aggiungi(Carico("m1", {1}, 0, 2, true, ""));
  set.Aggiungi(Carico("auto", {1}, 0, 2, false, ""));
  set.Aggiungi(Carico("m2", {1}, 0, 2, true, "M01"));
  set.Aggiungi(Carico("m3", {1}, 0, 2, true, ""));
  // m2 keeps its own M01 while m1 is also given M01, so this mode can produce duplicate labels.
  // The counter only advances on loads that had no label: m1 gets M01 and m3 gets M02.
  set.CalcolaTutti(TSetOfLoads::kModoCombinazione | TSetOfLoads::kModoManuali, asse);
  EXPECT_EQ(Etichette(set), (std::vector<std::string>{"M01", "", "M01", "M02"}));
  for (const auto &c : set.Loads) {
    EXPECT_NEAR(c.GValue, 2, kTol) << c.nome;
  }

  // Mode 1 relabels every manual load from M01 and computes only those.
  for (auto &c : set.Loads) {
    c.GValue = 0;
  }
  // The labels are renumbered in set order, so m2 moves from M01 to M02. The generated load keeps
  // the 0 set above, which shows it was skipped.
  set.CalcolaTutti(TSetOfLoads::kModoManuali, asse);
  EXPECT_EQ(Etichette(set), (std::vector<std::string>{"M01", "", "M02", "M03"}));
  EXPECT_EQ(set.Loads[1].GValue, 0);
  EXPECT_NEAR(set.Loads[3].GValue, 2, kTol);

  // Mode 8 computes only the generated loads and labels nothing.
  set.Loads[0].acronimo = "X";
  // The X put on the first manual load survives, which shows this mode leaves labels alone.
  set.CalcolaTutti(TSetOfLoads::kModoAutomatici, asse);
  EXPECT_EQ(Etichette(set), (std::vector<std::string>{"X", "", "M02", "M03"}));
  EXPECT_NEAR(set.Loads[1].GValue, 2, kTol);

  // Mode 2 relabels the manual loads and computes every load but the seismic ones.
  set.Aggiungi(Carico("sisma", {1}, 0, 2, false, "E0V")).cat = "E0";
  set.Loads[0].GValue = 0;
  // X is renumbered back to M01, load 0 is computed again after being reset, and the seismic load
  // keeps GValue 0.
  set.CalcolaTutti(TSetOfLoads::kModoTutti, asse);
  EXPECT_EQ(Etichette(set), (std::vector<std::string>{"M01", "", "M02", "M03", "E0V"}));
  EXPECT_NEAR(set.Loads[0].GValue, 2, kTol);
  EXPECT_EQ(set.Loads[4].GValue, 0);
}

TEST(LoadSet, LabelsAreCutToThreeCharacters) {
  TSetOfLoads set;
  for (int i = 0; i < 100; ++i) {
    // The label is M followed by the counter, cut to three characters. The 100th load would be
    // M100, so it becomes M10 and repeats the label of the 10th.
    set.Aggiungi(Carico("m", {}, 0, 0, true, ""));
  }
  set.CalcolaTutti(TSetOfLoads::kModoManuali, TFunzioneLineare{0});
  EXPECT_EQ(set.Loads[0].acronimo, "M01");
  EXPECT_EQ(set.Loads[8].acronimo, "M09");
  EXPECT_EQ(set.Loads[9].acronimo, "M10");
  EXPECT_EQ(set.Loads[98].acronimo, "M99");
  EXPECT_EQ(set.Loads[99].acronimo, "M10");
}

TEST(LoadSet, SignChangesAreSplitRightPartFirst) {
  TSetOfLoads set;
  set.Aggiungi(Carico("prima", {1}, 0, 1));
  // F = 2 - x changes sign at x = 2 inside [0, 4]. The part after the zero, [2, 4], takes the
  // original's place and the part before it follows.
  set.Aggiungi(Carico("q", {2, -1}, 0, 4));
  // -1 + x is zero at its start, x = 1, so it is negative on the whole span and stays whole.
  set.Aggiungi(Carico("dopo", {-1, 1}, 1, 3)); // zero at the start: no change of sign
  set.DividiCambiSegno();
  EXPECT_EQ(Nomi(set),
            (std::vector<std::string>{"prima", "q - parte destra", "q - parte sinistra", "dopo"}));
  EXPECT_EQ(set.Loads[1].Zi, 2);
  EXPECT_EQ(set.Loads[1].Zf, 4);
  EXPECT_EQ(set.Loads[2].Zi, 0);
  EXPECT_EQ(set.Loads[2].Zf, 2);

  // Nothing to split: the set stays as it was.
  const TSetOfLoads before = set;
  set.DividiCambiSegno();
  EXPECT_EQ(set, before);
}

// F = 0.7 - 0.3 x on [0, 4] has its zero at 7/3, which in binary leaves the intensity there at
// about -1e-16 instead of 0. Each part is still a triangle: the left one has its top corner at
// (0, 0.7), centroid (x0/3, 0.7/3); the right one at (4, -0.5), centroid ((x0 + 8)/3, -0.5/3).
TEST(LoadSet, ThePartsOfASplitLoadAreTriangles) {
  TSetOfLoads set;
  TCarico c = Carico("q", {0.7, -0.3}, 0, 4);
  // G starts at 99 so the checks below prove that CalcolaTutti replaces it.
  c.G = {99, 99};
  set.Aggiungi(c);
  set.DividiCambiSegno();
  ASSERT_EQ(set.Loads.size(), 2u);
  const double x0 = set.Loads[0].Zi;
  EXPECT_NEAR(x0, 7.0 / 3, 1e-12);
  // Even though the right part is not exactly zero at x0, the centroid and resultant below must
  // still be those of exact triangles.
  ASSERT_NE(set.Loads[0].ValoreIn(x0), 0.0) << "the split must carry a residue";
  set.CalcolaTutti(TSetOfLoads::kModoCombinazione, TFunzioneLineare{0});
  const TCarico &destra = set.Loads[0];
  const TCarico &sinistra = set.Loads[1];
  EXPECT_NEAR(sinistra.G.X, x0 / 3, kTol);
  EXPECT_NEAR(sinistra.G.Y, 0.7 / 3, kTol);
  EXPECT_NEAR(destra.G.X, (x0 + 8) / 3, kTol);
  EXPECT_NEAR(destra.G.Y, -0.5 / 3, kTol);
  // The resultant is the triangle's area: 0.7 times x0, which is about 2.333, divided by 2, giving
  // about 0.817.
  EXPECT_NEAR(sinistra.ComponenteVerticale(), 0.7 * x0 / 2, kTol);
  EXPECT_NEAR(destra.ComponenteVerticale(), -0.5 * (4 - x0) / 2, kTol);
}

TEST(LoadSetFile, FiveLoadsAreWrittenAndReadBackFieldByField) {
  test::TempDir dir;
  TSetOfLoads set;
  // The five loads cover a permanent category load, a shifted origin, a rotated system with an
  // angle, a point load with Zi = Zf and accented characters, and a seismic load.
  TCarico c = Carico("Peso proprio della trave", {52.5, 0}, 0, 6, false, "G1T");
  c.cat = "G1";
  c.durata = "permanente";
  set.Aggiungi(c);
  c = Carico("Vento sx, comb. 1", {-38.25}, 0, 6, false, "VS1");
  c.F.Sys.Ori = {0, 0.32};
  set.Aggiungi(c);
  c = Carico("Carico inclinato", {1.5, 0.75}, 0.5, 3.5, true, "");
  c.A = 63.4;
  c.F.Sys = TSistema{12.5, {0.3, 0.32}};
  c.durata = "media durata";
  set.Aggiungi(c);
  c = Carico("Puntuale è à", {250}, 2.75, 2.75, true, "M02");
  c.A = 270;
  set.Aggiungi(c);
  c = Carico("Sisma Orizzontale", {0, 0}, 0, 6, false, "E0H");
  c.A = 0;
  c.cat = "E0";
  set.Aggiungi(c);
  // Only Loads[2] is manual without a label, and with manual mode it is numbered M01 before being
  // saved.
  set.CalcolaTutti(TSetOfLoads::kModoManuali | TSetOfLoads::kModoAutomatici,
                   TFunzioneLineare{0.32});
  ASSERT_EQ(set.Loads[2].acronimo, "M01");

  const auto file = dir / "progetto.elementi[0].loads.txt";
  // The main file holds only the count. Each load goes to its own file named after the main file's
  // stem plus Loads[i], and G gets a further GXY file.
  set.Salva(file);
  EXPECT_EQ(LeggiRighe(file), (std::vector<std::string>{"Len=5"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "progetto.elementi[0].loads.Loads[2].txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "progetto.elementi[0].loads.Loads[4].GXY.txt"));

  TSetOfLoads back;
  // The stale load must be gone after reading, so Leggi replaces the contents rather than
  // appending.
  back.Aggiungi(Carico("stale", {1}, 0, 1));
  back.Leggi(file);
  ASSERT_EQ(back.Loads.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    test::ExpectStessoCarico(back.Loads[i], set.Loads[i]);
  }
}

TEST(LoadSetFile, CountAndMissingLoads) {
  test::TempDir dir;
  const auto file = dir / "s.txt";
  TSetOfLoads set;
  set.Aggiungi(Carico("a", {1}, 0, 1));

  // A file without a Len key is not an error; it empties the set.
  ScriviRighe(file, std::vector<std::string>{"altro=1"});
  set.Leggi(file);
  EXPECT_TRUE(set.Loads.empty());

  // A decimal, empty or negative count is rejected with ConversionError.
  for (const char *bad : {"Len=2.0", "Len=", "Len=-1"}) {
    ScriviRighe(file, std::vector<std::string>{bad});
    EXPECT_THROW(set.Leggi(file), ConversionError) << bad;
  }

  // A count of 1 with no per-load file beside it fails with IoError, just as a missing main file
  // does.
  ScriviRighe(file, std::vector<std::string>{"Len=1"});
  EXPECT_THROW(set.Leggi(file), IoError);
  EXPECT_THROW(set.Leggi(dir / "missing.txt"), IoError);
}

} // namespace
} // namespace borvak
