/*
 * Writes and reads project files as bzip2-compressed ustar archives of one flat folder, using
 * libarchive, and provides a temporary folder that removes itself. ScriviArchivio packs the
 * folder's regular files, sorted by name, into a hidden file next to the target and renames it
 * over the target only once it is complete and synced. EstraiArchivio unpacks into a folder opened
 * once by descriptor. It rejects anything but a bzip2 tar, members that are not regular files,
 * names with path parts, and content beyond the member and byte limits. Failures throw IoError,
 * and RAII wrappers release the archives, descriptors and partial file on every path.
 */
#include "model/archivio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundations/errors.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path &p) { return "\"" + p.string() + "\""; }

// These deleters let the archive handles live in unique_ptr, so they are freed even when an error
// is thrown partway through.
struct LiberaLettura {
  void operator()(archive *a) const { archive_read_free(a); }
};
struct LiberaScrittura {
  void operator()(archive *a) const { archive_write_free(a); }
};
struct LiberaVoce {
  void operator()(archive_entry *e) const { archive_entry_free(e); }
};

/// A file descriptor closed with the object.
class Descrittore {
public:
  explicit Descrittore(int fd = -1) : fd_(fd) {}
  ~Descrittore() { Chiudi(); }
  Descrittore(const Descrittore &) = delete;
  Descrittore &operator=(const Descrittore &) = delete;
  int Get() const { return fd_; }
  /// Closes now; false when close reports an error.
  bool Chiudi() {
    if (fd_ < 0) {
      return true;
    }
    const int r = ::close(fd_);
    // fd_ is reset before returning so the destructor never closes the same descriptor twice.
    fd_ = -1;
    return r == 0;
  }

private:
  int fd_;
};

// write may write fewer bytes than asked, so this loops until everything is written. EINTR is
// retried and any other error returns false. n == 0 returns true at once.
bool ScriviTutto(int fd, const char *data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// An existing regular file keeps all its mode bits. A new file gets 0666 minus the umask, for
// example 0644 with umask 022.
mode_t PermessiNuovoFile(const fs::path &file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    return st.st_mode & 07777;
  }
  // umask can only be read by setting it, so it is set to 0 here and the old mask is restored on
  // the next line.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

// Only a bare file name passes. For example, "a/b", "a\b" and ".." fail, while "..x" passes.
bool NomeMembroValido(std::string_view nome) {
  if (nome.empty() || nome == "." || nome == "..") {
    return false;
  }
  return nome.find('/') == std::string_view::npos && nome.find('\\') == std::string_view::npos &&
         nome.find('\0') == std::string_view::npos;
}

// The result is local time as twelve digits in the form yymmddHHMMSS, which fits the 16-byte
// buffer with its terminator.
std::string TimbroDataOra() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%y%m%d%H%M%S", &tm);
  return buf;
}

// The order tried is the TEMP variable when it is set and not empty, then the standard library's
// temporary directory, then "/tmp" if that lookup fails.
fs::path CartellaTempSistema() {
  if (const char *t = std::getenv("TEMP"); t != nullptr && *t != '\0') {
    return fs::path(t);
  }
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : p;
}

// mkdtemp replaces the six X's with characters that make the name unique and creates the folder
// itself. The folder name is the prefix, the timestamp, "_" and those characters.
CartellaTemporanea::CartellaTemporanea(std::string_view prefisso) {
  const fs::path base = CartellaTempSistema();
  std::string modello = (base / (std::string(prefisso) + TimbroDataOra() + "_XXXXXX")).string();
  if (::mkdtemp(modello.data()) == nullptr) {
    throw IoError(base, "Impossibile creare una cartella temporanea in " + Quoted(base) + ".");
  }
  path_ = fs::path(modello);
}

// The error_code overload keeps the destructor from throwing. A folder that cannot be removed is
// left in place.
CartellaTemporanea::~CartellaTemporanea() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// Order matters. The temporary file gets its mode, then the archive is written and closed, then
// the file is synced and closed, and only then renamed. A failure at any step leaves the old file
// untouched.
void ScriviArchivio(const fs::path &cartella, const fs::path &file) {
  auto errore = [&](const std::string &dettaglio) {
    return IoError(file, "Impossibile salvare il file " + Quoted(file) + ": " + dettaglio + ".");
  };

  std::vector<std::string> nomi;
  {
    std::error_code ec;
    // Only regular files directly inside the folder are taken, and subfolders are skipped. The
    // first listing error stops the loop and is thrown.
    for (fs::directory_iterator it(cartella, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec)) {
        nomi.push_back(it->path().filename().string());
      }
    }
    if (ec) {
      throw errore("impossibile leggere la cartella temporanea " + Quoted(cartella));
    }
  }
  // Sorting makes the order of members independent of the order the directory lists them in.
  std::sort(nomi.begin(), nomi.end());

  const fs::path cartellaFile = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // Example: "out/p.borvak" is written first as "out/.p.borvak.XXXXXX". Being in the same folder
  // keeps the final rename on one filesystem.
  std::string nomeNuovo = (cartellaFile / ("." + file.filename().string() + ".XXXXXX")).string();
  Descrittore fd(::mkostemp(nomeNuovo.data(), O_CLOEXEC));
  if (fd.Get() < 0) {
    throw errore("impossibile creare un file nella cartella " + Quoted(cartellaFile));
  }
  // From here on the new file is removed unless it has taken the place of the old one.
  struct Rimuovi {
    std::string nome;
    bool attivo = true;
    // Any throw after this point unlinks the partial file.
    ~Rimuovi() {
      if (attivo) {
        ::unlink(nome.c_str());
      }
    }
  } rimuovi{nomeNuovo};

  ::fchmod(fd.Get(), PermessiNuovoFile(file));

  std::unique_ptr<archive, LiberaScrittura> a(archive_write_new());
  if (!a || archive_write_set_format_ustar(a.get()) != ARCHIVE_OK ||
      archive_write_add_filter_bzip2(a.get()) != ARCHIVE_OK ||
      archive_write_set_filter_option(a.get(), "bzip2", "compression-level", "9") != ARCHIVE_OK ||
      archive_write_open_fd(a.get(), fd.Get()) != ARCHIVE_OK) {
    throw errore("impossibile preparare l'archivio compresso");
  }
  // Every member gets the same mtime, the moment of saving, and permissions 0644.
  const auto ora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::vector<char> buffer(65536);
  for (const auto &nome : nomi) {
    const fs::path sorgente = cartella / nome;
    std::ifstream in(sorgente, std::ios::binary);
    std::error_code ec;
    const auto dimensione = fs::file_size(sorgente, ec);
    if (!in || ec) {
      throw errore("impossibile leggere " + Quoted(sorgente));
    }
    std::unique_ptr<archive_entry, LiberaVoce> voce(archive_entry_new());
    archive_entry_set_pathname(voce.get(), nome.c_str());
    archive_entry_set_filetype(voce.get(), AE_IFREG);
    archive_entry_set_perm(voce.get(), 0644);
    // The header declares the size measured before reading. If the file shrinks meanwhile, the
    // check after the loop throws. If it grows, only the declared bytes are copied.
    archive_entry_set_size(voce.get(), static_cast<la_int64_t>(dimensione));
    archive_entry_set_mtime(voce.get(), ora, 0);
    if (archive_write_header(a.get(), voce.get()) != ARCHIVE_OK) {
      throw errore("impossibile aggiungere \"" + nome + "\" all'archivio");
    }
    std::uintmax_t scritti = 0;
    while (scritti < dimensione) {
      // Each read asks for at most the bytes still owed, in chunks of up to 64 KiB.
      in.read(buffer.data(), static_cast<std::streamsize>(
                                 std::min<std::uintmax_t>(buffer.size(), dimensione - scritti)));
      const auto letti = in.gcount();
      if (letti <= 0) {
        break;
      }
      if (archive_write_data(a.get(), buffer.data(), static_cast<std::size_t>(letti)) != letti) {
        throw errore("impossibile scrivere \"" + nome + "\" nell'archivio");
      }
      scritti += static_cast<std::uintmax_t>(letti);
    }
    if (scritti != dimensione) {
      throw errore("impossibile leggere " + Quoted(sorgente));
    }
  }
  // Closing flushes the compressor and writes the tar trailer. It has to happen before the sync,
  // and the handle is freed before the descriptor is closed.
  if (archive_write_close(a.get()) != ARCHIVE_OK) {
    throw errore("impossibile completare l'archivio compresso");
  }
  a.reset();
  // The data is synced and the descriptor closed without error before the rename, so the target is
  // only ever replaced by a complete file.
  if (::fsync(fd.Get()) != 0 || !fd.Chiudi()) {
    throw errore("errore di scrittura su disco");
  }
  // rename replaces an existing target in a single step.
  if (::rename(nomeNuovo.c_str(), file.c_str()) != 0) {
    throw errore("impossibile sostituire il file esistente");
  }
  // Removal is switched off only after the new file has taken the target's name.
  rimuovi.attivo = false;
}

void EstraiArchivio(const fs::path &file, const fs::path &cartella, const LimitiArchivio &limiti) {
  const std::string intestazione = "Il file di progetto " + Quoted(file);
  auto rifiuta = [&](const std::string &motivo) {
    return IoError(file, intestazione + " " + motivo);
  };
  auto danneggiato = [&]() {
    return rifiuta("è danneggiato o incompleto, oppure non è un file di progetto Borvak.");
  };

  std::unique_ptr<archive, LiberaLettura> a(archive_read_new());
  if (!a || archive_read_support_filter_bzip2(a.get()) != ARCHIVE_OK ||
      archive_read_support_format_tar(a.get()) != ARCHIVE_OK) {
    throw IoError(file, "Impossibile preparare la lettura del file " + Quoted(file) + ".");
  }
  auto nonBzip2 = [&]() {
    return rifiuta("non è compresso con bzip2: non è un file di progetto Borvak.");
  };
  // When opening fails, the cause is worked out in turn: a missing file, an unreadable file, a
  // "BZh" signature (damaged), or otherwise not bzip2 at all.
  if (archive_read_open_filename(a.get(), file.c_str(), 65536) != ARCHIVE_OK) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
      throw IoError(file, "Impossibile trovare il file di progetto " + Quoted(file) + ".");
    }
    // Opening already reads the start of the stream: tell a damaged bzip2 stream from a file
    // that is not one.
    std::ifstream in(file, std::ios::binary);
    char firma[3] = {};
    in.read(firma, 3);
    if (!in.is_open() || in.bad()) {
      throw IoError(file, "Impossibile leggere il file di progetto " + Quoted(file) + ".");
    }
    if (in.gcount() == 3 && std::string_view(firma, 3) == "BZh") {
      throw danneggiato();
    }
    throw nonBzip2();
  }
  // Members are created with openat relative to this descriptor, so the folder is looked up only
  // once.
  const Descrittore dir(::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) {
    throw IoError(cartella, "Impossibile aprire la cartella temporanea " + Quoted(cartella) + ".");
  }
  auto troppoGrande = [&]() {
    return rifiuta("supera il limite di " + std::to_string(limiti.byte) +
                   " byte di contenuto estratto.");
  };
  // The unpacked stream read so far (headers and contents, ahead of what is extracted).
  auto flussoOltreLimite = [&]() {
    // Unlike contenuto, this count also covers tar headers and padding, so it also limits data
    // that is never written out.
    return static_cast<std::uint64_t>(archive_filter_bytes(a.get(), 0)) > limiti.byte;
  };

  std::size_t membri = 0;
  std::uint64_t contenuto = 0;
  bool filtroControllato = false;
  std::vector<char> buffer(65536);
  for (;;) {
    archive_entry *voce = nullptr;
    const int r = archive_read_next_header(a.get(), &voce);
    if (r == ARCHIVE_EOF) {
      break;
    }
    // A header error past the byte limit is reported as too large, and otherwise as damage.
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
      if (flussoOltreLimite()) {
        throw troppoGrande();
      }
      throw danneggiato();
    }
    // The check runs once, after the first header, when the filters in use are known.
    if (!filtroControllato) {
      // Only bzip2 over the raw file: a plain or otherwise compressed tar is not a project.
      if (archive_filter_count(a.get()) != 2 ||
          archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_BZIP2) {
        throw nonBzip2();
      }
      filtroControllato = true;
    }
    // Members are counted before anything is extracted. With a limit of 10, the eleventh header
    // throws.
    if (++membri > limiti.membri) {
      throw rifiuta("contiene più di " + std::to_string(limiti.membri) + " file.");
    }
    if (flussoOltreLimite()) {
      throw troppoGrande();
    }
    const char *nomeC = archive_entry_pathname(voce);
    const std::string nome = nomeC != nullptr ? nomeC : "";
    // This rejects directories, devices, hard links and symbolic links alike.
    if (archive_entry_filetype(voce) != AE_IFREG || archive_entry_hardlink(voce) != nullptr ||
        archive_entry_symlink(voce) != nullptr) {
      throw rifiuta("contiene il membro \"" + nome +
                    "\", che non è un file regolare: apertura rifiutata.");
    }
    if (!NomeMembroValido(nome)) {
      throw rifiuta("contiene il membro \"" + nome +
                    "\", che non è un semplice nome di file: apertura rifiutata.");
    }
    const la_int64_t dichiarato = archive_entry_size(voce);
    // contenuto never exceeds limiti.byte after the earlier checks, so the subtraction cannot
    // underflow. Example: with a limit of 1000 and 900 already used, a member declaring 101 bytes
    // is refused before its file is created.
    if (dichiarato < 0 || static_cast<std::uint64_t>(dichiarato) > limiti.byte - contenuto) {
      throw troppoGrande();
    }
    // O_NOFOLLOW and a bare name relative to the folder: the file is created inside it.
    const Descrittore out(::openat(dir.Get(), nome.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    // A name repeated in the archive reopens the same file with O_TRUNC, so the later member
    // replaces the earlier one. Both still count against the limits.
    if (out.Get() < 0) {
      throw IoError(file, "Impossibile estrarre \"" + nome + "\" dal file di progetto " +
                              Quoted(file) + ".");
    }
    for (;;) {
      const la_ssize_t n = archive_read_data(a.get(), buffer.data(), buffer.size());
      // A return of 0 means this member's data is finished.
      if (n == 0) {
        break;
      }
      if (n < 0) {
        throw danneggiato();
      }
      contenuto += static_cast<std::uint64_t>(n);
      // The bytes actually produced are checked chunk by chunk as well, since the declared size
      // alone is not relied on.
      if (contenuto > limiti.byte || flussoOltreLimite()) {
        throw troppoGrande();
      }
      if (!ScriviTutto(out.Get(), buffer.data(), static_cast<std::size_t>(n))) {
        throw IoError(file, "Impossibile estrarre \"" + nome + "\" dal file di progetto " +
                                Quoted(file) +
                                ": spazio su disco insufficiente o errore di "
                                "scrittura.");
      }
    }
  }
  // Reaching this point means the end of the archive came at the very first header.
  if (!filtroControllato) {
    // No member at all: still only a bzip2 stream is a project file.
    if (archive_filter_count(a.get()) != 2 ||
        archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_BZIP2) {
      throw nonBzip2();
    }
  }
}

} // namespace borvak
