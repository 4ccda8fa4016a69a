/*
 * Gathers what a flat-beam run needs and runs it. TabelleVerifica reads the standard tables of the
 * data folder and joins the project's own categories and partial-factor sets to them.
 * LeggiDatiTrave redoes the snow, wind and floor-weight computations of the element and copies the
 * results with the beam's data. VerificaTravePiana runs the calculation and then writes the
 * centroid and state back onto the element. The tapered beam reuses LeggiDatiTrave.
 */
#include "engine/verifica_travepiana.h"

#include <string>

#include "engine/errore.h"
#include "foundations/errors.h"
#include "site/relazione.h"
#include "tables/kdef.h"
#include "tables/kmod.h"

namespace borvak {

// Each table comes from the standard files of cartellaDati. The categories and partial factors are
// then joined with the project's psiper and gammaper.
TTabelleVerifica TabelleVerifica(const TProgetto &progetto,
                                 const std::filesystem::path &cartellaDati) {
  TTabelleVerifica t;
  t.kmod = TCKmod::Standard(cartellaDati).Righe();
  TCKdef kdef;
  kdef.LeggiStandard(cartellaDati);
  t.kdef = kdef.Righe();
  t.categorie = ComponiListaCategorie(LeggiCategorieStandard(cartellaDati), {}, progetto.psiper);
  const TGammaPerArray gamma = LeggiGammaStandard(cartellaDati);
  t.gamma = TGammas(gamma, {}, progetto.gammaper).Lista();
  return t;
}

void LeggiDatiTrave(TElemento_Trave &e, TDatiTrave &d) {
  // The run needs the values, not the text reports: those are filled when their templates are
  // at hand and otherwise left for whoever shows them (CompilaRelazioneNeve/Vento).
  const int neve = e.cn.CalcolaSenzaRelazione();
  // NEVE_CARICO_NULLO lets the run go on like NEVE_OK, but its snow report is then not compiled
  // (see below).
  if (neve != NEVE_OK && neve != NEVE_CARICO_NULLO) {
    throw ErroreVerifica(e.nome, "il calcolo del carico da neve non è riuscito (" +
                                     RigaErroreSpiegata(neve) + "): correggere i dati della neve.");
  }
  const int vento = e.cv.CalcolaSenzaRelazione();
  if (vento != VENTO_OK) {
    throw ErroreVerifica(e.nome, "il calcolo delle pressioni del vento non è riuscito (" +
                                     RigaErroreSpiegata(vento) + "): correggere i dati del vento.");
  }
  // The reports are compiled only after both computations have succeeded, and the snow report only
  // for NEVE_OK.
  try {
    if (neve == NEVE_OK) {
      e.cn.CompilaRelazioneNeve();
    }
    e.cv.CompilaRelazioneVento();
  } catch (const IoError &) {
    // A missing template leaves the text report empty; the calculation does not need it.
  }
  // A MathError from the floor weight surfaces as an ErroreVerifica carrying the element's name.
  try {
    e.sol.CalcolaPeso();
  } catch (const MathError &) {
    throw ErroreVerifica(e.nome, "il peso del solaio non si può calcolare: l'interasse degli "
                                 "arcarecci è nullo.");
  }

  d.nome = e.nome;
  d.statico = e.statico;
  d.l = e.l;
  d.Bbase = e.Bbase;
  d.la = e.la;
  d.lb = e.lb;
  d.legno = e.legno;
  d.servizio = e.servizio;
  d.travinter = e.travinter;
  d.maxuist = e.maxuist;
  d.maxufin = e.maxufin;
  d.rei = e.rei;
  d.carichi = e.loads.Loads;
  d.pesoSolaio = e.sol.peso;
  // faldasxv picks the _fs set of four pressures, otherwise the _fd set. Either way they are
  // copied in the order c1 lw, c1 rw, c2 lw, c2 rw.
  const TWndPrs &p = e.cv.qz;
  d.vento = e.faldasxv
                ? std::array<double, 4>{p.p_c1_lw_fs, p.p_c1_rw_fs, p.p_c2_lw_fs, p.p_c2_rw_fs}
                : std::array<double, 4>{p.p_c1_lw_fd, p.p_c1_rw_fd, p.p_c2_lw_fd, p.p_c2_rw_fd};
  // faldasxn chooses between the sx and dx snow values in the same way.
  const TCombinazioniNeve &q = e.cn.qc;
  d.neve = e.faldasxn ? std::array<double, 3>{q.svsx, q.cvsx2, q.cvsx3}
                      : std::array<double, 3>{q.svdx, q.cvdx2, q.cvdx3};
  d.altitudineNeve = e.cn.alt;
}

TDatiTravePiana DatiTravePiana(TElemento_Travepiana &e) {
  TDatiTravePiana d;
  LeggiDatiTrave(e, d);
  d.H = e.H;
  return d;
}

std::unique_ptr<TCalcoloTravePiana> VerificaTravePiana(TElemento_Travepiana &e,
                                                       const TTabelleVerifica &tabelle) {
  auto calcolo = std::make_unique<TCalcoloTravePiana>(DatiTravePiana(e), tabelle);
  // The centroid and state are written only after Esegui returns. An exception from DatiTravePiana
  // or Esegui therefore leaves the element untouched, and the stored state is Esegui's return
  // value.
  const int stato = calcolo->Esegui();
  e.CalcolaBaricentro();
  e.stato = stato;
  return calcolo;
}

} // namespace borvak
