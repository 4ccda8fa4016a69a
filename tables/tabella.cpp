/*
 * Handles fixed-size binary records: an encoder and a decoder that place integers, doubles,
 * booleans, single characters and length-prefixed Windows-1252 texts at given byte offsets; a
 * measurer that checks a field layout; and whole-file reading and writing. Each encoder and
 * decoder field access goes through Campo, which checks bounds against the record and throws
 * logic_error for a description that does not fit. Numbers are stored little-endian whatever the
 * host's byte order. LeggiFileRecord tells a missing file, which gives nullopt, apart from one
 * that is present but unreadable or wrongly sized, which throws IoError.
 */
#include "tables/tabella.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "foundations/codepage.h"
#include "foundations/errors.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path &p) { return "\"" + p.string() + "\""; }

[[noreturn]] void FuoriRecord(std::size_t offset, std::size_t size, std::size_t dimensione) {
  // A description that does not fit its record is a programming error, not bad input.
  throw std::logic_error("campo di " + std::to_string(size) + " byte all'offset " +
                         std::to_string(offset) + " fuori da un record di " +
                         std::to_string(dimensione) + " byte");
}

// Writes one byte per output position, lowest byte first, so 0x01020304 in 4 bytes becomes 04 03
// 02 01. The span's length sets how many bytes are written.
template <class U> void ScriviLE(std::span<unsigned char> out, U value) {
  for (auto &b : out) {
    b = static_cast<unsigned char>(value & 0xFFu);
    value >>= 8;
  }
}

template <class U> U LeggiLE(std::span<const unsigned char> in) {
  U value = 0;
  // Walks from the last byte to the first so that the last byte ends up most significant: 04 03 02
  // 01 reads back as 0x01020304.
  for (std::size_t i = in.size(); i-- > 0;) {
    value = static_cast<U>((value << 8) | in[i]);
  }
  return value;
}

} // namespace

CodificatoreRecord::CodificatoreRecord(std::span<unsigned char> bytes) : bytes_(bytes) {
  // Zeroing first leaves padding and the unused tail of text fields at 0, so equal records encode
  // to equal bytes.
  std::fill(bytes_.begin(), bytes_.end(), static_cast<unsigned char>(0));
}

std::span<unsigned char> CodificatoreRecord::Campo(std::size_t offset, std::size_t size) {
  // The check is written this way so that offset + size cannot overflow. Offset 30 with size 4 in
  // a 32-byte record fails because 4 > 32 - 30.
  if (offset > bytes_.size() || size > bytes_.size() - offset) {
    FuoriRecord(offset, size, bytes_.size());
  }
  return bytes_.subspan(offset, size);
}

void CodificatoreRecord::Intero(std::size_t offset, const std::int32_t &value) {
  // bit_cast keeps the two's-complement bit pattern, so -1 is stored as FF FF FF FF.
  ScriviLE(Campo(offset, 4), std::bit_cast<std::uint32_t>(value));
}

void CodificatoreRecord::Reale(std::size_t offset, const double &value) {
  ScriviLE(Campo(offset, 8), std::bit_cast<std::uint64_t>(value));
}

void CodificatoreRecord::Booleano(std::size_t offset, const bool &value) {
  Campo(offset, 1)[0] = value ? 1 : 0;
}

void CodificatoreRecord::Testo(std::size_t offset, std::size_t n, const std::string &value) {
  // A text of at most n bytes takes n + 1 bytes: a length byte followed by the characters.
  const auto campo = Campo(offset, n + 1);
  std::string bytes = Utf8ToCp1252(value);
  // The cut happens after conversion and counts Windows-1252 bytes, so a 6-character name in a
  // field of n 5 keeps its first 5 characters.
  if (bytes.size() > n) {
    bytes.resize(n);
  }
  // The length byte is at most n, and for the largest field used, n 255, it still fits in one
  // byte.
  campo[0] = static_cast<unsigned char>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), campo.begin() + 1);
}

void CodificatoreRecord::Carattere(std::size_t offset, const std::string &value) {
  // Only the first UTF-8 character is converted, so a multi-byte letter is stored as its single
  // Windows-1252 byte; an empty value stores 0.
  const std::string bytes = Utf8ToCp1252(Utf8Left(value, 1));
  Campo(offset, 1)[0] = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

DecodificatoreRecord::DecodificatoreRecord(std::span<const unsigned char> bytes) : bytes_(bytes) {}

std::span<const unsigned char> DecodificatoreRecord::Campo(std::size_t offset,
                                                           std::size_t size) const {
  if (offset > bytes_.size() || size > bytes_.size() - offset) {
    FuoriRecord(offset, size, bytes_.size());
  }
  return bytes_.subspan(offset, size);
}

void DecodificatoreRecord::Intero(std::size_t offset, std::int32_t &value) const {
  value = std::bit_cast<std::int32_t>(LeggiLE<std::uint32_t>(Campo(offset, 4)));
}

void DecodificatoreRecord::Reale(std::size_t offset, double &value) const {
  value = std::bit_cast<double>(LeggiLE<std::uint64_t>(Campo(offset, 8)));
}

void DecodificatoreRecord::Booleano(std::size_t offset, bool &value) const {
  value = Campo(offset, 1)[0] != 0;
}

void DecodificatoreRecord::Testo(std::size_t offset, std::size_t n, std::string &value) const {
  const auto campo = Campo(offset, n + 1);
  // The stored length is capped at n, so a corrupt length byte cannot read past the field; a
  // length of 200 in a 5-character field reads 5.
  const std::size_t length = std::min<std::size_t>(campo[0], n);
  const std::string bytes(campo.begin() + 1,
                          campo.begin() + 1 + static_cast<std::ptrdiff_t>(length));
  value = Cp1252ToUtf8(bytes);
}

void DecodificatoreRecord::Carattere(std::size_t offset, std::string &value) const {
  const unsigned char byte = Campo(offset, 1)[0];
  // Byte 0 reads back as an empty string, which is how Carattere stores an empty value.
  value = byte == 0 ? std::string() : Cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
}

void MisuratoreRecord::Aggiungi(std::size_t offset, std::size_t size) {
  campi_.emplace_back(offset, size);
}

std::string MisuratoreRecord::Problemi() const {
  std::string out;
  // Works on a sorted copy so the method can stay const and any overlap lies between neighbours:
  // fields (0,4) and (2,8) report an overlap at offset 2.
  auto campi = campi_;
  std::sort(campi.begin(), campi.end());
  for (std::size_t i = 0; i < campi.size(); ++i) {
    const auto [offset, size] = campi[i];
    if (offset + size > dimensione_) {
      out += "il campo all'offset " + std::to_string(offset) + " esce dal record di " +
             std::to_string(dimensione_) + " byte; ";
    }
    if (i > 0 && campi[i - 1].first + campi[i - 1].second > offset) {
      out += "il campo all'offset " + std::to_string(offset) +
             " si sovrappone al campo all'offset " + std::to_string(campi[i - 1].first) + "; ";
    }
  }
  return out;
}

std::optional<std::vector<unsigned char>> LeggiFileRecord(const fs::path &file,
                                                          std::size_t dimensione) {
  std::error_code ec;
  // The error_code overload does not throw. The type is checked before ec, so a missing file
  // returns nullopt even if ec records the not-found condition.
  const auto stato = fs::status(file, ec);
  if (stato.type() == fs::file_type::not_found) {
    return std::nullopt;
  }
  if (ec) {
    throw IoError(file, "Impossibile accedere al file " + Quoted(file) + ".");
  }
  // Directories and other non-regular entries exist but are reported as unreadable rather than as
  // missing.
  if (!fs::is_regular_file(stato)) {
    throw IoError(file, "Impossibile leggere " + Quoted(file) + ": non è un file.");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw IoError(file, "Impossibile aprire il file " + Quoted(file) + ".");
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw IoError(file, "Errore di lettura del file " + Quoted(file) + ".");
  }
  // A record size of 0 is rejected here rather than used as a divisor. An empty file passes for
  // any positive size and yields no records.
  if (dimensione == 0 || bytes.size() % dimensione != 0) {
    throw IoError(file, "Il file " + Quoted(file) + " è danneggiato: la sua lunghezza (" +
                            std::to_string(bytes.size()) +
                            " byte) non è un multiplo della dimensione del record (" +
                            std::to_string(dimensione) + " byte).");
  }
  return bytes;
}

void ScriviFileRecord(const fs::path &file, std::span<const unsigned char> bytes) {
  // trunc discards any earlier content of the file before the new bytes are written.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    throw IoError(file, "Impossibile creare il file " + Quoted(file) + ".");
  }
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes a failed final flush show up in the stream state.
  out.close();
  if (!out) {
    throw IoError(file, "Errore di scrittura del file " + Quoted(file) + ".");
  }
}

} // namespace borvak
