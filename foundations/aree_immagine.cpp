/*
 * Parses the list of click areas into AreaImmagine records and answers lookups by picture and by
 * pixel. Leggi reads the list line by line and throws IoError naming the line number on the first
 * malformed line. Di and AreaIn then scan the stored areas in list order.
 */
#include "foundations/aree_immagine.h"

#include "foundations/errors.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace borvak {

namespace {

// Succeeds only when from_chars consumes the whole string. An empty string, trailing text such as
// "12px", a leading "+" and a value outside int range all fail.
bool Intero(const std::string &s, int &out) {
  const char *end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

} // namespace

AreeImmagini AreeImmagini::Leggi(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw IoError(file, "Impossibile leggere l'elenco delle aree delle immagini " + file.string());
  }
  AreeImmagini aree;
  std::string riga;
  int numero = 0;
  while (std::getline(in, riga)) {
    ++numero;
    // The file is opened in binary mode, so the carriage return of a CRLF line ending is still
    // attached and must be dropped.
    if (!riga.empty() && riga.back() == '\r') {
      riga.pop_back();
    }
    // Only a "#" in the first column marks a comment.
    if (riga.find_first_not_of(" \t") == std::string::npos || riga.front() == '#') {
      continue;
    }
    std::istringstream campi(riga);
    std::vector<std::string> parti;
    for (std::string parte; campi >> parte;) {
      parti.push_back(parte);
    }
    AreaImmagine a;
    // Short-circuit order means a wrong field count stops before any index is read. The sign and
    // size checks run only after all four numbers have parsed.
    const bool valida = parti.size() == 6 && Intero(parti[2], a.x) && Intero(parti[3], a.y) &&
                        Intero(parti[4], a.larghezza) && Intero(parti[5], a.altezza) && a.x >= 0 &&
                        a.y >= 0 && a.larghezza > 0 && a.altezza > 0;
    if (!valida) {
      throw IoError(file, "Riga " + std::to_string(numero) + " non valida in " +
                              file.filename().string() + ": " + riga);
    }
    a.immagine = parti[0];
    a.nome = parti[1];
    aree.aree_.push_back(std::move(a));
  }
  // End of file sets only eofbit and failbit, which end the loop normally. Only badbit signals a
  // read error.
  if (in.bad()) {
    throw IoError(file, "Errore di lettura in " + file.string());
  }
  return aree;
}

std::vector<AreaImmagine> AreeImmagini::Di(std::string_view immagine) const {
  std::vector<AreaImmagine> out;
  for (const auto &a : aree_) {
    if (a.immagine == immagine) {
      out.push_back(a);
    }
  }
  return out;
}

// The first match in list order wins, so where areas overlap, the earlier line takes the click.
std::optional<std::string> AreeImmagini::AreaIn(std::string_view immagine, int x, int y) const {
  for (const auto &a : aree_) {
    if (a.immagine == immagine && a.Contiene(x, y)) {
      return a.nome;
    }
  }
  return std::nullopt;
}

} // namespace borvak
