/*
 * Checks lookups in load-category lists, the assembly of partial-factor sets, and the kmod and
 * kdef tables read back from table files. ComponiListaCategorie places project entries after the
 * standard ones, so lookups that take the last match let the project override. The kmod and kdef
 * tests write a table with ScriviTabella under its standard file name in a temporary folder and
 * read it back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/psiper.h"
#include "tables/tabella.h"

namespace borvak {
namespace {

TEST(LoadCategories, ThePsiLookUpTakesTheLastMatchIgnoringCase) {
  const TPsiperArray standard = {{"QA", "Cat. A", 0.7, 0.5, 0.3, true},
                                 {"QV", "Vento", 0.6, 0.2, 0.0, false}};
  const TPsiperArray progetto = {{"qa", "mia A", 0.5, 0.4, 0.2, false}};
  // The project's "qa" comes after the standard "QA", so Psi and SismaCategoria answer from it
  // whatever the case of the name. QV, found only in the standard list, is still found.
  const auto lista = ComponiListaCategorie(standard, {}, progetto);
  EXPECT_EQ(Psi(lista, "QA", 0), 0.5);
  EXPECT_EQ(Psi(lista, "Qa", 1), 0.4);
  EXPECT_EQ(Psi(lista, "QA", 2), 0.2);
  EXPECT_FALSE(SismaCategoria(lista, "QA"));
  EXPECT_EQ(Psi(standard, "qa", 2), 0.3);
  EXPECT_TRUE(SismaCategoria(standard, "qa"));
  EXPECT_EQ(Psi(lista, "QV", 1), 0.2);
}

// 2147483647, the largest 32-bit int, comes back for an unknown name, for an empty list and for a
// psi index past 2.
TEST(LoadCategories, AnUnknownCategoryAnswers2147483647AndNotSeismic) {
  const TPsiperArray lista = {{"QA", "Cat. A", 0.7, 0.5, 0.3, true}};
  EXPECT_EQ(Psi(lista, "QZ", 2), 2147483647.0);
  EXPECT_FALSE(SismaCategoria(lista, "QZ"));
  EXPECT_EQ(Psi({}, "QA", 0), 2147483647.0);
  EXPECT_EQ(Psi(lista, "QA", 3), 2147483647.0);
}

TEST(LoadCategories, NamesAreAppendedInListOrder) {
  const TPsiperArray lista = {{"QA", "", 0, 0, 0, false}, {"qb", "", 0, 0, 0, false}};
  std::vector<std::string> nomi = {"esistente"};
  // Names are appended in their own spelling after whatever the vector already holds.
  NomiCategorie(lista, nomi);
  EXPECT_EQ(nomi, (std::vector<std::string>{"esistente", "QA", "qb"}));
}

TEST(PartialFactors, AMissingStandardTableGivesAnEmptyAssembledList) {
  test::TempDir dir;
  // The empty folder has no standard file, which reads as no rows rather than as an error. The
  // model rows then come before the project rows.
  const TGammas sole(LeggiGammaStandard(dir.Path()), {}, {});
  EXPECT_TRUE(sole.empty());

  const TGammaPerArray modello = {{"MOD1", 1, 1, 1, 1}};
  const TGammaPerArray progetto = {{"PRG1", 2, 2, 2, 2}};
  const TGammas assembled(LeggiGammaStandard(dir.Path()), modello, progetto);
  ASSERT_EQ(assembled.size(), 2u);
  EXPECT_EQ(assembled[0].nome, "MOD1");
  EXPECT_EQ(assembled[1].nome, "PRG1");
}

TEST(KmodKdef, LookUpsFindTheFirstRowOfTheMaterialAndNothingElse) {
  test::TempDir dir;
  const TAKmod kmod = {{0, 1, "LM", "", {0.6, 0.7, 0.8, 0.9, 1.1}},
                       {0, 2, "LM", "", {0.6, 0.7, 0.8, 0.9, 1.1}},
                       {0, 2, "doppia", "", {}},
                       {1, 2, "LL", "", {}}};
  ScriviTabella(dir / kFileKmod, kmod);
  const auto tabella = TCKmod::Standard(dir.Path());
  ASSERT_EQ(tabella.Righe().size(), 4u);
  // Rows 1 and 2 both have id 0 and service class 2, and Cerca returns the first of them. No row
  // has id 1 with class 1.
  EXPECT_EQ(tabella.Cerca(0, 2), &tabella.Righe()[1]);
  EXPECT_EQ(tabella.Cerca(1, 2), &tabella.Righe()[3]);
  EXPECT_EQ(tabella.Cerca(1, 1), nullptr);
  EXPECT_TRUE(TCKmod(dir / "manca.bvtb").Righe().empty());

  const TAKdef kdef = {{0, "LM", "", {0.6, 0.8, 2}}, {1, "LL", "", {0.6, 0.8, 2}}};
  ScriviTabella(dir / kFileKdef, kdef);
  TCKdef kd;
  kd.LeggiStandard(dir.Path());
  ASSERT_EQ(kd.Righe(), kdef);
  // kdef rows are looked up by id alone.
  EXPECT_EQ(kd.Cerca(1), &kd.Righe()[1]);
  EXPECT_EQ(kd.Cerca(7), nullptr);
  kd.Leggi(dir / "manca.bvtb"); // a missing file empties the table
  EXPECT_TRUE(kd.Righe().empty());
}

} // namespace
} // namespace borvak
