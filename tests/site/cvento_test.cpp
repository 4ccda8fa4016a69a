/*
 * Tests the wind-load computation of TCVento step by step: pressure coefficients by building type
 * and pitch, the topography coefficient, exposure from table look-ups, the whole
 * CalcolaCaricoVento chain, reset and copy, saving and reading, and the filled-in report. The
 * VentoTest fixture writes small tables and a report template into a temporary folder and makes it
 * the program folder, so every look-up and every report line comes from rows a test controls.
 * CalcolaCaricoVento runs the Cp step before the Ct step, and that before exposure. It returns the
 * first failing code, and keeps whatever the earlier steps already stored. The tests that need no
 * tables build a TCVento directly and only call Reimposta first.
 */
#include "site/cvento.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"
#include "site/windtables.h"
#include "support/temp_dir.h"
#include "tables/tabella.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;

// A program folder of its own with small wind tables written by each test, so that every
// look-up rule can be shown on a few rows.
class VentoTest : public ::testing::Test {
protected:
  // Both subfolders must exist before ImpostaCartelle, because the tables go under data and the
  // template under report. Zone 4 carries unrounded parameters so that truncation can be shown.
  // The one-line template makes a successful report equal to that line. Reimposta runs last, so v_
  // starts from the defaults: zone 3, roughness A, coast E.
  void SetUp() override {
    fs::create_directories(dir_.Path() / "data");
    fs::create_directories(dir_.Path() / "report");
    ImpostaCartelle(dir_.Path());
    ImpostaSeparatoreDecimale(',');
    // Zone 3 of the code, a zone with unrounded parameters, the five categories and the
    // friction rows; each test may replace any of them.
    Zone({{3, "Toscana", 27, 500, 0.02}, {4, "Prova", 27.9, 500.7, 0.02}});
    // Each zone's A/E site has a single band covering every altitude, so the default site always
    // falls in category 5.
    Scelte({{3, "A", "E", -9000, 9000, 5}, {4, "A", "E", -9000, 9000, 5}});
    Categorie({{1, 0.17, 0.01, 2},
               {2, 0.19, 0.05, 4},
               {3, 0.20, 0.10, 5},
               {4, 0.22, 0.30, 8},
               {5, 0.23, 0.70, 12}});
    Attriti({{0, "Liscia", 0.01}, {1, "Scabra", 0.02}, {2, "Molto scabra", 0.04}});
    Modello({"Errore non atteso"});
    v_.Reimposta();
  }
  void TearDown() override { ImpostaSeparatoreDecimale('.'); }

  fs::path Data(const char *nome) const { return dir_.Path() / "data" / nome; }
  void Zone(const std::vector<TZonaVentoRec> &r) { ScriviTabella(Data(kFileZoneVento), r); }
  void Scelte(const std::vector<TEspCatSceltaRec> &r) { ScriviTabella(Data(kFileSceltaEspCat), r); }
  // Each record wraps one TEspCat, so the plain values convert one-to-one before the table is
  // written.
  void Categorie(const std::vector<TEspCat> &c) {
    std::vector<TEspCatRec> r;
    for (const auto &e : c) {
      r.push_back({e});
    }
    ScriviTabella(Data(kFileEspCat), r);
  }
  void Attriti(const std::vector<TCoeffAttr> &c) {
    std::vector<TCoeffAttrRec> r;
    for (const auto &e : c) {
      r.push_back({e});
    }
    ScriviTabella(Data(kFileAttrito), r);
  }
  void Modello(const std::vector<std::string> &righe) {
    ScriviRighe(dir_.Path() / "report" / kModelloRelazioneVento, righe);
  }

  test::TempDir dir_;
  TCVento v_;
};

// ---------------------------------------------------------------------------------------------
// Pressure coefficients

struct CasoCp {
  // Values of the building type's slopes are given in degrees.
  const char *tipo;
  double alfasx;
  double alfadx;
  // fs, fd, ps, pd of c1_lw, c1_rw, c2_lw, c2_rw
  std::array<std::array<double, 4>, 4> atteso;
};

// The order fs, fd, ps, pd matches each inner array of atteso.
std::array<double, 4> Valori(const TCoeffAerSet &s) { return {s.fs, s.fd, s.ps, s.pd}; }

// Each type at a left slope in the low range and a right slope in the middle one (10°, 45°),
// then at a left slope in the high range and a right one in the low range (70°, 10°).
// clang-format off
const CasoCp kCasiCp[] = {
    {"A", 10, 45, {{{-0.4, -0.4, 0.8, -0.4}, {-0.4, 0.35, -0.4, 0.8},
                    {-0.4, -0.4, 0.8, -0.4}, {-0.4, 0.35, -0.4, 0.8}}}},
    {"A", 70, 10, {{{0.8, -0.4, 0.8, -0.4}, {-0.4, -0.4, -0.4, 0.8},
                    {0.8, -0.4, 0.8, -0.4}, {-0.4, -0.4, -0.4, 0.8}}}},
    {"B", 10, 45, {{{-0.2, -0.2, 1, -0.2}, {-0.2, 0.55, -0.2, 1},
                    {-0.6, -0.6, 0.6, -0.6}, {-0.6, 0.15, -0.6, 0.6}}}},
    {"B", 70, 10, {{{1, -0.2, 1, -0.2}, {-0.2, -0.2, -0.2, 1},
                    {0.6, -0.6, 0.6, -0.6}, {-0.6, -0.6, -0.6, 0.6}}}},
    {"C", 10, 45, {{{-1.2, -1.2, 0.6, -1.2}, {-0.9, -0.15, -0.9, 1.3},
                    {-1.2, -1.2, 0.6, -1.2}, {-0.9, -0.15, -0.9, 1.3}}}},
    {"C", 70, 10, {{{0, -1.2, 0.6, -1.2}, {-0.9, -0.9, -0.9, 1.3},
                    {0, -1.2, 0.6, -1.2}, {-0.9, -0.9, -0.9, 1.3}}}},
    {"D", 10, 45, {{{0.1, 0.1, 1.3, -0.6}, {-1.2, -0.45, -1.2, 0.6},
                    {0.1, 0.1, 1.3, -0.6}, {-1.2, -0.45, -1.2, 0.6}}}},
    {"D", 70, 10, {{{1.3, 0.1, 1.3, -0.6}, {-1.2, 0.4, -1.2, 0.6},
                    {1.3, 0.1, 1.3, -0.6}, {-1.2, 0.4, -1.2, 0.6}}}},
    {"E", 10, 45, {{{-0.6, -0.6, 1.2, -1.2}, {-0.6, 0.15, -1.2, 1.2},
                    {-0.2, -0.2, 1.2, -1.2}, {-0.2, 0.55, -1.2, 1.2}}}},
    {"E", 70, 10, {{{0.6, -0.6, 1.2, -1.2}, {-0.6, -0.6, -1.2, 1.2},
                    {1, -0.2, 1.2, -1.2}, {-0.2, -0.2, -1.2, 1.2}}}},
    // Canopies: only the left slope counts for F; no walls.
    {"F", 10, 70, {{{0.8, 0, 0, 0}, {-0.8, 0, 0, 0}, {0.8, 0, 0, 0}, {-0.8, 0, 0, 0}}}},
    {"F", 70, 10, {{{1.2, 0, 0, 0}, {-1.2, 0, 0, 0}, {1.2, 0, 0, 0}, {-1.2, 0, 0, 0}}}},
    {"G", 10, 45, {{{0.7041889066001582, -0.6, 0, 0}, {-0.6, 1.0242640687119284, 0, 0},
                    {0.7041889066001582, -0.6, 0, 0}, {-0.6, 1.0242640687119284, 0, 0}}}},
    {"G", 70, 10, {{{1.163815572471545, -0.6, 0, 0}, {-0.6, 0.7041889066001582, 0, 0},
                    {1.163815572471545, -0.6, 0, 0}, {-0.6, 0.7041889066001582, 0, 0}}}},
    {"H", 10, 45, {{{-0.7041889066001582, 0.6, 0, 0}, {0.6, -1.0242640687119284, 0, 0},
                    {-0.7041889066001582, 0.6, 0, 0}, {0.6, -1.0242640687119284, 0, 0}}}},
    {"H", 70, 10, {{{-1.163815572471545, 0.6, 0, 0}, {0.6, -0.7041889066001582, 0, 0},
                    {-1.163815572471545, 0.6, 0, 0}, {0.6, -0.7041889066001582, 0, 0}}}},
};
// clang-format on

TEST(CalcolaCp, TheWholeTableOfBuildingTypes) {
  // The canopy rows G and H match 0.6·(1 + sin α), so 10° gives 0.70419 and 45° gives 1.02426,
  // with H the negation of G. F gives 0.8 at 10° and 1.2 at 70°, and keeps only its left-pitch
  // value.
  for (const auto &caso : kCasiCp) {
    SCOPED_TRACE(std::string(caso.tipo) + " " + std::to_string(caso.alfasx) + " " +
                 std::to_string(caso.alfadx));
    TCVento v;
    v.Reimposta();
    v.cp.tipo = caso.tipo;
    v.alfasx = caso.alfasx;
    v.alfadx = caso.alfadx;
    // All sixteen values are compared, including the zeros that canopies leave for walls and for
    // the right pitch of F.
    ASSERT_EQ(v.CalcolaCp(), VENTO_OK);
    const std::array<const TCoeffAerSet *, 4> sets = {&v.cp.c1_lw, &v.cp.c1_rw, &v.cp.c2_lw,
                                                      &v.cp.c2_rw};
    for (std::size_t s = 0; s < 4; ++s) {
      const auto got = Valori(*sets[s]);
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(got[k], caso.atteso[s][k], 1e-12) << "set " << s << " value " << k;
      }
    }
  }
}

TEST(CalcolaCp, SlopeBoundaries) {
  struct Caso {
    const char *tipo;
    double alfa;
    double fs; // c1_lw.fs
  };
  // Below 0° a pitch counts as flat.
  const Caso casi[] = {
      {"A", 0, -0.4}, {"A", 20, -0.4},     {"A", 20.5, -0.385}, {"A", 60, 0.8},  {"A", 60.1, 0.8},
      {"D", 20, 0.1}, {"D", 20.5, -0.885}, {"D", 59.9, 0.297},  {"D", 60, 0.3},  {"D", 60.1, 1.3},
      {"F", 35, 0.8}, {"F", 35.5, 1.2},    {"G", 30, 0.9},      {"A", -5, -0.4},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.alfa));
    TCVento v;
    v.Reimposta();
    v.cp.tipo = c.tipo;
    v.alfasx = c.alfa;
    ASSERT_EQ(v.CalcolaCp(), VENTO_OK);
    EXPECT_NEAR(v.cp.c1_lw.fs, c.fs, 1e-12);
  }
}

// A 45° right slope is set on purpose, so any fd left non-zero would show that one pitch failed to
// clear it.
TEST(CalcolaCp, OnePitchZeroesEveryRightPitchCoefficient) {
  for (const char *tipo : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
    TCVento v;
    v.Reimposta();
    v.cp.tipo = tipo;
    v.falde = false;
    v.alfadx = 45;
    ASSERT_EQ(v.CalcolaCp(), VENTO_OK) << tipo;
    EXPECT_EQ(v.cp.c1_lw.fd, 0) << tipo;
    EXPECT_EQ(v.cp.c1_rw.fd, 0) << tipo;
    EXPECT_EQ(v.cp.c2_lw.fd, 0) << tipo;
    EXPECT_EQ(v.cp.c2_rw.fd, 0) << tipo;
  }
}

TEST(CalcolaCp, Errors) {
  TCVento v;
  v.Reimposta();
  // A right slope above 89° fails even for one pitch.
  v.falde = false;
  v.alfadx = 90;
  // The slope limit lies between 89°, which passes, and 89.5°, which fails, and it holds for
  // either pitch.
  EXPECT_EQ(v.CalcolaCp(), VENTO_PENDENZA);
  v.alfadx = 89;
  EXPECT_EQ(v.CalcolaCp(), VENTO_OK);
  v.alfasx = 89.5;
  EXPECT_EQ(v.CalcolaCp(), VENTO_PENDENZA);

  // An unknown type keeps the coefficients, apart from the zeroing of fd for one pitch; a
  // slope error wins over it.
  TCVento w;
  w.Reimposta();
  w.cp.c1_lw = {1, 2, 3, 4};
  w.cp.c2_rw = {5, 6, 7, 8};
  // Type matching is case-sensitive, so lowercase "a" counts as unknown.
  w.cp.tipo = "a";
  EXPECT_EQ(w.CalcolaCp(), VENTO_TIPO_ASSENTE);
  EXPECT_EQ(w.cp.c1_lw, (TCoeffAerSet{1, 2, 3, 4}));
  w.falde = false;
  EXPECT_EQ(w.CalcolaCp(), VENTO_TIPO_ASSENTE);
  // With one pitch, fd is zeroed even though the type is unknown: 6 becomes 0.
  EXPECT_EQ(w.cp.c2_rw, (TCoeffAerSet{5, 0, 7, 8}));
  w.alfasx = 90;
  EXPECT_EQ(w.CalcolaCp(), VENTO_PENDENZA);
  w.cp.tipo = "";
  w.alfasx = 10;
  EXPECT_EQ(w.CalcolaCp(), VENTO_TIPO_ASSENTE);
}

// ---------------------------------------------------------------------------------------------
// Topography

TEST(CalcolaCt, HillSituations) {
  struct Caso {
    const char *tipo;
    double hed, Hc, D, Hp, X;
    double beta, gamma, ct;
  };
  const Caso casi[] = {
      // z/H = 0.33, H/D = 0.15: β 0.5, γ 0.25.
      {"A", 10, 30, 200, 0, 0, 0.5, 0.25, 1.125},
      // z/H = 0.75 exactly: β 0.5; H/D = 0.1 exactly: γ 0.
      {"A", 15, 20, 200, 0, 0, 0.5, 0, 1},
      // z/H = 1.5: β 0.8 − 0.6 = 0.2; H/D = 0.3 exactly: γ 1.
      {"A", 30, 20, 200.0 / 3, 0, 0, 0.2, 1, 1.2},
      // z/H = 2 exactly: β 0; H/D above 0.3: γ 1.
      {"A", 40, 20, 40, 0, 0, 0, 1, 1},
      // z/H = 2.5: β 0.
      {"A", 50, 20, 40, 0, 0, 0, 1, 1},
      // B: 1 + 0.5·1·(1 − 0.1·50/20) = 1.375.
      {"B", 10, 20, 40, 0, 50, 0.5, 1, 1.375},
      // B with 1 − 0.1·x/H below 0: raised to 1.
      {"B", 10, 20, 40, 0, 500, 0.5, 1, 1},
      // C: 1 + 0.5·1·10/20 = 1.25.
      {"C", 10, 20, 40, 10, 0, 0.5, 1, 1.25},
  };
  // For type A the coefficient is 1 + β·γ, for example 1 + 0.5·0.25 = 1.125 and 1 + 0.2·1 = 1.2.
  for (const auto &c : casi) {
    SCOPED_TRACE(std::string(c.tipo) + " hed " + std::to_string(c.hed));
    TCVento v;
    v.Reimposta();
    v.hed = c.hed;
    // TCoeffTop takes tipo, Hc, D, Hp, X, beta, gamma and value in that order. beta, gamma and
    // value start at 9, so each expectation proves the step overwrote them; hed serves as z.
    v.ct = TCoeffTop{c.tipo, c.Hc, c.D, c.Hp, c.X, 9, 9, 9};
    ASSERT_EQ(v.CalcolaCt(), VENTO_OK);
    EXPECT_NEAR(v.ct.beta, c.beta, 1e-12);
    EXPECT_NEAR(v.ct.gamma, c.gamma, 1e-12);
    EXPECT_NEAR(v.ct.value, c.ct, 1e-12);
  }
}

TEST(CalcolaCt, FlatSiteClearsTheHillData) {
  TCVento v;
  v.Reimposta();
  // Type "1" is the flat site. Every hill measure and β, γ drop to 0, and value becomes 1 whatever
  // it held.
  v.ct = TCoeffTop{"1", 30, 200, 5, 7, 0.5, 0.25, 0};
  ASSERT_EQ(v.CalcolaCt(), VENTO_OK);
  EXPECT_EQ(v.ct, (TCoeffTop{"1", 0, 0, 0, 0, 0, 0, 1}));
}

TEST(CalcolaCt, Errors) {
  TCVento v;
  v.Reimposta();
  v.ct = TCoeffTop{"A", 0, 200, 0, 0, 0, 0, 1};
  EXPECT_EQ(v.CalcolaCt(), VENTO_HC_NULLO);
  // A failing step leaves value at 0, not at its earlier 1.
  EXPECT_EQ(v.ct.value, 0);
  v.ct.Hc = 30;
  v.ct.D = 0;
  EXPECT_EQ(v.CalcolaCt(), VENTO_D_NULLO);
  v.ct.D = 200;
  v.ct.tipo = "X";
  EXPECT_EQ(v.CalcolaCt(), VENTO_CT_NULLO);
  EXPECT_EQ(v.ct.value, 0);
  v.ct.tipo = "X";
  // Hc is checked before the type, so an unknown type with Hc 0 still reports VENTO_HC_NULLO.
  v.ct.Hc = 0;
  EXPECT_EQ(v.CalcolaCt(), VENTO_HC_NULLO);
}

// ---------------------------------------------------------------------------------------------
// Exposure

TEST_F(VentoTest, ReferenceVelocityFromTheAltitude) {
  struct Caso {
    double alt;
    double vref;
  };
  // Zone 3: vb0 27, a0 500, ka 0.02; no upper altitude limit.
  const Caso casi[] = {{58, 27}, {500, 27}, {600, 29}, {500.5, 27.01}, {2000, 57}};
  for (const auto &c : casi) {
    v_.alt = c.alt;
    ASSERT_EQ(v_.CalcolaEsposizione(), VENTO_OK) << c.alt;
    EXPECT_NEAR(v_.vref, c.vref, 1e-12) << c.alt;
  }
}

// The zone row holds 27.9 and 500.7. vb0 and a0 are stored cut to 27 and 500, yet vref uses the
// whole values: 27.9 + 0.02·(600.7 − 500.7) = 29.9.
TEST_F(VentoTest, ZoneParametersAreCutToIntegersButVrefUsesThemWhole) {
  v_.zona = 4;
  v_.alt = 600.7;
  ASSERT_EQ(v_.CalcolaEsposizione(), VENTO_OK);
  EXPECT_EQ(v_.vb0, 27);
  EXPECT_EQ(v_.a0, 500);
  EXPECT_EQ(v_.ka, 0.02);
  EXPECT_NEAR(v_.vref, 27.9 + 0.02 * 100, 1e-12);
}

TEST_F(VentoTest, ExposureChoiceBoundsAndFirstMatch) {
  // Lower bound exclusive, upper inclusive; the first matching row wins; 0 means category 1.
  Scelte({{3, "A", "E", 100, 200, 2},
          {3, "A", "E", -9000, 100, 0},
          {3, "A", "E", 150, 300, 4},
          {3, "A", "E", 200, 300, 3},
          {3, "B", "E", -9000, 9000, 5},
          {3, "A", "D", -9000, 9000, 4}});
  struct Caso {
    double alt;
    std::int32_t cat;
  };
  // At 100, only the (−9000, 100] row matches, and its category 0 becomes 1. At 200.5, the (150,
  // 300] row wins because it comes before (200, 300].
  const Caso casi[] = {{100, 1}, {100.001, 2}, {200, 2}, {200.5, 4}, {300, 4}};
  for (const auto &c : casi) {
    v_.alt = c.alt;
    ASSERT_EQ(v_.CalcolaEsposizione(), VENTO_OK) << c.alt;
    EXPECT_EQ(v_.espcat.cat, c.cat) << c.alt;
  }
  // Above every band of the site there is no match, so the step returns an error code rather than
  // a fallback.
  v_.alt = 300.5;
  EXPECT_EQ(v_.CalcolaEsposizione(), VENTO_SCELTA_ASSENTE);
  v_.alt = 50;
  v_.crugter = "B";
  ASSERT_EQ(v_.CalcolaEsposizione(), VENTO_OK);
  EXPECT_EQ(v_.espcat.cat, 5);
  v_.dcost = "D";
  EXPECT_EQ(v_.CalcolaEsposizione(), VENTO_SCELTA_ASSENTE);
  v_.crugter = "A";
  ASSERT_EQ(v_.CalcolaEsposizione(), VENTO_OK);
  // The chosen id pulls the whole category row: kr, z0 and zmin as well as the number.
  EXPECT_EQ(v_.espcat, (TEspCat{4, 0.22, 0.30, 8}));
}

TEST_F(VentoTest, HeightBelowZminUsesZmin) {
  // Category V: kr 0.23, z0 0.7, zmin 12.
  struct Caso {
    double hed;
    double ct;
    double ce;
  };
  const double l12 = std::log(12 / 0.7);
  const double l20 = std::log(20 / 0.7);
  // z is the larger of hed and zmin, so 3.2 and 12 give the same ce. ct multiplies the logarithm
  // in both of its places: ce = kr²·ct·ln(z/z0)·(7 + ct·ln(z/z0)), with kr² = 0.0529.
  const Caso casi[] = {{3.2, 1, 0.0529 * l12 * (7 + l12)},
                       {12, 1, 0.0529 * l12 * (7 + l12)},
                       {20, 1, 0.0529 * l20 * (7 + l20)},
                       {20, 1.2, 0.0529 * 1.2 * l20 * (7 + 1.2 * l20)}};
  for (const auto &c : casi) {
    v_.hed = c.hed;
    v_.ct.value = c.ct;
    ASSERT_EQ(v_.CalcolaEsposizione(), VENTO_OK);
    EXPECT_NEAR(v_.ce, c.ce, 1e-12) << c.hed;
  }
  EXPECT_NEAR(casi[0].ce, 1.4793832611133761, 1e-12);
}

TEST_F(VentoTest, ExposureErrorsChangeNothingBeforeTheResults) {
  // The presets act as markers. The missing zone 5, the missing D/E choice row and the missing
  // category 7 must each return before any of them changes.
  v_.vref = 11;
  v_.ce = 22;
  v_.vb0 = 99;
  v_.zona = 5;
  EXPECT_EQ(v_.CalcolaEsposizione(), VENTO_ZONA_ASSENTE);
  v_.zona = 3;
  v_.crugter = "D";
  EXPECT_EQ(v_.CalcolaEsposizione(), VENTO_SCELTA_ASSENTE);
  v_.crugter = "A";
  Scelte({{3, "A", "E", -9000, 9000, 7}});
  EXPECT_EQ(v_.CalcolaEsposizione(), VENTO_CATEGORIA_ASSENTE);
  EXPECT_EQ(v_.vref, 11);
  EXPECT_EQ(v_.ce, 22);
  EXPECT_EQ(v_.vb0, 99);
  EXPECT_EQ(v_.espcat.cat, 5);

  // z equal to z0 gives ce 0, after vref and the category have been stored.
  Scelte({{3, "A", "E", -9000, 9000, 1}});
  Categorie({{1, 0.17, 3.2, 2}});
  // With zmin 2, z is hed 3.2, which equals z0. ln 1 = 0 makes ce 0, but vref, vb0 and the
  // category were already stored.
  EXPECT_EQ(v_.CalcolaEsposizione(), VENTO_CE_NULLO);
  EXPECT_EQ(v_.vref, 27);
  EXPECT_EQ(v_.vb0, 27);
  EXPECT_EQ(v_.espcat, (TEspCat{1, 0.17, 3.2, 2}));
  EXPECT_EQ(v_.ce, 0);
}

TEST_F(VentoTest, MissingTableThrows) {
  fs::remove(Data(kFileSceltaEspCat));
  // Both a missing table and a five-byte file, shorter than one record, throw IoError instead of
  // returning a code.
  EXPECT_THROW(v_.CalcolaEsposizione(), IoError);
  std::ofstream(Data(kFileSceltaEspCat), std::ios::binary) << "12345";
  EXPECT_THROW(v_.CalcolaEsposizione(), IoError);
}

// ---------------------------------------------------------------------------------------------
// The whole computation

TEST_F(VentoTest, FrictionRowReplacesTheWholeCoefficient) {
  // The row found by id replaces the name and the value as well, so the given name and the 0 value
  // are discarded.
  v_.cf = TCoeffAttr{1, "qualsiasi", 0};
  ASSERT_EQ(v_.CalcolaCaricoVento(), VENTO_OK);
  EXPECT_EQ(v_.cf, (TCoeffAttr{1, "Scabra", 0.02}));
  EXPECT_NEAR(v_.qz.tan, v_.qb * v_.ce * 0.02, 1e-12);

  // With two rows sharing id 1, the first one is taken.
  Attriti({{0, "Liscia", 0.01}, {1, "Prima", 0.03}, {1, "Seconda", 0.05}});
  ASSERT_EQ(v_.CercaAttrito(), VENTO_OK);
  EXPECT_EQ(v_.cf.nome, "Prima");

  // An unknown id fails, leaves calcolato false and leaves cf as it was.
  v_.cf.id = 3;
  v_.calcolato = false;
  EXPECT_EQ(v_.CalcolaCaricoVento(), VENTO_ATTRITO_ASSENTE);
  EXPECT_FALSE(v_.calcolato);
  EXPECT_EQ(v_.cf.nome, "Prima");
}

TEST_F(VentoTest, ZeroDynamicCoefficientFailsAfterStoringWhatCameBefore) {
  v_.calcolato = true;
  v_.report = {"vecchia"};
  // cd 0 makes the reference pressure 0, hence VENTO_P_NULLO. qb = 27²/16 = 45.5625, ce and the
  // type B coefficients are stored before that failure, replacing the −1 preset.
  v_.cd = 0;
  v_.qb = -1;
  v_.cp.tipo = "B";
  EXPECT_EQ(v_.CalcolaCaricoVento(), VENTO_P_NULLO);
  EXPECT_EQ(v_.qb, 45.5625);
  EXPECT_NEAR(v_.ce, 1.4793832611133761, 1e-12);
  EXPECT_EQ(v_.cp.c2_lw.fs, -0.6);
  EXPECT_EQ(v_.qz.p, 0);
  EXPECT_TRUE(v_.calcolato); // a failure keeps the previous value
  EXPECT_EQ(v_.report, std::vector<std::string>{"vecchia"});
}

TEST_F(VentoTest, StopsAtTheFirstFailingStep) {
  // vref 5 marks whether the exposure step ran. Type A at 30° gives 0.03·30 − 1 = −0.1 before the
  // Ct step fails.
  v_.vref = 5;
  v_.cp.tipo = "A";
  v_.alfasx = 30;
  v_.ct.tipo = "A";
  v_.ct.Hc = 0;
  EXPECT_EQ(v_.CalcolaCaricoVento(), VENTO_HC_NULLO);
  EXPECT_NEAR(v_.cp.c1_lw.fs, -0.1, 1e-12); // written by the step before
  EXPECT_EQ(v_.vref, 5);                    // the exposure step did not run
  // An unknown type now fails in the Cp step, before the Hc error can be reached.
  v_.cp.tipo = "Z";
  EXPECT_EQ(v_.CalcolaCaricoVento(), VENTO_TIPO_ASSENTE);
}

TEST_F(VentoTest, PressuresAreTheReferencePressureTimesEachCoefficient) {
  v_.cp.tipo = "E";
  v_.alfasx = 40;
  v_.alfadx = 70;
  v_.cd = 1.1;
  v_.hed = 20;
  ASSERT_EQ(v_.CalcolaCaricoVento(), VENTO_OK);
  const double l = std::log(20 / 0.7);
  const double ce = 0.0529 * l * (7 + l);
  const double p = 45.5625 * ce * 1.1;
  EXPECT_NEAR(v_.qz.p, p, 1e-12);
  // Type E at 40° gives 0.03·40 − 1.2 = 0 in case 1 and 0.03·40 − 0.8 = 0.4 in case 2. The right
  // pitch at 70° keeps the constant values.
  const double attesi[16] = {
      0.03 * 40 - 1.2, -0.6, 1.2, -1.2, -0.6, 0.6, -1.2, 1.2, // c1_lw, c1_rw
      0.03 * 40 - 0.8, -0.2, 1.2, -1.2, -0.2, 1,   -1.2, 1.2, // c2_lw, c2_rw
  };
  const double got[16] = {v_.qz.p_c1_lw_fs, v_.qz.p_c1_lw_fd, v_.qz.p_c1_lw_ps, v_.qz.p_c1_lw_pd,
                          v_.qz.p_c1_rw_fs, v_.qz.p_c1_rw_fd, v_.qz.p_c1_rw_ps, v_.qz.p_c1_rw_pd,
                          v_.qz.p_c2_lw_fs, v_.qz.p_c2_lw_fd, v_.qz.p_c2_lw_ps, v_.qz.p_c2_lw_pd,
                          v_.qz.p_c2_rw_fs, v_.qz.p_c2_rw_fd, v_.qz.p_c2_rw_ps, v_.qz.p_c2_rw_pd};
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(got[i], p * attesi[i], 1e-9) << i;
  }
  // The tangent action is qb·ce·cf without cd, so the 1.1 set above does not enter it.
  EXPECT_NEAR(v_.qz.tan, 45.5625 * ce * 0.01, 1e-12);
  EXPECT_TRUE(v_.calcolato);
  EXPECT_EQ(v_.report, std::vector<std::string>{"Errore non atteso"}); // the template's line
}

TEST_F(VentoTest, MissingTemplateThrowsAfterTheComputation) {
  fs::remove(dir_.Path() / "report" / kModelloRelazioneVento);
  v_.report = {"vecchia"};
  // The computation finishes and sets calcolato before the missing template throws, and the old
  // report is already cleared.
  EXPECT_THROW(v_.CalcolaCaricoVento(), IoError);
  EXPECT_TRUE(v_.calcolato);
  EXPECT_TRUE(v_.report.empty());
}

// ---------------------------------------------------------------------------------------------
// Reset, copy and files

TEST(TCVento, ResetKeepsTheComputedValues) {
  TCVento v;
  v.vref = 30;
  v.qb = 50;
  v.qz.p = 7;
  v.ct = TCoeffTop{"A", 1, 2, 3, 4, 5, 6, 7};
  v.cp.c1_lw = {1, 2, 3, 4};
  v.calcolato = true;
  v.report = {"x"};
  // Reimposta restores the inputs to their defaults and sets ct's type to "1" with value 1. It
  // keeps ct's hill data and the results vref, qb and qz, clears calcolato and empties the report.
  v.Reimposta();
  EXPECT_EQ(v.zona, 3);
  EXPECT_EQ(v.vb0, 27);
  EXPECT_EQ(v.a0, 500);
  EXPECT_EQ(v.ka, 0.02);
  EXPECT_EQ(v.alt, 58);
  EXPECT_EQ(v.hed, 3.2);
  EXPECT_EQ(v.alfasx, 16.7);
  EXPECT_EQ(v.alfadx, 16.7);
  EXPECT_TRUE(v.falde);
  EXPECT_EQ(v.dcost, "E");
  EXPECT_EQ(v.crugter, "A");
  EXPECT_EQ(v.ct, (TCoeffTop{"1", 1, 2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(v.ce, 1);
  EXPECT_EQ(v.espcat, (TEspCat{5, 0.23, 0.7, 12}));
  EXPECT_EQ(v.cp.tipo, "A");
  EXPECT_EQ(v.cp.c1_lw, (TCoeffAerSet{1, 2, 3, 4}));
  EXPECT_EQ(v.cd, 1);
  EXPECT_EQ(v.cf, (TCoeffAttr{0, "Liscia", 0.01}));
  EXPECT_EQ(v.vref, 30);
  EXPECT_EQ(v.qb, 50);
  EXPECT_EQ(v.qz.p, 7);
  EXPECT_FALSE(v.calcolato);
  EXPECT_TRUE(v.report.empty());
}

TEST(TCVento, CopyCreatesTheTargetAndCopiesEverything) {
  TCVento v;
  v.Reimposta();
  v.qz.tan = 0.67;
  v.qz.p_c2_rw_pd = -3;
  v.cp.c2_rw.pd = 0.6;
  v.report = {"a", "b"};
  std::unique_ptr<TCVento> copia;
  // CopiaIn allocates the target when it is empty, then copies every member.
  v.CopiaIn(copia);
  ASSERT_TRUE(copia);
  EXPECT_EQ(*copia, v);
  copia->report = {"c", "d", "e"};
  // A second copy into an existing target replaces its report whole, so none of its three lines
  // survive.
  v.CopiaIn(copia);
  EXPECT_EQ(copia->report, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(copia->qz.tan, 0.67);
}

TEST_F(VentoTest, SaveAndReadBack) {
  v_.cp.tipo = "G";
  ASSERT_EQ(v_.CalcolaCaricoVento(), VENTO_OK);
  v_.cf.nome = "Molto scabra àè";
  v_.report = {"riga uno", "  riga  due  ", "", "città"};
  const fs::path file = dir_ / "progetto.cv.txt";
  // Salva writes the main file plus one file for each nested member. Each such file is named by
  // inserting the member's name before ".txt", for example progetto.cv.ct.txt.
  v_.Salva(file);

  // Reals are stored with 15 significant digits: what is read back writes the same files.
  TCVento letto;
  letto.Leggi(file);
  EXPECT_NEAR(letto.qz.p_c1_rw_fd, v_.qz.p_c1_rw_fd, 1e-12);
  EXPECT_EQ(letto.cp.tipo, "G");
  EXPECT_EQ(letto.cf.nome, "Molto scabra àè");
  EXPECT_EQ(letto.report, v_.report);
  fs::create_directories(dir_ / "copia");
  letto.Salva(dir_ / "copia" / "progetto.cv.txt");
  // Every file in the folder must match its copy line by line, so the written values are stable
  // under one read and write.
  int files = 0;
  for (const auto &e : fs::directory_iterator(dir_.Path())) {
    if (e.is_regular_file()) {
      ++files;
      EXPECT_EQ(LeggiRighe(e.path()), LeggiRighe(dir_ / "copia" / e.path().filename())) << e.path();
    }
  }
  EXPECT_EQ(files, 11); // main, ct, espcat, cp and its four sets, cf, qz, report

  // The main file in its order, with the sub-file references in their places.
  const auto righe = LeggiRighe(file);
  std::vector<std::string> chiavi;
  for (const auto &r : righe) {
    chiavi.push_back(DividiRiga(r).first);
  }
  EXPECT_EQ(chiavi,
            (std::vector<std::string>{"zona",   "vb0",    "a0",        "ka",    "alt",     "hed",
                                      "alfasx", "alfadx", "falde",     "dcost", "crugter", "ct",
                                      "ce",     "espcat", "cp",        "cd",    "cf",      "vref",
                                      "qb",     "qz",     "calcolato", "report"}));
  EXPECT_EQ(righe[0], "zona=3");
  // Reals are written in exponent form with a four-digit exponent and a '.' decimal point, even
  // though SetUp set ',' as the separator.
  EXPECT_EQ(righe[3], "ka= 2.00000000000000E-0002");
  EXPECT_EQ(righe[8], "falde=TRUE");
  EXPECT_EQ(righe[9], "dcost=E");
  EXPECT_EQ(righe[11], "ct=progetto.cv.ct.txt");
  EXPECT_EQ(LeggiRighe(dir_ / "progetto.cv.cp.txt"), std::vector<std::string>{"tipo=G"});
  EXPECT_EQ(LeggiRighe(dir_ / "progetto.cv.cp.c2_rw.txt").size(), 4u);
  // The qz file has 18 lines: p, the sixteen pressures and tan.
  EXPECT_EQ(LeggiRighe(dir_ / "progetto.cv.qz.txt").size(), 18u);
  EXPECT_EQ(LeggiRighe(dir_ / "progetto.cv.report.txt"), v_.report);
}

TEST_F(VentoTest, ReadingDoesNotResetFirst) {
  const fs::path file = dir_ / "v.txt";
  v_.Salva(file);
  // The unknown key "ignota" is skipped without an error.
  ScriviRighe(file, std::vector<std::string>{"zona=7", "dcost=", "crugter=Cx", "ignota=1"});
  TCVento w;
  w.Reimposta();
  w.alt = 123;
  w.dcost = "B";
  w.report = {"sostituita"};
  w.Leggi(file);
  EXPECT_EQ(w.zona, 7);
  EXPECT_EQ(w.alt, 123);     // absent key
  EXPECT_EQ(w.dcost, "B");   // empty value
  EXPECT_EQ(w.crugter, "C"); // first character
  // report comes from v.report.txt, written by Salva from the freshly reset v_, so it is empty.
  // The "sostituita" line is therefore replaced.
  EXPECT_TRUE(w.report.empty());

  ScriviRighe(file, std::vector<std::string>{"zona=3.5"});
  EXPECT_THROW(w.Leggi(file), ConversionError);
  fs::remove(dir_ / "v.cp.c1_rw.txt");
  ScriviRighe(file, std::vector<std::string>{"zona=3"});
  // Nested files are found from the main file's name even when it names none of them, so deleting
  // one throws IoError.
  EXPECT_THROW(w.Leggi(file), IoError);
}

// ---------------------------------------------------------------------------------------------
// Report

TEST_F(VentoTest, ConditionalLinesFollowPitchesAndCanopies) {
  Modello({"inizio $tcvento.zona$", "$if_tcvento_falde$$if_notpensiline$entrambe",
           "$if_notpensiline$$if_tcvento_falde$rovescio", "$if_tcvento_falde$falde",
           "$if_notpensiline$pareti", "x$if_tcvento_falde$ non in testa",
           "$if_tcvento_falde$ultima"});
  struct Caso {
    const char *tipo;
    bool falde;
    std::vector<std::string> report;
  };
  // A tag acts only at the start of a line, and the two are checked in the order falde, then
  // notpensiline. Once $if_notpensiline$ is removed, a $if_tcvento_falde$ after it stays as text.
  // Types G and F drop every $if_notpensiline$ line, and falde false drops every
  // $if_tcvento_falde$ line. Placeholders are replaced anywhere in a line.
  const Caso casi[] = {
      {"A",
       true,
       {"inizio 3", "entrambe", "$if_tcvento_falde$rovescio", "falde", "pareti",
        "x$if_tcvento_falde$ non in testa", "ultima"}},
      {"E",
       false,
       {"inizio 3", "$if_tcvento_falde$rovescio", "pareti", "x$if_tcvento_falde$ non in testa"}},
      {"G", true, {"inizio 3", "falde", "x$if_tcvento_falde$ non in testa", "ultima"}},
      {"F", false, {"inizio 3", "x$if_tcvento_falde$ non in testa"}},
  };
  for (const auto &c : casi) {
    v_.cp.tipo = c.tipo;
    v_.falde = c.falde;
    ASSERT_EQ(v_.CalcolaCaricoVento(), VENTO_OK) << c.tipo;
    EXPECT_EQ(v_.report, c.report) << c.tipo << " " << c.falde;
  }
}

TEST_F(VentoTest, PlaceholderTexts) {
  v_.dcost = "E";
  v_.cp.tipo = "C";
  ASSERT_EQ(v_.CalcolaCaricoVento(), VENTO_OK);
  std::string riga;
  for (const auto &s : SegnapostiVento(v_)) {
    riga += std::string(s.segnaposto) + "=" + s.testo + ";";
  }
  // cd is 1, so the reference pressure is qb·ce alone: 45.5625 × 1.47938 = 67.404.
  const double p = 45.5625 * 1.4793832611133761;
  auto f3 = [](double x) { return FormatoFisso(x, 3); };
  // Formats differ by placeholder: vb0, zona and the category are plain, a0, ka, the slopes, the
  // coefficients and the pressures have three decimals, and qb, kr, z0, hed and cf are printed as
  // they are. dcost and cp.tipo print their phrases.
  const std::string atteso =
      "$tcvento.vb0$=27;$tcvento.a0$=500,000;$tcvento.ka$=0,020;$tcvento.espcat.cat$=5;"
      "$tcvento.espcat.kr$=0,23;$tcvento.espcat.z0$=0,7;$tcvento.espcat.zmin$=12;"
      "$tcvento.zona$=3;$tcvento.alt$=58;$tcvento.hed$=3,2;$tcvento.vref$=27;"
      "$tcvento.crugter$=A;$tcvento.dcost$=oltre 40 km;$tcvento.ct.tipo$=1;"
      "$tcvento.ct.value$=1;$tcvento.ce$=1,479;$tcvento.qb$=45,5625;$tcvento.alfasx$=16,700;"
      "$tcvento.alfadx$=16,700;$tcvento.cp.tipo$=costruzione con una superficie aperta per più "
      "del 33% sul lato sinistro;"
      "$tcvento.cp.c1_lw.ps$=0,600;$tcvento.cp.c1_lw.pd$=-1,200;$tcvento.cp.c1_lw.fs$=-1,200;"
      "$tcvento.cp.c1_lw.fd$=-1,200;$tcvento.cp.c1_rw.ps$=-0,900;$tcvento.cp.c1_rw.pd$=1,300;"
      "$tcvento.cp.c1_rw.fs$=-0,900;$tcvento.cp.c1_rw.fd$=-0,900;$tcvento.cp.c2_lw.ps$=0,600;"
      "$tcvento.cp.c2_lw.pd$=-1,200;$tcvento.cp.c2_lw.fs$=-1,200;$tcvento.cp.c2_lw.fd$=-1,200;"
      "$tcvento.cp.c2_rw.ps$=-0,900;$tcvento.cp.c2_rw.pd$=1,300;$tcvento.cp.c2_rw.fs$=-0,900;"
      "$tcvento.cp.c2_rw.fd$=-0,900;$tcvento.cf.value$=0,01;$tcvento.qz.p$=67,404;"
      "$tcvento.qz.p_c1_lw_fs$=" +
      f3(-1.2 * p) + ";$tcvento.qz.p_c1_lw_fd$=" + f3(-1.2 * p) +
      ";$tcvento.qz.p_c1_lw_ps$=" + f3(0.6 * p) + ";$tcvento.qz.p_c1_lw_pd$=" + f3(-1.2 * p) +
      ";$tcvento.qz.p_c1_rw_fs$=" + f3(-0.9 * p) + ";$tcvento.qz.p_c1_rw_fd$=" + f3(-0.9 * p) +
      ";$tcvento.qz.p_c1_rw_ps$=" + f3(-0.9 * p) + ";$tcvento.qz.p_c1_rw_pd$=" + f3(1.3 * p) +
      ";$tcvento.qz.p_c2_lw_fs$=" + f3(-1.2 * p) + ";$tcvento.qz.p_c2_lw_fd$=" + f3(-1.2 * p) +
      ";$tcvento.qz.p_c2_lw_ps$=" + f3(0.6 * p) + ";$tcvento.qz.p_c2_lw_pd$=" + f3(-1.2 * p) +
      ";$tcvento.qz.p_c2_rw_fs$=" + f3(-0.9 * p) + ";$tcvento.qz.p_c2_rw_fd$=" + f3(-0.9 * p) +
      ";$tcvento.qz.p_c2_rw_ps$=" + f3(-0.9 * p) + ";$tcvento.qz.p_c2_rw_pd$=" + f3(1.3 * p) +
      ";$tcvento.qz.tan$=0,674;";
  EXPECT_EQ(riga, atteso);
  // −1.2 × 67.4044 = −80.885 after rounding to three decimals.
  EXPECT_EQ(f3(-1.2 * p), "-80,885");
}

TEST(FrasiVento, CoastAndBuildingPhrases) {
  EXPECT_EQ(FraseDistanzaCosta("A"), "compresa fra 2 km e 0,5 km in mare");
  EXPECT_EQ(FraseDistanzaCosta("B"), "compresa fra 0,5 km e 0 km in mare");
  EXPECT_EQ(FraseDistanzaCosta("C"), "compresa fra 0 km e 10 km");
  EXPECT_EQ(FraseDistanzaCosta("D"), "compresa fra 10 km e 40 km");
  // The look-up is case-sensitive: lowercase "e" gives an empty phrase, as an unknown code like
  // "I" does.
  EXPECT_EQ(FraseDistanzaCosta("e"), "");
  EXPECT_EQ(FraseTipoEdificio("B"), "costruzione non stagna");
  EXPECT_EQ(FraseTipoEdificio("D"),
            "costruzione con una superficie aperta per più del 33% sul lato destro");
  EXPECT_EQ(FraseTipoEdificio("E"),
            "costruzione con una superficie aperta per più del 33% su entrambi i lati");
  EXPECT_EQ(FraseTipoEdificio("F"), "pensilina a uno spiovente");
  EXPECT_EQ(FraseTipoEdificio("G"), "pensilina a due spioventi displuvio");
  EXPECT_EQ(FraseTipoEdificio("H"), "pensilina a due spioventi impluvio");
  EXPECT_EQ(FraseTipoEdificio("I"), "");
}

} // namespace
} // namespace borvak
