/*
 * Checks the CSV converters that turn the table sources into records and table bytes, and
 * GeneraTabella, the command-line entry that writes a table file. Parsing tests feed text straight
 * in and either compare the records or expect ErroreCsv, whose Riga and message name the faulty
 * line and the rule it broke. Generator tests call GeneraTabella in-process through Genera, which
 * captures standard error. They then inspect the exit code, the messages, and which files exist in
 * a temporary folder afterwards.
 */
#include "tables/tools/csv_tabelle.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tables/tabella.h"

namespace borvak::csv {
namespace {

TEST(CsvSource, QuotedFieldsCommentsAndLineEndsAreHandled) {
  // One text mixes everything the parser must skip or undo: leading bytes before a comment, CRLF
  // and LF line ends, a blank line, a comment between rows, a quoted field holding a comma and
  // doubled quotes, and a last row with no line end. Exactly two records result.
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
  // A row that converts is itself a failure; otherwise the message must contain the listed
  // fragment. A decimal comma splits the value, so that row fails on the column count, and "a1-s"
  // repeats A1-S because names are compared without case.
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
  // Header columns must come in the expected order, and a source holding only comments has no
  // header at all.
  EXPECT_THROW(GammaDaCsv("nome,gammaG2,gammaG1,gammaQi,gammap\n"), ErroreCsv);
  EXPECT_THROW(GammaDaCsv("# solo commenti\n"), ErroreCsv);
  // Booleans are accepted only as TRUE or FALSE in capitals (the first test passes TRUE), and a
  // psi above 1 is out of range.
  EXPECT_THROW(CategorieDaCsv("nome,desc,psi0i,psi1i,psi2i,sisma\nQA,x,0.7,0.5,0.3,true\n"),
               ErroreCsv);
  EXPECT_THROW(CategorieDaCsv("nome,desc,psi0i,psi1i,psi2i,sisma\nQA,x,1.7,0.5,0.3,TRUE\n"),
               ErroreCsv);
  const std::string kmodHeader =
      "id,classeservizio,materiale,riferimento,permanente,lunga,media,breve,istantaneo\n";
  // Service class 4 is rejected, an id must be an integer, and a row that repeats the id and
  // service class of an earlier row is refused.
  EXPECT_THROW(KmodDaCsv(kmodHeader + "0,4,LM,R,0.6,0.7,0.8,0.9,1.1\n"), ErroreCsv);
  EXPECT_THROW(KmodDaCsv(kmodHeader + "0.5,1,LM,R,0.6,0.7,0.8,0.9,1.1\n"), ErroreCsv);
  EXPECT_THROW(KmodDaCsv(kmodHeader + "0,1,LM,R,0.6,0.7,0.8,0.9,1.1\n0,1,LM,R,0,0,0,0,0\n"),
               ErroreCsv);
  // A material name of 51 characters is too long for its field.
  EXPECT_THROW(KdefDaCsv("id,materiale,riferimento,classe1,classe2,classe3\n"
                         "0," +
                         std::string(51, 'x') + ",R,0.6,0.8,2\n"),
               ErroreCsv);
  // GL24HX, six characters, is rejected, while GL24H converts in the next test.
  EXPECT_THROW(LegniDaCsv("classe,id,fmk,ft0k,ft90k,fc0k,fc90k,fvk,E0m,E05,E90m,Gm,pk,beta,"
                          "gammam,Kmodid,Kdefid\nGL24HX,1,24,19.2,0.5,24,2.5,3.5,11500,9600,300,"
                          "650,385,0.7,1.45,1,1\n"),
               ErroreCsv);
  // An unknown table kind is a caller error, std::invalid_argument, not a fault of the CSV text.
  EXPECT_THROW(TabellaDaCsv("comuni", ""), std::invalid_argument);
}

TEST(CsvSource, ATimberRowBecomesItsRecord) {
  // The seventeen columns fill TLegno's fields in header order, with the last two as integer ids.
  const auto legni = LegniDaCsv("classe,id,fmk,ft0k,ft90k,fc0k,fc90k,fvk,E0m,E05,E90m,Gm,pk,beta,"
                                "gammam,Kmodid,Kdefid\nGL24H,31,24,19.2,0.5,24,2.5,3.5,11500,9600,"
                                "300,650,385,0.7,1.45,1,2\n");
  ASSERT_EQ(legni.size(), 1u);
  const TLegno expected{"GL24H", 31,  24,  19.2, 0.5, 24,   2.5, 3.5, 11500,
                        9600,    300, 650, 385,  0.7, 1.45, 1,   2};
  EXPECT_EQ(legni[0], expected);
}

// The generator main, run in-process: its exit code and what it printed.
struct Esito {
  int codice;
  std::string errori;
};

// argv points into the strings of argomenti, a by-value copy that lives until GeneraTabella
// returns; argc is its size, and no null terminator is appended. CaptureStderr and
// GetCapturedStderr must stay paired around the call.
template <class C> Esito Genera(std::vector<std::string> argomenti, C converti) {
  std::vector<char *> argv;
  for (auto &a : argomenti) {
    argv.push_back(a.data());
  }
  ::testing::internal::CaptureStderr();
  const int codice = GeneraTabella(static_cast<int>(argv.size()), argv.data(),
                                   "prova <sorgente.csv> <tabella.bvtb>", converti);
  return {codice, ::testing::internal::GetCapturedStderr()};
}

std::string Contenuto(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GeneraTabella, TheTableTakesItsPlaceOnlyWhenTheWholeSourceConverts) {
  test::TempDir dir;
  const auto sorgente = dir / "gamma.csv";
  // The data subfolder does not exist yet, so a successful run must create it. provvisoria is the
  // file beside the table that must not outlast any run.
  const auto tabella = dir.Path() / "data" / "009.bvtb";
  const auto provvisoria = dir.Path() / "data" / "009.bvtb.tmp";
  const std::string buona = "nome,gammaG1,gammaG2,gammaQi,gammap\nA1-S,1.3,1.5,1.5,1\n";
  std::ofstream(sorgente, std::ios::binary) << buona;

  auto esito = Genera({"prova", "gamma", sorgente.string(), tabella.string()}, TabellaDaCsv);
  EXPECT_EQ(esito.codice, 0) << esito.errori;
  EXPECT_EQ(esito.errori, "");
  const auto attesi = TabellaDaCsv("gamma", buona);
  // The table file must hold exactly the bytes that TabellaDaCsv returns for the same text.
  EXPECT_EQ(Contenuto(tabella), std::string(attesi.begin(), attesi.end()));
  EXPECT_FALSE(std::filesystem::exists(provvisoria));

  // A faulty row: the fault with the source's name and line, and the older table gone too.
  std::ofstream(sorgente, std::ios::binary) << buona << "A2,1.3,x,1.5,1\n";
  esito = Genera({"prova", "gamma", sorgente.string(), tabella.string()}, TabellaDaCsv);
  EXPECT_EQ(esito.codice, 1);
  EXPECT_EQ(esito.errori.rfind(sorgente.string() + ":3: errore: colonna \"gammaG2\"", 0), 0u)
      << esito.errori;
  EXPECT_FALSE(std::filesystem::exists(tabella));
  EXPECT_FALSE(std::filesystem::exists(provvisoria));

  // Faults that are not the source's lines are reported without a line.
  const struct {
    std::string tipo, sorgente, errore;
  } guasti[] = {{"comuni", sorgente.string(), "tipo di tabella sconosciuto: comuni"},
                {"gamma", (dir / "manca.csv").string(), "impossibile aprire il file"}};
  // With no line number, the message is exactly "source: errore: text" followed by a line end.
  for (const auto &g : guasti) {
    esito = Genera({"prova", g.tipo, g.sorgente, tabella.string()}, TabellaDaCsv);
    EXPECT_EQ(esito.codice, 1);
    EXPECT_EQ(esito.errori, g.sorgente + ": errore: " + g.errore + "\n");
  }

  // The finished table cannot be renamed onto a folder: the file written beside it is removed.
  std::ofstream(sorgente, std::ios::binary) << buona;
  // A non-empty folder at the table's path makes the final step fail; the run must still exit 1
  // and leave no temporary file.
  std::filesystem::create_directories(tabella / "occupata");
  esito = Genera({"prova", "gamma", sorgente.string(), tabella.string()}, TabellaDaCsv);
  EXPECT_EQ(esito.codice, 1);
  EXPECT_FALSE(std::filesystem::exists(provvisoria));
}

// A converter that takes the kind, like TabellaDaCsv, needs four arguments, while a Convertitore
// for a single table needs three. Any other count gives exit 2 and the usage line built from the
// string that Genera passes.
TEST(GeneraTabella, TheKindIsAnArgumentOnlyForToolsThatMakeSeveralTables) {
  test::TempDir dir;
  const auto sorgente = dir / "gamma.csv";
  const auto tabella = dir / "009.bvtb";
  std::ofstream(sorgente, std::ios::binary) << "nome,gammaG1,gammaG2,gammaQi,gammap\n";
  const Convertitore unaSola = [](std::string_view testo) { return TabellaDaCsv("gamma", testo); };
  const std::vector<std::string> conTipo = {"prova", "gamma", sorgente.string(), tabella.string()};
  const std::vector<std::string> senzaTipo = {"prova", sorgente.string(), tabella.string()};

  EXPECT_EQ(Genera(conTipo, TabellaDaCsv).codice, 0);
  EXPECT_EQ(Genera(senzaTipo, unaSola).codice, 0);
  for (const auto &esito :
       {Genera(senzaTipo, TabellaDaCsv), Genera(conTipo, unaSola), Genera({"prova"}, unaSola)}) {
    EXPECT_EQ(esito.codice, 2);
    EXPECT_EQ(esito.errori, "uso: prova <sorgente.csv> <tabella.bvtb>\n");
  }
  // The usage errors ran after two successful runs and must leave the table those runs wrote in
  // place.
  EXPECT_TRUE(std::filesystem::exists(tabella));
}

} // namespace
} // namespace borvak::csv
