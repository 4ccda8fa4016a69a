/*
 * Draws a laid-out document into a PDF with cairo, writing it beside the target under a temporary
 * name and then renaming it over. ScriviPdf makes a PDF surface that streams through Scrivi into
 * an ofstream, passes each page to Disegna with one CacheLayout shared by all pages, and checks
 * both cairo's status and the stream before the rename. Disegna paints shape kinds in a fixed
 * order, so later kinds lie over earlier ones.
 */
#include "reports/pdf.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <unordered_map>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include "foundations/errors.h"
#include "reports/modello.h"
#include "reports/pango_testo.h"

namespace borvak::report {

namespace {

// Colours are 0xRRGGBB with the top byte ignored: 0x3366CC gives 0.2, 0.4, 0.8.
void Colore(cairo_t *cr, std::uint32_t c) {
  cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                       (c & 0xFF) / 255.0);
}

/// The picture as a cairo surface (premultiplied ARGB).
cairo_surface_t *Superficie(const TPixel &p) {
  // Pixels go straight into cairo's buffer, flushed before and marked dirty after as cairo
  // requires for direct access; destination rows step by cairo's stride, source rows are packed.
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.larghezza, p.altezza);
  cairo_surface_flush(s);
  unsigned char *dati = cairo_image_surface_get_data(s);
  const int passo = cairo_image_surface_get_stride(s);
  for (int y = 0; y < p.altezza; ++y) {
    auto *riga = reinterpret_cast<std::uint32_t *>(dati + static_cast<std::ptrdiff_t>(y) * passo);
    const std::uint8_t *src = p.righe.data() + static_cast<std::size_t>(y) *
                                                   static_cast<std::size_t>(p.larghezza) *
                                                   static_cast<std::size_t>(p.canali);
    for (int x = 0; x < p.larghezza; ++x, src += p.canali) {
      // Without alpha, or with fewer than four channels, every pixel is opaque.
      const std::uint32_t a = p.alfa && p.canali == 4 ? src[3] : 255;
      const auto pre = [a](std::uint8_t v) {
        // Premultiplies with rounding: v = 200 at a = 128 gives (25600 + 127) / 255 = 100; at a =
        // 255 every v is unchanged.
        return (static_cast<std::uint32_t>(v) * a + 127) / 255;
      };
      riga[x] = (a << 24) | (pre(src[0]) << 16) | (pre(src[1]) << 8) | pre(src[2]);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// cairo's write callback; a failed stream makes cairo record a write error, which ScriviPdf reads
// after finishing the surface.
cairo_status_t Scrivi(void *chiusura, const unsigned char *dati, unsigned int n) {
  auto &out = *static_cast<std::ofstream *>(chiusura);
  out.write(reinterpret_cast<const char *>(dati), n);
  return out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

/// The laid-out texts of one document, by text, font, box and alignment: a report repeats the
/// same short texts (coefficients, acronyms, captions) thousands of times, and shaping them once
/// is most of the cost of writing it.
class CacheLayout {
public:
  CacheLayout() = default;
  CacheLayout(const CacheLayout &) = delete;
  CacheLayout &operator=(const CacheLayout &) = delete;
  ~CacheLayout() {
    for (auto &[chiave, layout] : layout_) {
      g_object_unref(layout);
    }
  }
  // Text and family are joined with NUL separators, so "ab" in family "c" differs from "a" in
  // "bc"; size and width go in as thousandths, 9.5 pt as 9500. Position and colour stay out of the
  // key because Disegna sets them at each draw.
  PangoLayout *Di(const TTestoDoc &t) {
    std::string chiave = t.testo;
    chiave += '\0';
    chiave += t.font.famiglia;
    chiave += '\0';
    // Sizes to a thousandth of a point: closer ones lay out alike.
    chiave += std::to_string(std::lround(t.font.punti * 1000)) + (t.font.grassetto ? "g" : "") +
              (t.font.corsivo ? "c" : "") + std::to_string(std::lround(t.larghezza * 1000)) +
              (t.aCapo ? "w" : "") + std::to_string(static_cast<int>(t.allinea));
    if (const auto i = layout_.find(chiave); i != layout_.end()) {
      return i->second;
    }
    // Past 20000 entries every layout is released and the map cleared, so a pointer from an
    // earlier call is valid only until the next call; Disegna draws each before asking for
    // another.
    if (layout_.size() >= 20000) {
      for (auto &[k, layout] : layout_) {
        g_object_unref(layout);
      }
      layout_.clear();
    }
    PangoLayout *layout = CreaLayout(t.testo, t.font, t.larghezza, t.aCapo, t.allinea);
    layout_.emplace(std::move(chiave), layout);
    return layout;
  }

private:
  std::unordered_map<std::string, PangoLayout *> layout_;
};

// Rectangles, polygons, images, lines and texts are drawn in that order, each kind over the
// earlier ones.
void Disegna(cairo_t *cr, const TPaginaDoc &pg, CacheLayout &cache) {
  for (const TRettangoloDoc &r : pg.rettangoli) {
    cairo_rectangle(cr, r.x, r.y, r.larghezza, r.altezza);
    if (r.riempimento) {
      Colore(cr, *r.riempimento);
      cairo_fill_preserve(cr);
    }
    if (r.spessore > 0) {
      Colore(cr, r.colore);
      cairo_set_line_width(cr, r.spessore);
      cairo_stroke(cr);
    }
    // fill_preserve kept the path for the stroke; this clears it when no stroke consumed it.
    cairo_new_path(cr);
  }
  for (const TPoligonoDoc &p : pg.poligoni) {
    if (p.punti.empty()) {
      continue;
    }
    cairo_move_to(cr, p.punti[0].x, p.punti[0].y);
    for (std::size_t i = 1; i < p.punti.size(); ++i) {
      cairo_line_to(cr, p.punti[i].x, p.punti[i].y);
    }
    if (p.chiuso) {
      cairo_close_path(cr);
    }
    if (p.riempimento) {
      Colore(cr, *p.riempimento);
      cairo_fill_preserve(cr);
    }
    if (p.spessore > 0) {
      const double tratto[] = {3.0, 2.0};
      // Dashes of 3 on and 2 off in user units when tratteggio is set, a count of 0 for solid; the
      // reset after the stroke keeps later lines solid.
      cairo_set_dash(cr, tratto, p.tratteggio ? 2 : 0, 0);
      Colore(cr, p.colore);
      cairo_set_line_width(cr, p.spessore);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_new_path(cr);
  }
  for (const TImmagineDoc &im : pg.immagini) {
    cairo_surface_t *s = Superficie(*im.immagine);
    cairo_save(cr);
    cairo_translate(cr, im.x, im.y);
    // A new surface per image, scaled to its box: a 200-pixel-wide picture in a 100-wide box gets
    // 0.5; save and restore undo the transform.
    cairo_scale(cr, im.larghezza / im.immagine->larghezza, im.altezza / im.immagine->altezza);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
  }
  for (const TLineaDoc &l : pg.linee) {
    cairo_move_to(cr, l.x1, l.y1);
    cairo_line_to(cr, l.x2, l.y2);
    Colore(cr, l.colore);
    cairo_set_line_width(cr, l.spessore);
    cairo_stroke(cr);
  }
  for (const TTestoDoc &t : pg.testi) {
    PangoLayout *layout = cache.Di(t);
    Colore(cr, t.font.colore);
    cairo_move_to(cr, t.x, t.y);
    pango_cairo_show_layout(cr, layout);
  }
}

} // namespace

void ScriviPdf(const TDocumento &documento, const std::filesystem::path &file) {
  static std::atomic<unsigned> contatore{0};
  std::filesystem::path temporaneo = file;
  // The pid separates processes and the counter separates calls within one:
  // "relazione.pdf.tmp-4321-0", then "-1".
  temporaneo += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(contatore++);
  {
    std::ofstream out(temporaneo, std::ios::binary | std::ios::trunc);
    if (!out) {
      throw IoError(file, "Impossibile scrivere la relazione \"" + file.string() + "\".");
    }
    cairo_surface_t *s =
        cairo_pdf_surface_create_for_stream(Scrivi, &out, documento.larghezza, documento.altezza);
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, documento.titolo.c_str());
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "Borvak");
    cairo_t *cr = cairo_create(s);
    CacheLayout cache;
    for (const TPaginaDoc &pg : documento.pagine) {
      Disegna(cr, pg, cache);
      cairo_show_page(cr);
    }
    // The drawing status is read before the context goes; finishing the surface flushes the rest
    // of the PDF through Scrivi, so the surface status, read only when drawing succeeded, covers
    // those writes.
    cairo_status_t stato = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    if (stato == CAIRO_STATUS_SUCCESS) {
      stato = cairo_surface_status(s);
    }
    cairo_surface_destroy(s);
    out.close();
    if (stato != CAIRO_STATUS_SUCCESS || !out) {
      std::error_code ec;
      // Removal errors go into ec so that the IoError is what escapes.
      std::filesystem::remove(temporaneo, ec);
      throw IoError(file, "Impossibile scrivere la relazione \"" + file.string() +
                              "\": " + cairo_status_to_string(stato) + ".");
    }
  }
  std::error_code ec;
  // The target changes only here; on failure the temporary is removed and the target is not
  // touched.
  std::filesystem::rename(temporaneo, file, ec);
  if (ec) {
    std::filesystem::remove(temporaneo, ec);
    throw IoError(file, "Impossibile scrivere la relazione \"" + file.string() + "\".");
  }
}

void TProgettoReport::Esegui(const std::filesystem::path &pdf) const { ScriviPdf(Impagina(), pdf); }

} // namespace borvak::report
