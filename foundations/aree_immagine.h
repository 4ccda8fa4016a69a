#pragma once
// The click areas of the program's pictures: the letters of the beam schemes, the bands of the
// kmod and kdef tables, the positions of the coast picture. The build writes them, in image
// pixels, to the list "aree.txt" of the image folder from the pictures' own drawings, so a
// picture and its areas never drift apart; the windows read the list and map a click on a
// picture (in image pixels) to the name of the area under it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

/// The list of click areas in the image folder.
inline constexpr const char *kFileAreeImmagini = "aree.txt";

/// One click area: a rectangle of a picture, in image pixels.
struct AreaImmagine {
  std::string immagine; ///< the picture, relative to the image folder ("elementi/100_l.bmp")
  std::string nome;     ///< the area's name: a letter ("L1", "alfa"), a band ("3"), a position
  int x = 0;
  int y = 0;
  int larghezza = 0;
  int altezza = 0;

  /// Whether the pixel (px, py) lies in the area (right and bottom edges excluded).
  bool Contiene(int px, int py) const noexcept {
    return px >= x && py >= y && px < x + larghezza && py < y + altezza;
  }
  bool operator==(const AreaImmagine &) const = default;
};

/// Every click area of every picture, in the order of the list.
class AreeImmagini {
public:
  /// Reads the list: one area a line, "picture name x y width height", blank lines and lines
  /// starting with "#" ignored. Throws IoError naming the file when it cannot be read or a line
  /// is malformed (wrong field count, a number that is not a whole number, a negative
  /// position, an empty area).
  static AreeImmagini Leggi(const std::filesystem::path &file);

  const std::vector<AreaImmagine> &Tutte() const noexcept { return aree_; }

  /// The areas of one picture, in list order (a letter drawn twice has two areas).
  std::vector<AreaImmagine> Di(std::string_view immagine) const;

  /// The name of the first area of the picture that holds the pixel, if any.
  std::optional<std::string> AreaIn(std::string_view immagine, int x, int y) const;

private:
  std::vector<AreaImmagine> aree_;
};

} // namespace borvak
