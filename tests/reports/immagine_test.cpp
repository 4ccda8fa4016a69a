// Pictures: decoding, the size cap, comparison.

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "reports/immagine.h"

namespace borvak::report {
namespace {

/// A 24-bit BMP of w × h pixels of one colour (the header may claim any size).
std::vector<std::uint8_t> Bmp(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              bool soloIntestazione = false) {
  // BMP rows are padded to a multiple of 4 bytes, so for w = 3 the 9 bytes of pixels take a stride
  // of 12.
  const int passo = (w * 3 + 3) / 4 * 4;
  // With soloIntestazione the buffer is only the 54-byte header, so a picture claiming huge
  // dimensions costs nothing to build.
  const std::uint32_t dati = soloIntestazione ? 0u : static_cast<std::uint32_t>(passo * h);
  std::vector<std::uint8_t> f(54 + dati, 0);
  auto u32 = [&](std::size_t o, std::uint32_t v) { std::memcpy(&f[o], &v, 4); };
  auto u16 = [&](std::size_t o, std::uint16_t v) { std::memcpy(&f[o], &v, 2); };
  f[0] = 'B';
  f[1] = 'M';
  // These are the standard BMP fields: the file size, the pixel data offset of 54, the 40-byte
  // info header, then width, height, one plane and 24 bits per pixel.
  u32(2, static_cast<std::uint32_t>(f.size()));
  u32(10, 54);
  u32(14, 40);
  u32(18, static_cast<std::uint32_t>(w));
  u32(22, static_cast<std::uint32_t>(h));
  u16(26, 1);
  u16(28, 24);
  u32(34, static_cast<std::uint32_t>(passo * h));
  for (int y = 0; y < h && !soloIntestazione; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t *p = &f[54 + static_cast<std::size_t>(y * passo + x * 3)];
      // Each pixel is stored blue, green, red; every row has the same colour, so row order does
      // not matter.
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  return f;
}

TEST(Immagine, DecodesAndComparesPixelByPixel) {
  const auto rosso = DecodificaImmagine(Bmp(3, 2, 255, 0, 0));
  ASSERT_NE(rosso, nullptr);
  EXPECT_EQ(rosso->larghezza, 3);
  EXPECT_EQ(rosso->altezza, 2);
  EXPECT_EQ(rosso->canali, 3);
  // 3 × 2 × 3 = 18 bytes, not 2 × 12, so the decoded rows carry no padding; the first byte being
  // 255 shows red comes first.
  EXPECT_EQ(rosso->righe.size(), 18u);
  EXPECT_EQ(rosso->righe[0], 255);
  EXPECT_EQ(*rosso, *DecodificaImmagine(Bmp(3, 2, 255, 0, 0)));
  EXPECT_NE(*rosso, *DecodificaImmagine(Bmp(3, 2, 255, 0, 1)));
  // The same byte count with width and height swapped still compares unequal.
  EXPECT_NE(*rosso, *DecodificaImmagine(Bmp(2, 3, 255, 0, 0)));
}

TEST(Immagine, UndecodableOrOversizedPicturesAreNotThere) {
  const std::uint8_t spazzatura[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(DecodificaImmagine(spazzatura), nullptr);
  EXPECT_EQ(DecodificaImmagine({}), nullptr);
  // A header claiming 60000 × 60000 pixels is refused before anything is allocated.
  EXPECT_EQ(DecodificaImmagine(Bmp(60000, 60000, 0, 0, 0, true)), nullptr);
  // The side cap applies even when the pixel data is really there.
  EXPECT_EQ(DecodificaImmagine(Bmp(kLatoMassimo + 1, 1, 0, 0, 0)), nullptr);
  // A missing file gives nullptr rather than throwing.
  EXPECT_EQ(CaricaImmagine("/nessuna/cartella/x.bmp"), nullptr);
  EXPECT_NE(CaricaImmagine(std::filesystem::path(BORVAK_PROGRAM_DIR) / "img" / "noimg.bmp"),
            nullptr);
}

} // namespace
} // namespace borvak::report
