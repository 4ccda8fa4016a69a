/*
 * Maps a pixel colour of the wind map to its zone by searching the colour table.
 */
#include "site/mappe.h"

namespace borvak {

std::optional<int> ZonaVentoDaColore(TColore c) {
  for (std::size_t i = 0; i < kColoriZoneVento.size(); ++i) {
    if (kColoriZoneVento[i] == c) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

} // namespace borvak
