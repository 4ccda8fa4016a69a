#pragma once
// The laid-out report: pages of positioned text runs, lines, rectangles, polygons and pictures,
// in PDF points (1/72 in) from the top-left corner of an A4 portrait page. The PDF writer draws
// exactly this, so tests read texts, fonts and positions here without rasterising.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/immagine.h"

namespace borvak::report {

/// A font: family, size in points, weight, slant and colour (0xRRGGBB).
struct TFont {
  std::string famiglia = "DejaVu Sans";
  double punti = 9;
  bool grassetto = false;
  bool corsivo = false;
  std::uint32_t colore = 0x000000;

  friend bool operator==(const TFont &, const TFont &) = default;
};

enum class TAllinea { Sinistra, Centro, Destra };

struct TPuntoDoc {
  double x = 0, y = 0;
};

/// One text: its top-left corner, the width of its box (the text wraps inside it when aCapo,
/// and is aligned inside it), and the component it comes from.
struct TTestoDoc {
  std::string nome; ///< the template component's name (empty for texts of drawings)
  std::string testo;
  double x = 0, y = 0, larghezza = 0, altezza = 0;
  TFont font;
  TAllinea allinea = TAllinea::Sinistra;
  bool aCapo = false;
};

struct TLineaDoc {
  std::string nome;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double spessore = 0.5;
  std::uint32_t colore = 0x000000;
  bool tratteggio = false;
};

struct TRettangoloDoc {
  std::string nome;
  double x = 0, y = 0, larghezza = 0, altezza = 0;
  double spessore = 0.5;           ///< 0: no border
  std::uint32_t colore = 0x000000; ///< border colour
  std::optional<std::uint32_t> riempimento;
};

/// An open polyline or a closed polygon.
struct TPoligonoDoc {
  std::vector<TPuntoDoc> punti;
  bool chiuso = false;
  double spessore = 0.5; ///< 0: no outline
  std::uint32_t colore = 0x000000;
  std::optional<std::uint32_t> riempimento;
  bool tratteggio = false;
};

struct TImmagineDoc {
  std::string nome;
  double x = 0, y = 0, larghezza = 0, altezza = 0; ///< the picture as drawn (aspect kept)
  std::shared_ptr<const TPixel> immagine;
};

/// One page; drawn in this order: rectangles, polygons, pictures, lines, texts.
struct TPaginaDoc {
  std::vector<TRettangoloDoc> rettangoli;
  std::vector<TPoligonoDoc> poligoni;
  std::vector<TImmagineDoc> immagini;
  std::vector<TLineaDoc> linee;
  std::vector<TTestoDoc> testi;
};

struct TDocumento {
  double larghezza = 595.2756; ///< A4 portrait, points
  double altezza = 841.8898;
  std::string titolo;
  std::vector<TPaginaDoc> pagine;
};

inline constexpr double kPuntiPerPollice = 72.0;
inline constexpr double kMmPerPollice = 25.4;

} // namespace borvak::report
