#pragma once
// The small windows around the main window: the start screen, the element type chooser, the
// program settings and company data windows, the contact and information windows. Each presenter
// holds its window's state and texts; the window shows them and forwards the user's commands.
// A presenter's `chiusa` becomes true when its window is to close.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/progetto.h"
#include "ui/contesto.h"
#include "ui/main_presenter.h"
#include "ui/toolkit.h"

namespace borvak::ui {

/// The start screen: new, open, one of the five recent projects, the settings, or the end.
class PresenterAvvio {
public:
  struct Riga {
    std::string testo; ///< "n: name" for a set entry, "n:" for an empty one
    bool attiva = false;
  };

  /// `dialogoApri` is the main window's open dialog; `impostazioni` opens the settings window.
  PresenterAvvio(const Contesto &ctx, IFinestraMessaggi &messaggi,
                 std::function<std::optional<std::filesystem::path>()> dialogoApri,
                 std::function<void()> impostazioni = {});

  /// "Nessun progetto" is shown in place of the rows (every recent entry is empty).
  bool NessunProgetto() const;
  std::array<Riga, 5> Righe() const;

  void Nuovo();
  /// Runs the open dialog; a chosen file closes the screen with "apri", else it stays open.
  void Apri();
  /// Row n (1 to 5): an existing file closes the screen with "apri_recente"; a missing one is
  /// refused with "Impossibile trovare il file selezionato" and the screen stays.
  void Recente(int n);
  void Impostazioni();
  /// "Chiudi Programma".
  void Esci();
  /// The frame's close button: no choice.
  void Chiudi();

  bool chiusa = false;
  SceltaAvvio scelta;

private:
  const Contesto &ctx_;
  IFinestraMessaggi &messaggi_;
  std::function<std::optional<std::filesystem::path>()> dialogoApri_;
  std::function<void()> impostazioni_;
};

/// The element type chooser's entries.
struct VoceTipoElemento {
  int tipo;
  const char *didascalia;
  const char *immagine; ///< in the element pictures' folder
};
inline constexpr VoceTipoElemento kTipiElemento[] = {
    {100, "Trave a semplice rastremazione", "100_l.bmp"},
    {200, "Trave piana", "200_l.bmp"},
};
inline constexpr const char *kSelezionaElemento = "Seleziona il nuovo elemento:";

/// "Valori di Default Globali": the template's project name and the projects folder.
class PresenterSettaggiProgramma {
public:
  PresenterSettaggiProgramma(Contesto &ctx, IFinestraMessaggi &messaggi, IDialoghiFile &dialoghi);

  /// Fills the inputs: the template's name ("Nuovo Progetto" when empty) and prj_path (the
  /// program's "progetti" folder when empty).
  void Mostra();
  void CambiaNome(const std::string &nome);
  void CambiaCartella(const std::string &cartella);
  /// The folder picker.
  void ScegliCartella();
  /// Checks the folder, stores both values in the settings and the template and writes them.
  void Conferma();
  /// "Annulla", the close mark and any other way of closing.
  void Annulla();

  std::string nome;
  std::string cartella;
  bool modificato = false;
  bool chiusa = false;
  bool fuocoCartella = false; ///< the folder input is to take the focus

private:
  Contesto &ctx_;
  IFinestraMessaggi &messaggi_;
  IDialoghiFile &dialoghi_;
};

/// "Dati Azienda": the template's building firm, client, designer, office and office logo.
class PresenterDatiAzienda {
public:
  /// `dialogoImmagine` is the main window's picture dialog.
  PresenterDatiAzienda(Contesto &ctx, IFinestraMessaggi &messaggi,
                       std::function<std::optional<std::filesystem::path>()> dialogoImmagine);

  void Mostra();
  /// A change of one of the four texts (the window has already stored it in the field).
  void Cambia() { modificato = true; }
  /// "Carica": a picture chosen in the picture dialog replaces the logo shown.
  void CaricaLogo();
  void Conferma();
  /// "Annulla" and the close mark.
  void Annulla();
  /// Any other way of closing the window.
  void ChiudiAltrimenti();

  std::string esecutrice, committente, progettista, studio;
  TImmagine logo;
  bool modificato = false;
  bool chiusa = false;

private:
  void ChiudiChiedendo(const char *domanda);
  Contesto &ctx_;
  IFinestraMessaggi &messaggi_;
  std::function<std::optional<std::filesystem::path>()> dialogoImmagine_;
};

/// The contact window: the support address, mailed to through the desktop.
class PresenterContatti {
public:
  /// `indirizzo` is the support e-mail address set at configure time; may be empty.
  PresenterContatti(std::string indirizzo, IFinestraMessaggi &messaggi, IApriDocumenti &documenti);
  const std::string &Indirizzo() const noexcept { return indirizzo_; }
  /// "mailto:<address>?subject=Richiesta%20Assistenza%20Borvak".
  std::string Mailto() const;
  /// A click on the address: the user's mail program opens a new message.
  void ScriviEmail();

private:
  std::string indirizzo_;
  IFinestraMessaggi &messaggi_;
  IApriDocumenti &documenti_;
};

inline constexpr const char *kVersione = "Versione 0.93b";
inline constexpr const char *kCartellaNonEsiste = "Attenzione: la cartella non esiste";

} // namespace borvak::ui
