#pragma once
// The last step of a beam's verification run: its reports. The run is the engine's; the reports
// are built here, above it, and their paths set in the element.

#include <filesystem>

#include <span>

#include "engine/risultati.h"
#include "model/elemento_trave.h"
#include "model/progetto.h"
#include "tables/psiper.h"

namespace borvak {

/// Prepares and builds the long and the short report of a run of the element (its results and
/// the run's load categories) (flat or tapered,
/// by its type) into this copy's temporary report folder, sets lrfilename and srfilename and
/// empties the report tables. Throws ErroreRelazione, with both paths emptied, when a report
/// cannot be built.
void CreaRelazioni(TElemento_Trave &elemento, const TRisultatiVerifica &risultati,
                   std::span<const TPsiper> categorie, const TProgetto &progetto);

/// Copies a report to `destinazione`, replacing an existing file only once the copy is complete.
/// Throws IoError naming the destination.
void CopiaRelazione(const std::filesystem::path &origine,
                    const std::filesystem::path &destinazione);

} // namespace borvak
