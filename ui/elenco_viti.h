#pragma once
// The connector list: the table "viti" of the SQLite database "101.bvtb" in the data folder,
// read once, read-only, sorted by code, with every cell formatted for the grid.

#include <filesystem>
#include <string>
#include <vector>

namespace borvak::ui {

/// How a column is shown.
enum class FormatoColonna { testo, numero, intero, unDecimale, dueDecimali };

struct ColonnaViti {
  const char *nome;
  FormatoColonna formato;
};

/// The columns of "viti", in order.
inline constexpr ColonnaViti kColonneViti[] = {
    {"marca", FormatoColonna::testo},       {"codice", FormatoColonna::testo},
    {"descrizione", FormatoColonna::testo}, {"pz100", FormatoColonna::numero},
    {"modello", FormatoColonna::testo},     {"conf", FormatoColonna::testo},
    {"tipo", FormatoColonna::testo},        {"sez", FormatoColonna::unDecimale},
    {"lun", FormatoColonna::intero},        {"filetto", FormatoColonna::testo},
    {"finitura", FormatoColonna::testo},    {"inserto", FormatoColonna::testo},
    {"testa", FormatoColonna::testo},       {"Nk", FormatoColonna::dueDecimali},
    {"Mk", FormatoColonna::dueDecimali},    {"Vk", FormatoColonna::dueDecimali},
};

struct ElencoViti {
  std::vector<std::vector<std::string>> righe; ///< one row per connector, cells as shown
  std::string errore; ///< empty, or why the list is empty ("Impossibile aprire …")
};

/// Reads the table, sorted by `codice`, with numbers shown with `separatore`. The database is
/// opened read-only: nothing is written, not even a journal, so it works from a read-only
/// folder. A missing or damaged database gives an empty list and an Italian error.
ElencoViti LeggiElencoViti(const std::filesystem::path &database, char separatore);

/// "101.bvtb".
inline constexpr const char *kFileViti = "101.bvtb";

} // namespace borvak::ui
