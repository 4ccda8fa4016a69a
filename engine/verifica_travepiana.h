#pragma once
// The verification run of a flat beam of a project: the element's snow, wind and floor data
// brought up to date, the run of TCalcoloTravePiana on them, and the element's state.

#include <filesystem>
#include <memory>

#include "engine/calcola_travepiana.h"
#include "model/elemento_travepiana.h"
#include "model/progetto.h"

namespace borvak {

/// The code tables of a run for the project: the standard kmod, kdef, load-category and
/// partial-factor tables of the data folder, the project's own categories and sets after the
/// standard ones. Throws IoError when a table file is damaged (a missing one reads as empty).
TTabelleVerifica TabelleVerifica(const TProgetto &progetto,
                                 const std::filesystem::path &cartellaDati);

/// What a run of a flat or a tapered beam reads from the beam, besides its depth. The element's
/// snow and wind objects compute again and its floor recomputes its weight (composition 1).
/// Their text reports are rebuilt when the templates are at hand (a missing template leaves a
/// report empty and does not stop the run). Throws ErroreVerifica naming the element when
/// the snow or wind computation fails (its code) or the floor weight cannot be computed, and
/// IoError when a table of the snow or wind computation is missing.
void LeggiDatiTrave(TElemento_Trave &elemento, TDatiTrave &dati);

/// What a run reads from the beam. The element's snow and wind objects compute again and its
/// floor recomputes its weight (composition 1). Throws ErroreVerifica naming the element when
/// the snow or wind computation fails (its code) or the floor weight cannot be computed, and
/// IoError when a table of the snow or wind computation is missing.
TDatiTravePiana DatiTravePiana(TElemento_Travepiana &elemento);

/// The whole run of a flat beam: sets its centroid and its state (0 verified, 2 not verified)
/// and returns the run, whose results the report copies. On ErroreVerifica or IoError the
/// element's state is left as it was.
std::unique_ptr<TCalcoloTravePiana> VerificaTravePiana(TElemento_Travepiana &elemento,
                                                       const TTabelleVerifica &tabelle);

} // namespace borvak
