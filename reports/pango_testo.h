#pragma once
// Text through pango: one context, at 72 dpi so that a font's size in points is its size in
// PDF units, with unhinted metrics so that measuring and drawing agree.

#include <pango/pango.h>

#include "reports/documento.h"

namespace borvak::report {

/// The process's pango context for report texts (made on first use; reports run on one thread).
PangoContext *ContestoPango();
/// A layout of a text in a font, wrapped inside `larghezza` points when aCapo, aligned inside it.
/// The caller unrefs it.
PangoLayout *CreaLayout(const std::string &testo, const TFont &font, double larghezza, bool aCapo,
                        TAllinea allinea);
/// The height in points of one line of text in the font (measured once per font).
double AltezzaRiga(const TFont &font);
/// The height in points of the text as laid out.
double AltezzaTesto(const std::string &testo, const TFont &font, double larghezza, bool aCapo);
/// The width in points of one line of the text.
double LarghezzaTesto(const std::string &testo, const TFont &font);

} // namespace borvak::report
