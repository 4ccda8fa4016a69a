/*
 * Tests for the piecewise diagram TCarSol, the result set TcalcResult_set and TMatrice. Azzera
 * turns the diagram into one zero piece over a range, and each AggiungiSuIntervallo call adds a
 * function on a sub-interval, splitting a piece only where a new end falls inside it. The
 * result-set tests follow the order a run uses: ImpostaRighe, Inizializza, then DividiValori and
 * NumeraDaUno, then the checks EsitoGlobale and DescrizioneCombinazione. CopiaIn on both classes
 * fills a unique_ptr with an equal copy.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/calcresult.h"
#include "engine/carsol.h"

namespace borvak {
namespace {

// A single coefficient makes the piece constant, so Verifica can read its value at abscissa 0.
TFunzioneLineare Costante(double v) {
  TFunzioneLineare f;
  f.K = {v};
  return f;
}

struct Pezzo {
  double s, e, v;
};

// Ends are compared exactly because a split reuses the endpoint it was given, with no arithmetic
// on it.
void Verifica(const TCarSol &d, const std::vector<Pezzo> &attesi) {
  ASSERT_EQ(d.size(), attesi.size());
  ASSERT_EQ(d.intervalli.size(), attesi.size());
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_EQ(d.intervalli[i].first, attesi[i].s) << "pezzo " << i;
    EXPECT_EQ(d.intervalli[i].second, attesi[i].e) << "pezzo " << i;
    EXPECT_EQ(d.funzioni[i].Valuta(0), attesi[i].v) << "pezzo " << i;
  }
}

TEST(TCarSol, AggiuntePerIntervalliSpezzanoSoloDentroIPezzi) {
  TCarSol d;
  d.Azzera(0, 10);
  d.AggiungiSuIntervallo(Costante(5), 2, 4);
  Verifica(d, {{0, 2, 0}, {2, 4, 5}, {4, 10, 0}});
  // 0 and 4 are boundaries already: nothing is split.
  d.AggiungiSuIntervallo(Costante(1), 0, 4);
  Verifica(d, {{0, 2, 1}, {2, 4, 6}, {4, 10, 0}});
  // Adding 2 on [0, 3]: piece [0, 2] goes 1 → 3, and [2, 4] is split at 3 into 8 on [2, 3] and 6
  // on [3, 4].
  d.AggiungiSuIntervallo(Costante(2), 0, 3);
  Verifica(d, {{0, 2, 3}, {2, 3, 8}, {3, 4, 6}, {4, 10, 0}});
  // Both ends inside one piece: it becomes three.
  d.AggiungiSuIntervallo(Costante(7), 5, 6);
  Verifica(d, {{0, 2, 3}, {2, 3, 8}, {3, 4, 6}, {4, 5, 0}, {5, 6, 7}, {6, 10, 0}});
  // Both ends inside different pieces, across a whole piece.
  d.AggiungiSuIntervallo(Costante(1), 2.5, 5.5);
  Verifica(d, {{0, 2, 3},
               {2, 2.5, 8},
               {2.5, 3, 9},
               {3, 4, 7},
               {4, 5, 1},
               {5, 5.5, 8},
               {5.5, 6, 7},
               {6, 10, 0}});
}

TEST(TCarSol, IntervalliVuotiEFunzioniSenzaCoefficientiNonCambianoNulla) {
  TCarSol d;
  d.Azzera(0, 10);
  const TCarSol prima = d;
  // An empty interval (4, 4), a reversed one (5, 4) and a function with no coefficients all leave
  // the diagram equal to its copy.
  d.AggiungiSuIntervallo(Costante(3), 4, 4);
  d.AggiungiSuIntervallo(Costante(3), 5, 4);
  d.AggiungiSuIntervallo(TFunzioneLineare{}, 1, 2);
  EXPECT_EQ(d, prima);

  // A diagram never zeroed takes any interval as its only piece.
  TCarSol vuoto;
  vuoto.AggiungiSuIntervallo(Costante(3), 1, 2);
  Verifica(vuoto, {{1, 2, 3}});
}

TEST(TCarSol, LeFunzioniSiSommanoCoefficientePerCoefficiente) {
  TCarSol d;
  d.Azzera(0, 10);
  TFunzioneLineare retta;
  retta.K = {1, 2};
  d.AggiungiSuIntervallo(retta, 0, 10);
  TFunzioneLineare parabola;
  parabola.K = {0, 0, 3};
  // Coefficients add by power: {1, 2} + {0, 0, 3} = {1, 2, 3} on [0, 5], while [5, 10] keeps the
  // line.
  d.AggiungiSuIntervallo(parabola, 0, 5);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d.funzioni[0].K, (Coefficienti{1, 2, 3}));
  EXPECT_EQ(d.funzioni[1].K, (Coefficienti{1, 2}));
}

TEST(TCarSol, UnIntervalloFuoriDalDiagrammaEUnErrore) {
  TCarSol d;
  d.Azzera(0, 10);
  // Ends outside the range set by Azzera throw instead of widening the diagram.
  EXPECT_THROW(d.AggiungiSuIntervallo(Costante(1), -0.5, 2), std::invalid_argument);
  EXPECT_THROW(d.AggiungiSuIntervallo(Costante(1), 8, 10.5), std::invalid_argument);
}

TEST(TcalcResult_set, InizializzaNumeraEDivide) {
  TcalcResult_set r;
  r.ImpostaRighe(9);
  EXPECT_FALSE(r.righe[0].verificata); // new rows are zero-filled
  r.Inizializza();
  for (const TRigaRisultato &riga : r.righe) {
    EXPECT_EQ(riga, TRigaRisultato{});
  }
  EXPECT_EQ(r.distanza, 2147483647.0);
  EXPECT_EQ(r.minutiFuoco, 2147483647);

  r.righe[0] = {10, 4, 2.5, false, 3, 1.5};
  r.righe[8].combinazione = 1;
  r.combFuoco = 4;
  // Rows 0 to 6 have valore and limite divided by 2 (10 → 5, 4 → 2), while rapporto stays 2.5.
  r.DividiValori(0, 6, 2);
  EXPECT_EQ(r.righe[0].valore, 5);
  EXPECT_EQ(r.righe[0].limite, 2);
  EXPECT_EQ(r.righe[0].rapporto, 2.5);
  r.DividiValori(3, 2, 2); // last < first: nothing
  EXPECT_EQ(r.righe[0].valore, 5);

  // Each combination index and combFuoco gain 1 (3 → 4, 0 → 1, 1 → 2, 4 → 5), and numerazioneDa1
  // stops a second call from adding again.
  r.NumeraDaUno();
  r.NumeraDaUno(); // only once
  EXPECT_EQ(r.righe[0].combinazione, 4);
  EXPECT_EQ(r.righe[1].combinazione, 1);
  EXPECT_EQ(r.righe[8].combinazione, 2);
  EXPECT_EQ(r.combFuoco, 5);
  EXPECT_TRUE(r.numerazioneDa1);
}

TEST(TcalcResult_set, EsitoGlobaleERapportoMassimo) {
  TcalcResult_set r;
  r.ImpostaRighe(9);
  r.Inizializza();
  r.minutiFuoco = 30;
  EXPECT_TRUE(r.EsitoGlobale(30));
  EXPECT_FALSE(r.EsitoGlobale(31));
  r.minutiFuoco = 29;
  EXPECT_FALSE(r.EsitoGlobale(30));
  EXPECT_EQ(r.RapportoMassimo(), 0);
  r.righe[4].rapporto = 1.2;
  r.righe[4].verificata = false;
  // A row with rapporto 1.2 and verificata false fails the set even with 60 fire minutes.
  r.minutiFuoco = 60;
  EXPECT_FALSE(r.EsitoGlobale(30));
  EXPECT_EQ(r.RapportoMassimo(), 1.2);

  // With no rows the outcome depends only on minutiFuoco against the required minutes.
  TcalcResult_set senzaRighe;
  senzaRighe.minutiFuoco = 10;
  EXPECT_TRUE(senzaRighe.EsitoGlobale(10));
  EXPECT_FALSE(senzaRighe.EsitoGlobale(11));
}

TEST(TcalcResult_set, DescrizioneCombinazione) {
  const std::vector<std::string> elenco = {"c0", "c1", "c2", "c3"};
  TcalcResult_set r;
  r.ImpostaRighe(9);
  r.Inizializza();
  r.TitoliTravePiana();
  ASSERT_EQ(r.titoli.size(), 9u);
  EXPECT_EQ(r.Titolo(0), "Verifica a taglio (7.1.1)");
  EXPECT_EQ(r.Titolo(8), "Verifica della freccia differita");
  EXPECT_EQ(r.Titolo(9), "");
  r.righe[2].combinazione = 1;
  r.combFuoco = 3;
  EXPECT_EQ(r.DescrizioneCombinazione(elenco, 2), "c1");
  EXPECT_EQ(r.DescrizioneCombinazione(elenco, 100), "c3");
  EXPECT_EQ(r.DescrizioneCombinazione(elenco, 9), "");
  r.NumeraDaUno();
  // After NumeraDaUno the same descriptions come back, so the lookup takes the added 1 away again.
  EXPECT_EQ(r.DescrizioneCombinazione(elenco, 2), "c1");
  EXPECT_EQ(r.DescrizioneCombinazione(elenco, 100), "c3");
  r.righe[5].combinazione = 40; // outside the list
  EXPECT_EQ(r.DescrizioneCombinazione(elenco, 5), "");

  TcalcResult_set rastremata;
  rastremata.TitoliTraveRastremata();
  ASSERT_EQ(rastremata.titoli.size(), 13u);
  EXPECT_EQ(rastremata.Titolo(5),
            "Verifica delle tensioni longitudianli di flessione all'intradosso (7.1.6)");

  std::unique_ptr<TcalcResult_set> copia;
  r.CopiaIn(copia);
  ASSERT_TRUE(copia);
  EXPECT_EQ(*copia, r);
}

TEST(TMatrice, CopiaIn) {
  TMatrice m;
  m.righe = {{1, 2, 3}, {4, 5, 6}};
  std::unique_ptr<TMatrice> copia;
  m.CopiaIn(copia);
  ASSERT_TRUE(copia);
  EXPECT_EQ(*copia, m);
  EXPECT_EQ(copia->Righe(), 2u);
  EXPECT_EQ(copia->Colonne(), 3u);
  // Indexing is (row, column): row 1, column 2 is 6.
  EXPECT_EQ((*copia)(1, 2), 6);
}

} // namespace
} // namespace borvak
