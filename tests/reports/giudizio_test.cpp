// The bending moment of the judgement of acceptability, against hand calculation.

#include <gtest/gtest.h>

#include <cmath>

#include "reports/giudizio.h"

namespace borvak {
namespace {

TCarico Verticale(double zi, double zf, std::initializer_list<double> k, double rot = 0) {
  TCarico q;
  q.Zi = zi;
  q.Zf = zf;
  q.A = 90 - rot;
  q.F = TFunzioneLineare(k);
  q.F.Sys.Rot = rot;
  return q;
}

TEST(MomentoManuale, UniformAndPointLoadsOnABeamWithBearings) {
  // 10 m, bearings of 300 mm: supports at 0.15 and 9.85 m, span 9.7 m.
  const TCampata c = CampataTrave(10, 300, 300, 0);
  ASSERT_DOUBLE_EQ(c.xA, 0.15);
  ASSERT_DOUBLE_EQ(c.xB, 9.85);
  TSetOfLoads carichi;
  carichi.Loads = {Verticale(0, 10, {100}), Verticale(3, 3, {1000}), Verticale(0, 10, {7})};
  TMatrice k;
  k.righe = {{1.35, 0}, {1.5, 1}, {0, 0}};
  // Combination 0 at mid-span: 1.35·100 over the whole beam, RA = 675, M = 675·4.85 − 135·5²/2
  // = 1586.25; 1.5·1000 at 3 m: RA = 1500·6.85/9.7, M = RA·4.85 − 1500·2.
  const double atteso = 1586.25 + 1500 * 6.85 / 9.7 * 4.85 - 1500 * 2;
  EXPECT_NEAR(MomentoManuale(carichi, k, 0, c, 5), atteso, 1e-6);
  // Combination 1: the point load alone, at the point load: P·a·b/L.
  EXPECT_NEAR(MomentoManuale(carichi, k, 1, c, 3), 1000 * 2.85 * 6.85 / 9.7, 1e-9);
  // A linearly varying load 0 → 100 over the span between the supports: wL²/(9√3) at its peak.
  TSetOfLoads triangolo;
  triangolo.Loads = {Verticale(0.15, 9.85, {-100 * 0.15 / 9.7, 100 / 9.7})};
  TMatrice uno;
  uno.righe = {{1}};
  const double xPicco = 0.15 + 9.7 / std::sqrt(3.0);
  EXPECT_NEAR(MomentoManuale(triangolo, uno, 0, c, xPicco), 100 * 9.7 * 9.7 / (9 * std::sqrt(3.0)),
              1e-3);
  // A combination the matrix does not have adds nothing.
  EXPECT_EQ(MomentoManuale(carichi, k, 5, c, 5), 0);
}

} // namespace
} // namespace borvak
