// Diagram pieces are copied, shifted and evaluated thousands of times per verification run.
#include <benchmark/benchmark.h>

#include "foundations/funzionelineare.h"

namespace {

// Each iteration copies the six-coefficient piece, so every Trasla shifts a fresh copy rather than
// one that has already moved. Adding each Valuta result into x and passing x to DoNotOptimize
// keeps the work from being optimised away.
void BM_CopyShiftEvaluate(benchmark::State &state) {
  const borvak::TFunzioneLineare piece{1.5, -2.25, 0.75, 0.125, -0.03125, 0.002};
  double x = 0;
  for (auto _ : state) {
    borvak::TFunzioneLineare f = piece;
    f.Trasla(0.35);
    x += f.Valuta(2.5);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_CopyShiftEvaluate);

void BM_IntegrateTwice(benchmark::State &state) {
  const borvak::TFunzioneLineare shear{-120, 35, 2.5};
  for (auto _ : state) {
    // The second integral takes the first as its input, and both start at 0.15 with value 0, so
    // each step raises the degree by one.
    auto m = borvak::IntegraDa(shear, 0.15, 0);
    auto phi = borvak::IntegraDa(m, 0.15, 0);
    benchmark::DoNotOptimize(phi.Valuta(3.2));
  }
}
BENCHMARK(BM_IntegrateTwice);

} // namespace
