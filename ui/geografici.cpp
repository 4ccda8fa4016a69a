/*
 * Presenter of the window that edits the template project's geographic defaults, held in
 * ctx_.modello. Mostra fills the region list from the municipalities table in the data folder and
 * copies the template's fields into the text fields. It then cascades: it selects the stored
 * region, lists that region's provinces, selects the province, and lists the municipalities.
 * ScegliRegione and ScegliProvincia refill the lists below them from the same table. Conferma
 * parses the three numbers, writes everything into the template and saves it. Annulla asks before
 * discarding changes. Each path ends by calling the aggiornato callback.
 */
#include "ui/geografici.h"

#include <exception>

#include "site/comuni.h"
#include "ui/editore.h"

namespace borvak::ui {

PresenterGeografici::PresenterGeografici(Contesto &ctx, IFinestraMessaggi &messaggi)
    : ctx_(ctx), messaggi_(messaggi) {}

void PresenterGeografici::Notifica() {
  if (aggiornato) {
    aggiornato();
  }
}

void PresenterGeografici::Attesa(bool on) {
  if (cursoreAttesa) {
    cursoreAttesa(on);
  }
}

void PresenterGeografici::Mostra() {
  Attesa(true);
  const TProgetto &m = ctx_.modello;
  const auto tabella = ctx_.cartelle.data / kFileComuni;
  try {
    mostrando_ = true;
    // ElencoRegioni and the later list queries may throw; any exception skips the rest of the
    // filling, and the lists keep whatever was set before it.
    regioni.Imposta(ElencoRegioni(tabella));
    cap = m.cap;
    latitudine = MostraNumero(m.latitudine, ctx_.separatore);
    longitudine = MostraNumero(m.longitudine, ctx_.separatore);
    altitudine = MostraNumero(m.altitudine, ctx_.separatore, 0);
    // The template's place: in each list the first item that starts with the stored name.
    regioni.SelezionaInizio(m.regione, false);
    // An empty region list gives an empty province list without querying the table, so Valore is
    // never asked of an empty list.
    province.Imposta(regioni.Vuoto() ? std::vector<std::string>{}
                                     : ElencoProvince(regioni.Valore(), tabella));
    province.SelezionaInizio(m.provincia, false);
    // The municipalities depend on both the region and the province, so they are filled only after
    // the province is selected.
    comuni.Imposta(province.Vuoto() ? std::vector<std::string>{}
                                    : ElencoComuni(regioni.Valore(), province.Valore(), tabella));
    comuni.SelezionaInizio(m.comune, false);
    mostrando_ = false;
  } catch (const std::exception &e) {
    // The wait cursor is turned off before the modal alert. On this path modificato is left as it
    // was.
    mostrando_ = false;
    Attesa(false);
    messaggi_.Chiedi(std::string("Impossibile leggere l'archivio dei comuni.\n") + e.what(), "Ok",
                     TipoMessaggio::allerta);
    Notifica();
    return;
  }
  // Values just loaded from the template count as unchanged, so closing right after Mostra asks
  // nothing.
  modificato = false;
  Attesa(false);
  Notifica();
}

void PresenterGeografici::ScegliRegione(std::optional<std::size_t> indice) {
  regioni.Seleziona(indice);
  const auto tabella = ctx_.cartelle.data / kFileComuni;
  try {
    province.Imposta(regioni.Vuoto() ? std::vector<std::string>{}
                                     : ElencoProvince(regioni.Valore(), tabella));
    // Every municipality of the region until a province is chosen.
    comuni.Imposta(regioni.Vuoto() ? std::vector<std::string>{}
                                   : ElencoComuni(regioni.Valore(), "", tabella));
  } catch (const std::exception &e) {
    messaggi_.Chiedi(std::string("Impossibile leggere l'archivio dei comuni.\n") + e.what(), "Ok",
                     TipoMessaggio::allerta);
  }
  Notifica();
}

void PresenterGeografici::ScegliProvincia(std::optional<std::size_t> indice) {
  province.Seleziona(indice);
  try {
    // The region's current value is combined with the province just chosen; an empty province list
    // empties the municipalities.
    comuni.Imposta(province.Vuoto() ? std::vector<std::string>{}
                                    : ElencoComuni(regioni.Valore(), province.Valore(),
                                                   ctx_.cartelle.data / kFileComuni));
  } catch (const std::exception &e) {
    messaggi_.Chiedi(std::string("Impossibile leggere l'archivio dei comuni.\n") + e.what(), "Ok",
                     TipoMessaggio::allerta);
  }
  // This is set even when reading the table failed, since the province selection itself changed.
  modificato = true;
  Notifica();
}

void PresenterGeografici::ScegliComune(std::optional<std::size_t> indice) {
  comuni.Seleziona(indice);
  modificato = true;
  Notifica();
}

void PresenterGeografici::CambiaTesto(Campo campo, const std::string &testo) {
  switch (campo) {
  case Campo::cap:
    cap = testo;
    break;
  case Campo::latitudine:
    latitudine = testo;
    break;
  case Campo::longitudine:
    longitudine = testo;
    break;
  case Campo::altitudine:
    altitudine = testo;
    break;
  }
  // Any edit, even retyping the same text, counts as a change.
  modificato = true;
  Notifica();
}

void PresenterGeografici::Conferma() {
  // Every number is read before anything is written: a wrong one leaves the template as it was.
  const struct {
    // These are references to the member strings, so no text is copied.
    const std::string &testo;
    const char *nome;
  } numeri[] = {
      {latitudine, "Latitudine"}, {longitudine, "Longitudine"}, {altitudine, "Altitudine"}};
  double valori[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The first field that does not parse is named in the alert. For example, "abc" in latitude
    // gives "Il campo Latitudine deve contenere un numero", and the window stays open.
    const auto v = LeggiNumero(numeri[i].testo);
    if (!v) {
      messaggi_.Chiedi(std::string("Il campo ") + numeri[i].nome + " deve contenere un numero",
                       "Ok", TipoMessaggio::allerta);
      return;
    }
    valori[i] = *v;
  }
  TProgetto &m = ctx_.modello;
  // The choices are taken from the lists' current values, not from the template's stored names.
  m.regione = regioni.Valore();
  m.provincia = province.Valore();
  m.comune = comuni.Valore();
  m.cap = cap;
  m.latitudine = valori[0];
  m.longitudine = valori[1];
  m.altitudine = valori[2];
  try {
    // If saving fails, the template in memory already holds the new values, but the window stays
    // open and modificato stays true.
    SalvaProgettoModello(m);
  } catch (const std::exception &e) {
    messaggi_.Chiedi(std::string("Impossibile salvare il progetto modello.\n") + e.what(), "Ok",
                     TipoMessaggio::allerta);
    return;
  }
  modificato = false;
  chiusa = true;
  Notifica();
}

void PresenterGeografici::Annulla() {
  // Only the Sì and Cancella buttons are offered. Any answer other than conferma, including the
  // annulla of a dismissed box, keeps the window open.
  if (modificato && messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                     "Cancella") != Risposta::conferma) {
    return;
  }
  chiusa = true;
  Notifica();
}

} // namespace borvak::ui
