// The verification engine alone on two flat beams: the example beam of "borvak-cli esempio"
// and a beam with ten user loads. The snow and wind of the default site are computed once,
// outside the timing; each iteration is a whole run (every combination, the fire loop and the
// final deflections). Counters: the number of combinations.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/verifica_travepiana.h"
#include "foundations/cartelle.h"
#include "model/progetto.h"

namespace borvak {
namespace {

TCarico Carico(double zi, double zf, Coefficienti k, double A, const char *cat, const char *durata,
               double oy = 0.45, double rot = 0) {
  TCarico c;
  c.Zi = zi;
  c.Zf = zf;
  c.F.K = std::move(k);
  c.F.Sys.Ori = {0, oy};
  c.F.Sys.Rot = rot;
  c.A = A;
  c.cat = cat;
  c.durata = durata;
  c.nome = "Carico";
  c.acronimo.clear();
  c.manuale = true;
  return c;
}

/// The default flat beam of a new project on the default site, with the given user loads, as
/// the run reads it.
struct Trave {
  TProgetto progetto;
  TTabelleVerifica tabelle;
  TDatiTravePiana dati;

  explicit Trave(const std::vector<TCarico> &carichi) {
    auto &t = static_cast<TElemento_Travepiana &>(
        progetto.Trave(progetto.AggiungiElemento(kTipoTravePiana)));
    for (const TCarico &c : carichi) {
      t.loads.Aggiungi(c);
    }
    tabelle = TabelleVerifica(progetto, CartelleProgramma().data);
    dati = DatiTravePiana(t);
  }
};

void Esegui(benchmark::State &stato, const std::vector<TCarico> &carichi) {
  const Trave trave(carichi);
  std::size_t combinazioni = 0;
  for (auto _ : stato) {
    TCalcoloTravePiana calcolo(trave.dati, trave.tabelle);
    benchmark::DoNotOptimize(calcolo.Esegui());
    combinazioni = calcolo.descrizioni.size();
  }
  stato.counters["combinazioni"] = static_cast<double>(combinazioni);
}

void TraveDiEsempio(benchmark::State &stato) {
  Esegui(stato, {Carico(0, 10, {50}, 90, "G2", "permanente"),
                 Carico(2, 7, {36, 12}, 90, "QH", "breve durata"),
                 Carico(6.5, 6.5, {150}, 90, "G2", "permanente")});
}
BENCHMARK(TraveDiEsempio)->Unit(benchmark::kMillisecond);

void TraveConDieciCarichi(benchmark::State &stato) {
  Esegui(stato, {Carico(0, 10, {50}, 90, "G2", "permanente"),
                 Carico(2, 7, {36, 12}, 90, "QH", "breve durata"),
                 Carico(6.5, 6.5, {150}, 90, "G2", "permanente"),
                 Carico(0, 10, {120}, 90, "QA", "media durata"),
                 Carico(1, 4, {80, -10}, 75, "QB", "media durata"),
                 Carico(3.5, 3.5, {400}, 60, "QC", "breve durata"),
                 Carico(5, 9, {-60, 25}, 90, "QA", "lunga durata"),
                 Carico(0.5, 3, {70}, 80, "QB", "media durata", 0.45, 12),
                 Carico(8.2, 8.2, {250}, 90, "QE", "lunga durata"),
                 Carico(4, 6, {90, 5}, 90, "QH", "istantaneo")});
}
BENCHMARK(TraveConDieciCarichi)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace borvak
