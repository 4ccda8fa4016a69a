/*
 * Provides assertions that compare two TCarico values member by member, naming each mismatch
 * through SCOPED_TRACE. Each diagram is compared coefficient by coefficient, together with its
 * system's rotation and origin and its fdx flag. Scalar reals use StessoReale, while strings and
 * flags must match exactly.
 */
#pragma once
// Field-by-field comparison of loads read back from their files. Reals are stored with 15
// significant digits, so they compare to that precision; everything else compares exactly.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundations/carico.h"

namespace borvak::test {

// This passes on exact equality or on a difference within 1e-14 of |a|. For example, a = 2 and b =
// 2 + 1e-14 pass, since 1e-14 ≤ 2e-14. When a is 0, only b == 0 passes.
inline ::testing::AssertionResult StessoReale(const char *ea, const char *eb, double a, double b) {
  if (a == b || std::fabs(a - b) <= 1e-14 * std::fabs(a)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ea << " = " << a << " but " << eb << " = " << b;
}

inline void ExpectStessaFunzione(const TFunzioneLineare &a, const TFunzioneLineare &b,
                                 const std::string &nome) {
  SCOPED_TRACE(nome);
  // A size mismatch returns from this helper alone, so b is never indexed past its end and the
  // remaining members of the load are still compared.
  ASSERT_EQ(a.K.size(), b.K.size());
  for (std::size_t i = 0; i < a.K.size(); ++i) {
    EXPECT_PRED_FORMAT2(StessoReale, a.K[i], b.K[i]) << "K[" << i << "]";
  }
  EXPECT_PRED_FORMAT2(StessoReale, a.Sys.Rot, b.Sys.Rot);
  EXPECT_PRED_FORMAT2(StessoReale, a.Sys.Ori.X, b.Sys.Ori.X);
  EXPECT_PRED_FORMAT2(StessoReale, a.Sys.Ori.Y, b.Sys.Ori.Y);
  EXPECT_EQ(a.fdx, b.fdx);
}

inline void ExpectStessoCarico(const TCarico &a, const TCarico &b) {
  SCOPED_TRACE("carico " + a.nome);
  EXPECT_PRED_FORMAT2(StessoReale, a.Zi, b.Zi);
  EXPECT_PRED_FORMAT2(StessoReale, a.Zf, b.Zf);
  EXPECT_PRED_FORMAT2(StessoReale, a.A, b.A);
  ExpectStessaFunzione(a.F, b.F, "F");
  EXPECT_PRED_FORMAT2(StessoReale, a.G.X, b.G.X);
  EXPECT_PRED_FORMAT2(StessoReale, a.G.Y, b.G.Y);
  ExpectStessaFunzione(a.rstart, b.rstart, "rstart");
  ExpectStessaFunzione(a.rend, b.rend, "rend");
  ExpectStessaFunzione(a.xasse, b.xasse, "xasse");
  ExpectStessaFunzione(a.xasseXY, b.xasseXY, "xasseXY");
  ExpectStessaFunzione(a.Rg, b.Rg, "Rg");
  EXPECT_PRED_FORMAT2(StessoReale, a.GXY.X, b.GXY.X);
  EXPECT_PRED_FORMAT2(StessoReale, a.GXY.Y, b.GXY.Y);
  EXPECT_PRED_FORMAT2(StessoReale, a.aXY, b.aXY);
  EXPECT_PRED_FORMAT2(StessoReale, a.ziXYProj, b.ziXYProj);
  EXPECT_PRED_FORMAT2(StessoReale, a.zfXYProj, b.zfXYProj);
  EXPECT_PRED_FORMAT2(StessoReale, a.GValue, b.GValue);
  EXPECT_EQ(a.durata, b.durata);
  EXPECT_EQ(a.cat, b.cat);
  EXPECT_EQ(a.nome, b.nome);
  EXPECT_EQ(a.acronimo, b.acronimo);
  EXPECT_EQ(a.manuale, b.manuale);
}

} // namespace borvak::test
