/*
 * Checks CompilaRelazione, which reads a template file into a report, replaces placeholders, and
 * then removes or strips lines by their leading markers. Compila writes the template into a fresh
 * folder and passes in a report that already holds a line, so every expected result also shows
 * that earlier content is discarded.
 */
#include "site/relazione.h"

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "foundations/record.h"
#include "support/temp_dir.h"

namespace borvak {
namespace {

using Righe = std::vector<std::string>;

Righe Compila(const Righe &modello, std::span<const Segnaposto> segnaposti,
              std::span<const Condizione> condizioni) {
  test::TempDir dir;
  ScriviRighe(dir / "modello.txt", modello);
  Righe report{"vecchia riga"};
  CompilaRelazione(dir / "modello.txt", segnaposti, condizioni, report);
  return report;
}

TEST(Relazione, ReplacesEveryOccurrenceInTableOrder) {
  const Segnaposto s[] = {{"$a.x$", "1,5"}, {"$a.y$", "$a.x$"}, {"$a.z$", "è"}};
  const Righe report = Compila(
      {"x=$a.x$ e ancora $a.x$", "y=$a.y$", "$a.X$ $b.x$ $a.z$$a.z$", "senza segnaposti"}, s, {});
  // "$a.y$" is replaced after "$a.x$", so the "$a.x$" it brings stays; case counts.
  EXPECT_EQ(report, (Righe{"x=1,5 e ancora 1,5", "y=$a.x$", "$a.X$ $b.x$ èè", "senza segnaposti"}));
}

// Conditions are tried in table order, each only at the current start of the line.
// "$F$$P$entrambi" loses $F$ and then $P$. In "$P$$F$invertiti", $F$ is not at the start when it
// is checked, so it stays after $P$ goes. A false condition drops the whole line, and a marker in
// mid-line is plain text.
TEST(Relazione, MarkersAreAppliedFromTheStartOfTheLineInTheirOrder) {
  const Righe modello = {"$F$$P$entrambi", "$P$$F$invertiti", "testo $F$ in mezzo", "$F$ultima"};
  const struct {
    bool falde, pensilina;
    Righe atteso;
  } casi[] = {
      {true, true, {"entrambi", "$F$invertiti", "testo $F$ in mezzo", "ultima"}},
      {false, true, {"$F$invertiti", "testo $F$ in mezzo"}},
      {true, false, {"testo $F$ in mezzo", "ultima"}},
      {false, false, {"testo $F$ in mezzo"}},
  };
  for (const auto &c : casi) {
    const Condizione cond[] = {{"$F$", c.falde}, {"$P$", c.pensilina}};
    EXPECT_EQ(Compila(modello, {}, cond), c.atteso) << c.falde << c.pensilina;
  }
}

TEST(Relazione, MarkersAreMatchedAfterTheReplacement) {
  // A placeholder may produce a marker at the start of a line; consecutive deleted lines all go.
  const Segnaposto s[] = {{"$cond$", "$F$"}};
  const Condizione c[] = {{"$F$", false}};
  // "$cond$d" becomes "$F$d" and is removed with the others, so only "c" survives.
  EXPECT_EQ(Compila({"$F$a", "$F$b", "c", "$cond$d", "$F$e"}, s, c), Righe{"c"});
}

TEST(Relazione, MissingTemplateThrowsAndLeavesAnEmptyReport) {
  test::TempDir dir;
  Righe report{"vecchia"};
  // The report is emptied even though the call throws.
  EXPECT_THROW(CompilaRelazione(dir / "manca.txt", {}, {}, report), IoError);
  EXPECT_TRUE(report.empty());
}

// The code is appended after "Errore " with no padding.
TEST(Relazione, RigaErrore) { EXPECT_EQ(RigaErrore(110003), "Errore 110003"); }

} // namespace
} // namespace borvak
