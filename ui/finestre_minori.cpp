/*
 * Implements the presenters of the start screen, the program settings window, the company data
 * window and the contact window. Each presenter reads the shared context when it is shown, keeps
 * the window's inputs in public fields and sets `chiusa` when the window is to close; the start
 * screen also records what was chosen in `scelta`. The two editing windows write their inputs into
 * the context only in Conferma. They first keep the old values and put them back when saving
 * throws, so a failed save leaves the context in memory as it was and the window open. Closing an
 * edited window goes through a yes/cancel question.
 */
#include "ui/finestre_minori.h"

#include <exception>
#include <system_error>
#include <utility>

namespace borvak::ui {
namespace fs = std::filesystem;

// ---------------------------------------------------------------- start screen

PresenterAvvio::PresenterAvvio(const Contesto &ctx, IFinestraMessaggi &messaggi,
                               std::function<std::optional<fs::path>()> dialogoApri,
                               std::function<void()> impostazioni)
    : ctx_(ctx), messaggi_(messaggi), dialogoApri_(std::move(dialogoApri)),
      impostazioni_(std::move(impostazioni)) {}

bool PresenterAvvio::NessunProgetto() const {
  // True only when every recent entry is an empty string; a single set entry, whether its file
  // exists or not, hides the "Nessun progetto" text.
  for (const auto &voce : ctx_.cfg.prj_recentproject) {
    if (!voce.empty()) {
      return false;
    }
  }
  return true;
}

std::array<PresenterAvvio::Riga, 5> PresenterAvvio::Righe() const {
  // Entries 0 to 4 of prj_recentproject are read unchecked, so the list must hold at least five.
  // Only the file name is shown: entry 0 holding "/lav/tetto.bpr" gives {"1: tetto.bpr", true},
  // and an empty entry 3 gives {"4:", false}.
  std::array<Riga, 5> righe;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const std::string &voce = ctx_.cfg.prj_recentproject[i];
    const std::string n = std::to_string(i + 1);
    righe[i] = voce.empty() ? Riga{n + ":", false}
                            : Riga{n + ": " + fs::path(voce).filename().string(), true};
  }
  return righe;
}

void PresenterAvvio::Nuovo() {
  scelta = {SceltaAvvio::Tipo::nuovo, {}, 0};
  chiusa = true;
}

void PresenterAvvio::Apri() {
  // With no dialog, or a dialog that returns nothing (cancelled), the screen stays open and
  // `scelta` keeps its value.
  if (!dialogoApri_) {
    return;
  }
  if (auto f = dialogoApri_()) {
    scelta = {SceltaAvvio::Tipo::apri, *f, 0};
    chiusa = true;
  }
}

void PresenterAvvio::Recente(int n) {
  // n is numbered from 1, as in the rows; any other value is ignored with no message.
  if (n < 1 || n > 5) {
    return;
  }
  const std::string &voce = ctx_.cfg.prj_recentproject[static_cast<std::size_t>(n - 1)];
  std::error_code ec;
  // The error_code overload keeps is_regular_file from throwing, so a path that cannot be checked
  // counts as missing. The choice that follows carries only the row number, not the path.
  if (voce.empty() || !fs::is_regular_file(voce, ec)) {
    messaggi_.Chiedi(kFileNonTrovato, "OK");
    return;
  }
  scelta = {SceltaAvvio::Tipo::apriRecente, {}, n};
  chiusa = true;
}

void PresenterAvvio::Impostazioni() {
  if (impostazioni_) {
    impostazioni_();
  }
}

void PresenterAvvio::Esci() {
  scelta = {SceltaAvvio::Tipo::esci, {}, 0};
  chiusa = true;
}

void PresenterAvvio::Chiudi() {
  // `scelta` goes back to its default value, unlike Esci, which records `esci` explicitly.
  scelta = {};
  chiusa = true;
}

// ---------------------------------------------------------------- program settings

PresenterSettaggiProgramma::PresenterSettaggiProgramma(Contesto &ctx, IFinestraMessaggi &messaggi,
                                                       IDialoghiFile &dialoghi)
    : ctx_(ctx), messaggi_(messaggi), dialoghi_(dialoghi) {}

void PresenterSettaggiProgramma::Mostra() {
  nome = ctx_.modello.nome.empty() ? "Nuovo Progetto" : ctx_.modello.nome;
  cartella = ctx_.cfg.prj_path.empty() ? ctx_.cartelle.progetti.string() : ctx_.cfg.prj_path;
  // The flags are reset on every showing, so a presenter that is shown again starts unmodified and
  // open.
  modificato = false;
  chiusa = false;
  fuocoCartella = false;
}

void PresenterSettaggiProgramma::CambiaNome(const std::string &n) {
  nome = n;
  modificato = true;
}

void PresenterSettaggiProgramma::CambiaCartella(const std::string &c) {
  cartella = c;
  modificato = true;
}

void PresenterSettaggiProgramma::ScegliCartella() {
  if (auto scelta = dialoghi_.Cartella(cartella)) {
    CambiaCartella(scelta->string());
  }
}

void PresenterSettaggiProgramma::Conferma() {
  std::error_code ec;
  // An empty text, or one that is not an existing directory (including a check that fails), is
  // refused. The window stays open and `fuocoCartella` asks it to focus the folder input.
  if (cartella.empty() || !fs::is_directory(cartella, ec)) {
    messaggi_.Chiedi(kCartellaNonEsiste, "Ok");
    fuocoCartella = true;
    return;
  }
  // Folders are stored as this system writes them, with a closing separator.
  std::string testo = fs::path(cartella).lexically_normal().string();
  // For example, "/home/u/prj/../lav" normalizes to "/home/u/lav" and is stored as "/home/u/lav/".
  // A text that already ends in "/" keeps that single separator through lexically_normal.
  if (testo.empty() || testo.back() != '/') {
    testo += '/';
  }
  // The old values are kept so that a throw from either write restores both prj_path and the
  // template's name in memory.
  const std::string vecchiaCartella = ctx_.cfg.prj_path;
  const std::string vecchioNome = ctx_.modello.nome;
  ctx_.cfg.prj_path = testo;
  ctx_.modello.nome = nome;
  try {
    ctx_.cfg.Salva();
    SalvaProgettoModello(ctx_.modello);
  } catch (const std::exception &e) {
    ctx_.cfg.prj_path = vecchiaCartella;
    ctx_.modello.nome = vecchioNome;
    messaggi_.Chiedi(std::string("Impossibile salvare le impostazioni.\n") + e.what(), "Ok",
                     TipoMessaggio::allerta);
    return;
  }
  // The input now shows the normalized text with its closing separator.
  cartella = testo;
  modificato = false;
  chiusa = true;
}

void PresenterSettaggiProgramma::Annulla() {
  // Unchanged inputs close at once. After an edit, only the confirming answer closes; "Cancella"
  // keeps the window open.
  if (modificato && messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                     "Cancella") != Risposta::conferma) {
    return;
  }
  chiusa = true;
}

// ---------------------------------------------------------------- company data

PresenterDatiAzienda::PresenterDatiAzienda(Contesto &ctx, IFinestraMessaggi &messaggi,
                                           std::function<std::optional<fs::path>()> dialogo)
    : ctx_(ctx), messaggi_(messaggi), dialogoImmagine_(std::move(dialogo)) {}

void PresenterDatiAzienda::Mostra() {
  // The window edits its own fields; the template itself is touched only in Conferma.
  const TProgetto &m = ctx_.modello;
  esecutrice = m.esecutrice;
  committente = m.committente;
  progettista = m.progettista;
  studio = m.studio;
  logo = m.logostudio;
  modificato = false;
  chiusa = false;
}

void PresenterDatiAzienda::CaricaLogo() {
  if (!dialogoImmagine_) {
    return;
  }
  const auto f = dialogoImmagine_();
  if (!f) {
    return;
  }
  // The picture is loaded into a new TImmagine first, so a load that throws leaves the shown logo
  // and the modified flag as they were.
  TImmagine nuova;
  try {
    nuova.CaricaDaFile(*f);
  } catch (const std::exception &e) {
    messaggi_.Chiedi(std::string("Impossibile caricare l'immagine.\n") + e.what(), "Ok",
                     TipoMessaggio::allerta);
    return;
  }
  logo = std::move(nuova);
  modificato = true;
}

void PresenterDatiAzienda::Conferma() {
  TProgetto &m = ctx_.modello;
  // The four texts and the logo are kept here and put back if saving throws, so the template does
  // not keep values that were not saved.
  const std::array<std::string, 4> prima = {m.esecutrice, m.committente, m.progettista, m.studio};
  TImmagine logoPrima = m.logostudio;
  m.esecutrice = esecutrice;
  m.committente = committente;
  m.progettista = progettista;
  m.studio = studio;
  m.logostudio = logo;
  try {
    SalvaProgettoModello(m);
  } catch (const std::exception &e) {
    m.esecutrice = prima[0];
    m.committente = prima[1];
    m.progettista = prima[2];
    m.studio = prima[3];
    m.logostudio = std::move(logoPrima);
    messaggi_.Chiedi(std::string("Impossibile salvare i dati azienda.\n") + e.what(), "Ok",
                     TipoMessaggio::allerta);
    return;
  }
  modificato = false;
  chiusa = true;
}

void PresenterDatiAzienda::ChiudiChiedendo(const char *domanda) {
  // Shared by Annulla and ChiudiAltrimenti, which differ only in the question they ask.
  if (modificato &&
      messaggi_.Chiedi(domanda, "Sì", TipoMessaggio::normale, "Cancella") != Risposta::conferma) {
    return;
  }
  chiusa = true;
}

void PresenterDatiAzienda::Annulla() { ChiudiChiedendo("Uscire senza salvare i dati??"); }

void PresenterDatiAzienda::ChiudiAltrimenti() { ChiudiChiedendo(kUscireSenzaSalvare); }

// ---------------------------------------------------------------- contacts

PresenterContatti::PresenterContatti(std::string indirizzo, IFinestraMessaggi &messaggi,
                                     IApriDocumenti &documenti)
    : indirizzo_(std::move(indirizzo)), messaggi_(messaggi), documenti_(documenti) {}

std::string PresenterContatti::Mailto() const {
  return "mailto:" + indirizzo_ + "?subject=Richiesta%20Assistenza%20Borvak";
}

void PresenterContatti::ScriviEmail() {
  // An empty address does nothing and shows no message.
  if (indirizzo_.empty()) {
    return;
  }
  // A false result from ApriIndirizzo becomes an alert that names the address.
  if (!documenti_.ApriIndirizzo(Mailto())) {
    messaggi_.Chiedi("Nessun programma di posta elettronica ha potuto aprire il messaggio per " +
                         indirizzo_ + ".",
                     "Ok", TipoMessaggio::allerta);
  }
}

} // namespace borvak::ui
