#pragma once
// What the picture tests share: the folders of a plain build, rendering an SVG drawing the way
// the build does, and loading a picture.

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace borvak::test {

inline const std::filesystem::path kImg = BORVAK_IMG_DIR;
inline const std::filesystem::path kSvg = BORVAK_SVG_DIR;

/// Renders an SVG into a PNG with the renderer and the fonts of the build; false on failure.
inline bool Rendi(const std::filesystem::path &svg, const std::filesystem::path &png) {
  const std::string comando = "FONTCONFIG_FILE='" + std::string(BORVAK_FONTS_CONF) + "' '" +
                              BORVAK_RSVG_CONVERT + "' -o '" + png.string() + "' '" + svg.string() +
                              "'";
  return std::system(comando.c_str()) == 0;
}

inline QImage Carica(const std::filesystem::path &file) {
  return QImage(QString::fromStdString(file.string()));
}

inline std::string Byte(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The drawing a picture of the image folder is rendered from.
inline std::filesystem::path Disegno(const std::string &immagine) {
  return (kSvg / immagine).replace_extension(".svg");
}

} // namespace borvak::test
