// The configuration file Borvak.cfg: read as settings and applied to the main window's
// placement. Reading may only throw the input/output error of an unreadable file; whatever the
// file holds, the window gets at least its smallest size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ambiente.h"
#include "foundations/errors.h"
#include "model/programmacfg.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  borvak::fuzz::PreparaCartellaProgramma();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto file = borvak::fuzz::Cartella() / "Borvak.cfg";
  borvak::fuzz::ScriviInput(file, data, size);
  try {
    borvak::TProgrammaCfg cfg(file);
    cfg.Leggi();
    borvak::TDataModule_Settings settings(cfg);
    borvak::TStatoFinestra finestra;
    settings.Leggi(finestra);
    if (finestra.larghezza < 1024 || finestra.altezza < 768) {
      std::abort();
    }
  } catch (const borvak::IoError &) {
  }
  return 0;
}
