#pragma once
// kdef: the creep factor of a timber material for each service class, one record per material.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace borvak {

/// The standard kdef table of the data folder.
inline constexpr const char *kFileKdef = "00E.bvtb";

/// One kdef row (136-byte record).
struct TKdef {
  static constexpr std::size_t kDimensione = 136;

  std::int32_t id = 0;          ///< material identifier, matched against TLegno::Kdefid
  std::string materiale;        ///< material description, at most 50 characters
  std::string riferimento;      ///< normative reference, at most 50 characters
  std::array<double, 3> kdef{}; ///< kdef for service classes 1, 2 and 3

  bool operator==(const TKdef &) const = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Intero(0, self.id);
    v.Testo(4, 50, self.materiale);
    v.Testo(55, 50, self.riferimento);
    for (std::size_t i = 0; i < self.kdef.size(); ++i) {
      v.Reale(112 + 8 * i, self.kdef[i]);
    }
  }
};

using TAKdef = std::vector<TKdef>;

/// The whole kdef table, read on request.
class TCKdef {
public:
  /// Replaces the table with the file's rows; a missing file gives an empty table. Throws
  /// IoError when the file is present but damaged, leaving the table as it was.
  void Leggi(const std::filesystem::path &file);
  /// Reads the standard table of a data folder.
  void LeggiStandard(const std::filesystem::path &cartellaDati);

  const TAKdef &Righe() const noexcept { return righe_; }

  /// The first row of the material, or null when the table has none.
  const TKdef *Cerca(std::int32_t id) const;

private:
  TAKdef righe_;
};

} // namespace borvak
