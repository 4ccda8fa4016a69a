/*
 * Reads and writes line-based text records. Files are split into lines that pass through
 * Cp1252ToUtf8 on reading and Utf8ToCp1252 on writing, and each line ends in CRLF when written.
 * RecordReader splits every line at its first '=' into key and value. RecordLoader copies matching
 * values into bound targets through type-specific apply functions. RecordWriter collects
 * "key=value" lines and writes them only on Chiudi. Reals use a fixed scientific text and are
 * parsed by a strict grammar. Arrays of reals are a count line followed by one value per line.
 */
#include "foundations/record.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "foundations/codepage.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

// Every byte up to 32 counts as blank, so tabs and stray control characters are trimmed too. The
// unsigned cast keeps bytes above 127 from counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) {
    s.remove_prefix(1);
  }
  while (!s.empty() && IsBlank(s.back())) {
    s.remove_suffix(1);
  }
  return s;
}

std::string Quoted(const fs::path &p) { return "\"" + p.string() + "\""; }

} // namespace

std::pair<std::string, std::string> DividiRiga(std::string_view line) {
  // The split is at the first '=', so a value may itself contain '='. A line without '=' yields an
  // empty key, which Applica skips.
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) {
    return {};
  }
  return {std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1)))};
}

bool ProvaLeggiReale(std::string_view text, double &value) {
  text = Trim(text);
  // Accepted: [sign] digits [. digits] [(E|e) [sign] digits], with at least one mantissa digit.
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    ++i, ++digits;
  }
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      ++i, ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    std::size_t expDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      ++i, ++expDigits;
    }
    if (expDigits == 0) {
      return false;
    }
  }
  if (i != n) {
    return false;
  }
  // from_chars takes neither a leading "+" nor an exponent "+"; it does take "E-4" and "E4".
  std::string clean;
  clean.reserve(n);
  // The sign was already taken above, since k starts past it; only the exponent's '+' still needs
  // removing. "+1.5E+3" becomes "1.5E3", which is 1500.
  for (std::size_t k = start; k < n; ++k) {
    if (text[k] == '+') {
      continue;
    }
    clean.push_back(text[k]);
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  // Out-of-range text such as "1E400" is rejected. On any failure value keeps its previous
  // content.
  if (ec != std::errc() || end != clean.data() + clean.size() || !std::isfinite(v)) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

double LeggiReale(std::string_view text) {
  double v = 0;
  return ProvaLeggiReale(text, v) ? v : 0.0;
}

// Only the exact text "TRUE" is true; any other value, including "true", is false.
bool LeggiBooleano(std::string_view text) { return text == "TRUE"; }

bool LeggiBooleanoNoCase(std::string_view text) {
  if (text.size() != 4) {
    return false;
  }
  static constexpr std::string_view kTrue = "TRUE";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
    if (c != kTrue[i]) {
      return false;
    }
  }
  return true;
}

fs::path NomeSottofile(const fs::path &owner, std::string_view key) {
  std::string name = owner.string();
  // Drops the owner's last three characters and appends the key and ".txt": "trave.txt" with key
  // "K" gives "trave.K.txt". An owner shorter than three characters leaves only key plus ".txt".
  name.resize(name.size() >= 3 ? name.size() - 3 : 0);
  name.append(key);
  name.append(".txt");
  return fs::path(name);
}

std::string ScriviReale(double value) {
  if (std::isnan(value)) {
    return " NAN";
  }
  if (std::isinf(value)) {
    return value > 0 ? " INF" : "-INF";
  }
  if (value == 0) {
    return " 0.00000000000000E+0000";
  }
  // to_chars, unlike printf, ignores the C locale: under a locale whose decimal separator is ","
  // the file would otherwise hold "1,5…", which reads back as 0.
  char buf[64];
  const auto [fine, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  // buf is "d.dddddddddddddde+XX" or with three exponent digits.
  const std::string_view s(buf, ec == std::errc() ? static_cast<std::size_t>(fine - buf) : 0);
  const auto e = s.find('e');
  int exponent = 0;
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
  std::string out;
  out.reserve(24);
  // The layout is a sign or a space, 15 significant digits, 'E', the exponent's sign and four
  // exponent digits: −0.001 gives "-1.00000000000000E-0003". Zero, including −0, takes the literal
  // form above.
  out.push_back(value < 0 ? '-' : ' ');
  out.append(s.substr(0, e));
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  std::string cifre = std::to_string(std::abs(exponent));
  out.append(cifre.size() < 4 ? 4 - cifre.size() : 0, '0');
  out.append(cifre);
  return out;
}

std::vector<std::string> LeggiRighe(const fs::path &file) {
  std::error_code ec;
  // A directory is rejected before the stream is opened, with its own message.
  if (fs::is_directory(file, ec)) {
    throw IoError(file, "Impossibile leggere " + Quoted(file) + ": è una cartella.");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw IoError(file, "Impossibile aprire il file " + Quoted(file) + ".");
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw IoError(file, "Errore di lettura del file " + Quoted(file) + ".");
  }
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // A final newline adds no empty last line, and an empty file gives no lines. Only one trailing
  // '\r' is dropped from each line.
  while (pos < bytes.size()) {
    auto nl = bytes.find('\n', pos);
    if (nl == std::string::npos) {
      nl = bytes.size();
    }
    std::string_view line(bytes.data() + pos, nl - pos);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(Cp1252ToUtf8(line));
    pos = nl + 1;
  }
  return lines;
}

void ScriviRighe(const fs::path &file, std::span<const std::string> lines) {
  std::string bytes;
  for (const auto &line : lines) {
    bytes += Utf8ToCp1252(line);
    bytes += "\r\n";
  }
  // The whole text is built first and then written in one call. Checking after close also catches
  // a failure when the buffer is flushed.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    throw IoError(file, "Impossibile creare il file " + Quoted(file) + ".");
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    throw IoError(file, "Errore di scrittura del file " + Quoted(file) + ".");
  }
}

RecordReader::RecordReader(fs::path file) : file_(std::move(file)) {
  // Every line is kept, including lines without '=', which are stored as an empty pair.
  for (const auto &line : LeggiRighe(file_)) {
    auto [key, value] = DividiRiga(line);
    righe_.push_back({std::move(key), std::move(value)});
  }
}

void RecordReader::ThrowBadInteger(const RigaRecord &riga) const {
  throw ConversionError(file_, riga.chiave,
                        "Valore intero non valido \"" + riga.valore + "\" per la chiave \"" +
                            riga.chiave + "\" nel file " + Quoted(file_) + ".");
}

RecordWriter::RecordWriter(fs::path file) : file_(std::move(file)) {}

void RecordWriter::Riga(std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + value.size() + 1);
  line.append(key).append("=").append(value);
  lines_.push_back(std::move(line));
}

void RecordWriter::Testo(std::string_view key, const std::string &value, std::size_t maxChars) {
  Riga(key,
       maxChars == std::numeric_limits<std::size_t>::max() ? value : Utf8Left(value, maxChars));
}

// The line stores only the sub-file's file name; the full path is returned for the caller to
// write.
fs::path RecordWriter::Sottofile(std::string_view key) {
  const fs::path sub = NomeSottofile(file_, key);
  Riga(key, sub.filename().string());
  return sub;
}

// Nothing reaches the disk before this call, and calling it again rewrites the same lines.
void RecordWriter::Chiudi() { ScriviRighe(file_, lines_); }

void RecordLoader::Leggi(const fs::path &file) const { Applica(RecordReader(file)); }

void RecordLoader::Applica(const RecordReader &reader) const {
  // Bindings are searched for each row, and the first with an equal key applies. A repeated key is
  // applied in file order, so its last row prevails. Rows without a binding are ignored, and
  // targets without a row keep their values.
  for (const auto &riga : reader.Righe()) {
    if (riga.chiave.empty()) {
      continue;
    }
    for (const auto &b : bindings_) {
      if (b.key == riga.chiave) {
        b.apply(reader, riga, b.target, b.max);
        break;
      }
    }
  }
}

// The target arrives as void*, so it must be the type this apply function casts to: a double here,
// a bool or a std::string below.
void RecordLoader::ApplyReal(const RecordReader &, const RigaRecord &riga, void *t, std::size_t) {
  *static_cast<double *>(t) = LeggiReale(riga.valore);
}

void RecordLoader::ApplyBool(const RecordReader &, const RigaRecord &riga, void *t, std::size_t) {
  *static_cast<bool *>(t) = LeggiBooleano(riga.valore);
}

void RecordLoader::ApplyBoolNoCase(const RecordReader &, const RigaRecord &riga, void *t,
                                   std::size_t) {
  *static_cast<bool *>(t) = LeggiBooleanoNoCase(riga.valore);
}

void RecordLoader::ApplyText(const RecordReader &, const RigaRecord &riga, void *t,
                             std::size_t max) {
  auto &target = *static_cast<std::string *>(t);
  target =
      max == std::numeric_limits<std::size_t>::max() ? riga.valore : Utf8Left(riga.valore, max);
}

void ScriviArrayReali(const fs::path &file, std::span<const double> values) {
  std::vector<std::string> lines;
  lines.reserve(values.size() + 1);
  lines.push_back(std::to_string(values.size()));
  for (const double v : values) {
    lines.push_back(ScriviReale(v));
  }
  ScriviRighe(file, lines);
}

std::vector<double> LeggiArrayReali(const fs::path &file) {
  const auto lines = LeggiRighe(file);
  auto bad = [&](const std::string &what, const std::string &text) {
    return ConversionError(file, what,
                           "Valore non valido \"" + text + "\" (" + what + ") nel file " +
                               Quoted(file) + ".");
  };
  // The check for an empty file also guarantees that lines.size() − 1 below cannot wrap. The count
  // must parse as an integer of at least 0. Fewer value lines than the count is an IoError, and
  // extra lines are ignored. Each value is parsed strictly, and a failure is reported under the
  // key "valore i".
  if (lines.empty()) {
    throw IoError(file, "Il file " + Quoted(file) + " è vuoto.");
  }
  const std::string countText(Trim(lines[0]));
  int count = 0;
  if (!ProvaLeggiIntero(countText, count) || count < 0) {
    throw bad("numero di valori", countText);
  }
  if (lines.size() - 1 < static_cast<std::size_t>(count)) {
    throw IoError(file, "Il file " + Quoted(file) + " è incompleto: attesi " +
                            std::to_string(count) + " valori.");
  }
  std::vector<double> values(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string text(Trim(lines[i + 1]));
    if (!ProvaLeggiReale(text, values[i])) {
      throw bad("valore " + std::to_string(i), text);
    }
  }
  return values;
}

} // namespace borvak
