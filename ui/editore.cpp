/*
 * Implements the placeholder editor: it takes over the request's working copy and callback, and it
 * asks the closing question only after SegnaModifica has recorded an edit.
 */
#include "ui/editore.h"

#include <utility>

namespace borvak::ui {

EditoreSegnaposto::EditoreSegnaposto(AperturaEditore apertura, IFinestraMessaggi &messaggi)
    : tipo_(apertura.tipo), copia_(std::move(apertura.copia)),
      necessitaApplica_(std::move(apertura.necessitaApplica)), messaggi_(messaggi) {}

bool EditoreSegnaposto::Chiudi() {
  if (!modificato_) {
    return true;
  }
  return messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale, "Cancella") ==
         Risposta::conferma;
}

void EditoreSegnaposto::SegnaModifica() {
  modificato_ = true;
  if (necessitaApplica_) {
    necessitaApplica_(true);
  }
}

} // namespace borvak::ui
