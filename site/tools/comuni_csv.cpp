/*
 * Converts the CSV rows of the municipality table into records and encodes them as table bytes.
 * Each row is read by column index, the snow zone is matched by its name, and the columns sigla,
 * geonameid and sede are not read.
 */
#include "site/tools/comuni_csv.h"

#include "site/cneve.h"
#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

namespace borvak::csv {

namespace {

/// The snow zone of column i, written as its name.
std::int32_t Zona(const Campi &c, std::size_t i) {
  // Relies on the snow zones being consecutive numbers from ZONA_I_ALPINA to ZONA_III; the match
  // with each name is exact.
  for (std::int32_t z = ZONA_I_ALPINA; z <= ZONA_III; ++z) {
    if (c.Valore(i) == NomeZonaNeve(z)) {
      return z;
    }
  }
  c.Errore(i, "non è una zona di neve (I Alpina, I Mediterranea, II o III)");
}

} // namespace

TComuni_Array ComuniDaCsv(std::string_view testo) {
  // The column names given here are the header the source must have.
  return Converti<TComune>(testo,
                           {"istat", "regione", "provincia", "sigla", "comune", "latitudine",
                            "longitudine", "altitudine", "zonaneve", "geonameid", "sede"},
                           [](const Campi &c) {
                             TComune r;
                             r.istat = c.Intero(0);
                             r.regione = c.Testo(1, 31, true);
                             r.provincia = c.Testo(2, 35, true);
                             r.comune = c.Testo(4, 55, true);
                             r.latitudine = c.Reale(5);
                             r.longitudine = c.Reale(6);
                             r.altitudine = c.Intero(7);
                             r.zonaneve = Zona(c, 8);
                             return r;
                           });
}

std::vector<unsigned char> TabellaComuniDaCsv(std::string_view testo) {
  // The rows are encoded in source order.
  return CodificaTabella<TComune>(ComuniDaCsv(testo));
}

} // namespace borvak::csv
