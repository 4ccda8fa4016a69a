/*
 * Implements the settings kept between runs. TProgrammaCfg reads and writes its text values
 * through Descrivi and keeps the recent-file list. TDataModule_Settings turns those texts into the
 * window's size, position and state and back. Construction makes sure the file exists, Leggi lays
 * the file over the defaults, and Salva rewrites it.
 */
#include "model/programmacfg.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "foundations/cartelle.h"
#include "foundations/record.h"
#include "model/cartellelavoro.h"
#include "model/progetto.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

/// The integer of a setting, or nothing when it is not one.
std::optional<int> Intero(const std::string &testo) {
  int v = 0;
  // Text that is not an integer becomes an empty optional, so callers can fall back to a default.
  if (ProvaLeggiIntero(testo, v)) {
    return v;
  }
  return std::nullopt;
}

} // namespace

TProgrammaCfg::TProgrammaCfg() : TProgrammaCfg(CartelleDiLavoro().fileConfigurazione) {}

TProgrammaCfg::TProgrammaCfg(fs::path file) : file_(std::move(file)) {
  std::error_code ec;
  // The folder and an empty file are created; every error is ignored here.
  if (!fs::exists(file_, ec)) {
    if (file_.has_parent_path()) {
      fs::create_directories(file_.parent_path(), ec);
    }
    // app mode creates the file without truncating it; the stream closes at the end of the scope.
    std::ofstream crea(file_, std::ios::binary | std::ios::app);
  }
  // The default folder, replaced by Leggi when the file has a prj_path value.
  prj_path = CartelleProgramma().progetti.string();
}

void TProgrammaCfg::Leggi() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) {
    return;
  }
  RecordLoader l;
  Descrivi(*this, l);
  l.Leggi(file_);
}

void TProgrammaCfg::Salva() const {
  RecordWriter w(file_);
  Descrivi(*this, w);
  w.Chiudi();
}

bool TProgrammaCfg::AggiornaRecenti(const std::string &f) {
  auto &r = prj_recentproject;
  if (f == r[0]) {
    return false;
  }
  // Example: with A,B,C,D,E and f = C, k is 2; r[2]=B and r[1]=A, then r[0]=C gives C,A,B,D,E. For
  // a new f, k is 4 and E is overwritten.
  std::size_t k = r.size() - 1; // not in the list: the last entry is dropped
  for (std::size_t i = 1; i < r.size(); ++i) {
    if (r[i] == f) {
      k = i;
      break;
    }
  }
  for (std::size_t j = k; j >= 1; --j) {
    r[j] = r[j - 1];
  }
  r[0] = f;
  return true;
}

void TDataModule_Settings::Leggi(TStatoFinestra &finestra) {
  cfg_.Leggi();
  std::error_code ec;
  cartellaProgetti = cfg_.prj_path;
  if (cartellaProgetti.empty() || !fs::is_directory(cartellaProgetti, ec)) {
    cartellaProgetti = CartelleProgramma().progetti;
    if (!fs::is_directory(cartellaProgetti, ec)) {
      cartellaProgetti = CartelleProgramma().programma;
    }
  }
  // The max enforces at least 1024×768, so a stored 800 becomes 1024.
  finestra.larghezza = std::max(Intero(cfg_.clientwidth).value_or(1024), 1024);
  finestra.altezza = std::max(Intero(cfg_.clientheight).value_or(768), 768);
  if (!cfg_.clientposx.empty()) {
    if (auto v = Intero(cfg_.clientposx)) {
      finestra.alto = *v;
    }
  }
  if (!cfg_.clientposy.empty()) {
    if (auto v = Intero(cfg_.clientposy)) {
      finestra.sinistra = *v;
    }
  }
  if (cfg_.clientwindowstate == "wsMaximized") {
    finestra.massimizzata = true;
  }
}

void TDataModule_Settings::Salva(const TStatoFinestra &finestra) {
  if (finestra.massimizzata) {
    cfg_.clientwindowstate = "wsMaximized";
  } else {
    cfg_.clientwidth = std::to_string(finestra.larghezza);
    cfg_.clientheight = std::to_string(finestra.altezza);
    // An unset edge is written as empty text, which Leggi treats as leaving that edge alone.
    cfg_.clientposx = finestra.alto ? std::to_string(*finestra.alto) : std::string();
    cfg_.clientposy = finestra.sinistra ? std::to_string(*finestra.sinistra) : std::string();
    cfg_.clientwindowstate.clear();
  }
  cfg_.Salva();
}

// Only the template's data reach the working project, not its elements or seismic object.
void PreparaProgetti() { ProgettoModello().CopiaDatiIn(ProgettoCorrente()); }

void ChiusuraProgramma() { RimuoviCartellaReportTemporanea(); }

} // namespace borvak
