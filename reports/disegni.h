#pragma once
// Drawings of a beam for its report, made of the report engine's strokes (inches from the
// drawing's top-left corner): the dimensioned side view with supports and the user's loads.

#include <vector>

#include "foundations/setofloads.h"
#include "model/elemento_trave.h"
#include "reports/modello.h"

namespace borvak {

/// The side view of the beam in a box of the given size (inches): its outline (depths not to
/// scale, as written under it), the bearings and the constraints, the span and the depths
/// dimensioned, and the user's loads of the run (`carichi`, with their geometry computed) as
/// arrows labelled with their acronyms at their abscissae along the beam.
std::vector<report::TTratto> VistaLaterale(const TElemento_Trave &elemento,
                                           const TSetOfLoads &carichi, double larghezza,
                                           double altezza);

} // namespace borvak
