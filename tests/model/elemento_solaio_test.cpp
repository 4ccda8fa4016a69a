/*
 * Tests the floor element: its default weight, the weight of the composed type built from purlins,
 * boards and covering, the eleven-line record file with its two timber sub-files, reading back,
 * the error cases and copying. Legno and Composed build a floor with its fields set away from the
 * defaults, and ExpectSameFields checks the round trips.
 */
#include "model/elemento_solaio.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

// Only the fields the tests look at are set; the rest keep TLegno's defaults, which the equality
// checks then compare too.
TLegno Legno(const std::string &classe, double pk) {
  TLegno l;
  l.classe = classe;
  l.id = 7;
  l.fmk = 24;
  l.pk = pk;
  l.beta = 0.7;
  l.gammam = 1.45;
  l.Kmodid = 1;
  l.Kdefid = 1;
  return l;
}

// The composed type (tipologia 1) with peso still at its default, since nothing here calls
// CalcolaPeso.
TElemento_Solaio Composed() {
  TElemento_Solaio s;
  s.tipologia = 1;
  s.arca_b = 100;
  s.arca_h = 200;
  s.arca_leg = Legno("C24", 400);
  s.arca_i = 1;
  s.assi_s = 20;
  s.assi_b = 120;
  s.assi_leg = Legno("C16", 500);
  s.corr_b = 40;
  s.corr_h = 60;
  s.corr_i = 0.35;
  s.manto = 50;
  return s;
}

// The same checks as ExpectSameSolaio in confronti.h, kept inside this test.
void ExpectSameFields(const TElemento_Solaio &a, const TElemento_Solaio &b) {
  EXPECT_EQ(a.tipologia, b.tipologia);
  EXPECT_EQ(a.assi_leg, b.assi_leg);
  EXPECT_EQ(a.assi_s, b.assi_s);
  EXPECT_EQ(a.assi_b, b.assi_b);
  EXPECT_EQ(a.arca_b, b.arca_b);
  EXPECT_EQ(a.arca_h, b.arca_h);
  EXPECT_EQ(a.arca_i, b.arca_i);
  EXPECT_EQ(a.arca_leg, b.arca_leg);
  EXPECT_EQ(a.corr_b, b.corr_b);
  EXPECT_EQ(a.corr_h, b.corr_h);
  EXPECT_EQ(a.corr_i, b.corr_i);
  EXPECT_EQ(a.manto, b.manto);
  EXPECT_EQ(a.peso, b.peso);
}

// Type 0 keeps whatever weight it holds: CalcolaPeso leaves the default 200 unchanged.
TEST(FloorElement, ANewFloorWeighs200AndKeepsItsWeight) {
  TElemento_Solaio s;
  EXPECT_EQ(s.tipologia, 0);
  EXPECT_EQ(s.peso, 200);
  EXPECT_EQ(s.arca_leg, TLegno{});
  s.CalcolaPeso();
  EXPECT_EQ(s.peso, 200);
}

// The purlin term is divided by arca_i and the board term is assi_s/1000 times the board timber's
// pk; arca_i 1 and assi_s 20 give 800 and 10.
TEST(FloorElement, TheComposedWeightCountsPurlinsBoardsAndCovering) {
  TElemento_Solaio s = Composed();
  s.CalcolaPeso();
  EXPECT_DOUBLE_EQ(s.peso, 860); // 100·200·400/10000 + 0.02·500 + 50

  s.arca_i = 0.8; // 800/0.8 = 1000
  s.assi_s = 25;  // 0.025·500 = 12.5
  s.CalcolaPeso();
  EXPECT_DOUBLE_EQ(s.peso, 1000 + 12.5 + 50);

  // A direct floor ignores all the composed fields even when they are set.
  TElemento_Solaio direct = Composed();
  direct.tipologia = 0;
  direct.peso = 123;
  direct.CalcolaPeso();
  EXPECT_EQ(direct.peso, 123);
}

// An arca_i of 0 would divide by zero; the call throws MathError before writing peso, so the
// earlier 321 survives.
TEST(FloorElement, AComposedWeightWithoutPurlinSpacingFailsAndKeepsTheWeight) {
  TElemento_Solaio s = Composed();
  s.arca_i = 0;
  s.peso = 321;
  EXPECT_THROW(s.CalcolaPeso(), MathError);
  EXPECT_EQ(s.peso, 321);
}

// Integers are written plain and reals in a 15-digit exponent form; the two timber records are not
// lines of this file but sub-files named by putting the field name before .txt.
TEST(FloorElement, TheFileHoldsElevenLinesAndTheTimberGoesToSubFiles) {
  test::TempDir dir;
  const auto file = dir / "progetto.elementi[0].sol.txt";
  TElemento_Solaio s = Composed();
  s.arca_i = 0.6;
  s.peso = 860;
  s.Salva(file);
  const std::vector<std::string> expected = {"tipologia=1",
                                             "assi_s=20",
                                             "assi_b=120",
                                             "arca_b=100",
                                             "arca_h=200",
                                             "arca_i= 6.00000000000000E-0001",
                                             "corr_b=40",
                                             "corr_h=60",
                                             "corr_i= 3.50000000000000E-0001",
                                             "manto= 5.00000000000000E+0001",
                                             "peso= 8.60000000000000E+0002"};
  EXPECT_EQ(LeggiRighe(file), expected);

  TLegno assi;
  assi.Leggi(dir / "progetto.elementi[0].sol.assi_leg.txt");
  EXPECT_EQ(assi, s.assi_leg);
  TLegno arca;
  arca.Leggi(dir / "progetto.elementi[0].sol.arca_leg.txt");
  EXPECT_EQ(arca, s.arca_leg);
}

TEST(FloorElement, WrittenAndReadBackGivesTheSameFields) {
  test::TempDir dir;
  const auto file = dir / "x.sol.txt";
  TElemento_Solaio s = Composed();
  s.arca_i = 0.6;
  s.peso = 987.25;
  s.Salva(file);
  TElemento_Solaio back;
  back.Leggi(file);
  ExpectSameFields(back, s);
  // 0.6 comes back exactly through the 15-digit exponent form.
  EXPECT_EQ(back.arca_i, 0.6);
}

TEST(FloorElement, ReadingKeepsWhatTheFileDoesNotHold) {
  test::TempDir dir;
  const auto file = dir / "x.sol.txt";
  // Only two keys, so every field without a line keeps its earlier value.
  const std::vector<std::string> lines = {"tipologia=1", "peso=300"};
  ScriviRighe(file, lines);
  TElemento_Solaio s = Composed();
  const TElemento_Solaio before = s;
  s.Leggi(file); // no timber sub-files: both records stay
  EXPECT_EQ(s.peso, 300);
  EXPECT_EQ(s.assi_leg, before.assi_leg);
  EXPECT_EQ(s.arca_leg, before.arca_leg);
  EXPECT_EQ(s.manto, before.manto);

  // A present sub-file replaces its record whole, the other stays.
  const std::vector<std::string> timber = {"classe=GL28H", "pk=425"};
  // The sub-file holds just two keys, yet the record becomes a default TLegno with those two set:
  // the earlier id, fmk and beta are lost, not merged.
  ScriviRighe(dir / "x.sol.arca_leg.txt", timber);
  s.Leggi(file);
  TLegno expected;
  expected.classe = "GL28H";
  expected.pk = 425;
  EXPECT_EQ(s.arca_leg, expected);
  EXPECT_EQ(s.assi_leg, before.assi_leg);
}

// A missing file gives IoError; a real where an integer is expected gives ConversionError.
TEST(FloorElement, BadFilesFail) {
  test::TempDir dir;
  TElemento_Solaio s;
  EXPECT_THROW(s.Leggi(dir / "manca.txt"), IoError);
  const std::vector<std::string> lines = {"assi_s=2.5"};
  ScriviRighe(dir / "x.txt", lines);
  EXPECT_THROW(s.Leggi(dir / "x.txt"), ConversionError);
}

// CopiaIn allocates when the target is null, and otherwise overwrites the object already there.
TEST(FloorElement, CopyingCreatesTheTargetAndCopiesBothTimberRecords) {
  TElemento_Solaio s = Composed();
  s.peso = 555;
  std::unique_ptr<TElemento_Solaio> target;
  s.CopiaIn(target);
  ASSERT_NE(target, nullptr);
  ExpectSameFields(*target, s);

  auto *same = target.get();
  s.arca_leg.classe = "C30";
  s.CopiaIn(target);
  EXPECT_EQ(target.get(), same);
  EXPECT_EQ(target->arca_leg.classe, "C30");
}

} // namespace
} // namespace borvak
