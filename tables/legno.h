#pragma once
// Timber classes: the record of one strength class, its text form and the look-ups the
// elements and editors make in the list of classes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

/// The standard timber table of the data folder.
inline constexpr const char *kFileLegni = "00C.bvtb";

/// One timber strength class (128-byte record). Strengths and moduli in N/mm², density in
/// kg/m³, charring rate in mm/min.
struct TLegno {
  static constexpr std::size_t kDimensione = 128;

  std::string classe; ///< class name, at most 5 characters ("GL24H")
  std::int32_t id = 0;
  double fmk = 0;
  double ft0k = 0;
  double ft90k = 0;
  double fc0k = 0;
  double fc90k = 0;
  double fvk = 0;
  double E0m = 0;
  double E05 = 0;
  double E90m = 0;
  double Gm = 0;
  double pk = 0;     ///< characteristic density
  double beta = 0;   ///< notional charring rate
  double gammam = 0; ///< material partial factor
  std::int32_t Kmodid = 0;
  std::int32_t Kdefid = 0;

  bool operator==(const TLegno &) const = default;

  /// Empty class name, every number 0.
  void Reimposta() { *this = TLegno{}; }

  /// The text form: one key per field in record order, "classe" first and "Kdefid" last.
  void Salva(const std::filesystem::path &file) const;
  /// Resets the record, then reads the text form ("classe" cut to 5 characters).
  /// Throws IoError or ConversionError as every record file does.
  void Leggi(const std::filesystem::path &file);

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Testo(0, 5, self.classe);
    v.Intero(8, self.id);
    v.Reale(16, self.fmk);
    v.Reale(24, self.ft0k);
    v.Reale(32, self.ft90k);
    v.Reale(40, self.fc0k);
    v.Reale(48, self.fc90k);
    v.Reale(56, self.fvk);
    v.Reale(64, self.E0m);
    v.Reale(72, self.E05);
    v.Reale(80, self.E90m);
    v.Reale(88, self.Gm);
    v.Reale(96, self.pk);
    v.Reale(104, self.beta);
    v.Reale(112, self.gammam);
    v.Intero(120, self.Kmodid);
    v.Intero(124, self.Kdefid);
  }
};

using TLegnoArray = std::vector<TLegno>;

/// The standard timber classes of a data folder; empty when the file is missing.
/// Throws IoError when it is present but damaged.
TLegnoArray LeggiLegniStandard(const std::filesystem::path &cartellaDati);
/// How many times this process has read the standard timber table with LeggiLegniStandard (for
/// the tests: opening a project reads it once, whatever the number of elements).
std::size_t LettureLegniStandard();

/// The working timber list: standard classes, template classes, project classes.
TLegnoArray ComponiListaLegni(std::span<const TLegno> standard, std::span<const TLegno> modello,
                              std::span<const TLegno> progetto);

/// The class a new element takes: searching from the last record down to the second, the
/// first whose class equals `nome` ignoring case; the list's first record when none does.
/// Null only for an empty list.
const TLegno *ScegliLegnoNuovoElemento(std::span<const TLegno> lista, std::string_view nome);

/// Brings an element's timber record up to date from the list: the first record whose class
/// equals `nome` ignoring case gives `id`, the thirteen reals from `fmk` to `gammam`, `Kmodid`
/// and `Kdefid`; the target's class name stays. Without a match nothing changes and the answer
/// is false.
bool SincronizzaLegno(std::span<const TLegno> lista, std::string_view nome, TLegno &legno);

} // namespace borvak
