/*
 * Tests the record file layer. DividiRiga splits a key=value line, LeggiReale and ScriviReale
 * convert reals in a fixed 23-character form with '.' regardless of locale, and strict readers
 * handle integers and booleans. Sample describes its fields once in Descrivi: RecordWriter walks
 * that list to write CRLF lines in code page 1252, while RecordLoader binds the same fields and
 * then reads a file in any order. Keys absent from the file keep their defaults, and bad values or
 * missing files throw ConversionError or IoError.
 */
#include "foundations/record.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "support/locale_italiano.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

// Binary mode keeps CR LF and single-byte characters exactly as stored on disk.
std::string ReadBytes(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path &p, const std::string &bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(RecordLine, DividiRiga) {
  const struct {
    const char *line;
    const char *key;
    const char *value;
  } cases[] = {{"l=6", "l", "6"},
               {"  l = 6,5 \r", "l", "6,5"},
               {"nome=a=b", "nome", "a=b"},
               {"senza uguale", "", ""},
               {"=x", "", "x"},
               {"k=", "k", ""}};
  // The line is split at the first '=' and both sides are trimmed of spaces and CR; without any
  // '=', key and value are both empty.
  for (const auto &c : cases) {
    const auto [key, value] = DividiRiga(c.line);
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(RecordLine, LeggiRealeIgnoresTheLocaleAndReadsJunkAsZero) {
  const struct {
    const char *text;
    double value;
  } cases[] = {{"6.00000000000000E+0000", 6},
               {" 1.50000000000000E+0003", 1500},
               {"-1.23000000000000E-0004", -0.000123},
               {"6", 6},
               {"+2.5", 2.5},
               {"1e3", 1000},
               {".5", 0.5},
               {"6,5", 0},
               {"", 0},
               {"abc", 0},
               {"1.5E", 0},
               {"1 5", 0},
               {"1E999", 0},
               {"nan", 0},
               {"inf", 0}};
  // The whole text must be a finite real with '.' as separator: a comma, trailing junk, overflow,
  // nan and inf all read as 0.
  for (const auto &c : cases) {
    EXPECT_EQ(LeggiReale(c.text), c.value) << c.text;
  }
}

TEST(RecordLine, RealsAreWrittenIn23CharactersAndReadBackExactly) {
  const struct {
    double value;
    const char *text;
  } cases[] = {{1500, " 1.50000000000000E+0003"},
               {-0.000123, "-1.23000000000000E-0004"},
               {1E300, " 1.00000000000000E+0300"},
               {0, " 0.00000000000000E+0000"},
               {-0.0, " 0.00000000000000E+0000"},
               {2.0 / 3.0, " 6.66666666666667E-0001"},
               {9.999999999999999, " 1.00000000000000E+0001"},
               {-2.2250738585072014e-308, "-2.22507385850720E-0308"}};
  // The layout is a sign or space, 15 significant digits, E, a sign and a four-digit exponent;
  // negative zero prints as positive zero, and 9.999999999999999 rounds up into the next exponent.
  for (const auto &c : cases) {
    const std::string text = ScriviReale(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), 23u);
  }
  for (const double v : {1500.0, -0.000123, 1E300, 0.1, 123456.789012345, -7.25}) {
    EXPECT_EQ(LeggiReale(ScriviReale(v)), v);
  }
}

// Under a C locale whose decimal separator is "," (the desktop program's, once Qt has read the
// environment) reals are still written with "." and read back exactly.
TEST(RecordLine, RealsIgnoreTheItalianLocale) {
  // ASSERT stops the test here when the locale cannot be activated, so the checks below never run
  // without it.
  test::LocaleItaliano it;
  ASSERT_TRUE(it.Attivo()) << "the it_IT.UTF-8 locale is missing (scripts/setup-debian.sh)";
  EXPECT_EQ(ScriviReale(1.5), " 1.50000000000000E+0000");
  EXPECT_EQ(ScriviReale(-0.000123), "-1.23000000000000E-0004");
  for (const double v : {1.5, -7.25, 1E-300, 123456.789012345, 43.8852}) {
    EXPECT_EQ(LeggiReale(ScriviReale(v)), v);
  }
  test::TempDir dir;
  const std::vector<double> valori = {0.1, -2.5, 43.8852, 11.091};
  ScriviArrayReali(dir / "a.txt", valori);
  EXPECT_EQ(LeggiArrayReali(dir / "a.txt"), valori);
}

TEST(RecordLine, IntegersAreStrict) {
  int v = 0;
  EXPECT_TRUE(ProvaLeggiIntero("12", v));
  EXPECT_EQ(v, 12);
  EXPECT_TRUE(ProvaLeggiIntero("-3", v));
  EXPECT_EQ(v, -3);
  EXPECT_TRUE(ProvaLeggiIntero("+4", v));
  EXPECT_EQ(v, 4);
  // Only an optional single sign followed by digits within int range is accepted.
  for (const char *bad : {"", "1.0", "12a", "0x1F", "+-1", "--1", "1e3", "99999999999"}) {
    EXPECT_FALSE(ProvaLeggiIntero(bad, v)) << bad;
  }
}

TEST(RecordLine, BooleanReaders) {
  // ScriviBooleano writes TRUE or FALSE; LeggiBooleano requires that exact case, while the NoCase
  // reader ignores case but still needs the whole word.
  EXPECT_TRUE(LeggiBooleano(ScriviBooleano(true)));
  EXPECT_TRUE(LeggiBooleanoNoCase(ScriviBooleano(true)));
  EXPECT_FALSE(LeggiBooleano(ScriviBooleano(false)));
  EXPECT_FALSE(LeggiBooleanoNoCase(ScriviBooleano(false)));
  EXPECT_FALSE(LeggiBooleano("true"));
  EXPECT_TRUE(LeggiBooleanoNoCase("true"));
  EXPECT_TRUE(LeggiBooleanoNoCase("TrUe"));
  EXPECT_FALSE(LeggiBooleanoNoCase("TRUE1"));
  EXPECT_FALSE(LeggiBooleano("1"));
}

TEST(RecordLine, NomeSottofile) {
  // NomeSottofile drops the last three characters and appends the part name plus .txt, so x.txt
  // becomes "x." + "K" + ".txt".
  EXPECT_EQ(NomeSottofile("x.txt", "K"), "x.K.txt");
  EXPECT_EQ(NomeSottofile("progetto.elementi[0].loads.Loads[2].txt", "F"),
            "progetto.elementi[0].loads.Loads[2].F.txt");
  EXPECT_EQ(NomeSottofile("/tmp/p/progetto.elementi[0].txt", "loads"),
            "/tmp/p/progetto.elementi[0].loads.txt");
  // The last three characters go whatever they are.
  EXPECT_EQ(NomeSottofile("abcdef", "K"), "abcK.txt");
}

struct Sample {
  double l = 1;
  int statico = 0;
  short indice = 0;
  bool flag = false;
  bool flagNoCase = false;
  std::string nome = "predefinito";
  std::string classe;

  // Lists every field once for either visitor: RecordWriter writes them in this order, and
  // RecordLoader binds them by key. Testo's third argument caps the text at 6 characters, and
  // Sottofile writes a key naming the sibling file built by NomeSottofile.
  template <class Self, class V> static void Descrivi(Self &self, V &v) {
    v.Reale("l", self.l);
    v.Intero("statico", self.statico);
    v.Intero("indice", self.indice);
    v.Booleano("flag", self.flag);
    v.BooleanoNoCase("flagnc", self.flagNoCase);
    v.Testo("nome", self.nome);
    v.Testo("legno.Classe", self.classe, 6);
    v.Sottofile("sub");
  }
  void Salva(const std::filesystem::path &file) const {
    RecordWriter w(file);
    Descrivi(*this, w);
    w.Chiudi();
  }
  void Leggi(const std::filesystem::path &file) {
    *this = Sample{};
    RecordLoader r;
    Descrivi(*this, r);
    r.Leggi(file);
  }
};

TEST(RecordFile, WritesInOrderAsWindowsTextWithCrLf) {
  test::TempDir dir;
  Sample s;
  s.l = 6;
  s.statico = -1;
  s.indice = 7;
  s.flag = true;
  s.nome = "Trave à=b";
  s.classe = "GL24hàxyz";
  s.Salva(dir / "x.txt");
  // à is stored as the single byte E0, the value after the first '=' may itself hold '=', and the
  // class name is cut after 6 characters.
  EXPECT_EQ(ReadBytes(dir / "x.txt"), "l= 6.00000000000000E+0000\r\n"
                                      "statico=-1\r\n"
                                      "indice=7\r\n"
                                      "flag=TRUE\r\n"
                                      "flagnc=FALSE\r\n"
                                      "nome=Trave \xE0=b\r\n"
                                      "legno.Classe=GL24h\xE0\r\n"
                                      "sub=x.sub.txt\r\n");
  Sample back;
  back.Leggi(dir / "x.txt");
  EXPECT_EQ(back.l, 6);
  EXPECT_EQ(back.statico, -1);
  EXPECT_EQ(back.indice, 7);
  EXPECT_TRUE(back.flag);
  EXPECT_EQ(back.nome, "Trave à=b");
  EXPECT_EQ(back.classe, "GL24hà");
}

TEST(RecordFile, ReadsAnyOrderLastValueWinsUnknownIgnored) {
  test::TempDir dir;
  WriteBytes(dir / "x.txt", "ignota=5\n"
                            "senza uguale\r\n"
                            "nome=primo\r\n"
                            "flagnc=true\r\n"
                            "flag=true\r\n"
                            "l = 6,5\r\n"
                            "nome= secondo \r\n"
                            "legno.Classe=C24\r\n"
                            "statico=1");
  Sample s;
  // LF-only and unterminated lines are read, while a line without '=' and an unknown key are
  // skipped. The last duplicate wins and values are trimmed; the strict flag reader rejects
  // lowercase true, and 6,5 reads as 0.
  s.Leggi(dir / "x.txt");
  EXPECT_EQ(s.nome, "secondo");
  EXPECT_TRUE(s.flagNoCase);
  EXPECT_FALSE(s.flag);
  EXPECT_EQ(s.l, 0);
  EXPECT_EQ(s.statico, 1);
  EXPECT_EQ(s.indice, 0); // absent: keeps the default
  EXPECT_EQ(s.classe, "C24");
}

TEST(RecordFile, AMalformedIntegerAbortsNamingFileAndKeyWithoutRollback) {
  test::TempDir dir;
  WriteBytes(dir / "x.txt", "nome=letto\r\nstatico=1.0\r\nl=9\r\n");
  Sample s;
  try {
    s.Leggi(dir / "x.txt");
    FAIL();
  } catch (const ConversionError &e) {
    EXPECT_EQ(e.Key(), "statico");
    EXPECT_EQ(e.File(), dir / "x.txt");
    EXPECT_NE(std::string(e.what()).find("statico"), std::string::npos);
  }
  // Fields on lines before the bad one keep their new values and those after keep their defaults,
  // since nothing is rolled back.
  EXPECT_EQ(s.nome, "letto");
  EXPECT_EQ(s.l, 1);
  WriteBytes(dir / "y.txt", "indice=70000\r\n");
  // indice is a short, so 70000 is out of range.
  EXPECT_THROW(s.Leggi(dir / "y.txt"), ConversionError);
}

TEST(RecordFile, MissingFileOrFolderIsAnInputOutputError) {
  test::TempDir dir;
  Sample s;
  try {
    s.Leggi(dir / "assente.txt");
    FAIL();
  } catch (const IoError &e) {
    EXPECT_EQ(e.File(), dir / "assente.txt");
    EXPECT_NE(std::string(e.what()).find("assente.txt"), std::string::npos);
  }
  // A directory given in place of a file, or a missing folder on save, is also an IoError.
  EXPECT_THROW(s.Leggi(dir.Path()), IoError);
  EXPECT_THROW(s.Salva(dir / "manca" / "x.txt"), IoError);
}

TEST(RecordFile, ArrayOfReals) {
  test::TempDir dir;
  const std::vector<double> values{1.5, -0.000123, 1E300, 0};
  ScriviArrayReali(dir / "a.txt", values);
  // A count line comes first, then one real per line: the count takes 3 bytes with its CR LF and
  // the first value 23 plus CR LF, 28 in all.
  EXPECT_EQ(ReadBytes(dir / "a.txt").substr(0, 28), "4\r\n 1.50000000000000E+0000\r\n");
  EXPECT_EQ(LeggiArrayReali(dir / "a.txt"), values);

  WriteBytes(dir / "b.txt", "3\r\n1\r\n2\r\n");
  // Fewer values than the count is an IoError, while an unreadable count or value is a
  // ConversionError.
  EXPECT_THROW(LeggiArrayReali(dir / "b.txt"), IoError);
  WriteBytes(dir / "c.txt", "due\r\n1\r\n2\r\n");
  EXPECT_THROW(LeggiArrayReali(dir / "c.txt"), ConversionError);
  WriteBytes(dir / "d.txt", "2\r\n1\r\nx\r\n");
  EXPECT_THROW(LeggiArrayReali(dir / "d.txt"), ConversionError);
  WriteBytes(dir / "e.txt", "0\r\n");
  EXPECT_TRUE(LeggiArrayReali(dir / "e.txt").empty());
}

} // namespace
} // namespace borvak
