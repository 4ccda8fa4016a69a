// borvak_tabelle: generates one standard table of the data folder from its CSV source.
//
//   borvak_tabelle <tipo> <sorgente.csv> <tabella.bvtb>
//
// tipo is one of categorie, gamma, legni, kmod, kdef. The table is written beside its final
// name and renamed into place only when complete, so a faulty source never leaves a table
// behind; the fault is printed with the source's name and line and the exit code is 1.

#include "tables/tools/csv_tabelle.h"

int main(int argc, char **argv) {
  return borvak::csv::GeneraTabella(
      argc, argv, "borvak_tabelle <categorie|gamma|legni|kmod|kdef> <sorgente.csv> <tabella.bvtb>",
      borvak::csv::TabellaDaCsv);
}
