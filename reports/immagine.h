#pragma once
// Pictures of the reports, decoded by gdk-pixbuf with a cap on their size: a picture that
// cannot be decoded or is too large is simply not there.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace borvak::report {

/// Decoded pixels as gdk-pixbuf gives them: the pixel format (channels, alpha, bits per sample),
/// the size and the rows, packed without padding.
struct TPixel {
  int larghezza = 0, altezza = 0;
  int canali = 0;
  bool alfa = false;
  int bitPerCampione = 0;
  std::vector<std::uint8_t> righe; ///< altezza rows of larghezza·canali bytes (8-bit samples)

  /// Same pixel format, same size and the same bytes row by row.
  friend bool operator==(const TPixel &, const TPixel &) = default;
};

/// The largest picture decoded: side and pixel count, and the encoded size in bytes.
inline constexpr int kLatoMassimo = 10000;
inline constexpr long long kPixelMassimi = 25'000'000;
inline constexpr std::size_t kByteMassimi = 64u << 20;

/// Decodes a picture held in memory (any kind gdk-pixbuf reads: BMP, JPEG, GIF, PNG, ICO).
/// Null when it is empty, cannot be decoded or exceeds the caps (checked before its pixels are
/// allocated).
std::shared_ptr<const TPixel> DecodificaImmagine(std::span<const std::uint8_t> dati);
/// The same for a file; null also when the file cannot be read.
std::shared_ptr<const TPixel> CaricaImmagine(const std::filesystem::path &file);

} // namespace borvak::report
