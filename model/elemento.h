#pragma once
// The common base of the structural elements a project holds and of the floor a beam carries.

#include <filesystem>
#include <string>

namespace borvak {

/// Element type codes.
inline constexpr int kTipoTraveRastremata = 100; ///< beam with a single taper
inline constexpr int kTipoTravePiana = 200;      ///< flat beam of constant depth

class TElemento {
public:
  virtual ~TElemento() = default;

  /// Writes the element's record file and its sub-files.
  virtual void Salva(const std::filesystem::path &file) const = 0;
  /// Reads the element's record file and its sub-files.
  virtual void Leggi(const std::filesystem::path &file) = 0;

  int id = 0;       ///< identifier, carried through files and copies
  int tipo = 0;     ///< element type code, set by the subclass (100 tapered, 200 flat beam)
  int versione = 1; ///< format version of the element
  std::string nome;
  std::string descrizione;

protected:
  TElemento() = default;
  TElemento(const TElemento &) = default;
  TElemento &operator=(const TElemento &) = default;
};

} // namespace borvak
