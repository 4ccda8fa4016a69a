// Saving and reopening a project of 100 beams with five loads each: every object written as
// record files into a temporary folder, packed as ustar, compressed with bzip2 level 9, and
// the whole way back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "foundations/cartelle.h"
#include "model/cartellelavoro.h"
#include "model/elemento_trave.h"
#include "model/progetto.h"
#include "tables/legno.h"
#include "tables/tabella.h"

namespace {
namespace fs = std::filesystem;

/// A program folder of its own with one timber class, removed at the end.
class Cartella {
public:
  Cartella() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("borvak-bench-" + std::to_string(rd()));
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "temp");
    borvak::TLegno gl24h;
    gl24h.classe = "GL24H";
    gl24h.fmk = 24;
    gl24h.pk = 380;
    borvak::ScriviTabella(dir_ / "data" / borvak::kFileLegni, std::vector<borvak::TLegno>{gl24h});
    ::setenv("TEMP", (dir_ / "temp").c_str(), 1);
    borvak::ImpostaCartelle(dir_);
  }
  ~Cartella() {
    ::unsetenv("TEMP");
    borvak::RimuoviCartellaReportTemporanea();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path &Path() const { return dir_; }

private:
  fs::path dir_;
};

void Riempi(borvak::TProgetto &p) {
  for (int i = 0; i < 100; ++i) {
    auto &t = p.Trave(p.AggiungiElemento(i % 2 == 0 ? 200 : 100));
    t.nome = "Trave " + std::to_string(i);
    t.l = 4 + i % 7;
    for (int k = 0; k < 5; ++k) {
      borvak::TCarico c;
      c.Zi = k * 0.5;
      c.Zf = c.Zi + 1.5;
      c.F = borvak::TFunzioneLineare{100.0 + k, 2.5};
      c.cat = k % 2 == 0 ? "QA" : "G2";
      c.nome = "Carico " + std::to_string(k);
      c.manuale = true;
      t.loads.Aggiungi(c);
    }
  }
}

void BM_SalvaProgetto100Travi(benchmark::State &state) {
  Cartella dir;
  borvak::TProgetto p;
  Riempi(p);
  const fs::path file = dir.Path() / "cento.borvak";
  for (auto _ : state) {
    p.Salva(file);
  }
  state.counters["byte_file"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_SalvaProgetto100Travi)->Unit(benchmark::kMillisecond);

void BM_ApriProgetto100Travi(benchmark::State &state) {
  Cartella dir;
  borvak::TProgetto p;
  Riempi(p);
  const fs::path file = dir.Path() / "cento.borvak";
  p.Salva(file);
  for (auto _ : state) {
    borvak::TProgetto letto;
    letto.Leggi(file);
    benchmark::DoNotOptimize(letto.elementi.size());
  }
}
BENCHMARK(BM_ApriProgetto100Travi)->Unit(benchmark::kMillisecond);

} // namespace
