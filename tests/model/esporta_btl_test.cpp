/*
 * Tests the export of a beam to a BTL file. EsportaBtl writes the beam and its project as CR LF
 * lines, and RigheBtl gives the same lines in memory without their line ends. The Btl fixture adds
 * beams to a TProgetto and writes into the folder dir_. Each test exports and then checks either
 * the exact bytes or a strict read-back by LeggiBtl, which throws at the first line out of shape.
 * Further tests cover rounding, the current export data, write errors that name the file, a failed
 * write that keeps the old file, and beams refused for their geometry before anything is written.
 */
#include "model/esporta_btl.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cartella_programma.h"
#include "foundations/codepage.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/geometria.h"
#include "model/progetto.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;

// Reads the file as raw bytes, so CR LF pairs and Windows-1252 bytes reach the comparisons
// unchanged; a file that cannot be opened gives an empty string.
std::string Bytes(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fixed export data (date, time, computer, user), so the GENERAL section comes out the same on
// every run.
const DatiEsportazione kDati{"2024-03-05", "08:09:10", "officina-1", "mario"};

/// A BTL file read back strictly: every line ends with CR LF; the file opens with VERSION and
/// BUILD, then the sections [GENERAL] and [PART]; each other line is "KEY: value" with the key
/// known in its section and not repeated, and a value of the kind the key takes: a text in
/// double quotes with no quote or control character inside, an integer, eight digits, or
/// fields "NAME:dddddddd" of eight characters each.
struct BtlLetto {
  // VERSION and BUILD values, without their quotes.
  std::string version, build;
  std::map<std::string, std::string> general, part; // quoted values without their quotes
};

// Splits the bytes at each CR LF and checks the lines in order: first the two header lines, then
// the section headers, then "KEY: value" lines against the key table of the current section. The
// first violation throws a runtime_error naming the line number and the line.
BtlLetto LeggiBtl(const std::string &bytes) {
  // Besides refusing a last line without CR LF, this guarantees that the splitting loop below
  // always finds a CR LF; an empty file is refused here too.
  if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") {
    throw std::runtime_error("il file non termina con CR LF");
  }
  std::vector<std::string> righe;
  // Because the bytes end in CR LF, each find succeeds and the last step sets pos to size():
  // "A\r\nB\r\n" gives "A" and "B".
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto fine = bytes.find("\r\n", pos);
    righe.push_back(bytes.substr(pos, fine - pos));
    pos = fine + 2;
  }
  // Key in capitals, a colon, exactly one space, then the value; a second space would become part
  // of the value and fail its kind check.
  const std::regex riga(R"(([A-Z]+): (.*))");
  // A whole value in double quotes with no quote, no control byte 0x00-0x1F and no DEL inside;
  // group 1 is the text without its quotes.
  const std::regex virgolette("\"([^\"\\x00-\\x1F\\x7F]*)\"");
  const std::regex intero("-?[0-9]+");
  const std::regex otto("[0-9]{8}");
  // One or more NAME:xxxxxxxx fields separated by single spaces, where the eight characters are
  // digits or minus signs, as in "YX:00000-26".
  const std::regex campi("[A-Z0-9]+:[-0-9]{8}( [A-Z0-9]+:[-0-9]{8})*");
  // Kinds of value: 'q' quoted text, 'r' the fixed release text, 'i' integer, '8' exactly eight
  // digits, 'c' fields, 'k' the fixed process key.
  const std::map<std::string, char> chiaviGeneral = {
      {"PROJECTNUMBER", 'q'}, {"PROJECTNAME", 'q'},   {"PROJECTPART", 'q'}, {"LISTNAME", 'q'},
      {"CUSTOMER", 'q'},      {"ARCHITECT", 'q'},     {"EDITOR", 'q'},      {"EXPORTDATE", 'q'},
      {"EXPORTTIME", 'q'},    {"EXPORTRELEASE", 'r'}, {"LANGUAGE", 'q'},    {"SCALEUNIT", 'i'},
      {"COMPUTERNAME", 'q'},  {"USER", 'q'}};
  const std::map<std::string, char> chiaviPart = {{"SINGLEMEMBERNUMBER", 'i'},
                                                  {"ASSEMBLYNUMBER", 'q'},
                                                  {"ORDERNUMBER", 'i'},
                                                  {"DESIGNATION", 'q'},
                                                  {"STOREY", 'q'},
                                                  {"GROUP", 'q'},
                                                  {"ANNOTATION", 'q'},
                                                  {"MATERIAL", 'q'},
                                                  {"TIMBERGRADE", 'q'},
                                                  {"QUALITYGRADE", 'q'},
                                                  {"PACKAGE", 'q'},
                                                  {"COUNT", 'i'},
                                                  {"LENGTH", '8'},
                                                  {"HEIGHT", '8'},
                                                  {"WIDTH", '8'},
                                                  {"TRANSFORMATION", 'c'},
                                                  {"PROCESSKEY", 'k'},
                                                  {"PROCESSPARAMETERS", 'c'}};

  BtlLetto letto;
  std::map<std::string, std::string> *sezione = nullptr;
  const std::map<std::string, char> *chiavi = nullptr;
  // Counts section headers: [GENERAL] must come first and [PART] second, each exactly once.
  int sezioniViste = 0;
  for (std::size_t n = 0; n < righe.size(); ++n) {
    const std::string &r = righe[n];
    const std::string dove = "riga " + std::to_string(n + 1) + " \"" + r + "\": ";
    // The split removes only CR LF pairs, so a lone CR or LF stays inside a line and is caught
    // here; for example "x\r\r\n" leaves the line "x\r".
    if (r.find_first_of("\r\n") != std::string::npos) {
      throw std::runtime_error(dove + "a capo isolato");
    }
    // The first two lines must be VERSION and then BUILD, each with a quoted value.
    if (n == 0 || n == 1) {
      const std::string atteso = n == 0 ? "VERSION" : "BUILD";
      std::smatch m, q;
      if (!std::regex_match(r, m, riga) || m[1] != atteso) {
        throw std::runtime_error(dove + "attesa " + atteso);
      }
      const std::string valore = m[2];
      if (!std::regex_match(valore, q, virgolette)) {
        throw std::runtime_error(dove + "valore non tra virgolette");
      }
      (n == 0 ? letto.version : letto.build) = q[1];
      continue;
    }
    if (r == "[GENERAL]" || r == "[PART]") {
      // [GENERAL] is allowed only when no header has been seen, and [PART] only after one; if
      // [PART] comes first, (false) != (true) and the header is refused. A third header is refused
      // by the count.
      if ((r == "[GENERAL]") != (sezioniViste == 0) || sezioniViste > 1) {
        throw std::runtime_error(dove + "sezione fuori ordine");
      }
      ++sezioniViste;
      sezione = r == "[GENERAL]" ? &letto.general : &letto.part;
      chiavi = r == "[GENERAL]" ? &chiaviGeneral : &chiaviPart;
      continue;
    }
    std::smatch m;
    // A key line before any section header is refused, because sezione is still null.
    if (sezione == nullptr || !std::regex_match(r, m, riga)) {
      throw std::runtime_error(dove + "riga non valida");
    }
    const std::string chiave = m[1];
    const std::string valore = m[2];
    const auto tipo = chiavi->find(chiave);
    if (tipo == chiavi->end() || sezione->contains(chiave)) {
      throw std::runtime_error(dove + "chiave sconosciuta o ripetuta");
    }
    std::smatch q;
    bool ok = false;
    // Only quoted kinds store their text without the quotes; the other kinds store the value as
    // written.
    std::string letta = valore;
    switch (tipo->second) {
    case 'q':
      ok = std::regex_match(valore, q, virgolette);
      if (ok) {
        letta = q[1];
      }
      break;
    case 'r': // the release text, with its closing quote before the parenthesis
      ok = valore == "\"Borvak v1.0 (20090811\")";
      break;
    case 'i':
      ok = std::regex_match(valore, intero);
      break;
    case '8':
      ok = std::regex_match(valore, otto);
      break;
    case 'c':
      ok = std::regex_match(valore, campi);
      break;
    case 'k':
      ok = valore == "2-010-1 $_L\xC4NGSSCHNITT"; // Windows-1252 A umlaut
      break;
    }
    if (!ok) {
      throw std::runtime_error(dove + "valore non valido per " + chiave);
    }
    (*sezione)[chiave] = letta;
  }
  // A file holding only VERSION and BUILD passes every line check and fails here.
  if (sezioniViste != 2) {
    throw std::runtime_error("mancano le sezioni");
  }
  return letto;
}

/// The eight-character fields of a "NAME:dddddddd ..." value.
std::map<std::string, std::string> Campi(const std::string &valore) {
  // Reads by fixed width: a name, a colon, eight characters and a space, so the next name starts
  // 10 characters after the colon. "P01:00000000 P07:00000172" gives P01 and P07. It relies on the
  // shape LeggiBtl has already checked.
  std::map<std::string, std::string> c;
  std::size_t pos = 0;
  while (pos < valore.size()) {
    const auto due = valore.find(':', pos);
    c[valore.substr(pos, due - pos)] = valore.substr(due + 1, 8);
    pos = due + 10;
  }
  return c;
}

// Piana and Rastremata each add a new element of their kind to progetto_ and return it as that
// beam type; a second call adds another beam.
class Btl : public ::testing::Test {
protected:
  TElemento_Travepiana &Piana() {
    return dynamic_cast<TElemento_Travepiana &>(
        progetto_.Trave(progetto_.AggiungiElemento(kTipoTravePiana)));
  }
  TElemento_TraveRastremata &Rastremata() {
    return dynamic_cast<TElemento_TraveRastremata &>(
        progetto_.Trave(progetto_.AggiungiElemento(kTipoTraveRastremata)));
  }

  test::CartellaProgramma dir_;
  TProgetto progetto_;
};

TEST_F(Btl, FlatBeamFileIsTheFixedListWithTheBeamAndTheProject) {
  progetto_.numero = "17/2024";
  progetto_.nome = "Casa Rossi – copertura"; // en dash: byte 0x96 in Windows-1252
  TElemento_Travepiana &t = Piana();
  // l is in metres and the BTL lengths are in millimetres with eight digits: 6 m becomes 00006000,
  // and H 400 becomes HEIGHT 00000400.
  t.l = 6;
  t.H = 400;
  t.Bbase = 160;
  const fs::path file = dir_ / "trave.btl";
  EsportaBtl(t, file, progetto_, kDati);

  const std::string atteso = "VERSION: \"BTL V10.0\"\r\n"
                             "BUILD: \"10000\"\r\n"
                             "[GENERAL]\r\n"
                             "PROJECTNUMBER: \"17/2024\"\r\n"
                             "PROJECTNAME: \"Casa Rossi \x96 copertura\"\r\n"
                             "PROJECTPART: \"cuttings\"\r\n"
                             "LISTNAME: \"cutting_example\"\r\n"
                             "CUSTOMER: \" \"\r\n"
                             "ARCHITECT: \" \"\r\n"
                             "EDITOR: \" \"\r\n"
                             "EXPORTDATE: \"2024-03-05\"\r\n"
                             "EXPORTTIME: \"08:09:10\"\r\n"
                             "EXPORTRELEASE: \"Borvak v1.0 (20090811\")\r\n"
                             "LANGUAGE: \"it\"\r\n"
                             "SCALEUNIT: 1\r\n"
                             "COMPUTERNAME: \"officina-1\"\r\n"
                             "USER: \"mario\"\r\n"
                             "[PART]\r\n"
                             "SINGLEMEMBERNUMBER: 2\r\n"
                             "ASSEMBLYNUMBER: \" \"\r\n"
                             "ORDERNUMBER: 0\r\n"
                             "DESIGNATION: \"Trave piana\"\r\n"
                             "STOREY: \"Wand-1\"\r\n"
                             "GROUP: \"EG\"\r\n"
                             "ANNOTATION: \" \"\r\n"
                             "MATERIAL: \"NH S10\"\r\n"
                             "TIMBERGRADE: \" \"\r\n"
                             "QUALITYGRADE: \" \"\r\n"
                             "PACKAGE: \" \"\r\n"
                             "COUNT: 1\r\n"
                             "LENGTH: 00006000\r\n"
                             "HEIGHT: 00000400\r\n"
                             "WIDTH: 00000160\r\n"
                             "TRANSFORMATION: OX:00000000 OY:00000000 OZ:00028000 XX:00000079 "
                             "XY:00000021 XZ:00000057 YX:00000-26 YY:00000097 YZ:00000000\r\n";
  // Compares every byte, including the single 0x96 byte for the en dash and the CR LF endings.
  EXPECT_EQ(Bytes(file), atteso);

  // Exporting again replaces the file.
  t.l = 4.5;
  // If the second export appended instead of replacing, the extra VERSION line inside [PART] would
  // make LeggiBtl throw.
  EsportaBtl(t, file, progetto_, kDati);
  EXPECT_EQ(LeggiBtl(Bytes(file)).part.at("LENGTH"), "00004500");
}

// A tapered beam writes H2 as HEIGHT and alfa as P07 in hundredths: 1.72 becomes 00000172, and
// 7.25 m becomes 00007250.
TEST_F(Btl, TaperedBeamWritesH2AndTheLongitudinalCutWithItsSlope) {
  TElemento_TraveRastremata &t = Rastremata();
  t.l = 7.25;
  t.Bbase = 140;
  t.H1 = 300;
  t.H2 = 520;
  t.alfa = 1.72;
  const fs::path file = dir_ / "rastremata.btl";
  EsportaBtl(t, file, progetto_, kDati);
  const std::string bytes = Bytes(file);
  // The two process lines come after TRANSFORMATION, at the end of the file.
  EXPECT_TRUE(bytes.ends_with("YZ:00000000\r\n"
                              "PROCESSKEY: 2-010-1 $_L\xC4NGSSCHNITT\r\n"
                              "PROCESSPARAMETERS: P01:00000000 P02:00000000 P03:00000000 "
                              "P06:00000000 P07:00000172\r\n"))
      << bytes;
  const BtlLetto letto = LeggiBtl(bytes);
  EXPECT_EQ(letto.part.at("DESIGNATION"), "Trave rastremata");
  EXPECT_EQ(letto.part.at("LENGTH"), "00007250");
  EXPECT_EQ(letto.part.at("HEIGHT"), "00000520");
  EXPECT_EQ(letto.part.at("WIDTH"), "00000140");
}

TEST_F(Btl, RandomBeamsAndNamesReadBackStrictly) {
  // A fixed seed keeps the 40 cases the same on each run; even cases are flat beams and odd cases
  // tapered ones.
  std::mt19937 rng(9);
  // Names containing quotes, a CR LF, a tab, characters outside Windows-1252, the empty string and
  // a single blank test how text values are written.
  const std::vector<std::string> nomi = {
      "Tetto \"Villa Bianchi\"", "riga\r\nspezzata\tcon tab", "Caffè €5 ✓", "", " ", "\"\""};
  std::uniform_int_distribution<int> lunghezza(2000, 40000), base(40, 600), altezza(40, 3000),
      pendenza(50, 4500), scelta(0, static_cast<int>(nomi.size()) - 1);
  for (int caso = 0; caso < 40; ++caso) {
    progetto_.nome = nomi[scelta(rng)];
    progetto_.numero = nomi[scelta(rng)];
    const bool rastremata = caso % 2 == 1;
    // Each case adds one more beam to progetto_; only the new beam is exported.
    TElemento_Trave &t = rastremata ? static_cast<TElemento_Trave &>(Rastremata()) : Piana();
    t.l = lunghezza(rng) / 1000.0;
    t.Bbase = base(rng);
    int h = altezza(rng);
    double alfa = pendenza(rng) / 100.0;
    if (rastremata) {
      auto &r = static_cast<TElemento_TraveRastremata &>(t);
      // The tapered beam's H2 is h, so HEIGHT is always compared with h; H1 is half of it.
      r.H1 = h / 2;
      r.H2 = h;
      r.alfa = alfa;
    } else {
      static_cast<TElemento_Travepiana &>(t).H = h;
    }
    DatiEsportazione dati = kDati;
    // The computer name is checked only through the strict read-back, which refuses quotes and
    // control bytes inside the value.
    dati.computer = nomi[scelta(rng)];
    const fs::path file = dir_ / "caso.btl";
    EsportaBtl(t, file, progetto_, dati);

    SCOPED_TRACE("caso " + std::to_string(caso));
    BtlLetto letto;
    // Prints the file's bytes when the read-back throws, and stops the case, since the checks
    // below need letto.
    ASSERT_NO_THROW(letto = LeggiBtl(Bytes(file))) << Bytes(file);
    EXPECT_EQ(letto.version, "BTL V10.0");
    // LENGTH is l in millimetres rounded to the nearest unit and padded with zeros: l = 12.345
    // gives "00012345".
    EXPECT_EQ(letto.part.at("LENGTH"), (std::ostringstream() << std::setw(8) << std::setfill('0')
                                                             << std::llround(t.l * 1000))
                                           .str());
    EXPECT_EQ(std::stoi(letto.part.at("HEIGHT")), h);
    EXPECT_EQ(std::stoi(letto.part.at("WIDTH")), t.Bbase);
    // Only tapered beams have a process line.
    EXPECT_EQ(letto.part.contains("PROCESSKEY"), rastremata);
    if (rastremata) {
      const auto campi = Campi(letto.part.at("PROCESSPARAMETERS"));
      ASSERT_EQ(campi.size(), 5u);
      // alfa drawn as 1725 hundredths is 17.25, and P07 holds 1725.
      EXPECT_EQ(std::stoi(campi.at("P07")), std::lround(alfa * 100));
    }
    // The names come back with their quotes as "'" and their control characters as blanks;
    // a character Windows-1252 lacks is "?".
    std::string nome = progetto_.nome;
    // The CR LF in "riga\r\nspezzata\tcon tab" becomes two blanks and the tab one more.
    for (char &c : nome) {
      c = c == '"' ? '\'' : (static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    }
    // The file holds Windows-1252, so the value is converted back to UTF-8 before comparing; "è"
    // and "€" survive, "✓" does not.
    EXPECT_EQ(Cp1252ToUtf8(letto.general.at("PROJECTNAME")),
              nome == "Caffè €5 ✓" ? "Caffè €5 ?" : nome);
  }
}

TEST_F(Btl, LargeValuesKeepAllTheirDigitsAndRoundingIsToTheNearest) {
  TElemento_TraveRastremata &t = Rastremata();
  const struct {
    double l, alfa;
    const char *length, *p07;
  } casi[] = {{40, 45, "00040000", "00004500"},
              // The longest beam accepted (1000 m; a longer one is refused).
              {999.99996, 0.5, "01000000", "00000050"},
              {12.3456, 1.234, "00012346", "00000123"},
              {2.0004, 44.996, "00002000", "00004500"}};
  for (const auto &c : casi) {
    t.l = c.l;
    t.alfa = c.alfa;
    const auto righe = RigheBtl(t, progetto_, kDati);
    EXPECT_EQ(righe.at(30), std::string("LENGTH: ") + c.length);
    // The last 12 characters are "P07:" and the eight digits.
    EXPECT_EQ(righe.back().substr(righe.back().size() - 12), std::string("P07:") + c.p07);
  }
}

// Only the shape of the date and time is checked, since they come from the clock; the seconds may
// be 60.
TEST_F(Btl, CurrentDataAreTheClockTheHostAndTheUser) {
  const DatiEsportazione d = DatiEsportazione::Correnti();
  EXPECT_TRUE(std::regex_match(d.data, std::regex(R"(20[0-9]{2}-[01][0-9]-[0-3][0-9])"))) << d.data;
  EXPECT_TRUE(std::regex_match(d.ora, std::regex(R"([0-2][0-9]:[0-5][0-9]:[0-6][0-9])"))) << d.ora;
  char host[256] = {};
  // Passing one byte less than the zeroed buffer keeps a closing zero even if the name is cut
  // short.
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(d.computer, host);
  EXPECT_FALSE(d.utente.empty());
}

TEST_F(Btl, AFileThatCannotBeWrittenIsAnIoErrorNamingIt) {
  // The folder "manca" does not exist, so the file cannot be created.
  const fs::path file = dir_ / "manca" / "trave.btl";
  try {
    EsportaBtl(Piana(), file, progetto_, kDati);
    FAIL() << "nessun errore";
  } catch (const IoError &e) {
    EXPECT_EQ(e.File(), file);
  }
}

// A write that fails half-way (here the size limit of the process, as a full disk would) leaves
// the old file whole and no fragment beside it.
TEST_F(Btl, AFailedWriteLeavesTheOldFileWhole) {
  const fs::path file = dir_ / "trave.btl";
  // Old content that the failing write must leave as it was.
  ScriviRighe(file, std::vector<std::string>{"vecchio"});
  TElemento_Travepiana &t = Piana();
  // The size limit is set only in the child, so the parent can check the result and write the file
  // normally afterwards.
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // child.
    std::signal(SIGXFSZ, SIG_IGN);
    // 200 bytes is far less than a full BTL file, so the write stops partway.
    const rlimit limite{200, 200};
    setrlimit(RLIMIT_FSIZE, &limite);
    try {
      EsportaBtl(t, file, progetto_, kDati);
    } catch (const IoError &e) {
      // Exit status 0 means an IoError naming the target, 2 an IoError naming another file, and 1
      // no error; any other exception ends the child without a normal exit, which fails WIFEXITED.
      _exit(e.File() == file ? 0 : 2);
    }
    _exit(1);
  }
  int stato = 0;
  ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
  ASSERT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0) << "the write did not fail with an IoError naming the file";
  EXPECT_EQ(LeggiRighe(file), std::vector<std::string>{"vecchio"});
  std::size_t attese = 0;
  // Counts entries whose name begins with ".trave.btl", the name this test checks for a temporary
  // left beside the target.
  for (const auto &v : fs::directory_iterator(dir_.Path())) {
    attese += v.path().filename().string().starts_with(".trave.btl") ? 1 : 0;
  }
  EXPECT_EQ(attese, 0u); // no temporary file left
  // A complete write replaces it, with the usual permissions.
  EsportaBtl(t, file, progetto_, kDati);
  EXPECT_EQ(LeggiRighe(file).front(), "VERSION: \"BTL V10.0\"");
  // The replaced file must be readable by others.
  EXPECT_NE(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
}

// A beam whose geometry the engine refuses is refused by the export, which writes nothing (it
// used to write LENGTH: -00003000 or 00000INF into a CNC list).
TEST_F(Btl, ABeamWithoutAUsableGeometryIsRefused) {
  const fs::path file = dir_ / "trave.btl";
  // Each case names what it breaks and a function that breaks it; lambdas without captures convert
  // to the function pointer.
  const struct {
    const char *nome;
    void (*modifica)(TElemento_Travepiana &);
  } casi[] = {
      {"negative length", [](TElemento_Travepiana &t) { t.l = -3; }},
      {"infinite length", [](TElemento_Travepiana &t) { t.l = INFINITY; }},
      {"1e308", [](TElemento_Travepiana &t) { t.l = 1e308; }},
      {"no width", [](TElemento_Travepiana &t) { t.Bbase = 0; }},
      {"no depth", [](TElemento_Travepiana &t) { t.H = -450; }},
      {"bearings longer than the beam", [](TElemento_Travepiana &t) { t.la = t.lb = 20000; }},
  };
  for (const auto &c : casi) {
    // A new beam for each case, so each case breaks only one measure.
    TElemento_Travepiana &t = Piana();
    t.nome = "Trave errata";
    c.modifica(t);
    try {
      EsportaBtl(t, file, progetto_, kDati);
      ADD_FAILURE() << c.nome << ": nessun errore";
    } catch (const ErroreGeometria &e) {
      EXPECT_NE(std::string(e.what()).find("\"Trave errata\" non si può esportare"),
                std::string::npos)
          << e.what();
    }
    // Nothing is created: the refusal comes before any file is opened.
    EXPECT_FALSE(fs::exists(file)) << c.nome;
  }
  TElemento_TraveRastremata &r = Rastremata();
  // A tapered beam with a 90 degree slope is refused too.
  r.alfa = 90;
  EXPECT_THROW(EsportaBtl(r, file, progetto_, kDati), ErroreGeometria);
  EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace borvak
