/*
 * Provides look-ups over wind table rows already decoded, and the reader that loads those rows
 * from the program's data folder. Each look-up scans the rows in order and returns a copy of the
 * first match, or nullopt; with no index, later rows that repeat a key are never reached.
 * LeggiTabellaVento is explicitly instantiated here for the four record types, so callers need
 * only its declaration.
 */
#include "site/windtables.h"

#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/utils.h"
#include "tables/tabella.h"

namespace borvak {
namespace fs = std::filesystem;

std::optional<TZonaVentoRec> CercaZona(std::span<const TZonaVentoRec> rows, std::int32_t zona) {
  for (const auto &r : rows) {
    if (r.zona == zona) {
      return r;
    }
  }
  return std::nullopt;
}

std::optional<TEspCatSceltaRec> CercaScelta(std::span<const TEspCatSceltaRec> rows,
                                            std::int32_t zona, const std::string &rugosita,
                                            const std::string &costa, double alt) {
  for (const auto &r : rows) {
    // The band is open below and closed above. With bands (0,500] and (500,1000], altitude 500
    // falls in the first and 500.1 in the second; an altitude equal to the lowest quotaMin matches
    // no band.
    if (r.zona == zona && r.rugosita == rugosita && r.costa == costa && r.quotaMin < alt &&
        alt <= r.quotaMax) {
      return r;
    }
  }
  return std::nullopt;
}

std::optional<TEspCat> CercaCategoria(std::span<const TEspCatRec> rows, std::int32_t cat) {
  for (const auto &r : rows) {
    if (r.espcat.cat == cat) {
      return r.espcat;
    }
  }
  return std::nullopt;
}

std::optional<TCoeffAttr> CercaAttritoId(std::span<const TCoeffAttrRec> rows, std::int32_t id) {
  for (const auto &r : rows) {
    if (r.cf.id == id) {
      return r.cf;
    }
  }
  return std::nullopt;
}

std::optional<TCoeffAttr> CercaAttritoNome(std::span<const TCoeffAttrRec> rows,
                                           const std::string &nome) {
  for (const auto &r : rows) {
    // The comparison ignores case, matching the uniqueness rule the CSV tool applies to names.
    if (UgualeNoCase(r.cf.nome, nome)) {
      return r.cf;
    }
  }
  return std::nullopt;
}

template <class R> std::vector<R> LeggiTabellaVento(const char *nomeFile) {
  const fs::path file = CartelleProgramma().data / nomeFile;
  // LeggiFileRecord itself throws for a damaged or unreadable file. Here nullopt means the file is
  // absent, and that becomes an IoError because every wind table is required.
  auto bytes = LeggiFileRecord(file, R::kDimensione);
  if (!bytes) {
    throw IoError(file, "Impossibile aprire la tabella \"" + file.string() + "\".");
  }
  return DecodificaTabella<R>(*bytes);
}

template std::vector<TZonaVentoRec> LeggiTabellaVento<TZonaVentoRec>(const char *);
template std::vector<TEspCatSceltaRec> LeggiTabellaVento<TEspCatSceltaRec>(const char *);
template std::vector<TEspCatRec> LeggiTabellaVento<TEspCatRec>(const char *);
template std::vector<TCoeffAttrRec> LeggiTabellaVento<TCoeffAttrRec>(const char *);

} // namespace borvak
