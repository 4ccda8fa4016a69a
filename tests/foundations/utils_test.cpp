/*
 * Tests for the numeric and text helpers: sine and cosine in degrees with tiny results snapped to
 * exact zero, the tangent of right angles failing, quadrant codes, slope conversions, file name
 * cleaning, substrings by character, case-insensitive lookup, and the program folders derived from
 * one root.
 */
#include "foundations/utils.h"

#include <cmath>

#include <gtest/gtest.h>

#include "foundations/cartelle.h"
#include "foundations/errors.h"

namespace borvak {
namespace {

TEST(Angles, SnapSmallResultsToExactZero) {
  // sin(π) in double is about 1.2e-16; snapping it to zero lets an exact comparison hold.
  EXPECT_EQ(SinGradi(180), 0.0);
  EXPECT_EQ(CosGradi(90), 0.0);
  EXPECT_EQ(CosGradi(270), 0.0);
  EXPECT_DOUBLE_EQ(SinGradi(30), 0.5);
  // 0.004° has a sine of about 7e-5: below the snap threshold.
  EXPECT_EQ(SinGradi(0.004), 0.0);
  // 0.006° has a sine of about 1.05e-4, so the threshold lies between that and 7e-5.
  EXPECT_NE(SinGradi(0.006), 0.0);
  EXPECT_NEAR(TanGradi(45), 1.0, 1e-12);
}

TEST(Angles, TangentOfARightAngleFails) {
  for (const double a : {90.0, 270.0, -90.0}) {
    try {
      TanGradi(a);
      FAIL() << a;
    } catch (const MathError &e) {
      EXPECT_STREQ(e.what(), "Invalid Tan");
    }
  }
}

TEST(Angles, Quadrante) {
  // A right angle gives the two-digit code of the quadrants it borders (0° gives 14, 90° gives 12,
  // 180° gives 23, 270° gives 34), reduced by 360 in either sign. Any other angle gives its
  // quadrant, 1 to 4. NaN and infinity give 0.
  const struct {
    double angle;
    int expected;
  } cases[] = {{0, 14},   {360, 14},  {720, 14},  {90, 12},   {450, 12}, {180, 23},
               {270, 34}, {-90, 34},  {45, 1},    {135, 2},   {200, 3},  {359.5, 4},
               {-0.5, 4}, {360.5, 1}, {-450, 34}, {-1e12, 1}, {NAN, 0},  {INFINITY, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(Quadrante(c.angle), c.expected) << c.angle;
  }
}

TEST(Angles, SlopesInPercentAndDegrees) {
  EXPECT_NEAR(PendenzaInGradi(100), 45.0, 1e-12);
  EXPECT_NEAR(GradiInPendenza(45), 100.0, 1e-9);
  // 10.99999° is cut to 10° 59' 59", not taken as it stands.
  const double cut = std::tan((10 + 59 / 60.0 + 59 / 3600.0) * M_PI / 180) * 100;
  EXPECT_NEAR(GradiInPendenza(10.99999), cut, 1e-12);
  // The gap of more than 1e-5 from the plain tangent shows that the cut is really applied.
  EXPECT_GT(std::fabs(GradiInPendenza(10.99999) - std::tan(10.99999 * M_PI / 180) * 100), 1e-5);
}

TEST(Texts, FileNamesAndSubstrings) {
  // The slash, the colon, the accented letter and the question mark each become a single
  // underscore, while spaces and the tilde stay.
  EXPECT_EQ(NomeFileValido("Trave 1/2: è?"), "Trave 1_2_ __");
  EXPECT_EQ(NomeFileValido("a\"b*c<d>e\\f|g\th~"), "a_b_c_d_e_f_g_h~");
  // Lengths count characters, not bytes, so ì, which is two bytes in UTF-8, counts as one.
  EXPECT_EQ(Sinistra("Forlì", 5), "Forlì");
  EXPECT_EQ(Destra("Forlì", 2), "lì");
  EXPECT_EQ(Sinistra("abc", 9), "abc");
}

TEST(Texts, IndexOfATextIgnoresCase) {
  const std::vector<std::string> items{"Appoggio", "CARRELLO", "Perché"};
  EXPECT_EQ(IndiceTesto("carrello", items), 1);
  // Case folding also covers the accented É, and a prefix such as Appoggi does not match.
  EXPECT_EQ(IndiceTesto("PERCHÉ", items), 2);
  EXPECT_EQ(IndiceTesto("incastro", items), -1);
  EXPECT_EQ(IndiceTesto("Appoggi", items), -1);
}

TEST(Folders, DerivedFromTheProgramFolder) {
  // The folders are process-wide state, so they are saved here and restored at the end for the
  // tests that follow.
  const auto before = CartelleProgramma();
  EXPECT_FALSE(before.programma.empty());
  ImpostaCartelle("/opt/borvak");
  const auto &c = CartelleProgramma();
  EXPECT_EQ(c.data, "/opt/borvak/data");
  EXPECT_EQ(c.report, "/opt/borvak/report");
  EXPECT_EQ(c.img, "/opt/borvak/img");
  EXPECT_EQ(c.imgElementi, "/opt/borvak/img/elementi");
  EXPECT_EQ(c.progetti, "/opt/borvak/progetti");
  EXPECT_EQ(c.config, "/opt/borvak/config");
  ImpostaCartelle(before.programma);
}

} // namespace
} // namespace borvak
