// The engine copies an element's load set for every combination and recomputes the geometry of
// every load against the beam axis.
#include <benchmark/benchmark.h>

#include "foundations/setofloads.h"

namespace {

// Builds one set of ten loads and times copying it and recomputing each load's geometry against an
// axis. The set mixes spans over the beam, loads whose start and end coincide, and three reference
// systems (plain, offset, offset and rotated). The benchmark copies the set on every iteration and
// calls CalcolaGeometria on each copied load.
borvak::TSetOfLoads InsiemeDiDieci() {
  borvak::TSetOfLoads set;
  auto aggiungi = [&](const char *nome, borvak::TFunzioneLineare f, double zi, double zf, double a,
                      borvak::TSistema sys) {
    borvak::TCarico c;
    c.nome = nome;
    c.F = f;
    c.F.Sys = sys;
    c.Zi = zi;
    c.Zf = zf;
    c.A = a;
    set.Aggiungi(c);
  };
  const borvak::TSistema zero;
  const borvak::TSistema bordo{0, {0, 0.32}};
  const borvak::TSistema inclinato{12.5, {0.4, 0.32}};
  aggiungi("Peso proprio della trave", {52.5, 0}, 0, 6, 90, zero);
  aggiungi("Peso del solaio di copertura", {180}, 0, 6, 90, zero);
  aggiungi("Vento sx, comb. 1", {-38.25}, 0, 6, 90, bordo);
  aggiungi("Vento dx, comb. 1", {-21.5}, 0, 6, 90, bordo);
  aggiungi("NEVE (<=1000 m. s.l.m.), senza vento", {96}, 0, 6, 90, zero);
  aggiungi("Trapezio", {40, 15}, 1, 4, 90, zero);
  aggiungi("Trapezio inclinato", {30, -4}, 0.5, 3.5, 63, inclinato);
  aggiungi("Triangolo", {0, 20}, 2, 5, 100, zero);
  aggiungi("Puntuale", {350}, 2.75, 2.75, 90, zero);
  aggiungi("Puntuale inclinato", {120}, 4, 4, 240, bordo);
  return set;
}

void BM_CopyLoadSetAndComputeGeometry(benchmark::State &state) {
  const borvak::TSetOfLoads set = InsiemeDiDieci();
  const borvak::TFunzioneLineare asse{0.32};
  for (auto _ : state) {
    borvak::TSetOfLoads copia;
    set.CopiaIn(copia);
    for (auto &c : copia.Loads) {
      c.CalcolaGeometria(asse);
    }
    // Reading the last load's GValue keeps the copy and geometry work from being optimised away.
    benchmark::DoNotOptimize(copia.Loads.back().GValue);
  }
}
BENCHMARK(BM_CopyLoadSetAndComputeGeometry);

} // namespace
