/*
 * Reads the whole kmod table when a TCKmod is built. Cerca scans in order for the first row with
 * both the material id and the service class, and returns a pointer into the object's rows.
 */
#include "tables/kmod.h"

#include "tables/tabella.h"

namespace borvak {

TCKmod::TCKmod(const std::filesystem::path &file) : righe_(LeggiTabella<TKmod>(file)) {}

TCKmod TCKmod::Standard(const std::filesystem::path &cartellaDati) {
  return TCKmod(cartellaDati / kFileKmod);
}

const TKmod *TCKmod::Cerca(std::int32_t id, std::int32_t classeservizio) const {
  for (const auto &r : righe_) {
    if (r.id == id && r.classeservizio == classeservizio) {
      return &r;
    }
  }
  return nullptr;
}

} // namespace borvak
