#pragma once
// The project file on disk: a bzip2 stream (block size 900 k, the library's level 9) holding a
// POSIX ustar archive whose members are regular files named by bare file names, with no folder
// members. The same format serves the template project "DefaultProject".
//
// A project file comes from outside, so unpacking checks everything before it writes: each
// member must be a regular file with a bare name, the number of members and the unpacked size
// are bounded, and members are created only inside the folder given, relative to it, never
// following a link. Packing writes a new file beside the target and renames it over the old one
// only once it is complete.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace borvak {

/// Bounds on what unpacking a project file may produce. Every record file is a member of its
/// own: a beam takes about 70 members and each of its loads 27 more, each member at least 1 KiB
/// of unpacked archive. A project of 256 beams (the most a file can hold) with 30 loads each has
/// about 225 000 members and unpacks to about 240 MB.
struct LimitiArchivio {
  /// Members at most.
  std::size_t membri = 500000;
  /// Bytes of the unpacked archive at most (headers and contents): 1 GiB.
  std::uint64_t byte = std::uint64_t{1} << 30;
};

/// True when a member name is a bare file name: not empty, not "." or "..", without "/" or "\"
/// (the folder separator of the system the format comes from).
bool NomeMembroValido(std::string_view nome);

/// Packs the regular files directly inside `cartella`, sorted by name, into `file` under their
/// bare names. The archive is written to a new file in the folder of `file` and renamed over it
/// only when complete; on any failure `file` is left as it was and the new file is removed. A
/// replaced file keeps its permissions. Throws IoError naming `file`.
void ScriviArchivio(const std::filesystem::path &cartella, const std::filesystem::path &file);

/// Unpacks the project file `file` into the existing folder `cartella`. Refuses with IoError
/// naming `file` and an Italian message: a file that is not a bzip2-compressed tar archive, a
/// damaged or truncated stream, a member name that is not bare (NomeMembroValido), a member that
/// is not a regular file (folder, link, hard link, device), more members or more unpacked bytes
/// than `limiti` allow. Members written before a refusal stay in `cartella`; the caller removes
/// the folder. Nothing is ever written outside `cartella`.
void EstraiArchivio(const std::filesystem::path &file, const std::filesystem::path &cartella,
                    const LimitiArchivio &limiti = {});

/// The folder in which project files are packed and unpacked: the one named by the environment
/// variable TEMP when it is set and not empty, otherwise the system's temporary folder.
std::filesystem::path CartellaTempSistema();

/// A fresh folder in CartellaTempSistema(), named by a prefix, the date and time "yymmddhhmmss"
/// and a random part, so that two calls never share one; removed with its content when the
/// object is destroyed, on failure paths too.
class CartellaTemporanea {
public:
  /// Throws IoError when the folder cannot be made.
  explicit CartellaTemporanea(std::string_view prefisso);
  ~CartellaTemporanea();
  CartellaTemporanea(const CartellaTemporanea &) = delete;
  CartellaTemporanea &operator=(const CartellaTemporanea &) = delete;

  const std::filesystem::path &Path() const noexcept { return path_; }
  std::filesystem::path operator/(std::string_view nome) const { return path_ / nome; }

private:
  std::filesystem::path path_;
};

/// The date and time of now as "yymmddhhmmss".
std::string TimbroDataOra();

} // namespace borvak
