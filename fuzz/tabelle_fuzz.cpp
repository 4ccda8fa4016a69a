// Binary record tables: the first byte of the input picks the record type, the rest is the
// table file. Reading may only throw the input/output error of a damaged file, and the records
// read, written and read again give the same bytes as when first written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ambiente.h"
#include "foundations/errors.h"
#include "site/comuni.h"
#include "site/windtables.h"
#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/legno.h"
#include "tables/psiper.h"
#include "tables/tabella.h"

namespace {

using namespace borvak;

template <class R> void Prova(const std::filesystem::path &file) {
  std::vector<R> letti;
  try {
    LeggiTabella(file, letti, FileMancante::Svuota);
  } catch (const IoError &) {
    return;
  }
  const auto uno = CodificaTabella<R>(std::span<const R>(letti));
  const auto riletti = DecodificaTabella<R>(std::span<const unsigned char>(uno));
  const auto due = CodificaTabella<R>(std::span<const R>(riletti));
  if (riletti.size() != letti.size() || uno != due) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const auto file = fuzz::Cartella() / "tabella.bvtb";
  fuzz::ScriviInput(file, data + 1, size - 1);
  switch (data[0] % 10) {
  case 0:
    Prova<TLegno>(file);
    break;
  case 1:
    Prova<TKmod>(file);
    break;
  case 2:
    Prova<TKdef>(file);
    break;
  case 3:
    Prova<TPsiper>(file);
    break;
  case 4:
    Prova<TGammaPer>(file);
    break;
  case 5:
    Prova<TComune>(file);
    break;
  case 6:
    Prova<TZonaVentoRec>(file);
    break;
  case 7:
    Prova<TEspCatSceltaRec>(file);
    break;
  case 8:
    Prova<TEspCatRec>(file);
    break;
  default:
    Prova<TCoeffAttrRec>(file);
    break;
  }
  return 0;
}
