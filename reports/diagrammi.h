#pragma once
// The envelope diagrams of a beam's report: for each quantity (shear, axial force, moment,
// deflection) the band between its smallest and largest value along the beam over a family of
// combinations, with both extremes marked and labelled with their value, unit, abscissa and
// combination.

#include <string>
#include <vector>

#include "reports/modello.h"

namespace borvak {

/// One envelope sampled along the beam, and its two extremes.
struct TDiagrammaInviluppo {
  std::string titolo;           ///< "Taglio V (inviluppo delle combinazioni SLU)"
  std::string simbolo;          ///< "V"
  std::string unita;            ///< "daN"
  double scala = 1;             ///< printed value = stored value · scala (m to mm: 1000)
  int decimali = 1;             ///< decimals of the printed values
  bool positiviInBasso = false; ///< positive values drawn below the axis (the deflection)
  std::vector<double> x, minimo, massimo;
  struct Estremo {
    double valore = 0, ascissa = 0;
    int combinazione = 0; ///< from 1; 0 when unknown
  } estremoMinimo, estremoMassimo;
};

/// The diagrams stacked in a box of the given size (inches), the beam's length l mapped to the
/// same abscissae as the side view. A diagram without samples says so instead.
std::vector<report::TTratto> DisegnaInviluppi(const std::vector<TDiagrammaInviluppo> &diagrammi,
                                              double l, double larghezza, double altezza);

} // namespace borvak
