/*
 * Exercises TFunzioneLineare, a polynomial whose coefficients K run from the constant term up. Its
 * fdx flag, when cleared, turns it into the vertical line x = K[0], and its Sys rotation and
 * origin place it in a local frame. The tests build lines from points and angles, then evaluate,
 * integrate, shift and combine polynomials. They also convert local lines to the global frame,
 * intersect them, and save each function across a main file and three sub-files, all of which must
 * be present to read it back.
 */
#include "foundations/funzionelineare.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

// Copies K into a vector so EXPECT_EQ can compare it with a literal list.
std::vector<double> Coeffs(const TFunzioneLineare &f) { return {f.K.begin(), f.K.end()}; }

// Builds the vertical line at the given abscissa: one coefficient with fdx cleared, which Valuta
// returns unchanged and Integrale treats as enclosing no area.
TFunzioneLineare Vertical(double x) {
  TFunzioneLineare f{x};
  f.fdx = false;
  return f;
}

TEST(Lines, ThroughTwoPointsAndThroughAPointAndAnAngle) {
  TFunzioneLineare f;
  f.PerDuePunti({0, 1}, {2, 5});
  EXPECT_EQ(Coeffs(f), (std::vector<double>{1, 2}));
  EXPECT_TRUE(f.fdx);
  // Equal abscissas give a vertical line, keeping only that abscissa in K[0].
  f.PerDuePunti({3, 0}, {3, 7});
  EXPECT_EQ(Coeffs(f), (std::vector<double>{3}));
  EXPECT_FALSE(f.fdx);
  const TFunzioneLineare before = f;
  // Coincident points define no line, so the function is left exactly as it was.
  f.PerDuePunti({3, 4}, {3, 4});
  EXPECT_EQ(f, before);

  f.PerPuntoEAngolo({2, 1}, 45);
  ASSERT_EQ(f.K.size(), 2u);
  EXPECT_NEAR(f.K[0], -1, 1e-12);
  EXPECT_NEAR(f.K[1], 1, 1e-12);
  // Slightly past 90 degrees still counts as vertical, while 89.9 gives a steep slope near
  // tan(89.9°) ≈ 573.
  f.PerPuntoEAngolo({2, 1}, 90.03);
  EXPECT_FALSE(f.fdx);
  EXPECT_EQ(f.K[0], 2);
  f.PerPuntoEAngolo({2, 1}, 89.9);
  EXPECT_TRUE(f.fdx);
  EXPECT_GT(f.K[1], 500);
}

TEST(Polynomials, EvaluationAndIntegral) {
  EXPECT_EQ(Vertical(4).Valuta(100), 4);
  EXPECT_EQ(Vertical(4).Integrale(0, 10), 0);
  EXPECT_EQ(TFunzioneLineare{}.Valuta(3), 0);
  EXPECT_EQ((TFunzioneLineare{2, 0, 3}).Valuta(0), 2);
  EXPECT_EQ((TFunzioneLineare{2, 0, 3}).Valuta(2), 14);
  EXPECT_EQ((TFunzioneLineare{0, 1}).Integrale(2, 0), -2);
  EXPECT_DOUBLE_EQ((TFunzioneLineare{1, 0, 3}).Integrale(1, 2), 1 + 7);
}

TEST(Polynomials, ShiftSumDifferenceScale) {
  TFunzioneLineare f{0, 0, 1};
  f.Sys.Rot = 30;
  f.fdx = true;
  // Trasla(d) yields f(x - d): x² shifted by 1 becomes 1 - 2x + x², and Sys, rotated by 30 here,
  // comes back zeroed.
  f.Trasla(1);
  EXPECT_EQ(Coeffs(f), (std::vector<double>{1, -2, 1}));
  EXPECT_TRUE(f.Sys.IsZero());
  TFunzioneLineare cubic{1, -1, 2, 0.5};
  TFunzioneLineare shifted = cubic;
  shifted.Trasla(-2.5);
  for (const double x : {-3.0, 0.0, 1.7}) {
    EXPECT_NEAR(shifted.Valuta(x), cubic.Valuta(x + 2.5), 1e-12);
  }

  // Sums and differences keep the longer coefficient list: {1,2} + {3} = {4,2} and {3} - {1,2} =
  // {2,-2}.
  EXPECT_EQ(Coeffs(TFunzioneLineare{1, 2}.Somma(TFunzioneLineare{3})), (std::vector<double>{4, 2}));
  EXPECT_EQ(Coeffs(TFunzioneLineare{3}.Differenza(TFunzioneLineare{1, 2})),
            (std::vector<double>{2, -2}));
  TFunzioneLineare g{1, -2};
  g.Scala(-3);
  EXPECT_EQ(Coeffs(g), (std::vector<double>{-3, 6}));
  EXPECT_TRUE(TFunzioneLineare{}.IsNulla());
  EXPECT_TRUE((TFunzioneLineare{0, 0}).IsNulla());
  // IsNulla compares with exact zero, so even 1e-300 counts as a nonzero term.
  EXPECT_FALSE((TFunzioneLineare{0, 1e-300}).IsNulla());
}

TEST(Polynomials, Radici) {
  const struct {
    TFunzioneLineare f;
    int maxGrado;
    bool found;
    double x1, x2;
  } cases[] = {
      {{2, -1}, 1, true, 2, 0},     {{1, 0, 1}, 1, false, 0, 0},   {{1, 0, 1}, 2, false, 0, 0},
      {{-4, 0, 1}, 2, true, 2, -2}, {{1, -2, 1}, 2, true, 1, 1},   {{7}, 1, true, 7, 0},
      {{5, 0}, 1, true, 5, 0},      {Vertical(3), 1, false, 0, 0}, {{}, 2, false, 0, 0}};
  // maxGrado limits which coefficients Radici considers; here the quadratic {-4,0,1} reports 2
  // before -2 and the double root of {1,-2,1} appears twice, and the roots are checked only when
  // one is found.
  for (const auto &c : cases) {
    const auto r = c.f.Radici(c.maxGrado);
    EXPECT_EQ(r.found, c.found);
    if (c.found) {
      EXPECT_DOUBLE_EQ(r.x1, c.x1);
      EXPECT_DOUBLE_EQ(r.x2, c.x2);
    }
  }
}

TEST(Polynomials, IntegraDaAndProdotto) {
  // The antiderivative of 3 - 2x through (1, 5): 3x - x² + 3.
  const TFunzioneLineare F = IntegraDa(TFunzioneLineare{3, -2}, 1, 5);
  EXPECT_EQ(Coeffs(F), (std::vector<double>{3, 3, -1}));
  EXPECT_EQ(F.Valuta(1), 5);
  EXPECT_EQ(Coeffs(Prodotto(TFunzioneLineare{1, 1}, TFunzioneLineare{-1, 1})),
            (std::vector<double>{-1, 0, 1}));
  // A product with an empty polynomial is itself empty rather than a list of zeros.
  EXPECT_TRUE(Prodotto(TFunzioneLineare{}, TFunzioneLineare{1, 2}).K.empty());
}

TEST(Geometry, InGlobale) {
  TFunzioneLineare axis{0};
  axis.Sys = {90, {5, 0}};
  // The y = 0 axis rotated 90 degrees about (5,0) becomes the vertical x = 5, and the conversion
  // zeroes Sys.
  EXPECT_TRUE(axis.InGlobale());
  EXPECT_FALSE(axis.fdx);
  EXPECT_NEAR(axis.K[0], 5, 1e-9);
  EXPECT_TRUE(axis.Sys.IsZero());

  TFunzioneLineare parabola{1, 2, 3};
  parabola.Sys.Rot = 30;
  const TFunzioneLineare before = parabola;
  // A rotated parabola cannot be rewritten as a function of global x, so InGlobale fails and
  // leaves it untouched.
  EXPECT_FALSE(parabola.InGlobale());
  EXPECT_EQ(parabola, before);

  // y = x in a system moved up by 2: y = x + 2.
  TFunzioneLineare shifted{0, 1};
  shifted.Sys.Ori = {0, 2};
  EXPECT_TRUE(shifted.InGlobale());
  EXPECT_NEAR(shifted.K[0], 2, 1e-9);
  EXPECT_NEAR(shifted.K[1], 1, 1e-12);
}

TEST(Geometry, Intersezione) {
  TFunzioneLineare rotatedAxis{0};
  rotatedAxis.Sys = {90, {5, 0}};
  const struct {
    TFunzioneLineare a, b;
    TPunto expected;
  } cases[] = {
      {{0, 1}, {2, -1}, {1, 1}},
      {{1}, {3}, NON_INTERSECANTE},
      {{1}, Vertical(4), {4, 1}},
      {Vertical(4), {1, 2}, {4, 9}},
      {{1}, {1, 2}, {0, 1}},
      {{-3, 3}, {6}, {3, 6}},
      {{0, 2}, {5, 2}, NON_INTERSECANTE},
      {Vertical(1), Vertical(2), NON_INTERSECANTE},
      {{0, 1, 5}, {2, -1, 7}, {1, 1}}, // higher coefficients take no part
      {rotatedAxis, {0, 1}, {5, 5}},
  };
  // Only the constant and linear terms take part; parallel lines and two verticals give
  // NON_INTERSECANTE, and Sys is taken into account, so the rotated axis meets y = x at (5,5).
  for (const auto &c : cases) {
    const TPunto p = c.a.Intersezione(c.b);
    EXPECT_NEAR(p.X, c.expected.X, 1e-9);
    EXPECT_NEAR(p.Y, c.expected.Y, 1e-9);
  }
}

TEST(Geometry, RuotaTraslaAndPuntoMedio) {
  TPunto p{1, 0};
  // Rotates (1,0) by 90 degrees to (0,1), then translates it by (10,20).
  RuotaTrasla(p, {10, 20}, 90);
  EXPECT_NEAR(p.X, 10, 1e-12);
  EXPECT_NEAR(p.Y, 21, 1e-12);
  const TPunto m = PuntoMedio({0, 2}, {4, 6});
  EXPECT_EQ(m, (TPunto{2, 4}));
}

TEST(Persistence, FourFilesAndAnExactRoundTrip) {
  test::TempDir dir;
  TFunzioneLineare f{1500, -0.000123, 1E300, 0.1, 123456.789012345, -7.25, 1, 2, 3, 4, 5, 6};
  f.Sys = {-30.5, {0.15, 2.25}};
  f.fdx = false;
  const auto file = dir / "progetto.elementi[0].loads.Loads[2].F.txt";
  // Salva writes K, Sys and Sys.Ori to sibling files named by inserting each part before .txt.
  f.Salva(file);
  for (const char *sub : {"K", "Sys", "Sys.Ori"}) {
    EXPECT_TRUE(std::filesystem::exists(
        dir / (std::string("progetto.elementi[0].loads.Loads[2].F.") + sub + ".txt")))
        << sub;
  }
  // back starts with other coefficients, so the read must replace all of them.
  TFunzioneLineare back{9, 9};
  back.Leggi(file);
  EXPECT_EQ(back, f); // bit for bit, heap-held coefficients included
  EXPECT_FALSE(back.fdx);

  // A function copied keeps its own coefficients.
  TFunzioneLineare copy;
  // CopiaIn gives copy its own coefficient storage, so writing copy.K[11] leaves f intact.
  f.CopiaIn(copy);
  copy.K[11] = 0;
  EXPECT_EQ(f.K[11], 6);
}

TEST(Persistence, MissingOrDamagedPartsAbortTheRead) {
  test::TempDir dir;
  const TFunzioneLineare f{1, 2};
  f.Salva(dir / "f.txt");
  std::filesystem::remove(dir / "f.Sys.Ori.txt");
  TFunzioneLineare g;
  EXPECT_THROW(g.Leggi(dir / "f.txt"), IoError);
  // Saving again restores the removed sub-file, so the second read fails only on the count line
  // "x" in K.
  f.Salva(dir / "f.txt");
  ScriviRighe(dir / "f.K.txt", std::vector<std::string>{"x", "1"});
  EXPECT_THROW(g.Leggi(dir / "f.txt"), ConversionError);
}

} // namespace
} // namespace borvak
