#pragma once
// The CSV source of the municipality table (site/data/comuni.csv, written by
// scripts/comuni-csv.mjs) and its conversion to table records, for the build tool that
// generates "008.bvtb". The source follows the rules of the other table sources (see
// tables/tools/csv_tabelle.h): UTF-8, "#" comments, a header naming exactly the columns
//
//   istat,regione,provincia,sigla,comune,latitudine,longitudine,altitudine,zonaneve,
//   geonameid,sede
//
// `zonaneve` is the zone's name ("I Alpina", "I Mediterranea", "II", "III"); `sigla`,
// `geonameid` and `sede` document the row and are not stored in the table.

#include <string_view>
#include <vector>

#include "site/comuni.h"

namespace borvak::csv {

/// The records of the source, in its order. Throws ErroreCsv with the line at fault.
TComuni_Array ComuniDaCsv(std::string_view testo);

/// The bytes of the table "008.bvtb" from its source. Throws ErroreCsv.
std::vector<unsigned char> TabellaComuniDaCsv(std::string_view testo);

} // namespace borvak::csv
