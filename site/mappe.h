#pragma once
// The maps of Italy shown by the snow and wind windows (img/mappa_vento.png, img/mappa_neve.png):
// a click on the wind map chooses the zone painted in the clicked pixel's colour.

#include <array>
#include <cstdint>
#include <optional>

namespace borvak {

/// An sRGB colour of a picture.
struct TColore {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const TColore &, const TColore &) = default;
};

/// The colours of the wind zones 1 to 9 on the wind map, in zone order.
inline constexpr std::array<TColore, 9> kColoriZoneVento{{{0, 115, 204},
                                                          {0, 144, 255},
                                                          {217, 158, 88},
                                                          {221, 192, 92},
                                                          {173, 119, 58},
                                                          {145, 157, 65},
                                                          {96, 0, 255},
                                                          {57, 0, 152},
                                                          {196, 222, 244}}};

/// The wind zone (1 to 9) painted in the colour c on the wind map; nothing for any other colour
/// (sea, borders, texts).
std::optional<int> ZonaVentoDaColore(TColore c);

} // namespace borvak
