#pragma once
// Where the program writes: its configuration "Borvak.cfg", the template project
// "DefaultProject" and the temporary reports.
//
// A copy whose program folder is writable keeps them there: Borvak.cfg, config/ and
// report/tmprep/. An installed copy, whose program folder is read-only, keeps them in the
// user's folders with the same layout:
//
//   $XDG_CONFIG_HOME/borvak/Borvak.cfg                 (default ~/.config)
//   $XDG_DATA_HOME/borvak/config/DefaultProject        (default ~/.local/share)
//   $XDG_RUNTIME_DIR/borvak/report/tmprep/             (else $XDG_CACHE_HOME, default ~/.cache;
//                                                       else a fresh folder of the system's
//                                                       temporary folder)
//
// Relative values of the XDG variables are ignored, as the XDG rules ask.
//
// Each running copy of the program writes its reports into a folder of its own, made inside
// report/tmprep on first use and removed with its content when the process ends, so closing one
// copy never deletes the reports another copy is showing.

#include <cstddef>
#include <filesystem>
#include <functional>

namespace borvak {

struct CartelleLavoro {
  std::filesystem::path fileConfigurazione; ///< the file "Borvak.cfg"
  std::filesystem::path config;             ///< the folder of "DefaultProject"
  /// The folder in which each running copy makes its own report folder; empty when no user
  /// folder is known, and then each copy makes a fresh folder in the system's temporary folder.
  std::filesystem::path reportTemporanei;
  bool cartelleUtente = false; ///< the user's folders are in use
};

/// The value of an environment variable, or null when it is not set.
using LeggiAmbiente = std::function<const char *(const char *)>;

/// The layout for a program folder. `casa` is the user's home folder used when HOME is not set
/// (may be empty).
CartelleLavoro CalcolaCartelleLavoro(const std::filesystem::path &programma,
                                     bool programmaScrivibile, const LeggiAmbiente &ambiente,
                                     const std::filesystem::path &casa = {});

/// True when files can be created in the folder.
bool CartellaScrivibile(const std::filesystem::path &cartella);

/// The layout in force: computed from the program folder in force (CartelleProgramma), its
/// writability and the process environment, and computed again when the program folder changes,
/// unless a test has set it with ImpostaCartelleLavoro.
const CartelleLavoro &CartelleDiLavoro();

/// Sets the layout (tests). Removes the running copy's report folder made so far.
void ImpostaCartelleLavoro(const CartelleLavoro &cartelle);

/// Back to the layout computed from the program folder. Removes the report folder made so far.
void RipristinaCartelleLavoro();

/// The file of the template project to write.
std::filesystem::path FileProgettoModello();

/// This running copy's own folder of temporary reports, made on first use (owner-only
/// permissions) inside CartelleDiLavoro().reportTemporanei under a name of its own: the process
/// id and a random part. A process forked from this one makes its own and never removes its
/// parent's. Throws IoError when it cannot be made.
const std::filesystem::path &CartellaReportTemporanea();

/// Removes this running copy's report folder with its content; the next CartellaReportTemporanea
/// makes a new one. Nothing outside that folder is touched. It also runs by itself when the
/// process ends normally.
void RimuoviCartellaReportTemporanea();

/// At start: removes the report folders that copies which have ended left behind (a crash never
/// runs the clean-up at exit). A folder counts as left behind when its lock file is held by no
/// process, or, for a folder without a lock file, when the process it is named after no longer
/// runs. Folders of running copies, and anything that is not a report folder, stay. Returns how
/// many folders were removed.
std::size_t RimuoviReportAbbandonati();

/// Locks a report folder for the running copy: makes its lock file, locked, and returns its open
/// descriptor (-1 on failure). The lock lives as long as the descriptor.
int BloccaCartella(const std::filesystem::path &cartella);

/// True when `file` names a path inside this running copy's report folder (compared after
/// making both absolute and lexically normal; symbolic links are not followed). False when the
/// folder has not been made yet.
bool InCartellaReportTemporanea(const std::filesystem::path &file);

} // namespace borvak
