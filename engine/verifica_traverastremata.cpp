/*
 * Builds the tapered-beam input from the shared beam data plus H1, H2 and alfa, and runs
 * TCalcoloTraveRastremata in the same order as the flat-beam run. VerificaTrave sends a generic
 * beam element to whichever of the two runs matches its dynamic type.
 */
#include "engine/verifica_traverastremata.h"

#include "engine/errore.h"
#include "foundations/numfmt.h"

namespace borvak {

TDatiTraveRastremata DatiTraveRastremata(TElemento_TraveRastremata &e) {
  TDatiTraveRastremata d;
  LeggiDatiTrave(e, d);
  d.H1 = e.H1;
  d.H2 = e.H2;
  d.alfa = e.alfa;
  return d;
}

std::unique_ptr<TCalcoloTraveRastremata> VerificaTraveRastremata(TElemento_TraveRastremata &e,
                                                                 const TTabelleVerifica &tabelle) {
  auto calcolo = std::make_unique<TCalcoloTraveRastremata>(DatiTraveRastremata(e), tabelle);
  const int stato = calcolo->Esegui();
  e.CalcolaBaricentro();
  e.stato = stato;
  return calcolo;
}

// The flat type is tried first. An element of neither type throws with its type number before
// anything is written to it.
std::shared_ptr<const TRisultatiVerifica> VerificaTrave(TElemento_Trave &e,
                                                        const TTabelleVerifica &tabelle) {
  if (auto *piana = dynamic_cast<TElemento_Travepiana *>(&e)) {
    return VerificaTravePiana(*piana, tabelle)->Risultati();
  }
  if (auto *rastremata = dynamic_cast<TElemento_TraveRastremata *>(&e)) {
    return VerificaTraveRastremata(*rastremata, tabelle)->Risultati();
  }
  throw ErroreVerifica(e.nome, "un elemento di tipo " + FormatoIntero(e.tipo) +
                                   " non è una trave che si sappia verificare.");
}

} // namespace borvak
