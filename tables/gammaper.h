#pragma once
// Partial-factor sets: named sets of the factors gammaG1, gammaG2, gammaQi and gammaP of the
// ultimate-limit-state combinations.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace borvak {

/// The standard partial-factor table of the data folder.
inline constexpr const char *kFileGamma = "009.bvtb";

/// One partial-factor set (40-byte record).
struct TGammaPer {
  static constexpr std::size_t kDimensione = 40;

  std::string nome;   ///< name of the set, at most 4 characters ("A1-S")
  double gammaG1 = 0; ///< permanent structural loads
  double gammaG2 = 0; ///< permanent non-structural loads
  double gammaQi = 0; ///< variable loads
  double gammap = 0;  ///< prestressing

  bool operator==(const TGammaPer &) const = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Testo(0, 4, self.nome);
    v.Reale(8, self.gammaG1);
    v.Reale(16, self.gammaG2);
    v.Reale(24, self.gammaQi);
    v.Reale(32, self.gammap);
  }
};

using TGammaPerArray = std::vector<TGammaPer>;

/// The standard partial-factor sets of a data folder; empty when the file is missing.
/// Throws IoError when it is present but damaged.
TGammaPerArray LeggiGammaStandard(const std::filesystem::path &cartellaDati);

/// One assembled list of partial-factor sets: the standard sets, the template project's sets
/// and the working project's sets, in this order; pass an empty source to leave it out. The
/// verification run uses the standard table followed by the working project's sets.
class TGammas {
public:
  TGammas() = default;
  TGammas(std::span<const TGammaPer> standard, std::span<const TGammaPer> modello,
          std::span<const TGammaPer> progetto);

  const TGammaPerArray &Lista() const noexcept { return lista_; }
  std::size_t size() const noexcept { return lista_.size(); }
  bool empty() const noexcept { return lista_.empty(); }
  const TGammaPer &operator[](std::size_t i) const { return lista_[i]; }
  auto begin() const noexcept { return lista_.begin(); }
  auto end() const noexcept { return lista_.end(); }

private:
  TGammaPerArray lista_;
};

} // namespace borvak
