#pragma once
// Scripted stand-ins of the toolkit for tests and for runs without a screen: answers are queued
// in advance, every call is recorded. A question with no answer queued counts as closed by the
// frame (annulla) and is recorded as unexpected.

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace borvak::ui {

class MessaggiFinti : public IFinestraMessaggi {
public:
  struct Domanda {
    std::string testo;
    std::vector<std::string> pulsanti; ///< the captions left to right: confirm, refuse, cancel
    TipoMessaggio tipo = TipoMessaggio::normale;
  };
  struct Avviso {
    std::string testo;
    double secondi = 0;
    bool bloccante = false;
  };

  std::deque<Risposta> risposte; ///< the answers still to give, in order
  std::vector<Domanda> domande;  ///< every question asked
  std::vector<Avviso> avvisi;    ///< every notice shown
  int senzaRisposta = 0;         ///< questions asked with no answer queued

  Risposta Chiedi(const std::string &testo, const std::string &conferma, TipoMessaggio tipo,
                  const std::string &annulla, const std::string &rifiuta) override;
  void AvvisoBloccante(const std::string &testo, double secondi) override;
  void AvvisoTemporizzato(const std::string &testo, double secondi) override;
  /// The texts of the questions asked, in order.
  std::vector<std::string> Testi() const;
};

class DialoghiFinti : public IDialoghiFile {
public:
  /// Answers in order; an empty optional is a cancelled dialog.
  std::deque<std::optional<std::filesystem::path>> apri, salva, cartelle;
  std::vector<RichiestaFile> richiesteApri, richiesteSalva;

  std::optional<std::filesystem::path> Apri(const RichiestaFile &richiesta) override;
  std::optional<std::filesystem::path> Salva(const RichiestaFile &richiesta) override;
  std::optional<std::filesystem::path> Cartella(const std::filesystem::path &cartella) override;
};

class TimerFinto : public ITimer {
public:
  std::optional<int> attesa; ///< the delay of the call waiting, if any
  void Avvia(int millisecondi, std::function<void()> azione) override;
  void Ferma() override;
  /// Runs the waiting call now, as when its time has come.
  void Scatta();

private:
  std::function<void()> azione_;
};

class DocumentiFinti : public IApriDocumenti {
public:
  bool riesce = true;              ///< what every call answers
  std::vector<std::string> aperti; ///< files and addresses handed over
  bool ApriFile(const std::filesystem::path &file) override;
  bool ApriIndirizzo(const std::string &indirizzo) override;
};

} // namespace borvak::ui
