// borvak_viti SORGENTE.sql DESTINAZIONE: builds the connector database from its SQL source.
// The database is written beside the destination under a temporary name and renamed over it
// only when complete, so a failed build never leaves a partial catalogue.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sqlite3.h>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "uso: borvak_viti SORGENTE.sql DESTINAZIONE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "borvak_viti: impossibile leggere " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream sql;
  sql << in.rdbuf();
  const std::string provvisorio = std::string(argv[2]) + ".tmp";
  std::remove(provvisorio.c_str());
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(provvisorio.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    std::cerr << "borvak_viti: " << sqlite3_errmsg(db) << "\n";
    sqlite3_close(db);
    return 1;
  }
  char *errore = nullptr;
  const std::string script = "BEGIN;\n" + sql.str() + "\nCOMMIT;";
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
    std::cerr << "borvak_viti: " << argv[1] << ": " << (errore ? errore : "errore") << "\n";
    sqlite3_free(errore);
    sqlite3_close(db);
    std::remove(provvisorio.c_str());
    return 1;
  }
  sqlite3_close(db);
  if (std::rename(provvisorio.c_str(), argv[2]) != 0) {
    std::perror("borvak_viti");
    std::remove(provvisorio.c_str());
    return 1;
  }
  return 0;
}
