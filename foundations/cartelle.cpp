/*
 * Builds the program's folder layout from one program folder. The layout in force lives in a
 * function-local static. On first use it is filled from the executable's folder, unless
 * ImpostaCartelle has set it first.
 */
#include "foundations/cartelle.h"

#include <optional>
#include <system_error>

namespace borvak {
namespace fs = std::filesystem;

namespace {
std::optional<Cartelle> &Attuali() {
  static std::optional<Cartelle> cartelle;
  return cartelle;
}
} // namespace

Cartelle Cartelle::Da(const fs::path &programFolder) {
  Cartelle c;
  c.programma = programFolder;
  c.data = programFolder / "data";
  c.report = programFolder / "report";
  c.img = programFolder / "img";
  c.imgElementi = programFolder / "img" / "elementi";
  c.progetti = programFolder / "progetti";
  c.config = programFolder / "config";
  return c;
}

fs::path CartellaEseguibile() {
  std::error_code ec;
  // On Linux this link names the running binary. If it cannot be read, the working directory is
  // used instead.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) {
    return fs::current_path(ec);
  }
  return exe.parent_path();
}

const Cartelle &CartelleProgramma() {
  auto &c = Attuali();
  if (!c) {
    c = Cartelle::Da(CartellaEseguibile());
  }
  return *c;
}

void ImpostaCartelle(const fs::path &programFolder) { Attuali() = Cartelle::Da(programFolder); }

} // namespace borvak
