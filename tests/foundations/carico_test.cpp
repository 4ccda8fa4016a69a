#include "foundations/carico.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carichi_uguali.h"
#include "foundations/codepage.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

constexpr double kTol = 1e-9;
constexpr double kMarcatore = 2147483647.0;
const double kR3 = std::sqrt(3.0);

double Rad(double gradi) { return gradi * 3.14159265358979323846 / 180; }

/// The horizontal line y = h, the element axis the engine passes.
TFunzioneLineare Asse(double h) { return TFunzioneLineare{h}; }

TCarico Carico(TFunzioneLineare f, double zi, double zf, double a = 90, TSistema sys = {}) {
  TCarico c;
  c.F = f;
  c.F.Sys = sys;
  c.Zi = zi;
  c.Zf = zf;
  c.A = a;
  return c;
}

/// The integral of a diagram over [a, b] and its centroid there.
double Integrale(const TFunzioneLineare &q, double a, double b) { return q.Integrale(a, b); }
double Centroide(const TFunzioneLineare &q, double a, double b) {
  return Prodotto(q, TFunzioneLineare{0, 1}).Integrale(a, b) / q.Integrale(a, b);
}

void ExpectPunto(const TPunto &p, double x, double y) {
  EXPECT_NEAR(p.X, x, kTol);
  EXPECT_NEAR(p.Y, y, kTol);
}

/// A diagram as the line through its end values over [a, b].
void ExpectDiagramma(const TFunzioneLineare &q, double a, double qa, double b, double qb) {
  ASSERT_EQ(q.K.size(), 2u);
  EXPECT_TRUE(q.Sys.IsZero());
  EXPECT_NEAR(q.Valuta(a), qa, kTol);
  EXPECT_NEAR(q.Valuta(b), qb, kTol);
}

TEST(Load, ANewLoadHasItsDefaults) {
  const TCarico c;
  EXPECT_EQ(c.Zi, 0);
  EXPECT_EQ(c.Zf, 0);
  EXPECT_EQ(c.A, 90);
  EXPECT_EQ(c.aXY, 90);
  EXPECT_EQ(c.durata, "istantaneo");
  EXPECT_EQ(c.cat, "QV");
  EXPECT_EQ(c.nome, "Carico");
  EXPECT_EQ(c.acronimo, "CAR");
  EXPECT_FALSE(c.manuale);
  for (const TFunzioneLineare *f : {&c.F, &c.rstart, &c.rend, &c.xasse, &c.xasseXY, &c.Rg}) {
    EXPECT_TRUE(f->K.empty());
    EXPECT_TRUE(f->Sys.IsZero());
  }
  EXPECT_TRUE(c.IsNullo());
  EXPECT_TRUE(c.IsConcentrato());
}

TEST(Load, ValueInsideTheLoadAndDirectionTests) {
  TCarico c = Carico({1, 2}, 1, 3);
  EXPECT_EQ(c.ValoreIn(0.999), 0);
  EXPECT_EQ(c.ValoreIn(1), 3);
  EXPECT_EQ(c.ValoreIn(3), 7);
  EXPECT_EQ(c.ValoreIn(3.001), 0);
  EXPECT_FALSE(c.IsNullo());
  EXPECT_TRUE(Carico({0, 0}, 1, 3).IsNullo());

  const struct {
    double rot, a;
    bool orizzontale, verticale;
  } casi[] = {{0, 0, true, false},     {0, 180, true, false},   {30, -210, true, false},
              {0, 360, true, false},   {10, 170, true, false},  {0, 90, false, true},
              {0, 270, false, true},   {-30, -60, false, true}, {0, 450, false, true},
              {0, 90.5, false, false}, {0, 45, false, false},   {0, 179.999, false, false}};
  for (const auto &k : casi) {
    SCOPED_TRACE(std::to_string(k.rot) + " + " + std::to_string(k.a));
    c.F.Sys.Rot = k.rot;
    c.A = k.a;
    c.aXY = 12345;
    EXPECT_EQ(c.IsOrizzontale(), k.orizzontale);
    EXPECT_EQ(c.aXY, k.rot + k.a);
    c.aXY = 12345;
    EXPECT_EQ(c.IsVerticale(), k.verticale);
    EXPECT_EQ(c.aXY, k.rot + k.a);
  }
}

TEST(LoadGeometry, UniformVerticalLoadOnTheAxis) {
  TCarico c = Carico({2}, 0, 4);
  c.CalcolaGeometria(Asse(0));
  EXPECT_EQ(c.aXY, 90);
  ExpectPunto(c.G, 2, 1);
  EXPECT_FALSE(c.Rg.fdx);
  EXPECT_EQ(c.Rg.K[0], 2);
  EXPECT_FALSE(c.rstart.fdx);
  EXPECT_EQ(c.rstart.K[0], 0);
  EXPECT_EQ(c.rend.K[0], 4);
  EXPECT_EQ(c.xasse, (TFunzioneLineare{0}));
  EXPECT_EQ(c.xasseXY, (TFunzioneLineare{0}));
  ExpectPunto(c.GXY, 2, 0);
  EXPECT_EQ(c.ziXYProj, 0);
  EXPECT_EQ(c.zfXYProj, 4);
  EXPECT_DOUBLE_EQ(c.ComponenteVerticale(), 8);
  EXPECT_EQ(c.ComponenteOrizzontale(), 0);
  EXPECT_DOUBLE_EQ(c.GValue, 8);
  ExpectDiagramma(c.DiagrammaVerticale(), 0, 2, 4, 2);
  EXPECT_TRUE(c.DiagrammaOrizzontale().IsNulla());
  EXPECT_TRUE(c.IsProiettabile());
  EXPECT_EQ(c.MotivoNonProiettabile(), "");
}

TEST(LoadGeometry, TrianglesAndTrapezoidCentroids) {
  const struct {
    const char *shape;
    TFunzioneLineare f;
    double zi, zf, gx, gy, vertical;
  } casi[] = {
      // rising 0 -> 3 over [0, 3]: centroid at 2/3 of the base and 1/3 of the height
      {"rising triangle", {0, 1}, 0, 3, 2, 1, 4.5},
      {"falling triangle", {3, -1}, 0, 3, 1, 1, 4.5},
      // 1 -> 3 over [0, 2]: x = 2(1 + 2*3) / (3(1 + 3)) = 7/6; y = (int F^2/2) / (int F) =
      // (26/6) / 4 = 13/12
      {"trapezoid", {1, 1}, 0, 2, 7.0 / 6, 13.0 / 12, 4},
      // same trapezoid below the base: mirrored
      {"negative trapezoid", {-1, -1}, 0, 2, 7.0 / 6, -13.0 / 12, -4},
      // 2 -> 2 over [1, 5] with two coefficients: a rectangle
      {"rectangle", {2, 0}, 1, 5, 3, 1, 8},
  };
  for (const auto &k : casi) {
    SCOPED_TRACE(k.shape);
    TCarico c = Carico(k.f, k.zi, k.zf);
    c.CalcolaGeometria(Asse(0));
    ExpectPunto(c.G, k.gx, k.gy);
    ExpectPunto(c.GXY, k.gx, 0);
    EXPECT_NEAR(c.ComponenteVerticale(), k.vertical, kTol);
    EXPECT_NEAR(c.GValue, std::fabs(k.vertical), kTol);
  }
}

TEST(LoadGeometry, ConcentratedLoads) {
  TCarico c = Carico({5}, 2, 2);
  c.CalcolaGeometria(Asse(0));
  ExpectPunto(c.G, 2, 0);
  ExpectPunto(c.GXY, 2, 0);
  EXPECT_EQ(c.ziXYProj, 2);
  EXPECT_EQ(c.zfXYProj, 2);
  EXPECT_EQ(c.ComponenteVerticale(), 5);
  EXPECT_EQ(c.ComponenteOrizzontale(), 0);
  EXPECT_EQ(c.GValue, 5);
  EXPECT_TRUE(c.DiagrammaVerticale().IsNulla());
  EXPECT_TRUE(c.IsProiettabile());

  // A force of 10 at 60 degrees: 10 sin 120 down and 10 cos 120 along x, not the quotients
  // 10 / sin 120 = 11.5 and 10 / cos 120 = -20.
  c = Carico({10}, 2, 2, 60);
  c.CalcolaGeometria(Asse(-1));
  EXPECT_NEAR(c.ComponenteVerticale(), 5 * kR3, kTol);
  EXPECT_NEAR(c.ComponenteOrizzontale(), -5, kTol);
  EXPECT_NEAR(c.GValue, 10, kTol);
  // the line of action at 60 degrees from (2, 0) meets y = -1 at x = 2 - 1/tan 60
  ExpectPunto(c.GXY, 2 - 1 / kR3, -1);

  // 270 degrees: a positive force pushes up, a negative one down.
  c = Carico({4}, 1, 1, 270);
  EXPECT_NEAR(c.ComponenteVerticale(), -4, kTol);
  c.F.K[0] = -4;
  EXPECT_NEAR(c.ComponenteVerticale(), 4, kTol);
}

TEST(LoadGeometry, ASeismicLoadIsLeftUntouched) {
  for (const char *cat : {"E0", "e1"}) {
    TCarico c = Carico({3, 0}, 0, 5);
    c.cat = cat;
    c.G = {7, 7};
    c.GXY = {8, 8};
    c.aXY = 11;
    c.ziXYProj = -3;
    c.zfXYProj = 33;
    c.GValue = 99;
    c.Rg = TFunzioneLineare{1, 2};
    const TCarico before = c;
    c.CalcolaGeometria(Asse(0));
    EXPECT_EQ(c, before) << cat;
  }
}

// A uniform load of 2 on [0, 4] in a system turned by 30 degrees with its origin at (1, 2),
// acting at 90 degrees in that system (120 globally); axis y = 0. By hand:
//   base points P1 = (1, 2), P2 = (1 + 4 cos 30, 2 + 4 sin 30) = (1 + 2√3, 4);
//   top corners at height 2 in the load's system: D = (0, 2), C = (4, 2), globally
//   R1 = (1 - 2 sin 30, 2 + 2 cos 30) = (0, 2 + √3), R2 = (2√3, 4 + √3);
//   vertical offsets R.Y - P.Y = √3, horizontal offsets P.X - R.X = 1, base extent 2√3:
//   vertical component √3 · 2√3 = 6, horizontal 1 · 2√3 = 2√3 (direction in quadrant 2);
//   lines of action of slope tan 120 = -√3 meet y = 0 at zi' = 1 + 2/√3 and
//   zf' = 1 + 2√3 + 4/√3, so zf' - zi' = 8/√3; the diagrams are scaled by 2√3 / (8/√3) = 3/4:
//   vertical 3√3/4 and horizontal 3/4, both constant;
//   centroid: middle of D and B2 = (2, 1), globally (1/2 + √3, 3 + √3/2), whose line of
//   action meets y = 0 at 1/2 + √3 + (3 + √3/2)/√3 = 1 + 2√3, the middle of [zi', zf'].
TEST(InclinedLoad, UniformLoadInARotatedAndOffsetSystem) {
  TCarico c = Carico({2}, 0, 4, 90, TSistema{30, {1, 2}});
  c.CalcolaGeometria(Asse(0));
  EXPECT_EQ(c.aXY, 120);
  const double zi = 1 + 2 / kR3;
  const double zf = 1 + 2 * kR3 + 4 / kR3;
  EXPECT_NEAR(c.ziXYProj, zi, kTol);
  EXPECT_NEAR(c.zfXYProj, zf, kTol);
  EXPECT_NEAR(c.ComponenteVerticale(), 6, kTol);
  EXPECT_NEAR(c.ComponenteOrizzontale(), 2 * kR3, kTol);
  EXPECT_NEAR(c.GValue, std::sqrt(36 + 12), kTol);
  // The diagrams live on the projected interval, not on [P1.X, P2.X] = [1, 1 + 2√3].
  ExpectDiagramma(c.DiagrammaVerticale(), zi, 3 * kR3 / 4, zf, 3 * kR3 / 4);
  ExpectDiagramma(c.DiagrammaOrizzontale(), zi, 0.75, zf, 0.75);
  // The centroid comes back to the load's own system by the true inverse mapping.
  ExpectPunto(c.G, 2, 1);
  ExpectPunto(c.GXY, 1 + 2 * kR3, 0);
  ASSERT_EQ(c.Rg.K.size(), 2u);
  EXPECT_NEAR(c.Rg.K[1], -kR3, kTol);
  EXPECT_NEAR(c.Rg.Valuta(0.5 + kR3), 3 + kR3 / 2, kTol);
  // The base line in global coordinates: slope tan 30 through the origin (1, 2).
  ASSERT_EQ(c.xasseXY.K.size(), 2u);
  EXPECT_NEAR(c.xasseXY.K[1], 1 / kR3, kTol);
  EXPECT_NEAR(c.xasseXY.Valuta(1), 2, kTol);
  EXPECT_EQ(c.xasse.Sys, c.F.Sys);
}

// A trapezoid rising from 1 at x = 1 to 3 at x = 3 (F = x) at 60 degrees, in a system with
// origin (0, 0.5); axis y = 0. By hand (cot 60 = 1/√3):
//   top corners at the heights of the intensity on the lines of action:
//   D = (1 + 1/√3, 1) and C = (3 + 3/√3, 3); vertical offsets 1 and 3, horizontal offsets
//   -1/√3 and -3/√3, base extent 2: vertical component (1 + 3)/2 · 2 = 4, horizontal
//   -(4/√3) (quadrant 1). Intersecting the lines of action with the intensity line instead
//   would put D at height (3 + √3)/2 and give about 9.46.
//   projections: x - 0.5/tan 60, so zi' = 1 - 1/(2√3), zf' = 3 - 1/(2√3), scale 1;
//   centroid: the upright trapezoid has x = 1 + 2(1 + 2·3)/(3(1 + 3)) = 13/6 and
//   y = (∫ x²/2 dx over [1, 3]) / 4 = 13/12; the diagram is sheared along 60 degrees, which
//   moves it by y/√3: G = (13/6 + 13/(12√3), 13/12); its line of action reaches global y = 0
//   (local y = -0.5) at 13/6 - 1/(2√3) = zi' + 7/6.
TEST(InclinedLoad, TrapezoidAtSixtyDegrees) {
  TCarico c = Carico({0, 1}, 1, 3, 60, TSistema{0, {0, 0.5}});
  c.CalcolaGeometria(Asse(0));
  const double zi = 1 - 1 / (2 * kR3);
  const double zf = 3 - 1 / (2 * kR3);
  EXPECT_NEAR(c.ziXYProj, zi, kTol);
  EXPECT_NEAR(c.zfXYProj, zf, kTol);
  EXPECT_NEAR(c.ComponenteVerticale(), 4, kTol);
  EXPECT_NEAR(c.ComponenteOrizzontale(), -4 / kR3, kTol);
  ExpectDiagramma(c.DiagrammaVerticale(), zi, 1, zf, 3);
  ExpectDiagramma(c.DiagrammaOrizzontale(), zi, -1 / kR3, zf, -3 / kR3);
  ExpectPunto(c.G, 13.0 / 6 + 13 / (12 * kR3), 13.0 / 12);
  ExpectPunto(c.GXY, zi + 7.0 / 6, 0);
}

// A trapezoid from 2 at x = 1 to 4 at x = 5 at 270 degrees, zero system, axis y = 0. By hand:
//   top corners straight above the base at heights 2 and 4: offsets 2 and 4, extent 4, so
//   |m| = 12; 270 degrees points down, so a positive intensity pushes up: vertical component
//   -12 and diagram -(1.5 + 0.5 x) over [1, 5]; no horizontal component.
//   centroid: x = 1 + 4(2 + 2·4)/(3(2 + 4)) = 29/9, y = (∫ F²/2) / 12 with
//   ∫ F² over [1, 5] = (4³ - 2³)/(3 · 0.5) = 112/3, so y = 56/36 = 14/9.
TEST(InclinedLoad, TrapezoidAtTwoHundredSeventyDegrees) {
  TCarico c = Carico({1.5, 0.5}, 1, 5, 270);
  c.CalcolaGeometria(Asse(0));
  EXPECT_NEAR(c.ComponenteVerticale(), -12, kTol);
  EXPECT_EQ(c.ComponenteOrizzontale(), 0);
  EXPECT_NEAR(c.GValue, 12, kTol);
  ExpectDiagramma(c.DiagrammaVerticale(), 1, -2, 5, -4);
  EXPECT_TRUE(c.DiagrammaOrizzontale().IsNulla());
  ExpectPunto(c.G, 29.0 / 9, 14.0 / 9);
  ExpectPunto(c.GXY, 29.0 / 9, 0);

  // The same intensity negated pushes down.
  c = Carico({-1.5, -0.5}, 1, 5, 270);
  c.CalcolaGeometria(Asse(0));
  EXPECT_NEAR(c.ComponenteVerticale(), 12, kTol);
  ExpectDiagramma(c.DiagrammaVerticale(), 1, 2, 5, 4);
  ExpectPunto(c.G, 29.0 / 9, -14.0 / 9);
}

// A negative intensity (wind suction, a negative combination factor) keeps its sign in the
// components: a suction of -2 on [0, 4] at 90 degrees pulls up by 8.
TEST(InclinedLoad, ComponentsCarryTheSignOfTheIntensity) {
  TCarico c = Carico({-2}, 0, 4);
  c.CalcolaGeometria(Asse(0));
  EXPECT_NEAR(c.ComponenteVerticale(), -8, kTol);
  ExpectDiagramma(c.DiagrammaVerticale(), 0, -2, 4, -2);
  EXPECT_NEAR(c.GValue, 8, kTol);

  // At 135 degrees: the top corner of -2 lies at (0 + (-2)(cot 135), -2) = (2, -2) from the
  // base point (0, 0), offsets -2 (vertical) and 0 - 2 = -2 (horizontal), extent 4: both
  // components are -8 (quadrant 2 gives +|m|, the intensity's sign makes it negative).
  c = Carico({-2}, 0, 4, 135);
  c.CalcolaGeometria(Asse(-1));
  EXPECT_NEAR(c.ComponenteVerticale(), -8, kTol);
  EXPECT_NEAR(c.ComponenteOrizzontale(), -8, kTol);
  // the lines at 135 degrees reach y = -1 one metre to the right of the base points
  ExpectDiagramma(c.DiagrammaVerticale(), 1, -2, 5, -2);
  ExpectDiagramma(c.DiagrammaOrizzontale(), 1, -2, 5, -2);
}

// A direction that the system's rotation carries across the horizontal: A = 170 in a system
// turned by 30, so 200 globally. A uniform load of 1 on [0, 2] has its top corner at height 1
// on the line at 170 degrees: t = 1/sin 170 along 200 degrees globally, a vertical offset of
// sin 200 / sin 170 = -2 cos 10; base extent 2 cos 30 = √3: vertical component -2√3 cos 10
// (quadrant 3), pushing up. The lines of action reach the axis in the reverse order, and the
// diagram pushes up over that interval.
TEST(InclinedLoad, ADirectionTurnedAcrossTheHorizontalReachesTheAxisInReverseOrder) {
  TCarico c = Carico({1}, 0, 2, 170, TSistema{30, {0, 0}});
  c.CalcolaGeometria(Asse(-5));
  const double vertical = -2 * kR3 * std::cos(Rad(10));
  EXPECT_NEAR(c.ComponenteVerticale(), vertical, kTol);
  ASSERT_LT(c.zfXYProj, c.ziXYProj);
  const TFunzioneLineare q = c.DiagrammaVerticale();
  EXPECT_LT(q.Valuta(c.ziXYProj), 0);
  EXPECT_LT(q.Valuta(c.zfXYProj), 0);
  EXPECT_NEAR(Integrale(q, c.zfXYProj, c.ziXYProj), vertical, kTol);
}

// A horizontal load on a sloping upper edge (the tapered beam's axis, here at 10 degrees):
// system turned by 10 with its origin on the edge, A = 170, so 180 globally. The base lies on
// the axis, so the projections are the base points themselves: zi' = 0, zf' = 2 cos 10.
// A uniform load of 1 on [0, 2]: the top corner (-cot 10, 1) turned by 10 degrees lies
// 1/sin 10 to the left of its base point at the same height; horizontal offsets 1/sin 10,
// base extent 2 cos 10: horizontal component 2 cot 10, towards +x (quadrant 23), no vertical
// one. The diagram is 1/sin 10 over [0, 2 cos 10]: it must not be negated for pointing along
// the negative x-axis, which lies below the rising axis only by the horizontal's reckoning.
TEST(InclinedLoad, AHorizontalLoadOnASlopingEdge) {
  const TFunzioneLineare bordo{0.35, std::tan(Rad(10))};
  TCarico c = Carico({1}, 0, 2, 170, TSistema{10, {0, 0.35}});
  c.CalcolaGeometria(bordo);
  EXPECT_NEAR(c.ziXYProj, 0, kTol);
  EXPECT_NEAR(c.zfXYProj, 2 * std::cos(Rad(10)), kTol);
  EXPECT_EQ(c.ComponenteVerticale(), 0);
  EXPECT_NEAR(c.ComponenteOrizzontale(), 2 / std::tan(Rad(10)), 1e-6);
  EXPECT_TRUE(c.DiagrammaVerticale().IsNulla());
  ExpectDiagramma(c.DiagrammaOrizzontale(), 0, 1 / std::sin(Rad(10)), 2 * std::cos(Rad(10)),
                  1 / std::sin(Rad(10)));
  EXPECT_NEAR(c.GXY.X, std::cos(Rad(10)), 1e-6);
}

// For every direction and both signs: each component is the integral of its diagram over the
// projected interval (from left to right), and the resultant meets the axis at the diagrams'
// centroid.
TEST(InclinedLoad, ComponentsAreTheIntegralsOfTheDiagramsAndTheResultantPassesTheirCentroid) {
  const struct {
    double rot, a;
  } direzioni[] = {{0, 60},  {0, 90},   {0, 135},  {0, 200},   {0, 270},   {0, 300}, {30, 90},
                   {30, 20}, {30, 170}, {-25, 80}, {-25, 250}, {-25, 340}, {15, 215}};
  const struct {
    const char *shape;
    TFunzioneLineare f;
  } forme[] = {{"uniform", {2}}, {"trapezoid", {1.5, 0.25}}, {"triangle", {-1, 1}}};
  // Horizontal directions need an axis that is not horizontal.
  const struct { double rot, a; } orizzontali[] = {{30, 150}, {-30, 30}};
  const TFunzioneLineare asseInclinato{-6, 0.3};

  auto verifica = [&](double rot, double a, const TFunzioneLineare &f, double segno,
                      const TFunzioneLineare &asse) {
    TFunzioneLineare g = f;
    g.Scala(segno);
    TCarico c = Carico(g, 1, 5, a, TSistema{rot, {0.5, 0.2}});
    c.CalcolaGeometria(asse);
    ASSERT_TRUE(c.IsProiettabile());
    const double zi = std::min(c.ziXYProj, c.zfXYProj);
    const double zf = std::max(c.ziXYProj, c.zfXYProj);
    const TFunzioneLineare qv = c.DiagrammaVerticale();
    const TFunzioneLineare qh = c.DiagrammaOrizzontale();
    const double v = c.ComponenteVerticale();
    const double h = c.ComponenteOrizzontale();
    EXPECT_NEAR(v, Integrale(qv, zi, zf), 1e-9 * (1 + std::fabs(v)));
    EXPECT_NEAR(h, Integrale(qh, zi, zf), 1e-9 * (1 + std::fabs(h)));
    EXPECT_TRUE(v != 0 || h != 0);
    if (v != 0) {
      EXPECT_NEAR(c.GXY.X, Centroide(qv, zi, zf), 1e-8);
    }
    if (h != 0) {
      EXPECT_NEAR(c.GXY.X, Centroide(qh, zi, zf), 1e-8);
    }
    // A positive load at a direction above the horizontal pushes down.
    const double giu = std::sin(Rad(rot + a)) * segno;
    if (std::fabs(giu) > 1e-6) {
      EXPECT_EQ(v > 0, giu > 0);
    }
  };
  for (const double segno : {1.0, -1.0}) {
    for (const auto &d : direzioni) {
      for (const auto &k : forme) {
        SCOPED_TRACE(std::string(k.shape) + " at " + std::to_string(d.rot) + " + " +
                     std::to_string(d.a) + (segno < 0 ? ", negated" : ""));
        verifica(d.rot, d.a, k.f, segno, Asse(-3));
      }
    }
    for (const auto &d : orizzontali) {
      SCOPED_TRACE("horizontal " + std::to_string(d.rot) + " + " + std::to_string(d.a));
      verifica(d.rot, d.a, TFunzioneLineare{1.5, 0.25}, segno, asseInclinato);
    }
  }
}

// The parts of a split load carry a rounding residue where their intensity should be zero;
// such an end counts as zero, so each part is a triangle with its own centroid.
TEST(LoadGeometry, ANearZeroEndMakesATriangle) {
  TCarico c = Carico({3, -1}, 0, 3);
  c.Zf = 3 - 1e-13; // the intensity there is about 1e-13, against 3 at the start
  c.G = {99, 99};
  c.CalcolaGeometria(Asse(0));
  ExpectPunto(c.G, 1, 1);
  c = Carico({3, -1}, 0, 3 + 1e-13); // about -1e-13: would count as a change of sign
  c.G = {99, 99};
  c.CalcolaGeometria(Asse(0));
  ExpectPunto(c.G, 1, 1);
  // A real change of sign keeps the previous centroid.
  c = Carico({3, -1}, 0, 4);
  c.G = {99, 99};
  c.CalcolaGeometria(Asse(0));
  ExpectPunto(c.G, 99, 99);
}

TEST(LoadGeometry, ALoadThatMissesTheAxisKeepsTheMarkersAndIsRefused) {
  // Horizontal lines of action and a horizontal axis: distributed and concentrated.
  TCarico c = Carico({2}, 0, 4, 0);
  c.nome = "Spinta della catena";
  c.acronimo = "M03";
  EXPECT_NO_THROW(c.CalcolaGeometria(Asse(0.3)));
  EXPECT_EQ(c.ziXYProj, kMarcatore);
  EXPECT_EQ(c.zfXYProj, kMarcatore);
  EXPECT_EQ(c.GXY.X, kMarcatore);
  EXPECT_EQ(c.GXY.Y, kMarcatore);
  EXPECT_FALSE(c.IsProiettabile());
  EXPECT_NE(c.MotivoNonProiettabile().find("\"Spinta della catena\" (M03)"), std::string::npos);
  EXPECT_TRUE(c.DiagrammaVerticale().IsNulla());
  EXPECT_TRUE(c.DiagrammaOrizzontale().IsNulla());
  EXPECT_TRUE(std::isfinite(c.GValue));

  c = Carico({2}, 1, 1, 180);
  c.nome = "Tiro";
  EXPECT_NO_THROW(c.CalcolaGeometria(Asse(0.3)));
  EXPECT_EQ(c.ziXYProj, kMarcatore);
  EXPECT_EQ(c.GXY.X, kMarcatore);
  EXPECT_FALSE(c.IsProiettabile());
  EXPECT_NE(c.MotivoNonProiettabile().find("non incontra l'asse"), std::string::npos);
  EXPECT_NE(c.MotivoNonProiettabile().find("\"Tiro\""), std::string::npos);

  // Acting along its own inclined base line: both lines of action are the base line itself.
  c = Carico({2}, 0, 4, 180, TSistema{30, {0, 1}});
  EXPECT_NO_THROW(c.CalcolaGeometria(Asse(0)));
  EXPECT_FALSE(c.IsProiettabile());
  EXPECT_NE(c.MotivoNonProiettabile().find("linea di base"), std::string::npos);
  EXPECT_TRUE(c.DiagrammaVerticale().IsNulla());
  EXPECT_EQ(c.ComponenteVerticale(), 0);

  // A null load has nothing to refuse.
  c = Carico({0}, 0, 4, 0);
  c.CalcolaGeometria(Asse(0));
  EXPECT_TRUE(c.IsProiettabile());
}

TEST(Load, DividiInCopiesBothPartsInsideTheLoadOnly) {
  TCarico c = Carico({2, -1}, 0, 4);
  c.nome = "Neve";
  c.manuale = true;
  TCarico sinistra;
  TCarico destra;
  ASSERT_TRUE(c.DividiIn(1.5, sinistra, destra));
  EXPECT_EQ(sinistra.nome, "Neve - parte sinistra");
  EXPECT_EQ(sinistra.Zi, 0);
  EXPECT_EQ(sinistra.Zf, 1.5);
  EXPECT_EQ(destra.nome, "Neve - parte destra");
  EXPECT_EQ(destra.Zi, 1.5);
  EXPECT_EQ(destra.Zf, 4);
  EXPECT_EQ(sinistra.F, c.F);
  EXPECT_EQ(destra.F, c.F);
  EXPECT_TRUE(destra.manuale);

  EXPECT_TRUE(c.DividiIn(0, sinistra, destra));
  EXPECT_TRUE(c.DividiIn(4, sinistra, destra));
  const TCarico untouched = Carico({9}, 7, 8);
  sinistra = untouched;
  destra = untouched;
  EXPECT_FALSE(c.DividiIn(4.001, sinistra, destra));
  EXPECT_FALSE(c.DividiIn(-0.001, sinistra, destra));
  EXPECT_EQ(sinistra, untouched);
  EXPECT_EQ(destra, untouched);

  std::string lungo;
  for (int i = 0; i < 95; ++i) {
    lungo += "à";
  }
  c.nome = lungo;
  ASSERT_TRUE(c.DividiIn(1, sinistra, destra));
  EXPECT_EQ(Utf8Length(sinistra.nome), 100u);
  EXPECT_EQ(sinistra.nome, lungo + " - pa");
  EXPECT_EQ(destra.nome, lungo + " - pa");
}

TEST(LoadFile, WritesItsLinesAndEightSubFilesAndReadsThemBack) {
  test::TempDir dir;
  TCarico c = Carico({0, 1}, 1, 3, 60, TSistema{12.5, {0.25, 0.5}});
  c.durata = "media durata";
  c.cat = "QN";
  c.nome = "Neve, accumulo";
  c.acronimo = "M07";
  c.manuale = true;
  c.CalcolaGeometria(Asse(-1));
  const auto file = dir / "e.loads.Loads[0].txt";
  c.Salva(file);

  std::vector<std::string> keys;
  for (const auto &line : LeggiRighe(file)) {
    keys.push_back(DividiRiga(line).first);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Zi",     "Zf",   "A",        "F",        "G",
                                            "rstart", "rend", "xasse",    "xasseXY",  "Rg",
                                            "GXY",    "aXY",  "ziXYProj", "zfXYProj", "GValue",
                                            "durata", "cat",  "nome",     "acronimo", "manuale"}));
  for (const char *sub : {"F", "G", "rstart", "rend", "xasse", "xasseXY", "Rg", "GXY"}) {
    EXPECT_TRUE(std::filesystem::exists(NomeSottofile(file, sub))) << sub;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "e.loads.Loads[0].F.Sys.Ori.txt"));

  TCarico back = Carico({5}, 9, 9);
  back.G = {4, 4};
  back.Leggi(file);
  test::ExpectStessoCarico(back, c);

  // Short strings are cut on reading; manuale takes only the exact "TRUE".
  ScriviRighe(file, std::vector<std::string>{"cat=QVX", "acronimo=ABCDE", "manuale=true",
                                             "durata=istantaneo e oltre"});
  back.Leggi(file);
  EXPECT_EQ(back.cat, "QV");
  EXPECT_EQ(back.acronimo, "ABC");
  EXPECT_EQ(back.durata, "istantaneo e");
  EXPECT_FALSE(back.manuale);
  EXPECT_EQ(back.Zi, 0);
  test::ExpectStessaFunzione(back.F, c.F, "F read again");

  std::filesystem::remove(NomeSottofile(file, "GXY"));
  EXPECT_THROW(back.Leggi(file), IoError);
}

} // namespace
} // namespace borvak
