#pragma once
// The table of Italian municipalities "008.bvtb" of the data folder: region, province,
// municipality, the seat's latitude and longitude and the snow zone. It feeds the cascading
// region / province / municipality lists, the coordinates of a project and the snow zone of
// the site. The program only reads it; every operation opens the file afresh.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

/// One municipality (152-byte record).
struct TComune {
  static constexpr std::size_t kDimensione = 152;

  std::int32_t istat = 0;      ///< ISTAT code of the municipality (not read by the program)
  std::string regione;         ///< at most 31 characters
  std::string provincia;       ///< at most 35 characters
  std::string comune;          ///< at most 55 characters
  double latitudine = 0;       ///< degrees north
  double longitudine = 0;      ///< degrees east
  std::int32_t zonaneve = 0;   ///< snow zone, the ZonaNeve codes of cneve.h
  std::int32_t altitudine = 0; ///< altitude of the seat in m, an indication (not read)

  friend bool operator==(const TComune &, const TComune &) = default;

  template <class Self, class V> static void Disposizione(Self &s, V &v) {
    v.Intero(0, s.istat);
    v.Testo(4, 31, s.regione);
    v.Testo(36, 35, s.provincia);
    v.Testo(72, 55, s.comune);
    v.Reale(128, s.latitudine);
    v.Reale(136, s.longitudine);
    v.Intero(144, s.zonaneve);
    v.Intero(148, s.altitudine);
  }
};

using TComuni_Array = std::vector<TComune>;

/// The name of the table in the data folder.
inline constexpr const char *kFileComuni = "008.bvtb";

/// "008.bvtb" of the program's data folder.
std::filesystem::path FileComuni();

// Every operation below reads the table from its first record; a missing, unreadable or
// damaged file (a size that is not a whole number of records) throws IoError naming it.

/// The records whose region and province pass the filters, in file order. A filter passes when
/// the field cut to the filter's length in characters equals the filter, ASCII letters
/// compared without case (accented letters as they are); an empty filter passes everything.
TComuni_Array LeggiComuni(std::string_view regione, std::string_view provincia,
                          const std::filesystem::path &file = FileComuni());

/// The distinct region names in order of first appearance (names equal byte for byte).
std::vector<std::string> ElencoRegioni(const std::filesystem::path &file = FileComuni());

/// The distinct provinces of the records whose region passes `regione` as a filter.
std::vector<std::string> ElencoProvince(std::string_view regione,
                                        const std::filesystem::path &file = FileComuni());

/// The municipality names of the records passing both filters, in file order, repeats kept.
std::vector<std::string> ElencoComuni(std::string_view regione, std::string_view provincia,
                                      const std::filesystem::path &file = FileComuni());

/// The first record whose three fields start with the given texts (case-sensitive). When none
/// does, the last record of the file; an empty file throws IoError.
TComune CercaComune(std::string_view regione, std::string_view provincia, std::string_view comune,
                    const std::filesystem::path &file = FileComuni());

/// The snow zone of CercaComune's record.
std::int32_t ZonaNeveComune(std::string_view regione, std::string_view provincia,
                            std::string_view comune,
                            const std::filesystem::path &file = FileComuni());

/// A name folded for matching: ASCII and the accented Latin letters in lower case, the accented
/// letters as their base letters ("Agliè" gives "aglie").
std::string PiegaNome(std::string_view nome);

/// The municipalities a user means by a name, for tools that must not fall back on another
/// record: among the records passing the region and province filters (as LeggiComuni), those
/// whose name equals `comune` ignoring case; when there is none, those equal to it ignoring case
/// and accents ("Aglie" finds Agliè); when there is none, those whose name starts with it
/// ignoring case and accents. Empty when nothing matches.
TComuni_Array TrovaComuni(std::string_view regione, std::string_view provincia,
                          std::string_view comune,
                          const std::filesystem::path &file = FileComuni());

} // namespace borvak
