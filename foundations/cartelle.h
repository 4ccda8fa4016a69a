#pragma once
// The program's folder layout: the folder of the executable and the folders beside it.

#include <filesystem>

namespace borvak {

struct Cartelle {
  std::filesystem::path programma;   ///< folder of the executable
  std::filesystem::path data;        ///< fixed-size record tables and templates
  std::filesystem::path report;      ///< report templates, temporary reports
  std::filesystem::path img;         ///< pictures, the placeholder "noimg.bmp"
  std::filesystem::path imgElementi; ///< pictures of the element types
  std::filesystem::path progetti;    ///< default folder of projects and exports
  std::filesystem::path config;      ///< the template project "DefaultProject"

  /// The layout below a program folder.
  static Cartelle Da(const std::filesystem::path &programFolder);
};

/// The layout in force. Until ImpostaCartelle is called it is derived from the folder of the
/// running executable.
const Cartelle &CartelleProgramma();

/// Sets the layout from a program folder (start-up, or a test that lays out its own folders).
void ImpostaCartelle(const std::filesystem::path &programFolder);

/// The folder of the running executable.
std::filesystem::path CartellaEseguibile();

} // namespace borvak
