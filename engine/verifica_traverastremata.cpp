#include "engine/verifica_traverastremata.h"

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

} // namespace borvak
