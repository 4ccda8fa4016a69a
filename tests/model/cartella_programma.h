#pragma once
// A program folder of its own for one test: a timber table in data/, the placeholder picture
// in img/, the work folders computed from it, and TEMP pointing to a folder of the test so that
// leftovers of saving and opening can be seen.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundations/cartelle.h"
#include "model/cartellelavoro.h"
#include "support/temp_dir.h"
#include "tables/legno.h"
#include "tables/tabella.h"

namespace borvak::test {

inline TLegno Classe(const std::string &nome, std::int32_t id, double fmk, double pk) {
  TLegno l;
  l.classe = nome;
  l.id = id;
  l.fmk = fmk;
  // Values that the 15 significant digits of a record file keep exactly.
  l.ft0k = fmk / 2 + 0.5;
  l.ft90k = 0.4;
  l.fc0k = fmk + 2;
  l.fc90k = 2.5;
  l.fvk = 3.5;
  l.E0m = 11000 + id;
  l.E05 = 7400;
  l.E90m = 370;
  l.Gm = 690;
  l.pk = pk;
  l.beta = 0.5 + id * 0.125;
  l.gammam = 1.45;
  l.Kmodid = id;
  l.Kdefid = id + 10;
  return l;
}

/// The standard timber table of the test folder: C14, C24, GL24H, C24 (again), GL28H.
inline std::vector<TLegno> LegniStandard() {
  return {Classe("C14", 1, 14, 350), Classe("C24", 2, 24, 420), Classe("GL24H", 3, 24, 380),
          Classe("C24", 4, 24.5, 425), Classe("GL28H", 5, 28, 410)};
}

/// Bytes standing for the placeholder picture.
inline const std::string kBytesNoImg = std::string("BM\x36\0\0\0placeholder", 17);

class CartellaProgramma {
public:
  CartellaProgramma() {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "img");
    fs::create_directories(dir_ / "report");
    fs::create_directories(dir_ / "progetti");
    fs::create_directories(dir_ / "temp");
    ScriviTabella(dir_.Path() / "data" / kFileLegni, LegniStandard());
    {
      std::ofstream out(dir_.Path() / "img" / "noimg.bmp", std::ios::binary);
      out << kBytesNoImg;
    }
    if (const char *t = std::getenv("TEMP")) {
      tempPrima_ = t;
      aveva_ = true;
    }
    ::setenv("TEMP", Temp().c_str(), 1);
    ImpostaCartelle(dir_.Path());
    RipristinaCartelleLavoro();
  }
  ~CartellaProgramma() {
    RipristinaCartelleLavoro();
    if (aveva_) {
      ::setenv("TEMP", tempPrima_.c_str(), 1);
    } else {
      ::unsetenv("TEMP");
    }
  }
  CartellaProgramma(const CartellaProgramma &) = delete;
  CartellaProgramma &operator=(const CartellaProgramma &) = delete;

  const std::filesystem::path &Path() const { return dir_.Path(); }
  std::filesystem::path Temp() const { return dir_.Path() / "temp"; }
  std::filesystem::path operator/(const std::string &nome) const { return dir_.Path() / nome; }

  /// The entries left in the TEMP folder.
  std::vector<std::string> ResiduiTemp() const {
    std::vector<std::string> r;
    for (const auto &e : std::filesystem::directory_iterator(Temp())) {
      r.push_back(e.path().filename().string());
    }
    return r;
  }

private:
  TempDir dir_;
  std::string tempPrima_;
  bool aveva_ = false;
};

} // namespace borvak::test
