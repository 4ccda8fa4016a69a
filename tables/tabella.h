#pragma once
// Fixed-size binary record tables: the code tables of the data folder (timber classes, kmod,
// kdef, load categories, partial-factor sets, municipalities, wind tables) and the user's own
// entries stored inside projects.
//
// File format. A table file is a sequence of records of one fixed size, back to back, with no
// header, count or trailer: the number of records is the file size divided by the record size.
// A file whose size is not a multiple of the record size is damaged and is never read as a
// shorter table. Fields are little-endian whatever the machine:
//
//   int32       4 bytes, two's complement
//   real        8 bytes, IEEE 754 double
//   boolean     1 byte, 0 false, 1 true (any other value reads as true)
//   short string of N characters: N + 1 bytes, a length byte (0 to N) followed by N
//               Windows-1252 bytes of which only the first "length" count
//
// Bytes that no field covers (the padding that puts reals on 8-byte boundaries) and the unused
// tail of a short string are written as zeros, so writing the same records twice gives the
// same bytes.
//
// Describing a record. A record type gives its size and describes its fields once, with their
// byte offsets, in a template that drives both the encoder and the decoder:
//
//   struct TGammaPer {
//     static constexpr std::size_t kDimensione = 40;
//     std::string nome;
//     double gammaG1 = 0;
//     template <class Self, class V> static void Disposizione(Self& self, V& v) {
//       v.Testo(0, 4, self.nome);     // short string of 4 at offset 0 (5 bytes)
//       v.Reale(8, self.gammaG1);     // real at offset 8
//     }
//   };
//
// The visitor offers Intero(offset, int32&), Reale(offset, double&), Booleano(offset, bool&),
// Testo(offset, n, std::string&) and Carattere(offset, std::string&), a single Windows-1252
// byte held in memory as a text of one character (empty for the byte 0). In memory a short
// string is UTF-8; it is converted to Windows-1252 with the foundations' code-page functions and
// cut to N characters on writing (a character Windows-1252 cannot hold becomes "?").
// ControllaDisposizione<R>() checks that the fields of a description lie inside the record and
// do not overlap.
//
// Reading and writing. LeggiTabella and ScriviTabella move whole arrays (std::vector<R>)
// between memory and file; a failed read leaves the array untouched and throws IoError naming
// the file. ComponiLista concatenates the sources of a working list in their fixed order.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace borvak {

/// A record type of a binary table: a size and a description of its fields.
template <class R>
concept RecordBinario = requires {
  { R::kDimensione } -> std::convertible_to<std::size_t>;
};

/// Writes fields into the bytes of one record. The bytes are zeroed first.
class CodificatoreRecord {
public:
  explicit CodificatoreRecord(std::span<unsigned char> bytes);

  void Intero(std::size_t offset, const std::int32_t &value);
  void Reale(std::size_t offset, const double &value);
  void Booleano(std::size_t offset, const bool &value);
  /// A short string of n characters: the length byte, then the characters, then zeros.
  void Testo(std::size_t offset, std::size_t n, const std::string &value);
  /// A single Windows-1252 character: the first character of value, 0 when value is empty.
  void Carattere(std::size_t offset, const std::string &value);

private:
  std::span<unsigned char> Campo(std::size_t offset, std::size_t size);
  std::span<unsigned char> bytes_;
};

/// Reads fields from the bytes of one record.
class DecodificatoreRecord {
public:
  explicit DecodificatoreRecord(std::span<const unsigned char> bytes);

  void Intero(std::size_t offset, std::int32_t &value) const;
  void Reale(std::size_t offset, double &value) const;
  void Booleano(std::size_t offset, bool &value) const;
  /// A short string of n characters. A length byte above n (a damaged record) is read as n.
  void Testo(std::size_t offset, std::size_t n, std::string &value) const;
  /// A single Windows-1252 character; the byte 0 reads as the empty text.
  void Carattere(std::size_t offset, std::string &value) const;

private:
  std::span<const unsigned char> Campo(std::size_t offset, std::size_t size) const;
  std::span<const unsigned char> bytes_;
};

/// Collects the byte ranges of a description; see ControllaDisposizione.
class MisuratoreRecord {
public:
  explicit MisuratoreRecord(std::size_t dimensione) : dimensione_(dimensione) {}

  void Intero(std::size_t offset, const std::int32_t &) { Aggiungi(offset, 4); }
  void Reale(std::size_t offset, const double &) { Aggiungi(offset, 8); }
  void Booleano(std::size_t offset, const bool &) { Aggiungi(offset, 1); }
  void Testo(std::size_t offset, std::size_t n, const std::string &) { Aggiungi(offset, n + 1); }
  void Carattere(std::size_t offset, const std::string &) { Aggiungi(offset, 1); }

  /// An empty text when the fields fit, otherwise what is wrong.
  std::string Problemi() const;

private:
  void Aggiungi(std::size_t offset, std::size_t size);
  std::size_t dimensione_;
  std::vector<std::pair<std::size_t, std::size_t>> campi_;
};

/// Checks a record description: every field inside the record, no two fields overlapping.
/// Returns an empty text when it is sound, otherwise a description of the fault.
template <RecordBinario R> std::string ControllaDisposizione() {
  const R record{};
  MisuratoreRecord m(R::kDimensione);
  R::Disposizione(record, m);
  return m.Problemi();
}

/// The bytes of one record.
template <RecordBinario R> void CodificaRecord(const R &record, std::span<unsigned char> out) {
  CodificatoreRecord c(out);
  R::Disposizione(record, c);
}

/// One record from its bytes (exactly R::kDimensione of them).
template <RecordBinario R> R DecodificaRecord(std::span<const unsigned char> bytes) {
  R record{};
  const DecodificatoreRecord d(bytes);
  R::Disposizione(record, d);
  return record;
}

/// The bytes of a whole table, records back to back in array order.
template <RecordBinario R> std::vector<unsigned char> CodificaTabella(std::span<const R> records) {
  std::vector<unsigned char> bytes(records.size() * R::kDimensione);
  for (std::size_t i = 0; i < records.size(); ++i) {
    CodificaRecord(records[i],
                   std::span<unsigned char>(bytes).subspan(i * R::kDimensione, R::kDimensione));
  }
  return bytes;
}

/// The records of a whole table. The size must be a multiple of the record size.
template <RecordBinario R> std::vector<R> DecodificaTabella(std::span<const unsigned char> bytes) {
  std::vector<R> records;
  records.reserve(bytes.size() / R::kDimensione);
  for (std::size_t pos = 0; pos + R::kDimensione <= bytes.size(); pos += R::kDimensione) {
    records.push_back(DecodificaRecord<R>(bytes.subspan(pos, R::kDimensione)));
  }
  return records;
}

/// The bytes of a table file; nothing when the file does not exist. Throws IoError naming the
/// file when it exists but cannot be read (a folder, no permission, a read error) or when its
/// size is not a multiple of the record size.
std::optional<std::vector<unsigned char>> LeggiFileRecord(const std::filesystem::path &file,
                                                          std::size_t dimensione);

/// Creates or truncates the file and writes the bytes (none gives a zero-length file).
/// Throws IoError naming the file on any failure.
void ScriviFileRecord(const std::filesystem::path &file, std::span<const unsigned char> bytes);

/// What reading a table does with the array when the file does not exist.
enum class FileMancante {
  Mantieni, ///< the array keeps what it held
  Svuota,   ///< the array is emptied
};

/// Reads a table file into an array. When the file exists the array is replaced by its records
/// in file order; when it does not, `mancante` decides. On an error (IoError naming the file)
/// the array is left as it was.
template <RecordBinario R>
void LeggiTabella(const std::filesystem::path &file, std::vector<R> &array, FileMancante mancante) {
  auto bytes = LeggiFileRecord(file, R::kDimensione);
  if (!bytes) {
    if (mancante == FileMancante::Svuota) {
      array.clear();
    }
    return;
  }
  array = DecodificaTabella<R>(*bytes);
}

/// The records of a table file; empty when the file does not exist. Throws IoError.
template <RecordBinario R> std::vector<R> LeggiTabella(const std::filesystem::path &file) {
  std::vector<R> array;
  LeggiTabella(file, array, FileMancante::Svuota);
  return array;
}

/// Writes an array to a table file, replacing it; an empty array gives a zero-length file.
template <RecordBinario R>
void ScriviTabella(const std::filesystem::path &file, std::span<const R> array) {
  ScriviFileRecord(file, CodificaTabella<R>(array));
}

template <RecordBinario R>
void ScriviTabella(const std::filesystem::path &file, const std::vector<R> &array) {
  ScriviTabella<R>(file, std::span<const R>(array));
}

/// A working list: the standard table, then the template project's entries, then the working
/// project's entries, always in this order. Any source may be empty.
template <class R>
std::vector<R> ComponiLista(std::span<const R> standard, std::span<const R> modello,
                            std::span<const R> progetto) {
  std::vector<R> lista;
  lista.reserve(standard.size() + modello.size() + progetto.size());
  lista.insert(lista.end(), standard.begin(), standard.end());
  lista.insert(lista.end(), modello.begin(), modello.end());
  lista.insert(lista.end(), progetto.begin(), progetto.end());
  return lista;
}

} // namespace borvak
