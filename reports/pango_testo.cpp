/*
 * Lays out and measures report texts with pango on one shared context. Every layout, for measuring
 * or for drawing, comes from CreaLayout on the context from ContestoPango, so sizes computed while
 * paginating match what the PDF writer draws. AltezzaRiga memoises one line's height per font;
 * AltezzaTesto and LarghezzaTesto build a throwaway layout, read its logical extents and release
 * it.
 */
#include "reports/pango_testo.h"

#include <map>
#include <tuple>

#include <pango/pangocairo.h>

namespace borvak::report {

PangoContext *ContestoPango() {
  // Built once, on the first call, as a function-local static, and never freed.
  static PangoContext *contesto = [] {
    PangoFontMap *mappa = pango_cairo_font_map_new();
    PangoContext *c = pango_font_map_create_context(mappa);
    // The context keeps its own reference to the font map, so dropping this one does not free the
    // map.
    g_object_unref(mappa);
    pango_cairo_context_set_resolution(c, 72);
    cairo_font_options_t *opzioni = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opzioni, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opzioni, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(c, opzioni);
    cairo_font_options_destroy(opzioni);
    pango_context_set_round_glyph_positions(c, FALSE);
    return c;
  }();
  return contesto;
}

PangoLayout *CreaLayout(const std::string &testo, const TFont &font, double larghezza, bool aCapo,
                        TAllinea allinea) {
  PangoLayout *layout = pango_layout_new(ContestoPango());
  PangoFontDescription *fd = pango_font_description_new();
  pango_font_description_set_family(fd, font.famiglia.c_str());
  // Pango sizes are in units of PANGO_SCALE (1024) per point, rounded to nearest: 8.3 pt gives
  // 8499.2 + 0.5, so 8499.
  pango_font_description_set_size(fd, static_cast<int>(font.punti * PANGO_SCALE + 0.5));
  pango_font_description_set_weight(fd, font.grassetto ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(fd, font.corsivo ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  // A width of zero or less leaves the layout unbounded, with no wrap, ellipsis or alignment;
  // AltezzaRiga and LarghezzaTesto rely on this to measure the text's natural extent.
  if (larghezza > 0) {
    pango_layout_set_width(layout, static_cast<int>(larghezza * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (!aCapo) {
      // One line: a text too long for its box is cut with an ellipsis, never drawn over its
      // neighbour.
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    pango_layout_set_alignment(layout, allinea == TAllinea::Centro   ? PANGO_ALIGN_CENTER
                                       : allinea == TAllinea::Destra ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT);
  }
  pango_layout_set_text(layout, testo.c_str(), static_cast<int>(testo.size()));
  return layout;
}

double AltezzaRiga(const TFont &font) {
  // Keyed on everything that changes line height; colour is left out. One entry is added per
  // distinct font.
  static std::map<std::tuple<std::string, double, bool, bool>, double> cache;
  const auto chiave = std::make_tuple(font.famiglia, font.punti, font.grassetto, font.corsivo);
  if (const auto i = cache.find(chiave); i != cache.end()) {
    return i->second;
  }
  PangoLayout *layout = CreaLayout("Ag", font, 0, false, TAllinea::Sinistra);
  PangoRectangle logico;
  pango_layout_get_extents(layout, nullptr, &logico);
  g_object_unref(layout);
  const double h = static_cast<double>(logico.height) / PANGO_SCALE;
  cache.emplace(chiave, h);
  return h;
}

double AltezzaTesto(const std::string &testo, const TFont &font, double larghezza, bool aCapo) {
  // A text that can neither wrap nor contain a line break is one line, so the cached height
  // answers without shaping it.
  if (!aCapo && testo.find('\n') == std::string::npos) {
    return AltezzaRiga(font);
  }
  PangoLayout *layout =
      CreaLayout(testo.empty() ? " " : testo, font, larghezza, aCapo, TAllinea::Sinistra);
  PangoRectangle logico;
  pango_layout_get_extents(layout, nullptr, &logico);
  g_object_unref(layout);
  return static_cast<double>(logico.height) / PANGO_SCALE;
}

double LarghezzaTesto(const std::string &testo, const TFont &font) {
  PangoLayout *layout = CreaLayout(testo, font, 0, false, TAllinea::Sinistra);
  PangoRectangle logico;
  pango_layout_get_extents(layout, nullptr, &logico);
  g_object_unref(layout);
  return static_cast<double>(logico.width) / PANGO_SCALE;
}

} // namespace borvak::report
