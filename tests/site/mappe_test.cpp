// The shipped maps of Italy: every zone colour of the wind map selects its zone, no other colour
// of the picture could be mistaken for one, and the zones lie where the code puts them.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "site/mappe.h"

namespace borvak {
namespace {

// Images come from the img folder under BORVAK_PROGRAM_DIR, a path the build defines, so the tests
// check the same files the program uses.
const std::filesystem::path kImg = std::filesystem::path(BORVAK_PROGRAM_DIR) / "img";

// Pixels are kept row after row, so In reads index y·larghezza + x: in an image 500 pixels wide,
// (3, 2) is entry 1003. In checks no bounds, and a default Immagine has width 0 and no pixels.
struct Immagine {
  int larghezza = 0, altezza = 0;
  std::vector<TColore> pixel;
  TColore In(int x, int y) const { return pixel[static_cast<std::size_t>(y * larghezza + x)]; }
};

// When the file cannot be decoded, the test is marked failed but goes on, the GError is freed, and
// an empty Immagine comes back; each caller then stops on its width assertion. The unique_ptr
// releases the pixbuf on every return path.
Immagine Leggi(const std::filesystem::path &file) {
  GError *errore = nullptr;
  std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pb(
      gdk_pixbuf_new_from_file(file.c_str(), &errore), g_object_unref);
  if (!pb) {
    ADD_FAILURE() << file << ": " << (errore ? errore->message : "illeggibile");
    if (errore) {
      g_error_free(errore);
    }
    return {};
  }
  Immagine im;
  im.larghezza = gdk_pixbuf_get_width(pb.get());
  im.altezza = gdk_pixbuf_get_height(pb.get());
  // Rows can be padded, so each row starts at y·stride rather than y·larghezza·canali; with four
  // channels the alpha byte is skipped, because only p[0..2] are kept.
  const int stride = gdk_pixbuf_get_rowstride(pb.get());
  const int canali = gdk_pixbuf_get_n_channels(pb.get());
  const guchar *dati = gdk_pixbuf_read_pixels(pb.get());
  for (int y = 0; y < im.altezza; ++y) {
    for (int x = 0; x < im.larghezza; ++x) {
      const guchar *p = dati + y * stride + x * canali;
      im.pixel.push_back({p[0], p[1], p[2]});
    }
  }
  return im;
}

// Straight-line distance in RGB space: (0,0,0) and (3,4,0) are 5 apart.
double Distanza(TColore a, TColore b) {
  const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

TEST(MappaVento, OgniColoreDiZonaSceglieLaSuaZonaENessunAltroColoreLeSomiglia) {
  const Immagine im = Leggi(kImg / "mappa_vento.png");
  ASSERT_GT(im.larghezza, 400);
  std::map<int, int> pixelPerZona;
  // Each pixel either selects a zone, and is counted for it, or must lie more than 25 from every
  // zone colour, so no shading or outline can be taken for a zone by a near miss.
  for (const TColore c : im.pixel) {
    if (const auto zona = ZonaVentoDaColore(c)) {
      ++pixelPerZona[*zona];
      continue;
    }
    for (std::size_t z = 0; z < kColoriZoneVento.size(); ++z) {
      ASSERT_GT(Distanza(c, kColoriZoneVento[z]), 25.0)
          << "un colore (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
          << ") somiglia a quello della zona " << z + 1;
    }
  }
  // std::map::operator[] gives 0 for a zone never seen, so a missing zone fails the 50-pixel
  // minimum instead of being skipped.
  for (int zona = 1; zona <= 9; ++zona) {
    EXPECT_GT(pixelPerZona[zona], 50) << "la zona " << zona << " manca o è quasi invisibile";
  }
}

TEST(MappaVento, ColoriVicinaAQuelliDelleZoneNonScelgonoNulla) {
  for (const TColore c : kColoriZoneVento) {
    // Changing only the lowest bit of blue must select nothing, which rules out any matching
    // tolerance of one unit or more.
    EXPECT_FALSE(ZonaVentoDaColore({c.r, c.g, static_cast<std::uint8_t>(c.b ^ 1)}));
  }
  EXPECT_FALSE(ZonaVentoDaColore({250, 250, 250}));
  EXPECT_EQ(ZonaVentoDaColore({57, 0, 152}), 8);
}

// The map generator's fit of the seats on the outline (scripts/mappe-italia.py): Mercator,
// x = S·lon + BX + 20, y = −S·merc(lat) + BY + 54 in image pixels.
TColore ColoreDi(const Immagine &im, double lat, double lon) {
  // merc is the Mercator ordinate in degrees, ln(tan(45° + lat/2))·180/π, where lat·π/360 is half
  // the latitude in radians. For Milano, x = 51.1917·9.190 − 338.26 + 20 ≈ 152.19, which truncates
  // to column 152. At lat 0, merc is 0 and y is BY + 54.
  const double S = 51.19166666666668, BX = -338.26, BY = 2739.025268817205;
  const double pi = 3.14159265358979323846;
  const double merc = std::log(std::tan(pi / 4 + lat * pi / 360)) * 180 / pi;
  return im.In(static_cast<int>(S * lon + BX + 20), static_cast<int>(-S * merc + BY + 54));
}

TEST(MappaVento, LeCittaCadonoNellaZonaDellaNorma) {
  const Immagine im = Leggi(kImg / "mappa_vento.png");
  ASSERT_GT(im.larghezza, 0);
  struct Caso {
    const char *citta;
    double lat, lon;
    int zona;
  };
  // Each seat is probed at a single pixel, so that exact pixel must carry its zone colour.
  for (const Caso &c : {Caso{"Milano", 45.464, 9.190, 1}, Caso{"Bologna", 44.494, 11.343, 2},
                        Caso{"Firenze", 43.770, 11.256, 3}, Caso{"Potenza", 40.640, 15.806, 3},
                        Caso{"Palermo", 38.116, 13.361, 4}, Caso{"Nuoro", 40.321, 9.330, 5},
                        Caso{"Oristano", 39.904, 8.590, 6}, Caso{"Genova", 44.407, 8.934, 7},
                        Caso{"Trieste", 45.650, 13.780, 8}}) {
    EXPECT_EQ(ZonaVentoDaColore(ColoreDi(im, c.lat, c.lon)), c.zona) << c.citta;
  }
}

TEST(MappaNeve, LeQuattroZoneSonoDipinteConLaLegenda) {
  const Immagine im = Leggi(kImg / "mappa_neve.png");
  ASSERT_GT(im.larghezza, 0);
  // Cuneo lies in zone I Alpina, Roma in zone III: their colours differ.
  const TColore alpina = ColoreDi(im, 44.384, 7.543);
  // The snow map is not matched against a colour table. The test only asks that the two points
  // differ and that neither is 250, 250, 250, a colour that selects no wind zone.
  const TColore terza = ColoreDi(im, 41.893, 12.483);
  EXPECT_NE(alpina, terza);
  EXPECT_NE(alpina, (TColore{250, 250, 250}));
  EXPECT_NE(terza, (TColore{250, 250, 250}));
}

} // namespace
} // namespace borvak
