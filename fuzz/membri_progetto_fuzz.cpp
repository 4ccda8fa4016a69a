// The members of a project file: the input lists members as
//
//   #### name
//   content
//   #### name
//   content…
//
// (a member's content runs up to the next "\n#### "), which are packed into a project file the
// way saving does and opened. This reaches the record and table readers behind the archive,
// which mutations of the compressed file itself rarely do. Opening may only refuse the project
// with the project's input/output or conversion error.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "ambiente.h"
#include "foundations/errors.h"
#include "model/archivio.h"
#include "model/progetto.h"

namespace {

constexpr std::string_view kInizio = "#### ";
constexpr std::string_view kSeparatore = "\n#### ";

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  borvak::fuzz::PreparaCartellaProgramma();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  namespace fs = std::filesystem;
  const std::string_view input(reinterpret_cast<const char *>(data), size);
  if (!input.starts_with(kInizio)) {
    return 0;
  }
  const fs::path membri = borvak::fuzz::Cartella() / "membri";
  fs::remove_all(membri);
  fs::create_directories(membri);
  std::size_t pos = kInizio.size();
  while (pos <= input.size()) {
    const std::size_t finenome = input.find('\n', pos);
    const std::string_view nome = input.substr(pos, finenome - pos);
    std::size_t fine =
        finenome == std::string_view::npos ? input.size() : input.find(kSeparatore, finenome);
    if (fine == std::string_view::npos) {
      fine = input.size();
    }
    const std::string_view contenuto = finenome == std::string_view::npos
                                           ? std::string_view{}
                                           : input.substr(finenome + 1, fine - finenome - 1);
    // Only names the archive can hold as members; the reader's own checks of names are the
    // concern of the other project target.
    if (borvak::NomeMembroValido(nome) && nome.find('\0') == std::string_view::npos &&
        nome.size() < 100) {
      borvak::fuzz::ScriviInput(membri / nome,
                                reinterpret_cast<const std::uint8_t *>(contenuto.data()),
                                contenuto.size());
    }
    if (fine == input.size()) {
      break;
    }
    pos = fine + kSeparatore.size();
  }

  const fs::path file = borvak::fuzz::Cartella() / "membri.borvak";
  borvak::ScriviArchivio(membri, file);
  borvak::TProgetto progetto;
  try {
    progetto.Leggi(file);
  } catch (const borvak::IoError &) {
  } catch (const borvak::ConversionError &) {
  }
  return 0;
}
