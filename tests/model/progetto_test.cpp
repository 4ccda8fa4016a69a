/*
 * Checks the project model TProgetto: its defaults and reset, copying its data, adding and
 * removing beam elements, and saving to and reading from its bzip2-compressed ustar archive.
 * Riempi builds a project with every kind of content, ExpectSameDati compares its scalar fields,
 * Esegui runs shell tools on a saved file, and Filtra rewrites an archive member by member. With
 * these, tests can drop, add or corrupt members before reading. The fixture provides a program
 * folder and writes report files into the report folder, which saved projects pack and restore.
 * Several tests check that a failed read or save leaves the project, the old file and the
 * temporary folder as they were.
 */
#include "model/progetto.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archivi_di_prova.h"
#include "cartella_programma.h"
#include "confronti.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "model/cartellelavoro.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "support/locale_italiano.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;
using test::ExpectSameTrave;
using test::LeggiTutto;
using test::Membro;

/// Bytes standing for a JPEG picture: its markers around every byte value.
std::string BytesJpeg() {
  // The result starts with byte 0xFF, which the CopiaDatiIn test relies on. It holds 4 + 256 + 5 =
  // 265 bytes, so every byte value, NUL included, has to survive a save and a read.
  std::string b = "\xFF\xD8\xFF\xE0";
  for (int i = 0; i < 256; ++i) {
    b.push_back(static_cast<char>(i));
  }
  return b + "\r\n\x1A\xFF\xD9";
}

/// Runs a command; its exit status and standard output.
std::pair<int, std::string> Esegui(const std::string &comando) {
  std::string out;
  // popen runs the command through the shell; if it fails, the status is -1 and the output is
  // empty.
  FILE *p = ::popen(comando.c_str(), "r");
  if (p == nullptr) {
    return {-1, out};
  }
  char buf[4096];
  // Reads 4096-byte chunks until fread returns 0, at the end of the output or on error.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) {
    out.append(buf, n);
  }
  // pclose returns a wait status rather than the plain exit code; the tests only compare it with
  // 0, which means a normal exit with code 0.
  return {::pclose(p), out};
}

/// Every field of the project but its elements and seismic object.
void ExpectSameDati(const TProgetto &a, const TProgetto &b) {
  // EXPECT rather than ASSERT, so one run reports every field that differs; elementi and cs are
  // checked separately where a test needs them.
  EXPECT_EQ(a.nome, b.nome);
  EXPECT_EQ(a.numero, b.numero);
  EXPECT_EQ(a.sezionale, b.sezionale);
  EXPECT_EQ(a.anno, b.anno);
  EXPECT_EQ(a.dataprogetto, b.dataprogetto);
  EXPECT_EQ(a.datainiziolavori, b.datainiziolavori);
  EXPECT_EQ(a.autorizzazione, b.autorizzazione);
  EXPECT_EQ(a.protocollo, b.protocollo);
  EXPECT_EQ(a.immaginerelazione, b.immaginerelazione);
  EXPECT_EQ(a.proprieta, b.proprieta);
  EXPECT_EQ(a.indirizzo, b.indirizzo);
  EXPECT_EQ(a.numerocivico, b.numerocivico);
  EXPECT_EQ(a.provincia, b.provincia);
  EXPECT_EQ(a.regione, b.regione);
  EXPECT_EQ(a.comune, b.comune);
  EXPECT_EQ(a.cap, b.cap);
  EXPECT_EQ(a.esecutrice, b.esecutrice);
  EXPECT_EQ(a.committente, b.committente);
  EXPECT_EQ(a.progettista, b.progettista);
  EXPECT_EQ(a.studio, b.studio);
  EXPECT_EQ(a.logostudio, b.logostudio);
  EXPECT_EQ(a.latitudine, b.latitudine);
  EXPECT_EQ(a.longitudine, b.longitudine);
  EXPECT_EQ(a.altitudine, b.altitudine);
  EXPECT_EQ(a.descrizione, b.descrizione);
  EXPECT_EQ(a.alfasx, b.alfasx);
  EXPECT_EQ(a.alfadx, b.alfadx);
  EXPECT_EQ(a.falde, b.falde);
  EXPECT_EQ(a.cn, b.cn);
  EXPECT_EQ(a.cv, b.cv);
  EXPECT_EQ(a.psiper, b.psiper);
  EXPECT_EQ(a.gammaper, b.gammaper);
  EXPECT_EQ(a.legni, b.legni);
  EXPECT_EQ(a.defpsi, b.defpsi);
  EXPECT_EQ(a.defleg, b.defleg);
}

/// A project with every kind of content: data, pictures, description, snow, wind, seismic
/// data, own tables, a flat beam and a tapered beam with loads.
void Riempi(TProgetto &p) {
  // The quotes stay verbatim in the saved record, as the check on the start of progetto.txt shows.
  p.nome = "Copertura scuola \"Dante\"";
  p.numero = "42";
  p.sezionale = "B";
  p.anno = 2011;
  p.dataprogetto = "12/03/2011";
  p.datainiziolavori = "01/06/2011";
  p.autorizzazione = "DIA 77";
  p.protocollo = "PR-9";
  p.proprieta = "Comune di Prato";
  p.indirizzo = "Via Roma";
  p.numerocivico = "3/a";
  p.provincia = "Firenze";
  p.regione = "Toscana";
  p.comune = "Fiesole";
  p.cap = "50014";
  p.esecutrice = "Edil Legno s.r.l.";
  p.committente = "Mario Rossi";
  p.progettista = "Ing. Bianchi";
  p.studio = "Studio Bianchi";
  p.latitudine = 43.806;
  p.longitudine = 11.2935;
  p.altitudine = 295;
  p.alfasx = 22.5;
  p.alfadx = 18;
  p.falde = false;
  p.defpsi = "QA";
  p.defleg = "C24";
  // An empty middle line and a non-ASCII letter check that the description keeps blank lines and
  // multibyte text.
  p.descrizione = {"Rifacimento della copertura", "", "Travi in lamellare; città"};
  p.immaginerelazione.tipo = "jpg";
  const std::string jpeg = BytesJpeg();
  p.immaginerelazione.dati.assign(jpeg.begin(), jpeg.end());
  p.logostudio.tipo = "gif";
  // A zero byte inside the logo data checks that pictures are stored as binary data.
  p.logostudio.dati = {'G', 'I', 'F', '8', '9', 'a', 0, 1};
  p.cn.zona = 3;
  p.cn.alt = 295;
  p.cn.qsk = 100;
  p.cn.qc.svsx = 80;
  p.cn.report = {"Carico neve", "qs = 80"};
  p.cv.zona = 3;
  p.cv.hed = 8.5;
  p.cv.qb = 45.5625;
  p.cv.report = {"Carico vento"};
  p.cs.lat = 43.806;
  p.cs.lon = 11.2935;
  p.cs.tipterr = U'B';
  p.cs.vitanom = 50;
  p.cs.SLVTr = 475;
  p.cs.pno.rec.id = 20291;
  p.cs.pno.rec.tr475.ag = 0.125;
  // Only one floor is set, yet the saved archive has a member up to progetto.cs.piani[9].txt, so
  // floors are written whether set or not.
  p.cs.piani[2].h = 6.5;
  p.psiper = {TPsiper{"QX", "Carico di prova", 0.7, 0.5, 0.3, true}};
  p.gammaper = {TGammaPer{"PROV", 1.3, 1.5, 1.5, 1}};
  p.legni = {test::Classe("LAR", 12, 30, 600)};

  // AggiungiElemento returns the new element's index, and type 200 gives a flat beam, so this
  // reference is element 0.
  auto &piana = p.Trave(p.AggiungiElemento(200));
  test::Modifica(piana);
  // Any report paths left by test::Modifica are cleared, so a saved project carries report members
  // only when a test writes real report files and sets their paths.
  piana.lrfilename.clear();
  piana.srfilename.clear();
  // The reference dynamic_cast throws std::bad_cast unless type 100 made a tapered beam, so this
  // line also checks the element type.
  auto &rastremata = dynamic_cast<TElemento_TraveRastremata &>(p.Trave(p.AggiungiElemento(100)));
  test::Modifica(rastremata);
  rastremata.nome = "Trave rastremata";
  // H1 and H2 differ and alfa is not a round number, so the read-back checks of these three fields
  // can tell a real round trip from defaults.
  rastremata.H1 = 300;
  rastremata.H2 = 700;
  rastremata.alfa = 2.29;
  rastremata.lrfilename.clear();
  rastremata.srfilename.clear();
}

class Progetto : public ::testing::Test {
protected:
  // A program folder for each test; the tests use its img and config subfolders and its Temp()
  // folder, and ResiduiTemp lists what is left in the latter.
  test::CartellaProgramma dir_;

  /// A report document written where the report builder writes them.
  std::string Report(const std::string &nome, const std::string &contenuto) {
    // Files written here count as inside the report folder for InCartellaReportTemporanea, so
    // Leggi keeps their paths and can pack them as reports.
    const fs::path f = CartellaReportTemporanea() / nome;
    test::ScriviTutto(f, contenuto);
    return f.string();
  }
};

TEST_F(Progetto, ANewProjectHasTheFactoryDefaults) {
  TProgetto p;
  EXPECT_EQ(p.nome, "Nuovo Progetto");
  EXPECT_TRUE(p.numero.empty());
  // The default year is the current one, taken from the system clock in whole days.
  const int anno = static_cast<int>(std::chrono::year_month_day{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}
                                        .year());
  EXPECT_EQ(p.anno, anno);
  EXPECT_EQ(p.provincia, "Prato");
  EXPECT_EQ(p.regione, "Toscana");
  EXPECT_EQ(p.comune, "Prato");
  // Prato lies at 43.885° N, 11.091° E.
  EXPECT_EQ(p.latitudine, 43.8852);
  EXPECT_EQ(p.longitudine, 11.091);
  EXPECT_EQ(p.altitudine, 58);
  EXPECT_EQ(p.alfasx, 16.7);
  EXPECT_EQ(p.alfadx, 16.7);
  EXPECT_TRUE(p.falde);
  EXPECT_EQ(p.defpsi, "G1");
  EXPECT_EQ(p.defleg, "GL24H");
  EXPECT_EQ(p.immaginerelazione.tipo, "bmp");
  // The default report picture is the bmp whose bytes are test::kBytesNoImg, and the logo starts
  // equal to it.
  EXPECT_EQ(std::string(p.immaginerelazione.dati.begin(), p.immaginerelazione.dati.end()),
            test::kBytesNoImg);
  EXPECT_EQ(p.logostudio, p.immaginerelazione);
  // The snow and wind defaults are whatever Reimposta sets on fresh objects, not numbers fixed in
  // this test.
  TCNeve neve;
  neve.Reimposta();
  EXPECT_EQ(p.cn, neve);
  TCVento vento;
  vento.Reimposta();
  EXPECT_EQ(p.cv, vento);

  // Filling first shows that Reimposta clears lists, description and pictures of a used project,
  // not only of a fresh one.
  Riempi(p);
  p.Reimposta();
  EXPECT_EQ(p.nome, "Nuovo Progetto");
  EXPECT_EQ(p.falde, true);
  EXPECT_TRUE(p.elementi.empty());
  EXPECT_TRUE(p.descrizione.empty());
  EXPECT_TRUE(p.psiper.empty());
  EXPECT_TRUE(p.gammaper.empty());
  EXPECT_TRUE(p.legni.empty());
  EXPECT_EQ(p.immaginerelazione.tipo, "bmp");
  EXPECT_EQ(p.cs.SLVTr, 475); // the seismic data are never reset

  // With the default picture file gone, Reimposta leaves both pictures empty: the defaults are
  // read from dir_/img/noimg.bmp on each reset.
  fs::remove(dir_ / "img" / "noimg.bmp");
  p.Reimposta();
  EXPECT_TRUE(p.immaginerelazione.Vuota());
  EXPECT_TRUE(p.logostudio.Vuota());
}

TEST_F(Progetto, CopiaDatiInCopiesAllButTheElementsAndTheSeismicData) {
  TProgetto sorgente;
  Riempi(sorgente);
  TProgetto destinazione;
  // The destination holds one flat beam beforehand, so the test can show its elements are kept and
  // not replaced by the source's two.
  destinazione.AggiungiElemento(200);
  sorgente.CopiaDatiIn(destinazione);
  ExpectSameDati(destinazione, sorgente);
  EXPECT_EQ(destinazione.elementi.size(), 1u);
  EXPECT_EQ(destinazione.Trave(0).nome, "Nuova trave piana");
  // cs stays at its default although the source's seismic data are filled.
  EXPECT_EQ(destinazione.cs, TCSisma{});
  // Editing the copy's picture bytes and wood table must not reach the source, whose first picture
  // byte is 0xFF from BytesJpeg and whose wood pk is 600 from Riempi.
  destinazione.immaginerelazione.dati[0] = 0;
  destinazione.legni[0].pk = 1;
  EXPECT_EQ(sorgente.immaginerelazione.dati[0], 0xFF);
  EXPECT_EQ(sorgente.legni[0].pk, 600);
}

TEST_F(Progetto, ElementsAreAddedDeletedAndCleared) {
  TProgetto p;
  // Indices are returned in order of addition, starting at 0.
  EXPECT_EQ(p.AggiungiElemento(200), 0u);
  EXPECT_EQ(p.AggiungiElemento(100), 1u);
  EXPECT_EQ(p.AggiungiElemento(200), 2u);
  // Type 300 throws std::invalid_argument and adds nothing: the count stays 3.
  EXPECT_THROW(p.AggiungiElemento(300), std::invalid_argument);
  EXPECT_EQ(p.elementi.size(), 3u);
  EXPECT_NE(dynamic_cast<TElemento_TraveRastremata *>(p.elementi[1].get()), nullptr);
  p.Trave(2).nome = "terza";
  // Deleting index 1 shifts later elements down, so the beam named terza moves from index 2 to
  // index 1.
  p.EliminaElemento(1);
  ASSERT_EQ(p.elementi.size(), 2u);
  EXPECT_EQ(p.Trave(1).nome, "terza");
  // With two elements left, index 2 is past the end and throws std::out_of_range.
  EXPECT_THROW(p.EliminaElemento(2), std::out_of_range);
  p.SvuotaElementi();
  EXPECT_TRUE(p.elementi.empty());
}

TEST_F(Progetto, AFullProjectReadsBackFieldByFieldFromAUstarBzip2File) {
  TProgetto p;
  Riempi(p);
  auto &rastremata = p.Trave(1);
  // The tapered beam gets long and short report files in the report folder; Salva packs them as
  // the longreport and shortreport members of element 1.
  rastremata.lrfilename = Report("bvtr1106lr", "%PDF-1.4 lungo");
  rastremata.srfilename = Report("bvtr1106sr", "%PDF-1.4 breve");
  const fs::path file = dir_ / "progetti" / "scuola.borvak";
  p.Salva(file);

  // Reports are restored under new names: remove the originals first.
  const std::string lungoPrima = rastremata.lrfilename;
  // With the originals deleted, the read-back contents can only come from the archive, and the
  // test can check that the old name is not recreated.
  fs::remove(lungoPrima);
  fs::remove(rastremata.srfilename);

  TProgetto letto;
  letto.Leggi(file);
  ExpectSameDati(letto, p);
  EXPECT_EQ(letto.cs, p.cs);
  ASSERT_EQ(letto.elementi.size(), 2u);
  const auto &piana = dynamic_cast<const TElemento_Travepiana &>(*letto.elementi[0]);
  ExpectSameTrave(piana, p.Trave(0), true);
  EXPECT_EQ(piana.H, dynamic_cast<const TElemento_Travepiana &>(p.Trave(0)).H);
  const auto &r = dynamic_cast<const TElemento_TraveRastremata &>(*letto.elementi[1]);
  // A copy, so its report paths can be replaced by the ones read before the full comparison.
  auto atteso = dynamic_cast<const TElemento_TraveRastremata &>(p.Trave(1));
  EXPECT_EQ(r.H1, 300);
  EXPECT_EQ(r.H2, 700);
  EXPECT_EQ(r.alfa, 2.29);
  // The report paths are the only fields that change: new files in this copy's report folder.
  EXPECT_TRUE(InCartellaReportTemporanea(r.lrfilename)) << r.lrfilename;
  EXPECT_TRUE(InCartellaReportTemporanea(r.srfilename)) << r.srfilename;
  EXPECT_NE(r.lrfilename, lungoPrima);
  EXPECT_FALSE(fs::exists(lungoPrima));
  EXPECT_EQ(LeggiTutto(r.lrfilename), "%PDF-1.4 lungo");
  EXPECT_EQ(LeggiTutto(r.srfilename), "%PDF-1.4 breve");
  atteso.lrfilename = r.lrfilename;
  atteso.srfilename = r.srfilename;
  ExpectSameTrave(r, atteso, true);
  // Saving and reading leave nothing in the temporary folder.
  EXPECT_TRUE(dir_.ResiduiTemp().empty());

  // The archive: bzip2 with 900 k blocks, accepted by bzip2 -t; ustar members with bare names.
  EXPECT_EQ(LeggiTutto(file).substr(0, 4), "BZh9");
  // stderr goes into the pipe as well; only the exit status is checked.
  EXPECT_EQ(Esegui("bzip2 -t '" + file.string() + "' 2>&1").first, 0);
  // tar -t with j reads the bzip2 archive, and v starts each line with a mode string.
  const auto [stato, elenco] = Esegui("tar -tjvf '" + file.string() + "'");
  ASSERT_EQ(stato, 0);
  std::set<std::string> nomi;
  std::size_t righe = 0;
  for (std::size_t pos = 0; pos < elenco.size();) {
    const auto fine = elenco.find('\n', pos);
    const std::string riga = elenco.substr(pos, fine - pos);
    // npos marks a last line with no newline, and the loop ends after it.
    pos = fine == std::string::npos ? elenco.size() : fine + 1;
    ++righe;
    EXPECT_EQ(riga[0], '-') << riga; // regular files only
    // The member name is taken after the last space of the verbose line; none of the member names
    // here contains a space.
    const std::string nome = riga.substr(riga.rfind(' ') + 1);
    // No slash means every member sits at the archive root, not in a folder.
    EXPECT_EQ(nome.find('/'), std::string::npos) << nome;
    nomi.insert(nome);
  }
  // Equal counts mean no member name occurs twice.
  EXPECT_EQ(nomi.size(), righe);
  // Element 0 is the flat beam with its own snow, wind, seismic, load and solution members;
  // element 1 is the tapered beam with the two reports set above.
  for (const char *m : {"progetto.txt",
                        "progetto.descrizione.txt",
                        "progetto.immaginerelazione.jpg",
                        "progetto.logostudio.gif",
                        "progetto.elementi[0].txt",
                        "progetto.elementi[0].cn.txt",
                        "progetto.elementi[0].cv.txt",
                        "progetto.elementi[0].cs.txt",
                        "progetto.elementi[0].loads.txt",
                        "progetto.elementi[0].sol.txt",
                        "progetto.elementi[1].txt",
                        "progetto.elementi[1].longreport.pdf",
                        "progetto.elementi[1].shortreport.pdf",
                        "progetto.gammaper.txt",
                        "progetto.psiper.txt",
                        "progetto.legni.txt",
                        "progetto.cn.txt",
                        "progetto.cv.txt",
                        "progetto.cs.txt",
                        "progetto.cs.pno.txt",
                        "progetto.cs.piani[9].txt"}) {
    EXPECT_EQ(nomi.count(m), 1u) << m;
  }
  EXPECT_EQ(nomi.count("progetto.elementi[0].longreport.pdf"), 0u); // flat beams carry none
  // The test archive reader gives each member's format, so every member, not only the listed ones,
  // must be ustar.
  for (const auto &m : test::LeggiArchivioDiProva(file)) {
    EXPECT_EQ(m.formato, ARCHIVE_FORMAT_TAR_USTAR) << m.nome;
    if (m.nome == "progetto.gammaper.txt") {
      // The single gammaper row from Riempi gives a record of exactly 40 bytes, which pins its
      // layout.
      EXPECT_EQ(m.dati.size(), 40u);
    }
    if (m.nome == "progetto.txt") {
      // The last key of progetto.txt is tmpdir, holding the temporary folder at save time, and
      // records end in CRLF.
      const auto ultima = m.dati.rfind("tmpdir=");
      EXPECT_EQ(m.dati.substr(ultima), "tmpdir=" + dir_.Temp().string() + "\r\n");
      // The file opens with nome, numero and sezionale in that order, with the quotes in the name
      // left unescaped.
      const std::string inizio = "nome=Copertura scuola \"Dante\"\r\nnumero=42\r\nsezionale=B\r\n";
      EXPECT_EQ(m.dati.substr(0, inizio.size()), inizio);
    }
  }
}

// The desktop program runs under the user's C locale (Qt sets it from the environment): a
// project saved and reopened under it_IT, whose decimal separator is ",", keeps every real bit
// for bit (reals of up to 15 significant digits, as the record files hold them), and its file
// is the one written under the C locale.
TEST_F(Progetto, UnderTheItalianLocaleAProjectRoundTripsBitForBit) {
  TProgetto p;
  Riempi(p);
  // Reals with fractions; the beam length has 15 significant digits, so a comma written for the
  // dot or a lost digit would show.
  p.latitudine = 43.8852;
  p.longitudine = 11.091;
  p.Trave(0).l = 7.12345678901234;
  p.Trave(0).travinter = 0.35;
  const fs::path file = dir_ / "progetti" / "locale.borvak";
  const fs::path fileC = dir_ / "progetti" / "locale-c.borvak";
  // Saved under the C locale first, as the reference for the byte-by-byte comparison below.
  p.Salva(fileC);
  TProgetto letto;
  {
    // The locale object switches to it_IT for this block only, so both the save and the read run
    // under it.
    test::LocaleItaliano it;
    ASSERT_TRUE(it.Attivo()) << "the it_IT.UTF-8 locale is missing (scripts/setup-debian.sh)";
    p.Salva(file);
    letto.Leggi(file);
  }
  ExpectSameDati(letto, p);
  EXPECT_EQ(letto.cs, p.cs);
  ASSERT_EQ(letto.elementi.size(), 2u);
  ExpectSameTrave(letto.Trave(0), p.Trave(0), true);
  // Exact equality on doubles: the written text must parse back to the same bits.
  EXPECT_EQ(letto.Trave(0).l, 7.12345678901234);
  EXPECT_EQ(letto.Trave(0).travinter, 0.35);
  EXPECT_EQ(dynamic_cast<const TElemento_TraveRastremata &>(*letto.elementi[1]).alfa, 2.29);
  const auto membri = test::LeggiArchivioDiProva(file);
  const auto membriC = test::LeggiArchivioDiProva(fileC);
  // Same members in the same order with identical bytes, so the locale changes nothing in the
  // file.
  ASSERT_EQ(membri.size(), membriC.size());
  for (std::size_t i = 0; i < membri.size(); ++i) {
    EXPECT_EQ(membri[i].nome, membriC[i].nome);
    EXPECT_EQ(membri[i].dati, membriC[i].dati) << membri[i].nome;
  }
}

TEST_F(Progetto, AReportPictureFromAJpegFileIsStoredAsJpg) {
  // A name ending in upper-case .JPEG still yields tipo jpg.
  test::ScriviTutto(dir_ / "foto.JPEG", BytesJpeg());
  TProgetto p;
  p.immaginerelazione.CaricaDaFile(dir_ / "foto.JPEG");
  EXPECT_EQ(p.immaginerelazione.tipo, "jpg");
  // foto.png does not exist yet, so loading throws IoError.
  EXPECT_THROW(p.logostudio.CaricaDaFile(dir_ / "foto.png"), IoError);
  // A one-byte png file is refused as well.
  test::ScriviTutto(dir_ / "foto.png", "x");
  EXPECT_THROW(p.logostudio.CaricaDaFile(dir_ / "foto.png"), IoError);
  // Both failed loads leave the logo at its bmp default.
  EXPECT_EQ(p.logostudio.tipo, "bmp");
  p.Salva(dir_ / "f.borvak");
  std::set<std::string> nomi;
  for (const auto &m : test::LeggiArchivioDiProva(dir_ / "f.borvak")) {
    nomi.insert(m.nome);
  }
  // Each picture member's name ends with the picture's tipo.
  EXPECT_EQ(nomi.count("progetto.immaginerelazione.jpg"), 1u);
  EXPECT_EQ(nomi.count("progetto.logostudio.bmp"), 1u);

  TProgetto letto;
  // Emptying first means the equality below can only hold if Leggi loaded the picture from the
  // file.
  letto.immaginerelazione.Svuota();
  letto.Leggi(dir_ / "f.borvak");
  EXPECT_EQ(letto.immaginerelazione, p.immaginerelazione);

  // A picture of no kind is not stored, and the one being read into stays.
  p.immaginerelazione.Svuota();
  p.Salva(dir_ / "g.borvak");
  letto.immaginerelazione.tipo = "gif";
  letto.Leggi(dir_ / "g.borvak");
  EXPECT_EQ(letto.immaginerelazione.tipo, "gif");
}

/// Rewrites a project file keeping only the members `tieni` accepts (and adding `extra`).
template <class F>
void Filtra(const fs::path &da, const fs::path &a, F tieni, std::vector<Membro> extra = {}) {
  std::vector<Membro> membri;
  for (auto &m : test::LeggiArchivioDiProva(da)) {
    if (tieni(m.nome)) {
      membri.push_back(std::move(m));
    }
  }
  // extra goes after the kept members, so added members follow the originals in the new file.
  membri.insert(membri.end(), extra.begin(), extra.end());
  test::ScriviArchivioDiProva(a, membri);
}

// rfind from position 0 can only match at position 0, so this is a starts-with test.
bool Inizia(const std::string &s, const std::string &prefisso) { return s.rfind(prefisso, 0) == 0; }

TEST_F(Progetto, GapsInTheElementNumbersAreSkippedAndClosedOnSaving) {
  TProgetto p;
  for (int i = 0; i < 4; ++i) {
    // Four beams, with index 1 tapered, named by their index so that any renumbering shows in the
    // names.
    p.Trave(p.AggiungiElemento(i == 1 ? 100 : 200)).nome = "trave " + std::to_string(i);
  }
  p.Salva(dir_ / "quattro.borvak");
  // Drop element 2; add an element 256 (never read) and one of an unknown type.
  std::vector<Membro> extra;
  for (auto &m : test::LeggiArchivioDiProva(dir_ / "quattro.borvak")) {
    // Every member of element 0 is copied twice, once as element 256 and once as element 4.
    for (const std::string &nuovo : {std::string("256"), std::string("4")}) {
      if (Inizia(m.nome, "progetto.elementi[0]")) {
        Membro copia = m;
        // Index 18 is the digit 0 in progetto.elementi[0]: 9 characters for "progetto.", 8 for
        // "elementi", then "[" at index 17.
        copia.nome.replace(18, 1, nuovo);
        if (nuovo == "4" && copia.nome == "progetto.elementi[4].txt") {
          // Element 4's main record gets type 300, which AggiungiElemento refuses, so that element
          // is not read.
          copia.dati.replace(copia.dati.find("tipo=200"), 8, "tipo=300");
        }
        extra.push_back(copia);
      }
    }
  }
  // Dropping element 2 leaves the file with elements 0, 1, 3, 4 and 256.
  Filtra(
      dir_ / "quattro.borvak", dir_ / "tre.borvak",
      [](const std::string &n) { return !Inizia(n, "progetto.elementi[2]"); }, extra);

  TProgetto letto;
  letto.Leggi(dir_ / "tre.borvak");
  // Elements 0, 1 and 3 land at indices 0 to 2; element 4, of unknown type, and element 256 do not
  // appear.
  ASSERT_EQ(letto.elementi.size(), 3u);
  EXPECT_EQ(letto.Trave(0).nome, "trave 0");
  EXPECT_EQ(letto.Trave(1).nome, "trave 1");
  EXPECT_EQ(letto.Trave(1).tipo, 100);
  EXPECT_EQ(letto.Trave(2).nome, "trave 3");

  // Saving numbers the three elements again from 0 with no gap.
  letto.Salva(dir_ / "rinumerato.borvak");
  std::set<std::string> elementi;
  for (const auto &m : test::LeggiArchivioDiProva(dir_ / "rinumerato.borvak")) {
    // Only main element records match; members such as .cn.txt or .loads.txt are not counted.
    if (std::regex_match(m.nome, std::regex(R"(progetto\.elementi\[\d+\]\.txt)"))) {
      elementi.insert(m.nome);
    }
  }
  EXPECT_EQ(elementi, (std::set<std::string>{"progetto.elementi[0].txt", "progetto.elementi[1].txt",
                                             "progetto.elementi[2].txt"}));
}

TEST_F(Progetto, MembersAFileLacksLeaveTheirFieldsAsTheyWere) {
  // A default project with three changed fields, whose values later show which record was read.
  TProgetto origine;
  origine.nome = "Solo dati";
  origine.anno = 2009;
  origine.cn.alt = 777;
  origine.Salva(dir_ / "pieno.borvak");

  TProgetto p;
  Riempi(p);
  // With no elements, the copy made by CopiaDatiIn holds every field ExpectSameDati compares.
  p.SvuotaElementi();
  const auto prima = [&] {
    TProgetto c;
    p.CopiaDatiIn(c);
    return c;
  }();

  // Only the record file and the description: the snow, wind and seismic members are
  // required, so the file is refused and nothing changes.
  Filtra(dir_ / "pieno.borvak", dir_ / "due.borvak", [](const std::string &n) {
    return n == "progetto.txt" || n == "progetto.descrizione.txt";
  });
  // FAIL inside the try catches the case where Leggi does not throw.
  try {
    p.Leggi(dir_ / "due.borvak");
    FAIL() << "atteso IoError";
  } catch (const IoError &e) {
    EXPECT_EQ(e.File(), dir_ / "due.borvak");
    // The message names the missing snow member and does not show the temporary folder's path.
    EXPECT_NE(std::string(e.what()).find("progetto.cn.txt"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find(dir_.Temp().string()), std::string::npos) << e.what();
  }
  // A refused file changes no field.
  ExpectSameDati(p, prima);

  // With the site objects too it opens; the tables and pictures stay as they were.
  Filtra(dir_ / "pieno.borvak", dir_ / "senza.borvak", [](const std::string &n) {
    return n == "progetto.txt" || n == "progetto.descrizione.txt" || Inizia(n, "progetto.cn.") ||
           Inizia(n, "progetto.cv.") || Inizia(n, "progetto.cs.");
  });
  p.Leggi(dir_ / "senza.borvak");
  EXPECT_EQ(p.nome, "Solo dati");
  EXPECT_EQ(p.anno, 2009);
  // The snow object comes from the file, where the altitude was 777.
  EXPECT_EQ(p.cn.alt, 777);
  // The description ends empty, as it was in origine.
  EXPECT_TRUE(p.descrizione.empty());
  EXPECT_EQ(p.psiper, prima.psiper);
  EXPECT_EQ(p.gammaper, prima.gammaper);
  EXPECT_EQ(p.legni, prima.legni);
  EXPECT_EQ(p.immaginerelazione, prima.immaginerelazione);
  EXPECT_EQ(p.logostudio, prima.logostudio);
  EXPECT_TRUE(dir_.ResiduiTemp().empty());
}

TEST_F(Progetto, AFailedOpenLeavesTheProjectExactlyAsItWas) {
  TProgetto sorgente;
  Riempi(sorgente);
  // Element 1 gets a long report, so a report is restored during the read that then fails.
  sorgente.Trave(1).lrfilename = Report("bvtrAlr", "lungo");
  // A third beam, flat, whose record is corrupted below.
  sorgente.AggiungiElemento(200);
  sorgente.Salva(dir_ / "buono.borvak");
  // Element 2 has a malformed integer: elements 0 and 1 (with its reports) are read first.
  std::vector<Membro> membri = test::LeggiArchivioDiProva(dir_ / "buono.borvak");
  for (auto &m : membri) {
    if (m.nome == "progetto.elementi[2].txt") {
      // Bbase=200 becomes Bbase=2x0, 9 characters for 9, which cannot be read as an integer.
      m.dati.replace(m.dati.find("Bbase=200"), 9, "Bbase=2x0");
    }
  }
  test::ScriviArchivioDiProva(dir_ / "guasto.borvak", membri);

  TProgetto p;
  p.nome = "Il mio progetto";
  p.AggiungiElemento(100);
  p.Trave(0).nome = "esistente";
  p.legni = {test::Classe("ROV", 3, 30, 690)};
  // The number of files in the report folder before the read, to show that the report restored for
  // element 1 is removed again.
  const std::size_t reportPrima =
      std::distance(fs::directory_iterator(CartellaReportTemporanea()), fs::directory_iterator());
  try {
    p.Leggi(dir_ / "guasto.borvak");
    FAIL() << "atteso ConversionError";
  } catch (const ConversionError &e) {
    EXPECT_EQ(e.File(), dir_ / "guasto.borvak");
    // The error names the archive file, the key and the member that failed.
    EXPECT_EQ(e.Key(), "Bbase");
    EXPECT_NE(std::string(e.what()).find("progetto.elementi[2].txt"), std::string::npos);
  }
  EXPECT_EQ(p.nome, "Il mio progetto");
  ASSERT_EQ(p.elementi.size(), 1u);
  EXPECT_EQ(p.Trave(0).nome, "esistente");
  EXPECT_EQ(p.legni.size(), 1u);
  // cn.alt at 58 and a default cs show that the site objects were not taken from the file either.
  EXPECT_EQ(p.cn.alt, 58);
  EXPECT_EQ(p.cs, TCSisma{});
  // No restored report and no temporary folder is left behind.
  EXPECT_EQ(static_cast<std::size_t>(std::distance(
                fs::directory_iterator(CartellaReportTemporanea()), fs::directory_iterator())),
            reportPrima);
  EXPECT_TRUE(dir_.ResiduiTemp().empty());

  // The same project opens when the file is sound; its elements follow the ones present.
  p.Leggi(dir_ / "buono.borvak");
  // Leggi adds the file's three elements after the one already there: 1 + 3 = 4.
  EXPECT_EQ(p.elementi.size(), 4u);
  EXPECT_EQ(p.Trave(0).nome, "esistente");
  EXPECT_EQ(p.nome, sorgente.nome);
}

TEST_F(Progetto, AFailedSaveLeavesThePreviousFileIntact) {
  TProgetto p;
  p.nome = "Prima versione";
  const fs::path file = dir_ / "progetti" / "p.borvak";
  p.Salva(file);
  const std::string prima = LeggiTutto(file);

  p.nome = "Seconda versione";
  ::setenv("TEMP", (dir_ / "non-esiste").c_str(), 1);
  // With TEMP pointing at a folder that does not exist, Salva throws before the target is
  // replaced; TEMP then goes back to the fixture's temporary folder for the later saves and
  // ResiduiTemp checks.
  EXPECT_THROW(p.Salva(file), IoError);
  ::setenv("TEMP", dir_.Temp().c_str(), 1);
  // The first version's bytes are still in place.
  EXPECT_EQ(LeggiTutto(file), prima);

  // A target that cannot be replaced (a folder): nothing is left beside it.
  fs::create_directories(dir_ / "progetti" / "cartella.borvak" / "dentro");
  EXPECT_THROW(p.Salva(dir_ / "progetti" / "cartella.borvak"), IoError);
  EXPECT_TRUE(fs::is_directory(dir_ / "progetti" / "cartella.borvak" / "dentro"));
  std::vector<std::string> progetti;
  for (const auto &e : fs::directory_iterator(dir_ / "progetti")) {
    progetti.push_back(e.path().filename().string());
  }
  std::sort(progetti.begin(), progetti.end());
  // Only the old file and the folder are there: no partial or temporary file beside them.
  EXPECT_EQ(progetti, (std::vector<std::string>{"cartella.borvak", "p.borvak"}));
  EXPECT_TRUE(dir_.ResiduiTemp().empty());

  // With TEMP restored, the same project saves over the old file.
  p.Salva(file);
  TProgetto letto;
  letto.Leggi(file);
  EXPECT_EQ(letto.nome, "Seconda versione");
}

TEST_F(Progetto, ReportPathsReadFromAFileNeverReachOutsideTheReportFolder) {
  TProgetto p;
  p.AggiungiElemento(100);
  p.AggiungiElemento(200);
  p.AggiungiElemento(100);
  // Only element 0, a tapered beam, has report files; element 2 is tapered too but has none.
  p.Trave(0).lrfilename = Report("bvtrXlr", "lungo");
  p.Trave(0).srfilename = Report("bvtrXsr", "breve");
  p.Salva(dir_ / "p.borvak");

  // A hostile file: the stored paths point outside, at a file that exists and one that does not.
  const fs::path fuori = dir_ / "fuori";
  fs::create_directories(fuori);
  test::ScriviTutto(fuori / "esistente.pdf", "da non toccare");
  std::vector<Membro> membri = test::LeggiArchivioDiProva(dir_ / "p.borvak");
  for (auto &m : membri) {
    for (const char *e :
         {"progetto.elementi[0].txt", "progetto.elementi[1].txt", "progetto.elementi[2].txt"}) {
      if (m.nome == e) {
        // Everything from lrfilename= on is cut and replaced by two paths outside the report
        // folder, one to an existing file and one to a missing file.
        const auto lr = m.dati.find("lrfilename=");
        m.dati = m.dati.substr(0, lr) + "lrfilename=" + (fuori / "esistente.pdf").string() +
                 "\r\nsrfilename=" + (fuori / "nuovo.pdf").string() + "\r\n";
      }
    }
  }
  test::ScriviArchivioDiProva(dir_ / "ostile.borvak", membri);

  TProgetto letto;
  letto.Leggi(dir_ / "ostile.borvak");
  ASSERT_EQ(letto.elementi.size(), 3u);
  // The tapered beam with report members: new files in the report folder.
  EXPECT_TRUE(InCartellaReportTemporanea(letto.Trave(0).lrfilename));
  EXPECT_EQ(LeggiTutto(letto.Trave(0).lrfilename), "lungo");
  EXPECT_EQ(LeggiTutto(letto.Trave(0).srfilename), "breve");
  // The beams without them: the outside paths are dropped.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_TRUE(letto.Trave(i).lrfilename.empty()) << i;
    EXPECT_TRUE(letto.Trave(i).srfilename.empty()) << i;
  }
  // The existing outside file keeps its content, and the missing one is not created.
  EXPECT_EQ(LeggiTutto(fuori / "esistente.pdf"), "da non toccare");
  EXPECT_FALSE(fs::exists(fuori / "nuovo.pdf"));

  // A path inside this copy's report folder is kept (a project saved and reopened in one run).
  const std::string interno = Report("bvtrYlr", "interno");
  // The path is set on the flat beam, which has no report member, so the path itself is saved and
  // read back.
  letto.Trave(1).lrfilename = interno;
  letto.Salva(dir_ / "interno.borvak");
  TProgetto riletto;
  riletto.Leggi(dir_ / "interno.borvak");
  EXPECT_EQ(riletto.Trave(1).lrfilename, interno);
}

TEST_F(Progetto, TheTemplateProjectLivesInTheConfigFolder) {
  TProgetto modello;
  // No template has been saved yet in this program folder, so loading returns false.
  EXPECT_FALSE(CaricaProgettoModello(modello));
  modello.comune = "Firenze";
  modello.legni = {test::Classe("LAR", 12, 30, 600)};
  // The template is written as DefaultProject in the config folder.
  SalvaProgettoModello(modello);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "config" / "DefaultProject"));

  TProgetto altro;
  EXPECT_TRUE(CaricaProgettoModello(altro));
  EXPECT_EQ(altro.comune, "Firenze");
  EXPECT_EQ(altro.legni, modello.legni);

  // An installed copy: the user's template first, the program's one when the user has none.
  test::TempDir utente;
  CartelleLavoro c;
  // Working folders for an installed copy, all under a temporary user folder; cartelleUtente
  // selects the user's own config.
  c.fileConfigurazione = utente / "Borvak.cfg";
  c.config = utente / "borvak" / "config";
  c.reportTemporanei = utente / "tmprep";
  c.cartelleUtente = true;
  ImpostaCartelleLavoro(c);
  TProgetto dalProgramma;
  // The user has no template yet, so the one saved above in the program's config is loaded.
  EXPECT_TRUE(CaricaProgettoModello(dalProgramma));
  EXPECT_EQ(dalProgramma.comune, "Firenze");
  dalProgramma.comune = "Lucca";
  // Saving now writes into the user's config folder.
  SalvaProgettoModello(dalProgramma);
  EXPECT_TRUE(fs::is_regular_file(utente / "borvak" / "config" / "DefaultProject"));
  TProgetto dellUtente;
  // The user's template, now present, is loaded instead of the program's.
  EXPECT_TRUE(CaricaProgettoModello(dellUtente));
  EXPECT_EQ(dellUtente.comune, "Lucca");
}

} // namespace
} // namespace borvak
