// Build tool: turns a rendered PNG into the uncompressed 24-bit BMP the program loads where a
// picture's name says .bmp. Qt decodes and encodes; the result depends only on the pixels.

#include <QImage>
#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: borvak_converti_bmp immagine.png immagine.bmp\n");
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "borvak_converti_bmp: impossibile leggere %s\n", argv[1]);
    return 1;
  }
  // The pictures are drawn on an opaque background: 24 bits keep every pixel.
  if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[2]), "BMP")) {
    std::fprintf(stderr, "borvak_converti_bmp: impossibile scrivere %s\n", argv[2]);
    return 1;
  }
  return 0;
}
