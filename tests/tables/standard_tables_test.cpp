// The standard tables a plain build generates into the data folder, checked against the codes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/legno.h"
#include "tables/psiper.h"
#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

namespace borvak {
namespace {

// Folders defined by the build: where the generated tables sit and where their CSV sources are.
const std::filesystem::path kData = BORVAK_DATA_DIR;
const std::filesystem::path kCsv = BORVAK_TABLES_CSV_DIR;

// Names compare exactly, case included. An absent class throws, which fails the test instead of
// returning a dangling reference.
const TLegno &Classe(const TLegnoArray &legni, const std::string &nome) {
  for (const auto &l : legni) {
    if (l.classe == nome) {
      return l;
    }
  }
  throw std::runtime_error("classe assente: " + nome);
}

// Each table in the data folder must equal, byte for byte, what TabellaDaCsv now makes from its
// CSV, so editing a source without regenerating its table fails here.
TEST(StandardTables, AreInTheDataFolderAndMatchTheirSources) {
  const struct {
    const char *tipo;
    const char *csv;
    const char *tabella;
  } tables[] = {{"categorie", "categorie_carico.csv", kFileCategorie},
                {"gamma", "coefficienti_parziali.csv", kFileGamma},
                {"legni", "classi_legno.csv", kFileLegni},
                {"kmod", "kmod.csv", kFileKmod},
                {"kdef", "kdef.csv", kFileKdef}};
  for (const auto &t : tables) {
    const auto file = kData / t.tabella;
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    // The source is read in binary so its line ends reach the converter unchanged.
    std::ifstream in(kCsv / t.csv, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = LeggiFileRecord(file, 1);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, csv::TabellaDaCsv(t.tipo, text)) << t.tabella << " is out of date";
  }
}

// Only three classes are checked value by value; the rest are covered by the count and by the
// consistency checks below.
TEST(StandardTables, TimberStrengthsFollowEN338AndEN14080) {
  const auto legni = LeggiLegniStandard(kData);
  ASSERT_EQ(legni.size(), 40u); // C14-C50, D18-D80, GL20h-GL32h, GL20c-GL32c

  const TLegno &gl24h = Classe(legni, "GL24H");
  EXPECT_EQ(gl24h.fmk, 24);
  EXPECT_EQ(gl24h.ft0k, 19.2);
  EXPECT_EQ(gl24h.fc0k, 24);
  EXPECT_EQ(gl24h.fc90k, 2.5);
  EXPECT_EQ(gl24h.fvk, 3.5);
  EXPECT_EQ(gl24h.E0m, 11500);
  EXPECT_EQ(gl24h.E05, 9600);
  EXPECT_EQ(gl24h.pk, 385);
  EXPECT_EQ(gl24h.beta, 0.7);    // EN 1995-1-2 table 3.1, glued laminated softwood
  EXPECT_EQ(gl24h.gammam, 1.45); // NTC 2008 table 4.4.III

  const TLegno &c24 = Classe(legni, "C24");
  EXPECT_EQ(c24.fmk, 24);
  EXPECT_EQ(c24.ft0k, 14.5);
  EXPECT_EQ(c24.ft90k, 0.4);
  EXPECT_EQ(c24.fc0k, 21);
  EXPECT_EQ(c24.fc90k, 2.5);
  EXPECT_EQ(c24.fvk, 4.0);
  EXPECT_EQ(c24.E0m, 11000);
  EXPECT_EQ(c24.E05, 7400);
  EXPECT_EQ(c24.Gm, 690);
  EXPECT_EQ(c24.pk, 350);
  EXPECT_EQ(c24.beta, 0.8);
  EXPECT_EQ(c24.gammam, 1.5);

  EXPECT_EQ(Classe(legni, "D30").beta, 0.55);
  EXPECT_EQ(Classe(legni, "GL32C").fmk, 32);
}

TEST(StandardTables, KmodAndKdefFollowEN1995Tables31And32) {
  const auto kmod = TCKmod::Standard(kData);
  // Cerca takes the material id and the service class. Index 0 of kmod is the permanent duration,
  // following the CSV header order from permanente to istantaneo.
  const TKmod *solido2 = kmod.Cerca(0, 2);
  ASSERT_NE(solido2, nullptr);
  EXPECT_EQ(solido2->materiale, "Legno massiccio");
  EXPECT_EQ(solido2->kmod[3], 0.9); // short-term action
  EXPECT_EQ(solido2->kmod[0], 0.6);
  const TKmod *lamellare3 = kmod.Cerca(1, 3);
  ASSERT_NE(lamellare3, nullptr);
  EXPECT_EQ(lamellare3->kmod, (std::array<double, 5>{0.5, 0.55, 0.65, 0.7, 0.9}));
  EXPECT_EQ(kmod.Cerca(3, 2), nullptr); // plywood for dry use is not allowed in class 2

  TCKdef kdef;
  kdef.LeggiStandard(kData);
  const TKdef *solido = kdef.Cerca(0);
  ASSERT_NE(solido, nullptr);
  EXPECT_EQ(solido->kdef, (std::array<double, 3>{0.6, 0.8, 2.0}));
  ASSERT_NE(kdef.Cerca(5), nullptr);
  EXPECT_EQ(kdef.Cerca(5)->kdef[2], 2.5); // plywood for exterior use in class 3

  // Every material of the two tables: the same 18 identifiers in both, each with a text.
  std::set<int> idKmod;
  std::set<int> idKdef;
  for (const auto &r : kmod.Righe()) {
    idKmod.insert(r.id);
    EXPECT_FALSE(r.materiale.empty());
    EXPECT_FALSE(r.riferimento.empty());
  }
  for (const auto &r : kdef.Righe()) {
    idKdef.insert(r.id);
    EXPECT_FALSE(r.riferimento.empty());
  }
  // Both sets must hold 18 ids and be equal, so no material has kmod without kdef or kdef without
  // kmod.
  EXPECT_EQ(idKmod.size(), 18u);
  EXPECT_EQ(idKmod, idKdef);
}

TEST(StandardTables, EveryTimberClassHasKmodForEachServiceClassAndKdef) {
  const auto legni = LeggiLegniStandard(kData);
  const auto kmod = TCKmod::Standard(kData);
  TCKdef kdef;
  kdef.LeggiStandard(kData);
  std::set<std::string> nomi;
  std::set<int> ids;
  for (const auto &l : legni) {
    // set::insert reports false in .second for a repeat, which flags duplicate class names or ids.
    EXPECT_TRUE(nomi.insert(l.classe).second) << l.classe;
    EXPECT_TRUE(ids.insert(l.id).second) << l.classe;
    EXPECT_LT(l.id, 100) << l.classe; // the user's own classes are numbered from 100
    EXPECT_GT(l.beta, 0) << l.classe;
    EXPECT_GT(l.pk, 0) << l.classe;
    // Every class must find a kmod row for each of service classes 1 to 3, and a kdef row.
    for (int servizio = 1; servizio <= 3; ++servizio) {
      EXPECT_NE(kmod.Cerca(l.Kmodid, servizio), nullptr) << l.classe << " classe " << servizio;
    }
    EXPECT_NE(kdef.Cerca(l.Kdefid), nullptr) << l.classe;
    // The fire checks take kfi 1.25 for kdef material 0 (solid timber), 1.15 otherwise.
    EXPECT_EQ(l.Kdefid == 0, l.classe[0] == 'C' || l.classe[0] == 'D') << l.classe;
  }
}

TEST(StandardTables, LoadCategoriesFollowNTC2008Table25I) {
  const auto categorie = LeggiCategorieStandard(kData);
  const struct {
    const char *nome;
    double psi0, psi1, psi2;
    bool sisma;
  } cases[] = {
      {"QA", 0.7, 0.5, 0.3, true},  {"QB", 0.7, 0.5, 0.3, true},  {"QC", 0.7, 0.7, 0.6, true},
      {"QD", 0.7, 0.7, 0.6, true},  {"QE", 1.0, 0.9, 0.8, true},  {"QF", 0.7, 0.7, 0.6, true},
      {"QG", 0.7, 0.5, 0.3, true},  {"QH", 0.0, 0.0, 0.0, false}, {"QV", 0.6, 0.2, 0.0, false},
      {"QN", 0.5, 0.2, 0.0, false}, {"QP", 0.7, 0.5, 0.2, true},  {"QT", 0.6, 0.5, 0.0, false}};
  // The size check also fails on any category beyond the twelve listed.
  EXPECT_EQ(categorie.size(), std::size(cases));
  for (const auto &c : cases) {
    EXPECT_EQ(Psi(categorie, c.nome, 0), c.psi0) << c.nome;
    EXPECT_EQ(Psi(categorie, c.nome, 1), c.psi1) << c.nome;
    EXPECT_EQ(Psi(categorie, c.nome, 2), c.psi2) << c.nome;
    EXPECT_EQ(SismaCategoria(categorie, c.nome), c.sisma) << c.nome;
  }
  EXPECT_EQ(Psi(categorie, "G1", 0), kPsiNonTrovato); // permanent loads are not categories
}

TEST(StandardTables, PartialFactorSetsAreTheTwoA1Sets) {
  const TGammas gammas(LeggiGammaStandard(kData), {}, {});
  // Exactly two sets, A1-S then A1-F, each with its four factors in record order.
  ASSERT_EQ(gammas.size(), 2u);
  EXPECT_EQ(gammas[0], (TGammaPer{"A1-S", 1.3, 1.5, 1.5, 1.0}));
  EXPECT_EQ(gammas[1], (TGammaPer{"A1-F", 1.0, 0.0, 1.5, 1.0}));
}

} // namespace
} // namespace borvak
