#pragma once
// The few things the windows' logic needs from a window toolkit: the message window, the file
// dialogs, a timer and "open this document or address". Presenters meet the toolkit only through
// these interfaces; gui/ implements them with Qt and ui/finti.h with scripted stand-ins for tests.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace borvak::ui {

/// The answer to a question: the first caption (confirm), the second (cancel) or the third
/// (refuse). Closing the message window in any other way answers `annulla`.
enum class Risposta { conferma, annulla, rifiuta };

/// The kind of a question: `allerta` shows the warning picture.
enum class TipoMessaggio { normale, allerta };

/// The program's message window.
class IFinestraMessaggi {
public:
  virtual ~IFinestraMessaggi() = default;
  /// Shows `testo` with one button per given caption (confirm always; cancel and refuse when not
  /// empty), standing left to right as confirm, refuse, cancel; waits for the answer.
  virtual Risposta Chiedi(const std::string &testo, const std::string &conferma,
                          TipoMessaggio tipo = TipoMessaggio::normale,
                          const std::string &annulla = {}, const std::string &rifiuta = {}) = 0;
  /// Shows `testo` without buttons for `secondi` seconds, holding the caller until then.
  virtual void AvvisoBloccante(const std::string &testo, double secondi) = 0;
  /// Shows `testo` without buttons in a window of its own that closes by itself after `secondi`
  /// seconds; the caller goes on at once. It never closes another window.
  virtual void AvvisoTemporizzato(const std::string &testo, double secondi) = 0;
};

/// One entry of a file dialog's filter: its description and its patterns ("*.borvak").
struct FiltroFile {
  std::string descrizione;
  std::vector<std::string> modelli;
};

/// What a file dialog is asked to show.
struct RichiestaFile {
  std::filesystem::path cartella; ///< initial folder
  std::filesystem::path nome;     ///< initial file name (full path or bare name), may be empty
  std::string pulsante;           ///< caption of the OK button ("Apri", "Salva")
  std::vector<FiltroFile> filtri; ///< the first one is selected
  std::string estensione;         ///< default extension without the dot (save dialogs)
};

/// File and folder dialogs. Each answers the chosen path, or nothing when the user cancels.
class IDialoghiFile {
public:
  virtual ~IDialoghiFile() = default;
  /// An open dialog; the chosen file must exist.
  virtual std::optional<std::filesystem::path> Apri(const RichiestaFile &richiesta) = 0;
  /// A save dialog that asks before overwriting an existing file.
  virtual std::optional<std::filesystem::path> Salva(const RichiestaFile &richiesta) = 0;
  /// A folder picker starting at `cartella`.
  virtual std::optional<std::filesystem::path> Cartella(const std::filesystem::path &cartella) = 0;
};

/// A one-shot timer of the user-interface thread.
class ITimer {
public:
  virtual ~ITimer() = default;
  /// Calls `azione` once after `millisecondi`, replacing any call still waiting.
  virtual void Avvia(int millisecondi, std::function<void()> azione) = 0;
  /// Forgets the call still waiting, if any.
  virtual void Ferma() = 0;
};

/// Hands a document or an address (a file path, "https:" or "mailto:") to the desktop's default
/// program. False when nothing could open it.
class IApriDocumenti {
public:
  virtual ~IApriDocumenti() = default;
  virtual bool ApriFile(const std::filesystem::path &file) = 0;
  virtual bool ApriIndirizzo(const std::string &indirizzo) = 0;
};

/// The toolkit as a presenter receives it.
struct Toolkit {
  IFinestraMessaggi &messaggi;
  IDialoghiFile &dialoghi;
  IApriDocumenti &documenti;
};

} // namespace borvak::ui
