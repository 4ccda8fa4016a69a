// borvak_comuni: generates the municipality table "008.bvtb" from its CSV source.
//
//   borvak_comuni <sorgente.csv> <tabella.bvtb>
//
// As for the other standard tables, the table is written beside its final name and renamed
// into place only when complete; a faulty source is reported with its name and line, leaves no
// table behind and gives exit code 1.

#include "site/tools/comuni_csv.h"
#include "tables/tools/csv_tabelle.h"

int main(int argc, char **argv) {
  return borvak::csv::GeneraTabella(argc, argv, "borvak_comuni <sorgente.csv> <tabella.bvtb>",
                                    borvak::csv::TabellaComuniDaCsv);
}
