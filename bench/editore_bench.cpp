// The tapered beam editor's Calcola with ten user loads, from the command to the report page
// shown: the snow and wind of the element computed again, the whole engine run and the light
// and page updated (the PDF reports are not part of this copy's run yet).

#include <benchmark/benchmark.h>

#include <memory>

#include "foundations/cartelle.h"
#include "model/progetto.h"
#include "model/programmacfg.h"
#include "ui/editore_trave.h"
#include "ui/finti.h"

namespace borvak {
namespace {

TCarico Carico(double zi, double zf, Coefficienti k, double A, const char *cat, const char *durata,
               double oy = 0, double rot = 0) {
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
  c.manuale = true;
  return c;
}

void EditoreRastremataCalcolaDieciCarichi(benchmark::State &stato) {
  TProgetto progetto;
  TProgrammaCfg cfg;
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  ui::Contesto ctx{progetto, progetto, cfg, CartelleProgramma(), ','};
  auto trave = std::make_unique<TElemento_TraveRastremata>(progetto);
  for (const TCarico &c :
       {Carico(0, 10, {50}, 90, "G2", "permanente"), Carico(5, 9, {40}, 90, "QH", "breve durata"),
        Carico(3, 3, {120}, 90, "G2", "permanente"),
        Carico(0, 10.004, {120}, 90, "QA", "media durata", 0.35, 1.72),
        Carico(1, 4, {80, -10}, 75, "QB", "media durata"),
        Carico(3.5, 3.5, {400}, 60, "QC", "breve durata"),
        Carico(5, 9, {-60, 25}, 90, "QA", "lunga durata"),
        Carico(0.5, 3, {70}, 80, "QB", "media durata", 0.35, 12),
        Carico(8.2, 8.2, {250}, 90, "QE", "lunga durata"),
        Carico(4, 6, {90, 5}, 90, "QH", "istantaneo")}) {
    trave->loads.Aggiungi(c);
  }
  ui::AperturaEditore a;
  a.tipo = ui::TipoEditore::traveRastremata;
  a.posizione = 0;
  a.copia = std::move(trave);
  ui::PresenterTrave e(ctx, ui::Toolkit{messaggi, dialoghi, documenti}, std::move(a), {},
                       ui::CalcolatoreProgramma(ctx));
  e.Inizializza();
  for (auto _ : stato) {
    e.Applicate(); // as the main window's Applica: Calcola available again
    e.Calcola();
    benchmark::DoNotOptimize(e.Risultati());
  }
  if (!e.Risultati() || !messaggi.domande.empty()) {
    stato.SkipWithError("Calcola non riuscito");
  }
}
BENCHMARK(EditoreRastremataCalcolaDieciCarichi)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace borvak
