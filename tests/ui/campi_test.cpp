/*
 * Tests the helpers for typed numbers and the searchable choice list. LeggiNumero turns text into
 * an optional double, and MostraNumero formats a double with a given decimal separator and an
 * optional digit count. ElencoScelta keeps a sorted list of names, filters it and tracks a chosen
 * item or a free value.
 */
#include "ui/campi.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace borvak {
namespace {

TEST(NumeriDigitati, CommaAndPointAreBothDecimalSeparators) {
  // Spaces around the number are trimmed and an exponent is read; "1,2,3" has two separators, so
  // it gives no number, as do empty text and letters.
  const std::pair<std::string, std::optional<double>> casi[] = {
      {"1,05", 1.05},          {" 1.05 ", 1.05},      {"-3", -3.0},   {"", std::nullopt},
      {"1,2,3", std::nullopt}, {"abc", std::nullopt}, {"1e3", 1000.0}};
  for (const auto &[testo, valore] : casi) {
    EXPECT_EQ(ui::LeggiNumero(testo), valore) << testo;
  }
  EXPECT_EQ(ui::MostraNumero(16.7, ','), "16,7");
  // With 2 decimals, 30.00457 becomes 30,00 and then drops its trailing zeros to give "30".
  EXPECT_EQ(ui::MostraNumero(30.00457, ',', 2), "30");
  // A value that rounds to zero shows no minus sign.
  EXPECT_EQ(ui::MostraNumero(-0.00001, ','), "0");
  EXPECT_EQ(ui::MostraNumero(58, '.', 0), "58");
}

TEST(ElencoScelta, SortsAndFiltersAsPeopleReadNames) {
  ui::ElencoScelta e;
  // "Cantù" is given twice so that sorting and filtering can be seen to keep duplicates.
  e.Imposta({"Zola Predosa", "forlì", "Forlimpopoli", "Cantù", "Ála", "Cantagallo", "Cantù"});
  // Case and accents aside; repeats kept.
  EXPECT_EQ(e.Voci(), (std::vector<std::string>{"Ála", "Cantagallo", "Cantù", "Cantù", "forlì",
                                                "Forlimpopoli", "Zola Predosa"}));
  // "FORLI" matches both "forlì" and "Forlimpopoli", and "predosa" matches the middle of a name.
  EXPECT_EQ(e.Filtra("FORLI"), (std::vector<std::string>{"forlì", "Forlimpopoli"}));
  EXPECT_EQ(e.Filtra("cantu"), (std::vector<std::string>{"Cantù", "Cantù"}));
  EXPECT_EQ(e.Filtra("predosa"), std::vector<std::string>{"Zola Predosa"});
  EXPECT_EQ(e.Filtra("").size(), 7u);
  EXPECT_TRUE(e.Filtra("xyz").empty());

  // The stored place: by prefix, with or without regard to case.
  EXPECT_FALSE(e.SelezionaInizio("FORL", false));
  // A case-sensitive prefix that matches nothing leaves no item chosen.
  EXPECT_TRUE(e.Vuoto());
  EXPECT_TRUE(e.SelezionaInizio("FORL", true));
  EXPECT_EQ(e.Valore(), "forlì");
  EXPECT_FALSE(e.SelezionaInizio("", true)); // nothing stored: nothing chosen
  EXPECT_FALSE(e.Indice());

  // A typed name picks its item; any other text leaves the choice alone.
  EXPECT_TRUE(e.SelezionaTesto("forlimpopoli"));
  // Forlimpopoli is at position 5 of the sorted list, counted from zero: Ála, Cantagallo, Cantù,
  // Cantù, forlì, Forlimpopoli.
  EXPECT_EQ(e.Indice(), 5u);
  EXPECT_FALSE(e.SelezionaTesto("Forl"));
  EXPECT_EQ(e.Valore(), "Forlimpopoli");
  // A value that is not on the list clears the index but is still returned by Valore.
  e.ImpostaValoreLibero("Borgo Scomparso");
  EXPECT_EQ(e.Valore(), "Borgo Scomparso");
  EXPECT_FALSE(e.Indice());
}

} // namespace
} // namespace borvak
