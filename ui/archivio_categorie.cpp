/*
 * Implements the load-category record dialog and the editor "Categorie di CARICO". The editor
 * works on copies: the standard categories read from the data folder and the edited project's own
 * categories. Each add, change or delete touches only those copies, then rebuilds the default list
 * (standard and own names plus G1 and G2, sorted) and keeps the chosen default by its text.
 * Aggiungi and Modifica open the single dialog, hand it to the show function and read Valori only
 * when the dialog's own Conferma has set Esito::ok. The editor's Conferma writes the default and
 * the own categories into the project; in the global mode it then saves the template and puts both
 * back if that fails.
 */
#include "ui/archivio_categorie.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundations/codepage.h"
#include "foundations/utils.h"
#include "model/elemento_trave.h"

namespace borvak::ui {

namespace {
constexpr const char *kNomeCategoria =
    "Il campo \"NOME\" è obbligatorio, deve essere di 2 caratteri ed il primo carattere deve "
    "essere \"Q\"";
} // namespace

// ------------------------------------------------------------------ record dialog

const std::array<const char *, DialogoCategoria::kCampi> &DialogoCategoria::Intestazioni() {
  static const std::array<const char *, kCampi> h = {"Nome", "Descrizione", "ψ0i", "ψ1i", "ψ2i"};
  return h;
}

DialogoCategoria::DialogoCategoria(IFinestraMessaggi &messaggi) : messaggi_(messaggi) {}

void DialogoCategoria::Apri(ModoArchivio m, std::string titolo, const TPsiper &valori,
                            std::string nomeOriginale, std::vector<std::string> elencoDefault,
                            char separatore) {
  modo = m;
  intestazione = std::move(titolo);
  nomeOriginale_ = std::move(nomeOriginale);
  elencoDefault_ = std::move(elencoDefault);
  // The name gets the same trim and two-character cut as Cambia, so an opened record already shows
  // the stored form.
  testi[nome] = Utf8Left(Rifila(valori.nome), 2);
  testi[descrizione] = valori.desc;
  // Shown with the context separator; NumeroDigitato reads either ',' or '.' back.
  testi[psi0] = NumeroMostrato(valori.psi0i, separatore);
  testi[psi1] = NumeroMostrato(valori.psi1i, separatore);
  testi[psi2] = NumeroMostrato(valori.psi2i, separatore);
  sisma = valori.sisma;
  // A freshly opened dialog counts as untouched, so Annulla closes it without asking.
  modificato = false;
  fuoco = nome;
  esito = Esito::aperto;
}

void DialogoCategoria::Cambia(Campo campo, const std::string &testo) {
  // E.g. typing " q12 " keeps "q1": trimmed, then cut, case kept.
  testi[campo] = campo == nome ? Utf8Left(Rifila(testo), 2) : testo;
  modificato = true;
}

void DialogoCategoria::CambiaSisma(bool valore) {
  sisma = valore;
  modificato = true;
}

std::optional<std::pair<std::string, DialogoCategoria::Campo>> DialogoCategoria::Verifica() const {
  const std::string n = Rifila(testi[nome]);
  // The test looks at the upper-cased first byte, so "q1" passes; since the field holds at most 2
  // characters, this demands exactly 2, and a lone "Q" fails.
  if (n.empty() || Maiuscolo(n).front() != 'Q' || Utf8Length(n) < 2) {
    return std::pair{std::string(kNomeCategoria), nome};
  }
  if (!CodificabileCp1252(n)) {
    return std::pair{TestoNonCodificabile("NOME"), nome};
  }
  if (Rifila(testi[descrizione]).empty()) {
    return std::pair{std::string("Il campo \"DESCRIZIONE\" è obbligatorio"), descrizione};
  }
  if (!CodificabileCp1252(testi[descrizione])) {
    return std::pair{TestoNonCodificabile("DESCRIZIONE"), descrizione};
  }
  // The checks run in field order and the first failure is reported; the taken-name check comes
  // only after all three numbers are valid.
  const std::pair<Campo, const char *> psi[] = {{psi0, "Psi0i"}, {psi1, "Psi1i"}, {psi2, "Psi2i"}};
  for (const auto &[campo, etichetta] : psi) {
    const std::string t = Rifila(testi[campo]);
    if (t.empty()) {
      return std::pair{std::string("Il campo \"") + etichetta + "\" è obbligatorio", campo};
    }
    const auto v = NumeroDigitato(t);
    if (!v) {
      return std::pair{std::string("Il campo \"") + etichetta + "\" non contiene un numero valido",
                       campo};
    }
    // Both bounds are allowed, e.g. "1,0" and "0" pass, "1.5" or "-0,1" fail.
    if (*v < 0 || *v > 1) {
      return std::pair{
          std::string("Il valore \"") + etichetta + "\" deve essere compreso tra 0 e 1", campo};
    }
  }
  // When adding, the original name is empty, so only the list decides.
  if (NomePresenteInElenco(n, nomeOriginale_, elencoDefault_)) {
    return std::pair{std::string("Il campo \"NOME\" inserito è già presente"), nome};
  }
  return std::nullopt;
}

bool DialogoCategoria::Conferma() {
  if (const auto errore = Verifica()) {
    messaggi_.Chiedi(kAttenzione + errore->first, "Ok");
    // The dialog stays open with focus on the field at fault.
    fuoco = errore->second;
    return false;
  }
  esito = Esito::ok;
  return true;
}

bool DialogoCategoria::Annulla() {
  // Same rule as the editor: untouched closes at once, pending edits need "Sì".
  if (modificato && messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                     "Cancella") != Risposta::conferma) {
    return false;
  }
  esito = Esito::annullato;
  return true;
}

TPsiper DialogoCategoria::Valori() const {
  TPsiper p;
  p.nome = Utf8Left(Rifila(testi[nome]), 2);
  p.desc = testi[descrizione];
  // After a successful Conferma every ψ text parses, so the 0 fallback only appears when Valori is
  // read without validation.
  p.psi0i = NumeroDigitato(testi[psi0]).value_or(0);
  p.psi1i = NumeroDigitato(testi[psi1]).value_or(0);
  p.psi2i = NumeroDigitato(testi[psi2]).value_or(0);
  p.sisma = sisma;
  return p;
}

// ------------------------------------------------------------------ editor

std::string TestoCancellaCategoriaUsata(const std::string &nome, int carichi) {
  // Singular for one load, plural otherwise, e.g. 3 gives "3 carichi del progetto, ...".
  const std::string quanti =
      carichi == 1 ? "1 carico del progetto, che senza di essa non potrà essere calcolato"
                   : std::to_string(carichi) +
                         " carichi del progetto, che senza di essa non potranno essere calcolati";
  return "Attenzione, la categoria \"" + nome + "\" è usata da " + quanti +
         ", confermi la cancellazione?";
}

EditoreCategorie::EditoreCategorie(const Contesto &ctx, IFinestraMessaggi &messaggi,
                                   ModoArchivio modo,
                                   std::function<void(DialogoCategoria &)> dialogo)
    : EditoreArchivio(ctx, messaggi, modo), mostra_(std::move(dialogo)), dialogo_(messaggi) {}

void EditoreCategorie::Apri() {
  Attesa(true);
  esito = Esito::aperto;
  try {
    standard_ = LeggiCategorieStandard(Ctx().cartelle.data);
  } catch (const std::exception &e) {
    // A damaged standard table leaves only the own categories, G1 and G2 to choose from; the
    // editor still opens.
    standard_.clear();
    Messaggi().Chiedi(std::string("Impossibile leggere le categorie di carico standard.\n") +
                          e.what(),
                      "Ok", TipoMessaggio::allerta);
  }
  // Working copy: the project itself changes only in Conferma.
  propri_ = Progetto().psiper;
  selezionato_.reset();
  rigaCorrente = propri_.empty() ? std::nullopt : std::optional<std::size_t>(0);
  RicostruisciElenco();
  // The default is matched after trimming, with exact case; the first match wins.
  const std::string voluto = Rifila(Progetto().defpsi);
  for (std::size_t i = 0; i < elenco_.size() && !selezionato_; ++i) {
    if (Rifila(elenco_[i]) == voluto) {
      selezionato_ = i;
    }
  }
  // The list always holds G1 and G2, so after opening a default is always selected.
  if (!selezionato_ && !elenco_.empty()) {
    selezionato_ = 0;
  }
  defaultModificato_ = false;
  propriModificati_ = false;
  Attesa(false);
}

std::string EditoreCategorie::TestoDefault() const {
  return selezionato_ ? elenco_[*selezionato_] : std::string();
}

void EditoreCategorie::RicostruisciElenco() {
  // Remembered by text because sorting after a change shifts indices.
  const std::optional<std::string> prima =
      selezionato_ ? std::optional<std::string>(elenco_[*selezionato_]) : std::nullopt;
  std::vector<std::string> nomi;
  for (const auto *lista : {&standard_, &propri_}) {
    for (const auto &c : *lista) {
      nomi.push_back(c.nome);
    }
  }
  // G1 and G2 are offered as defaults though neither table lists them.
  nomi.push_back("G1");
  nomi.push_back("G2");
  elenco_ = OrdinaElenco(std::move(nomi));
  selezionato_.reset();
  if (prima) {
    for (std::size_t i = 0; i < elenco_.size(); ++i) {
      // Exact match only; if the selected name was deleted or renamed, the selection is cleared
      // and Conferma writes no default.
      if (elenco_[i] == *prima) {
        selezionato_ = i;
        break;
      }
    }
  }
}

void EditoreCategorie::ScegliDefault(std::size_t indice) {
  if (indice < elenco_.size()) {
    selezionato_ = indice;
    defaultModificato_ = true;
  }
}

void EditoreCategorie::Aggiungi() {
  // A blank record with no original name: every name already listed counts as taken.
  dialogo_.Apri(Modo(), "Inserimento", TPsiper{}, "", elenco_, Ctx().separatore);
  mostra_(dialogo_);
  if (dialogo_.esito != Esito::ok) {
    return;
  }
  propri_.push_back(dialogo_.Valori());
  propriModificati_ = true;
  RicostruisciElenco();
  rigaCorrente = propri_.size() - 1;
}

void EditoreCategorie::Modifica(std::size_t riga) {
  if (riga >= propri_.size()) {
    return;
  }
  const std::string vecchio = propri_[riga].nome;
  // Passing the old name as the original lets an unchanged name pass the taken-name check.
  dialogo_.Apri(Modo(),
                Modo() == ModoArchivio::globale ? "Modifica categorie globali"
                                                : "Modifica categorie del progetto",
                propri_[riga], vecchio, elenco_, Ctx().separatore);
  mostra_(dialogo_);
  if (dialogo_.esito != Esito::ok) {
    return;
  }
  TPsiper nuovo = dialogo_.Valori();
  // Only in the project mode is a rename questioned; any answer except "NO,modifica" restores the
  // old name but keeps the other edited fields.
  if (nuovo.nome != vecchio && Modo() == ModoArchivio::progetto &&
      Messaggi().Chiedi(kRinominaCategoria, "SI", TipoMessaggio::normale, "", "NO,modifica") !=
          Risposta::rifiuta) {
    nuovo.nome = vecchio; // "SI" (or the window closed): the loads keep their category
  }
  propri_[riga] = nuovo;
  propriModificati_ = true;
  RicostruisciElenco();
  rigaCorrente = riga;
}

int EditoreCategorie::CarichiCheUsano(std::size_t riga) const {
  if (riga >= propri_.size()) {
    return 0;
  }
  // Nothing counts as left without a category when another standard or own row has the same
  // trimmed name ignoring case, since loads still find it.
  const std::string nome = Rifila(propri_[riga].nome);
  for (const auto &c : standard_) {
    if (UgualeNoCase(Rifila(c.nome), nome)) {
      return 0;
    }
  }
  for (std::size_t i = 0; i < propri_.size(); ++i) {
    if (i != riga && UgualeNoCase(Rifila(propri_[i].nome), nome)) {
      return 0;
    }
  }
  int n = 0;
  // Only beam elements carry loads that are counted here; each load whose trimmed category equals
  // the name, ignoring case, adds one.
  for (const auto &e : Progetto().elementi) {
    if (const auto *t = dynamic_cast<const TElemento_Trave *>(e.get())) {
      n += static_cast<int>(
          std::count_if(t->loads.Loads.begin(), t->loads.Loads.end(),
                        [&](const TCarico &c) { return UgualeNoCase(Rifila(c.cat), nome); }));
    }
  }
  return n;
}

void EditoreCategorie::Elimina(std::size_t riga) {
  if (riga >= propri_.size()) {
    return;
  }
  const int carichi = CarichiCheUsano(riga);
  // Loads in use give the counting warning with the alert type; otherwise the plain text of the
  // mode is asked.
  const std::string testo = carichi > 0 ? TestoCancellaCategoriaUsata(propri_[riga].nome, carichi)
                            : Modo() == ModoArchivio::globale ? kConfermiCancellazione
                                                              : kCancellaCategoriaProgetto;
  if (Messaggi().Chiedi(testo, "Sì", carichi > 0 ? TipoMessaggio::allerta : TipoMessaggio::normale,
                        "No") != Risposta::conferma) {
    return;
  }
  propri_.erase(propri_.begin() + static_cast<std::ptrdiff_t>(riga));
  propriModificati_ = true;
  RicostruisciElenco();
  if (propri_.empty()) {
    rigaCorrente.reset();
  } else {
    // The selection moves to the row now at that index or the last one, e.g. deleting row 2 of 3
    // selects row 1.
    rigaCorrente = std::min(riga, propri_.size() - 1);
  }
}

bool EditoreCategorie::Conferma() {
  if (!Modificato()) {
    // Nothing pending: closes as a cancel and saves nothing.
    esito = Esito::annullato;
    return true;
  }
  TProgetto &p = Progetto();
  const std::string defPrima = p.defpsi;
  // Snapshots of both values let the restore function undo this method's writes if the template
  // cannot be saved.
  const TPsiperArray categoriePrima = p.psiper;
  // A default is written only when the user picked one and it still exists after the rebuilds.
  if (defaultModificato_ && selezionato_) {
    p.defpsi = Utf8Left(TestoDefault(), 2);
  }
  if (propriModificati_) {
    p.psiper = propri_;
    for (auto &c : p.psiper) {
      // Stored names are cut to 2 characters and descriptions to 80.
      c.nome = Utf8Left(c.nome, 2);
      c.desc = Utf8Left(c.desc, 80);
    }
  }
  if (!SalvaModello([&] {
        p.defpsi = defPrima;
        p.psiper = categoriePrima;
      })) {
    // On failure the flags stay set, so the editor stays open and still reports pending edits.
    return false;
  }
  defaultModificato_ = propriModificati_ = false;
  esito = Esito::ok;
  return true;
}

const std::vector<std::string> &EditoreCategorie::Colonne() {
  static const std::vector<std::string> c = {"Nome", "Descrizione", "ψ0i", "ψ1i", "ψ2i", "Sisma"};
  return c;
}

std::string EditoreCategorie::Cella(const TPsiper &c, std::size_t colonna) const {
  // Column indices follow Colonne; an index past "Sisma" gives an empty text.
  switch (colonna) {
  case 0:
    return c.nome;
  case 1:
    return c.desc;
  case 2:
    return NumeroMostrato(c.psi0i, Ctx().separatore);
  case 3:
    return NumeroMostrato(c.psi1i, Ctx().separatore);
  case 4:
    return NumeroMostrato(c.psi2i, Ctx().separatore);
  case 5:
    return c.sisma ? "1" : "0";
  default:
    return {};
  }
}

} // namespace borvak::ui
