#pragma once
// Load categories: the combination factors psi0, psi1, psi2 of each category acronym and
// whether its loads enter the seismic combination.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

/// The standard load-category table of the data folder.
inline constexpr const char *kFileCategorie = "00A.bvtb";

/// The answer of a psi look-up that finds no category.
inline constexpr double kPsiNonTrovato = 2147483647.0;

/// One load category (120-byte record).
struct TPsiper {
  static constexpr std::size_t kDimensione = 120;

  std::string nome; ///< acronym, at most 2 characters ("QA", "QV")
  std::string desc; ///< description, at most 80 characters
  double psi0i = 0;
  double psi1i = 0;
  double psi2i = 0;
  bool sisma = false; ///< loads of the category enter the seismic combination with psi2

  bool operator==(const TPsiper &) const = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Testo(0, 2, self.nome);
    v.Testo(3, 80, self.desc);
    v.Reale(88, self.psi0i);
    v.Reale(96, self.psi1i);
    v.Reale(104, self.psi2i);
    v.Booleano(112, self.sisma);
  }
};

using TPsiperArray = std::vector<TPsiper>;

/// The standard load categories of a data folder; empty when the file is missing.
/// Throws IoError when it is present but damaged.
TPsiperArray LeggiCategorieStandard(const std::filesystem::path &cartellaDati);

/// The working list of load categories: standard, template, project.
TPsiperArray ComponiListaCategorie(std::span<const TPsiper> standard,
                                   std::span<const TPsiper> modello,
                                   std::span<const TPsiper> progetto);

/// Appends the acronym of every category, in list order.
void NomiCategorie(std::span<const TPsiper> lista, std::vector<std::string> &nomi);

/// psi0, psi1 or psi2 (quale 0, 1 or 2) of the last category whose acronym equals `nome`
/// ignoring case; kPsiNonTrovato when none does (or when `quale` is none of 0, 1, 2).
double Psi(std::span<const TPsiper> lista, std::string_view nome, int quale);

/// The seismic flag of the last category whose acronym equals `nome` ignoring case; false when
/// none does.
bool SismaCategoria(std::span<const TPsiper> lista, std::string_view nome);

} // namespace borvak
