// The verification engine alone on the beams of "borvak-cli esempio" (the flat and the tapered
// beam) and on each beam with ten user loads. The snow and wind of the default site are
// computed once, outside the timing; each iteration is a whole run (every combination, the
// fire loop and the final deflections). Counters: the number of combinations.

#include <benchmark/benchmark.h>

#include <type_traits>
#include <vector>

#include "engine/verifica_travepiana.h"
#include "engine/verifica_traverastremata.h"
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

/// The default beam of a new project on the default site (flat or tapered), with the given
/// user loads, as the run reads it.
template <class Elemento, class Dati, class Calcolo> struct Trave {
  TProgetto progetto;
  TTabelleVerifica tabelle;
  Dati dati;

  Trave(int tipo, const std::vector<TCarico> &carichi) {
    auto &t = static_cast<Elemento &>(progetto.Trave(progetto.AggiungiElemento(tipo)));
    for (const TCarico &c : carichi) {
      t.loads.Aggiungi(c);
    }
    tabelle = TabelleVerifica(progetto, CartelleProgramma().data);
    if constexpr (std::is_same_v<Elemento, TElemento_Travepiana>) {
      dati = DatiTravePiana(t);
    } else {
      dati = DatiTraveRastremata(t);
    }
  }
};
using TravePiana = Trave<TElemento_Travepiana, TDatiTravePiana, TCalcoloTravePiana>;
using TraveRastremata =
    Trave<TElemento_TraveRastremata, TDatiTraveRastremata, TCalcoloTraveRastremata>;

template <class T, class Calcolo>
void EseguiTrave(benchmark::State &stato, int tipo, const std::vector<TCarico> &carichi) {
  const T trave(tipo, carichi);
  std::size_t combinazioni = 0;
  for (auto _ : stato) {
    Calcolo calcolo(trave.dati, trave.tabelle);
    benchmark::DoNotOptimize(calcolo.Esegui());
    combinazioni = calcolo.descrizioni.size();
  }
  stato.counters["combinazioni"] = static_cast<double>(combinazioni);
}

void Esegui(benchmark::State &stato, const std::vector<TCarico> &carichi) {
  EseguiTrave<TravePiana, TCalcoloTravePiana>(stato, kTipoTravePiana, carichi);
}

void EseguiRastremata(benchmark::State &stato, const std::vector<TCarico> &carichi) {
  EseguiTrave<TraveRastremata, TCalcoloTraveRastremata>(stato, kTipoTraveRastremata, carichi);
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

/// The tapered beam of "borvak-cli esempio": vertical loads in the system of the lower edge.
void TraveRastremataDiEsempio(benchmark::State &stato) {
  EseguiRastremata(stato, {Carico(0, 10, {50}, 90, "G2", "permanente", 0),
                           Carico(5, 9, {40}, 90, "QH", "breve durata", 0),
                           Carico(3, 3, {120}, 90, "G2", "permanente", 0)});
}
BENCHMARK(TraveRastremataDiEsempio)->Unit(benchmark::kMillisecond);

/// The example tapered beam with ten user loads: vertical and inclined, distributed and
/// concentrated, one on the sloping top edge, one rotated.
void TraveRastremataConDieciCarichi(benchmark::State &stato) {
  EseguiRastremata(stato, {Carico(0, 10, {50}, 90, "G2", "permanente", 0),
                           Carico(5, 9, {40}, 90, "QH", "breve durata", 0),
                           Carico(3, 3, {120}, 90, "G2", "permanente", 0),
                           Carico(0, 10.004, {120}, 90, "QA", "media durata", 0.35, 1.72),
                           Carico(1, 4, {80, -10}, 75, "QB", "media durata", 0),
                           Carico(3.5, 3.5, {400}, 60, "QC", "breve durata", 0),
                           Carico(5, 9, {-60, 25}, 90, "QA", "lunga durata", 0),
                           Carico(0.5, 3, {70}, 80, "QB", "media durata", 0.35, 12),
                           Carico(8.2, 8.2, {250}, 90, "QE", "lunga durata", 0),
                           Carico(4, 6, {90, 5}, 90, "QH", "istantaneo", 0)});
}
BENCHMARK(TraveRastremataConDieciCarichi)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace borvak
