#pragma once
// The drawing of a beam as a DXF file, made by filling a DXF template of the data folder:
// "103.bvtb" for the flat beam, "102.bvtb" for the tapered beam. The template is copied line by
// line; a line that is a placeholder becomes the value it stands for:
//
//   "$BV_Xnn", "$BV_Ynn"  (a line that starts so; nn is read from its 6th and 7th characters)
//                         the point coordinates X[nn], Y[nn] below, "0.00000000000"
//   "$BV_L"       "\A1;" and the span in mm, "0"
//   "$BV_BBASE"   "\A1;" and the width, "0"
//   "$BV_HMEZZ"   "\A1;" and the depth at mid-span, "0.00"
//   "$BV_INTAPP"  "\A1;" and the distance between the bearing centres, "0"
//   "$BV_LA", "$BV_LB"    "\A1;" and the bearing length at end 1 or 2, "0"
//   "$BV_LBD"     the bearing length at end 2, "0.00000000000"
//   "$BV_H1", "$BV_H2"    "\A1;" and the depth at end 1 or 2, "0"
//   "$BV_ALFA"    "\A1;", the slope in degrees ("##0.00", 0 for the flat beam) and "\U+00B0"
//   "$BV_ALFA180" the slope + 180, "0.00000000000"
//   "$BV_COPYRIGHT", "$BV_VER"  the maker and the program version
//
// Other than "$BV_X" and "$BV_Y", a placeholder is the whole line: "$BV_LA " is copied as it
// is. The texts shown on the drawing use the user's decimal separator; coordinates, lengths and
// angles of the entities ("$BV_X", "$BV_Y", "$BV_LBD", "$BV_ALFA180") always use ".", since a
// comma there makes the file unreadable. The result is Windows-1252 with CR LF line ends.

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace borvak {

class TElemento_Trave;

/// The template file names of the data folder.
inline constexpr const char *kModelloDxfTravePiana = "103.bvtb";
inline constexpr const char *kModelloDxfTraveRastremata = "102.bvtb";

/// The points of the drawing, in millimetres. With B the width, L the span × 1000, a and b the
/// bearing lengths and h the depth (H2 for the tapered beam): the cross-section from x 0 to B,
/// the side view from x 4B to 4B + L with its bearings, the supports from y -300 to 0, the
/// dimension lines above and beside the beam. Each value is computed from the earlier ones in
/// the order of the index.
struct CoordinateDxf {
  std::array<double, 31> X{};
  std::array<double, 17> Y{};
};

/// The points of the beam's drawing. Throws ErroreGeometria (model/geometria.h) for a beam whose
/// geometry is not usable, std::invalid_argument for a beam of another kind.
CoordinateDxf CalcolaCoordinateDxf(const TElemento_Trave &trave);

/// The template lines with the placeholders replaced (UTF-8 in memory). `modello` names the
/// template in errors. Throws ConversionError for a "$BV_X"/"$BV_Y" line whose index is not an
/// integer or is past the points (X 0 to 30, Y 0 to 16), ErroreGeometria for a beam whose
/// geometry is not usable, std::invalid_argument for a beam of another kind.
std::vector<std::string> CompilaModelloDxf(std::span<const std::string> righe,
                                           const TElemento_Trave &trave,
                                           const std::filesystem::path &modello = {});

/// The template of the beam's kind in the data folder.
std::filesystem::path ModelloDxf(const TElemento_Trave &trave);

/// Writes the drawing of the beam from a template (by default the one of the data folder),
/// replacing the file. The whole file is made before anything is written, so a missing or
/// faulty template leaves the target untouched, and it is written beside the target and renamed
/// over it only once complete. Throws IoError (template missing, file not writable: the old
/// file is left as it was) or ConversionError (faulty placeholder), both naming the file, and
/// ErroreGeometria for a beam whose geometry is not usable.
void EsportaDxf(const TElemento_Trave &trave, const std::filesystem::path &file);
void EsportaDxf(const TElemento_Trave &trave, const std::filesystem::path &file,
                const std::filesystem::path &modello);

} // namespace borvak
