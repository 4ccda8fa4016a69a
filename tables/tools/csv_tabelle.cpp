/*
 * Turns the CSV sources of the standard tables into the bytes of binary record tables, and runs
 * the generator tools that write those bytes to disk. DividiCsv cuts the text into numbered lines
 * and DividiCampi splits each line into fields. RigheDati checks the header, then Converti hands
 * each data row, wrapped in Campi, to a per-table lambda that validates typed fields and uses
 * Unici to refuse repeated keys. The records are encoded with CodificaTabella, and Genera writes
 * them to a temporary file that it renames over the table. Every fault travels as an exception and
 * becomes a message and exit code only in Genera.
 */
#include "tables/tools/csv_tabelle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "foundations/codepage.h"
#include "foundations/record.h"
#include "tables/tabella.h"

namespace borvak::csv {

namespace {

// Always returns at least one field, and a trailing comma yields a final empty one: "a,,b," gives
// "a", "", "b", "". Here `numero` is used only to label errors. Spaces are kept as part of a
// field, never trimmed.
std::vector<std::string> DividiCampi(std::string_view linea, std::size_t numero) {
  std::vector<std::string> campi;
  std::string campo;
  std::size_t i = 0;
  while (true) {
    campo.clear();
    if (i < linea.size() && linea[i] == '"') {
      ++i;
      while (true) {
        if (i >= linea.size()) {
          throw ErroreCsv(numero, "virgolette non chiuse");
        }
        // Inside quotes a doubled quote is one literal quote, so "a""b" gives a"b; a lone quote
        // closes the field.
        if (linea[i] == '"') {
          if (i + 1 < linea.size() && linea[i + 1] == '"') {
            campo.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        campo.push_back(linea[i++]);
      }
      // After the closing quote only a comma or the end of the line may follow, so "a" ,b is
      // refused.
      if (i < linea.size() && linea[i] != ',') {
        throw ErroreCsv(numero, "testo dopo le virgolette di chiusura");
      }
    } else {
      while (i < linea.size() && linea[i] != ',') {
        // An unquoted field may not contain a quote at all, rather than keeping it as text.
        if (linea[i] == '"') {
          throw ErroreCsv(numero, "virgolette all'interno di un campo senza virgolette");
        }
        campo.push_back(linea[i++]);
      }
    }
    campi.push_back(campo);
    if (i >= linea.size()) {
      return campi;
    }
    // The loop then reads the next field, which is how a comma at the end of the line produces an
    // empty last field.
    ++i; // the comma
  }
}

} // namespace

std::vector<RigaCsv> DividiCsv(std::string_view testo) {
  // Drops the UTF-8 byte order mark so that the first header column compares equal to its expected
  // name.
  if (testo.starts_with("\xEF\xBB\xBF")) {
    testo.remove_prefix(3);
  }
  std::vector<RigaCsv> righe;
  std::size_t numero = 0;
  std::size_t pos = 0;
  while (pos < testo.size()) {
    // The counter advances for every physical line, comments and blanks included, so reported line
    // numbers match the file. A final newline ends the loop without producing an extra row.
    auto fine = testo.find('\n', pos);
    if (fine == std::string_view::npos) {
      fine = testo.size();
    }
    std::string_view linea = testo.substr(pos, fine - pos);
    pos = fine + 1;
    ++numero;
    // Accepts CRLF line endings.
    if (!linea.empty() && linea.back() == '\r') {
      linea.remove_suffix(1);
    }
    // Only an empty line or one beginning with "#" is skipped; a line of spaces becomes a
    // one-field row.
    if (linea.empty() || linea.front() == '#') {
      continue;
    }
    righe.push_back({numero, DividiCampi(linea, numero)});
  }
  return righe;
}

std::vector<RigaCsv> RigheDati(std::string_view testo, Colonne colonne) {
  auto righe = DividiCsv(testo);
  if (righe.empty()) {
    throw ErroreCsv(0, "manca la riga di intestazione");
  }
  const auto &intestazione = righe.front();
  // The header must match exactly, including case, spaces and the number of columns.
  if (!std::equal(intestazione.campi.begin(), intestazione.campi.end(), colonne.begin(),
                  colonne.end())) {
    std::string attese;
    for (const auto c : colonne) {
      attese += (attese.empty() ? "" : ",") + std::string(c);
    }
    throw ErroreCsv(intestazione.riga, "intestazione diversa da quella attesa: " + attese);
  }
  // A source with only a header yields no rows, and that is not an error here.
  righe.erase(righe.begin());
  return righe;
}

// Keeps a reference to the row, so a Campi must not outlive the RigaCsv it was built from.
Campi::Campi(const RigaCsv &riga, Colonne colonne) : riga_(riga), colonne_(colonne) {
  if (riga.campi.size() != colonne.size()) {
    throw ErroreCsv(riga.riga, "la riga ha " + std::to_string(riga.campi.size()) +
                                   " colonne invece di " + std::to_string(colonne.size()));
  }
}

std::int32_t Campi::Intero(std::size_t i) const {
  std::int32_t v = 0;
  if (!ProvaLeggiIntero(Valore(i), v)) {
    // Errore never returns, so v is returned only after a successful parse.
    Errore(i, "non è un numero intero");
  }
  return v;
}

std::int32_t Campi::Intero(std::size_t i, std::int32_t min, std::int32_t max) const {
  const std::int32_t v = Intero(i);
  // Both bounds are inclusive: Intero(i, 1, 3) accepts 1 and 3.
  if (v < min || v > max) {
    Errore(i, "è fuori dall'intervallo da " + std::to_string(min) + " a " + std::to_string(max));
  }
  return v;
}

double Campi::Reale(std::size_t i) const {
  double v = 0;
  // Infinite or NaN values are refused even if the parser accepts them.
  if (!ProvaLeggiReale(Valore(i), v) || !std::isfinite(v)) {
    Errore(i, "non è un numero");
  }
  return v;
}

double Campi::Reale(std::size_t i, double min, double max) const {
  const double v = Reale(i);
  // The range is inclusive: Reale(2, 0, 1) accepts 0 and 1 but refuses 1.01.
  if (v < min || v > max) {
    Errore(i, "è fuori dall'intervallo da " + ScriviReale(min) + " a " + ScriviReale(max));
  }
  return v;
}

bool Campi::Booleano(std::size_t i) const {
  const std::string &v = Valore(i);
  // Only the exact upper-case words are accepted; "true" is refused.
  if (v != "TRUE" && v != "FALSE") {
    Errore(i, "deve essere TRUE o FALSE");
  }
  return v == "TRUE";
}

std::string Campi::Testo(std::size_t i, std::size_t n, bool obbligatorio) const {
  const std::string &v = Valore(i);
  if (obbligatorio && v.empty()) {
    Errore(i, "è vuoto");
  }
  // A round trip through Windows-1252 changes the text only when a character would be lost. This
  // catches what the table encoder would otherwise write as "?".
  if (Cp1252ToUtf8(Utf8ToCp1252(v)) != v) {
    Errore(i, "contiene caratteri che la tabella non può rappresentare");
  }
  for (const char c : v) {
    // The cast keeps the bytes of multi-byte UTF-8 characters, which are 128 or more, from being
    // taken for control codes. A tab is refused.
    if (static_cast<unsigned char>(c) < 32) {
      Errore(i, "contiene caratteri di controllo");
    }
  }
  if (Utf8Length(v) > n) {
    Errore(i, "supera i " + std::to_string(n) + " caratteri del campo");
  }
  return v;
}

std::string Campi::Lettera(std::size_t i, std::string_view ammessi) const {
  const std::string &v = Valore(i);
  // A single byte from `ammessi`, compared case-sensitively; a non-ASCII letter is several bytes
  // and always fails.
  if (v.size() != 1 || ammessi.find(v[0]) == std::string_view::npos) {
    Errore(i, "non è una delle lettere " + std::string(ammessi));
  }
  return v;
}

void Campi::Errore(std::size_t i, const std::string &cosa) const {
  // The message names the column from the header list and quotes the raw value, for example:
  // colonna "psi0i": il valore "x" non è un numero.
  throw ErroreCsv(riga_.riga, "colonna \"" + std::string(colonne_.begin()[i]) + "\": il valore \"" +
                                  Valore(i) + "\" " + cosa);
}

std::string Maiuscolo(std::string s) {
  for (auto &c : s) {
    // Only ASCII letters change, so "è" and "È" still count as different names.
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return s;
}

TPsiperArray CategorieDaCsv(std::string_view testo) {
  Unici<std::string> nomi;
  return Converti<TPsiper>(testo, {"nome", "desc", "psi0i", "psi1i", "psi2i", "sisma"},
                           [&](const Campi &c) {
                             TPsiper r;
                             r.nome = c.Testo(0, 2, true);
                             // The key is the upper-cased name, so "Ab" after "AB" is refused,
                             // while the message shows the name as written.
                             nomi.Aggiungi(Maiuscolo(r.nome), c.Riga(), "nome \"" + r.nome + "\"");
                             r.desc = c.Testo(1, 80);
                             r.psi0i = c.Reale(2, 0, 1);
                             r.psi1i = c.Reale(3, 0, 1);
                             r.psi2i = c.Reale(4, 0, 1);
                             r.sisma = c.Booleano(5);
                             return r;
                           });
}

TGammaPerArray GammaDaCsv(std::string_view testo) {
  Unici<std::string> nomi;
  return Converti<TGammaPer>(
      testo, {"nome", "gammaG1", "gammaG2", "gammaQi", "gammap"}, [&](const Campi &c) {
        TGammaPer r;
        r.nome = c.Testo(0, 4, true);
        nomi.Aggiungi(Maiuscolo(r.nome), c.Riga(), "nome \"" + r.nome + "\"");
        r.gammaG1 = c.Reale(1, 0, 10);
        r.gammaG2 = c.Reale(2, 0, 10);
        r.gammaQi = c.Reale(3, 0, 10);
        r.gammap = c.Reale(4, 0, 10);
        return r;
      });
}

TLegnoArray LegniDaCsv(std::string_view testo) {
  Unici<std::string> classi;
  Unici<std::int32_t> ids;
  return Converti<TLegno>(
      testo,
      {"classe", "id", "fmk", "ft0k", "ft90k", "fc0k", "fc90k", "fvk", "E0m", "E05", "E90m", "Gm",
       "pk", "beta", "gammam", "Kmodid", "Kdefid"},
      [&](const Campi &c) {
        TLegno r;
        r.classe = c.Testo(0, 5, true);
        r.id = c.Intero(1);
        // The class name and the id are checked separately, so either one repeated stops the
        // conversion.
        classi.Aggiungi(Maiuscolo(r.classe), c.Riga(), "classe \"" + r.classe + "\"");
        ids.Aggiungi(r.id, c.Riga(), "id " + std::to_string(r.id));
        // The order of these pointers must match the header: they fill columns 2 (fmk) through 14
        // (gammam), with no range limit.
        double *reali[] = {&r.fmk, &r.ft0k, &r.ft90k, &r.fc0k, &r.fc90k, &r.fvk,   &r.E0m,
                           &r.E05, &r.E90m, &r.Gm,    &r.pk,   &r.beta,  &r.gammam};
        for (std::size_t i = 0; i < std::size(reali); ++i) {
          *reali[i] = c.Reale(2 + i);
        }
        r.Kmodid = c.Intero(15);
        r.Kdefid = c.Intero(16);
        return r;
      });
}

TAKmod KmodDaCsv(std::string_view testo) {
  Unici<std::pair<std::int32_t, std::int32_t>> chiavi;
  return Converti<TKmod>(testo,
                         {"id", "classeservizio", "materiale", "riferimento", "permanente", "lunga",
                          "media", "breve", "istantaneo"},
                         [&](const Campi &c) {
                           TKmod r;
                           r.id = c.Intero(0);
                           r.classeservizio = c.Intero(1);
                           // Only service classes 1 to 3 are allowed. The key pairs id and class,
                           // so one material may have one row per class.
                           if (r.classeservizio < 1 || r.classeservizio > 3) {
                             c.Errore(1, "non è una classe di servizio (1, 2 o 3)");
                           }
                           chiavi.Aggiungi({r.id, r.classeservizio}, c.Riga(),
                                           "materiale " + std::to_string(r.id) +
                                               " in classe di servizio " +
                                               std::to_string(r.classeservizio));
                           r.materiale = c.Testo(2, 50, true);
                           r.riferimento = c.Testo(3, 50);
                           for (std::size_t i = 0; i < r.kmod.size(); ++i) {
                             // The factors are read from column 4 onward, one per element of kmod,
                             // and must line up with the header's duration columns.
                             r.kmod[i] = c.Reale(4 + i, 0, 2);
                           }
                           return r;
                         });
}

TAKdef KdefDaCsv(std::string_view testo) {
  Unici<std::int32_t> ids;
  return Converti<TKdef>(testo, {"id", "materiale", "riferimento", "classe1", "classe2", "classe3"},
                         [&](const Campi &c) {
                           TKdef r;
                           r.id = c.Intero(0);
                           ids.Aggiungi(r.id, c.Riga(), "materiale " + std::to_string(r.id));
                           r.materiale = c.Testo(1, 50, true);
                           r.riferimento = c.Testo(2, 50);
                           for (std::size_t i = 0; i < r.kdef.size(); ++i) {
                             r.kdef[i] = c.Reale(3 + i, 0, 10);
                           }
                           return r;
                         });
}

// The kind is compared exactly; records are encoded in row order.
std::vector<unsigned char> TabellaDaCsv(std::string_view tipo, std::string_view testo) {
  if (tipo == "categorie") {
    const auto records = CategorieDaCsv(testo);
    return CodificaTabella<TPsiper>(records);
  }
  if (tipo == "gamma") {
    const auto records = GammaDaCsv(testo);
    return CodificaTabella<TGammaPer>(records);
  }
  if (tipo == "legni") {
    const auto records = LegniDaCsv(testo);
    return CodificaTabella<TLegno>(records);
  }
  if (tipo == "kmod") {
    const auto records = KmodDaCsv(testo);
    return CodificaTabella<TKmod>(records);
  }
  if (tipo == "kdef") {
    const auto records = KdefDaCsv(testo);
    return CodificaTabella<TKdef>(records);
  }
  // An unknown kind is not an ErroreCsv, so Genera prints it without a line number.
  throw std::invalid_argument("tipo di tabella sconosciuto: " + std::string(tipo));
}

namespace {

namespace fs = std::filesystem;

/// The common body of the generators, once the arguments are known.
template <class F> int Genera(const fs::path &sorgente, const fs::path &tabella, F converti) {
  // The temporary file sits next to the table, with ".tmp" appended to its name, so the rename
  // stays within one folder.
  const fs::path provvisoria = fs::path(tabella).concat(".tmp");
  try {
    std::ifstream in(sorgente, std::ios::binary);
    if (!in) {
      throw std::runtime_error("impossibile aprire il file");
    }
    // Binary mode keeps any carriage returns, which DividiCsv then strips.
    const std::string testo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = converti(testo);
    fs::create_directories(tabella.parent_path());
    ScriviFileRecord(provvisoria, bytes);
    // The table takes its final name only after all its bytes are written.
    fs::rename(provvisoria, tabella);
    return 0;
  } catch (const ErroreCsv &e) {
    // The line printed is the one carried by the ErroreCsv; 0 means a fault of the whole file.
    std::fprintf(stderr, "%s:%zu: errore: %s\n", sorgente.string().c_str(), e.Riga(), e.what());
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s: errore: %s\n", sorgente.string().c_str(), e.what());
  }
  // On any failure both the temporary file and an existing table are removed, ignoring errors, so
  // no stale table survives a bad source.
  std::error_code ec;
  fs::remove(provvisoria, ec);
  fs::remove(tabella, ec);
  return 1;
}

int Uso(std::string_view uso) {
  // Exit code 2 tells a usage error apart from the code 1 of a conversion fault.
  std::fprintf(stderr, "uso: %.*s\n", static_cast<int>(uso.size()), uso.data());
  return 2;
}

} // namespace

int GeneraTabella(int argc, char **argv, std::string_view uso, ConvertitoreTipo converti) {
  // The argument count includes the program name: kind, source and table make four.
  if (argc != 4) {
    return Uso(uso);
  }
  const std::string tipo = argv[1];
  // The lambda captures the kind by reference, which is safe only because Genera calls it before
  // returning.
  return Genera(argv[2], argv[3], [&](std::string_view testo) { return converti(tipo, testo); });
}

int GeneraTabella(int argc, char **argv, std::string_view uso, Convertitore converti) {
  // Without a kind, only the source and the table follow the program name.
  if (argc != 3) {
    return Uso(uso);
  }
  return Genera(argv[1], argv[2], converti);
}

} // namespace borvak::csv
