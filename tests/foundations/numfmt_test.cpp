/*
 * Checks the number formatters against fixed texts. FormatoF rounds to p significant digits and
 * shows d decimals, falling back to exponent form when the integer part needs more than p digits;
 * FormatoE writes scientific notation, and FormatoGenerale writes the shortest text of up to 15
 * digits. The decimal separator is process-wide state set by ImpostaSeparatoreDecimale,
 * independent of the C locale.
 */
#include "foundations/numfmt.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/locale_italiano.h"

namespace borvak {
namespace {

class NumberFormats : public ::testing::Test {
protected:
  // Restores the point separator after every test, so a test that picks ',' cannot change the
  // results of the next one.
  void TearDown() override { ImpostaSeparatoreDecimale('.'); }
};

TEST_F(NumberFormats, FixedToPSignificantDigits) {
  const struct {
    double value;
    int p, d;
    const char *text;
  } cases[] = {
      {1.35, 2, 2, "1.40"},     {85.67, 3, 3, "85.700"},    {1234.56, 15, 0, "1235"},
      {0.35, 15, 3, "0.350"},   {-0.001, 15, 2, "0.00"},    {0.005, 15, 2, "0.01"},
      {9.96, 3, 1, "10.0"},     {1.35, 1, 2, "1.40"},       {0, 3, 3, "0.000"},
      {-2.5, 15, 0, "-3"},      {99.6, 2, 2, "1.0E+2"},     {12345.6, 3, 3, "1.23E+4"},
      {0.0004, 15, 3, "0.000"}, {123.456, 15, 2, "123.46"}, {0.1 + 0.2, 15, 3, "0.300"},
  };
  // Halves round away from zero (-2.5 to "-3", 0.005 to "0.01"), and a negative value that rounds
  // to zero loses its sign. 99.6 at p = 2 becomes 100, which needs three digits, so it is written
  // as "1.0E+2".
  for (const auto &c : cases) {
    EXPECT_EQ(FormatoF(c.value, c.p, c.d), c.text) << c.value << " F(" << c.p << "," << c.d << ")";
  }
}

TEST_F(NumberFormats, Scientific) {
  const struct {
    double value;
    int p, x;
    const char *text;
  } cases[] = {{12345.6, 3, 5, "1.23E+4"},      {0.05, 3, 5, "5.00E-2"},
               {-0.000123, 4, 2, "-1.230E-04"}, {0, 3, 5, "0.00E+0"},
               {9.999, 3, 5, "1.00E+1"},        {1.5e-300, 2, 4, "1.5E-0300"},
               {12345.6, 1, 0, "1E+4"},         {-1234.0, 3, 3, "-1.23E+003"}};
  // When x is 2 to 4 it pads the exponent to that many digits ("E-04", "E+003", "E-0300"), while 0
  // and 5 leave it unpadded; rounding 9.999 to 3 digits carries into the exponent.
  for (const auto &c : cases) {
    EXPECT_EQ(FormatoE(c.value, c.p, c.x), c.text) << c.value;
  }
}

TEST_F(NumberFormats, GeneralAndFixedAndInteger) {
  const struct {
    double value;
    const char *text;
  } general[] = {{1500, "1500"},
                 {0.1 + 0.2, "0.3"},
                 {-2.5, "-2.5"},
                 {1.5e-5, "1.5E-5"},
                 {0.0001, "0.0001"},
                 {1e20, "1E20"},
                 {1e14, "100000000000000"},
                 {1e15, "1E15"},
                 {0, "0"},
                 {123456789012345678.0, "1.23456789012346E17"}};
  // Exponent form is used from 1E15 up and for 1.5E-5, with no plus sign and no zero padding,
  // while 1E14 and 0.0001 stay positional.
  for (const auto &c : general) {
    EXPECT_EQ(FormatoGenerale(c.value), c.text) << c.value;
  }
  EXPECT_EQ(FormatoFisso(0.285, 2), "0.29"); // 15 digits first: no binary noise
  EXPECT_EQ(FormatoFisso(2, 3), "2.000");
  EXPECT_EQ(FormatoFisso(-1.5, 0), "-2");
  EXPECT_EQ(FormatoFisso(1e6, 1), "1000000.0");
  EXPECT_EQ(FormatoIntero(-42), "-42");
}

TEST_F(NumberFormats, TheRegionalSeparatorIsUsedEverywhere) {
  ImpostaSeparatoreDecimale(',');
  EXPECT_EQ(FormatoF(0.35, 15, 3), "0,350");
  EXPECT_EQ(FormatoF(1234.56, 15, 0), "1235");
  EXPECT_EQ(FormatoE(0.05, 3, 5), "5,00E-2");
  EXPECT_EQ(FormatoGenerale(2.5), "2,5");
  EXPECT_EQ(FormatoGenerale(1.5e-5), "1,5E-5");
  EXPECT_EQ(FormatoFisso(3.25, 1), "3,3");
  EXPECT_EQ(FormatoIntero(7), "7");
}

// The formats take their separator from ImpostaSeparatoreDecimale alone, never from the C
// locale: under it_IT with "." chosen they write "."; with "," chosen, ",".
TEST_F(NumberFormats, TheCLocaleDoesNotChangeTheFormats) {
  // ASSERT stops the test here when the locale cannot be activated, so the checks below never run
  // without it.
  test::LocaleItaliano it;
  ASSERT_TRUE(it.Attivo()) << "the it_IT.UTF-8 locale is missing (scripts/setup-debian.sh)";
  EXPECT_EQ(FormatoF(0.35, 15, 3), "0.350");
  EXPECT_EQ(FormatoF(1.5, 2, 2), "1.50");
  EXPECT_EQ(FormatoE(12345.678, 3, 5), "1.23E+4");
  EXPECT_EQ(FormatoGenerale(2.5), "2.5");
  EXPECT_EQ(FormatoFisso(183.42, 11), "183.42000000000");
  ImpostaSeparatoreDecimale(',');
  EXPECT_EQ(FormatoF(0.35, 15, 3), "0,350");
  EXPECT_EQ(FormatoE(0.05, 3, 5), "5,00E-2");
}

} // namespace
} // namespace borvak
