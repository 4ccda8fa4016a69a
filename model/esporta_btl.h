#pragma once
// The machining list of a beam in the BTL text format ("BTL V10.0") for CNC timber-processing
// machines: a fixed header with the project, the date, the machine and the user, then one part
// with the beam's length, depth and width. The tapered beam adds the longitudinal cut with its
// slope. The file is Windows-1252 text with CR LF line ends.

#include <filesystem>
#include <string>
#include <vector>

namespace borvak {

class TElemento_Trave;
class TProgetto;

/// When and where a BTL file is written, as the file records it.
struct DatiEsportazione {
  std::string data;     ///< "yyyy-mm-dd"
  std::string ora;      ///< "hh:mm:ss"
  std::string computer; ///< the computer's name
  std::string utente;   ///< the name of the logged-on user

  /// The local date and time now, the host name and the user of the process (its account
  /// name, else the USER variable).
  static DatiEsportazione Correnti();
};

/// The lines of the BTL file of a flat or tapered beam, without line ends (UTF-8 in memory).
/// A double quote inside a quoted value becomes "'" and a control character a blank, so that
/// no value can close its quotes early or break its line. Throws ErroreGeometria for a beam
/// whose geometry is not usable and std::invalid_argument for a
/// beam of another kind.
std::vector<std::string> RigheBtl(const TElemento_Trave &trave, const TProgetto &progetto,
                                  const DatiEsportazione &dati);

/// Writes the BTL file of the beam, replacing the file: Windows-1252, CR LF. The new file is
/// written beside the target and renamed over it only once complete. Throws ErroreGeometria
/// (model/geometria.h) for a beam whose geometry is not usable, and IoError naming the file when
/// it cannot be written (the old file is then left as it was).
void EsportaBtl(const TElemento_Trave &trave, const std::filesystem::path &file,
                const TProgetto &progetto,
                const DatiEsportazione &dati = DatiEsportazione::Correnti());

} // namespace borvak
