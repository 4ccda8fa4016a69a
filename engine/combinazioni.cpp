/*
 * Builds the load-combination table of a beam, with one row per load and one column per
 * combination. Columns come in a fixed order: 9 quasi-permanent, 9 fire, 4 seismic, one long-term
 * column per gamma set, frequent and rare columns per scenario-and-pivot pair, then fundamental
 * columns per pivot and gamma set. A load's family comes from the first letter of its category,
 * and Presente ties the loads at indices 2 to 8 to the nine scenarios. KmodCombinazioni then reads
 * the finished table to choose, for each column, the load whose duration sets kmod.
 */
#include "engine/combinazioni.h"

#include <algorithm>
#include <cctype>

#include "engine/errore.h"

namespace borvak {

namespace {

bool IniziaCon(const TCarico &c, char lettera) {
  // The match ignores case, so "q1" and "Q1" are both family Q. An empty category matches no
  // family.
  return !c.cat.empty() &&
         std::toupper(static_cast<unsigned char>(c.cat[0])) == static_cast<unsigned char>(lettera);
}

/// Appends one column to every row.
void AggiungiColonna(TCombinazioni &t, const std::vector<double> &colonna,
                     FamigliaCombinazione famiglia, std::string descrizione) {
  // Every row gains one entry, so all rows keep the column count that Colonne reads from the first
  // row. colonna needs at least as many entries as there are rows.
  for (std::size_t j = 0; j < t.coefficienti.righe.size(); ++j) {
    t.coefficienti.righe[j].push_back(colonna[j]);
  }
  t.descrizioni.push_back(std::move(descrizione));
  t.famiglie.push_back(famiglia);
}

struct FattoriPsi {
  double psi0, psi1, psi2;
  bool sisma;
};

} // namespace

bool FamigliaG(const TCarico &c) { return IniziaCon(c, 'G'); }
bool FamigliaQ(const TCarico &c) { return IniziaCon(c, 'Q'); }
bool FamigliaP(const TCarico &c) { return IniziaCon(c, 'P'); }
bool FamigliaE(const TCarico &c) { return IniziaCon(c, 'E'); }

bool Presente(std::size_t j, std::size_t k) {
  // Each of indices 2 to 8 is present only in some of the scenarios k = 0..8. Every other index,
  // including 0, 1 and any load after them, is present in all. Example: index 7 is present in
  // scenarios 1, 3, 5 and 7, and index 6 only in scenario 8.
  switch (j) {
  case 2:
    return k == 0 || k == 1;
  case 3:
    return k == 2 || k == 3;
  case 4:
    return k == 4 || k == 5;
  case 5:
    return k == 6 || k == 7;
  case 6:
    return k == 8;
  case 7:
    return k == 1 || k == 3 || k == 5 || k == 7;
  case 8:
    return k == 0 || k == 2 || k == 4 || k == 6;
  default:
    return true;
  }
}

TCombinazioni GeneraCombinazioni(std::span<const TCarico> carichi,
                                 std::span<const TPsiper> categorie,
                                 std::span<const TGammaPer> gamma) {
  const std::size_t n = carichi.size();
  // The automatic loads must lead the list because Presente keys on their positions.
  if (n < kCarichiAutomatici) {
    throw ErroreVerifica("l'elenco dei carichi non contiene i carichi automatici.");
  }
  if (gamma.empty()) {
    throw ErroreVerifica("non è definito alcun insieme di coefficienti parziali (gamma): "
                         "impossibile formare le combinazioni di carico.");
  }
  // The psi factors and the seismic flag are looked up once per load and reused by every column.
  std::vector<FattoriPsi> psi(n);
  for (std::size_t j = 0; j < n; ++j) {
    psi[j] = {borvak::Psi(categorie, carichi[j].cat, 0), borvak::Psi(categorie, carichi[j].cat, 1),
              borvak::Psi(categorie, carichi[j].cat, 2), SismaCategoria(categorie, carichi[j].cat)};
  }

  TCombinazioni t;
  t.coefficienti.righe.assign(n, {});
  std::vector<double> col(n);

  // Quasi-permanent, then fire with the same coefficients.
  std::vector<std::vector<double>> quasiPermanenti;
  for (std::size_t k = 0; k < 9; ++k) {
    for (std::size_t j = 0; j < n; ++j) {
      const TCarico &c = carichi[j];
      if (FamigliaG(c) || FamigliaP(c)) {
        col[j] = 1;
      } else if (FamigliaQ(c)) {
        // Only this family of columns turns a psi2 above 1 into 0. The seismic and frequent
        // columns use psi2 as it stands.
        col[j] = Presente(j, k) ? (psi[j].psi2 > 1 ? 0.0 : psi[j].psi2) : 0.0;
      } else {
        col[j] = 0;
      }
    }
    quasiPermanenti.push_back(col);
    AggiungiColonna(t, col, FamigliaCombinazione::QuasiPermanente,
                    std::string("Combinazione quasi permanente (SLE effetti a lungo termine), ") +
                        kScenari[k]);
  }
  // The fire columns copy the quasi-permanent ones, so columns k and 9 + k hold equal
  // coefficients.
  for (std::size_t k = 0; k < 9; ++k) {
    AggiungiColonna(t, quasiPermanenti[k], FamigliaCombinazione::Fuoco,
                    std::string("Combinazione Eccezionale - Fuoco, ") + kScenari[k]);
  }

  // Seismic.
  static const char *const kSismiche[4] = {
      "Combinazione Sismica, Spinta orizzontale da sinistra, Spinta verticale verso il basso",
      "Combinazione Sismica, Spinta orizzontale da sinistra, Spinta verticale verso l'alto",
      "Combinazione Sismica, Spinta orizzontale da destra, Spinta verticale verso il basso",
      "Combinazione Sismica, Spinta orizzontale da destra, Spinta verticale verso l'alto"};
  for (std::size_t s = 0; s < 4; ++s) {
    for (std::size_t j = 0; j < n; ++j) {
      const TCarico &c = carichi[j];
      // Q and P loads enter a seismic column with psi2 only when their category carries the
      // seismic flag.
      if (FamigliaQ(c) || FamigliaP(c)) {
        col[j] = psi[j].psi2 * (psi[j].sisma ? 1.0 : 0.0);
      } else if (FamigliaG(c)) {
        col[j] = 1;
      } else if (c.cat == "E0" && c.acronimo == "E0V") {
        col[j] = (s == 0 || s == 2) ? 1.0 : -1.0;
      } else if (c.cat == "E0" && c.acronimo == "E0H") {
        col[j] = (s == 0 || s == 1) ? 1.0 : -1.0;
      } else {
        col[j] = 0;
      }
    }
    AggiungiColonna(t, col, FamigliaCombinazione::Sismica, kSismiche[s]);
  }

  // Long-term timber combinations.
  for (const TGammaPer &g : gamma) {
    for (std::size_t j = 0; j < n; ++j) {
      const TCarico &c = carichi[j];
      // Only the exact categories G1 and G2 get a factor. Every other load, including any other G
      // category, gets 0.
      col[j] = c.cat == "G1" ? g.gammaG1 : (c.cat == "G2" ? g.gammaG2 : 0.0);
    }
    AggiungiColonna(t, col, FamigliaCombinazione::LungaDurata,
                    "Combinazione di lunga durata specifica per il legno, Permutazione di Gamma: " +
                        g.nome);
  }

  // Frequent and characteristic: one column per scenario and pivot (a Q load present in it).
  struct Pivot {
    std::size_t k, p;
  };
  std::vector<Pivot> pivot;
  // Pivots are ordered by scenario, then by load index. The same list drives the frequent and the
  // rare columns, so the i-th column of each shares its pivot.
  for (std::size_t k = 0; k < 9; ++k) {
    for (std::size_t p = 0; p < n; ++p) {
      if (FamigliaQ(carichi[p]) && Presente(p, k)) {
        pivot.push_back({k, p});
      }
    }
  }
  // GPE runs after the psi coefficients and overrides them: G and P loads become 1 and E loads 0
  // whatever Presente gave. Loads of any other family keep their psi value.
  auto GPE = [&](std::vector<double> &v) {
    for (std::size_t j = 0; j < n; ++j) {
      if (FamigliaG(carichi[j]) || FamigliaP(carichi[j])) {
        v[j] = 1;
      } else if (FamigliaE(carichi[j])) {
        v[j] = 0;
      }
    }
  };
  for (const Pivot &pv : pivot) {
    for (std::size_t j = 0; j < n; ++j) {
      // Example with psi1 0.5 and psi2 0.3: the pivot gets 0.5, a present companion 0.3 and an
      // absent load 0.
      col[j] = j == pv.p ? psi[j].psi1 : (Presente(j, pv.k) ? psi[j].psi2 : 0.0);
    }
    GPE(col);
    AggiungiColonna(t, col, FamigliaCombinazione::Frequente,
                    std::string("Combinazione caratteristica frequente (SLE reversibili), ") +
                        kScenari[pv.k] + ", Carico Pivot : " + carichi[pv.p].nome);
  }
  std::vector<std::vector<double>> base;
  std::vector<std::string> descrizioniBase;
  for (const Pivot &pv : pivot) {
    for (std::size_t j = 0; j < n; ++j) {
      // The rare column gives the pivot 1 and present companions psi0. It is kept in base as the
      // starting point of the fundamental columns.
      col[j] = j == pv.p ? 1.0 : (Presente(j, pv.k) ? psi[j].psi0 : 0.0);
    }
    GPE(col);
    base.push_back(col);
    AggiungiColonna(t, col, FamigliaCombinazione::Rara,
                    std::string("Combinazione caratteristica rara (SLE irreversibili), ") +
                        kScenari[pv.k] + ", Carico Pivot : " + carichi[pv.p].nome);
    descrizioniBase.push_back(std::string("Combinazione fondamentale (SLU), ") + kScenari[pv.k] +
                              ", Carico Pivot : " + carichi[pv.p].nome + ". ");
  }

  // Fundamental: the characteristic columns once per partial-factor set.
  const std::size_t nb = base.size();
  // The pivot index runs fastest. With 5 pivots and 2 gamma sets, i = 7 is pivot b = 2 with gamma
  // set 1.
  for (std::size_t i = 0; i < nb * gamma.size(); ++i) {
    const std::size_t b = i % nb;
    const TGammaPer &g = gamma[i / nb];
    for (std::size_t j = 0; j < n; ++j) {
      const TCarico &c = carichi[j];
      if (c.cat == "G1") {
        // The factors multiply the rare coefficients, so a G1 load becomes gammaG1 and a companion
        // Q becomes gammaQi·psi0. Any category outside G1, G2 and the families Q and P, including
        // E, gets 0.
        col[j] = g.gammaG1 * base[b][j];
      } else if (c.cat == "G2") {
        col[j] = g.gammaG2 * base[b][j];
      } else if (FamigliaQ(c)) {
        col[j] = g.gammaQi * base[b][j];
      } else if (FamigliaP(c)) {
        col[j] = g.gammap * base[b][j];
      } else {
        col[j] = 0;
      }
    }
    AggiungiColonna(t, col, FamigliaCombinazione::Fondamentale,
                    descrizioniBase[b] + " Permutazione di Gamma: " + g.nome);
  }
  return t;
}

int RangoDurata(std::string_view durata) {
  static constexpr std::string_view kDurate[5] = {"permanente", "lunga durata", "media durata",
                                                  "breve durata", "istantaneo"};
  // Ranks run from the longest duration (0, permanent) to the shortest (4, instantaneous). Any
  // other text, including one in a different case, gives −1.
  for (int r = 0; r < 5; ++r) {
    if (durata == kDurate[r]) {
      return r;
    }
  }
  return -1;
}

void KmodCombinazioni(const TMatrice &coefficienti, std::span<const TCarico> carichi,
                      const TKmod &kmod, std::vector<double> &kmodCombinazione,
                      std::vector<int> &caricoKmod) {
  const std::size_t nc = coefficienti.Colonne();
  kmodCombinazione.assign(nc, 0);
  caricoKmod.assign(nc, 0);
  std::vector<int> rango(carichi.size());
  for (std::size_t j = 0; j < carichi.size(); ++j) {
    rango[j] = RangoDurata(carichi[j].durata);
  }
  for (std::size_t c = 0; c < nc; ++c) {
    int decisore = 0;
    int migliore = 0; // a permanent decider is replaced by load 0
    // Among the acting loads, the one with the shortest duration decides. The comparison is
    // strict, so on a tie the first load found keeps the decision, and rank −1 or 0 never wins.
    // Example: acting ranks 0, 2, 3 give rank 3.
    for (std::size_t j = 0; j < carichi.size(); ++j) {
      // A load whose intensity is null does not act in the combination and has no say in its
      // duration.
      if (coefficienti(j, c) != 0 && !carichi[j].IsNullo() && rango[j] > migliore) {
        migliore = rango[j];
        decisore = static_cast<int>(j);
      }
    }
    caricoKmod[c] = decisore;
    // When no acting load ranks above permanent, decisore stays 0 and kmod is read at load 0's
    // rank. That rank is raised to 0 when load 0's duration is unknown (−1).
    kmodCombinazione[c] = kmod.kmod[static_cast<std::size_t>(std::max(rango[decisore], 0))];
  }
}

} // namespace borvak
