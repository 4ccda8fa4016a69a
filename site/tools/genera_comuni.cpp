// Build tool: generates the municipality table "008.bvtb" from its CSV source.
//
//   borvak_comuni SORGENTE.csv DESTINAZIONE.bvtb

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "site/tools/comuni_csv.h"
#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "Uso: borvak_comuni SORGENTE.csv DESTINAZIONE.bvtb\n";
    return 2;
  }
  const std::string sorgente = argv[1];
  std::ifstream in(sorgente, std::ios::binary);
  if (!in) {
    std::cerr << sorgente << ": impossibile aprire il file\n";
    return 1;
  }
  const std::string testo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const borvak::TComuni_Array comuni = borvak::csv::ComuniDaCsv(testo);
    borvak::ScriviTabella(argv[2], comuni);
  } catch (const borvak::csv::ErroreCsv &e) {
    std::cerr << sorgente << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
