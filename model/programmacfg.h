#pragma once
// The program's settings between runs: the size, position and state of the main window, the
// five most recently opened project files and the folder proposed for project files. They are
// kept as texts in "Borvak.cfg" (a record file, see cartellelavoro.h for where it lives). The
// settings module TDataModule_Settings turns them into the main window's values and back,
// without knowing the window toolkit.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace borvak {

class TProgrammaCfg {
public:
  std::string clientwidth = "1024";
  std::string clientheight = "768";
  std::string clientposx;        ///< the main window's top edge (the key says x)
  std::string clientposy;        ///< the main window's left edge (the key says y)
  std::string clientwindowstate; ///< "wsMaximized" or empty
  /// prj_recentproject1 … prj_recentproject5, most recent first.
  std::array<std::string, 5> prj_recentproject;
  std::string prj_path; ///< folder proposed for project files; the program's "progetti" folder

  /// The configuration of the layout in force (CartelleDiLavoro). Creates an empty file, and
  /// its folder, when there is none; a failure to do so is not an error here (Salva reports it).
  TProgrammaCfg();
  /// The configuration kept in `file` (tests).
  explicit TProgrammaCfg(std::filesystem::path file);

  const std::filesystem::path &File() const noexcept { return file_; }

  /// Reads the file over the current values, every value as text; a missing file changes
  /// nothing. Throws IoError when the file exists but cannot be read.
  void Leggi();
  /// Rewrites the file: clientwidth, clientheight, clientposx, clientposy, clientwindowstate,
  /// prj_recentproject1 to 5, prj_path. Throws IoError.
  void Salva() const;

  /// The recent list after opening or saving the file `f` (names compared exactly): already
  /// first, nothing changes; at place k, the entries above it move down one place; not in the
  /// list, every entry moves down and the fifth is dropped; then `f` is first. True when the
  /// list changed, and the caller then collects and writes the settings.
  bool AggiornaRecenti(const std::string &f);

  template <class Self, class V> static void Descrivi(Self &self, V &v) {
    v.Testo("clientwidth", self.clientwidth);
    v.Testo("clientheight", self.clientheight);
    v.Testo("clientposx", self.clientposx);
    v.Testo("clientposy", self.clientposy);
    v.Testo("clientwindowstate", self.clientwindowstate);
    v.Testo("prj_recentproject1", self.prj_recentproject[0]);
    v.Testo("prj_recentproject2", self.prj_recentproject[1]);
    v.Testo("prj_recentproject3", self.prj_recentproject[2]);
    v.Testo("prj_recentproject4", self.prj_recentproject[3]);
    v.Testo("prj_recentproject5", self.prj_recentproject[4]);
    v.Testo("prj_path", self.prj_path);
  }

private:
  std::filesystem::path file_;
};

/// The main window's placement as the settings see it.
struct TStatoFinestra {
  int larghezza = 1024;
  int altezza = 768;
  std::optional<int> alto;     ///< top edge; none leaves the window where the system puts it
  std::optional<int> sinistra; ///< left edge
  bool massimizzata = false;
};

/// The settings module: applies the configuration to the main window and collects it back.
class TDataModule_Settings {
public:
  explicit TDataModule_Settings(TProgrammaCfg &cfg) : cfg_(cfg) {}

  /// The current project folder: prj_path, or the program's "progetti" folder when that does
  /// not exist, or the program folder.
  std::filesystem::path cartellaProgetti;

  /// Reads the configuration and sets the window: width clientwidth but at least 1024, height
  /// clientheight but at least 768, top and left when clientposx and clientposy are not empty,
  /// maximised for "wsMaximized". A value that is not an integer counts as missing: the default
  /// size, or the window's position left alone. Throws IoError when the file cannot be read.
  void Leggi(TStatoFinestra &finestra);

  /// Collects the window's values (a maximised window only sets "wsMaximized" and keeps the
  /// other values) and writes the configuration. Throws IoError.
  void Salva(const TStatoFinestra &finestra);

private:
  TProgrammaCfg &cfg_;
};

/// Start-up before any window: the template's data are copied into the working project (both
/// are made with the factory defaults on first use).
void PreparaProgetti();

/// The step at exit: removes this running copy's temporary report folder with its content,
/// and nothing else.
void ChiusuraProgramma();

} // namespace borvak
