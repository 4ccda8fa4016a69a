#pragma once
// The verification run of a tapered beam of a project: the element's snow, wind and floor data
// brought up to date, the run of TCalcoloTraveRastremata on them, and the element's state.

#include <memory>

#include "engine/calcola_traverastremata.h"
#include "engine/verifica_travepiana.h"
#include "model/elemento_traverastremata.h"

namespace borvak {

/// What a run reads from the beam (see LeggiDatiTrave), with H1, H2 and alfa.
TDatiTraveRastremata DatiTraveRastremata(TElemento_TraveRastremata &elemento);

/// The whole run of a tapered beam: sets its centroid and its state (0 verified, 2 not
/// verified) and returns the run, whose results the report copies. On ErroreVerifica or IoError
/// the element's state is left as it was.
std::unique_ptr<TCalcoloTraveRastremata>
VerificaTraveRastremata(TElemento_TraveRastremata &elemento, const TTabelleVerifica &tabelle);

/// The whole run of a flat or a tapered beam, by its type (VerificaTravePiana or
/// VerificaTraveRastremata), and its results. Throws ErroreVerifica for an element of another
/// type, and as those runs do.
std::shared_ptr<const TRisultatiVerifica> VerificaTrave(TElemento_Trave &elemento,
                                                        const TTabelleVerifica &tabelle);

} // namespace borvak
