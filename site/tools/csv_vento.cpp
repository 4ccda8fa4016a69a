/*
 * Turns the CSV sources of the four wind tables into records and then into table bytes. Each
 * parser passes a column list and a per-row lambda to ConvertiNonVuota, which wraps Converti and
 * rejects a source with no data rows. Each lambda reads typed, range-checked fields from Campi and
 * records keys in Unici sets, so a repeated key fails with its row number. The altitude-band
 * parser also gathers rows per key during conversion and checks how they chain only after every
 * row is read. TabellaVentoDaCsv picks the parser by kind and encodes the parser's records with
 * CodificaTabella.
 */
#include "site/tools/csv_vento.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

namespace borvak::csv {

namespace {

/// Converti for the wind tables, which must have at least one row.
template <class R, class F>
std::vector<R> ConvertiNonVuota(std::string_view testo, Colonne colonne, F converti) {
  auto records = Converti<R>(testo, colonne, converti);
  // A source holding only comments and the header has no data row to blame, so the error carries
  // row 0.
  if (records.empty()) {
    throw ErroreCsv(0, "la tabella non ha righe");
  }
  return records;
}

} // namespace

std::vector<TZonaVentoRec> ZoneVentoDaCsv(std::string_view testo) {
  // Zone numbers collect here across rows, so a second row with the same zone fails; the label
  // names the repeated zone in the error.
  Unici<std::int32_t> zone;
  return ConvertiNonVuota<TZonaVentoRec>(
      testo, {"zona", "descrizione", "vb0", "a0", "ka"}, [&](const Campi &c) {
        TZonaVentoRec r;
        r.zona = c.Intero(0, 1, 9);
        zone.Aggiungi(r.zona, c.Riga(), "zona " + std::to_string(r.zona));
        r.descrizione = c.Testo(1, 255, true);
        r.vb0 = c.Reale(2, 1, 100);
        r.a0 = c.Reale(3, 0, 9000);
        r.ka = c.Reale(4, 0, 1);
        return r;
      });
}

std::vector<TEspCatSceltaRec> SceltaEspCatDaCsv(std::string_view testo) {
  // Bands of each (zone, roughness, coast), to check that they chain without gaps or overlaps.
  std::map<std::tuple<std::int32_t, std::string, std::string>,
           std::vector<std::pair<TEspCatSceltaRec, std::size_t>>>
      fasce;
  auto records = ConvertiNonVuota<TEspCatSceltaRec>(
      testo, {"zona", "rugosita", "costa", "quota_min", "quota_max", "categoria"},
      [&](const Campi &c) {
        TEspCatSceltaRec r;
        r.zona = c.Intero(0, 1, 9);
        r.rugosita = c.Lettera(1, "ABCD");
        r.costa = c.Lettera(2, "ABCDE");
        r.quotaMin = c.Reale(3);
        r.quotaMax = c.Reale(4);
        // Written as a negation so that any pair for which < is false fails, including equal
        // bounds such as 500 and 500, which would give an empty band.
        if (!(r.quotaMin < r.quotaMax)) {
          c.Errore(4, "non è maggiore di quota_min");
        }
        // Category 0 is accepted here; the record's own comment says 0 stands for category 1.
        r.cat = c.Intero(5, 0, 5);
        // The row number is kept beside each record so that a chaining error can name both rows
        // involved.
        fasce[{r.zona, r.rugosita, r.costa}].emplace_back(r, c.Riga());
        return r;
      });
  for (auto &[chiave, righe] : fasce) {
    // Sorting by quotaMin within each key lets each band be checked against only its neighbour,
    // whatever the row order in the source.
    std::sort(righe.begin(), righe.end(),
              [](const auto &a, const auto &b) { return a.first.quotaMin < b.first.quotaMin; });
    for (std::size_t i = 1; i < righe.size(); ++i) {
      // Doubles are compared exactly. Bands (0,500] and (500,1000] chain. (0,500] followed by
      // (600,1000] leaves a gap, and (0,500] followed by (400,1000] overlaps; both fail at the
      // later band's row.
      if (righe[i].first.quotaMin != righe[i - 1].first.quotaMax) {
        throw ErroreCsv(righe[i].second,
                        "la fascia di altitudine non comincia dove finisce quella precedente "
                        "della stessa zona, classe di rugosità e distanza dalla costa (riga " +
                            std::to_string(righe[i - 1].second) + ")");
      }
    }
  }
  // Records come back in source order; only the copies held in fasce were sorted.
  return records;
}

std::vector<TEspCatRec> EspCatDaCsv(std::string_view testo) {
  Unici<std::int32_t> categorie;
  return ConvertiNonVuota<TEspCatRec>(
      testo, {"categoria", "kr", "z0", "zmin"}, [&](const Campi &c) {
        TEspCatRec r;
        r.espcat.cat = c.Intero(0, 1, 5);
        categorie.Aggiungi(r.espcat.cat, c.Riga(), "categoria " + std::to_string(r.espcat.cat));
        r.espcat.kr = c.Reale(1);
        r.espcat.z0 = c.Reale(2);
        r.espcat.zmin = c.Reale(3);
        // This also rejects a non-positive z0. For example, z0 0.05 with zmin 4 passes, but z0 0
        // fails even when zmin is larger; the error is reported on the zmin column.
        if (!(r.espcat.z0 > 0 && r.espcat.zmin > r.espcat.z0)) {
          c.Errore(3, "deve superare z0, che deve essere positivo");
        }
        return r;
      });
}

std::vector<TCoeffAttrRec> AttritoDaCsv(std::string_view testo) {
  Unici<std::int32_t> ids;
  Unici<std::string> nomi;
  return ConvertiNonVuota<TCoeffAttrRec>(testo, {"id", "nome", "valore"}, [&](const Campi &c) {
    TCoeffAttrRec r;
    // Any non-negative 32-bit id is accepted.
    r.cf.id = c.Intero(0, 0, 2147483647);
    ids.Aggiungi(r.cf.id, c.Riga(), "id " + std::to_string(r.cf.id));
    r.cf.nome = c.Testo(1, 255, true);
    // Names are compared after Maiuscolo, so "Legno" and "LEGNO" count as duplicates, while the
    // message shows the name as written.
    nomi.Aggiungi(Maiuscolo(r.cf.nome), c.Riga(), "nome \"" + r.cf.nome + "\"");
    r.cf.value = c.Reale(2);
    return r;
  });
}

std::vector<unsigned char> TabellaVentoDaCsv(std::string_view tipo, std::string_view testo) {
  // Kinds are matched exactly, case included. Each branch finishes parsing before it encodes
  // anything, so a faulty source produces no bytes.
  if (tipo == "zone") {
    return CodificaTabella<TZonaVentoRec>(ZoneVentoDaCsv(testo));
  }
  if (tipo == "scelta") {
    return CodificaTabella<TEspCatSceltaRec>(SceltaEspCatDaCsv(testo));
  }
  if (tipo == "categorie") {
    return CodificaTabella<TEspCatRec>(EspCatDaCsv(testo));
  }
  if (tipo == "attrito") {
    return CodificaTabella<TCoeffAttrRec>(AttritoDaCsv(testo));
  }
  throw std::invalid_argument("tipo di tabella del vento sconosciuto: " + std::string(tipo));
}

} // namespace borvak::csv
