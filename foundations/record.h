#pragma once
// The key=value record files every domain object is stored in.
//
// A record file is Windows-1252 text, one "key=value" line per field, CR LF line ends. Writers
// emit the lines in their class's order; readers accept any order, let the last occurrence of
// a key win and ignore keys they do not know. Contained objects live in sub-files whose names
// derive from the owner's name with NomeSottofile.
//
// A class describes its fields once, in writing order, with a template such as
//
//   template <class Self, class V> static void Descrivi(Self& self, V& v) {
//     v.Reale("l", self.l);
//     v.Intero("statico", self.statico);
//     v.Sottofile("cn");
//   }
//
// and hands that description to a RecordWriter (Salva) or a RecordLoader (Leggi).

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundations/errors.h"

namespace borvak {

/// Splits a line at its first "=": key and value, each trimmed of leading and trailing
/// characters with codes up to 32. A line without "=" gives two empty texts.
std::pair<std::string, std::string> DividiRiga(std::string_view line);

/// Converts a real written with "." whatever the locale; anything that does not parse
/// completely (a comma, blanks inside, an empty text, a value out of range) reads as 0.
double LeggiReale(std::string_view text);

/// Strict real conversion: true and the value when the whole text is a real.
bool ProvaLeggiReale(std::string_view text, double &value);

/// TRUE only for the exact text "TRUE".
bool LeggiBooleano(std::string_view text);

/// TRUE when the upper-cased text is "TRUE".
bool LeggiBooleanoNoCase(std::string_view text);

/// The sub-file of part `key` of the object stored in `owner`: the owner's name less its last
/// three characters, then the key, then ".txt" (x.txt and K give x.K.txt). Folders are kept.
std::filesystem::path NomeSottofile(const std::filesystem::path &owner, std::string_view key);

/// The 23-character form of a real: sign column (blank or "-"), one digit, ".", 14 digits, "E",
/// exponent sign and four exponent digits; 15 significant digits, correctly rounded.
std::string ScriviReale(double value);

/// The text form of a boolean: "TRUE" or "FALSE".
inline const char *ScriviBooleano(bool value) { return value ? "TRUE" : "FALSE"; }

/// Strict integer conversion: an optional sign followed by decimal digits only, within the
/// range of T. Returns false for anything else, an empty text included.
template <class T> bool ProvaLeggiIntero(std::string_view text, T &value) {
  static_assert(std::is_integral_v<T>);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return false;
    }
  }
  if (text.empty()) {
    return false;
  }
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (ec != std::errc() || end != text.data() + text.size()) {
    return false;
  }
  value = v;
  return true;
}

/// Reads a whole text file into lines (CR LF or LF line ends), decoded from Windows-1252.
/// Throws IoError naming the file when it is missing or unreadable.
std::vector<std::string> LeggiRighe(const std::filesystem::path &file);

/// Writes lines as Windows-1252 text with CR LF line ends, replacing the file.
/// Throws IoError naming the file on any failure.
void ScriviRighe(const std::filesystem::path &file, std::span<const std::string> lines);

/// Writes lines as ScriviRighe does, but into a new file beside `file` that is flushed to disk
/// and renamed over `file` only once complete: a failed write (disk full, size limit) leaves the
/// old file as it was and removes the new one. Throws IoError naming the file on any failure.
void ScriviRigheSostituendo(const std::filesystem::path &file, std::span<const std::string> lines);

/// One line of a record file, split with DividiRiga.
struct RigaRecord {
  std::string chiave;
  std::string valore;
};

/// The lines of a record file in file order, for readers that handle their keys themselves
/// (indexed keys such as Loads[3]). Throws IoError when the file cannot be read.
class RecordReader {
public:
  explicit RecordReader(std::filesystem::path file);

  const std::filesystem::path &File() const noexcept { return file_; }
  const std::vector<RigaRecord> &Righe() const noexcept { return righe_; }

  /// Strict integer conversion of a line's value; a malformed value throws ConversionError
  /// naming the file and the key.
  template <class T> T Intero(const RigaRecord &riga) const {
    T v{};
    if (!ProvaLeggiIntero(riga.valore, v)) {
      ThrowBadInteger(riga);
    }
    return v;
  }

private:
  [[noreturn]] void ThrowBadInteger(const RigaRecord &riga) const;

  std::filesystem::path file_;
  std::vector<RigaRecord> righe_;
};

/// Writes a record file in the order of the calls. Nothing reaches the disk before Chiudi.
class RecordWriter {
public:
  explicit RecordWriter(std::filesystem::path file);

  const std::filesystem::path &File() const noexcept { return file_; }

  /// A raw line "key=value" (the value already encoded).
  void Riga(std::string_view key, std::string_view value);

  template <class T> void Intero(std::string_view key, const T &value) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    Riga(key, std::to_string(value));
  }
  void Reale(std::string_view key, const double &value) { Riga(key, ScriviReale(value)); }
  void Booleano(std::string_view key, const bool &value) { Riga(key, ScriviBooleano(value)); }
  void BooleanoNoCase(std::string_view key, const bool &value) { Booleano(key, value); }
  /// A string; with maxChars it is a short string cut to that many characters.
  void Testo(std::string_view key, const std::string &value,
             std::size_t maxChars = std::numeric_limits<std::size_t>::max());
  /// The reference line of a sub-file (its bare name); returns the sub-file's full path.
  std::filesystem::path Sottofile(std::string_view key);

  /// Writes the file, replacing any earlier one. Throws IoError on failure.
  void Chiudi();

private:
  std::filesystem::path file_;
  std::vector<std::string> lines_;
};

/// Reads a record file into the fields a class describes. Lines are applied in file order,
/// so the last occurrence of a key wins and a malformed integer aborts the read with the
/// fields before it already set; unknown keys and lines without "=" are ignored.
class RecordLoader {
public:
  template <class T> void Intero(std::string_view key, T &target) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    Bind(key, &target, &ApplyInt<T>, 0);
  }
  void Reale(std::string_view key, double &target) { Bind(key, &target, &ApplyReal, 0); }
  void Booleano(std::string_view key, bool &target) { Bind(key, &target, &ApplyBool, 0); }
  void BooleanoNoCase(std::string_view key, bool &target) {
    Bind(key, &target, &ApplyBoolNoCase, 0);
  }
  void Testo(std::string_view key, std::string &target,
             std::size_t maxChars = std::numeric_limits<std::size_t>::max()) {
    Bind(key, &target, &ApplyText, maxChars);
  }
  /// Sub-file references are ignored on reading: the reader derives the name itself.
  void Sottofile(std::string_view) {}

  /// Reads the file and applies its lines. Throws IoError or ConversionError.
  void Leggi(const std::filesystem::path &file) const;
  /// Applies the lines of an already read file.
  void Applica(const RecordReader &reader) const;

private:
  using Apply = void (*)(const RecordReader &, const RigaRecord &, void *, std::size_t);
  struct Binding {
    std::string key;
    void *target;
    Apply apply;
    std::size_t max;
  };

  void Bind(std::string_view key, void *target, Apply apply, std::size_t max) {
    bindings_.push_back(Binding{std::string(key), target, apply, max});
  }
  template <class T>
  static void ApplyInt(const RecordReader &r, const RigaRecord &riga, void *t, std::size_t) {
    *static_cast<T *>(t) = r.Intero<T>(riga);
  }
  static void ApplyReal(const RecordReader &, const RigaRecord &riga, void *t, std::size_t);
  static void ApplyBool(const RecordReader &, const RigaRecord &riga, void *t, std::size_t);
  static void ApplyBoolNoCase(const RecordReader &, const RigaRecord &riga, void *t, std::size_t);
  static void ApplyText(const RecordReader &, const RigaRecord &riga, void *t, std::size_t max);

  std::vector<Binding> bindings_;
};

/// Writes an array of reals: the count on the first line, then one 23-character real per line.
void ScriviArrayReali(const std::filesystem::path &file, std::span<const double> values);

/// Reads an array of reals written by ScriviArrayReali. A missing file or a file shorter than
/// its count throws IoError; a malformed count or value throws ConversionError.
std::vector<double> LeggiArrayReali(const std::filesystem::path &file);

} // namespace borvak
