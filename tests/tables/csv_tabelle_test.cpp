#include "tables/tools/csv_tabelle.h"

#include <string>

#include <gtest/gtest.h>

#include "tables/tabella.h"

namespace borvak::csv {
namespace {

TEST(CsvSource, QuotedFieldsCommentsAndLineEndsAreHandled) {
  const std::string text = "\xEF\xBB\xBF# commento\r\n"
                           "nome,desc,psi0i,psi1i,psi2i,sisma\r\n"
                           "\r\n"
                           "QE,\"Biblioteche, archivi e \"\"magazzini\"\"\",1.0,0.9,0.8,TRUE\r\n"
                           "# fine\n"
                           "QV,Vento,0.6,0.2,0,FALSE";
  const auto records = CategorieDaCsv(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0],
            (TPsiper{"QE", "Biblioteche, archivi e \"magazzini\"", 1.0, 0.9, 0.8, true}));
  EXPECT_EQ(records[1], (TPsiper{"QV", "Vento", 0.6, 0.2, 0, false}));
}

TEST(CsvSource, ARowThatDoesNotFitStopsTheConversionAtItsLine) {
  const std::string header = "# c\nnome,gammaG1,gammaG2,gammaQi,gammap\nA1-S,1.3,1.5,1.5,1\n";
  const struct {
    std::string row;
    const char *fault;
  } cases[] = {
      {"A1-F,1.0,0.0,1.5", "colonne"},        // a column missing
      {"A1-F,1.0,0.0,1.5,1,2", "colonne"},    // one too many
      {"A1-FX,1.0,0.0,1.5,1", "4 caratteri"}, // a name longer than its field
      {",1.0,0.0,1.5,1", "vuoto"},            // no name
      {"A1-F,1,0,0,1.5,1", "colonne"},        // a decimal comma
      {"A1-F,1.0,zero,1.5,1", "numero"},      // a value that does not parse
      {"A1-F,1.0,,1.5,1", "numero"},          // an empty value
      {"A1-F,1.0,-1,1.5,1", "intervallo"},    // a negative factor
      {"a1-s,1.0,0.0,1.5,1", "ripetuto"},     // the same name twice
      {"\"A1-F,1.0,0.0,1.5,1", "virgolette"}, // an unclosed quote
      {"A1\"F,1.0,0.0,1.5,1", "virgolette"},  // a stray quote
      {"A≤F,1.0,0.0,1.5,1", "rappresentare"}, // not in Windows-1252
  };
  for (const auto &c : cases) {
    try {
      GammaDaCsv(header + c.row + "\n");
      ADD_FAILURE() << "accepted: " << c.row;
    } catch (const ErroreCsv &e) {
      EXPECT_EQ(e.Riga(), 4u) << c.row;
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos)
          << c.row << " -> " << e.what();
    }
  }
}

TEST(CsvSource, HeaderBooleansIntegersAndServiceClassesAreChecked) {
  EXPECT_THROW(GammaDaCsv("nome,gammaG2,gammaG1,gammaQi,gammap\n"), ErroreCsv);
  EXPECT_THROW(GammaDaCsv("# solo commenti\n"), ErroreCsv);
  EXPECT_THROW(CategorieDaCsv("nome,desc,psi0i,psi1i,psi2i,sisma\nQA,x,0.7,0.5,0.3,true\n"),
               ErroreCsv);
  EXPECT_THROW(CategorieDaCsv("nome,desc,psi0i,psi1i,psi2i,sisma\nQA,x,1.7,0.5,0.3,TRUE\n"),
               ErroreCsv);
  const std::string kmodHeader =
      "id,classeservizio,materiale,riferimento,permanente,lunga,media,breve,istantaneo\n";
  EXPECT_THROW(KmodDaCsv(kmodHeader + "0,4,LM,R,0.6,0.7,0.8,0.9,1.1\n"), ErroreCsv);
  EXPECT_THROW(KmodDaCsv(kmodHeader + "0.5,1,LM,R,0.6,0.7,0.8,0.9,1.1\n"), ErroreCsv);
  EXPECT_THROW(KmodDaCsv(kmodHeader + "0,1,LM,R,0.6,0.7,0.8,0.9,1.1\n0,1,LM,R,0,0,0,0,0\n"),
               ErroreCsv);
  EXPECT_THROW(KdefDaCsv("id,materiale,riferimento,classe1,classe2,classe3\n"
                         "0," +
                         std::string(51, 'x') + ",R,0.6,0.8,2\n"),
               ErroreCsv);
  EXPECT_THROW(LegniDaCsv("classe,id,fmk,ft0k,ft90k,fc0k,fc90k,fvk,E0m,E05,E90m,Gm,pk,beta,"
                          "gammam,Kmodid,Kdefid\nGL24HX,1,24,19.2,0.5,24,2.5,3.5,11500,9600,300,"
                          "650,385,0.7,1.45,1,1\n"),
               ErroreCsv);
  EXPECT_THROW(TabellaDaCsv("comuni", ""), std::invalid_argument);
}

TEST(CsvSource, ATimberRowBecomesItsRecord) {
  const auto legni = LegniDaCsv("classe,id,fmk,ft0k,ft90k,fc0k,fc90k,fvk,E0m,E05,E90m,Gm,pk,beta,"
                                "gammam,Kmodid,Kdefid\nGL24H,31,24,19.2,0.5,24,2.5,3.5,11500,9600,"
                                "300,650,385,0.7,1.45,1,2\n");
  ASSERT_EQ(legni.size(), 1u);
  const TLegno expected{"GL24H", 31,  24,  19.2, 0.5, 24,   2.5, 3.5, 11500,
                        9600,    300, 650, 385,  0.7, 1.45, 1,   2};
  EXPECT_EQ(legni[0], expected);
}

} // namespace
} // namespace borvak::csv
