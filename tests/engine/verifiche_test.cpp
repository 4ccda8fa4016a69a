#include <gtest/gtest.h>

#include <cmath>

#include "dati_prova.h"
#include "engine/scansioni.h"
#include "engine/verifiche.h"

namespace borvak {
namespace {

TFunzioneLineare Costante(double v) {
  TFunzioneLineare f;
  f.K = {v};
  return f;
}

TEST(Verifiche, UnaRigaCambiaSoloPerUnRapportoMaggiore) {
  TRigaRisultato r;
  AggiornaRiga(r, 2, 4, true, 3, 1.5);
  EXPECT_EQ(r, (TRigaRisultato{2, 4, 0.5, true, 3, 1.5}));
  AggiornaRiga(r, 1, 2, false, 7, 2.5); // same ratio: the earlier combination stays
  EXPECT_EQ(r.combinazione, 3);
  AggiornaRiga(r, 1, 4, false, 8, 2.5);
  EXPECT_EQ(r.combinazione, 3);
  AggiornaRiga(r, 5, 4, false, 9, 0.2);
  EXPECT_EQ(r, (TRigaRisultato{5, 4, 1.25, false, 9, 0.2}));
}

TEST(Verifiche, Kcrit) {
  EXPECT_EQ(Kcrit(0.5), 1);
  EXPECT_EQ(Kcrit(0.75), 1.56 - 0.75 * 0.75);
  EXPECT_EQ(Kcrit(1.4), 1.56 - 0.75 * 1.4);
  EXPECT_DOUBLE_EQ(Kcrit(2), 0.25);
  // λ = √(H·lef·fmk·1e5 / (π·B²) / √(E·G)) for 0.5 × 0.1 m, lef 9.4 m, GL24H:
  // √(0.5·9.4·24e5 / (π·0.01) / √(1.15e9·6.5e7)) = √(3.5907e8 / 2.7340e8) = 1.14598.
  EXPECT_NEAR(SnellezzaFlessionale(0.5, 0.1, 9.4, 24, 1.15e9, 6.5e7), 1.14598, 1e-5);
}

TEST(Verifiche, DistanzaFraIRitegni) {
  const double E = 1.15e9, G = 6.5e7;
  // A stocky section: kcrit = 1 for every trial length, the longest one (l − 0.2) is taken.
  EXPECT_DOUBLE_EQ(DistanzaRitegni(10, 0.45, 0.2, 24, E, G, 0.9), 9.8);
  // A bending utilisation above 1 is met by no trial length: no admissible distance.
  EXPECT_EQ(DistanzaRitegni(10, 0.45, 0.2, 24, E, G, 1.01), 0);
  // A beam shorter than 0.6 m has no trial length.
  EXPECT_LT(DistanzaRitegni(0.59, 0.45, 0.2, 24, E, G, 0.5), 0);
  // The trials are l − 0.2·k, k = 1, 2, …, while at least 0.4 m.
  EXPECT_DOUBLE_EQ(DistanzaRitegni(1.0, 0.45, 0.2, 24, E, G, 0.5), 1.0 - 0.2);
}

TCalcResult_temp Scan() {
  TCalcResult_temp s;
  s.tauMax = -1e5;
  s.xTauMax = 2;
  s.pressoPos = 0.5;
  s.xPressoPos = 5;
  s.sigmaMax = 1e6;
  return s;
}

TEST(Verifiche, CompressioneSullAppoggioUgualeAllaResistenzaEVerificata) {
  TLegno legno = test::Legno("GL24H");
  const TCampata c = CampataTrave(10, 300, 300, 0);
  TcalcResult_set r;
  r.ImpostaRighe(9);
  r.Inizializza();
  // fc90 = kmod·2.5·1e5 = 200000 with kmod 0.8; σ = R_A / (0.3·0.2) = 200000 for R_A = 12000.
  const TReazioni reazioni{12000, 0, 0};
  VerificheSLU(Scan(), reazioni, c, 200, 450, legno, 0.8, 4, r);
  EXPECT_DOUBLE_EQ(r.righe[1].valore, 200000);
  EXPECT_DOUBLE_EQ(r.righe[1].limite, 200000);
  EXPECT_TRUE(r.righe[1].verificata);
  EXPECT_EQ(r.righe[1].ascissa, 0.15);
  // No positive reaction at support 2: its row keeps the initial state.
  EXPECT_EQ(r.righe[2], TRigaRisultato{});
  // Shear: 1.5·|tauMax| against kmod·fvk.
  EXPECT_DOUBLE_EQ(r.righe[0].valore, 1.5e5);
  EXPECT_DOUBLE_EQ(r.righe[0].limite, 0.8 * 3.5 * 100000);
  EXPECT_EQ(r.righe[0].ascissa, 2);
  // Combined rows only where the scan value is positive.
  EXPECT_EQ(r.righe[3].valore, 0.5);
  EXPECT_EQ(r.righe[3].combinazione, 4);
  EXPECT_EQ(r.righe[4], TRigaRisultato{});
  EXPECT_EQ(r.combDistanza, 5);
}

/// Samples of the given diagrams.
TCampioni Campioni(const TDiagrammi &d) {
  TCampioni c;
  Campiona(d, c);
  return c;
}

TEST(Verifiche, ScansioneCombinataPerSegniDiMomentoEAssiale) {
  // Pure bending, M = 1000 on [0, 4] and −500 on [4, 8], N = 0 everywhere: every sample counts
  // for both records of its moment sign with K = |σm/fm|.
  TDiagrammi d;
  d.Azzera(8);
  d.M.AggiungiSuIntervallo(Costante(1000), 0, 4);
  d.M.AggiungiSuIntervallo(Costante(-500), 4, 8);
  TCampioni c = Campioni(d);
  TCalcResult_temp s;
  const TResistenzeCombinate f{2e6, 2e6, 2e6};
  ScansioneCombinata(c, Costante(0.09), Costante(0.005), f, s);
  EXPECT_DOUBLE_EQ(s.tensioPos, 1000 / 0.005 / 2e6);
  EXPECT_EQ(s.pressoPos, s.tensioPos);
  EXPECT_DOUBLE_EQ(s.pressoNeg, 500 / 0.005 / 2e6);
  EXPECT_EQ(s.tensioNeg, s.pressoNeg);
  EXPECT_EQ(s.xTensioPos, 0);
  EXPECT_EQ(s.xPressoNeg, 4); // x = 4 belongs to both pieces of M: the last one holds −500

  // Tension on [0, 5], none beyond, positive moment everywhere: tensioPos everywhere, pressoPos
  // only where N = 0.
  TDiagrammi t;
  t.Azzera(8);
  t.M.AggiungiSuIntervallo(Costante(800), 0, 8);
  t.N.AggiungiSuIntervallo(Costante(9000), 0, 5);
  TCampioni ct = Campioni(t);
  TCalcResult_temp st;
  ScansioneCombinata(ct, Costante(0.09), Costante(0.005), f, st);
  EXPECT_DOUBLE_EQ(st.tensioPos, 9000 / 0.09 / 2e6 + 800 / 0.005 / 2e6);
  EXPECT_EQ(st.xTensioPos, 0);
  EXPECT_DOUBLE_EQ(st.pressoPos, 800 / 0.005 / 2e6);
  EXPECT_EQ(st.xPressoPos, 5); // the first sample of the null piece of N
  EXPECT_EQ(st.pressoNeg, 0);
  EXPECT_EQ(st.tensioNeg, 0);

  // Compression counts squared.
  TDiagrammi p;
  p.Azzera(8);
  p.N.AggiungiSuIntervallo(Costante(-90000), 0, 8);
  p.M.AggiungiSuIntervallo(Costante(-200), 0, 8);
  TCampioni cp = Campioni(p);
  TCalcResult_temp sp;
  ScansioneCombinata(cp, Costante(0.09), Costante(0.005), {2e6, 1.5e6, 2e6}, sp);
  const double r = -90000 / 0.09 / 1.5e6;
  EXPECT_DOUBLE_EQ(sp.pressoNeg, r * r + 200 / 0.005 / 2e6);
  EXPECT_EQ(sp.tensioNeg, 0);
  EXPECT_EQ(sp.pressoPos, 0);
}

TEST(Verifiche, VerificheAlFuocoInOrdine) {
  const TLegno legno = test::Legno("GL24H");
  const TCampata c = CampataTrave(10, 300, 300, 0);
  // After 30 minutes at 0.7 mm/min: d = 42 mm, 158 × 408 mm.
  const TSezioneFuoco s = SezioneCarbonizzata(200, 450, 0.7, 30);
  EXPECT_DOUBLE_EQ(s.b, 0.158);
  EXPECT_DOUBLE_EQ(s.H, 0.408);
  const TResistenzeFuoco f = ResistenzeFuoco(legno, 1.15, s);
  // pA = 0.566/0.064464 = 8.78009; fm,fi = 1.15·24e5·(1 − 0.005·pA) = 2 760 000·0.956100 = 2 638
  // 835.
  const double pA = (0.408 + 0.158) / (0.408 * 0.158);
  EXPECT_NEAR(f.fm, 1.15 * 24e5 * (1 - 0.005 * pA), 1e-6);
  EXPECT_NEAR(f.fm, 2638835, 1);
  const double pAv = (0.408 + 0.67 * 0.158) / (0.408 * 0.67 * 0.158);
  EXPECT_NEAR(f.fv, 1.15 * 3.5e5 * (1 - pAv / 330), 1e-6);

  TCalcResult_temp r;
  EXPECT_TRUE(VerificheFuoco(r, {1000, 1000, 0}, c, s, f));
  // Code 0 comes first even when a combined check fails too.
  r.tauMax = -1e6;
  r.xTauMax = 0.15;
  r.pressoPos = 2;
  EXPECT_FALSE(VerificheFuoco(r, {1000, 1000, 0}, c, s, f));
  EXPECT_EQ(r.codiceVerifica, 0);
  EXPECT_EQ(r.nomeVerifica, "Resistenza a taglio; T/A");
  EXPECT_EQ(r.nomeLimite, "fvd");
  EXPECT_EQ(r.valoreVerifica, 1.5e6);
  EXPECT_EQ(r.xVerifica, 0.15);
  // Bearing at support 2 over the charred width: R_B / (0.3·0.158).
  TCalcResult_temp b;
  EXPECT_FALSE(VerificheFuoco(b, {0, 1e5, 0}, c, s, f));
  EXPECT_EQ(b.codiceVerifica, 2);
  EXPECT_DOUBLE_EQ(b.valoreVerifica, 1e5 / (0.3 * 0.158));
  EXPECT_EQ(b.xVerifica, 9.85);
  TCalcResult_temp k;
  k.tensioNeg = 1.0000001;
  k.xTensioNeg = 3;
  EXPECT_FALSE(VerificheFuoco(k, {0, 0, 0}, c, s, f));
  EXPECT_EQ(k.codiceVerifica, 6);
  EXPECT_EQ(k.nomeVerifica, "TensioInflessione m-");
  EXPECT_EQ(k.limiteVerifica, 1);
}

} // namespace
} // namespace borvak
