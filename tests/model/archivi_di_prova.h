#pragma once
// Archives built member by member with libarchive, for the tests of the project file: sound
// ones, and hostile ones that no Borvak ever writes (paths, links, folders, other filters).

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace borvak::test {

struct Membro {
  enum class Tipo { File, Link, Hardlink, Cartella };
  Membro(std::string n = {}, std::string d = {}, Tipo t = Tipo::File, std::string dest = {},
         std::uint64_t z = 0)
      : nome(std::move(n)), dati(std::move(d)), tipo(t), destinazione(std::move(dest)), zeri(z) {}
  std::string nome;
  std::string dati;
  Tipo tipo = Tipo::File;
  std::string destinazione; ///< target of a link
  /// For a file: bytes of zeros written after `dati` (a large member without holding it).
  std::uint64_t zeri = 0;
  /// On reading: the archive format of the member's header (ARCHIVE_FORMAT_…).
  int formato = 0;
};

enum class Compressione { Bzip2, Nessuna, Gzip };

inline void ScriviArchivioDiProva(const std::filesystem::path &file,
                                  const std::vector<Membro> &membri,
                                  Compressione compressione = Compressione::Bzip2) {
  archive *a = archive_write_new();
  archive_write_set_format_ustar(a);
  if (compressione == Compressione::Bzip2) {
    archive_write_add_filter_bzip2(a);
    archive_write_set_filter_option(a, "bzip2", "compression-level", "1");
  } else if (compressione == Compressione::Gzip) {
    archive_write_add_filter_gzip(a);
  }
  if (archive_write_open_filename(a, file.c_str()) != ARCHIVE_OK) {
    archive_write_free(a);
    throw std::runtime_error("archive_write_open_filename");
  }
  const std::string zeri(1 << 20, '\0');
  for (const auto &m : membri) {
    archive_entry *e = archive_entry_new();
    archive_entry_set_pathname(e, m.nome.c_str());
    archive_entry_set_perm(e, 0644);
    switch (m.tipo) {
    case Membro::Tipo::File:
      archive_entry_set_filetype(e, AE_IFREG);
      archive_entry_set_size(e, static_cast<la_int64_t>(m.dati.size() + m.zeri));
      break;
    case Membro::Tipo::Link:
      archive_entry_set_filetype(e, AE_IFLNK);
      archive_entry_set_symlink(e, m.destinazione.c_str());
      break;
    case Membro::Tipo::Hardlink:
      archive_entry_set_filetype(e, AE_IFREG);
      archive_entry_set_hardlink(e, m.destinazione.c_str());
      archive_entry_set_size(e, 0);
      break;
    case Membro::Tipo::Cartella:
      archive_entry_set_filetype(e, AE_IFDIR);
      archive_entry_set_perm(e, 0755);
      break;
    }
    if (archive_write_header(a, e) != ARCHIVE_OK) {
      const std::string err = archive_error_string(a) ? archive_error_string(a) : "";
      archive_entry_free(e);
      archive_write_free(a);
      throw std::runtime_error("archive_write_header: " + err);
    }
    if (m.tipo == Membro::Tipo::File) {
      archive_write_data(a, m.dati.data(), m.dati.size());
      for (std::uint64_t resto = m.zeri; resto > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(resto, zeri.size()));
        archive_write_data(a, zeri.data(), n);
        resto -= n;
      }
    }
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
}

/// A bzip2 bomb that costs little to make: the start of a ustar archive whose one member
/// declares `dichiarati` bytes, of which only the first `presenti` zeros follow before the
/// stream ends. The tar bytes are produced by libarchive (the rest of the member is counted and
/// dropped) and compressed by libarchive as a raw stream.
inline void ScriviBombaDichiarata(const std::filesystem::path &file, const std::string &nome,
                                  std::uint64_t dichiarati, std::size_t presenti) {
  struct Raccolta {
    std::string byte;
    std::size_t massimo;
  } raccolta{{}, 512 + presenti};
  archive *t = archive_write_new();
  archive_write_set_format_ustar(t);
  archive_write_set_bytes_per_block(t, 0);
  archive_write_open(
      t, &raccolta, nullptr,
      [](archive *, void *dati, const void *buf, size_t n) -> la_ssize_t {
        auto *r = static_cast<Raccolta *>(dati);
        const std::size_t spazio = r->massimo - std::min(r->massimo, r->byte.size());
        r->byte.append(static_cast<const char *>(buf), std::min(spazio, n));
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  archive_entry *e = archive_entry_new();
  archive_entry_set_pathname(e, nome.c_str());
  archive_entry_set_filetype(e, AE_IFREG);
  archive_entry_set_perm(e, 0644);
  archive_entry_set_size(e, static_cast<la_int64_t>(dichiarati));
  archive_write_header(t, e);
  archive_entry_free(e);
  const std::string zeri(presenti, '\0');
  archive_write_data(t, zeri.data(), zeri.size());
  archive_write_free(t); // pads the member with zeros through the counting callback

  archive *z = archive_write_new();
  archive_write_set_format_raw(z);
  archive_write_add_filter_bzip2(z);
  archive_write_open_filename(z, file.c_str());
  archive_entry *r = archive_entry_new();
  archive_entry_set_filetype(r, AE_IFREG);
  archive_write_header(z, r);
  archive_entry_free(r);
  archive_write_data(z, raccolta.byte.data(), raccolta.byte.size());
  archive_write_close(z);
  archive_write_free(z);
}

/// The bytes of a file.
inline std::string LeggiTutto(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void ScriviTutto(const std::filesystem::path &file, const std::string &bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The members of a project file (bzip2 over tar), in archive order, with their contents.
inline std::vector<Membro> LeggiArchivioDiProva(const std::filesystem::path &file) {
  archive *a = archive_read_new();
  archive_read_support_filter_all(a);
  archive_read_support_format_all(a);
  std::vector<Membro> membri;
  if (archive_read_open_filename(a, file.c_str(), 65536) != ARCHIVE_OK) {
    archive_read_free(a);
    throw std::runtime_error("archive_read_open_filename");
  }
  archive_entry *e = nullptr;
  while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
    Membro m;
    m.nome = archive_entry_pathname(e);
    m.tipo = archive_entry_filetype(e) == AE_IFREG ? Membro::Tipo::File : Membro::Tipo::Cartella;
    m.formato = archive_format(a);
    char buf[65536];
    for (la_ssize_t n; (n = archive_read_data(a, buf, sizeof buf)) > 0;) {
      m.dati.append(buf, static_cast<std::size_t>(n));
    }
    membri.push_back(std::move(m));
  }
  archive_read_free(a);
  return membri;
}

} // namespace borvak::test
