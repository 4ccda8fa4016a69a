/*
 * Checks the shipped pictures against what the windows expect. The kImmagini table drives the size
 * and BMP header checks and the re-rendering of each PNG from its SVG drawing. Theme-icon
 * fallbacks and the placeholder bitmap are checked by name. The click areas read with
 * AreeImmagini::Leggi are queried by picture (Di), by point (AreaIn) and as a whole (Tutte), and
 * the last test re-renders each beam drawing with one letter hidden to find that letter's pixels.
 */
#include "disegni.h"
#include "foundations/aree_immagine.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <vector>

namespace borvak {
namespace {

using test::kImg;

// One expected picture: a path relative to kImg and the pixel size the windows lay it out for.
struct Attesa {
  const char *nome;
  int larghezza;
  int altezza;
};

// Every picture the windows load, with the size they are laid out for.
// clang-format off
const Attesa kImmagini[] = {
    {"elementi/100_l.bmp", 180, 120},
    {"elementi/200_l.bmp", 180, 120},
    {"elementi/100_t.bmp", 96, 64},
    {"elementi/200_t.bmp", 96, 64},
    {"travepiana_2d_0.png", 600, 300},
    {"travepiana_2d_1.png", 600, 300},
    {"travepiana_3d.png", 600, 300},
    {"travepiana_carichi.png", 720, 340},
    {"traverastremata_2d_0.png", 640, 300},
    {"traverastremata_2d_1.png", 640, 300},
    {"traverastremata_3d.png", 640, 300},
    {"traverastremata_carichi.png", 720, 340},
    {"kmod.png", 920, 455},
    {"kdef.png", 608, 417},
    {"vento_costa.png", 375, 150},
    {"vento_topografia_A.png", 220, 140},
    {"vento_topografia_B.png", 220, 140},
    {"vento_topografia_C.png", 220, 140},
    {"aeroA.bmp", 200, 130},
    {"aeroB.bmp", 200, 130},
    {"aeroC.bmp", 200, 130},
    {"aeroD.bmp", 200, 130},
    {"aeroE.bmp", 200, 130},
    {"aeroF.bmp", 200, 130},
    {"aeroG.bmp", 200, 130},
    {"aeroH.bmp", 200, 130},
    {"luce_sezione_completa.png", 16, 16},
    {"luce_sezione_errore.png", 16, 16},
    {"luce_progetto_completo.png", 20, 20},
    {"luce_progetto_incompleto.png", 20, 20},
    {"luce_trave_verde.png", 24, 24},
    {"luce_trave_gialla.png", 24, 24},
    {"luce_trave_rossa.png", 24, 24},
    {"avviso.png", 32, 32},
    {"prodotto.png", 480, 200},
    {"icona/borvak-16.png", 16, 16},
    {"icona/borvak-24.png", 24, 24},
    {"icona/borvak-32.png", 32, 32},
    {"icona/borvak-48.png", 48, 48},
    {"icona/borvak-64.png", 64, 64},
    {"icona/borvak-128.png", 128, 128},
    {"icona/borvak-256.png", 256, 256},
};
// clang-format on

TEST(Immagini, EveryPictureIsInTheImageFolderWithItsSize) {
  for (const auto &a : kImmagini) {
    const QImage img = test::Carica(kImg / a.nome);
    ASSERT_FALSE(img.isNull()) << a.nome;
    EXPECT_EQ(img.width(), a.larghezza) << a.nome;
    EXPECT_EQ(img.height(), a.altezza) << a.nome;
    // Standard BMP layout: a 14-byte file header plus a 40-byte info header. Offset 28 holds the
    // bits per pixel and offset 30 the compression, and only the low byte of each is checked.
    if (std::string(a.nome).ends_with(".bmp")) {
      // Uncompressed 24-bit bitmaps: "BM", no compression, 24 bits per pixel.
      const std::string b = test::Byte(kImg / a.nome);
      // At least 54 bytes, so offsets 28 and 30 lie inside the header.
      ASSERT_GE(b.size(), 54u);
      EXPECT_EQ(b.substr(0, 2), "BM") << a.nome;
      EXPECT_EQ(static_cast<unsigned char>(b[28]), 24) << a.nome;
      EXPECT_EQ(b[30], 0) << a.nome;
    }
  }
}

// The toolbar and row commands ask the desktop's icon theme for these names; the program's own
// drawing stands in where the theme has none: the SVG and its renderings at 24 and 48 px.
TEST(Immagini, EveryThemeIconHasItsOwnFallback) {
  // Each name needs, in both the plain and the dark folder, a parseable SVG plus 24 px and @2x 48
  // px renderings.
  for (const char *nome : {"document-new", "document-open", "document-save", "document-save-as",
                           "window-close", "list-add", "document-edit", "edit-delete"}) {
    const std::string n = nome;
    // The plain icons, and those for the dark panels of the archive editors.
    for (const auto &cartella : {kImg / "icone", kImg / "icone" / "scuro"}) {
      pugi::xml_document svg;
      // The pugixml parse result converts to true only when the file loaded and parsed.
      EXPECT_TRUE(svg.load_file((cartella / (n + ".svg")).c_str())) << cartella << n;
      EXPECT_STREQ(svg.document_element().name(), "svg") << n;
      EXPECT_EQ(test::Carica(cartella / (n + ".png")).size(), QSize(24, 24)) << cartella << n;
      EXPECT_EQ(test::Carica(cartella / (n + "@2x.png")).size(), QSize(48, 48)) << cartella << n;
    }
    // No dark outline is left on the icons for dark panels.
    EXPECT_EQ(test::Byte(kImg / "icone" / "scuro" / (n + ".svg")).find("#1f2a36"),
              std::string::npos)
        << n;
  }
  // The program icon's drawing must parse too, though its PNGs have no drawing of their own.
  pugi::xml_document icona;
  EXPECT_TRUE(icona.load_file((kImg / "icona" / "borvak.svg").c_str()));
}

TEST(Immagini, ThePlaceholderKeepsItsBytes) {
  const std::string spedita = test::Byte(kImg / "noimg.bmp");
  ASSERT_FALSE(spedita.empty());
  // The shipped placeholder must match its source file byte for byte.
  EXPECT_EQ(spedita, test::Byte(BORVAK_NOIMG_SOURCE));
}

TEST(Immagini, RenderingADrawingAgainGivesTheSameBytes) {
  test::TempDir dir;
  int controllate = 0;
  for (const auto &a : kImmagini) {
    // The PNGs drawn at their own size (the program icon's sizes share one drawing).
    if (!std::string(a.nome).ends_with(".png") || !std::filesystem::exists(test::Disegno(a.nome))) {
      continue;
    }
    ++controllate;
    // The same output path is reused, and each render overwrites the last.
    const auto png = dir / "di_nuovo.png";
    ASSERT_TRUE(test::Rendi(test::Disegno(a.nome), png)) << a.nome;
    EXPECT_TRUE(test::Byte(png) == test::Byte(kImg / a.nome)) << a.nome;
  }
  EXPECT_EQ(controllate, 23);
}

// A multiset compares names regardless of order while still counting repeats, such as the two B
// and two alfa on the tapered beam.
std::multiset<std::string> Nomi(const std::vector<AreaImmagine> &aree) {
  std::multiset<std::string> nomi;
  for (const auto &a : aree) {
    nomi.insert(a.nome);
  }
  return nomi;
}

TEST(AreeImmagini, TheSchemesCarryTheirLetters) {
  const auto aree = AreeImmagini::Leggi(kImg / kFileAreeImmagini);
  const std::multiset<std::string> piana = {"B", "h", "L", "L1", "L2"};
  const std::multiset<std::string> rastremata = {"B",    "B", "h1", "h2", "alfa",
                                                 "alfa", "L", "L1", "L2"};
  for (int statico : {0, 1}) {
    const std::string n = std::to_string(statico);
    EXPECT_EQ(Nomi(aree.Di("travepiana_2d_" + n + ".png")), piana) << statico;
    EXPECT_EQ(Nomi(aree.Di("traverastremata_2d_" + n + ".png")), rastremata) << statico;
  }
  // The three-dimensional views have no letters.
  EXPECT_TRUE(aree.Di("travepiana_3d.png").empty());
  EXPECT_TRUE(aree.Di("traverastremata_3d.png").empty());
}

TEST(AreeImmagini, TheCoastPictureHasItsFivePositionsSideBySide) {
  // The wind window picks the position x div 75 + 1: the areas must say the same.
  const auto aree = AreeImmagini::Leggi(kImg / kFileAreeImmagini);
  for (int x = 0; x < 375; ++x) {
    // x / 75 maps 0–74 to A, 75–149 to B and so on, so x = 150 expects C and x = 374 expects E.
    const std::string attesa(1, static_cast<char>('A' + x / 75));
    EXPECT_EQ(aree.AreaIn("vento_costa.png", x, 75), attesa) << x;
  }
}

TEST(AreeImmagini, EveryAreaLiesInsideItsPicture) {
  const auto aree = AreeImmagini::Leggi(kImg / kFileAreeImmagini);
  ASSERT_FALSE(aree.Tutte().empty());
  std::map<std::string, QImage> immagini;
  for (const auto &a : aree.Tutte()) {
    // try_emplace loads each picture only on its first area. Later areas of the same picture reuse
    // the loaded image.
    auto [it, nuova] = immagini.try_emplace(a.immagine);
    if (nuova) {
      it->second = test::Carica(kImg / a.immagine);
    }
    ASSERT_FALSE(it->second.isNull()) << a.immagine;
    // The right and bottom edges, x + width and y + height, may reach the picture's size but not
    // pass it.
    EXPECT_LE(a.x + a.larghezza, it->second.width()) << a.immagine << " " << a.nome;
    EXPECT_LE(a.y + a.altezza, it->second.height()) << a.immagine << " " << a.nome;
  }
}

// Renders the drawing with one letter hidden: the pixels that change are the letter's, and
// every one of them must fall inside the letter's click area.
TEST(AreeImmagini, EveryLetterIsDrawnInsideItsArea) {
  const auto aree = AreeImmagini::Leggi(kImg / kFileAreeImmagini);
  test::TempDir dir;
  int controllate = 0;
  for (const char *immagine : {"travepiana_2d_0.png", "travepiana_2d_1.png",
                               "traverastremata_2d_0.png", "traverastremata_2d_1.png"}) {
    const QImage intera = test::Carica(kImg / immagine);
    ASSERT_FALSE(intera.isNull()) << immagine;
    const auto attese = aree.Di(immagine);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(test::Disegno(immagine).c_str())) << immagine;
    // The i-th letter group must pair with the i-th area, so the drawing keeps its letters in the
    // same order as the area list.
    const auto lettere = doc.select_nodes("//g[@data-area][text]");
    ASSERT_EQ(lettere.size(), attese.size()) << immagine;
    for (std::size_t i = 0; i < lettere.size(); ++i) {
      const pugi::xml_node g = lettere[i].node();
      const AreaImmagine &area = attese[i];
      ASSERT_EQ(area.nome, g.attribute("data-area").value()) << immagine;
      // The letter is hidden only in the saved copy. The attribute is removed right after saving,
      // so the document is back to its original state for the next letter.
      pugi::xml_attribute vis = g.child("text").append_attribute("visibility");
      vis.set_value("hidden");
      const auto svg = dir / "senza_lettera.svg";
      const auto png = dir / "senza_lettera.png";
      ASSERT_TRUE(doc.save_file(svg.c_str()));
      g.child("text").remove_attribute(vis);
      ASSERT_TRUE(test::Rendi(svg, png));
      const QImage senza = test::Carica(png);
      // A size mismatch would make the pixel comparison meaningless, so it stops the case.
      ASSERT_EQ(senza.size(), intera.size());
      int cambiati = 0;
      for (int y = 0; y < intera.height(); ++y) {
        for (int x = 0; x < intera.width(); ++x) {
          if (intera.pixel(x, y) != senza.pixel(x, y)) {
            ++cambiati;
            EXPECT_TRUE(area.Contiene(x, y))
                << immagine << " " << area.nome << " #" << i << ": pixel " << x << "," << y
                << " fuori dall'area " << area.x << "," << area.y << " " << area.larghezza << "x"
                << area.altezza;
          }
        }
      }
      // More than 20 changed pixels proves the letter is really drawn; an empty diff would pass
      // the area check trivially.
      EXPECT_GT(cambiati, 20) << immagine << " " << area.nome << ": lettera non disegnata";
      ++controllate;
    }
  }
  // Two flat-beam pictures with 5 letters each plus two tapered ones with 9 give 28.
  EXPECT_EQ(controllate, 28);
}

} // namespace
} // namespace borvak
