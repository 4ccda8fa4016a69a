/*
 * Reads a text list of image areas, one per line as picture, name, x, y, width and height, and
 * checks the lookups on it. Lines starting with '#', blank lines and CRLF endings are accepted. A
 * malformed line raises IoError carrying the file and the line number, and a missing file raises
 * IoError too. AreaIn returns the area under a pixel, counting the left and top edges as inside
 * and the right and bottom edges as outside.
 */
#include "foundations/aree_immagine.h"

#include "foundations/errors.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace borvak {
namespace {

// The file is opened in binary, so "\r\n" reaches the reader unchanged.
std::filesystem::path Scrivi(const test::TempDir &dir, const std::string &testo) {
  const auto file = dir / "aree.txt";
  std::ofstream(file, std::ios::binary) << testo;
  return file;
}

TEST(AreeImmagini, ReadsAreasAndFindsTheOneUnderAPixel) {
  test::TempDir dir;
  const auto aree = AreeImmagini::Leggi(Scrivi(dir, "# commento\r\n"
                                                    "\n"
                                                    "schema.png B 10 20 5 6\r\n"
                                                    "schema.png B 100 20 5 6\n"
                                                    "schema.png L1 0 0 8 8\n"
                                                    "altra.png B 10 20 5 6"));
  // The comment line and the blank line give no area, so six lines yield four areas.
  ASSERT_EQ(aree.Tutte().size(), 4u);
  EXPECT_EQ(aree.Tutte()[0], (AreaImmagine{"schema.png", "B", 10, 20, 5, 6}));
  EXPECT_EQ(aree.Di("schema.png").size(), 3u);
  EXPECT_TRUE(aree.Di("manca.png").empty());

  EXPECT_EQ(aree.AreaIn("schema.png", 10, 20), "B");           // top left corner is inside
  EXPECT_EQ(aree.AreaIn("schema.png", 104, 25), "B");          // the second B, its last pixel
  EXPECT_EQ(aree.AreaIn("schema.png", 105, 25), std::nullopt); // right edge excluded
  EXPECT_EQ(aree.AreaIn("schema.png", 104, 26), std::nullopt); // bottom edge excluded
  EXPECT_EQ(aree.AreaIn("schema.png", 7, 7), "L1");
  EXPECT_EQ(aree.AreaIn("altra.png", 0, 0), std::nullopt); // areas belong to their picture
}

TEST(AreeImmagini, RefusesMalformedLinesNamingTheLine) {
  const char *righe[] = {
      "schema.png B 10 20 5",     // a field missing
      "schema.png B 10 20 5 6 7", // one too many
      "schema.png B 10 2x 5 6",   // not a number
      "schema.png B 10 20.5 5 6", // not a whole number
      "schema.png B -1 20 5 6",   // outside the picture
      "schema.png B 10 20 0 6",   // empty
      "schema.png B 10 20 5 -6",  // negative size
  };
  for (const char *riga : righe) {
    test::TempDir dir;
    const auto file = Scrivi(dir, std::string("schema.png L 0 0 1 1\n") + riga + "\n");
    try {
      AreeImmagini::Leggi(file);
      ADD_FAILURE() << "accettata: " << riga;
    } catch (const IoError &e) {
      EXPECT_EQ(e.File(), file);
      EXPECT_NE(std::string(e.what()).find("Riga 2"), std::string::npos) << e.what();
    }
  }
}

TEST(AreeImmagini, AMissingListIsAnInputOutputError) {
  test::TempDir dir;
  EXPECT_THROW(AreeImmagini::Leggi(dir / "aree.txt"), IoError);
}

} // namespace
} // namespace borvak
