/*
 * Tests the DXF drawing export. CalcolaCoordinateDxf computes the point arrays X[31] and Y[17] of
 * a beam. CompilaModelloDxf replaces the $BV_ placeholder lines of a template with those points
 * and the dimension texts. EsportaDxf reads a template, either the one given or the one ModelloDxf
 * picks from the data folder by beam kind, fills it and writes it. The tests check the points by
 * hand and against closed forms, the placeholders under both decimal separators, the templates
 * themselves, errors that leave the target unchanged, and finally a read-back of the drawings by a
 * Python script using ezdxf.
 */
#include "model/esporta_dxf.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cartella_programma.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/geometria.h"
#include "model/progetto.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;

// Folder of the DXF templates, given by the build.
const fs::path kModelli = BORVAK_MODELLI_DXF;

std::string Bytes(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The user's decimal separator set to "," for the scope, as an Italian user has it.
struct SeparatoreItaliano {
  SeparatoreItaliano() { ImpostaSeparatoreDecimale(','); }
  ~SeparatoreItaliano() { ImpostaSeparatoreDecimale('.'); }
};

class Dxf : public ::testing::Test {
protected:
  // l is in metres; B, H, la and lb are in millimetres. Each call adds one more beam to progetto_.
  TElemento_Travepiana &Piana(double l, int B, int H, int la, int lb) {
    auto &t = dynamic_cast<TElemento_Travepiana &>(
        progetto_.Trave(progetto_.AggiungiElemento(kTipoTravePiana)));
    t.l = l;
    t.Bbase = B;
    t.H = H;
    t.la = la;
    t.lb = lb;
    return t;
  }
  TElemento_TraveRastremata &Rastremata(double l, int B, int H1, int H2, double alfa, int la,
                                        int lb) {
    auto &t = dynamic_cast<TElemento_TraveRastremata &>(
        progetto_.Trave(progetto_.AggiungiElemento(kTipoTraveRastremata)));
    t.l = l;
    t.Bbase = B;
    t.H1 = H1;
    t.H2 = H2;
    t.alfa = alfa;
    t.la = la;
    t.lb = lb;
    return t;
  }

  test::CartellaProgramma dir_;
  TProgetto progetto_;
};

TEST_F(Dxf, PointsOfAFlatBeamByHand) {
  // B 120, L 5000, a 300, b 200, h 400.
  const CoordinateDxf c = CalcolaCoordinateDxf(Piana(5, 120, 400, 300, 200));
  // With O = 4 B = 480 and E = O + L = 5480: X3 = O - a/2 = 330, X12 = O + L/2 = 2980, X13 = O +
  // 11 L/16 = 3917.5, X17 = E - 700 = 4780, X27 = E + 155 = 5635, X28 = O - 155 = 325.
  const double X[31] = {0,    60,   120,    330,    480,    540,    600,  630,  660,  720,  780,
                        930,  2980, 3917.5, 3967.5, 4492.5, 4542.5, 4780, 5180, 5280, 5320, 5360,
                        5380, 5400, 5440,   5480,   5580,   5635,   325,  5580, 380};
  for (int i = 0; i < 31; ++i) {
    EXPECT_NEAR(c.X[i], X[i], 1e-9) << "X" << i;
  }
  // Y5 = 5 h/8 - 300 = -50, Y11 = h + 180 = 580, Y12 = h + 525 = 925, Y13 = h + 310/L = 400.062,
  // Y14 = h + 310 = 710, Y15 = h/2 = 200.
  const double Y[17] = {-300,
                        -257.142857142857,
                        -171.428571428571,
                        -85.7142857142857,
                        0,
                        -50,
                        0,
                        50,
                        400,
                        400,
                        400,
                        580,
                        925,
                        400.062,
                        710,
                        200,
                        200};
  for (int i = 0; i < 17; ++i) {
    EXPECT_NEAR(c.Y[i], Y[i], 1e-9) << "Y" << i;
  }
}

TEST_F(Dxf, PointsOfATaperedBeamByHand) {
  // B 120, L 5000, a 300, b 200, H1 351, H2 650: h is H2 and the depth at mid-span 500.5.
  const CoordinateDxf c = CalcolaCoordinateDxf(Rastremata(5, 120, 351, 650, 3.42, 300, 200));
  // X14 and X15 move inwards by h/8 with h = H2: 650/8 = 81.25.
  EXPECT_NEAR(c.X[14], 3917.5 + 81.25, 1e-9);
  EXPECT_NEAR(c.X[15], 3917.5 + 625 - 81.25, 1e-9);
  EXPECT_NEAR(c.X[25], 5480, 1e-9);
  // Y5 = 5 * 650/8 - 300 = 106.25, and Y6 and Y7 follow with steps of h/8 = 81.25.
  EXPECT_NEAR(c.Y[5], 106.25, 1e-9);
  EXPECT_NEAR(c.Y[6], 187.5, 1e-9);
  EXPECT_NEAR(c.Y[7], 268.75, 1e-9);
  EXPECT_EQ(c.Y[8], 351);
  EXPECT_EQ(c.Y[9], 500.5);
  EXPECT_EQ(c.Y[10], 650);
  EXPECT_EQ(c.Y[11], 680.5);
  EXPECT_EQ(c.Y[12], 876);
  // For a tapered beam Y13 falls from h + 310 by (H2 - H1) b / L: 960 - 299 * 200/5000 = 948.04.
  EXPECT_NEAR(c.Y[13], 960 - 299.0 * 200 / 5000, 1e-9); // 948.04
  EXPECT_EQ(c.Y[14], 960);
  EXPECT_EQ(c.Y[15], 325);
  EXPECT_EQ(c.Y[16], 175.5);
}

TEST_F(Dxf, PointsOfRandomBeamsFollowTheClosedForms) {
  std::mt19937 rng(4);
  std::uniform_int_distribution<int> lunghezza(2000, 40000), base(40, 600), altezza(40, 3000),
      appoggio(100, 2000);
  for (int caso = 0; caso < 200; ++caso) {
    const double l = lunghezza(rng) / 1000.0;
    const int B = base(rng), a = appoggio(rng), b = appoggio(rng);
    int h1 = altezza(rng), h2 = altezza(rng);
    const bool rastremata = caso % 2 == 1;
    // Flat beams take h1 = h2; tapered beams are sorted so that h1 <= h2.
    if (!rastremata) {
      h1 = h2;
    } else if (h1 > h2) {
      std::swap(h1, h2);
    }
    // alfa is fixed at 2, since none of the closed forms below use it.
    const CoordinateDxf c = rastremata ? CalcolaCoordinateDxf(Rastremata(l, B, h1, h2, 2, a, b))
                                       : CalcolaCoordinateDxf(Piana(l, B, h2, a, b));
    // O = 4 B is where the beam starts and E where it ends; tapered beams use h = h2.
    const double L = l * 1000, h = h2, O = 4.0 * B, E = O + L;
    const double X[31] = {0,
                          B / 2.0,
                          double(B),
                          O - a / 2.0,
                          O,
                          O + a / 5.0,
                          O + 2 * a / 5.0,
                          O + a / 2.0,
                          O + 3 * a / 5.0,
                          O + 4 * a / 5.0,
                          O + a,
                          O + 1.5 * a,
                          O + L / 2,
                          O + 11 * L / 16,
                          O + 11 * L / 16 + h / 8,
                          O + 13 * L / 16 - h / 8,
                          O + 13 * L / 16,
                          E - 700,
                          E - 1.5 * b,
                          E - b,
                          E - 0.8 * b,
                          E - 0.6 * b,
                          E - 0.5 * b,
                          E - 0.4 * b,
                          E - 0.2 * b,
                          E,
                          E + 0.5 * b,
                          E + 155,
                          O - 155,
                          E + 100,
                          O - 100};
    const double hm = (h1 + h2) / 2.0;
    const double Y[17] = {-300,
                          -300 * 6 / 7.0,
                          -300 * 4 / 7.0,
                          -300 * 2 / 7.0,
                          0,
                          5 * h / 8 - 300,
                          6 * h / 8 - 300,
                          7 * h / 8 - 300,
                          double(h1),
                          hm,
                          h,
                          hm + 180,
                          h1 + 525.0,
                          rastremata ? h + 310 - (h2 - h1) * b / L : h + 310 / L,
                          h + 310,
                          h / 2,
                          h1 / 2.0};
    for (int i = 0; i < 31; ++i) {
      // The tolerance grows with the size of the value, so large coordinates are compared in
      // relative terms.
      ASSERT_NEAR(c.X[i], X[i], 1e-9 * (1 + std::fabs(X[i]))) << "caso " << caso << " X" << i;
    }
    for (int i = 0; i < 17; ++i) {
      ASSERT_NEAR(c.Y[i], Y[i], 1e-9 * (1 + std::fabs(Y[i]))) << "caso " << caso << " Y" << i;
    }
  }
}

TEST_F(Dxf, PlaceholderLinesAndTheirReplacements) {
  const TElemento_Travepiana &piana = Piana(5, 120, 400, 300, 200);
  const TElemento_TraveRastremata &rastremata = Rastremata(6, 160, 351, 650, 1.72, 250, 200);
  const struct {
    const TElemento_Trave *trave;
    const char *riga;
    const char *punto;   // with "." as the user's separator
    const char *virgola; // with ","
  } casi[] = {
      {&piana, "$BV_X04", "480.00000000000", "480.00000000000"},
      {&piana, "$BV_X4", "480.00000000000", "480.00000000000"},
      {&piana, "$BV_X13 e altro", "3917.50000000000", "3917.50000000000"},
      {&piana, "$BV_Y01", "-257.14285714286", "-257.14285714286"},
      {&piana, "$BV_Y13", "400.06200000000", "400.06200000000"},
      {&piana, "$BV_Y00", "-300.00000000000", "-300.00000000000"},
      {&piana, "$BV_Y04", "0.00000000000", "0.00000000000"},
      {&piana, "$BV_L", "\\A1;5000", "\\A1;5000"},
      {&piana, "$BV_BBASE", "\\A1;120", "\\A1;120"},
      {&piana, "$BV_HMEZZ", "\\A1;400.00", "\\A1;400,00"},
      {&piana, "$BV_INTAPP", "\\A1;4750", "\\A1;4750"},
      {&piana, "$BV_LA", "\\A1;300", "\\A1;300"},
      {&piana, "$BV_LB", "\\A1;200", "\\A1;200"},
      {&piana, "$BV_LBD", "200.00000000000", "200.00000000000"},
      {&piana, "$BV_H1", "\\A1;400", "\\A1;400"},
      {&piana, "$BV_H2", "\\A1;400", "\\A1;400"},
      {&piana, "$BV_ALFA", "\\A1;0.00\\U+00B0", "\\A1;0,00\\U+00B0"},
      {&piana, "$BV_ALFA180", "180.00000000000", "180.00000000000"},
      {&piana, "$BV_VER", "Borvakv1.0 (20090811)", "Borvakv1.0 (20090811)"},
      {&piana, "$BV_LA ", "$BV_LA ", "$BV_LA "},
      {&piana, " $BV_L", " $BV_L", " $BV_L"},
      {&piana, "$bv_l", "$bv_l", "$bv_l"},
      {&piana, "$BV_LBX", "$BV_LBX", "$BV_LBX"},
      {&piana, " 10", " 10", " 10"},
      {&piana, "", "", ""},
      {&rastremata, "$BV_HMEZZ", "\\A1;500.50", "\\A1;500,50"},
      {&rastremata, "$BV_H1", "\\A1;351", "\\A1;351"},
      {&rastremata, "$BV_H2", "\\A1;650", "\\A1;650"},
      {&rastremata, "$BV_ALFA", "\\A1;1.72\\U+00B0", "\\A1;1,72\\U+00B0"},
      {&rastremata, "$BV_ALFA180", "181.72000000000", "181.72000000000"},
      {&rastremata, "$BV_INTAPP", "\\A1;5775", "\\A1;5775"},
      {&rastremata, "$BV_Y09", "500.50000000000", "500.50000000000"},
      {&rastremata, "$BV_Y13", "950.03333333333", "950.03333333333"},
  };
  const SeparatoreItaliano ripristina;
  for (const char sep : {'.', ','}) {
    ImpostaSeparatoreDecimale(sep);
    for (const auto &c : casi) {
      // The placeholder sits between two other lines, to show that those pass through unchanged
      // and the line count stays the same.
      const std::vector<std::string> righe = {"  0", c.riga, "EOF"};
      const auto out = CompilaModelloDxf(righe, *c.trave);
      ASSERT_EQ(out.size(), 3u);
      EXPECT_EQ(out[0], "  0");
      EXPECT_EQ(out[1], sep == '.' ? c.punto : c.virgola) << c.riga << " con '" << sep << "'";
      EXPECT_EQ(out[2], "EOF");
    }
  }
  const auto copyright = CompilaModelloDxf(std::vector<std::string>{"$BV_COPYRIGHT"}, piana);
  EXPECT_NE(copyright[0].find("Borvak"), std::string::npos);
}

TEST_F(Dxf, AFaultyPointIndexIsAConversionError) {
  const TElemento_Travepiana &t = Piana(5, 120, 400, 300, 200);
  // The index must be present, all digits, without a sign or space, and within X 0-30 or Y 0-16;
  // "$BV_X4a" fails while "$BV_X13 e altro" passes.
  for (const char *riga :
       {"$BV_X", "$BV_Xab", "$BV_X 4", "$BV_X-1", "$BV_X31", "$BV_Y17", "$BV_Y99", "$BV_X4a"}) {
    const std::vector<std::string> righe = {riga};
    try {
      CompilaModelloDxf(righe, t, "modello.bvtb");
      ADD_FAILURE() << riga << ": nessun errore";
    } catch (const ConversionError &e) {
      // The error names the template passed in and quotes the faulty line.
      EXPECT_EQ(e.File(), "modello.bvtb") << riga;
      EXPECT_NE(std::string(e.what()).find(riga), std::string::npos) << e.what();
    }
  }
  // The highest indices, X30 and Y16, are accepted.
  EXPECT_NO_THROW(CompilaModelloDxf(std::vector<std::string>{"$BV_X30", "$BV_Y16"}, t));
}

/// The pairs of a DXF file: group code and value.
std::vector<std::pair<int, std::string>> Coppie(const std::string &bytes) {
  // Each DXF line must end in CR LF; a missing one is reported and stops the split, and the lines
  // are then taken two at a time as group code and value.
  std::vector<std::string> righe;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto fine = bytes.find("\r\n", pos);
    EXPECT_NE(fine, std::string::npos) << "riga senza CR LF";
    if (fine == std::string::npos) {
      break;
    }
    righe.push_back(bytes.substr(pos, fine - pos));
    pos = fine + 2;
  }
  // An odd count would leave a group code without its value.
  EXPECT_EQ(righe.size() % 2, 0u);
  std::vector<std::pair<int, std::string>> coppie;
  for (std::size_t i = 0; i + 1 < righe.size(); i += 2) {
    int codice = -1;
    std::string c = righe[i];
    // Group codes may be padded with leading blanks, as in "  0".
    c.erase(0, c.find_first_not_of(' '));
    EXPECT_TRUE(ProvaLeggiIntero(c, codice)) << "codice \"" << righe[i] << "\"";
    coppie.emplace_back(codice, righe[i + 1]);
  }
  return coppie;
}

// The group-code ranges whose values this test reads as real numbers.
bool CodiceReale(int codice) {
  return (codice >= 10 && codice <= 59) || (codice >= 110 && codice <= 149) ||
         (codice >= 210 && codice <= 239) || (codice >= 1010 && codice <= 1059);
}

TEST_F(Dxf, TemplatesHoldOnlyKnownPlaceholders) {
  const std::set<std::string> esatti = {
      "$BV_L",  "$BV_BBASE", "$BV_HMEZZ", "$BV_INTAPP",  "$BV_LA",        "$BV_LB", "$BV_LBD",
      "$BV_H1", "$BV_H2",    "$BV_ALFA",  "$BV_ALFA180", "$BV_COPYRIGHT", "$BV_VER"};
  // Points in templates always use two-digit indices, X00-X30 and Y00-Y16.
  const std::regex punto(R"(\$BV_(X([0-2][0-9]|30)|Y(0[0-9]|1[0-6])))");
  for (const char *nome : {kModelloDxfTravePiana, kModelloDxfTraveRastremata}) {
    std::set<std::string> usati;
    for (const std::string &riga : LeggiRighe(kModelli / nome)) {
      if (riga.find("$BV_") != std::string::npos) {
        EXPECT_TRUE(esatti.contains(riga) || std::regex_match(riga, punto)) << nome << ": " << riga;
        usati.insert(riga);
      }
    }
    // Every dimension the drawing shows, in both templates.
    for (const char *p : {"$BV_L", "$BV_BBASE", "$BV_HMEZZ", "$BV_INTAPP", "$BV_LA", "$BV_LB",
                          "$BV_H1", "$BV_H2", "$BV_COPYRIGHT", "$BV_VER"}) {
      EXPECT_TRUE(usati.contains(p)) << nome << " non usa " << p;
    }
  }
}

TEST_F(Dxf, ExportedFilesKeepDotsInEveryNumberUnderACommaSeparator) {
  SeparatoreItaliano virgola;
  const TElemento_Trave *travi[] = {&Piana(6.125, 160, 400, 300, 250),
                                    &Rastremata(5, 120, 351, 650, 1.72, 300, 200)};
  for (const TElemento_Trave *t : travi) {
    const fs::path file = dir_ / "disegno.dxf";
    EsportaDxf(*t, file,
               kModelli / (t->tipo == kTipoTravePiana ? kModelloDxfTravePiana
                                                      : kModelloDxfTraveRastremata));
    const std::string bytes = Bytes(file);
    // No placeholder is left in the written file.
    EXPECT_EQ(bytes.find("$BV_"), std::string::npos);
    // A number written with a dot, optionally with an exponent; a comma anywhere fails the match.
    const std::regex reale(R"(-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
    int reali = 0;
    std::set<std::string> testi;
    for (const auto &[codice, valore] : Coppie(bytes)) {
      if (CodiceReale(codice)) {
        EXPECT_TRUE(std::regex_match(valore, reale)) << codice << ": \"" << valore << "\"";
        ++reali;
      }
      if (codice == 1) {
        testi.insert(valore);
      }
    }
    // More than 100 real values, so the check cannot pass on a nearly empty file.
    EXPECT_GT(reali, 100);
    // The dimension texts (group code 1) do use the comma.
    EXPECT_TRUE(testi.contains(t->tipo == kTipoTravePiana ? "\\A1;400,00" : "\\A1;500,50"));
    if (t->tipo == kTipoTraveRastremata) {
      EXPECT_TRUE(testi.contains("\\A1;1,72\\U+00B0"));
    }
  }
}

TEST_F(Dxf, TheTemplateComesFromTheDataFolderByTheBeamsKind) {
  for (const char *nome : {kModelloDxfTravePiana, kModelloDxfTraveRastremata}) {
    // The test's data folder starts empty, so the templates are copied into it for ModelloDxf to
    // find.
    fs::copy_file(kModelli / nome, dir_ / "data" / nome);
  }
  const TElemento_Trave *travi[] = {&Piana(6, 160, 400, 300, 250),
                                    &Rastremata(5, 120, 351, 650, 1.72, 300, 200)};
  for (const TElemento_Trave *t : travi) {
    const fs::path modello = kModelli / (t->tipo == kTipoTravePiana ? kModelloDxfTravePiana
                                                                    : kModelloDxfTraveRastremata);
    EXPECT_EQ(ModelloDxf(*t), dir_.Path() / "data" / modello.filename());
    EsportaDxf(*t, dir_ / "a.dxf");
    EsportaDxf(*t, dir_ / "b.dxf", modello);
    // The default template and the same template given by path produce identical bytes.
    EXPECT_EQ(Bytes(dir_ / "a.dxf"), Bytes(dir_ / "b.dxf"));
  }
}

TEST_F(Dxf, AMissingOrFaultyTemplateLeavesTheTargetUntouched) {
  const TElemento_Travepiana &t = Piana(6, 160, 400, 300, 250);
  const fs::path file = dir_ / "disegno.dxf";
  ScriviRighe(file, std::vector<std::string>{"prima"});
  try {
    // The data folder has no templates, so the IoError names the path expected there.
    EsportaDxf(t, file); // the test's data folder has no templates
    FAIL() << "nessun errore";
  } catch (const IoError &e) {
    EXPECT_EQ(e.File(), dir_.Path() / "data" / kModelloDxfTravePiana);
  }
  const fs::path difettoso = dir_ / "difettoso.bvtb";
  // "$BV_Y4x" is a faulty index, so the export stops with a ConversionError before touching the
  // target.
  ScriviRighe(difettoso, std::vector<std::string>{"  10", "$BV_X04", "  20", "$BV_Y4x"});
  EXPECT_THROW(EsportaDxf(t, file, difettoso), ConversionError);
  // ScriviRighe ends each line with CR LF, so the unchanged target reads back as "prima\r\n".
  EXPECT_EQ(Bytes(file), "prima\r\n");

  EXPECT_THROW(EsportaDxf(t, dir_ / "manca" / "x.dxf", kModelli / kModelloDxfTravePiana), IoError);

  // A beam whose geometry cannot be drawn leaves the target untouched too.
  TElemento_Travepiana errata = t;
  errata.l = -3;
  EXPECT_THROW(EsportaDxf(errata, file, kModelli / kModelloDxfTravePiana), ErroreGeometria);
  errata.l = 6;
  errata.Bbase = 0;
  EXPECT_THROW(EsportaDxf(errata, file, kModelli / kModelloDxfTravePiana), ErroreGeometria);
  EXPECT_EQ(Bytes(file), "prima\r\n");
}

// ---- ezdxf reads the drawings back ----------------------------------------------------------

using Punti = std::vector<std::array<double, 2>>;

/// What the read-back must find in a drawing: the outlines of the beam, the supports and the
/// section at the points the beam's measures give, and the dimension texts.
nlohmann::json Attese(const fs::path &file, double l, int B, int h1, int h2, int a, int b,
                      const std::vector<std::string> &testi) {
  // O = 4 B and E = O + L as in the points; hm is the depth at mid-span, h1 + (h2 - h1)/2.
  const double L = l * 1000, O = 4.0 * B, E = O + L, hm = h1 + (h2 - h1) / 2.0;
  nlohmann::json j;
  j["file"] = file.string();
  using nlohmann::json;
  // The beam outline goes from O to E at the base, then up to h2 at E and h1 at O.
  j["poligoni"]["TRAVE"] = json::array({Punti{{O, 0}, {E, 0}, {E, double(h2)}, {O, double(h1)}}});
  // Each support is 300 deep below the base: from O - a/2 to O + 1.5 a at the start, and from E -
  // 1.5 b to E + b/2 at the end.
  j["poligoni"]["APPOGGI"] = json::array(
      {Punti{{O - a / 2.0, -300}, {O + 1.5 * a, -300}, {O + 1.5 * a, 0}, {O - a / 2.0, 0}},
       Punti{{E - 1.5 * b, -300}, {E + b / 2.0, -300}, {E + b / 2.0, 0}, {E - 1.5 * b, 0}}});
  // The section stands at the origin, B wide and hm high.
  j["poligoni"]["SEZIONE"] = json::array({Punti{{0, 0}, {double(B), 0}, {double(B), hm}, {0, hm}}});
  j["testi"] = testi;
  return j;
}

/// Runs the ezdxf check on the drawings; its report on failure.
void VerificaConEzdxf(const nlohmann::json &attese, const fs::path &cartella) {
  // An empty value means the build found no Python with ezdxf; the test then fails with the hint
  // instead of being skipped.
  const std::string python = BORVAK_PYTHON_EZDXF;
  ASSERT_FALSE(python.empty()) << "Python 3 con ezdxf non trovato alla configurazione: "
                                  "installare python3-ezdxf (scripts/setup-debian.sh)";
  const fs::path json = cartella / "attese.json";
  // The expectations go to a JSON file that the script reads.
  std::ofstream(json) << attese.dump(1);
  // stderr is joined to stdout, so the report printed on failure includes any error output of the
  // script.
  const std::string comando =
      "'" + python + "' '" BORVAK_DXF_VERIFICA "' '" + json.string() + "' 2>&1";
  std::string out;
  FILE *p = ::popen(comando.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) {
    out.append(buf, n);
  }
  // pclose returns the wait status of the shell, which is 0 only when the script exits with 0.
  const int stato = ::pclose(p);
  EXPECT_EQ(stato, 0) << out;
  // attese is an array, so its size is the number of drawings the script must report, together
  // with zero errors.
  EXPECT_NE(out.find(std::to_string(attese.size()) + " disegni, 0 errori"), std::string::npos)
      << out;
}

TEST_F(Dxf, EzdxfAuditsTheDrawingsAndFindsTheOutlinesAtTheirPoints) {
  SeparatoreItaliano virgola;
  struct Caso {
    bool rastremata;
    double l;
    int B, h1, h2;
    double alfa;
    int a, b;
  };
  // Fixed cases include the extremes: 2 m with 40 mm measures, 40 m with 600 and 3000 mm, and a
  // tapered beam from 40 to 2995 mm at 45 degrees.
  std::vector<Caso> casi = {
      {false, 10, 200, 450, 450, 0, 300, 300},   {false, 6, 160, 400, 400, 0, 300, 250},
      {false, 2, 40, 40, 40, 0, 100, 100},       {false, 40, 600, 3000, 3000, 0, 2000, 2000},
      {true, 10, 200, 350, 650, 1.72, 300, 300}, {true, 5, 120, 351, 650, 3.42, 300, 200},
      {true, 2, 40, 40, 2995, 45, 100, 2000}};
  std::mt19937 rng(11);
  // Four more seeded random cases, alternating flat and tapered; tapered ones have h2 at least 40
  // above h1.
  for (int i = 0; i < 4; ++i) {
    const int h1 = std::uniform_int_distribution<int>(40, 1500)(rng);
    casi.push_back({i % 2 == 1, std::uniform_int_distribution<int>(2000, 40000)(rng) / 1000.0,
                    std::uniform_int_distribution<int>(40, 600)(rng), h1,
                    i % 2 == 1 ? h1 + std::uniform_int_distribution<int>(40, 1495)(rng) : h1,
                    std::uniform_int_distribution<int>(50, 4500)(rng) / 100.0,
                    std::uniform_int_distribution<int>(100, 2000)(rng),
                    std::uniform_int_distribution<int>(100, 2000)(rng)});
  }
  nlohmann::json attese = nlohmann::json::array();
  for (std::size_t i = 0; i < casi.size(); ++i) {
    const Caso &c = casi[i];
    const TElemento_Trave &t = c.rastremata ? static_cast<const TElemento_Trave &>(Rastremata(
                                                  c.l, c.B, c.h1, c.h2, c.alfa, c.a, c.b))
                                            : Piana(c.l, c.B, c.h2, c.a, c.b);
    const fs::path file = dir_ / ("disegno" + std::to_string(i) + ".dxf");
    EsportaDxf(t, file,
               kModelli / (c.rastremata ? kModelloDxfTraveRastremata : kModelloDxfTravePiana));
    const auto q = [](long long v) { return "\\A1;" + std::to_string(v); };
    // Expected texts: length in millimetres, B, a, b, h1, h2, and the span between supports L -
    // a/2 - b/2 rounded to the nearest unit.
    std::vector<std::string> testi = {q(std::llround(c.l * 1000)),
                                      q(c.B),
                                      q(c.a),
                                      q(c.b),
                                      q(c.h1),
                                      q(c.h2),
                                      q(std::llround(c.l * 1000 - c.a / 2.0 - c.b / 2.0))};
    if (c.rastremata) {
      char alfa[32];
      // The dot that snprintf prints is replaced by the comma, as SeparatoreItaliano is active for
      // this test.
      std::snprintf(alfa, sizeof alfa, "%.2f", c.alfa);
      std::string a = alfa;
      a[a.find('.')] = ',';
      testi.push_back("\\A1;" + a + "\\U+00B0");
    }
    attese.push_back(Attese(file, c.l, c.B, c.h1, c.h2, c.a, c.b, testi));
  }
  // All drawings are checked in one run of the script.
  VerificaConEzdxf(attese, dir_.Path());
}

} // namespace
} // namespace borvak
