/*
 * Exercises the snow-load object: the ground load qsk from zone and altitude, the shape
 * coefficient of each roof pitch, the six load combinations, the report filled from the shipped
 * template, and saving and reading a main file with companion qc and report files. Tests that
 * build the report use the ConModello fixture, because the computation reads the template from the
 * configured report folder and prints with the decimal separator that the fixture sets. Most tests
 * start from Predefinito, so any value a test does not set is the reset default.
 */
#include "site/cneve.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {
namespace fs = std::filesystem;

// The reset values that the tests below read back are zone II, altitude 58 m, left pitch 16.7°, ce
// 1, two pitches and no snow guards.
TCNeve Predefinito() {
  TCNeve n;
  n.Reimposta();
  return n;
}

/// A program folder whose report folder holds the shipped snow template.
class ConModello : public ::testing::Test {
protected:
  // The report can only be filled when the template sits in a report folder under the configured
  // program folder; CalcolaCaricoNeveWithoutTemplateThrowsAfterComputing shows what happens
  // without it.
  void SetUp() override {
    fs::create_directories(dir_.Path() / "report");
    fs::copy_file(fs::path(BORVAK_SOURCE_DIR) / "resources" / "report" / kModelloRelazioneNeve,
                  dir_.Path() / "report" / kModelloRelazioneNeve);
    ImpostaCartelle(dir_.Path());
    // With the comma set, the report prints numbers such as "100,000", which the expected strings
    // below rely on.
    ImpostaSeparatoreDecimale(',');
  }
  // The separator is process-wide state, so it is put back to '.' for tests that expect the point.
  void TearDown() override { ImpostaSeparatoreDecimale('.'); }

  // Matches a substring anywhere in any line, so a test only needs a distinctive fragment of a
  // report line.
  bool ReportContiene(const TCNeve &n, const std::string &testo) {
    for (const auto &riga : n.report) {
      if (riga.find(testo) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  test::TempDir dir_;
};

// Worked: zone II at 58 m is at most 200 m, so qsk = 1.00 × 100 = 100 daN/m². Both pitches are
// under 30°, so mu is 0.8 and each load is 0.8 × 100 × ce × ct = 80. The slots are full left,
// right, half left, right, full left and half right, giving 80, 80, 40, 80, 80, 40.
TEST_F(ConModello, WorkedExampleOfTheDefaults) {
  TCNeve n = Predefinito();
  ASSERT_EQ(n.CalcolaCaricoNeve(), NEVE_OK);
  EXPECT_EQ(n.qsk, 100);
  EXPECT_EQ(n.qc, (TCombinazioniNeve{80, 80, 40, 80, 80, 40}));
  EXPECT_TRUE(n.calcolato);
  EXPECT_TRUE(ReportContiene(n, "qsk = 100,000 daN/m²"));
  EXPECT_TRUE(ReportContiene(n, "as = 58 m"));
  EXPECT_TRUE(ReportContiene(n, "Zona di carico neve: II"));
  EXPECT_TRUE(ReportContiene(n, "Le due falde non hanno il  paraneve"));
}

// Both objects get a 25° right pitch, so the one-pitch report can be checked for the absence of
// any right-pitch line.
TEST_F(ConModello, ReportKeepsTheRightPitchLinesOnlyForTwoPitches) {
  TCNeve due = Predefinito();
  due.alfadx = 25;
  ASSERT_EQ(due.CalcolaCaricoNeve(), NEVE_OK);
  TCNeve una = Predefinito();
  una.falde = false;
  una.alfadx = 25;
  ASSERT_EQ(una.CalcolaCaricoNeve(), NEVE_OK);

  EXPECT_TRUE(ReportContiene(due, "Inclinazione della falda destra: 25,000°"));
  EXPECT_FALSE(ReportContiene(una, "falda destra:"));
  EXPECT_FALSE(ReportContiene(una, "Condizione con vento, caso II"));
  EXPECT_TRUE(ReportContiene(due, "Condizione con vento, caso II"));
  EXPECT_TRUE(ReportContiene(una, "La falda non ha il  paraneve"));
  for (const auto *n : {&due, &una}) {
    for (const auto &riga : n->report) {
      // No '$' may remain on any line, so every placeholder in the template must be replaced for
      // both roof shapes.
      EXPECT_EQ(riga.find('$'), std::string::npos) << riga;
    }
  }
  // Two pitches print exactly the conditional lines more.
  EXPECT_GT(due.report.size(), una.report.size());
}

// Up to 200 m the zone's base value holds; above 200 m qsk = 100 · c · (1 + (as/ref)²). The 200 m
// and 201 m pair checks that the boundary is inclusive.
TEST(Neve, QskByZoneAndAltitude) {
  const struct {
    std::int32_t zona;
    double alt;
    double qsk;
  } casi[] = {{ZONA_I_ALPINA, 200, 150},
              {ZONA_I_ALPINA, 201, 139 * (1 + (201.0 / 728) * (201.0 / 728))},
              {ZONA_I_MEDITERRANEA, 0, 150},
              {ZONA_I_MEDITERRANEA, 800, 135 * (1 + (800.0 / 602) * (800.0 / 602))},
              {ZONA_II, 200, 100},
              {ZONA_II, 1500, 85 * (1 + (1500.0 / 481) * (1500.0 / 481))},
              {ZONA_III, 58, 60},
              {ZONA_III, 1000, 51 * (1 + (1000.0 / 481) * (1000.0 / 481))}};
  for (const auto &c : casi) {
    TCNeve n;
    n.zona = c.zona;
    n.alt = c.alt;
    EXPECT_EQ(n.CalcolaQsk(), NEVE_OK);
    EXPECT_DOUBLE_EQ(n.qsk, c.qsk) << c.zona << " " << c.alt;
  }
  TCNeve n;
  n.zona = ZONA_I_ALPINA;
  n.alt = 201;
  n.CalcolaQsk();
  // Worked: 139 × (1 + (201/728)²) = 139 × 1.0762 ≈ 149.6, and in zone III at 1000 m, 51 × (1 +
  // (1000/481)²) = 51 × 5.322 ≈ 271.4.
  EXPECT_NEAR(n.qsk, 149.6, 0.05);
  n.zona = ZONA_III;
  n.alt = 1000;
  n.CalcolaQsk();
  EXPECT_NEAR(n.qsk, 271.4, 0.05);
}

TEST(Neve, QskLeavesTheValueOnNegativeAltitudeOrUnknownZone) {
  TCNeve n;
  n.qsk = 7;
  n.zona = ZONA_II;
  n.alt = -0.5;
  // A negative altitude is refused with NEVE_QUOTA, and qsk keeps its earlier 7.
  EXPECT_EQ(n.CalcolaQsk(), NEVE_QUOTA);
  EXPECT_EQ(n.qsk, 7);
  n.alt = 300;
  // Zones outside the four known ones still return NEVE_OK, but qsk is left as it was rather than
  // zeroed.
  for (std::int32_t zona : {-1, 4}) {
    n.zona = zona;
    EXPECT_EQ(n.CalcolaQsk(), NEVE_OK);
    EXPECT_EQ(n.qsk, 7);
  }
}

// Without a guard, mu = 0.8 · (60 − α) / 30 held between 0 and 0.8, so 45° gives 0.4 and 60° or
// more gives 0. With a guard, mu stays 0.8 up to 89°. Angles below 0 or above 89 give the same
// value, 110003, whatever the guard.
TEST(Neve, CoefficienteForma) {
  const struct {
    bool paraneve;
    double alfa;
    double mu;
  } casi[] = {{false, 0, 0.8},      {false, 30, 0.8},     {false, 45, 0.4}, {false, 60, 0},
              {false, 89, 0},       {true, 75, 0.8},      {true, 89, 0.8},  {false, 89.5, 110003},
              {true, 89.5, 110003}, {false, -0.1, 110003}};
  for (const auto &c : casi) {
    EXPECT_DOUBLE_EQ(CoefficienteForma(c.paraneve, c.alfa), c.mu) << c.paraneve << " " << c.alfa;
  }
}

// A single unguarded pitch at 70° has mu 0, so the load is zero. qc is cleared and calcolato
// dropped, but the report is not rebuilt and keeps its old line.
TEST(Neve, OnePitchSteepWithoutGuardsStoresZerosAndFails) {
  TCNeve n = Predefinito();
  n.falde = false;
  n.alfasx = 70;
  n.calcolato = true;
  n.report = {"vecchia relazione"};
  n.qc = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(n.CalcolaCaricoNeve(), NEVE_CARICO_NULLO);
  EXPECT_EQ(n.qc, TCombinazioniNeve{});
  EXPECT_FALSE(n.calcolato);
  EXPECT_EQ(n.report, std::vector<std::string>{"vecchia relazione"});
}

// With one pitch only the left pitch is loaded, and only in the first and third slots.
TEST(Neve, OnePitchWithGuardsLoadsTheLeftPitchOnly) {
  TCNeve n = Predefinito();
  n.falde = false;
  n.alfasx = 70;
  n.pnsx = true;
  n.alfadx = 95; // not looked at with one pitch
  n.alt = 500;
  n.ce = 1.1;
  n.ct = 1.05;
  ASSERT_EQ(n.CalcolaQsk(), NEVE_OK);
  ASSERT_EQ(n.CalcolaCoefficientiForma(), NEVE_OK);
  ASSERT_EQ(n.CalcolaCarichiNeve(), NEVE_OK);
  // The guard keeps mu at 0.8 despite the 70° slope; qsk at 500 m in zone II is 85 × (1 +
  // (500/481)²) ≈ 176.9.
  const double q = 0.8 * n.qsk * 1.05 * 1.1;
  EXPECT_EQ(n.qc, (TCombinazioniNeve{q, 0, q, 0, 0, 0}));
}

// An out-of-range slope on a pitch that counts aborts with NEVE_PENDENZA before anything is
// written, so qc, mu, calcolato and report keep the values set here.
TEST(Neve, InvalidSlopeLeavesResultsAsTheyWere) {
  const struct {
    bool falde;
    double alfasx;
    double alfadx;
  } casi[] = {{true, 20, 89.5}, {true, -1, 20}, {false, 90, 20}};
  for (const auto &c : casi) {
    TCNeve n = Predefinito();
    n.falde = c.falde;
    n.alfasx = c.alfasx;
    n.alfadx = c.alfadx;
    n.qc = {1, 2, 3, 4, 5, 6};
    n.mu = {6, 5, 4, 3, 2, 1};
    n.calcolato = true;
    n.report = {"r"};
    EXPECT_EQ(n.CalcolaCaricoNeve(), NEVE_PENDENZA) << c.alfasx << " " << c.alfadx;
    EXPECT_EQ(n.qc, (TCombinazioniNeve{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(n.mu, (TCombinazioniNeve{6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(n.calcolato);
    EXPECT_EQ(n.report, std::vector<std::string>{"r"});
  }
}

TEST(Neve, NegativeAltitudeStopsBeforeTheShapeCoefficients) {
  TCNeve n = Predefinito();
  n.alt = -1;
  n.qc = {1, 2, 3, 4, 5, 6};
  // The altitude is checked first, so the call stops with NEVE_QUOTA, leaving qc untouched and
  // calcolato false.
  EXPECT_EQ(n.CalcolaCaricoNeve(), NEVE_QUOTA);
  EXPECT_EQ(n.qc, (TCombinazioniNeve{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(n.calcolato);
}

// The loads against the code's own formulas (kN/m², shape coefficient clamped between 0 and
// 0.8), on random sites and roofs.
TEST(Neve, RandomRoofsAgainstTheCodeFormulas) {
  // The seed is fixed so that a failing iteration, printed through << i, can be reproduced.
  std::mt19937 rng(20240613);
  std::uniform_int_distribution<int> zona(0, 3);
  std::uniform_real_distribution<double> alt(0, 2000), alfa(0, 89), ce(0.9, 1.1), ct(1, 1.2);
  std::bernoulli_distribution moneta(0.5);
  // Base values and multipliers are in kN/m², with reference altitudes per zone. They are indexed
  // by the zone value drawn from 0 to 3.
  const double base[] = {1.50, 1.50, 1.00, 0.60}, coeff[] = {1.39, 1.35, 0.85, 0.51},
               rif[] = {728, 602, 481, 481};
  const auto mu = [](bool guard, double a) {
    return guard ? 0.8 : std::clamp(0.8 * (60 - a) / 30, 0.0, 0.8);
  };
  for (int i = 0; i < 2000; ++i) {
    TCNeve n;
    n.zona = zona(rng);
    n.alt = alt(rng);
    n.alfasx = alfa(rng);
    n.alfadx = alfa(rng);
    n.pnsx = moneta(rng);
    n.pndx = moneta(rng);
    n.falde = moneta(rng);
    n.ce = ce(rng);
    n.ct = ct(rng);
    // The three codes are summed, so the status check below holds only if NEVE_OK is zero and at
    // most one call reports NEVE_CARICO_NULLO.
    const int codice = n.CalcolaQsk() + n.CalcolaCoefficientiForma() + n.CalcolaCarichiNeve();

    const double as = n.alt;
    const double qsk =
        100 * (as <= 200 ? base[n.zona] : coeff[n.zona] * (1 + std::pow(as / rif[n.zona], 2)));
    ASSERT_NEAR(n.qsk, qsk, 1e-9 * qsk);
    const double s = mu(n.pnsx, n.alfasx) * qsk * n.ce * n.ct;
    const double d = n.falde ? mu(n.pndx, n.alfadx) * qsk * n.ce * n.ct : 0;
    // With one pitch the right-pitch slots and the last two slots are zero, matching
    // OnePitchWithGuardsLoadsTheLeftPitchOnly.
    const TCombinazioniNeve attesi =
        n.falde ? TCombinazioniNeve{s, d, s / 2, d, s, d / 2} : TCombinazioniNeve{s, 0, s, 0, 0, 0};
    for (auto [calc, atteso] : {std::pair{n.qc.svsx, attesi.svsx},
                                {n.qc.svdx, attesi.svdx},
                                {n.qc.cvsx2, attesi.cvsx2},
                                {n.qc.cvdx2, attesi.cvdx2},
                                {n.qc.cvsx3, attesi.cvsx3},
                                {n.qc.cvdx3, attesi.cvdx3}}) {
      ASSERT_NEAR(calc, atteso, 1e-9 * qsk) << i;
    }
    // The status depends only on the left load: a zero right pitch beside a loaded left pitch is
    // still NEVE_OK.
    ASSERT_EQ(codice, s == 0 ? NEVE_CARICO_NULLO : NEVE_OK) << i;
  }
}

TEST(Neve, SalvaWritesTheKeysInOrderAndLeggiRestoresEverything) {
  test::TempDir dir;
  TCNeve n = Predefinito();
  n.zona = ZONA_I_MEDITERRANEA;
  n.alt = 812.5;
  n.pndx = true;
  // qsk and qc are set to values unrelated to the inputs, so the round trip checks that the fields
  // are stored as given, not recomputed.
  n.qsk = 123.456;
  n.qc = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
  n.Qsesx = 7;
  n.Qsedx = -8;
  n.calcolato = true;
  n.report = {"Relazione", "", "Forlì: qsk = 1,5 daN/m²"};
  // Companion files take the main name with the field name put before ".txt", as the
  // progetto.cn.qc.txt and progetto.cn.report.txt reads below show.
  const fs::path file = dir / "progetto.cn.txt";
  n.Salva(file);

  std::vector<std::string> chiavi;
  for (const auto &riga : LeggiRighe(file)) {
    // Only the key before '=' is kept, to check the order in which Salva writes the keys.
    chiavi.push_back(DividiRiga(riga).first);
  }
  EXPECT_EQ(chiavi, (std::vector<std::string>{"zona", "alt", "ce", "ct", "alfasx", "alfadx",
                                              "falde", "pnsx", "pndx", "qsk", "qc", "Qsesx",
                                              "Qsedx", "calcolato", "report"}));
  EXPECT_EQ(LeggiRighe(dir / "progetto.cn.qc.txt").size(), 6u);
  EXPECT_EQ(LeggiRighe(dir / "progetto.cn.report.txt"), n.report);

  TCNeve letto;
  // mu is not among the saved keys, so it is copied in by hand for the equality to hold.
  letto.mu = n.mu;
  letto.Leggi(file);
  EXPECT_EQ(letto, n);
}

TEST(Neve, LeggiDoesNotResetFirst) {
  test::TempDir dir;
  const fs::path file = dir / "n.txt";
  // The main file holds only zona and alt; alt in exponent form parses to 100.
  ScriviRighe(file, std::vector<std::string>{"zona=3", "alt= 1.00000000000000E+0002"});
  ScriviRighe(dir / "n.qc.txt", std::vector<std::string>{"svdx=9"});
  ScriviRighe(dir / "n.report.txt", std::vector<std::string>{"nuova"});
  TCNeve n = Predefinito();
  n.qsk = 55;
  n.qc.svsx = 4;
  n.report = {"vecchia", "relazione"};
  // Keys absent from the files keep their values (qsk 55, alfasx 16.7, qc.svsx 4), while the
  // report is replaced whole by the companion file's lines.
  n.Leggi(file);
  EXPECT_EQ(n.zona, 3);
  EXPECT_EQ(n.alt, 100);
  EXPECT_EQ(n.qsk, 55);
  EXPECT_EQ(n.alfasx, 16.7);
  EXPECT_EQ(n.qc.svsx, 4);
  EXPECT_EQ(n.qc.svdx, 9);
  EXPECT_EQ(n.report, std::vector<std::string>{"nuova"});
}

TEST(Neve, LeggiFailures) {
  test::TempDir dir;
  const fs::path file = dir / "n.txt";
  TCNeve n;
  // The failures follow the order in which the files are read: a missing main file, an unparsable
  // value, a missing qc file, then a missing report file. An empty qc file is accepted.
  EXPECT_THROW(n.Leggi(file), IoError);
  ScriviRighe(file, std::vector<std::string>{"zona=II"});
  EXPECT_THROW(n.Leggi(file), ConversionError);
  ScriviRighe(file, std::vector<std::string>{"zona=1"});
  EXPECT_THROW(n.Leggi(file), IoError); // no qc sub-file
  ScriviRighe(dir / "n.qc.txt", std::vector<std::string>{});
  EXPECT_THROW(n.Leggi(file), IoError); // no report sub-file
}

TEST(Neve, CopiaInReplacesTheTargetsReport) {
  TCNeve n = Predefinito();
  n.report = {"a", "b"};
  n.qc.cvdx3 = 12;
  TCNeve target;
  target.report = {"x", "y", "z"};
  // The target's three report lines are replaced by the source's two, not appended to.
  n.CopiaIn(target);
  EXPECT_EQ(target, n);

  std::unique_ptr<TCNeve> assente;
  // A null pointer receives a new object holding the copy.
  n.CopiaIn(assente);
  ASSERT_TRUE(assente);
  EXPECT_EQ(*assente, n);
}

TEST(Neve, CalcolaCaricoNeveWithoutTemplateThrowsAfterComputing) {
  test::TempDir dir;
  ImpostaCartelle(dir.Path());
  TCNeve n = Predefinito();
  n.report = {"vecchia"};
  // The fresh folder has no template. The loads and calcolato are already set when IoError is
  // thrown, and the old report has been emptied.
  EXPECT_THROW(n.CalcolaCaricoNeve(), IoError);
  EXPECT_TRUE(n.calcolato);
  EXPECT_EQ(n.qc.svsx, 80);
  EXPECT_TRUE(n.report.empty());
}

// With one pitch, pndx is ignored and the sentence follows pnsx alone. The expected text must
// match byte for byte, including spacing.
TEST(Neve, SnowGuardSentence) {
  const struct {
    bool falde, pnsx, pndx;
    const char *frase;
  } casi[] = {{true, true, true, "Entrambe le falde hanno il  paraneve"},
              {true, true, false, "La sola falda sinistra ha il  paraneve"},
              {true, false, true, "La sola falda destra ha il  paraneve"},
              {true, false, false, "Le due falde non hanno il  paraneve"},
              {false, true, true, "La falda ha il  paraneve"},
              {false, false, true, "La falda non ha il  paraneve"}};
  for (const auto &c : casi) {
    TCNeve n;
    n.falde = c.falde;
    n.pnsx = c.pnsx;
    n.pndx = c.pndx;
    EXPECT_EQ(FraseParaneve(n), c.frase);
  }
}

TEST(Neve, PlaceholderTexts) {
  ImpostaSeparatoreDecimale(',');
  TCNeve n = Predefinito();
  n.zona = 7;
  n.alt = 58.4;
  n.qc.cvsx3 = 2.0 / 3;
  n.Qsedx = 1;
  // The texts are built at the moment of the call, so the separator can be restored before they
  // are checked.
  const auto s = SegnapostiNeve(n);
  ImpostaSeparatoreDecimale('.');
  ASSERT_EQ(s.size(), 16u);
  const auto testo = [&](std::string_view p) {
    for (const auto &x : s) {
      if (x.segnaposto == p) {
        return x.testo;
      }
    }
    return std::string("?");
  };
  EXPECT_EQ(s.front().segnaposto, "$tcneve.zona$");
  // Zone 7 is not a known zone and prints as an empty string. The altitude prints without decimals
  // (58.4 gives "58"), while the other values get three decimals.
  EXPECT_EQ(testo("$tcneve.zona$"), "");
  EXPECT_EQ(testo("$tcneve.alt$"), "58");
  EXPECT_EQ(testo("$tcneve.ce$"), "1,000");
  EXPECT_EQ(testo("$tcneve.alfasx$"), "16,700");
  EXPECT_EQ(testo("$tcneve.qsedx$"), "1,000");
  EXPECT_EQ(testo("$tcneve.qc.cvsx3$"), "0,667");
  EXPECT_EQ(NomeZonaNeve(ZONA_I_ALPINA), "I Alpina");
  EXPECT_EQ(NomeZonaNeve(ZONA_I_MEDITERRANEA), "I Mediterranea");
}

} // namespace
} // namespace borvak
