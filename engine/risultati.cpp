/*
 * Gives the report texts of the combination families and row kinds, tells which families feed the
 * V, N and M envelopes, and finds a run's largest check ratio.
 */
#include "engine/risultati.h"

#include <algorithm>

namespace borvak {

std::string_view NomeFamiglia(FamigliaCombinazione f) {
  switch (f) {
  case FamigliaCombinazione::QuasiPermanente:
    return "quasi permanente";
  case FamigliaCombinazione::Fuoco:
    return "fuoco";
  case FamigliaCombinazione::Sismica:
    return "sismica";
  case FamigliaCombinazione::LungaDurata:
    return "lunga durata";
  case FamigliaCombinazione::Frequente:
    return "frequente";
  case FamigliaCombinazione::Rara:
    return "rara";
  case FamigliaCombinazione::Fondamentale:
    return "fondamentale";
  }
  // Reached only for a value outside the enumerators; the name is then empty.
  return "";
}

// TRaccoltaInviluppi::Aggiungi samples N only for these families.
bool FamigliaUltima(FamigliaCombinazione f) {
  return f == FamigliaCombinazione::Fondamentale || f == FamigliaCombinazione::LungaDurata ||
         f == FamigliaCombinazione::Sismica;
}

std::string_view UnitaRiga(TipoRiga t) {
  switch (t) {
  case TipoRiga::Tensione:
    return "daN/m²";
  case TipoRiga::Utilizzo:
    return "";
  case TipoRiga::Freccia:
    return "m";
  }
  return "";
}

double TRisultatiVerifica::RapportoMassimo() const {
  // Starting from 0 makes an empty row list, or one with only negative ratios, give 0.
  double r = 0;
  for (const TRigaVerifica &riga : righe) {
    r = std::max(r, riga.rapporto);
  }
  return r;
}

} // namespace borvak
