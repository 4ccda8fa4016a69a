/*
 * Reads the connector table into rows of text ready for a grid. LeggiElencoViti opens the database
 * read-only and builds its SELECT from kColonneViti, so result columns follow that list's order.
 * Each row is stepped through, and Cella turns each cell into text by its column's format. The two
 * deleters close the statement and the database on every return path. Any failure leaves the rows
 * empty and puts an Italian message in errore.
 */
#include "ui/elenco_viti.h"

#include <memory>

#include <sqlite3.h>

#include "foundations/numfmt.h"

namespace borvak::ui {

namespace {

struct ChiudiDb {
  void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct FinisciStmt {
  void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};

// Both '.' and ',' become the chosen separator, e.g. "2.50" with ',' gives "2,50".
std::string ConSeparatore(std::string s, char separatore) {
  for (char &c : s) {
    if (c == '.' || c == ',') {
      c = separatore;
    }
  }
  return s;
}

std::string Cella(sqlite3_stmt *s, int i, FormatoColonna formato, char separatore) {
  // A NULL cell shows as empty text in every format, so a missing number never appears as 0.
  if (sqlite3_column_type(s, i) == SQLITE_NULL) {
    return {};
  }
  switch (formato) {
  case FormatoColonna::testo: {
    const auto *t = sqlite3_column_text(s, i);
    return t ? std::string(reinterpret_cast<const char *>(t)) : std::string();
  }
  case FormatoColonna::numero:
    return ConSeparatore(FormatoGenerale(sqlite3_column_double(s, i)), separatore);
  case FormatoColonna::intero:
    return FormatoIntero(sqlite3_column_int64(s, i));
  case FormatoColonna::unDecimale:
    return ConSeparatore(FormatoFisso(sqlite3_column_double(s, i), 1), separatore);
  case FormatoColonna::dueDecimali:
    return ConSeparatore(FormatoFisso(sqlite3_column_double(s, i), 2), separatore);
  }
  // Reached only for a format value outside the enum.
  return {};
}

} // namespace

ElencoViti LeggiElencoViti(const std::filesystem::path &database, char separatore) {
  ElencoViti elenco;
  const std::string nome = database.filename().string();
  sqlite3 *grezzo = nullptr;
  // Read-only, and no file is created when the database is missing.
  const int rc = sqlite3_open_v2(database.c_str(), &grezzo,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  // Wrapped before the check because sqlite3_open_v2 can return a handle even on failure, and that
  // handle must still be closed. When no handle was allocated, sqlite3_errstr gives the message
  // instead.
  std::unique_ptr<sqlite3, ChiudiDb> db(grezzo);
  if (rc != SQLITE_OK) {
    elenco.errore = "Impossibile aprire l'archivio dei connettori \"" + nome +
                    "\": " + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)) + ".";
    return elenco;
  }
  std::string sql = "SELECT ";
  bool primo = true;
  for (const auto &c : kColonneViti) {
    sql += primo ? "" : ", ";
    // Quoted as identifiers so each entry is read as a column name.
    sql += '"';
    sql += c.nome;
    sql += '"';
    primo = false;
  }
  sql += " FROM viti ORDER BY codice ASC";
  sqlite3_stmt *s = nullptr;
  if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    elenco.errore = "Impossibile leggere la tabella \"viti\" dell'archivio \"" + nome +
                    "\": " + sqlite3_errmsg(db.get()) + ".";
    return elenco;
  }
  // Declared after db, so the statement is finalized before the connection closes.
  std::unique_ptr<sqlite3_stmt, FinisciStmt> stmt(s);
  int passo;
  while ((passo = sqlite3_step(s)) == SQLITE_ROW) {
    std::vector<std::string> riga;
    int i = 0;
    for (const auto &c : kColonneViti) {
      riga.push_back(Cella(s, i++, c.formato, separatore));
    }
    elenco.righe.push_back(std::move(riga));
  }
  // A step error partway through discards the rows already read, so the grid never gets a partial
  // list alongside an error.
  if (passo != SQLITE_DONE) {
    elenco.righe.clear();
    elenco.errore = "Impossibile leggere la tabella \"viti\" dell'archivio \"" + nome +
                    "\": " + sqlite3_errmsg(db.get()) + ".";
  }
  return elenco;
}

} // namespace borvak::ui
