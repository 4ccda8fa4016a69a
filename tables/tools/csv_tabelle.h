#pragma once
// The CSV sources of the binary tables of the data folder: the row reader and the generator
// main that all the build tools share, and the conversion of the standard tables' sources.
//
// Source format: UTF-8 text, one record per line, fields separated by "," and quoted with '"'
// when they hold a comma ('""' inside quotes is one quote). Blank lines and lines whose first
// character is "#" are comments. The first other line is the header and must name exactly the
// columns of the table, in order. Every row must have exactly those columns; a number must
// parse completely, a boolean is TRUE or FALSE, a text must fit its field in characters and be
// representable in Windows-1252. Anything else stops the conversion with the line at fault.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <set>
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

/// The names of the columns of a source, in order.
using Colonne = std::initializer_list<std::string_view>;

/// The data rows of a source, after checking that its header names exactly `colonne`.
std::vector<RigaCsv> RigheDati(std::string_view testo, Colonne colonne);

/// Typed access to the fields of one row, with errors that name the line and the column.
/// Constructing it checks that the row has exactly the columns of the source.
class Campi {
public:
  Campi(const RigaCsv &riga, Colonne colonne);

  std::int32_t Intero(std::size_t i) const;
  /// An integer from min to max.
  std::int32_t Intero(std::size_t i, std::int32_t min, std::int32_t max) const;
  /// A finite real.
  double Reale(std::size_t i) const;
  /// A real from min to max.
  double Reale(std::size_t i, double min, double max) const;
  /// TRUE or FALSE.
  bool Booleano(std::size_t i) const;
  /// A text of at most n characters, Windows-1252 representable and free of control codes;
  /// an obbligatorio one must not be empty.
  std::string Testo(std::size_t i, std::size_t n, bool obbligatorio = false) const;
  /// One of the letters of `ammessi`.
  std::string Lettera(std::size_t i, std::string_view ammessi) const;

  /// The field as written in the source.
  const std::string &Valore(std::size_t i) const { return riga_.campi[i]; }
  std::size_t Riga() const noexcept { return riga_.riga; }

  /// Stops the conversion: the value of column i `cosa` (what is wrong with it).
  [[noreturn]] void Errore(std::size_t i, const std::string &cosa) const;

private:
  const RigaCsv &riga_;
  Colonne colonne_;
};

/// The records of a source: its header is checked, then each data row is converted in order
/// by `riga`, which gets the Campi of the row and returns its record.
template <class R, class F>
std::vector<R> Converti(std::string_view testo, Colonne colonne, F riga) {
  std::vector<R> records;
  for (const RigaCsv &r : RigheDati(testo, colonne)) {
    records.push_back(riga(Campi(r, colonne)));
  }
  return records;
}

/// Refuses a second row with the same key (a name compared ignoring case, or ids).
template <class K> class Unici {
public:
  void Aggiungi(const K &chiave, std::size_t riga, const std::string &descrizione) {
    if (!visti_.insert(chiave).second) {
      throw ErroreCsv(riga, descrizione + " ripetuto");
    }
  }

private:
  std::set<K> visti_;
};

/// The text with its ASCII letters upper-cased, to compare names ignoring case.
std::string Maiuscolo(std::string s);

TPsiperArray CategorieDaCsv(std::string_view testo);
TGammaPerArray GammaDaCsv(std::string_view testo);
TLegnoArray LegniDaCsv(std::string_view testo);
TAKmod KmodDaCsv(std::string_view testo);
TAKdef KdefDaCsv(std::string_view testo);

/// The bytes of the table of one kind ("categorie", "gamma", "legni", "kmod", "kdef") from its
/// source. Throws ErroreCsv; an unknown kind throws std::invalid_argument.
std::vector<unsigned char> TabellaDaCsv(std::string_view tipo, std::string_view testo);

/// The bytes of a table from the text of its source.
using Convertitore = std::vector<unsigned char> (*)(std::string_view testo);
/// The same for a tool that makes several tables, told apart by the kind on its command line.
using ConvertitoreTipo = std::vector<unsigned char> (*)(std::string_view tipo,
                                                        std::string_view testo);

/// The main of a table generator, `<tool> [<tipo>] <sorgente.csv> <tabella.bvtb>` (the kind
/// only with a ConvertitoreTipo). The table is written beside its final name and renamed into
/// place only when complete, so a faulty source never leaves a table behind, not even an older
/// one. A fault is printed as "sorgente:riga: errore: ..." ("sorgente: errore: ..." when it is
/// not the source's) and gives 1; wrong arguments print "uso: " and `uso`, and give 2.
int GeneraTabella(int argc, char **argv, std::string_view uso, ConvertitoreTipo converti);
int GeneraTabella(int argc, char **argv, std::string_view uso, Convertitore converti);

} // namespace borvak::csv
