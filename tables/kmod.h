#pragma once
// kmod: the modification factor for load duration and moisture, one record per timber material
// and service class.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace borvak {

/// The standard kmod table of the data folder.
inline constexpr const char *kFileKmod = "00D.bvtb";

/// One kmod row (152-byte record).
struct TKmod {
  static constexpr std::size_t kDimensione = 152;

  std::int32_t id = 0;             ///< material identifier, matched against TLegno::Kmodid
  std::int32_t classeservizio = 0; ///< service class, 1 to 3
  std::string materiale;           ///< material description, at most 50 characters
  std::string riferimento;         ///< normative reference, at most 50 characters
  /// kmod for "permanente", "lunga durata", "media durata", "breve durata", "istantaneo".
  std::array<double, 5> kmod{};

  bool operator==(const TKmod &) const = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Intero(0, self.id);
    v.Intero(4, self.classeservizio);
    v.Testo(8, 50, self.materiale);
    v.Testo(59, 50, self.riferimento);
    for (std::size_t i = 0; i < self.kmod.size(); ++i) {
      v.Reale(112 + 8 * i, self.kmod[i]);
    }
  }
};

using TAKmod = std::vector<TKmod>;

/// The whole kmod table, read when the object is built.
class TCKmod {
public:
  /// Reads the table file; a missing file gives an empty table. Throws IoError when the file
  /// is present but damaged.
  explicit TCKmod(const std::filesystem::path &file);
  /// The standard table of a data folder.
  static TCKmod Standard(const std::filesystem::path &cartellaDati);

  const TAKmod &Righe() const noexcept { return righe_; }

  /// The first row of the material and service class, or null when the table has none.
  const TKmod *Cerca(std::int32_t id, std::int32_t classeservizio) const;

private:
  TAKmod righe_;
};

} // namespace borvak
