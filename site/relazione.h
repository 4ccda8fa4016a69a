#pragma once
// The text reports of the snow and wind computations, filled from a template in the report
// folder.
//
// A template is Windows-1252 text. Its lines carry placeholders such as "$tcneve.qsk$", which
// are replaced by the values of the object, and may start with conditional markers such as
// "$if_tcneve_falde$", which keep the line (without the marker) or delete it. Each object
// supplies its own list of placeholders (SegnapostiNeve in cneve.h) and of markers; the engine
// below is common to every report.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

/// A placeholder of a template and the text that replaces it.
struct Segnaposto {
  std::string_view segnaposto; ///< e.g. "$tcneve.qsk$"
  std::string testo;
};

/// A conditional marker recognised at the very start of a line.
struct Condizione {
  std::string_view marcatore; ///< e.g. "$if_tcneve_falde$"
  bool mantieni;              ///< true: the marker is removed and the line kept; false: deleted
};

/// Rebuilds `report` from the template file `modello`:
/// 1. `report` is emptied;
/// 2. every template line has each placeholder replaced, in the order of `segnaposti`, at
///    every occurrence (exact, case-sensitive; replaced text is not scanned again), and is
///    appended to the report;
/// 3. the report is walked from its last line to its first; on each line the markers of
///    `condizioni` are tried in their order, each only at the start of what is left of the
///    line: a kept marker is cut off and the next marker is tried on the rest, a dropped one
///    deletes the line.
/// A missing or unreadable template throws IoError and leaves `report` empty.
void CompilaRelazione(const std::filesystem::path &modello, std::span<const Segnaposto> segnaposti,
                      std::span<const Condizione> condizioni, std::vector<std::string> &report);

/// Replaces every occurrence of `da` in `riga` by `a`, left to right; the inserted text is not
/// scanned again.
void SostituisciTutto(std::string &riga, std::string_view da, std::string_view a);

/// The line shown in place of a report when a computation returns an error code.
std::string RigaErrore(int codice);

/// The meaning of a snow (110001 to 110003) or wind (100001 to 100011) error code in Italian,
/// e.g. "pendenza della falda fuori dal campo da 0 a 89°"; "codice sconosciuto" for another.
std::string SignificatoErrore(int codice);

/// RigaErrore with its meaning: "Errore 110003: pendenza della falda fuori dal campo da 0 a
/// 89°".
std::string RigaErroreSpiegata(int codice);

} // namespace borvak
