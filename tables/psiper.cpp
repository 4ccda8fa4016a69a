/*
 * Handles load-category tables: reading the standard file, assembling the working list, and
 * answering the psi factors and the seismic flag by acronym. Both look-ups go through
 * UltimaCategoria. A later entry with the same acronym, such as a project category repeating a
 * standard one, therefore overrides earlier ones.
 */
#include "tables/psiper.h"

#include "foundations/utils.h"
#include "tables/tabella.h"

namespace borvak {

namespace {

const TPsiper *UltimaCategoria(std::span<const TPsiper> lista, std::string_view nome) {
  // The whole list is scanned, and each match replaces the previous one, so the last match wins.
  const TPsiper *trovata = nullptr;
  for (const auto &r : lista) {
    if (UgualeNoCase(r.nome, nome)) {
      trovata = &r;
    }
  }
  return trovata;
}

} // namespace

TPsiperArray LeggiCategorieStandard(const std::filesystem::path &cartellaDati) {
  return LeggiTabella<TPsiper>(cartellaDati / kFileCategorie);
}

TPsiperArray ComponiListaCategorie(std::span<const TPsiper> standard,
                                   std::span<const TPsiper> modello,
                                   std::span<const TPsiper> progetto) {
  return ComponiLista(standard, modello, progetto);
}

void NomiCategorie(std::span<const TPsiper> lista, std::vector<std::string> &nomi) {
  for (const auto &r : lista) {
    // Appends without clearing nomi; an acronym listed twice appears twice.
    nomi.push_back(r.nome);
  }
}

double Psi(std::span<const TPsiper> lista, std::string_view nome, int quale) {
  const TPsiper *r = UltimaCategoria(lista, nome);
  if (r == nullptr) {
    return kPsiNonTrovato;
  }
  switch (quale) {
  case 0:
    return r->psi0i;
  case 1:
    return r->psi1i;
  case 2:
    return r->psi2i;
  // Any other quale returns the same sentinel as a missing category, so the two cases look the
  // same to a caller.
  default:
    return kPsiNonTrovato;
  }
}

bool SismaCategoria(std::span<const TPsiper> lista, std::string_view nome) {
  const TPsiper *r = UltimaCategoria(lista, nome);
  return r != nullptr && r->sisma;
}

} // namespace borvak
