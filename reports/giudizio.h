#pragma once
// The reviewer's checks of a run for the report's judgement of acceptability: the bending moment
// of one combination at one abscissa recomputed by the statics of a beam on two supports from
// the vertical components of the combination's loads.

#include <cstddef>

#include "engine/analisi.h"
#include "engine/carsol.h"
#include "foundations/setofloads.h"

namespace borvak {

/// M(x) = RA·(x − xA) − Σ P·(x − s) over the loads before x, with RA = Σ P·(xB − s)/(xB − xA):
/// every load of the combination (column `combinazione` of the coefficients, one row per load)
/// as its vertical component, a distributed load cut into slices; loads in rotated systems are
/// projected on the beam's axis. daN·m, with the combination's own coefficients.
double MomentoManuale(const TSetOfLoads &carichi, const TMatrice &coefficienti,
                      std::size_t combinazione, const TCampata &campata, double x);

} // namespace borvak
