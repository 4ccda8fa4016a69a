/*
 * Recomputes a combination's bending moment at x on a span on two supports by plain statics,
 * without the solver. Each load with a non-zero coefficient becomes point forces: one for a
 * concentrated load, 2000 slices for a distributed one. Aggiungi accumulates both the left
 * reaction and the moment of the forces left of x.
 */
#include "reports/giudizio.h"

#include <cmath>
#include <numbers>

namespace borvak {

double MomentoManuale(const TSetOfLoads &carichi, const TMatrice &coefficienti,
                      std::size_t combinazione, const TCampata &campata, double x) {
  const double luce = campata.xB - campata.xA;
  // A zero, negative or NaN span gives 0.
  if (!(luce > 0)) {
    return 0;
  }
  double RA = 0, momentoPrima = 0;
  const auto Aggiungi = [&](double P, double s) {
    RA += P * (campata.xB - s) / luce;
    if (s < x) {
      momentoPrima += P * (x - s);
    }
  };
  for (std::size_t i = 0; i < carichi.Loads.size(); ++i) {
    // A load with no row, or with no column for the combination, is skipped.
    if (i >= coefficienti.Righe() || combinazione >= coefficienti.righe[i].size()) {
      continue;
    }
    const double k = coefficienti(i, combinazione);
    if (k == 0) {
      continue;
    }
    const TCarico &q = carichi.Loads[i];
    const double rot = q.F.Sys.Rot * std::numbers::pi / 180;
    // The vertical component uses the load's angle A plus its system's rotation, both in degrees;
    // Xglobale projects the load's local z onto the global x axis.
    const double verticale = std::sin((q.A + q.F.Sys.Rot) * std::numbers::pi / 180);
    const auto Xglobale = [&](double z) { return q.F.Sys.Ori.X + z * std::cos(rot); };
    if (q.Zi == q.Zf) {
      Aggiungi(k * q.F.Valuta(q.Zi) * verticale, Xglobale(q.Zi));
      continue;
    }
    // Slices along the load's own axis, each carrying its intensity times its length.
    constexpr int kFette = 2000;
    // Midpoint rule: each slice's force acts at its centre, and abs(dz) leaves the sign to the
    // intensity when Zf < Zi.
    const double dz = (q.Zf - q.Zi) / kFette;
    for (int j = 0; j < kFette; ++j) {
      const double z = q.Zi + (j + 0.5) * dz;
      Aggiungi(k * q.F.Valuta(z) * verticale * std::abs(dz), Xglobale(z));
    }
  }
  // A force exactly at x adds no moment, since the test in Aggiungi is strict.
  return RA * (x - campata.xA) - momentoPrima;
}

} // namespace borvak
