#pragma once
// The load combinations of a beam's verification run: their order, descriptions and
// coefficients, and the kmod of each.
//
// The run's load list starts with the nine automatic loads, in this order: self weight, floor
// weight, the four wind loads (left type 1, right type 1, left type 2, right type 2) and the
// three snow loads (without wind, with wind case I, with wind case II); the user's loads and the
// seismic loads follow. The families of combinations are appended in this order:
// quasi-permanent (9), fire (9), seismic (4), long-term timber (one per partial-factor set),
// frequent and characteristic (one per scenario and pivot load each), fundamental (the
// characteristic columns once per partial-factor set).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/carsol.h"
#include "engine/risultati.h"
#include "foundations/carico.h"
#include "tables/gammaper.h"
#include "tables/kmod.h"
#include "tables/psiper.h"

namespace borvak {

/// The number of automatic loads at the head of a run's load list.
inline constexpr std::size_t kCarichiAutomatici = 9;

/// The nine wind and snow scenarios; their texts end the descriptions built from them.
inline constexpr const char *kScenari[9] = {
    "Vento sinistro di Tipo 1, Neve di Tipo 2", "Vento sinistro di Tipo 1, Neve di Tipo 1",
    "Vento destro di Tipo 1, Neve di Tipo 2",   "Vento destro di Tipo 1, Neve di Tipo 1",
    "Vento sinistro di Tipo 2, Neve di Tipo 2", "Vento sinistro di Tipo 2, Neve di Tipo 1",
    "Vento destro di Tipo 2, Neve di Tipo 2",   "Vento destro di Tipo 2, Neve di Tipo 1",
    "Senza Vento, Neve in assenza di vento"};

/// The families of loads by the first letter of their category, ignoring case: permanent (G),
/// variable (Q), prestressing (P), seismic (E).
bool FamigliaG(const TCarico &c);
bool FamigliaQ(const TCarico &c);
bool FamigliaP(const TCarico &c);
bool FamigliaE(const TCarico &c);

/// Whether load j takes part in scenario k: the wind and snow loads (rows 2 to 8) only in their
/// scenarios, every other load in all of them.
bool Presente(std::size_t j, std::size_t k);

/// The combinations of a run.
struct TCombinazioni {
  TMatrice coefficienti;                      ///< one row per load, one column per combination
  std::vector<std::string> descrizioni;       ///< one per column
  std::vector<FamigliaCombinazione> famiglie; ///< one per column, as generated
};

/// Generates every family in order for the load list (automatic loads first). `categorie` is
/// the working list of load categories, `gamma` the partial-factor sets. Throws ErroreVerifica
/// (without an element name) when there is no partial-factor set or when the list is shorter
/// than the automatic loads.
TCombinazioni GeneraCombinazioni(std::span<const TCarico> carichi,
                                 std::span<const TPsiper> categorie,
                                 std::span<const TGammaPer> gamma);

/// The rank of a duration class: "permanente" 0, "lunga durata" 1, "media durata" 2,
/// "breve durata" 3, "istantaneo" 4 (exact texts); -1 for any other text.
int RangoDurata(std::string_view durata);

/// The kmod of every combination and the load that decides it: among the loads that act in it
/// (a non-zero coefficient and an intensity that is not null), the one of highest duration rank
/// (the first on ties); load 0 when every such load is permanent or there is none. Every load
/// must have a ranked duration.
void KmodCombinazioni(const TMatrice &coefficienti, std::span<const TCarico> carichi,
                      const TKmod &kmod, std::vector<double> &kmodCombinazione,
                      std::vector<int> &caricoKmod);

} // namespace borvak
