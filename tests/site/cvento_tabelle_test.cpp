// The wind tables and the wind report as the build ships them, and the conversion of their
// CSV sources.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundations/cartelle.h"
#include "foundations/numfmt.h"
#include "site/cvento.h"
#include "site/tools/csv_vento.h"
#include "site/windtables.h"
#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

namespace borvak {
namespace {

// Runs on the tables shipped under BORVAK_PROGRAM_DIR rather than on rows written by the test. The
// decimal separator is global state that report formatting reads. TearDown therefore puts '.' back
// for whatever test runs next.
class TabelleVentoSpedite : public ::testing::Test {
protected:
  void SetUp() override {
    ImpostaCartelle(BORVAK_PROGRAM_DIR);
    ImpostaSeparatoreDecimale(',');
  }
  void TearDown() override { ImpostaSeparatoreDecimale('.'); }
};

TEST_F(TabelleVentoSpedite, WorkedExample) {
  // Zone 3, 58 m, roughness A, more than 40 km from the coast: category V; flat site, closed
  // building with two pitches of 16.7°, building 3.2 m high, cd 1, smooth roof.
  TCVento v;
  v.Reimposta();
  ASSERT_EQ(v.CalcolaCaricoVento(), VENTO_OK);
  // qb = 27²/16 = 45.5625. The site at 58 m is below a0 = 500, so vref stays at vb0. The 3.2 m
  // building is below zmin 12, so ce uses z = 12. Then p = 45.5625 × 1.47938 × cd 1 = 67.404. The
  // left pitch at cp −0.4 gives −26.96, the wall at 0.8 gives 53.92, and tan = qb·ce·0.01 = 0.674.
  EXPECT_EQ(v.vb0, 27);
  EXPECT_EQ(v.a0, 500);
  EXPECT_EQ(v.ka, 0.02);
  EXPECT_EQ(v.vref, 27);
  EXPECT_DOUBLE_EQ(v.qb, 45.5625);
  EXPECT_EQ(v.espcat, (TEspCat{5, 0.23, 0.7, 12}));
  EXPECT_EQ(v.ct.value, 1);
  // ln(12/0.7) = 2.841581593726733; ce = 0.0529 × 2.84158 × 9.84158.
  EXPECT_NEAR(v.ce, 1.4793832611133761, 1e-12);
  EXPECT_NEAR(v.qz.p, 67.4043998344782, 1e-9);
  EXPECT_NEAR(v.qz.p_c1_lw_fs, -26.96175993379128, 1e-9);
  EXPECT_NEAR(v.qz.p_c1_lw_ps, 53.92351986758256, 1e-9);
  EXPECT_NEAR(v.qz.p_c2_rw_pd, 53.92351986758256, 1e-9);
  EXPECT_NEAR(v.qz.p_c1_rw_fd, -26.96175993379128, 1e-9);
  EXPECT_EQ(v.cf, (TCoeffAttr{0, "Liscia", 0.01}));
  EXPECT_NEAR(v.qz.tan, 0.674043998344782, 1e-12);
  EXPECT_TRUE(v.calcolato);
}

// Every zone, roughness and coast pair is tried at altitudes on both sides of 500 and 750 and at
// both ends. A gap or overlap between shipped bands then shows as a count other than one. Bands
// are open below and closed above, so a (500, 750] row covers 750 but not 500.
TEST_F(TabelleVentoSpedite, EverySiteFindsExactlyOneExposureCategory) {
  const auto scelte = LeggiTabellaVento<TEspCatSceltaRec>(kFileSceltaEspCat);
  const auto categorie = LeggiTabellaVento<TEspCatRec>(kFileEspCat);
  for (std::int32_t zona = 1; zona <= 9; ++zona) {
    for (const std::string rugosita : {"A", "B", "C", "D"}) {
      for (const std::string costa : {"A", "B", "C", "D", "E"}) {
        for (const double alt : {-5.0, 0.0, 499.0, 500.0, 501.0, 749.0, 750.0, 751.0, 1500.0}) {
          SCOPED_TRACE("zona " + std::to_string(zona) + " " + rugosita + costa + " " +
                       std::to_string(alt));
          const auto n = std::count_if(scelte.begin(), scelte.end(), [&](const auto &r) {
            return r.zona == zona && r.rugosita == rugosita && r.costa == costa &&
                   r.quotaMin < alt && alt <= r.quotaMax;
          });
          EXPECT_EQ(n, 1);
          TCVento v;
          v.Reimposta();
          v.zona = zona;
          v.crugter = rugosita;
          v.dcost = costa;
          v.alt = alt;
          // The category chosen by the computation must exist in the shipped category table and
          // lie between 1 and 5.
          ASSERT_EQ(v.CalcolaEsposizione(), VENTO_OK);
          EXPECT_TRUE(CercaCategoria(categorie, v.espcat.cat).has_value());
          EXPECT_GE(v.espcat.cat, 1);
          EXPECT_LE(v.espcat.cat, 5);
        }
      }
    }
  }
}

TEST_F(TabelleVentoSpedite, ExposureCategoriesOfTheCodeFigure) {
  struct Caso {
    std::int32_t zona;
    const char *rugosita;
    const char *costa;
    double alt;
    std::int32_t cat;
  };
  // Pairs such as zone 3, C, E at 500 and at 501 sit on either side of a band limit, so an
  // off-by-one in the bounds changes the expected category from 3 to 4.
  const Caso casi[] = {
      {3, "A", "E", 58, 5},   {3, "B", "E", 58, 4},  {3, "C", "E", 500, 3}, {3, "C", "E", 501, 4},
      {3, "D", "E", 500, 2},  {3, "D", "E", 501, 3}, {1, "D", "E", 751, 4}, {2, "D", "E", 751, 3},
      {3, "C", "C", 1000, 2}, {5, "C", "C", 0, 3},   {3, "D", "A", 0, 1},   {3, "A", "D", 1200, 4},
      {6, "A", "C", 0, 3},    {6, "D", "C", 0, 1},   {6, "C", "E", 501, 4}, {7, "D", "E", 2000, 3},
      {8, "D", "E", 2000, 2}, {9, "A", "E", 0, 1},
  };
  for (const auto &c : casi) {
    TCVento v;
    v.Reimposta();
    v.zona = c.zona;
    v.crugter = c.rugosita;
    v.dcost = c.costa;
    v.alt = c.alt;
    ASSERT_EQ(v.CalcolaEsposizione(), VENTO_OK);
    EXPECT_EQ(v.espcat.cat, c.cat) << c.zona << c.rugosita << c.costa << " " << c.alt;
  }
}

TEST_F(TabelleVentoSpedite, ZonesCategoriesAndFriction) {
  const auto zone = LeggiTabellaVento<TZonaVentoRec>(kFileZoneVento);
  // There is one row per zone, nine in all, and each is checked against the code's table.
  ASSERT_EQ(zone.size(), 9u);
  // NTC 2008 table 3.3.I: vb0, a0, ka of zones 1 to 9.
  const std::array<std::array<double, 3>, 9> tab = {{{25, 1000, 0.010},
                                                     {25, 750, 0.015},
                                                     {27, 500, 0.020},
                                                     {28, 500, 0.020},
                                                     {28, 750, 0.015},
                                                     {28, 500, 0.020},
                                                     {28, 1000, 0.015},
                                                     {30, 1500, 0.010},
                                                     {31, 500, 0.020}}};
  for (std::int32_t z = 1; z <= 9; ++z) {
    const auto r = CercaZona(zone, z);
    ASSERT_TRUE(r) << z;
    EXPECT_EQ(r->vb0, tab[z - 1][0]) << z;
    EXPECT_EQ(r->a0, tab[z - 1][1]) << z;
    EXPECT_EQ(r->ka, tab[z - 1][2]) << z;
    // Every zone must carry a description for the report.
    EXPECT_FALSE(r->descrizione.empty());
  }
  EXPECT_EQ(CercaZona(zone, 8)->descrizione, "Provincia di Trieste");

  const auto categorie = LeggiTabellaVento<TEspCatRec>(kFileEspCat);
  ASSERT_EQ(categorie.size(), 5u);
  EXPECT_EQ(*CercaCategoria(categorie, 1), (TEspCat{1, 0.17, 0.01, 2}));
  EXPECT_EQ(*CercaCategoria(categorie, 4), (TEspCat{4, 0.22, 0.30, 8}));

  const auto attriti = LeggiTabellaVento<TCoeffAttrRec>(kFileAttrito);
  ASSERT_EQ(attriti.size(), 3u);
  EXPECT_EQ(*CercaAttritoId(attriti, 0), (TCoeffAttr{0, "Liscia", 0.01}));
  EXPECT_EQ(*CercaAttritoId(attriti, 1), (TCoeffAttr{1, "Scabra", 0.02}));
  EXPECT_EQ(*CercaAttritoId(attriti, 2), (TCoeffAttr{2, "Molto scabra", 0.04}));
  // The name look-up ignores case, so "MOLTO SCABRA" finds the row, while an unknown name gives an
  // empty result.
  EXPECT_EQ(CercaAttritoNome(attriti, "MOLTO SCABRA")->value, 0.04);
  EXPECT_FALSE(CercaAttritoNome(attriti, "Ruvida"));
}

// The report of the defaults, and its conditional lines with the shipped template.
TEST_F(TabelleVentoSpedite, DefaultReport) {
  TCVento v;
  v.Reimposta();
  ASSERT_EQ(v.CalcolaCaricoVento(), VENTO_OK);
  // Only whole lines match, so a trailing space or a '.' separator where ',' is expected makes a
  // check fail.
  const auto has = [&](const std::string &riga) {
    return std::find(v.report.begin(), v.report.end(), riga) != v.report.end();
  };
  // A '$' left in any line means a placeholder or a conditional tag was not replaced.
  for (const auto &riga : v.report) {
    EXPECT_EQ(riga.find('$'), std::string::npos) << riga;
  }
  EXPECT_TRUE(has("Zona di vento (Tab. 3.3.I): 3"));
  EXPECT_TRUE(has("Altitudine del sito sul livello del mare: as = 58 m"));
  EXPECT_TRUE(has("Distanza dalla costa: oltre 40 km"));
  EXPECT_TRUE(has("Tipologia: costruzione stagna"));
  EXPECT_TRUE(has("Pendenza della falda destra: 16,700°"));
  EXPECT_TRUE(has("Velocità di riferimento: vb = 27 m/s"));
  EXPECT_TRUE(has("qb = 45,5625 daN/m²"));
  EXPECT_TRUE(has("Coefficiente di esposizione: ce = 1,479"));
  EXPECT_TRUE(has("Pressione di riferimento: qb·ce·cd = 67,404 daN/m²"));
  EXPECT_TRUE(has("  falda sinistra: cp = -0,400; p = -26,962 daN/m²"));
  EXPECT_TRUE(has("  parete sinistra: cp = 0,800; p = 53,924 daN/m²"));
  EXPECT_TRUE(has("Azione tangente: pf = 0,674 daN/m²"));
}

TEST_F(TabelleVentoSpedite, ReportLinesForPitchesAndCanopies) {
  const auto conta = [](const TCVento &v, const std::string &testo) {
    return std::count_if(v.report.begin(), v.report.end(),
                         [&](const std::string &r) { return r.find(testo) != std::string::npos; });
  };
  TCVento due;
  due.Reimposta();
  ASSERT_EQ(due.CalcolaCaricoVento(), VENTO_OK);
  // Each variant copies the computed default state, so report sizes differ only by the pitch count
  // or the building type changed.
  TCVento una = due;
  una.falde = false;
  ASSERT_EQ(una.CalcolaCaricoVento(), VENTO_OK);
  TCVento pensilina = due;
  pensilina.cp.tipo = "G";
  ASSERT_EQ(pensilina.CalcolaCaricoVento(), VENTO_OK);
  TCVento pensilinaUna = una;
  pensilinaUna.cp.tipo = "F";
  ASSERT_EQ(pensilinaUna.CalcolaCaricoVento(), VENTO_OK);

  // With two pitches the right pitch appears in its slope line and once in each of the four
  // coefficient cases.
  EXPECT_EQ(conta(due, "falda destra"), 5); // the slope and the four cases
  EXPECT_EQ(conta(due, "parete"), 8);
  EXPECT_EQ(conta(una, "falda destra"), 0);
  EXPECT_EQ(conta(una, "falda sinistra"), 5);
  EXPECT_EQ(conta(una, "parete"), 8);
  EXPECT_EQ(conta(pensilina, "falda destra"), 5);
  // Canopy types drop every wall line but keep the pitch lines.
  EXPECT_EQ(conta(pensilina, "parete"), 0);
  EXPECT_EQ(conta(pensilina, "Tipologia: pensilina a due spioventi displuvio"), 1);
  EXPECT_EQ(conta(pensilinaUna, "falda destra"), 0);
  EXPECT_EQ(conta(pensilinaUna, "parete"), 0);
  EXPECT_EQ(conta(pensilinaUna, "falda sinistra"), 5);
  // One pitch removes exactly the five right-pitch lines, and a canopy removes the eight wall
  // lines.
  EXPECT_EQ(due.report.size(), una.report.size() + 5);
  EXPECT_EQ(due.report.size(), pensilina.report.size() + 8);
}

// ---------------------------------------------------------------------------------------------
// Record layout and CSV sources

TEST(RecordVento, FieldsLieAtTheirOffsets) {
  // Each record type is expected to report no layout mismatch, which is the empty string.
  EXPECT_EQ(ControllaDisposizione<TZonaVentoRec>(), "");
  EXPECT_EQ(ControllaDisposizione<TEspCatSceltaRec>(), "");
  EXPECT_EQ(ControllaDisposizione<TEspCatRec>(), "");
  EXPECT_EQ(ControllaDisposizione<TCoeffAttrRec>(), "");

  const std::vector<TEspCatSceltaRec> scelta = {{3, "B", "E", 500, 750, 4}};
  const auto b = CodificaTabella<TEspCatSceltaRec>(scelta);
  // The choice record takes 32 bytes. The letters sit in single bytes at 4 and 5, with zero
  // padding at 6 and 7. quotaMin is stored little-endian from offset 8, so its top bytes land at
  // 14 and 15. The category sits at 24, and decoding returns the same row.
  ASSERT_EQ(b.size(), 32u);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[4], 'B');
  EXPECT_EQ(b[5], 'E');
  EXPECT_EQ(b[6], 0);
  EXPECT_EQ(b[7], 0);
  EXPECT_EQ(b[14], 0x7F); // 500.0 = 0x407F400000000000
  EXPECT_EQ(b[15], 0x40);
  EXPECT_EQ(b[24], 4);
  EXPECT_EQ(DecodificaTabella<TEspCatSceltaRec>(b), scelta);

  const std::vector<TZonaVentoRec> zona = {{9, "Isole è", 31, 500, 0.02}};
  const auto z = CodificaTabella<TZonaVentoRec>(zona);
  // The description is length-prefixed at offset 4 and stored one byte per character. The seventh
  // character, è, is therefore the single byte 0xE8 at 11. vb0 starts at 264, with its top bytes
  // at 270 and 271.
  ASSERT_EQ(z.size(), 288u);
  EXPECT_EQ(z[0], 9);
  EXPECT_EQ(z[4], 7); // length byte
  EXPECT_EQ(z[11], 0xE8);
  EXPECT_EQ(z[271], 0x40); // 31.0 = 0x403F000000000000 at 264
  EXPECT_EQ(z[270], 0x3F);
  EXPECT_EQ(DecodificaTabella<TZonaVentoRec>(z), zona);

  const std::vector<TCoeffAttrRec> attrito = {{{2, "Molto scabra", 0.04}}};
  const auto a = CodificaTabella<TCoeffAttrRec>(attrito);
  // The friction record takes 272 bytes, and its name length, 12, sits at offset 4.
  ASSERT_EQ(a.size(), 272u);
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(a[4], 12);
  EXPECT_EQ(DecodificaTabella<TCoeffAttrRec>(a), attrito);
}

TEST(CsvVento, SourcesAreChecked) {
  const std::string testa = "zona,rugosita,costa,quota_min,quota_max,categoria\n";
  // Lines starting with '#' are skipped. Two bands that meet at 500, one closing there and the
  // next opening there, are accepted.
  EXPECT_EQ(csv::SceltaEspCatDaCsv(testa + "# nota\n3,A,E,-9000,500,5\n3,A,E,500,9000,4\n").size(),
            2u);
  // A gap or an overlap between the bands of one site, a bad letter, a bad header.
  for (const std::string righe :
       {"3,A,E,-9000,500,5\n3,A,E,501,9000,4\n", "3,A,E,-9000,500,5\n3,A,E,400,9000,4\n",
        "3,A,F,-9000,500,5\n", "3,A,E,500,500,5\n", "3,A,E,-9000,500,6\n",
        "10,A,E,-9000,500,5\n"}) {
    // In turn: 501 leaves (500, 501] uncovered, 400 overlaps the first band, F is no coast letter,
    // 500 to 500 is an empty band, 6 is no category, and 10 is no zone.
    EXPECT_THROW(csv::SceltaEspCatDaCsv(testa + righe), csv::ErroreCsv) << righe;
  }
  // A header missing the later columns is rejected.
  EXPECT_THROW(csv::SceltaEspCatDaCsv("zona,rugosita\n3,A\n"), csv::ErroreCsv);
  // Names that differ only in case count as duplicates.
  EXPECT_THROW(csv::AttritoDaCsv("id,nome,valore\n0,Liscia,0.01\n1,LISCIA,0.02\n"), csv::ErroreCsv);
  // A decimal comma splits "0,02" into two fields, giving six values for a five-column header.
  EXPECT_THROW(csv::ZoneVentoDaCsv("zona,descrizione,vb0,a0,ka\n3,x,27,500,0,02\n"),
               csv::ErroreCsv);
  // An unknown table name throws std::invalid_argument, not a CSV error.
  EXPECT_THROW(csv::TabellaVentoDaCsv("neve", "x\n"), std::invalid_argument);
}

} // namespace
} // namespace borvak
