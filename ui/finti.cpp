/*
 * Scripted implementations of the message, file-dialog, timer and document-opening interfaces.
 * Each call is recorded in a public field, and each answer is taken from the front of a deque
 * filled in advance. When a deque is empty, a question returns annulla and is counted in
 * senzaRisposta, and a dialog returns an empty optional, the same as a cancelled one. TimerFinto
 * holds at most one waiting action, and nothing runs it until Scatta is called.
 */
#include "ui/finti.h"

#include <utility>

namespace borvak::ui {

Risposta MessaggiFinti::Chiedi(const std::string &testo, const std::string &conferma,
                               TipoMessaggio tipo, const std::string &annulla,
                               const std::string &rifiuta) {
  // The buttons are recorded in the order confirm, refuse, cancel, and empty captions are left
  // out: Chiedi("x","Sì",normale,"Cancella","No") records {"Sì","No","Cancella"}.
  Domanda d{testo, {conferma}, tipo};
  if (!rifiuta.empty()) {
    d.pulsanti.push_back(rifiuta);
  }
  if (!annulla.empty()) {
    d.pulsanti.push_back(annulla);
  }
  domande.push_back(std::move(d));
  // The question is recorded before the queue is checked, so domande lists it even when no answer
  // was waiting.
  if (risposte.empty()) {
    ++senzaRisposta;
    return Risposta::annulla;
  }
  const Risposta r = risposte.front();
  risposte.pop_front();
  return r;
}

void MessaggiFinti::AvvisoBloccante(const std::string &testo, double secondi) {
  avvisi.push_back({testo, secondi, true});
}

void MessaggiFinti::AvvisoTemporizzato(const std::string &testo, double secondi) {
  avvisi.push_back({testo, secondi, false});
}

std::vector<std::string> MessaggiFinti::Testi() const {
  std::vector<std::string> t;
  for (const auto &d : domande) {
    t.push_back(d.testo);
  }
  return t;
}

namespace {
// An exhausted queue gives nullopt, so a test reads it as a cancelled dialog.
std::optional<std::filesystem::path>
Prossima(std::deque<std::optional<std::filesystem::path>> &coda) {
  if (coda.empty()) {
    return std::nullopt;
  }
  auto r = coda.front();
  coda.pop_front();
  return r;
}
} // namespace

std::optional<std::filesystem::path> DialoghiFinti::Apri(const RichiestaFile &richiesta) {
  richiesteApri.push_back(richiesta);
  return Prossima(apri);
}

std::optional<std::filesystem::path> DialoghiFinti::Salva(const RichiestaFile &richiesta) {
  richiesteSalva.push_back(richiesta);
  return Prossima(salva);
}

// Unlike Apri and Salva, the folder asked for is not recorded.
std::optional<std::filesystem::path> DialoghiFinti::Cartella(const std::filesystem::path &) {
  return Prossima(cartelle);
}

void TimerFinto::Avvia(int millisecondi, std::function<void()> azione) {
  // A second Avvia replaces both the delay and the action of the first.
  attesa = millisecondi;
  azione_ = std::move(azione);
}

void TimerFinto::Ferma() {
  attesa.reset();
  azione_ = nullptr;
}

void TimerFinto::Scatta() {
  // The action is moved out and the timer stopped before the action runs, so an action that calls
  // Avvia again stays armed.
  auto azione = std::move(azione_);
  Ferma();
  if (azione) {
    azione();
  }
}

bool DocumentiFinti::ApriFile(const std::filesystem::path &file) {
  // Files and addresses share one list, in call order; every call answers riesce.
  aperti.push_back(file.string());
  return riesce;
}

bool DocumentiFinti::ApriIndirizzo(const std::string &indirizzo) {
  aperti.push_back(indirizzo);
  return riesce;
}

} // namespace borvak::ui
