#pragma once
// The CSV sources of the standard tables and their conversion to table records, for the build
// tool that generates the binary tables of the data folder.
//
// Source format: UTF-8 text, one record per line, fields separated by "," and quoted with '"'
// when they hold a comma ('""' inside quotes is one quote). Blank lines and lines whose first
// character is "#" are comments. The first other line is the header and must name exactly the
// columns of the table, in order. Every row must have exactly those columns; a number must
// parse completely, a boolean is TRUE or FALSE, a text must fit its field in characters and be
// representable in Windows-1252. Anything else stops the conversion with the line at fault.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/legno.h"
#include "tables/psiper.h"

namespace borvak::csv {

/// A fault of a CSV source, with its 1-based line (0 when it concerns the whole file).
class ErroreCsv : public std::runtime_error {
public:
  ErroreCsv(std::size_t riga, const std::string &messaggio)
      : std::runtime_error(messaggio), riga_(riga) {}
  std::size_t Riga() const noexcept { return riga_; }

private:
  std::size_t riga_;
};

/// One data row of a source: its line and its fields.
struct RigaCsv {
  std::size_t riga = 0;
  std::vector<std::string> campi;
};

/// Splits a source into its rows, comments and blank lines left out, the header included.
std::vector<RigaCsv> DividiCsv(std::string_view testo);

TPsiperArray CategorieDaCsv(std::string_view testo);
TGammaPerArray GammaDaCsv(std::string_view testo);
TLegnoArray LegniDaCsv(std::string_view testo);
TAKmod KmodDaCsv(std::string_view testo);
TAKdef KdefDaCsv(std::string_view testo);

/// The bytes of the table of one kind ("categorie", "gamma", "legni", "kmod", "kdef") from its
/// source. Throws ErroreCsv; an unknown kind throws std::invalid_argument.
std::vector<unsigned char> TabellaDaCsv(std::string_view tipo, std::string_view testo);

} // namespace borvak::csv
