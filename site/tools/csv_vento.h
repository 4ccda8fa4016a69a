#pragma once
// The CSV sources of the wind tables and their conversion to table records, for the build tool
// that generates "001.bvtb", "002.bvtb", "003.bvtb" and "007.bvtb" in the data folder. The
// source format is the one of the other standard tables (tables/tools/csv_tabelle.h): comment
// lines start with "#", the header names exactly the columns of the table, numbers must parse
// completely and texts must fit their field in Windows-1252.

#include <string_view>
#include <vector>

#include "site/windtables.h"

namespace borvak::csv {

/// Columns zona, descrizione, vb0, a0, ka; one row per zone.
std::vector<TZonaVentoRec> ZoneVentoDaCsv(std::string_view testo);

/// Columns zona, rugosita, costa, quota_min, quota_max, categoria. The rows of one zone,
/// roughness class and coast code must cover their altitudes without gaps or overlaps: sorted
/// by quota_min, each band starts where the previous one ends.
std::vector<TEspCatSceltaRec> SceltaEspCatDaCsv(std::string_view testo);

/// Columns categoria, kr, z0, zmin; one row per category.
std::vector<TEspCatRec> EspCatDaCsv(std::string_view testo);

/// Columns id, nome, valore; ids and names (ignoring case) unique.
std::vector<TCoeffAttrRec> AttritoDaCsv(std::string_view testo);

/// The bytes of the wind table of one kind ("zone", "scelta", "categorie", "attrito") from its
/// source. Throws ErroreCsv; an unknown kind throws std::invalid_argument.
std::vector<unsigned char> TabellaVentoDaCsv(std::string_view tipo, std::string_view testo);

} // namespace borvak::csv
