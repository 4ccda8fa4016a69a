/*
 * Decodes pictures with a gdk-pixbuf loader into packed 8-bit RGB rows. DecodificaImmagine feeds
 * all the bytes in one write, lets the size-prepared handler refuse an oversize picture before its
 * pixels are allocated, and copies the rows without their padding. CaricaImmagine checks a file's
 * size, reads it and hands the bytes over. Each failure gives a null pointer.
 */
#include "reports/immagine.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace borvak::report {

namespace {

/// Called by the loader once the picture's size is known and before its pixels are allocated:
/// a size of zero makes every gdk-pixbuf loader stop with an error.
void ControllaDimensioni(GdkPixbufLoader *loader, gint larghezza, gint altezza, gpointer dati) {
  bool &troppoGrande = *static_cast<bool *>(dati);
  if (larghezza <= 0 || altezza <= 0 || larghezza > kLatoMassimo || altezza > kLatoMassimo ||
      static_cast<long long>(larghezza) * altezza > kPixelMassimi) {
    troppoGrande = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }
}

} // namespace

std::shared_ptr<const TPixel> DecodificaImmagine(std::span<const std::uint8_t> dati) {
  if (dati.empty() || dati.size() > kByteMassimi) {
    return nullptr;
  }
  GdkPixbufLoader *loader = gdk_pixbuf_loader_new();
  bool troppoGrande = false;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(ControllaDimensioni), &troppoGrande);
  GError *errore = nullptr;
  // Errors are only cleared; ok alone decides the outcome.
  bool ok = gdk_pixbuf_loader_write(loader, dati.data(), dati.size(), &errore);
  if (errore != nullptr) {
    g_clear_error(&errore);
  }
  // close runs even after a failed write, and its result is combined with the write's.
  ok = gdk_pixbuf_loader_close(loader, &errore) && ok;
  if (errore != nullptr) {
    g_clear_error(&errore);
  }
  std::shared_ptr<TPixel> pixel;
  GdkPixbuf *pb = ok && !troppoGrande ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // Only 8-bit RGB pixbufs are copied; any other layout leaves the result null.
  if (pb != nullptr && gdk_pixbuf_get_bits_per_sample(pb) == 8 &&
      gdk_pixbuf_get_colorspace(pb) == GDK_COLORSPACE_RGB) {
    pixel = std::make_shared<TPixel>();
    pixel->larghezza = gdk_pixbuf_get_width(pb);
    pixel->altezza = gdk_pixbuf_get_height(pb);
    pixel->canali = gdk_pixbuf_get_n_channels(pb);
    pixel->alfa = gdk_pixbuf_get_has_alpha(pb) != 0;
    pixel->bitPerCampione = 8;
    // The rowstride may exceed width·channels; copying riga bytes per row drops the padding, e.g.
    // width 3 RGB keeps 9 bytes of a 12-byte stride.
    const int passo = gdk_pixbuf_get_rowstride(pb);
    const std::size_t riga = static_cast<std::size_t>(pixel->larghezza) * pixel->canali;
    const guint8 *p = gdk_pixbuf_read_pixels(pb);
    pixel->righe.resize(riga * static_cast<std::size_t>(pixel->altezza));
    for (int y = 0; y < pixel->altezza; ++y) {
      std::copy_n(p + static_cast<std::ptrdiff_t>(y) * passo, riga,
                  pixel->righe.begin() + static_cast<std::ptrdiff_t>(riga * y));
    }
  }
  // The pixbuf belongs to the loader and goes with it; its pixels have already been copied.
  g_object_unref(loader);
  return pixel;
}

std::shared_ptr<const TPixel> CaricaImmagine(const std::filesystem::path &file) {
  std::error_code ec;
  const auto dimensione = std::filesystem::file_size(file, ec);
  // The size is checked before reading, so an oversize file is never read into memory.
  if (ec || dimensione == 0 || dimensione > kByteMassimi) {
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> dati((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  // A stream that failed without reaching end of file gives null, e.g. a file that could not be
  // opened.
  if (!in.good() && !in.eof()) {
    return nullptr;
  }
  return DecodificaImmagine(dati);
}

} // namespace borvak::report
