/*
 * Fills a DXF template line by line with a beam's measures. MisureDi checks the geometry and
 * reduces either beam kind to one Misure record. Coordinate turns that record into the drawing's
 * point arrays. CompilaModelloDxf replaces each placeholder line with a point, a dimension text or
 * a fixed string and copies every other line. EsportaDxf reads the template, compiles it in memory
 * and only then writes the target.
 */
#include "model/esporta_dxf.h"

#include <stdexcept>

#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/geometria.h"

namespace borvak {
namespace fs = std::filesystem;
namespace {

/// The beam's measures the drawing needs, the same for both kinds.
struct Misure {
  double lm = 0;     ///< span, m
  int B = 0;         ///< width, mm
  int a = 0;         ///< bearing length at end 1, mm
  int b = 0;         ///< bearing length at end 2, mm
  int H1 = 0;        ///< depth at end 1 (H for the flat beam)
  int H2 = 0;        ///< depth at end 2 (H for the flat beam)
  double hMezzo = 0; ///< depth at mid-span
  double angolo = 0; ///< slope of the top edge, degrees (0 for the flat beam)
  bool rastremata = false;
};

Misure MisureDi(const TElemento_Trave &trave) {
  // Geometry is checked first, so the point formulas never see a non-positive span or negative
  // bearings.
  ControllaGeometria(trave);
  Misure m;
  m.lm = trave.l;
  m.B = trave.Bbase;
  m.a = trave.la;
  m.b = trave.lb;
  if (const auto *piana = dynamic_cast<const TElemento_Travepiana *>(&trave)) {
    m.H1 = piana->H;
    m.H2 = piana->H;
    m.hMezzo = piana->H;
  } else if (const auto *r = dynamic_cast<const TElemento_TraveRastremata *>(&trave)) {
    m.H1 = r->H1;
    m.H2 = r->H2;
    // The mean of the two end depths, kept as a double: 351 and 650 give 500.5, with no truncation
    // to an integer.
    m.hMezzo = r->H1 + (r->H2 - r->H1) / 2.0;
    m.angolo = r->alfa;
    m.rastremata = true;
  } else {
    throw std::invalid_argument("Esportazione DXF: tipo di trave non previsto.");
  }
  return m;
}

CoordinateDxf Coordinate(const Misure &m) {
  CoordinateDxf c;
  auto &X = c.X;
  auto &Y = c.Y;
  // The side view starts at four widths, leaving room for the cross-section drawn from 0 to B.
  const double B4 = 4.0 * m.B;
  const double L = m.lm * 1000;
  const double a = m.a;
  const double b = m.b;
  const double h = m.H2; // the flat beam's H, the tapered beam's H2

  X[0] = 0;
  X[1] = m.B / 2.0;
  X[2] = m.B;
  // The end-1 bearing runs from point 4 (4B) to point 10 (4B + a). Its centre is point 7, its
  // fifths are points 5, 6, 8 and 9, and points 3 and 11 lie half a bearing outside it. Example
  // with B = 200 and a = 100: X3 = 750, X5 = 820, X10 = 900, X11 = 950.
  X[3] = B4 - a / 2;
  X[4] = B4;
  X[5] = B4 + a / 5;
  X[6] = X[5] + a / 5;
  X[7] = B4 + a / 2;
  X[8] = X[6] + a / 5;
  X[9] = X[8] + a / 5;
  X[10] = B4 + a;
  X[11] = X[10] + a / 2;
  X[12] = B4 + L / 2;
  // Points 13 and 16 lie in the last quarter of the span, with 14 and 15 an eighth of h inside
  // them. Example with L = 10000 and B4 = 800: X13 = 800 + 5000 + 2500 − 625 = 7675 and X16 =
  // 8925.
  X[13] = B4 + L / 2 + L / 4 - L / 16;
  X[14] = X[13] + h / 8;
  X[15] = X[13] + L / 8 - h / 8;
  X[16] = X[13] + L / 8;
  // A fixed 700 mm before the side view's right end, whatever the span.
  X[17] = B4 + L - 700;
  // The end-2 bearing mirrors end 1's, ending at 4B + L (point 25). It starts at point 19, its
  // fifths are points 20, 21, 23 and 24, and its centre is point 22. Points 18 and 26 lie half a
  // bearing before and after it.
  X[18] = B4 + L - b - b / 2;
  X[19] = B4 + L - b;
  X[20] = X[19] + b / 5;
  X[21] = X[20] + b / 5;
  X[22] = X[19] + b / 2;
  X[23] = X[21] + b / 5;
  X[24] = X[23] + b / 5;
  X[25] = B4 + L;
  X[26] = X[25] + b / 2;
  // Fixed offsets of 155 and 100 mm beyond each end of the side view.
  X[27] = X[25] + 155;
  X[28] = B4 - 155;
  X[29] = X[25] + 100;
  X[30] = B4 - 100;

  // Points 0 to 3 divide the 300 mm below the beam at 0, 1/7, 3/7 and 5/7 of it.
  Y[0] = -300;
  Y[1] = 300.0 / 7 - 300;
  Y[2] = 3 * 300.0 / 7 - 300;
  Y[3] = 5 * 300.0 / 7 - 300;
  Y[4] = 0;
  // Points 5 to 7 are spaced h/8 around 3h/4 − 300: with h = 450, Y5 = −18.75, Y6 = 37.5 and Y7 =
  // 93.75.
  Y[5] = h / 2 - 300 + h / 4 - h / 8;
  Y[6] = h / 2 - 300 + h / 4;
  Y[7] = h / 2 - 300 + h / 4 + h / 8;
  Y[8] = m.H1;
  Y[9] = m.hMezzo;
  Y[10] = m.H2;
  Y[11] = Y[9] + 180;
  Y[12] = Y[8] + 525;
  // The flat beam's point 13 is as the drawing has always had it.
  Y[13] =
      m.rastremata ? Y[10] + 310 - static_cast<double>((m.H2 - m.H1) * m.b) / L : Y[10] + 310 / L;
  // Point 14 is 310 above the end-2 depth. The tapered beam's point 13 is lowered from it by (H2 −
  // H1)·b / L: 300·100 / 10000 = 3 mm.
  Y[14] = Y[10] + 310;
  // Half depths at each end: point 15 from H2, point 16 from H1. Both are H/2 on the flat beam.
  Y[15] = m.H2 / 2.0;
  Y[16] = m.H1 / 2.0;
  return c;
}

/// "0.00000000000" with "." whatever the user's separator: the value of a DXF entity.
std::string NumeroDxf(double value) {
  // FormatoFisso can write the user's separator; any occurrence is turned back into '.'. With ','
  // the value 1.5 becomes "1,50000000000" and is rewritten to "1.50000000000".
  std::string s = FormatoFisso(value, 11);
  const char sep = SeparatoreDecimale();
  if (sep != '.') {
    for (char &ch : s) {
      if (ch == sep) {
        ch = '.';
      }
    }
  }
  return s;
}

/// A dimension text: the alignment code of the multi-line text and the number.
std::string Quota(const std::string &numero) { return "\\A1;" + numero; }

/// The point index of a "$BV_X"/"$BV_Y" line: its 6th and 7th characters, within [0, limite).
std::size_t IndicePunto(const std::string &riga, std::size_t limite, const fs::path &modello) {
  // The prefix has already matched, so position 5 is within the line and substr cannot throw.
  // "$BV_X7" yields "7", and "$BV_X123" yields "12", ignoring the third digit.
  const std::string cifre = riga.substr(5, 2);
  int i = -1;
  if (!ProvaLeggiIntero(cifre, i)) {
    throw ConversionError(modello, riga,
                          "Segnaposto non valido nel modello DXF \"" + modello.string() + "\": \"" +
                              riga + "\" non ha un indice numerico.");
  }
  // limite is the array's size, so the message gives its last index: 30 for X, 16 for Y.
  if (i < 0 || static_cast<std::size_t>(i) >= limite) {
    throw ConversionError(modello, riga,
                          "Segnaposto non valido nel modello DXF \"" + modello.string() +
                              "\": l'indice di \"" + riga + "\" va da 0 a " +
                              std::to_string(limite - 1) + ".");
  }
  return static_cast<std::size_t>(i);
}

} // namespace

CoordinateDxf CalcolaCoordinateDxf(const TElemento_Trave &trave) {
  return Coordinate(MisureDi(trave));
}

std::vector<std::string> CompilaModelloDxf(std::span<const std::string> righe,
                                           const TElemento_Trave &trave, const fs::path &modello) {
  // Measures and points are computed once per template, not once per placeholder.
  const Misure m = MisureDi(trave);
  const CoordinateDxf c = Coordinate(m);
  const double L = m.lm * 1000;

  std::vector<std::string> out;
  out.reserve(righe.size());
  for (const std::string &riga : righe) {
    // The prefix tests come first, so a line such as "$BV_XYZ" is taken as an X point and fails
    // its index check.
    if (riga.starts_with("$BV_X")) {
      out.push_back(NumeroDxf(c.X[IndicePunto(riga, c.X.size(), modello)]));
    } else if (riga.starts_with("$BV_Y")) {
      out.push_back(NumeroDxf(c.Y[IndicePunto(riga, c.Y.size(), modello)]));
    } else if (riga == "$BV_L") {
      out.push_back(Quota(FormatoFisso(L, 0)));
    } else if (riga == "$BV_BBASE") {
      out.push_back(Quota(FormatoFisso(m.B, 0)));
    } else if (riga == "$BV_HMEZZ") {
      out.push_back(Quota(FormatoFisso(m.hMezzo, 2)));
    } else if (riga == "$BV_INTAPP") {
      // The distance between bearing centres: L less half of each bearing, e.g. 10000 − 50 − 50 =
      // 9900 for a = b = 100.
      out.push_back(Quota(FormatoFisso(L - m.a / 2.0 - m.b / 2.0, 0)));
    } else if (riga == "$BV_LA") {
      out.push_back(Quota(FormatoFisso(m.a, 0)));
    } else if (riga == "$BV_LB") {
      out.push_back(Quota(FormatoFisso(m.b, 0)));
    } else if (riga == "$BV_LBD") {
      out.push_back(NumeroDxf(m.b));
    } else if (riga == "$BV_H1") {
      out.push_back(Quota(FormatoFisso(m.H1, 0)));
    } else if (riga == "$BV_H2") {
      out.push_back(Quota(FormatoFisso(m.H2, 0)));
    } else if (riga == "$BV_ALFA") {
      // The degree sign is written as the escape \U+00B0, so the line stays ASCII.
      out.push_back(Quota(FormatoFisso(m.angolo, 2)) + "\\U+00B0");
    } else if (riga == "$BV_ALFA180") {
      // An entity value, so it uses '.': a 1.72° slope gives "181.72000000000".
      out.push_back(NumeroDxf(m.angolo + 180));
    } else if (riga == "$BV_COPYRIGHT") {
      out.push_back("Borvak - calcolo di travi in legno");
    } else if (riga == "$BV_VER") {
      out.push_back("Borvakv1.0 (20090811)");
    } else {
      out.push_back(riga);
    }
  }
  return out;
}

fs::path ModelloDxf(const TElemento_Trave &trave) {
  // MisureDi runs here only to tell the kind apart, so bad geometry already throws before the
  // template path is formed.
  return CartelleProgramma().data /
         (MisureDi(trave).rastremata ? kModelloDxfTraveRastremata : kModelloDxfTravePiana);
}

void EsportaDxf(const TElemento_Trave &trave, const fs::path &file) {
  EsportaDxf(trave, file, ModelloDxf(trave));
}

void EsportaDxf(const TElemento_Trave &trave, const fs::path &file, const fs::path &modello) {
  // The output is compiled fully in memory; a missing template or faulty placeholder throws before
  // ScriviRigheSostituendo is reached.
  const std::vector<std::string> righe = CompilaModelloDxf(LeggiRighe(modello), trave, modello);
  ScriviRigheSostituendo(file, righe);
}

} // namespace borvak
