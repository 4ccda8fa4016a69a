/*
 * Reads the standard partial-factor table and builds the assembled list by passing the standard,
 * template and project sources to ComponiLista.
 */
#include "tables/gammaper.h"

#include "tables/tabella.h"

namespace borvak {

TGammaPerArray LeggiGammaStandard(const std::filesystem::path &cartellaDati) {
  return LeggiTabella<TGammaPer>(cartellaDati / kFileGamma);
}

TGammas::TGammas(std::span<const TGammaPer> standard, std::span<const TGammaPer> modello,
                 std::span<const TGammaPer> progetto)
    : lista_(ComponiLista(standard, modello, progetto)) {}

} // namespace borvak
