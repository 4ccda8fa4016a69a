#pragma once
// What the fuzz targets share: a folder of their own for the files they write (made once per
// process, removed at exit) and a program folder whose work folders (configuration, template,
// temporary reports, TEMP) all lie inside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundations/cartelle.h"
#include "model/cartellelavoro.h"

namespace borvak::fuzz {

class CartellaFuzz {
public:
  CartellaFuzz() {
    std::string modello = (std::filesystem::temp_directory_path() / "borvak-fuzz-XXXXXX").string();
    if (::mkdtemp(modello.data()) == nullptr) {
      std::abort();
    }
    path_ = modello;
  }
  ~CartellaFuzz() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  CartellaFuzz(const CartellaFuzz &) = delete;
  CartellaFuzz &operator=(const CartellaFuzz &) = delete;

  const std::filesystem::path &Path() const { return path_; }
  std::filesystem::path operator/(const std::string &nome) const { return path_ / nome; }

private:
  std::filesystem::path path_;
};

/// The fuzz target's own folder, for the whole process.
inline const CartellaFuzz &Cartella() {
  static CartellaFuzz cartella;
  return cartella;
}

/// Writes the input into `file`, replacing it.
inline void ScriviInput(const std::filesystem::path &file, const std::uint8_t *data,
                        std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::abort();
  }
}

/// The program folder of this build (its data/ tables and img/ pictures), with the
/// configuration, the template project, the temporary reports and TEMP inside the fuzz folder.
inline void PreparaCartellaProgramma() {
  namespace fs = std::filesystem;
  const fs::path base = Cartella().Path();
  for (const char *d : {"config", "report", "temp"}) {
    fs::create_directories(base / d);
  }
  ::setenv("TEMP", (base / "temp").c_str(), 1);
  ImpostaCartelle(BORVAK_CARTELLA_RUNTIME);
  CartelleLavoro lavoro;
  lavoro.fileConfigurazione = base / "Borvak.cfg";
  lavoro.config = base / "config";
  lavoro.reportTemporanei = base / "report";
  ImpostaCartelleLavoro(lavoro);
}

} // namespace borvak::fuzz
