// The results object of a run: rows with their kind and unit, combinations with their family,
// the envelopes of the design actions and the equilibrium residuals; and the families deciding
// the run, never the users' load names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dati_prova.h"
#include "engine/calcola_travepiana.h"
#include "engine/calcola_traverastremata.h"

namespace borvak {
namespace {

using test::Concentrato;
using test::Distribuito;
using test::TabelleStandard;
using test::TravePiana;

std::shared_ptr<const TRisultatiVerifica> Esegui(const TDatiTravePiana &d) {
  TCalcoloTravePiana calcolo(d, TabelleStandard());
  EXPECT_EQ(calcolo.Risultati(), nullptr);
  calcolo.Esegui();
  return calcolo.Risultati();
}

TDatiTravePiana ConCarichi(const std::string &nome1, const std::string &nome2,
                           const std::string &nome3) {
  TDatiTravePiana d = TravePiana();
  d.H = 600;
  d.vento = {-31.2, 9.8, -18.4, 4.6};
  d.neve = {80, 64, 40};
  d.altitudineNeve = 58;
  d.carichi = {Distribuito(0, 10, 50, 0, 90, "G2", "permanente"),
               Distribuito(2, 7, 36, 12, 90, "QH", "breve durata"),
               Concentrato(6.5, 150, 90, "QA", "media durata")};
  d.carichi[0].nome = nome1;
  d.carichi[1].nome = nome2;
  d.carichi[2].nome = nome3;
  return d;
}

// Loads named after a family ("fuoco", "rara", "permanente") change no result: only the
// descriptions, which carry the names, differ.
TEST(Risultati, INomiDeiCarichiNonCambianoLeFamiglie) {
  const auto a = Esegui(ConCarichi("Tavolato", "Pannelli", "Macchina"));
  const auto b = Esegui(ConCarichi("Carico permanente di cantiere",
                                   "Pannelli di protezione dal fuoco", "Carico raro e rara"));
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->combinazioni.size(), b->combinazioni.size());
  for (std::size_t k = 0; k < a->combinazioni.size(); ++k) {
    EXPECT_EQ(a->combinazioni[k].famiglia, b->combinazioni[k].famiglia) << k;
  }
  EXPECT_EQ(a->copiaRelazione.righe, b->copiaRelazione.righe);
  EXPECT_EQ(a->fuoco.minuti, b->fuoco.minuti);
  EXPECT_EQ(a->fuoco.combinazione, b->fuoco.combinazione);
  EXPECT_EQ(a->copiaRelazione.distanza, b->copiaRelazione.distanza);
  EXPECT_EQ(a->inviluppi.Mmax, b->inviluppi.Mmax);
  EXPECT_EQ(a->inviluppi.fmax, b->inviluppi.fmax);
}

TEST(Risultati, RigheECombinazioniDellaTravePiana) {
  const TDatiTravePiana d = ConCarichi("Tavolato", "Pannelli", "Macchina");
  TCalcoloTravePiana calcolo(d, TabelleStandard());
  calcolo.Esegui();
  const auto r = calcolo.Risultati();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tipo, 200);
  EXPECT_EQ(r->nome, d.nome);
  EXPECT_EQ(r->stato, calcolo.stato);
  EXPECT_EQ(r->esito, calcolo.stato == 0);
  ASSERT_EQ(r->righe.size(), 9u);
  const TipoRiga tipi[9] = {TipoRiga::Tensione, TipoRiga::Tensione, TipoRiga::Tensione,
                            TipoRiga::Utilizzo, TipoRiga::Utilizzo, TipoRiga::Utilizzo,
                            TipoRiga::Utilizzo, TipoRiga::Freccia,  TipoRiga::Freccia};
  for (std::size_t i = 0; i < 9; ++i) {
    const TRigaVerifica &riga = r->righe[i];
    EXPECT_EQ(riga.tipo, tipi[i]) << i;
    EXPECT_EQ(riga.unita, UnitaRiga(tipi[i])) << i;
    EXPECT_EQ(riga.titolo, r->copiaRelazione.titoli[i]);
    EXPECT_EQ(riga.valore, r->copiaRelazione.righe[i].valore);
    EXPECT_EQ(riga.conCombinazione, i != 8) << i;
  }
  // The shear stress divided by gammam once: the run's value over gammam.
  EXPECT_DOUBLE_EQ(r->righe[0].valore, calcolo.risultati.righe[0].valore / calcolo.gammam);
  EXPECT_EQ(r->righe[0].combinazione, calcolo.risultati.righe[0].combinazione + 1);

  ASSERT_EQ(r->combinazioni.size(), calcolo.descrizioni.size());
  for (std::size_t k = 0; k < r->combinazioni.size(); ++k) {
    const TCombinazioneVerifica &c = r->combinazioni[k];
    EXPECT_EQ(c.descrizione, calcolo.descrizioni[k]);
    EXPECT_EQ(c.kmod, calcolo.kmodCombinazione[k]);
    EXPECT_EQ(c.caricoKmod, r->carichi[c.indiceCaricoKmod].acronimo);
  }
  EXPECT_EQ(r->combinazioni[9].famiglia, FamigliaCombinazione::Fuoco);
  EXPECT_EQ(r->coefficienti, calcolo.coefficientiGenerati);
  EXPECT_EQ(r->carichi.size(), 14u);
  ASSERT_TRUE(r->fuoco.analizzato);
  EXPECT_EQ(r->fuoco.minuti, calcolo.risultati.minutiFuoco);
  EXPECT_EQ(r->fuoco.combinazione, calcolo.risultati.combFuoco + 1);
  EXPECT_EQ(r->fuoco.verificata, r->fuoco.minuti >= d.rei);
}

// The default beam with no wind, snow or user load: every ultimate combination carries the
// permanent loads only, so the largest design moment at mid-span is that of the long-term
// combination with the largest factors, by hand: RA·(5 − 0.15) − q·5²/2 = 11.75·q for the 10 m
// beam on 300 mm bearings. The envelope holds it without the gammam of the run.
TEST(Risultati, InviluppoDelMomentoDiProgettoAMano) {
  const TDatiTravePiana d = TravePiana();
  const TTabelleVerifica t = TabelleStandard();
  const auto r = Esegui(d);
  ASSERT_TRUE(r);
  const TInviluppi &inv = r->inviluppi;
  ASSERT_EQ(inv.x.size(), kCampioniInviluppo);
  EXPECT_EQ(inv.x.front(), 0);
  EXPECT_EQ(inv.x.back(), 10);
  ASSERT_EQ(inv.x[100], 5);
  const double g1 = 0.2 * 0.45 * d.legno.pk;
  const double g2 = 2 * 200;
  double q = 0;
  for (const TGammaPer &g : t.gamma) {
    q = std::max(q, g.gammaG1 * g1 + g.gammaG2 * g2);
  }
  EXPECT_NEAR(inv.Mmax[100], 11.75 * q, 1e-9 * q);
  EXPECT_NEAR(inv.estremoMmax.valore, 11.75 * q, 1e-9 * q);
  EXPECT_EQ(inv.estremoMmax.ascissa, 5);
  EXPECT_EQ(r->combinazioni[inv.estremoMmax.combinazione - 1].famiglia,
            FamigliaCombinazione::LungaDurata);
  // Shear just right of support 1 (the sample at 0.15 m holds the piece ending there, before
  // the reaction): V(0.15) = −0.15·q, and the largest V is the reaction less the overhang load.
  EXPECT_NEAR(inv.Vmin[3], -0.15 * q, 1e-9 * q);
  EXPECT_NEAR(inv.estremoVmax.valore, 5 * q - 0.2 * q, 1e-9 * q);
  // The characteristic combinations (those of the null wind and snow loads) carry the permanent
  // loads: the largest deflection is theirs, downwards near mid-span.
  ASSERT_EQ(inv.fmax.size(), inv.x.size());
  EXPECT_GT(inv.estremoFmax.valore, 0);
  EXPECT_NEAR(inv.estremoFmax.ascissa, 5, 0.1);
  EXPECT_EQ(r->combinazioni[inv.estremoFmax.combinazione - 1].famiglia, FamigliaCombinazione::Rara);
  // The design reactions (the run's carry gammam): half the load on each support.
  EXPECT_NEAR(r->reazioni.RAmax, 5 * q, 1e-9 * q);
  EXPECT_NEAR(r->reazioni.RBmax, 5 * q, 1e-9 * q);
  EXPECT_EQ(r->reazioni.RAmin, 0);
  EXPECT_NEAR(r->copiaRelazione.RAmax, 5 * q * r->gammam, 1e-9 * q);
  // The axial force is zero everywhere.
  EXPECT_EQ(*std::max_element(inv.Nmax.begin(), inv.Nmax.end()), 0);
}

// With every kind of load the envelope extremes agree with the finer scans of the checks, and
// the diagrams close at the free end.
TEST(Risultati, InviluppiEResiduiConfrontatiConLeScansioni) {
  const TDatiTravePiana d = ConCarichi("Tavolato", "Pannelli", "Macchina");
  TCalcoloTravePiana calcolo(d, TabelleStandard());
  calcolo.Esegui();
  const auto r = calcolo.Risultati();
  ASSERT_TRUE(r);
  double Mmax = 0, Vmax = 0;
  for (std::size_t c = 0; c < calcolo.descrizioni.size(); ++c) {
    if (!FamigliaUltima(calcolo.famiglie[c])) {
      continue;
    }
    calcolo.AnalizzaCombinazione(c);
    Mmax = std::max(Mmax, calcolo.scan.Mmax / calcolo.gammam);
    Vmax = std::max(Vmax, calcolo.scan.Vmax / calcolo.gammam);
  }
  const TInviluppi &inv = r->inviluppi;
  EXPECT_LE(inv.estremoMmax.valore, Mmax * (1 + 1e-12));
  EXPECT_GE(inv.estremoMmax.valore, Mmax * 0.999);
  EXPECT_NEAR(inv.estremoVmax.valore, Vmax, 0.05 * Vmax); // the sample nearest the support
  // The instantaneous deflection row is the largest characteristic deflection.
  EXPECT_LE(inv.estremoFmax.valore, r->righe[7].valore * (1 + 1e-12));
  EXPECT_GE(inv.estremoFmax.valore, r->righe[7].valore * 0.999);
  EXPECT_EQ(r->combinazioni[inv.estremoFmax.combinazione - 1].famiglia, FamigliaCombinazione::Rara);
  for (std::size_t i = 0; i < inv.x.size(); ++i) {
    EXPECT_LE(inv.Mmin[i], inv.Mmax[i]);
    EXPECT_LE(inv.fmin[i], inv.fmax[i]);
  }
  EXPECT_GT(r->residui.Mmassimo, 0);
  EXPECT_LE(r->residui.V, 1e-9 * r->residui.Vmassimo);
  EXPECT_LE(r->residui.M, 1e-9 * r->residui.Mmassimo);
}

TEST(Risultati, TraveRastremata) {
  TDatiTraveRastremata d;
  d.nome = "Rastremata";
  d.legno = test::Legno("GL24H");
  d.H1 = 500;
  d.H2 = 800;
  TCalcoloTraveRastremata calcolo(d, TabelleStandard());
  calcolo.Esegui();
  const auto r = calcolo.Risultati();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tipo, 100);
  ASSERT_EQ(r->righe.size(), 13u);
  EXPECT_EQ(r->righe[6].tipo, TipoRiga::Tensione);
  EXPECT_EQ(r->righe[7].tipo, TipoRiga::Utilizzo);
  EXPECT_EQ(r->righe[10].tipo, TipoRiga::Utilizzo);
  EXPECT_EQ(r->righe[11].tipo, TipoRiga::Freccia);
  EXPECT_FALSE(r->righe[12].conCombinazione);
  EXPECT_EQ(r->inviluppi.x.back(), d.l);
  EXPECT_LE(r->residui.M, 1e-9 * r->residui.Mmassimo);
}

// A run that stops with an error leaves no results.
TEST(Risultati, UnErroreNonLasciaRisultati) {
  TDatiTravePiana d = TravePiana();
  TCalcoloTravePiana calcolo(d, TabelleStandard());
  calcolo.Esegui();
  EXPECT_TRUE(calcolo.Risultati());
  TDatiTravePiana errata = d;
  errata.maxuist = 0;
  TCalcoloTravePiana altro(errata, TabelleStandard());
  EXPECT_ANY_THROW(altro.Esegui());
  EXPECT_EQ(altro.Risultati(), nullptr);
}

} // namespace
} // namespace borvak
