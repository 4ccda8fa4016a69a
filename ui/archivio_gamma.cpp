/*
 * Keeps two lists of partial-factor sets: standard_, read from the data folder in Apri, and
 * propri_, copied from the project's gammaper. Only propri_ is edited by Aggiungi, Modifica and
 * Elimina. Each of these opens the one shared DialogoGamma, passes it to the mostra_ callback, and
 * then reads dialogo_.esito; only Esito::ok writes Valori() back. The dialog holds the field texts
 * as typed and turns them into numbers only in Verifica and Valori. Conferma copies propri_ into
 * the project and saves it through SalvaModello, passing a lambda that restores the earlier list.
 */
#include "ui/archivio_gamma.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundations/codepage.h"
#include "foundations/utils.h"

namespace borvak::ui {

// ------------------------------------------------------------------ record dialog

const std::array<const char *, DialogoGamma::kCampi> &DialogoGamma::Intestazioni() {
  // The order follows the Campo enum, so Verifica can index this array by field to name the field
  // in its messages.
  static const std::array<const char *, kCampi> h = {"Nome", "γG1", "γG2", "γQi", "γP"};
  return h;
}

DialogoGamma::DialogoGamma(IFinestraMessaggi &messaggi) : messaggi_(messaggi) {}

void DialogoGamma::Apri(ModoArchivio m, std::string titolo, const TGammaPer &valori,
                        std::string nomeOriginale, std::vector<std::string> nomiPresenti,
                        char separatore) {
  modo = m;
  intestazione = std::move(titolo);
  nomeOriginale_ = std::move(nomeOriginale);
  nomiPresenti_ = std::move(nomiPresenti);
  // The name is trimmed and cut to 4 characters, so " ABCDE " opens as "ABCD". The factors are
  // shown with the separator the caller passes in.
  testi[nome] = Utf8Left(Rifila(valori.nome), 4);
  testi[gammaG1] = NumeroMostrato(valori.gammaG1, separatore);
  testi[gammaG2] = NumeroMostrato(valori.gammaG2, separatore);
  testi[gammaQi] = NumeroMostrato(valori.gammaQi, separatore);
  testi[gammap] = NumeroMostrato(valori.gammap, separatore);
  // A freshly opened dialog is unmodified, so Annulla closes it without a question until Cambia is
  // called.
  modificato = false;
  fuoco = nome;
  esito = Esito::aperto;
}

void DialogoGamma::Cambia(Campo campo, const std::string &testo) {
  // Only the name is trimmed and cut on each change. Factor texts are kept exactly as typed and
  // are trimmed only when checked. Every call marks the dialog modified, even if the text is
  // unchanged.
  testi[campo] = campo == nome ? Utf8Left(Rifila(testo), 4) : testo;
  modificato = true;
}

// Runs the checks in a fixed order and returns the first failure, with the field to focus. An
// empty optional means every check passed.
std::optional<std::pair<std::string, DialogoGamma::Campo>> DialogoGamma::Verifica() const {
  const std::string n = Rifila(testi[nome]);
  if (n.empty()) {
    return std::pair{std::string("Il campo \"NOME\" è obbligatorio"), nome};
  }
  // Utf8Length counts characters, not bytes. Because Cambia cuts the name to 4 characters, this
  // check means the name must be exactly 4 characters long.
  if (Utf8Length(n) < 4) {
    return std::pair{std::string("Il campo \"NOME\" deve essere lungo 4 caratteri"), nome};
  }
  if (!CodificabileCp1252(n)) {
    return std::pair{TestoNonCodificabile("NOME"), nome};
  }
  // An empty or malformed factor is refused where it stands (the fields open filled).
  for (int c = gammaG1; c <= gammap; ++c) {
    // The loop relies on gammaG1 to gammap being consecutive enum values.
    const auto campo = static_cast<Campo>(c);
    const std::string t = Rifila(testi[campo]);
    if (t.empty()) {
      return std::pair{std::string("Il campo \"") + Intestazioni()[campo] + "\" è obbligatorio",
                       campo};
    }
    // An empty result from NumeroDigitato means the text is not a readable number.
    if (!NumeroDigitato(t)) {
      return std::pair{std::string("Il campo \"") + Intestazioni()[campo] +
                           "\" non contiene un numero valido",
                       campo};
    }
  }
  // The sign check runs only after all four factors have passed the parse loop. Zero is accepted,
  // and any negative factor moves the focus to γG1, whichever field held it.
  for (int c = gammaG1; c <= gammap; ++c) {
    if (*NumeroDigitato(testi[c]) < 0) {
      return std::pair{std::string("I valori di gamma sono ammessi solo positivi"), gammaG1};
    }
  }
  // The duplicate search is skipped when the name equals the original name, ignoring case. Editing
  // a set without renaming it, or only changing its case, therefore does not collide with its own
  // entry. A new set has an empty original name, so it cannot reuse any standard or own name.
  if (!UgualeNoCase(n, nomeOriginale_)) {
    for (const auto &presente : nomiPresenti_) {
      if (UgualeNoCase(n, Rifila(presente))) {
        return std::pair{std::string("Il campo \"NOME\" inserito è già presente"), nome};
      }
    }
  }
  return std::nullopt;
}

bool DialogoGamma::Conferma() {
  // On failure the warning is shown, the focus moves to the failing field, and esito stays aperto,
  // so the dialog stays open.
  if (const auto errore = Verifica()) {
    messaggi_.Chiedi(kAttenzione + errore->first, "Ok");
    fuoco = errore->second;
    return false;
  }
  esito = Esito::ok;
  return true;
}

bool DialogoGamma::Annulla() {
  // An unmodified dialog cancels without asking. For a modified one, any answer other than
  // conferma keeps the dialog open.
  if (modificato && messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                     "Cancella") != Risposta::conferma) {
    return false;
  }
  esito = Esito::annullato;
  return true;
}

TGammaPer DialogoGamma::Valori() const {
  TGammaPer g;
  // The record is rebuilt from the texts. A factor that cannot be read becomes 0, but the editor
  // calls this only after Conferma has accepted the texts.
  g.nome = Utf8Left(Rifila(testi[nome]), 4);
  g.gammaG1 = NumeroDigitato(testi[gammaG1]).value_or(0);
  g.gammaG2 = NumeroDigitato(testi[gammaG2]).value_or(0);
  g.gammaQi = NumeroDigitato(testi[gammaQi]).value_or(0);
  g.gammap = NumeroDigitato(testi[gammap]).value_or(0);
  return g;
}

// ------------------------------------------------------------------ editor

EditoreGamma::EditoreGamma(const Contesto &ctx, IFinestraMessaggi &messaggi, ModoArchivio modo,
                           std::function<void(DialogoGamma &)> dialogo)
    : EditoreArchivio(ctx, messaggi, modo), mostra_(std::move(dialogo)), dialogo_(messaggi) {}

void EditoreGamma::Apri() {
  Attesa(true);
  esito = Esito::aperto;
  try {
    // If the standard sets cannot be read, the list is left empty and a warning is shown; the own
    // sets can still be edited.
    standard_ = TGammas(LeggiGammaStandard(Ctx().cartelle.data), {}, {}).Lista();
  } catch (const std::exception &e) {
    standard_.clear();
    Messaggi().Chiedi(std::string("Impossibile leggere i coefficienti parziali standard.\n") +
                          e.what(),
                      "Ok", TipoMessaggio::allerta);
  }
  // The own sets are a working copy, and the project is not touched until Conferma.
  propri_ = TGammas({}, {}, Progetto().gammaper).Lista();
  // The first own row becomes current, or there is no current row when the list is empty.
  rigaCorrente = propri_.empty() ? std::nullopt : std::optional<std::size_t>(0);
  modificato_ = false;
  Attesa(false);
}

// Collects standard names first, then own names, exactly as stored. The dialog trims each one when
// it compares.
std::vector<std::string> EditoreGamma::NomiPresenti() const {
  std::vector<std::string> nomi;
  for (const auto *lista : {&standard_, &propri_}) {
    for (const auto &g : *lista) {
      nomi.push_back(g.nome);
    }
  }
  return nomi;
}

void EditoreGamma::Aggiungi() {
  dialogo_.Apri(Modo(), "Inserimento", TGammaPer{}, "", NomiPresenti(), Ctx().separatore);
  mostra_(dialogo_);
  if (dialogo_.esito != Esito::ok) {
    return;
  }
  // The appended set becomes the current row. For example, with 3 own sets the new one is index 3.
  propri_.push_back(dialogo_.Valori());
  modificato_ = true;
  rigaCorrente = propri_.size() - 1;
}

void EditoreGamma::Modifica(std::size_t riga) {
  if (riga >= propri_.size()) {
    return;
  }
  // The row's own name is passed as the original name, so keeping it does not count as a
  // duplicate.
  dialogo_.Apri(Modo(), "Modifica", propri_[riga], propri_[riga].nome, NomiPresenti(),
                Ctx().separatore);
  mostra_(dialogo_);
  if (dialogo_.esito != Esito::ok) {
    return;
  }
  propri_[riga] = dialogo_.Valori();
  modificato_ = true;
  rigaCorrente = riga;
}

void EditoreGamma::Elimina(std::size_t riga) {
  if (riga >= propri_.size() ||
      Messaggi().Chiedi(kConfermiCancellazione, "Sì", TipoMessaggio::normale, "No") !=
          Risposta::conferma) {
    return;
  }
  // Deletion happens only after a conferma answer. The current row then stays at the same index,
  // clamped to the last row: deleting row 2 of 3 leaves row 1 current.
  propri_.erase(propri_.begin() + static_cast<std::ptrdiff_t>(riga));
  modificato_ = true;
  if (propri_.empty()) {
    rigaCorrente.reset();
  } else {
    rigaCorrente = std::min(riga, propri_.size() - 1);
  }
}

bool EditoreGamma::Conferma() {
  // If nothing changed, the editor closes as cancelled without saving.
  if (!modificato_) {
    esito = Esito::annullato;
    return true;
  }
  TProgetto &p = Progetto();
  // A copy of the earlier list is kept so that the lambda handed to SalvaModello can put it back.
  // When SalvaModello returns false, the editor stays open and the change flag stays set.
  const TGammaPerArray prima = p.gammaper;
  p.gammaper = propri_;
  for (auto &g : p.gammaper) {
    // Names are cut to 4 characters again before they are stored.
    g.nome = Utf8Left(g.nome, 4);
  }
  if (!SalvaModello([&] { p.gammaper = prima; })) {
    return false;
  }
  modificato_ = false;
  esito = Esito::ok;
  return true;
}

const std::vector<std::string> &EditoreGamma::Colonne() {
  static const std::vector<std::string> c = {"Nome", "γG1", "γG2", "γQi", "γP"};
  return c;
}

std::string EditoreGamma::Cella(const TGammaPer &g, std::size_t colonna) const {
  // Column indices follow the order of Colonne. Any other index gives an empty cell.
  switch (colonna) {
  case 0:
    return g.nome;
  case 1:
    return NumeroMostrato(g.gammaG1, Ctx().separatore);
  case 2:
    return NumeroMostrato(g.gammaG2, Ctx().separatore);
  case 3:
    return NumeroMostrato(g.gammaQi, Ctx().separatore);
  case 4:
    return NumeroMostrato(g.gammap, Ctx().separatore);
  default:
    return {};
  }
}

} // namespace borvak::ui
