/*
 * Tests the municipality table: prefix filters on region, province and name, lists in order of
 * first appearance, the search that falls back to the last record, the fixed-size Windows-1252
 * records on disk, the CSV source the table is built from, and the table the build ships. The
 * TabellaComuni fixture writes seven records to a temporary file before each test, and the record
 * order there drives several expected results.
 */
#include "site/comuni.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "site/cneve.h"
#include "site/tools/comuni_csv.h"
#include "support/temp_dir.h"
#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;

using Nomi = std::vector<std::string>;

// zona defaults to 2 for records whose zone the test does not read.
TComune C(std::string regione, std::string provincia, std::string comune, std::int32_t zona = 2) {
  TComune c;
  c.regione = std::move(regione);
  c.provincia = std::move(provincia);
  c.comune = std::move(comune);
  c.zonaneve = zona;
  return c;
}

/// A small table: Toscana in two blocks apart, a municipality twice, two provinces sharing
/// their first letters, an accented name.
class TabellaComuni : public ::testing::Test {
protected:
  void SetUp() override {
    // Pratovecchio precedes Prato so that prefix search meets the longer name first, and Alghero
    // is last, making it the fallback record.
    ScriviTabella(file_, TComuni_Array{
                             C("Toscana", "Prato", "Pratovecchio", 2),
                             C("Toscana", "Prato", "Prato", 2),
                             C("Toscana", "Pisa", "Pisa", 3),
                             C("Emilia-Romagna", "Forlì-Cesena", "Forlì", 1),
                             C("Toscana", "Pistoia", "Pistoia", 2),
                             C("Toscana", "Pistoia", "Pistoia", 2),
                             C("Sardegna", "Sassari", "Alghero", 3),
                         });
  }
  test::TempDir dir_;
  fs::path file_ = dir_ / "008.bvtb";
};

TEST_F(TabellaComuni, FiltersArePrefixesIgnoringAsciiCase) {
  EXPECT_EQ(LeggiComuni("", "", file_).size(), 7u);
  // Each province comes back once, in order of first appearance, though Prato and Pistoia each
  // appear in two records.
  EXPECT_EQ(ElencoProvince("TOS", file_), (Nomi{"Prato", "Pisa", "Pistoia"}));
  EXPECT_EQ(ElencoProvince("tos", file_), (Nomi{"Prato", "Pisa", "Pistoia"}));
  // Municipality lists keep duplicates, so Pistoia is listed twice.
  EXPECT_EQ(ElencoComuni("Toscana", "Pi", file_), (Nomi{"Pisa", "Pistoia", "Pistoia"}));
  EXPECT_EQ(ElencoComuni("", "PIST", file_), (Nomi{"Pistoia", "Pistoia"}));
  // Accented letters are compared as they are: "FORLÌ" is no prefix of "Forlì-Cesena".
  EXPECT_EQ(ElencoComuni("", "forlì", file_), Nomi{"Forlì"});
  EXPECT_TRUE(ElencoComuni("", "FORLÌ", file_).empty());
  EXPECT_TRUE(ElencoComuni("Lazio", "", file_).empty());
  // The filter must be a prefix of the name, so a filter longer than the name matches nothing.
  EXPECT_TRUE(ElencoComuni("Toscana", "Prato e oltre", file_).empty());
}

TEST_F(TabellaComuni, RegionsInOrderOfFirstAppearance) {
  // Toscana is listed once and first, although Emilia-Romagna splits its records.
  EXPECT_EQ(ElencoRegioni(file_), (Nomi{"Toscana", "Emilia-Romagna", "Sardegna"}));
}

TEST_F(TabellaComuni, CercaComuneIsACaseSensitivePrefixWithTheLastRecordAsFallback) {
  // Worked: "Prato" is a prefix of the first record, Pratovecchio, so that record is returned
  // ahead of the exact Prato.
  EXPECT_EQ(CercaComune("Toscana", "Prato", "Prato", file_).comune, "Pratovecchio");
  EXPECT_EQ(CercaComune("Tos", "Pis", "Pis", file_).comune, "Pisa");
  EXPECT_EQ(CercaComune("Emilia-Romagna", "Forlì-Cesena", "Forlì", file_).zonaneve, 1);
  // Case matters here: "toscana" matches no record, so the last record, Alghero, is returned.
  // Likewise Lazio yields Alghero's zone 3, and empty filters match the first record, zone 2.
  EXPECT_EQ(CercaComune("toscana", "Prato", "Prato", file_).comune, "Alghero");
  EXPECT_EQ(ZonaNeveComune("Lazio", "Roma", "Roma", file_), 3);
  EXPECT_EQ(ZonaNeveComune("", "", "", file_), 2);
}

TEST_F(TabellaComuni, TrovaComuniPrefersTheExactName) {
  // Case is ignored, and an exact name wins over prefix matches, so Pratovecchio is left out.
  const auto prato = TrovaComuni("toscana", "", "PRATO", file_);
  ASSERT_EQ(prato.size(), 1u);
  EXPECT_EQ(prato[0].comune, "Prato");
  // "prat" has no exact match, so both prefix matches are kept; the two exact Pistoia records are
  // both returned.
  EXPECT_EQ(TrovaComuni("", "", "prat", file_).size(), 2u);
  EXPECT_EQ(TrovaComuni("", "", "Pistoia", file_).size(), 2u);
  EXPECT_EQ(TrovaComuni("", "", "FORLÌ", file_).size(), 1u);
  EXPECT_TRUE(TrovaComuni("Sardegna", "", "Prato", file_).empty());
}

TEST_F(TabellaComuni, NamesAreWindows1252OnDisk) {
  std::ifstream in(file_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Records have a fixed size with nothing before them, so the file is exactly seven records long.
  ASSERT_EQ(bytes.size(), 7 * TComune::kDimensione);
  // Seven bytes at offset 72 of the fourth record, Forlì, are compared with a fixed byte sequence
  // ending in a zero byte.
  const std::string forli = bytes.substr(3 * TComune::kDimensione + 72, 7);
  EXPECT_EQ(forli, std::string("\x05"
                               "Forl\xEC",
                               6) +
                       '\0');
}

TEST(Comuni, MissingDamagedOrEmptyFile) {
  test::TempDir dir;
  EXPECT_THROW(ElencoRegioni(dir / "008.bvtb"), IoError);
  // 151 bytes of filler are rejected as a damaged table.
  std::ofstream(dir / "008.bvtb", std::ios::binary) << std::string(151, 'x');
  EXPECT_THROW(LeggiComuni("", "", dir / "008.bvtb"), IoError);
  std::ofstream(dir / "008.bvtb", std::ios::binary | std::ios::trunc);
  // An empty file is a table with no records, yet CercaComune throws because there is no last
  // record to return.
  EXPECT_TRUE(ElencoRegioni(dir / "008.bvtb").empty());
  EXPECT_THROW(CercaComune("", "", "", dir / "008.bvtb"), IoError);
}

TEST(Comuni, CsvSource) {
  // The line starting with '#' is skipped, and the header names the columns.
  const std::string intestazione = "# commento\nistat,regione,provincia,sigla,comune,latitudine,"
                                   "longitudine,altitudine,zonaneve,geonameid,sede\n";
  const auto righe = csv::ComuniDaCsv(
      intestazione + "100005,Toscana,Prato,PO,Prato,43.8805,11.09699,61,II,3169921,seat-name\n"
                     "040012,Emilia-Romagna,Forlì-Cesena,FC,Forlì,44.22177,12.04144,34,"
                     "I Mediterranea,3176746,seat-name\n");
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(righe[0].istat, 100005);
  EXPECT_EQ(righe[0].latitudine, 43.8805);
  EXPECT_EQ(righe[0].altitudine, 61);
  EXPECT_EQ(righe[1].comune, "Forlì");
  EXPECT_EQ(righe[1].zonaneve, ZONA_I_MEDITERRANEA);

  // Each row breaks one rule: an unknown zone, an extra field from a comma in the latitude, an
  // empty name, a letter outside Windows-1252, an over-long name, and a non-numeric code.
  const char *guaste[] = {
      "1,Toscana,Prato,PO,Prato,43.8,11.1,61,IV,1,x\n",
      "1,Toscana,Prato,PO,Prato,43,8,11.1,61,II,1,x\n",
      "1,Toscana,Prato,PO,,43.8,11.1,61,II,1,x\n",
      "1,Toscana,Prato,PO,Sovodnje ob Soči,43.8,11.1,61,II,1,x\n",
      "1,Toscana,Prato,PO,Un nome di comune lungo più di cinquantacinque caratteri!,43.8,11.1,"
      "61,II,1,x\n",
      "x,Toscana,Prato,PO,Prato,43.8,11.1,61,II,1,x\n"};
  for (const char *riga : guaste) {
    EXPECT_THROW(csv::ComuniDaCsv(intestazione + riga), csv::ErroreCsv) << riga;
  }
  // A header without the other columns fails too.
  EXPECT_THROW(csv::ComuniDaCsv("istat,regione\n"), csv::ErroreCsv);
}

// The table the program ships, as the build generates it.
class TabellaSpedita : public ::testing::Test {
protected:
  // The generated table is read from the program folder, not from a test copy.
  fs::path file_ = fs::path(BORVAK_PROGRAM_DIR) / "data" / kFileComuni;
};

TEST_F(TabellaSpedita, PratoHasItsCoordinatesAndSnowZone) {
  const auto prato = TrovaComuni("Toscana", "Prato", "Prato", file_);
  ASSERT_EQ(prato.size(), 1u);
  EXPECT_NEAR(prato[0].latitudine, 43.88, 0.01);
  EXPECT_NEAR(prato[0].longitudine, 11.10, 0.01);
  EXPECT_EQ(prato[0].zonaneve, ZONA_II);
  EXPECT_EQ(prato[0].istat, 100005);
  EXPECT_EQ(ZonaNeveComune("Toscana", "Prato", "Prato", file_), ZONA_II);
}

TEST_F(TabellaSpedita, AccentedNamesRoundTrip) {
  const auto forli = CercaComune("Emilia-Romagna", "Forlì-Cesena", "Forlì", file_);
  EXPECT_EQ(forli.comune, "Forlì");
  EXPECT_EQ(forli.zonaneve, ZONA_I_MEDITERRANEA);
  const auto province = ElencoProvince("Trentino", file_);
  EXPECT_NE(std::find(province.begin(), province.end(), "Bolzano/Bozen"), province.end());
  EXPECT_EQ(ElencoRegioni(file_).size(), 20u);
}

TEST_F(TabellaSpedita, EveryMunicipalityHasCoordinatesInItalyAndAZone) {
  const auto tutti = LeggiComuni("", "", file_);
  // The exact count pins the build's source data, and the bounds form a box around Italy.
  EXPECT_EQ(tutti.size(), 7896u);
  for (const auto &c : tutti) {
    ASSERT_TRUE(c.latitudine > 35.4 && c.latitudine < 47.1) << c.comune;
    ASSERT_TRUE(c.longitudine > 6.6 && c.longitudine < 18.6) << c.comune;
    ASSERT_TRUE(c.zonaneve >= ZONA_I_ALPINA && c.zonaneve <= ZONA_III) << c.comune;
    ASSERT_FALSE(c.comune.empty());
  }
}

} // namespace
} // namespace borvak
