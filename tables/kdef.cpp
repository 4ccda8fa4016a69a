/*
 * Loads the kdef table into TCKdef, where a missing file empties it, and finds a material's row by
 * scanning for the first matching id.
 */
#include "tables/kdef.h"

#include "tables/tabella.h"

namespace borvak {

void TCKdef::Leggi(const std::filesystem::path &file) {
  LeggiTabella(file, righe_, FileMancante::Svuota);
}

void TCKdef::LeggiStandard(const std::filesystem::path &cartellaDati) {
  Leggi(cartellaDati / kFileKdef);
}

// The returned pointer points into righe_, so the next Leggi that replaces the rows makes it
// dangle.
const TKdef *TCKdef::Cerca(std::int32_t id) const {
  for (const auto &r : righe_) {
    if (r.id == id) {
      return &r;
    }
  }
  return nullptr;
}

} // namespace borvak
