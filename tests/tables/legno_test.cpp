/*
 * Checks the timber record's text form, one key=value line per field written by Salva and read by
 * Leggi, and the two lookups that pick a class from a list. Sample fills all seventeen fields,
 * including a negative Kdefid, so any field lost or mis-signed on the round trip shows up. Named
 * derives every value from the index, so equality tells each list entry apart.
 */
#include "tables/legno.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

TLegno Sample() {
  TLegno l;
  l.classe = "GL24H";
  l.id = 31;
  l.fmk = 24;
  l.ft0k = 19.2;
  l.ft90k = 0.5;
  l.fc0k = 24;
  l.fc90k = 2.5;
  l.fvk = 3.5;
  l.E0m = 11500;
  l.E05 = 9600;
  l.E90m = 300;
  l.Gm = 650;
  l.pk = 385;
  l.beta = 0.7;
  l.gammam = 1.45;
  l.Kmodid = 1;
  l.Kdefid = -2;
  return l;
}

// Reals are written as a space, one digit, fourteen decimals and a signed four-digit exponent, so
// 24 gives " 2.40000000000000E+0001". Integers and the class are written bare.
TEST(TimberText, KeysAreWrittenInRecordOrderWithTheirEncodings) {
  test::TempDir dir;
  const auto file = dir / "x.legno.txt";
  Sample().Salva(file);
  const std::vector<std::string> expected = {"classe=GL24H",
                                             "id=31",
                                             "fmk= 2.40000000000000E+0001",
                                             "ft0k= 1.92000000000000E+0001",
                                             "ft90k= 5.00000000000000E-0001",
                                             "fc0k= 2.40000000000000E+0001",
                                             "fc90k= 2.50000000000000E+0000",
                                             "fvk= 3.50000000000000E+0000",
                                             "E0m= 1.15000000000000E+0004",
                                             "E05= 9.60000000000000E+0003",
                                             "E90m= 3.00000000000000E+0002",
                                             "Gm= 6.50000000000000E+0002",
                                             "pk= 3.85000000000000E+0002",
                                             "beta= 7.00000000000000E-0001",
                                             "gammam= 1.45000000000000E+0000",
                                             "Kmodid=1",
                                             "Kdefid=-2"};
  EXPECT_EQ(LeggiRighe(file), expected);
}

TEST(TimberText, ARecordReadsBackWithAllSeventeenValues) {
  test::TempDir dir;
  const auto file = dir / "x.legno.txt";
  Sample().Salva(file);
  TLegno back;
  back.Leggi(file);
  EXPECT_EQ(back, Sample());
}

// Leggi first resets the whole record, so every field absent from the file returns to its default
// instead of keeping Sample's value, and ABCDEFG is cut to ABCDE.
TEST(TimberText, ReadingResetsFirstAndCutsTheClassToFiveCharacters) {
  test::TempDir dir;
  const auto file = dir / "x.legno.txt";
  const std::vector<std::string> lines = {"classe=ABCDEFG", "pk=420"};
  ScriviRighe(file, lines);
  TLegno l = Sample();
  l.Leggi(file);
  TLegno expected;
  expected.classe = "ABCDE";
  expected.pk = 420;
  EXPECT_EQ(l, expected);
}

TEST(TimberText, MalformedIntegersAndMissingFilesFail) {
  test::TempDir dir;
  const auto file = dir / "x.legno.txt";
  const std::vector<std::string> lines = {"classe=C24", "Kmodid=uno"};
  ScriviRighe(file, lines);
  TLegno l;
  // A non-numeric integer raises ConversionError, and a missing file raises IoError.
  EXPECT_THROW(l.Leggi(file), ConversionError);
  EXPECT_THROW(l.Leggi(dir / "manca.txt"), IoError);
}

// For example, id 7 gives fmk 70, gammam 1.07, Kmodid 7 and Kdefid 8.
TLegno Named(const std::string &classe, int id) {
  TLegno l;
  l.classe = classe;
  l.id = id;
  l.fmk = id * 10.0;
  l.gammam = 1 + id / 100.0;
  l.Kmodid = id;
  l.Kdefid = id + 1;
  return l;
}

// GL24H C14 C16 C24 C30 D30 GL28H C24 C40
std::vector<TLegno> ListWithTwoC24() {
  const char *names[] = {"GL24H", "C14", "C16", "C24", "C30", "D30", "GL28H", "C24", "C40"};
  std::vector<TLegno> list;
  for (int i = 0; i < 9; ++i) {
    list.push_back(Named(names[i], i));
  }
  return list;
}

// Two entries spell C24, and "c24" lands on index 7, the later one. An unknown name falls back to
// the first entry, and an empty list gives nullptr.
TEST(TimberLookup, ANewElementTakesTheLastMatchIgnoringCase) {
  const auto list = ListWithTwoC24();
  const TLegno *l = ScegliLegnoNuovoElemento(list, "c24");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l, &list[7]);
  EXPECT_EQ(ScegliLegnoNuovoElemento(list, "GL24H"), &list[0]);
  EXPECT_EQ(ScegliLegnoNuovoElemento(list, "XYZ"), &list[0]);
  EXPECT_EQ(ScegliLegnoNuovoElemento({}, "C24"), nullptr);
}

// SincronizzaLegno copies the first match, index 3, over the element but keeps the element's own
// spelling "c24". With no match it returns false and leaves the element as it was.
TEST(TimberLookup, SynchronisingTakesTheFirstMatchAndKeepsTheElementsClassName) {
  const auto list = ListWithTwoC24();
  TLegno element = Named("c24", 99);
  element.classe = "c24";
  EXPECT_TRUE(SincronizzaLegno(list, element.classe, element));
  TLegno expected = list[3];
  expected.classe = "c24";
  EXPECT_EQ(element, expected);

  TLegno untouched = Named("Z99", 99);
  const TLegno before = untouched;
  EXPECT_FALSE(SincronizzaLegno(list, "Z99", untouched));
  EXPECT_EQ(untouched, before);
}

} // namespace
} // namespace borvak
