// borvak_tabelle_vento: generates one wind table of the data folder from its CSV source.
//
//   borvak_tabelle_vento <tipo> <sorgente.csv> <tabella.bvtb>
//
// tipo is one of zone, scelta, categorie, attrito. As for the other standard tables, the table
// is written beside its final name and renamed into place only when complete; a faulty source
// is reported with its name and line, leaves no table behind and gives exit code 1.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "site/tools/csv_vento.h"
#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

namespace fs = std::filesystem;

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: borvak_tabelle_vento <zone|scelta|categorie|attrito> "
                         "<sorgente.csv> <tabella.bvtb>\n");
    return 2;
  }
  const std::string tipo = argv[1];
  const fs::path sorgente = argv[2];
  const fs::path tabella = argv[3];
  const fs::path provvisoria = fs::path(tabella).concat(".tmp");
  std::error_code ec;
  try {
    std::ifstream in(sorgente, std::ios::binary);
    if (!in) {
      throw std::runtime_error("impossibile aprire il file");
    }
    const std::string testo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = borvak::csv::TabellaVentoDaCsv(tipo, testo);
    fs::create_directories(tabella.parent_path());
    borvak::ScriviFileRecord(provvisoria, bytes);
    fs::rename(provvisoria, tabella);
    return 0;
  } catch (const borvak::csv::ErroreCsv &e) {
    std::fprintf(stderr, "%s:%zu: errore: %s\n", sorgente.string().c_str(), e.Riga(), e.what());
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s: errore: %s\n", sorgente.string().c_str(), e.what());
  }
  fs::remove(provvisoria, ec);
  fs::remove(tabella, ec);
  return 1;
}
