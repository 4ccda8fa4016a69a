// borvak_tabelle_vento: generates one wind table of the data folder from its CSV source.
//
//   borvak_tabelle_vento <tipo> <sorgente.csv> <tabella.bvtb>
//
// tipo is one of zone, scelta, categorie, attrito. As for the other standard tables, the table
// is written beside its final name and renamed into place only when complete; a faulty source
// is reported with its name and line, leaves no table behind and gives exit code 1.

#include "site/tools/csv_vento.h"
#include "tables/tools/csv_tabelle.h"

int main(int argc, char **argv) {
  return borvak::csv::GeneraTabella(
      argc, argv,
      "borvak_tabelle_vento <zone|scelta|categorie|attrito> <sorgente.csv> <tabella.bvtb>",
      borvak::csv::TabellaVentoDaCsv);
}
