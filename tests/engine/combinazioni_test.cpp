#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dati_prova.h"
#include "engine/combinazioni.h"
#include "engine/errore.h"

namespace borvak {
namespace {

using test::Concentrato;
using test::Distribuito;
using test::TabelleStandard;
using test::TravePiana;

/// The run's load list of a beam: automatic loads, the user's, the seismic ones.
std::vector<TCarico> Elenco(const TDatiTravePiana &d) {
  std::vector<TCarico> c = CarichiAutomatici(d);
  for (TCarico u : d.carichi) {
    u.manuale = true;
    c.push_back(u);
  }
  for (const TCarico &s : CarichiSismici(d)) {
    c.push_back(s);
  }
  return c;
}

std::size_t Inizio(const TCombinazioni &t, const std::string &prefisso) {
  for (std::size_t c = 0; c < t.descrizioni.size(); ++c) {
    if (t.descrizioni[c].starts_with(prefisso)) {
      return c;
    }
  }
  return t.descrizioni.size();
}

std::size_t Conta(const TCombinazioni &t, const std::string &prefisso) {
  std::size_t n = 0;
  for (const std::string &d : t.descrizioni) {
    n += d.starts_with(prefisso) ? 1 : 0;
  }
  return n;
}

const char *kQP = "Combinazione quasi permanente";
const char *kFuoco = "Combinazione Eccezionale - Fuoco";
const char *kSisma = "Combinazione Sismica";
const char *kLunga = "Combinazione di lunga durata";
const char *kFrequente = "Combinazione caratteristica frequente";
const char *kRara = "Combinazione caratteristica rara";
const char *kFondamentale = "Combinazione fondamentale";

TEST(Combinazioni, SenzaCarichiUtenteUndiciCarichiEDiciassettePivot) {
  const TTabelleVerifica t = TabelleStandard();
  ASSERT_EQ(t.gamma.size(), 2u); // A1-S and A1-F
  const std::vector<TCarico> carichi = Elenco(TravePiana());
  ASSERT_EQ(carichi.size(), 11u);
  const TCombinazioni c = GeneraCombinazioni(carichi, t.categorie, t.gamma);
  // Scenarios 0 to 7 each have one wind and one snow load, scenario 8 one snow load: P = 17.
  EXPECT_EQ(Conta(c, kQP), 9u);
  EXPECT_EQ(Conta(c, kFuoco), 9u);
  EXPECT_EQ(Conta(c, kSisma), 4u);
  EXPECT_EQ(Conta(c, kLunga), 2u);
  EXPECT_EQ(Conta(c, kFrequente), 17u);
  EXPECT_EQ(Conta(c, kRara), 17u);
  EXPECT_EQ(Conta(c, kFondamentale), 34u);
  EXPECT_EQ(c.descrizioni.size(), 22u + 2u + 2u * 17u + 17u * 2u);
  ASSERT_EQ(c.coefficienti.Righe(), 11u);
  EXPECT_EQ(c.coefficienti.Colonne(), c.descrizioni.size());

  // The families in order.
  EXPECT_EQ(Inizio(c, kQP), 0u);
  EXPECT_EQ(Inizio(c, kFuoco), 9u);
  EXPECT_EQ(Inizio(c, kSisma), 18u);
  EXPECT_EQ(Inizio(c, kLunga), 22u);
  EXPECT_EQ(Inizio(c, kFrequente), 24u);
  EXPECT_EQ(Inizio(c, kRara), 41u);
  EXPECT_EQ(Inizio(c, kFondamentale), 58u);

  EXPECT_EQ(c.descrizioni[0], "Combinazione quasi permanente (SLE effetti a lungo termine), "
                              "Vento sinistro di Tipo 1, Neve di Tipo 2");
  EXPECT_EQ(c.descrizioni[17], "Combinazione Eccezionale - Fuoco, Senza Vento, Neve in assenza "
                               "di vento");
  EXPECT_EQ(c.descrizioni[23], "Combinazione di lunga durata specifica per il legno, "
                               "Permutazione di Gamma: A1-F");
  // Scenario 0: pivots wind left type 1 (row 2), then snow with wind case II (row 8).
  EXPECT_EQ(c.descrizioni[24], "Combinazione caratteristica frequente (SLE reversibili), Vento "
                               "sinistro di Tipo 1, Neve di Tipo 2, Carico Pivot : Vento sx, "
                               "comb. 1");
  EXPECT_TRUE(c.descrizioni[25].ends_with("Pivot : NEVE (<=1000 m. s.l.m.), con vento, II caso"));
  EXPECT_EQ(c.descrizioni[58], "Combinazione fondamentale (SLU), Vento sinistro di Tipo 1, Neve "
                               "di Tipo 2, Carico Pivot : Vento sx, comb. 1.  Permutazione di "
                               "Gamma: A1-S");
  // Two partial-factor sets: the first 17 fundamental columns use set 0, the next 17 set 1.
  const std::string base = c.descrizioni[58].substr(0, c.descrizioni[58].size() - 4);
  EXPECT_EQ(c.descrizioni[58 + 17], base + "A1-F");
}

TEST(Combinazioni, Coefficienti) {
  const TTabelleVerifica t = TabelleStandard();
  TDatiTravePiana d = TravePiana();
  d.carichi = {Distribuito(0, 10, 100, 0, 90, "QA"), Distribuito(0, 10, 50, 0, 90, "G2"),
               Concentrato(5, 10, 90, "QH")};
  const std::vector<TCarico> carichi = Elenco(d);
  ASSERT_EQ(carichi.size(), 14u);
  const TCombinazioni c = GeneraCombinazioni(carichi, t.categorie, t.gamma);
  const TMatrice &k = c.coefficienti;
  // Rows: 0 G1T, 1 G2S, 2-5 wind, 6-8 snow, 9 QA user, 10 G2 user, 11 QH user, 12 E0H, 13 E0V.

  // Quasi-permanent, scenario 0: G → 1; QA present → psi2 0.3; wind psi2 0, snow QN psi2 0;
  // absent wind rows → 0; E → 0.
  EXPECT_EQ(k(0, 0), 1);
  EXPECT_EQ(k(1, 0), 1);
  EXPECT_EQ(k(2, 0), 0);
  EXPECT_EQ(k(9, 0), 0.3);
  EXPECT_EQ(k(10, 0), 1);
  EXPECT_EQ(k(11, 0), 0);
  EXPECT_EQ(k(13, 0), 0);
  // Fire columns copy the quasi-permanent ones.
  for (std::size_t j = 0; j < k.Righe(); ++j) {
    for (std::size_t s = 0; s < 9; ++s) {
      EXPECT_EQ(k(j, 9 + s), k(j, s));
    }
  }

  // Seismic: QA has sisma TRUE → psi2; QH has it FALSE → 0; G → 1; E0V +1 −1 +1 −1;
  // E0H +1 +1 −1 −1.
  const std::size_t s0 = Inizio(c, kSisma);
  const double e0v[4] = {1, -1, 1, -1};
  const double e0h[4] = {1, 1, -1, -1};
  for (std::size_t s = 0; s < 4; ++s) {
    EXPECT_EQ(k(9, s0 + s), 0.3);
    EXPECT_EQ(k(11, s0 + s), 0);
    EXPECT_EQ(k(0, s0 + s), 1);
    EXPECT_EQ(k(13, s0 + s), e0v[s]);
    EXPECT_EQ(k(12, s0 + s), e0h[s]);
    EXPECT_EQ(k(2, s0 + s), 0); // QV has sisma FALSE
  }

  // Long-term timber: G1 → gammaG1, G2 → gammaG2, anything else 0.
  const std::size_t l0 = Inizio(c, kLunga);
  EXPECT_EQ(k(0, l0), 1.3);
  EXPECT_EQ(k(1, l0), 1.5);
  EXPECT_EQ(k(10, l0), 1.5);
  EXPECT_EQ(k(9, l0), 0);
  EXPECT_EQ(k(0, l0 + 1), 1.0);
  EXPECT_EQ(k(1, l0 + 1), 0.0);

  // Scenario 0 pivots: VS1 (row 2), NV2 (row 8), QA (row 9), QH (row 11).
  const std::size_t f0 = Inizio(c, kFrequente);
  EXPECT_NE(c.descrizioni[f0 + 2].find("Pivot : Distribuito"), std::string::npos);
  // Frequent, pivot QA: QA psi1 0.5; wind present psi2 0; QH psi2 0; G and P → 1; E → 0.
  EXPECT_EQ(k(9, f0 + 2), 0.5);
  EXPECT_EQ(k(2, f0 + 2), 0.0);
  EXPECT_EQ(k(3, f0 + 2), 0.0); // absent
  EXPECT_EQ(k(0, f0 + 2), 1);
  EXPECT_EQ(k(13, f0 + 2), 0);
  // Frequent, pivot VS1: wind psi1 0.2, QA psi2 0.3.
  EXPECT_EQ(k(2, f0), 0.2);
  EXPECT_EQ(k(9, f0), 0.3);

  // Characteristic, pivot VS1: pivot 1, QA psi0 0.7, snow NV2 psi0 0.5, QH psi0 0.
  const std::size_t r0 = Inizio(c, kRara);
  EXPECT_EQ(k(2, r0), 1);
  EXPECT_EQ(k(9, r0), 0.7);
  EXPECT_EQ(k(8, r0), 0.5);
  EXPECT_EQ(k(7, r0), 0); // NV1 absent from scenario 0
  EXPECT_EQ(k(11, r0), 0);
  EXPECT_EQ(k(10, r0), 1);

  // Fundamental: G1 γG1·base, G2 γG2·base, Q γQ·base, E 0; the second block uses set A1-F.
  const std::size_t u0 = Inizio(c, kFondamentale);
  const std::size_t nb = Conta(c, kRara);
  EXPECT_EQ(k(0, u0), 1.3 * 1);
  EXPECT_EQ(k(1, u0), 1.5 * 1);
  EXPECT_EQ(k(10, u0), 1.5 * 1);
  EXPECT_EQ(k(2, u0), 1.5 * 1);
  EXPECT_EQ(k(9, u0), 1.5 * 0.7);
  EXPECT_EQ(k(13, u0), 0);
  EXPECT_EQ(k(1, u0 + nb), 0.0);
  EXPECT_EQ(k(0, u0 + nb), 1.0);
  EXPECT_EQ(k(9, u0 + nb), 1.5 * 0.7);
}

TEST(Combinazioni, LeFamiglieIgnoranoMaiuscoleMaGliNomiEsattiRestanoEsatti) {
  const TTabelleVerifica t = TabelleStandard();
  TDatiTravePiana d = TravePiana();
  // A user category stored as typed: "qa" is the variable category QA.
  d.carichi = {Distribuito(0, 10, 100, 0, 90, "qa"), Distribuito(0, 10, 50, 0, 90, "g2")};
  const TCombinazioni c = GeneraCombinazioni(Elenco(d), t.categorie, t.gamma);
  const TMatrice &k = c.coefficienti;
  EXPECT_EQ(k(9, 0), 0.3);                 // quasi-permanent with psi2
  EXPECT_EQ(k(9, Inizio(c, kSisma)), 0.3); // seismic
  EXPECT_EQ(k(10, 0), 1);                  // "g2" is a G load
  EXPECT_EQ(k(9, Inizio(c, kFondamentale)), 1.5 * 0.7);
  // "g2" is not the exact category "G2" of the long-term and fundamental factors.
  EXPECT_EQ(k(10, Inizio(c, kLunga)), 0);
  EXPECT_EQ(k(10, Inizio(c, kFondamentale)), 0);
  // "qa" is a pivot like any Q load: 17 + 9 pivots.
  EXPECT_EQ(Conta(c, kRara), 26u);
}

TEST(Combinazioni, NeveAMilleMetriEAppenaSopra) {
  TDatiTravePiana d = TravePiana();
  d.altitudineNeve = 1000;
  std::vector<TCarico> a = CarichiAutomatici(d);
  EXPECT_EQ(a[6].cat, "QN");
  EXPECT_EQ(a[6].durata, "breve durata");
  EXPECT_EQ(a[6].nome, "NEVE (<=1000 m. s.l.m.), senza vento");
  EXPECT_EQ(a[8].nome, "NEVE (<=1000 m. s.l.m.), con vento, II caso");
  d.altitudineNeve = 1000.001;
  a = CarichiAutomatici(d);
  for (std::size_t j = 6; j < 9; ++j) {
    EXPECT_EQ(a[j].cat, "QP");
    EXPECT_EQ(a[j].durata, "media durata");
  }
  EXPECT_EQ(a[7].nome, "NEVE (>1000 m. s.l.m.), con vento, I caso");
}

TEST(Combinazioni, CarichiAutomaticiESismici) {
  TDatiTravePiana d = TravePiana();
  d.travinter = 2.5;
  d.vento = {-30, 12, 8, -4};
  d.neve = {80, 64, 40};
  d.pesoSolaio = 150;
  const std::vector<TCarico> a = CarichiAutomatici(d);
  ASSERT_EQ(a.size(), 9u);
  // Self weight B·H·pk = 0.2 · 0.45 · 385 = 34.65.
  EXPECT_DOUBLE_EQ(a[0].F.K[0], 34.65);
  EXPECT_EQ(a[0].F.K.size(), 2u);
  EXPECT_EQ(a[0].acronimo, "G1T");
  // The floor weight is per unit area: the beam carries it over its spacing, 2.5 · 150.
  EXPECT_EQ(a[1].F.K[0], 375);
  // Wind and snow are multiplied by the spacing; wind acts on the upper edge.
  EXPECT_EQ(a[2].F.K[0], 2.5 * -30);
  EXPECT_EQ(a[5].F.K[0], 2.5 * -4);
  EXPECT_EQ(a[2].F.Sys.Ori.Y, 0.45);
  EXPECT_EQ(a[2].acronimo, "VS1");
  EXPECT_EQ(a[5].acronimo, "VD2");
  EXPECT_EQ(a[7].F.K[0], 2.5 * 64);
  EXPECT_TRUE(a[6].F.Sys.IsZero());
  for (const TCarico &c : a) {
    EXPECT_EQ(c.Zi, 0);
    EXPECT_EQ(c.Zf, 10);
    EXPECT_FALSE(c.manuale);
  }
  const std::vector<TCarico> s = CarichiSismici(d);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].acronimo, "E0H");
  EXPECT_TRUE(s[0].IsNullo());
  EXPECT_EQ(s[0].A, 0);
  EXPECT_EQ(s[1].acronimo, "E0V");
  EXPECT_DOUBLE_EQ(s[1].F.K[0], 0.007 * 34.65);
}

TEST(Combinazioni, KmodDecisoDalCaricoPiuBreve) {
  const TTabelleVerifica t = TabelleStandard();
  TDatiTravePiana d = TravePiana();
  d.vento = {-30, 20, -15, 10};
  d.neve = {80, 60, 40};
  d.carichi = {Distribuito(0, 10, 100, 0, 90, "QA", "lunga durata"),
               Distribuito(0, 10, 100, 0, 90, "QB", "lunga durata")};
  const std::vector<TCarico> carichi = Elenco(d);
  const TCombinazioni c = GeneraCombinazioni(carichi, t.categorie, t.gamma);
  TKmod kmod;
  kmod.kmod = {0.6, 0.7, 0.8, 0.9, 1.1};
  std::vector<double> valori;
  std::vector<int> decisori;
  KmodCombinazioni(c.coefficienti, carichi, kmod, valori, decisori);
  ASSERT_EQ(valori.size(), c.descrizioni.size());
  // Quasi-permanent, scenario 0: G loads and the two user loads (lunga durata, psi2 0.3; the
  // first in load order wins the tie); wind and snow have psi2 0.
  EXPECT_EQ(decisori[0], 9);
  EXPECT_EQ(valori[0], 0.7);
  // Long-term combination: only G1 and G2, all permanent → load 0 and the permanent kmod.
  const std::size_t l0 = Inizio(c, kLunga);
  EXPECT_EQ(decisori[l0], 0);
  EXPECT_EQ(valori[l0], 0.6);
  // Seismic: the horizontal seismic load (row 11) has a coefficient but a null intensity; the
  // vertical one (row 12) is instantaneous and decides.
  EXPECT_EQ(decisori[Inizio(c, kSisma)], 12);
  EXPECT_EQ(valori[Inizio(c, kSisma)], 1.1);
  // Characteristic with the wind pivot: wind is instantaneous.
  EXPECT_EQ(decisori[Inizio(c, kRara)], 2);
  EXPECT_EQ(valori[Inizio(c, kRara)], 1.1);
  // Characteristic with the snow pivot of scenario 0 (row 8, breve durata), wind present with
  // psi0 0.6: the wind still decides.
  EXPECT_EQ(decisori[Inizio(c, kRara) + 1], 2);

  EXPECT_EQ(RangoDurata("permanente"), 0);
  EXPECT_EQ(RangoDurata("istantaneo"), 4);
  EXPECT_EQ(RangoDurata("Permanente"), -1);
}

// A wind load of null intensity (pressure 0 on the beam's pitch) does not act: it does not give
// its instantaneous kmod to the combinations in which it has a coefficient.
TEST(Combinazioni, UnCaricoNulloNonDecideIlKmod) {
  const TTabelleVerifica t = TabelleStandard();
  TDatiTravePiana d = TravePiana(); // no wind, no snow
  d.carichi = {Distribuito(0, 10, 100, 0, 90, "QA", "media durata")};
  const std::vector<TCarico> carichi = Elenco(d);
  const TCombinazioni c = GeneraCombinazioni(carichi, t.categorie, t.gamma);
  TKmod kmod;
  kmod.kmod = {0.6, 0.7, 0.8, 0.9, 1.1};
  std::vector<double> valori;
  std::vector<int> decisori;
  KmodCombinazioni(c.coefficienti, carichi, kmod, valori, decisori);
  // Fundamental, scenario 0, pivot the null wind VS1: the user load (media durata) decides.
  const std::size_t f0 = Inizio(c, kFondamentale);
  EXPECT_NE(c.coefficienti(2, f0), 0);
  EXPECT_EQ(decisori[f0], 9);
  EXPECT_EQ(valori[f0], 0.8);
}

TEST(Combinazioni, SenzaCoefficientiParzialiNonSiFormano) {
  const TTabelleVerifica t = TabelleStandard();
  EXPECT_THROW(GeneraCombinazioni(Elenco(TravePiana()), t.categorie, {}), ErroreVerifica);
}

// Each combination carries the family it was generated in: the families follow the text of the
// description's head, whatever names the users gave their loads.
TEST(Combinazioni, OgniCombinazioneHaLaSuaFamiglia) {
  const TTabelleVerifica t = TabelleStandard();
  TDatiTravePiana d = TravePiana();
  d.carichi = {Distribuito(0, 10, 80), Concentrato(6.5, 225)};
  d.carichi[0].nome = "Carico permanente di cantiere rara";
  d.carichi[1].nome = "Pannelli di protezione dal fuoco";
  const TCombinazioni c = GeneraCombinazioni(Elenco(d), t.categorie, t.gamma);
  ASSERT_EQ(c.famiglie.size(), c.descrizioni.size());
  const std::pair<const char *, FamigliaCombinazione> kTeste[] = {
      {kQP, FamigliaCombinazione::QuasiPermanente},
      {kFuoco, FamigliaCombinazione::Fuoco},
      {kSisma, FamigliaCombinazione::Sismica},
      {kLunga, FamigliaCombinazione::LungaDurata},
      {kFrequente, FamigliaCombinazione::Frequente},
      {kRara, FamigliaCombinazione::Rara},
      {kFondamentale, FamigliaCombinazione::Fondamentale}};
  std::size_t contate = 0;
  for (const auto &[testa, famiglia] : kTeste) {
    for (std::size_t k = 0; k < c.descrizioni.size(); ++k) {
      if (c.descrizioni[k].starts_with(testa)) {
        EXPECT_EQ(c.famiglie[k], famiglia) << k << ": " << c.descrizioni[k];
        ++contate;
      }
    }
  }
  EXPECT_EQ(contate, c.descrizioni.size());
  EXPECT_EQ(std::count(c.famiglie.begin(), c.famiglie.end(), FamigliaCombinazione::Fuoco), 9);
}

TEST(Combinazioni, NomiDelleFamiglie) {
  EXPECT_EQ(NomeFamiglia(FamigliaCombinazione::QuasiPermanente), "quasi permanente");
  EXPECT_EQ(NomeFamiglia(FamigliaCombinazione::Fuoco), "fuoco");
  EXPECT_EQ(NomeFamiglia(FamigliaCombinazione::Fondamentale), "fondamentale");
  EXPECT_TRUE(FamigliaUltima(FamigliaCombinazione::Sismica));
  EXPECT_TRUE(FamigliaUltima(FamigliaCombinazione::LungaDurata));
  EXPECT_FALSE(FamigliaUltima(FamigliaCombinazione::Rara));
  EXPECT_FALSE(FamigliaUltima(FamigliaCombinazione::Fuoco));
}

} // namespace
} // namespace borvak
