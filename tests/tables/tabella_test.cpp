/*
 * Checks the fixed-size binary record format and the table files built on it.
 * ControllaDisposizione validates a record type's field layout. CodificaTabella encodes records
 * into consecutive kDimensione-byte images, and DecodificaRecord reads one back. Strings are
 * stored as a length byte plus Windows-1252 characters, numbers are little-endian, and unused
 * bytes are zero. ScriviTabella and LeggiTabella write and read headerless files of such records,
 * and ComponiListaLegni joins timber lists.
 */
#include "tables/tabella.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "support/temp_dir.h"
#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/legno.h"
#include "tables/psiper.h"

namespace borvak {
namespace {

using Bytes = std::vector<unsigned char>;

// Binary mode, so every byte comes back exactly as written.
Bytes ReadBytes(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plants files of sizes that ScriviTabella would never produce.
void WriteBytes(const std::filesystem::path &p, const Bytes &bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A one-element span yields a single record image of R::kDimensione bytes.
template <class R> Bytes Encode(const R &r) { return CodificaTabella<R>(std::span(&r, 1)); }

// No bounds check: from + n must not exceed b.size().
Bytes Slice(const Bytes &b, std::size_t from, std::size_t n) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
               b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

bool AllZero(const Bytes &b, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (b[i] != 0) {
      return false;
    }
  }
  return true;
}

// Little-endian images of the doubles the layout tests use.
const Bytes k1_3 = {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xF4, 0x3F};
const Bytes k1_5 = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
const Bytes k1_0 = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
const Bytes k24 = {0, 0, 0, 0, 0, 0, 0x38, 0x40};
const Bytes k0_9 = {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xEC, 0x3F};
const Bytes k0_7 = {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xE6, 0x3F};
const Bytes k2_0 = {0, 0, 0, 0, 0, 0, 0, 0x40};

TEST(RecordLayout, EveryTableRecordFitsItsSizeWithoutOverlaps) {
  EXPECT_EQ(ControllaDisposizione<TLegno>(), "");
  EXPECT_EQ(ControllaDisposizione<TKmod>(), "");
  EXPECT_EQ(ControllaDisposizione<TKdef>(), "");
  EXPECT_EQ(ControllaDisposizione<TPsiper>(), "");
  EXPECT_EQ(ControllaDisposizione<TGammaPer>(), "");
}

// A record laid out wrongly on purpose. Disposizione hands each field and its offset to the
// visitor v, and the Self template parameter lets one description serve a const or a mutable
// record.
struct Broken {
  static constexpr std::size_t kDimensione = 16;
  std::string s;
  double x = 0;
  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Testo(0, 8, self.s); // 9 bytes: runs into the real at 8
    v.Reale(8, self.x);
    v.Reale(12, self.x); // beyond the record
  }
};

TEST(RecordLayout, TheCheckReportsOverlapsAndFieldsOutsideTheRecord) {
  const std::string problems = ControllaDisposizione<Broken>();
  EXPECT_NE(problems.find("sovrappone"), std::string::npos) << problems;
  EXPECT_NE(problems.find("esce"), std::string::npos) << problems;
}

TEST(RecordLayout, PartialFactorSetIsEncodedByteForByte) {
  const TGammaPer g{"A1-S", 1.3, 1.5, 1.5, 1.0};
  // The name fills bytes 0-7 as length 4, the four characters and three zero bytes. The four reals
  // follow at 8, 16, 24 and 32, 40 bytes in all.
  Bytes expected = {4, 'A', '1', '-', 'S', 0, 0, 0};
  for (const auto *real : {&k1_3, &k1_5, &k1_5, &k1_0}) {
    expected.insert(expected.end(), real->begin(), real->end());
  }
  EXPECT_EQ(Encode(g), expected);
}

// 128 bytes: classe in 0-7, the int32 id at 8 then four zero bytes, fmk at 16, the untouched reals
// zero, gammam at 112, and Kmodid and Kdefid at 120 and 124. 0x01020304 stored as 04 03 02 01
// shows little-endian order, and -1 becomes four 0xFF bytes.
TEST(RecordLayout, TimberRecordFieldsLieAtTheirOffsets) {
  TLegno l;
  l.classe = "GL24H";
  l.id = 0x01020304;
  l.fmk = 24;
  l.gammam = 1.5;
  l.Kmodid = -1;
  l.Kdefid = 7;
  const Bytes b = Encode(l);
  ASSERT_EQ(b.size(), 128u);
  EXPECT_EQ(Slice(b, 0, 8), (Bytes{5, 'G', 'L', '2', '4', 'H', 0, 0}));
  EXPECT_EQ(Slice(b, 8, 8), (Bytes{4, 3, 2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Slice(b, 16, 8), k24);
  EXPECT_TRUE(AllZero(b, 24, 112));
  EXPECT_EQ(Slice(b, 112, 8), k1_5);
  EXPECT_EQ(Slice(b, 120, 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0}));
}

// 120 bytes: nome is a length byte and two characters, and desc starts at 3. é becomes the single
// byte 0xE9, so Perché has length 6. The first psi real is at 88, and sisma is one byte at 112.
TEST(RecordLayout, LoadCategoryStringsAreWindows1252AndThePaddingIsZero) {
  const TPsiper p{"QA", "Perché", 0.7, 0.5, 0.3, true};
  const Bytes b = Encode(p);
  ASSERT_EQ(b.size(), 120u);
  EXPECT_EQ(Slice(b, 0, 3), (Bytes{2, 'Q', 'A'}));
  EXPECT_EQ(Slice(b, 3, 7), (Bytes{6, 'P', 'e', 'r', 'c', 'h', 0xE9}));
  EXPECT_TRUE(AllZero(b, 10, 88)); // unused characters of desc and bytes 84-87
  EXPECT_EQ(Slice(b, 88, 8), k0_7);
  EXPECT_EQ(b[112], 1);
  EXPECT_TRUE(AllZero(b, 113, 120));
}

// TKmod has two int32 at 0 and 4, materiale from 8, riferimento from 59 and five reals from 112,
// so kmod[3] sits at 136. TKdef has id at 0, materiale from 4, riferimento from 55 and three reals
// from 112.
TEST(RecordLayout, KmodAndKdefStringsAndValuesLieAtTheirOffsets) {
  TKmod m;
  m.id = 3;
  m.classeservizio = 2;
  m.materiale = "M";
  m.riferimento = "R";
  m.kmod = {0, 0, 0, 0.9, 2.0};
  const Bytes bm = Encode(m);
  ASSERT_EQ(bm.size(), 152u);
  EXPECT_EQ(Slice(bm, 0, 10), (Bytes{3, 0, 0, 0, 2, 0, 0, 0, 1, 'M'}));
  EXPECT_EQ(Slice(bm, 59, 2), (Bytes{1, 'R'}));
  EXPECT_TRUE(AllZero(bm, 61, 136)); // includes bytes 110 and 111 and the zero kmod values
  EXPECT_EQ(Slice(bm, 136, 8), k0_9);
  EXPECT_EQ(Slice(bm, 144, 8), k2_0);

  TKdef d;
  d.id = 5;
  d.materiale = "M";
  d.riferimento = "R";
  d.kdef = {0, 0, 2.0};
  const Bytes bd = Encode(d);
  ASSERT_EQ(bd.size(), 136u);
  EXPECT_EQ(Slice(bd, 0, 6), (Bytes{5, 0, 0, 0, 1, 'M'}));
  EXPECT_EQ(Slice(bd, 55, 2), (Bytes{1, 'R'}));
  EXPECT_TRUE(AllZero(bd, 57, 128));
  EXPECT_EQ(Slice(bd, 128, 8), k2_0);
}

// The four-character limit counts converted characters, not source bytes.
TEST(RecordLayout, ShortStringsAreCutToTheirCharactersAndUnknownCharactersBecomeQuestionMarks) {
  TGammaPer g;
  g.nome = "àèìòù€"; // six characters, each one byte in Windows-1252
  EXPECT_EQ(Slice(Encode(g), 0, 5), (Bytes{4, 0xE0, 0xE8, 0xEC, 0xF2}));
  g.nome = "a≤b";
  // '?' is what gets stored, so decoding cannot restore the original character.
  EXPECT_EQ(Slice(Encode(g), 0, 4), (Bytes{3, 'a', '?', 'b'}));
  EXPECT_EQ(DecodificaRecord<TGammaPer>(Encode(g)).nome, "a?b");
}

// The length is capped at nome's two character bytes, here Q and a zero pad, and never reaches
// desc. Length 0 gives an empty name even though Q is still stored.
TEST(RecordLayout, ALengthByteBeyondTheFieldReadsTheWholeFieldOnly) {
  TPsiper p;
  p.nome = "Q";
  p.desc = "x";
  Bytes b = Encode(p);
  b[0] = 200; // damaged: more than the 2 characters of nome; the desc field is not read
  EXPECT_EQ(DecodificaRecord<TPsiper>(b).nome, std::string("Q\0", 2));
  b[0] = 0;
  EXPECT_EQ(DecodificaRecord<TPsiper>(b).nome, "");
}

// Checks that the file is exactly one kDimensione per record and reads back equal records. It then
// rewrites them and compares byte for byte, which also pins down the padding.
template <class R> void ExpectRoundTrip(const std::vector<R> &records) {
  test::TempDir dir;
  const auto first = dir / "prima.bvtb";
  const auto second = dir / "seconda.bvtb";
  ScriviTabella(first, records);
  EXPECT_EQ(std::filesystem::file_size(first), records.size() * R::kDimensione);
  const auto read = LeggiTabella<R>(first);
  EXPECT_EQ(read, records);
  ScriviTabella(second, read);
  EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST(TableFile, EveryKindOfTableReadsBackEqualAndRewritesByteForByte) {
  TLegno a;
  a.classe = "C24";
  a.id = 6;
  a.fmk = 24;
  a.pk = 350;
  a.beta = 0.8;
  TLegno b = a;
  b.classe = "GL24H";
  b.Kmodid = b.Kdefid = 1;
  ExpectRoundTrip<TLegno>({a, b});

  TKmod m{0, 2, "Legno massiccio", "UNI EN 14081-1", {0.6, 0.7, 0.8, 0.9, 1.1}};
  ExpectRoundTrip<TKmod>({m, TKmod{}});
  ExpectRoundTrip<TKdef>({TKdef{1, "Legno lamellare incollato", "UNI EN 14080", {0.6, 0.8, 2}}});
  ExpectRoundTrip<TPsiper>({{"QA", "Cat. A - Ambienti ad uso residenziale", 0.7, 0.5, 0.3, true},
                            {"qb", "Categoria già modificata", 0.1, 0.2, 0.3, false}});
  ExpectRoundTrip<TGammaPer>({{"A1-S", 1.3, 1.5, 1.5, 1.0}, {"X", 1, 0, 1.5, 1}});
  ExpectRoundTrip<TGammaPer>({});
}

// 240 bytes make two 120-byte records: the count is the size over kDimensione.
TEST(TableFile, TheRecordCountIsTheFileSizeOverTheRecordSize) {
  test::TempDir dir;
  const auto file = dir / kFileCategorie;
  WriteBytes(file, Bytes(240, 0));
  EXPECT_EQ(LeggiTabella<TPsiper>(file).size(), 2u);
  WriteBytes(file, Bytes{});
  EXPECT_TRUE(LeggiTabella<TPsiper>(file).empty());
}

// 239 is not a multiple of 120, so IoError names the path in File() and in its message. The array
// stays as it was under either rule.
TEST(TableFile, ADamagedFileFailsNamingItAndLeavesTheArrayAsItWas) {
  test::TempDir dir;
  const auto file = dir / kFileCategorie;
  WriteBytes(file, Bytes(239, 0));
  TPsiperArray array{TPsiper{"QZ", "", 0, 0, 0, false}};
  for (const auto mancante : {FileMancante::Mantieni, FileMancante::Svuota}) {
    try {
      LeggiTabella(file, array, mancante);
      ADD_FAILURE() << "a 239-byte table was read";
    } catch (const IoError &e) {
      EXPECT_EQ(e.File(), file);
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    ASSERT_EQ(array.size(), 1u);
    EXPECT_EQ(array[0].nome, "QZ");
  }
  std::filesystem::create_directory(dir / "cartella.bvtb");
  EXPECT_THROW(LeggiTabella<TPsiper>(dir / "cartella.bvtb"), IoError);
}

// Only a missing file consults the rule.
TEST(TableFile, AMissingFileKeepsOrEmptiesTheArrayAsAsked) {
  test::TempDir dir;
  const auto missing = dir / "manca.bvtb";
  TLegnoArray array(3);
  LeggiTabella(missing, array, FileMancante::Mantieni);
  EXPECT_EQ(array.size(), 3u);
  LeggiTabella(missing, array, FileMancante::Svuota);
  EXPECT_TRUE(array.empty());

  // A present file replaces the contents under either rule.
  ScriviTabella(dir / "due.bvtb", TLegnoArray(2));
  array.assign(5, TLegno{});
  LeggiTabella(dir / "due.bvtb", array, FileMancante::Mantieni);
  EXPECT_EQ(array.size(), 2u);
}

// Truncates the 1000 bytes. The extension does not matter, and a missing parent folder throws.
TEST(TableFile, WritingTruncatesAndAnEmptyArrayLeavesAZeroLengthFile) {
  test::TempDir dir;
  const auto file = dir / "progetto.psiper.txt";
  WriteBytes(file, Bytes(1000, 0xAB));
  ScriviTabella(file, TPsiperArray{});
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  EXPECT_THROW(ScriviTabella(dir / "manca" / "x.bvtb", TPsiperArray{}), IoError);
}

// The order is standard, template, project: 10 + 0 + 2 gives 12, with the project ids at 10 and
// 11. One template class lands at index 10 of 13.
TEST(WorkingList, SourcesComeInTheOrderStandardTemplateProject) {
  TLegnoArray standard(10);
  for (int i = 0; i < 10; ++i) {
    standard[static_cast<std::size_t>(i)].id = i;
  }
  TLegnoArray progetto(2);
  progetto[0].id = 100;
  progetto[1].id = 101;
  const auto lista = ComponiListaLegni(standard, {}, progetto);
  ASSERT_EQ(lista.size(), 12u);
  EXPECT_EQ(lista[0].id, 0);
  EXPECT_EQ(lista[9].id, 9);
  EXPECT_EQ(lista[10].id, 100);
  EXPECT_EQ(lista[11].id, 101);

  const TLegnoArray modello(1, TLegno{"M", 50});
  const auto tutte = ComponiListaLegni(standard, modello, progetto);
  ASSERT_EQ(tutte.size(), 13u);
  EXPECT_EQ(tutte[10].id, 50);
  EXPECT_EQ(tutte[12].id, 101);
  EXPECT_EQ(ComponiListaLegni({}, modello, {}).size(), 1u);
}

} // namespace
} // namespace borvak
