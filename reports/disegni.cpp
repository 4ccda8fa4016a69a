/*
 * Draws a beam's side view as strokes, in inches from the box's top-left corner. Tratti collects
 * the strokes in the order they are added, and its arrow and dimension helpers are built from its
 * lines, polygons and texts. VistaLaterale reads the depths by testing the element's dynamic type,
 * then draws the outline, the two bearing plates with a hinge and a roller, the dimensions, and
 * last the manual loads. The loads are stacked in rows so that overlapping ones do not collide. A
 * span that is not positive and finite gives no strokes.
 */
#include "reports/disegni.h"

#include <algorithm>
#include <cmath>

#include "foundations/numfmt.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"

namespace borvak {

using report::TAllinea;
using report::TFont;
using report::TPuntoDoc;
using report::TTratto;

namespace {

// Palette as 0xRRGGBB: wood fill, outline (the default border of polygons), loads and dimensions.
constexpr std::uint32_t kLegno = 0xE9D3A8;
constexpr std::uint32_t kContorno = 0x5A3E1B;
constexpr std::uint32_t kCarico = 0x1F3A5F;
constexpr std::uint32_t kQuota = 0x404040;

TFont Etichetta(bool grassetto = false, std::uint32_t colore = kQuota) {
  return TFont{"DejaVu Sans", 7, grassetto, false, colore};
}

// Keeps the strokes in v in the order they are added, which is the order they are returned and
// later drawn.
class Tratti {
public:
  void Linea(std::vector<TPuntoDoc> p, double spessore = 0.6, std::uint32_t colore = kQuota) {
    TTratto t;
    t.tipo = TTratto::Tipo::Linea;
    t.punti = std::move(p);
    t.spessore = spessore;
    t.colore = colore;
    v.push_back(std::move(t));
  }
  void Poligono(std::vector<TPuntoDoc> p, std::uint32_t riempimento, double spessore = 0.6,
                std::uint32_t colore = kContorno) {
    TTratto t;
    t.tipo = TTratto::Tipo::Poligono;
    t.punti = std::move(p);
    t.spessore = spessore;
    t.colore = colore;
    t.riempimento = riempimento;
    v.push_back(std::move(t));
  }
  void Testo(double x, double y, std::string s, TAllinea a, TFont f = Etichetta()) {
    TTratto t;
    t.tipo = TTratto::Tipo::Testo;
    t.punti = {{x, y}};
    t.testo = std::move(s);
    t.allinea = a;
    t.font = std::move(f);
    v.push_back(std::move(t));
  }
  /// A vertical arrow whose tip is at (x, y), pointing down, of the given length.
  void Freccia(double x, double y, double lunghezza, double spessore = 0.6) {
    // The shaft runs from y − lunghezza down to the tip; the head is a filled triangle 0.07 in
    // tall and 0.05 in wide with no outline.
    Linea({{x, y - lunghezza}, {x, y}}, spessore, kCarico);
    Poligono({{x, y}, {x - 0.025, y - 0.07}, {x + 0.025, y - 0.07}}, kCarico, 0, kCarico);
  }
  /// A dimension line between x1 and x2 at height y with its ticks and its text above.
  void Quota(double x1, double x2, double y, const std::string &testo) {
    Linea({{x1, y}, {x2, y}}, 0.4);
    // Each end gets an oblique tick across the line and a short vertical mark 0.12 in tall; the
    // text is centred 0.15 in above the line.
    for (const double x : {x1, x2}) {
      Linea({{x - 0.03, y + 0.03}, {x + 0.03, y - 0.03}}, 0.6);
      Linea({{x, y - 0.06}, {x, y + 0.06}}, 0.3);
    }
    Testo((x1 + x2) / 2, y - 0.15, testo, TAllinea::Centro);
  }

  std::vector<TTratto> v;
};

} // namespace

std::vector<TTratto> VistaLaterale(const TElemento_Trave &e, const TSetOfLoads &carichi,
                                   double larghezza, double altezza) {
  Tratti d;
  // A span that is not positive, or is NaN or infinite, would make sx and the taper in Ytop
  // meaningless, so nothing is drawn.
  if (!(e.l > 0) || !std::isfinite(e.l)) {
    return d.v;
  }
  double h1 = 0, h2 = 0;
  std::string quotaH1, quotaH2;
  // A tapered beam gives two end depths and two labels; a plain beam gives one depth for both ends
  // and only the right label. Any other element leaves the depths at 0 and the labels empty.
  if (const auto *r = dynamic_cast<const TElemento_TraveRastremata *>(&e)) {
    h1 = r->H1 / 1000.0;
    h2 = r->H2 / 1000.0;
    quotaH1 = "h₁ = " + FormatoIntero(r->H1) + " mm";
    quotaH2 = "h₂ = " + FormatoIntero(r->H2) + " mm";
  } else if (const auto *p = dynamic_cast<const TElemento_Travepiana *>(&e)) {
    h1 = h2 = p->H / 1000.0;
    quotaH2 = "h = " + FormatoIntero(p->H) + " mm";
  }
  const double x0 = 0.75, x1 = larghezza - 0.75;
  const double sx = (x1 - x0) / e.l;
  // The 1 mm floor keeps sy finite when no depth is known. E.g. h1 = 300 mm and h2 = 600 mm give
  // sy = 0.75, so the ends are drawn 0.225 and 0.45 in tall.
  const double hMax = std::max({h1, h2, 1e-3});
  const double sy = 0.45 / hMax; // depths not to scale: the deepest end drawn 0.45 in
  const double yb = altezza - 0.75;
  auto X = [&](double z) { return x0 + std::clamp(z, 0.0, e.l) * sx; };
  // The top edge is interpolated linearly from h1 at z = 0 to h2 at z = l; yb is the bottom edge,
  // 0.75 in above the box's bottom.
  auto Ytop = [&](double z) { return yb - (h1 + (h2 - h1) * z / e.l) * sy; };

  // The beam.
  d.Poligono({{x0, yb}, {x1, yb}, {x1, Ytop(e.l)}, {x0, Ytop(0)}}, kLegno, 0.9);
  // Bearings and constraints: a hinge (triangle on a hatched base) and a roller (triangle on a
  // line with a gap).
  const double la = e.la / 1000.0, lb = e.lb / 1000.0;
  // la and lb are in mm, converted to metres; each constraint symbol sits at the middle of its
  // bearing plate.
  const double za = la / 2, zb = e.l - lb / 2;
  d.Poligono({{X(0), yb}, {X(la), yb}, {X(la), yb + 0.035}, {X(0), yb + 0.035}}, 0x9A9A9A, 0.4,
             0x404040);
  d.Poligono({{X(e.l - lb), yb}, {X(e.l), yb}, {X(e.l), yb + 0.035}, {X(e.l - lb), yb + 0.035}},
             0x9A9A9A, 0.4, 0x404040);
  for (int i = 0; i < 2; ++i) {
    const double x = X(i == 0 ? za : zb);
    const double y = yb + 0.035;
    // statico == 0 puts the hinge on the left and the roller on the right; any other value swaps
    // them.
    const bool cerniera = (i == 0) == (e.statico == 0);
    d.Poligono({{x, y}, {x - 0.08, y + 0.14}, {x + 0.08, y + 0.14}}, 0xFFFFFF, 0.7, 0x202020);
    if (cerniera) {
      d.Linea({{x - 0.13, y + 0.14}, {x + 0.13, y + 0.14}}, 0.8, 0x202020);
      for (int k = 0; k < 5; ++k) {
        const double xs = x - 0.12 + 0.06 * k;
        d.Linea({{xs, y + 0.14}, {xs - 0.04, y + 0.19}}, 0.4, 0x202020);
      }
    } else {
      d.Linea({{x - 0.13, y + 0.17}, {x + 0.13, y + 0.17}}, 0.8, 0x202020);
    }
    d.Testo(x, y + 0.2, cerniera ? "appoggio" : "carrello", TAllinea::Centro);
  }
  // Dimensions: span, bearings, depths.
  d.Quota(X(0), X(e.l), yb + 0.62, "L = " + FormatoF(e.l, 15, 3) + " m");
  d.Testo(X(0) - 0.05, yb + 0.02, "l₁ = " + FormatoIntero(e.la) + " mm", TAllinea::Destra);
  d.Testo(X(e.l) + 0.05, yb + 0.02, "l₂ = " + FormatoIntero(e.lb) + " mm", TAllinea::Sinistra);
  // Only a tapered beam has a left depth label; a plain beam shows h at the right end alone.
  if (!quotaH1.empty()) {
    d.Testo(X(0) - 0.05, Ytop(0) - 0.02, quotaH1, TAllinea::Destra);
  }
  d.Testo(X(e.l) + 0.05, Ytop(e.l) - 0.02, quotaH2, TAllinea::Sinistra);
  d.Testo(larghezza - 0.05, 0.02, "altezze non in scala", TAllinea::Destra,
          TFont{"DejaVu Sans", 6.5, false, true, 0x707070});

  // The user's loads, on up to four rows so that loads over the same stretch do not overlap.
  std::vector<double> fineRiga;
  // The loads start 0.08 in above the higher end of the top edge, since a smaller y is higher.
  const double alto = std::min(Ytop(0), Ytop(e.l)) - 0.08;
  for (const TCarico &q : carichi.Loads) {
    // Only loads flagged manuale are drawn.
    if (!q.manuale) {
      continue;
    }
    // The ends are ordered and clamped to the span, so reversed or overrunning loads still draw
    // over the beam.
    const double a = std::clamp(std::min(q.ziXYProj, q.zfXYProj), 0.0, e.l);
    const double b = std::clamp(std::max(q.ziXYProj, q.zfXYProj), 0.0, e.l);
    const double xa = X(a), xb = X(b);
    std::size_t riga = 0;
    // fineRiga holds each row's right end in inches. A load takes the first row whose last item
    // ends at least 0.35 in before its start. E.g. rows ending at 3.0 and 1.5 and a load starting
    // at 2.0: row 0 is busy (3.0 > 1.65) and row 1 fits.
    while (riga < fineRiga.size() && fineRiga[riga] > xa - 0.35) {
      ++riga;
    }
    if (riga == fineRiga.size()) {
      // With four rows in use, the load goes into the row ending leftmost and may overlap what is
      // there.
      if (fineRiga.size() == 4) {
        riga = static_cast<std::size_t>(std::min_element(fineRiga.begin(), fineRiga.end()) -
                                        fineRiga.begin());
      } else {
        fineRiga.push_back(0);
      }
    }
    // Even a point load reserves 0.35 in, so that its label has room.
    fineRiga[riga] = std::max(xb, xa + 0.35);
    // Each row sits 0.27 in above the previous one.
    const double base = alto - 0.27 * static_cast<double>(riga);
    // A distributed load gets a band 0.2 in tall with arrows about 0.22 in apart, at least two;
    // e.g. 1.0 in wide gives 5 arrows 0.25 in apart.
    if (b - a > 1e-9) {
      const double cima = base - 0.2;
      d.Poligono({{xa, base}, {xb, base}, {xb, cima}, {xa, cima}}, 0xDCE6F2, 0.5, kCarico);
      const int frecce = std::max(2, static_cast<int>((xb - xa) / 0.22) + 1);
      for (int k = 0; k < frecce; ++k) {
        d.Freccia(xa + (xb - xa) * k / (frecce - 1), base, 0.2, 0.4);
      }
      d.Testo(xa + 0.03, cima - 0.13, q.acronimo, TAllinea::Sinistra, Etichetta(true, kCarico));
    } else {
      // A concentrated load gets a single, thicker 0.25 in arrow.
      d.Freccia(xa, base, 0.25, 1.0);
      d.Testo(xa + 0.04, base - 0.3, q.acronimo, TAllinea::Sinistra, Etichetta(true, kCarico));
    }
  }
  return d.v;
}

} // namespace borvak
