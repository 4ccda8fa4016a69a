/*
 * Tests for packing a project folder into a bzip2-compressed tar file and unpacking it again with
 * limits. The `Archivio` fixture makes a source folder and an extraction folder inside a temporary
 * program folder, and `Rifiuto` runs `EstraiArchivio` and turns an `IoError` into its message, so
 * that an empty string means accepted. Sound archives come from `ScriviArchivio`. Hostile ones,
 * with bad names, links, folders, other filters or huge sizes, come from the helpers in
 * archivi_di_prova.h. Each refusal is checked both by its message and by what it left on disk, and
 * the last test repeats this through `TProgetto::Leggi`.
 */
#include "model/archivio.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archivi_di_prova.h"
#include "cartella_programma.h"
#include "foundations/errors.h"
#include "model/progetto.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::Membro;

// Sorted, so that comparisons do not depend on the order the directory iterator yields.
std::vector<std::string> Contenuto(const fs::path &dir) {
  std::vector<std::string> nomi;
  for (const auto &e : fs::directory_iterator(dir)) {
    nomi.push_back(e.path().filename().string());
  }
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

// Total size of the entries directly in the folder, used to check that unpacking stopped within
// the byte limit.
std::uintmax_t Byte(const fs::path &dir) {
  std::uintmax_t n = 0;
  for (const auto &e : fs::directory_iterator(dir)) {
    n += e.file_size();
  }
  return n;
}

class Archivio : public ::testing::Test {
protected:
  // Both folders exist before each test, so the extraction folder starts empty.
  Archivio() {
    fs::create_directories(estrai_);
    fs::create_directories(sorgente_);
  }

  /// Unpacks the file and returns the message of the refusal (empty when accepted).
  std::string Rifiuto(const fs::path &file, const LimitiArchivio &limiti = {}) {
    // Any exception other than `IoError` escapes and fails the test. For an `IoError`, the refusal
    // must also name the archive file.
    try {
      EstraiArchivio(file, estrai_, limiti);
    } catch (const IoError &e) {
      EXPECT_EQ(e.File(), file);
      return e.what();
    }
    return {};
  }

  test::CartellaProgramma dir_;
  // The extraction folder sits two levels down, so that "../x" and "../../x" stay in the test.
  fs::path estrai_ = dir_ / "a" / "b" / "estrai";
  fs::path sorgente_ = dir_ / "sorgente";
};

// A valid name is a bare file name. Anything with a slash or backslash, a trailing slash, or one
// that is empty, "." or ".." is refused, while "..x" is an ordinary name.
TEST(NomeMembro, OnlyBareFileNamesAreValid) {
  for (const char *buono : {"progetto.txt", "progetto.elementi[3].cs.piani[9].txt", "a b", "..x"}) {
    EXPECT_TRUE(NomeMembroValido(buono)) << buono;
  }
  for (const char *cattivo : {"", ".", "..", "../x", "/etc/passwd", "a/b", "a\\b", "..\\x", "x/"}) {
    EXPECT_FALSE(NomeMembroValido(cattivo)) << cattivo;
  }
}

TEST_F(Archivio, PacksTheFolderSortedAndUnpacksItUnchanged) {
  test::ScriviTutto(sorgente_ / "b.txt", "bravo\r\n");
  test::ScriviTutto(sorgente_ / "a.bin", std::string("\0\1\2\xFF", 4));
  test::ScriviTutto(sorgente_ / "vuoto.txt", "");
  fs::create_directories(sorgente_ / "sottocartella"); // not a plain file: left out
  const fs::path file = dir_ / "p.borvak";
  ScriviArchivio(sorgente_, file);

  // The members come back in name order and every header is plain ustar.
  const auto membri = test::LeggiArchivioDiProva(file);
  ASSERT_EQ(membri.size(), 3u);
  EXPECT_EQ(membri[0].nome, "a.bin");
  EXPECT_EQ(membri[1].nome, "b.txt");
  EXPECT_EQ(membri[2].nome, "vuoto.txt");
  for (const auto &m : membri) {
    EXPECT_EQ(m.formato, ARCHIVE_FORMAT_TAR_USTAR);
  }
  EXPECT_EQ(Rifiuto(file), "");
  EXPECT_EQ(Contenuto(estrai_), (std::vector<std::string>{"a.bin", "b.txt", "vuoto.txt"}));
  EXPECT_EQ(test::LeggiTutto(estrai_ / "a.bin"), std::string("\0\1\2\xFF", 4));
  EXPECT_EQ(test::LeggiTutto(estrai_ / "b.txt"), "bravo\r\n");
}

TEST_F(Archivio, ReplacingAFileKeepsItsPermissionsAndAFailureKeepsTheFile) {
  test::ScriviTutto(sorgente_ / "progetto.txt", "nome=uno\r\n");
  const fs::path file = dir_ / "progetti" / "p.borvak";
  ScriviArchivio(sorgente_, file);
  ::chmod(file.c_str(), 0640);
  test::ScriviTutto(sorgente_ / "progetto.txt", "nome=due\r\n");
  ScriviArchivio(sorgente_, file);
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Taken after the second write, as the reference that the failed write must leave untouched.
  const std::string prima = test::LeggiTutto(file);

  // A member name too long for ustar makes the writer fail half-way through the archive.
  test::ScriviTutto(sorgente_ / (std::string(120, 'z') + ".txt"), "x");
  EXPECT_THROW(ScriviArchivio(sorgente_, file), IoError);
  EXPECT_EQ(test::LeggiTutto(file), prima);
  // No temporary file is left beside the project after the failure.
  EXPECT_EQ(Contenuto(dir_ / "progetti"), (std::vector<std::string>{"p.borvak"}));
}

TEST_F(Archivio, MembersThatAreNotBareNamesAreRefusedBeforeAnythingIsWritten) {
  const fs::path assoluto = dir_ / "assoluto.txt";
  for (const std::string &nome :
       {std::string("../x"), std::string("../../x"), assoluto.string(), std::string("sub/x"),
        std::string("..\\x"), std::string(".."), std::string(".")}) {
    SCOPED_TRACE(nome);
    const fs::path file = dir_ / "ostile.borvak";
    // A sound first member precedes the bad one, so a refusal cannot just come from an empty
    // archive.
    test::ScriviArchivioDiProva(file, {{"progetto.txt", "nome=a\r\n"}, {nome, "intruso"}});
    const std::string msg = Rifiuto(file);
    EXPECT_NE(msg.find("non è un semplice nome di file"), std::string::npos) << msg;
    // These are where "../x" and "../../x" would land from the extraction folder.
    EXPECT_FALSE(fs::exists(estrai_.parent_path() / "x"));
    EXPECT_FALSE(fs::exists(dir_ / "a" / "x"));
    EXPECT_FALSE(fs::exists(assoluto));
    EXPECT_FALSE(fs::exists(estrai_ / "sub"));
  }
}

TEST_F(Archivio, MembersThatAreNotRegularFilesAreRefused) {
  // The cases are a symbolic link, a hard link to an earlier member, a hard link outside the
  // archive, and a folder.
  const std::vector<std::vector<Membro>> casi = {
      {{"progetto.txt", "", Membro::Tipo::Link, "/etc/passwd"}},
      {{"progetto.txt", "nome=a"}, {"progetto.cn.txt", "", Membro::Tipo::Hardlink, "progetto.txt"}},
      {{"progetto.cn.txt", "", Membro::Tipo::Hardlink, "/etc/passwd"}},
      {{"cartella", "", Membro::Tipo::Cartella}},
  };
  for (const auto &membri : casi) {
    SCOPED_TRACE(membri.back().nome);
    // Reset for each case, because a refused archive may already have written the members before
    // the bad one.
    fs::remove_all(estrai_);
    fs::create_directories(estrai_);
    test::ScriviArchivioDiProva(dir_ / "ostile.borvak", membri);
    const std::string msg = Rifiuto(dir_ / "ostile.borvak");
    EXPECT_NE(msg.find("non è un file regolare"), std::string::npos) << msg;
    // Whatever was written before the refusal must be plain files, not links.
    for (const auto &e : fs::directory_iterator(estrai_)) {
      EXPECT_TRUE(e.is_regular_file() && !e.is_symlink()) << e.path();
    }
  }
}

TEST_F(Archivio, DamagedTruncatedAndForeignFilesAreRefused) {
  // Pseudo-random bytes from a linear congruential step, taking the top byte of `x` each time, so
  // compression cannot shrink the member much and the archive stays large.
  std::string casuale(20000, ' ');
  unsigned x = 12345;
  for (char &c : casuale) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  test::ScriviTutto(sorgente_ / "progetto.txt", casuale);
  test::ScriviTutto(sorgente_ / "progetto.cn.txt", "zona=2\r\n");
  ScriviArchivio(sorgente_, dir_ / "buono.borvak");
  const std::string buono = test::LeggiTutto(dir_ / "buono.borvak");
  ASSERT_GT(buono.size(), 100u);

  std::string corrotto = buono;
  // Bits are flipped in the middle byte, inside the compressed data.
  corrotto[corrotto.size() / 2] ^= 0x55;
  const std::vector<std::pair<std::string, std::string>> danneggiati = {
      {"troncato", buono.substr(0, buono.size() / 2)},
      {"corrotto", corrotto},
      {"firma e poi nulla", "BZh9" + std::string(3000, '\x5A')},
  };
  for (const auto &[caso, bytes] : danneggiati) {
    SCOPED_TRACE(caso);
    test::ScriviTutto(dir_ / "x.borvak", bytes);
    const std::string msg = Rifiuto(dir_ / "x.borvak");
    EXPECT_NE(msg.find("danneggiato"), std::string::npos) << msg;
  }

  // An archive with no filter or with gzip is refused for its filter, even though its tar content
  // is sound.
  for (auto compressione : {test::Compressione::Nessuna, test::Compressione::Gzip}) {
    test::ScriviArchivioDiProva(dir_ / "y.borvak", {{"progetto.txt", "nome=a\r\n"}}, compressione);
    const std::string msg = Rifiuto(dir_ / "y.borvak");
    EXPECT_NE(msg.find("non è compresso con bzip2"), std::string::npos) << msg;
  }
  // Neither arbitrary bytes nor an empty file is recognised as bzip2.
  for (const std::string &estraneo : {std::string(3000, '\x5A'), std::string()}) {
    test::ScriviTutto(dir_ / "z.borvak", estraneo);
    const std::string msg = Rifiuto(dir_ / "z.borvak");
    EXPECT_NE(msg.find("non è compresso con bzip2"), std::string::npos) << msg;
  }
  EXPECT_NE(Rifiuto(dir_ / "manca.borvak").find("Impossibile trovare"), std::string::npos);
}

TEST_F(Archivio, ABzip2BombIsStoppedAtTheLimit) {
  // A member declaring 2 GiB: refused by its declared size against the default limit of
  // 1 GiB, before anything of it is written.
  test::ScriviBombaDichiarata(dir_ / "bomba.borvak", "progetto.immaginerelazione.bmp",
                              std::uint64_t{2} << 30, 1 << 20);
  // The file stays small although its member declares 2 GiB, because only 1 MiB of zeros follows
  // the header.
  EXPECT_LT(fs::file_size(dir_ / "bomba.borvak"), 64u * 1024);
  std::string msg = Rifiuto(dir_ / "bomba.borvak");
  // 1073741824 is 1 << 30, the default byte limit.
  EXPECT_NE(msg.find("supera il limite di 1073741824 byte"), std::string::npos) << msg;
  EXPECT_TRUE(fs::is_empty(estrai_));

  // Many members each under the limit: the running total stops the unpacking.
  fs::remove_all(estrai_);
  fs::create_directories(estrai_);
  std::vector<Membro> molti;
  // Twelve members of 512 KiB make 6 MiB in all, each well under the 4 MiB limit. The eight
  // members that fit add up to exactly 4 MiB, and the ninth pushes the total over.
  for (int i = 0; i < 12; ++i) {
    molti.push_back({"m" + std::to_string(i), "", Membro::Tipo::File, "", 512 * 1024});
  }
  test::ScriviArchivioDiProva(dir_ / "molti.borvak", molti);
  LimitiArchivio stretti;
  stretti.byte = 4 << 20;
  msg = Rifiuto(dir_ / "molti.borvak", stretti);
  EXPECT_NE(msg.find("supera il limite di 4194304 byte"), std::string::npos) << msg;
  EXPECT_LE(Byte(estrai_), stretti.byte);
  // With the default limits, the same archive unpacks fully.
  EXPECT_EQ(Rifiuto(dir_ / "molti.borvak", LimitiArchivio{}), "");

  // Too many members.
  fs::remove_all(estrai_);
  fs::create_directories(estrai_);
  std::vector<Membro> piccoli;
  // Eleven one-byte members against a limit of ten: ten are written before the eleventh is
  // refused.
  for (int i = 0; i < 11; ++i) {
    piccoli.push_back({"f" + std::to_string(i), "x"});
  }
  test::ScriviArchivioDiProva(dir_ / "piccoli.borvak", piccoli);
  LimitiArchivio dieci;
  dieci.membri = 10;
  msg = Rifiuto(dir_ / "piccoli.borvak", dieci);
  EXPECT_NE(msg.find("più di 10 file"), std::string::npos) << msg;
  EXPECT_EQ(Contenuto(estrai_).size(), 10u);
}

TEST_F(Archivio, AHostileProjectFileLeavesTheProjectAndTheDiskAsTheyWere) {
  TProgetto buono;
  buono.nome = "Buono";
  // The members of a real saved project are reused, so the hostile copy differs only by the
  // appended member.
  buono.Salva(dir_ / "buono.borvak");
  std::vector<Membro> membri = test::LeggiArchivioDiProva(dir_ / "buono.borvak");
  membri.push_back({"../../fuori.txt", "intruso"});
  test::ScriviArchivioDiProva(dir_ / "ostile.borvak", membri);

  TProgetto p;
  p.nome = "Mio";
  p.AggiungiElemento(200);
  try {
    // A refused read must leave the project as it was: name "Mio" and one element, with no
    // temporary folder left behind.
    p.Leggi(dir_ / "ostile.borvak");
    FAIL() << "atteso IoError";
  } catch (const IoError &e) {
    EXPECT_NE(std::string(e.what()).find("\"../../fuori.txt\""), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.nome, "Mio");
  EXPECT_EQ(p.elementi.size(), 1u);
  EXPECT_TRUE(dir_.ResiduiTemp().empty());
  EXPECT_FALSE(fs::exists(dir_ / "fuori.txt")); // where ../../ from the unpacking folder leads

  // The bomb at project level, with limits small enough to keep the test quick.
  membri.pop_back();
  // The "BM" bytes plus 8 MiB of zeros go over a 1 MiB limit, yet fit the default limit. That is
  // why the last read succeeds, with 2 + 8388608 bytes.
  membri.push_back({"progetto.logostudio.bmp", "BM", Membro::Tipo::File, "", 8 << 20});
  test::ScriviArchivioDiProva(dir_ / "bomba.borvak", membri);
  LimitiArchivio stretti;
  stretti.byte = 1 << 20;
  EXPECT_THROW(p.Leggi(dir_ / "bomba.borvak", stretti), IoError);
  EXPECT_EQ(p.nome, "Mio");
  EXPECT_TRUE(dir_.ResiduiTemp().empty());
  p.Leggi(dir_ / "bomba.borvak");
  EXPECT_EQ(p.nome, "Buono");
  EXPECT_EQ(p.logostudio.dati.size(), 2u + (8 << 20));
}

} // namespace
} // namespace borvak
