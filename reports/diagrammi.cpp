/*
 * Turns envelope data into report strokes, in inches from the box's top-left corner. Each diagram
 * gets an equal horizontal strip of the box holding its title, a solid axis, dashed verticals at
 * the beam's ends and the two abscissa labels. The filled band between the minimum and maximum
 * curves follows, with a diamond marker and a label at each extreme. Linea and Testo only fill a
 * TTratto; DisegnaInviluppi appends the strokes in drawing order. A diagram with fewer than two
 * usable samples, or whose values are all zero or not finite, gets a centred note instead of
 * curves.
 */
#include "reports/diagrammi.h"

#include <algorithm>
#include <cmath>

#include "foundations/numfmt.h"

namespace borvak {

using report::TAllinea;
using report::TFont;
using report::TPuntoDoc;
using report::TTratto;

namespace {

// Fills a stroke from its points and pen; tipo is left as TTratto sets it by default.
TTratto Linea(std::vector<TPuntoDoc> p, double spessore, std::uint32_t colore,
              bool tratteggio = false) {
  TTratto t;
  t.punti = std::move(p);
  t.spessore = spessore;
  t.colore = colore;
  t.tratteggio = tratteggio;
  return t;
}

// A text stroke anchored at one point; the alignment says which side of the anchor the text lies
// on, and the layout shifts it by its measured width. By default it is 7-point regular dark grey.
TTratto Testo(double x, double y, std::string s, TAllinea a, bool grassetto = false,
              std::uint32_t colore = 0x303030, double punti = 7) {
  TTratto t;
  t.tipo = TTratto::Tipo::Testo;
  t.punti = {{x, y}};
  t.testo = std::move(s);
  t.allinea = a;
  t.font = TFont{"DejaVu Sans", punti, grassetto, false, colore};
  return t;
}

} // namespace

std::vector<TTratto> DisegnaInviluppi(const std::vector<TDiagrammaInviluppo> &diagrammi, double l,
                                      double larghezza, double altezza) {
  std::vector<TTratto> v;
  // No diagrams, or a length that is not positive (NaN included, through the negated test), gives
  // no strokes; this also keeps the division by l in X finite.
  if (diagrammi.empty() || !(l > 0)) {
    return v;
  }
  // These are the same 0.75 in margins as VistaLaterale uses, so an abscissa lands at the same x
  // in both drawings when their boxes share a width.
  const double x0 = 0.75, x1 = larghezza - 0.75;
  const double passo = altezza / static_cast<double>(diagrammi.size());
  // Maps z in metres to inches after clamping it to [0, l]; e.g. l = 5 and larghezza = 6.5: z = 2
  // gives 0.75 + 0.4·5 = 2.75.
  auto X = [&](double z) { return x0 + std::clamp(z, 0.0, l) / l * (x1 - x0); };
  for (std::size_t i = 0; i < diagrammi.size(); ++i) {
    const TDiagrammaInviluppo &d = diagrammi[i];
    const double top = passo * static_cast<double>(i);
    v.push_back(Testo(0.05, top + 0.02, d.titolo, TAllinea::Sinistra, true, 0x1F3A5F, 7.5));
    // Room above the curves for the title and a label, below them for a label.
    const double semi = (passo - 0.8) / 2;
    const double asse = top + 0.42 + semi;
    v.push_back(Linea({{x0, asse}, {x1, asse}}, 0.6, 0x202020));
    for (const double z : {0.0, l}) {
      v.push_back(Linea({{X(z), asse - semi}, {X(z), asse + semi}}, 0.3, 0x909090, true));
    }
    // The abscissae of the ends beside the axis, clear of the curves and their labels.
    v.push_back(Testo(X(0) - 0.1, asse - 0.07, "z = 0", TAllinea::Destra));
    v.push_back(Testo(X(l) + 0.1, asse - 0.07, FormatoF(l, 15, 3) + " m", TAllinea::Sinistra));
    // Uses only the samples that all three arrays have, so arrays of different lengths are cut to
    // the shortest.
    const std::size_t n = std::min({d.x.size(), d.minimo.size(), d.massimo.size()});
    if (n < 2) {
      v.push_back(Testo((x0 + x1) / 2, asse - 0.16, "nessuna combinazione di questa famiglia",
                        TAllinea::Centro));
      continue;
    }
    // ampiezza is the largest magnitude over both curves, so the tallest value reaches exactly
    // semi from the axis.
    double ampiezza = 0;
    for (std::size_t k = 0; k < n; ++k) {
      ampiezza = std::max({ampiezza, std::abs(d.minimo[k]), std::abs(d.massimo[k])});
    }
    // Zero, NaN or infinity here would leave Y dividing by nothing or producing non-finite points.
    if (!(ampiezza > 0) || !std::isfinite(ampiezza)) {
      v.push_back(Testo((x0 + x1) / 2, asse - 0.16, "diagramma nullo", TAllinea::Centro));
      continue;
    }
    // Page y grows downward, so positive values go up (−1) unless the diagram asks for them below.
    const double verso = d.positiviInBasso ? 1 : -1;
    auto Y = [&](double valore) { return asse + verso * valore / ampiezza * semi; };
    // The band between the two curves, then each curve.
    TTratto fascia;
    fascia.tipo = TTratto::Tipo::Poligono;
    fascia.spessore = 0;
    fascia.riempimento = 0xDCE6F2;
    std::vector<TPuntoDoc> sopra, sotto;
    for (std::size_t k = 0; k < n; ++k) {
      sopra.push_back({X(d.x[k]), Y(d.massimo[k])});
      sotto.push_back({X(d.x[k]), Y(d.minimo[k])});
    }
    // The outline runs along the maximum curve left to right, then back along the minimum curve
    // right to left, closing the band between the two ends.
    fascia.punti = sopra;
    fascia.punti.insert(fascia.punti.end(), sotto.rbegin(), sotto.rend());
    v.push_back(std::move(fascia));
    v.push_back(Linea(sopra, 0.8, 0x1F3A5F));
    v.push_back(Linea(sotto, 0.8, 0x8C2D19));
    // The extremes: a marker, the value with its unit, the abscissa and the combination.
    const auto Marca = [&](const TDiagrammaInviluppo::Estremo &e, const std::string &nome,
                           std::uint32_t colore) {
      // An extreme that is zero relative to ampiezza gets no marker and no label, e.g. the minimum
      // of an envelope that never goes negative.
      if (std::abs(e.valore) <= ampiezza * 1e-9) {
        return;
      }
      const double xm = X(e.ascissa), ym = Y(e.valore);
      TTratto punto;
      punto.tipo = TTratto::Tipo::Poligono;
      punto.punti = {{xm - 0.03, ym}, {xm, ym - 0.03}, {xm + 0.03, ym}, {xm, ym + 0.03}};
      punto.spessore = 0;
      punto.riempimento = colore;
      v.push_back(std::move(punto));
      // The value is printed scaled by scala with decimali decimals, and the abscissa in metres
      // with three decimals; the combination number appears only when it is known (from 1).
      std::string testo = nome + " = " + FormatoF(e.valore * d.scala, 15, d.decimali) + " " +
                          d.unita + " a z = " + FormatoF(e.ascissa, 15, 3) + " m";
      if (e.combinazione > 0) {
        testo += " (comb. " + FormatoIntero(e.combinazione) + ")";
      }
      // Labels in the right half are right-aligned on the marker's left, so they stay inside the
      // box. Markers above the axis get their label 0.15 in above them; the others get it just
      // below.
      const bool destra = xm > (x0 + x1) / 2;
      const double yt = ym < asse ? ym - 0.15 : ym + 0.04;
      v.push_back(Testo(xm + (destra ? -0.06 : 0.06), yt, testo,
                        destra ? TAllinea::Destra : TAllinea::Sinistra, false, colore));
    };
    Marca(d.estremoMassimo, d.simbolo + "max", 0x1F3A5F);
    Marca(d.estremoMinimo, d.simbolo + "min", 0x8C2D19);
  }
  return v;
}

} // namespace borvak
