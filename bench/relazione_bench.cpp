// The two reports of a beam: the preparation and the build of the long and the short PDF of the
// flat beam with ten user loads (the run itself outside the timing), and the layout alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/verifica_travepiana.h"
#include "foundations/cartelle.h"
#include "model/elemento_travepiana.h"
#include "model/progetto.h"
#include "reports/pdf.h"
#include "reports/relazione_trave.h"

namespace borvak {
namespace {

// Builds a manual load over [zi, zf] whose intensity coefficients are k, in a local system with
// origin (0, oy) rotated by rot. A, category and duration pass through unchanged.
TCarico CaricoUtente(double zi, double zf, Coefficienti k, double A, const char *cat,
                     const char *durata, double oy = 0.45, double rot = 0) {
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

// A flat beam in a project of its own, given the ten loads and run once through the verification,
// so each benchmark starts from a finished calculation. trave points at an element owned by
// progetto, so it is valid only while this fixture lives.
struct TraveDieciCarichi {
  TProgetto progetto;
  TElemento_Travepiana *trave = nullptr;
  std::unique_ptr<TCalcoloTravePiana> calcolo;

  TraveDieciCarichi() {
    trave = &static_cast<TElemento_Travepiana &>(
        progetto.Trave(progetto.AggiungiElemento(kTipoTravePiana)));
    for (const TCarico &c : {CaricoUtente(0, 10, {50}, 90, "G2", "permanente"),
                             CaricoUtente(2, 7, {36, 12}, 90, "QH", "breve durata"),
                             CaricoUtente(6.5, 6.5, {150}, 90, "G2", "permanente"),
                             CaricoUtente(0, 10, {120}, 90, "QA", "media durata"),
                             CaricoUtente(1, 4, {80, -10}, 75, "QB", "media durata"),
                             CaricoUtente(3.5, 3.5, {400}, 60, "QC", "breve durata"),
                             CaricoUtente(5, 9, {-60, 25}, 90, "QA", "lunga durata"),
                             CaricoUtente(0.5, 3, {70}, 80, "QB", "media durata", 0.45, 12),
                             CaricoUtente(8.2, 8.2, {250}, 90, "QE", "lunga durata"),
                             CaricoUtente(4, 6, {90, 5}, 90, "QH", "istantaneo")}) {
      trave->loads.Aggiungi(c);
    }
    calcolo = VerificaTravePiana(*trave, TabelleVerifica(progetto, CartelleProgramma().data));
  }
};

void RelazioniTraveDieciCarichi(benchmark::State &stato) {
  TraveDieciCarichi t;
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  std::size_t pagine = 0;
  for (auto _ : stato) {
    r.PreparaDati(*t.trave, *t.calcolo);
    r.Costruisci(*t.trave, t.progetto);
    // The files named by lrfilename and srfilename are removed with the timer paused, so the
    // deletion stays out of the measurement and each iteration writes them anew.
    stato.PauseTiming();
    std::filesystem::remove(t.trave->lrfilename);
    std::filesystem::remove(t.trave->srfilename);
    stato.ResumeTiming();
  }
  // After the loop the report is prepared and filled once more (Riempi with false) only to lay it
  // out and count its pages, next to the number of combinations of the run.
  r.PreparaDati(*t.trave, *t.calcolo);
  r.Riempi(*t.trave, t.progetto, false);
  pagine = r.Progetto().Impagina().pagine.size();
  stato.counters["pagine"] = static_cast<double>(pagine);
  stato.counters["combinazioni"] = static_cast<double>(t.calcolo->descrizioni.size());
}
BENCHMARK(RelazioniTraveDieciCarichi)->Unit(benchmark::kMillisecond);

void ImpaginazioneTraveDieciCarichi(benchmark::State &stato) {
  TraveDieciCarichi t;
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  // Preparation and filling happen once before the loop, so each iteration times only Impagina on
  // the same filled report.
  r.PreparaDati(*t.trave, *t.calcolo);
  r.Riempi(*t.trave, t.progetto, false);
  for (auto _ : stato) {
    benchmark::DoNotOptimize(r.Progetto().Impagina());
  }
}
BENCHMARK(ImpaginazioneTraveDieciCarichi)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace borvak

namespace borvak {
namespace {

void PdfTraveDieciCarichi(benchmark::State &stato) {
  TraveDieciCarichi t;
  TRelazioneTrave r(TTipoRelazione::TravePiana());
  r.PreparaDati(*t.trave, *t.calcolo);
  r.Riempi(*t.trave, t.progetto, false);
  // The document is laid out once outside the loop. Each iteration then times only the writing of
  // the PDF, which overwrites the same file in the temp folder; the file is removed at the end.
  const report::TDocumento d = r.Progetto().Impagina();
  const auto file = std::filesystem::temp_directory_path() / "borvak_bench_relazione.pdf";
  for (auto _ : stato) {
    report::ScriviPdf(d, file);
  }
  std::filesystem::remove(file);
}
BENCHMARK(PdfTraveDieciCarichi)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace borvak
