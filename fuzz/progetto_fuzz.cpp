// Project files as they arrive: the input is the .borvak file itself (bzip2-compressed ustar).
// Opening may only refuse it with the project's input/output or conversion error.

#include <cstddef>
#include <cstdint>

#include "ambiente.h"
#include "foundations/errors.h"
#include "model/progetto.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  borvak::fuzz::PreparaCartellaProgramma();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto file = borvak::fuzz::Cartella() / "progetto.borvak";
  borvak::fuzz::ScriviInput(file, data, size);
  borvak::TProgetto progetto;
  try {
    progetto.Leggi(file);
  } catch (const borvak::IoError &) {
  } catch (const borvak::ConversionError &) {
  }
  return 0;
}
