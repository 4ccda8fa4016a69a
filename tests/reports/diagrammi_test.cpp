// The envelope diagrams drawn from sampled envelopes.

#include <gtest/gtest.h>

#include "reports/diagrammi.h"

namespace borvak {
namespace {

using report::TTratto;

/// A beam of 10 m under 100 daN/m: M = 50·x·(10 − x), from 0 to 1250 daN·m at mid-span.
TDiagrammaInviluppo Momento() {
  // 21 samples every 0.5 m from 0 to 10 m. At x = 5, 50·5·5 gives the 1250 peak.
  TDiagrammaInviluppo d;
  d.titolo = "Momento flettente M";
  d.simbolo = "M";
  d.unita = "daN·m";
  for (int i = 0; i <= 20; ++i) {
    const double x = i * 0.5;
    d.x.push_back(x);
    d.massimo.push_back(50 * x * (10 - x));
    d.minimo.push_back(0);
  }
  // Value, abscissa and combination, as the label later shows: 1250 at z = 5 from combination 3.
  d.estremoMassimo = {1250, 5, 3};
  return d;
}

std::vector<const TTratto *> Testi(const std::vector<TTratto> &v) {
  std::vector<const TTratto *> r;
  for (const TTratto &t : v) {
    if (t.tipo == TTratto::Tipo::Testo) {
      r.push_back(&t);
    }
  }
  return r;
}

TEST(Diagrammi, TheExtremeIsMarkedAndLabelledWhereItIs) {
  // An all-zero diagram without an extreme and a diagram with no samples at all must each be drawn
  // with their own message instead of a curve.
  TDiagrammaInviluppo nullo = Momento();
  nullo.titolo = "Sforzo normale N";
  std::fill(nullo.massimo.begin(), nullo.massimo.end(), 0.0);
  nullo.estremoMassimo = {};
  TDiagrammaInviluppo vuoto;
  vuoto.titolo = "Freccia";
  const auto v = DisegnaInviluppi({Momento(), nullo, vuoto}, 10, 7, 4.5);
  const TTratto *etichetta = nullptr;
  bool nulloDetto = false, vuotoDetto = false;
  for (const TTratto *t : Testi(v)) {
    if (t->testo.starts_with("Mmax")) {
      etichetta = t;
    }
    nulloDetto = nulloDetto || t->testo == "diagramma nullo";
    vuotoDetto = vuotoDetto || t->testo == "nessuna combinazione di questa famiglia";
  }
  ASSERT_NE(etichetta, nullptr);
  EXPECT_EQ(etichetta->testo, "Mmax = 1250.0 daN·m a z = 5.000 m (comb. 3)");
  EXPECT_TRUE(nulloDetto);
  EXPECT_TRUE(vuotoDetto);
  // The marker sits at mid-span on the curve's peak: the highest point of the first diagram.
  const double xMedio = 0.75 + 0.5 * (7 - 1.5);
  bool marcatore = false;
  double cima = 1e9;
  for (const TTratto &t : v) {
    // Only the curves have the 21 sample points. The smallest y is the highest point on the page.
    if (t.tipo == TTratto::Tipo::Linea && t.punti.size() == 21) {
      for (const auto &p : t.punti) {
        cima = std::min(cima, p.y);
      }
    }
  }
  for (const TTratto &t : v) {
    // The four-point polygon is the marker: its centre between points 0 and 2 must sit at
    // mid-span, with point 0 at the peak's height.
    if (t.tipo == TTratto::Tipo::Poligono && t.punti.size() == 4) {
      const double xc = (t.punti[0].x + t.punti[2].x) / 2;
      const double yc = t.punti[0].y;
      marcatore = marcatore || (std::abs(xc - xMedio) < 1e-9 && std::abs(yc - cima) < 1e-9);
    }
  }
  EXPECT_TRUE(marcatore);
}

TEST(Diagrammi, DeflectionsAreDrawnDownwardsInMillimetres) {
  TDiagrammaInviluppo f = Momento();
  f.simbolo = "f";
  f.unita = "mm";
  f.scala = 1000;
  f.decimali = 3;
  f.positiviInBasso = true;
  for (double &y : f.massimo) {
    y /= 1e5; // metres
  }
  // 1250 / 1e5 gives 0.0125 m. Scale 1000 with 3 decimals prints 12.500 mm, and combination 0
  // leaves the "(comb.)" part out of the label.
  f.estremoMassimo = {0.0125, 5, 0};
  const auto v = DisegnaInviluppi({f}, 10, 7, 1.5);
  bool etichetta = false;
  for (const TTratto *t : Testi(v)) {
    etichetta = etichetta || t->testo == "fmax = 12.500 mm a z = 5.000 m";
  }
  EXPECT_TRUE(etichetta);
  for (const TTratto &t : v) {
    if (t.tipo == TTratto::Tipo::Linea && t.punti.size() == 21) {
      // Point 10 is mid-span. With positives drawn downwards its y is not above the support's.
      EXPECT_GE(t.punti[10].y, t.punti[0].y); // below the axis
      break;
    }
  }
}

} // namespace
} // namespace borvak
