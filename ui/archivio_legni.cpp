/*
 * Edits timber classes, in the same way as the partial-factor editor, and adds a default-class
 * list and the kmod and kdef material tables. Apri reads the standard classes and materials from
 * the data folder and copies the project's legni into propri_. elenco_ is the sorted union of
 * standard and own class names. RicostruisciElenco rebuilds it after every change to propri_,
 * keeping the selected default by its text and recomputing the next identifier. Aggiungi and
 * Modifica open the shared DialogoLegno through PreparaDialogo and mostra_, then act on its esito.
 * Conferma writes the default and/or the list into the project and saves, passing a lambda that
 * restores both.
 */
#include "ui/archivio_legni.h"

#include <charconv>
#include <exception>
#include <utility>

#include "foundations/codepage.h"
#include "foundations/utils.h"
#include "model/elemento_trave.h"

namespace borvak::ui {

namespace {

using Campo = DialogoLegno::Campo;

/// The validated numeric fields in the order they are checked, with the names their messages
/// give them; ft90k is only checked for being a number.
struct ControlloNumero {
  // The field whose text is checked.
  Campo campo;
  // The field's name as it appears in the error messages.
  const char *nome;
  // When false, an empty text is allowed and zero is accepted; only the number format is checked.
  bool obbligatorio;
};
// Verifica walks this array in order and reports the first failure, so this order decides which
// error the user sees first.
constexpr ControlloNumero kControlli[] = {
    {Campo::fmk, "fmk", true},       {Campo::ft0k, "ft0k", true},   {Campo::ft90k, "ft90k", false},
    {Campo::fc0k, "fc0k", true},     {Campo::fc90k, "fc90k", true}, {Campo::fvk, "fvk", true},
    {Campo::E0m, "E0m", true},       {Campo::E05, "E05", true},     {Campo::E90m, "E90m", true},
    {Campo::Gm, "Gm", true},         {Campo::pk, "pk", true},       {Campo::beta, "Beta", true},
    {Campo::gammam, "gamma m", true}};

/// The record's reals in field order, fmk to gammam.
template <class L> auto Reali(L &l) {
  // Gives 13 pointers in the same order as the consecutive Campo values fmk to gammam, so element
  // i belongs to field fmk + i. With a const record the pointers are const, so Apri and Cella can
  // read through them while Valori writes.
  return std::array{&l.fmk, &l.ft0k, &l.ft90k, &l.fc0k, &l.fc90k, &l.fvk,   &l.E0m,
                    &l.E05, &l.E90m, &l.Gm,    &l.pk,   &l.beta,  &l.gammam};
}

// The text is trimmed, then parsed with from_chars. A failed or out-of-range parse leaves v at 0,
// and a leading part is taken from mixed text: "12abc" gives 12, and "+5" gives 0.
std::int32_t Intero(const std::string &testo) {
  std::int32_t v = 0;
  const std::string t = Rifila(testo);
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

std::string Obbligatorio(const char *nome) {
  return std::string("Il campo \"") + nome + "\" è obbligatorio";
}

std::string NonNumerico(const char *nome) {
  return std::string("Il campo \"") + nome + "\" non contiene un numero valido";
}

} // namespace

// ------------------------------------------------------------------ record dialog

const std::array<const char *, DialogoLegno::kCampi> &DialogoLegno::Intestazioni() {
  // The order follows Campo, so Verifica's messages and the grid can index this array by field.
  static const std::array<const char *, kCampi> h = {
      "Classe", "Id",   "fmk", "ft0k", "ft90k", "fc0k", "fc90k", "fvk", "E0m",
      "E05",    "E90m", "Gm",  "ρk",   "β",     "γm",   "Kmod",  "Kdef"};
  return h;
}

const char *DialogoLegno::Unita(Campo campo) {
  // The range covers every strength and modulus from fmk to Gm, including ft90k.
  if (campo >= fmk && campo <= Gm) {
    return "[MPa]";
  }
  if (campo == pk) {
    return "[Kg/m^3]";
  }
  if (campo == beta) {
    return "[mm/min]";
  }
  return "";
}

DialogoLegno::DialogoLegno(IFinestraMessaggi &messaggi) : messaggi_(messaggi) {}

void DialogoLegno::Apri(ModoArchivio m, std::string titolo, const TLegno &valori,
                        std::string nomeOriginale, std::vector<std::string> elencoDefault,
                        char separatore, std::vector<VoceMateriale> materialiKmod,
                        std::vector<VoceMateriale> materialiKdef) {
  modo = m;
  intestazione = std::move(titolo);
  nomeOriginale_ = std::move(nomeOriginale);
  elencoDefault_ = std::move(elencoDefault);
  materialiKmod_ = std::move(materialiKmod);
  materialiKdef_ = std::move(materialiKdef);
  separatore_ = separatore;
  // The class name is cut to 5 characters, whereas the gamma name is cut to 4.
  testi[classe] = Utf8Left(Rifila(valori.classe), 5);
  testi[id] = std::to_string(valori.id);
  const auto reali = Reali(valori);
  for (std::size_t i = 0; i < reali.size(); ++i) {
    // The i-th real goes into field fmk + i, following the order of Reali.
    testi[fmk + i] = NumeroMostrato(*reali[i], separatore_);
  }
  testi[kmod] = std::to_string(valori.Kmodid);
  testi[kdef] = std::to_string(valori.Kdefid);
  modificato = false;
  fuoco = classe;
  esito = Esito::aperto;
}

void DialogoLegno::CambiaClasse(const std::string &testo) {
  // Only a change of the class marks the dialog modified. Numeric edits and material choices do
  // not, so Annulla after changing only numbers closes without a question.
  testi[classe] = Utf8Left(Rifila(testo), 5);
  modificato = true;
}

void DialogoLegno::CambiaNumero(Campo campo, const std::string &testo) {
  // The class, Id, Kmod and Kdef fields are silently ignored here.
  if (campo >= fmk && campo <= gammam) {
    testi[campo] = testo;
  }
}

void DialogoLegno::ScegliMateriale(TabellaK tabella, std::int32_t materiale) {
  testi[tabella == TabellaK::kmod ? kmod : kdef] = std::to_string(materiale);
}

bool DialogoLegno::ClickImmagine(TabellaK tabella, int x, int y) {
  // BandaK gives the material of the band under the point, or nothing outside every band.
  const auto banda = BandaK(tabella, x, y);
  if (!banda) {
    return false;
  }
  ScegliMateriale(tabella, *banda);
  return true;
}

std::vector<VoceMateriale> DialogoLegno::Materiali(TabellaK tabella) const {
  // The current Kmod or Kdef text is read with Intero, so an unreadable text is passed as 0.
  return tabella == TabellaK::kmod ? VociMateriale(materialiKmod_, Intero(testi[kmod]))
                                   : VociMateriale(materialiKdef_, Intero(testi[kdef]));
}

std::optional<std::pair<std::string, Campo>> DialogoLegno::Verifica() const {
  // The checks run in this order: class present, class encodable, then the numbers in kControlli
  // order, then duplicates. Id, Kmod and Kdef are never checked.
  const std::string nome = Rifila(testi[classe]);
  if (nome.empty()) {
    return std::pair{Obbligatorio("CLASSE"), classe};
  }
  if (!CodificabileCp1252(nome)) {
    return std::pair{TestoNonCodificabile("CLASSE"), classe};
  }
  for (const auto &c : kControlli) {
    const std::string t = Rifila(testi[c.campo]);
    if (t.empty()) {
      if (c.obbligatorio) {
        return std::pair{Obbligatorio(c.nome), c.campo};
      }
      continue;
    }
    const auto v = NumeroDigitato(t);
    if (!v) {
      return std::pair{NonNumerico(c.nome), c.campo};
    }
    // A required field must be non-zero, so "0" or "0,0" gets the "obbligatorio" message. Negative
    // values pass, and ft90k may be empty or zero.
    if (c.obbligatorio && *v == 0) {
      return std::pair{Obbligatorio(c.nome), c.campo};
    }
  }
  // The duplicate test uses the editor's default list, which holds both standard and own names,
  // together with the row's original name.
  if (NomePresenteInElenco(nome, nomeOriginale_, elencoDefault_)) {
    return std::pair{std::string("Il campo \"CLASSE\" inserito è già presente"), classe};
  }
  return std::nullopt;
}

bool DialogoLegno::Conferma() {
  // On failure the warning is shown, the focus moves, and esito stays aperto.
  if (const auto errore = Verifica()) {
    messaggi_.Chiedi(kAttenzione + errore->first, "Ok");
    fuoco = errore->second;
    return false;
  }
  esito = Esito::ok;
  return true;
}

bool DialogoLegno::Annulla() {
  // Only a modified dialog, which means one whose class changed, asks before closing. Any answer
  // other than conferma keeps it open.
  if (modificato && messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                     "Cancella") != Risposta::conferma) {
    return false;
  }
  esito = Esito::annullato;
  return true;
}

TLegno DialogoLegno::Valori() const {
  TLegno l;
  l.classe = Utf8Left(Rifila(testi[classe]), 5);
  // Id, Kmod and Kdef are read with Intero, so text that cannot be read becomes 0.
  l.id = Intero(testi[id]);
  auto reali = Reali(l);
  for (std::size_t i = 0; i < reali.size(); ++i) {
    *reali[i] = NumeroDigitato(testi[fmk + i]).value_or(0);
  }
  l.Kmodid = Intero(testi[kmod]);
  l.Kdefid = Intero(testi[kdef]);
  return l;
}

// ------------------------------------------------------------------ editor

std::string TestoCancellaLegnoUsato(const std::string &classe, int travi) {
  // Picks the singular or plural wording. For example, travi = 3 gives "3 elementi del progetto,
  // che perderanno".
  const std::string quante = travi == 1
                                 ? "1 elemento del progetto, che perderà"
                                 : std::to_string(travi) + " elementi del progetto, che perderanno";
  return "Attenzione, la classe \"" + classe + "\" è assegnata a " + quante +
         " il settaggio (i valori già assegnati restano), confermi la cancellazione?";
}

EditoreLegni::EditoreLegni(const Contesto &ctx, IFinestraMessaggi &messaggi, ModoArchivio modo,
                           std::function<void(DialogoLegno &)> dialogo)
    : EditoreArchivio(ctx, messaggi, modo), mostra_(std::move(dialogo)), dialogo_(messaggi) {}

void EditoreLegni::Apri() {
  Attesa(true);
  esito = Esito::aperto;
  try {
    // If the standard classes cannot be read, the list is left empty and a warning is shown, and
    // opening goes on.
    standard_ = LeggiLegniStandard(Ctx().cartelle.data);
  } catch (const std::exception &e) {
    standard_.clear();
    Messaggi().Chiedi(std::string("Impossibile leggere le classi di legno standard.\n") + e.what(),
                      "Ok", TipoMessaggio::allerta);
  }
  materialiKmod_ = MaterialiK(TabellaK::kmod, Ctx().cartelle.data);
  materialiKdef_ = MaterialiK(TabellaK::kdef, Ctx().cartelle.data);
  // The own classes are a working copy, and the project changes only in Conferma.
  propri_ = Progetto().legni;
  // The selection is cleared before the rebuild so that RicostruisciElenco has no old item to
  // keep.
  selezionato_.reset();
  rigaCorrente = propri_.empty() ? std::nullopt : std::optional<std::size_t>(0);
  RicostruisciElenco();
  const std::string voluto = Rifila(Progetto().defleg);
  // First looks for the project's default, then for "GL24H". The inner condition stops at the
  // first match, so the second pass does nothing once the first pass has found an item. The
  // comparison is exact and case-sensitive on the trimmed text.
  for (const char *cerca : {voluto.c_str(), "GL24H"}) {
    for (std::size_t i = 0; i < elenco_.size() && !selezionato_; ++i) {
      if (Rifila(elenco_[i]) == cerca) {
        selezionato_ = i;
      }
    }
  }
  // Selecting the default while opening is not a change, so both flags are cleared after it.
  defaultModificato_ = false;
  propriModificati_ = false;
  Attesa(false);
}

std::string EditoreLegni::TestoDefault() const {
  return selezionato_ ? elenco_[*selezionato_] : std::string();
}

void EditoreLegni::RicostruisciElenco() {
  // The selected text is remembered because re-sorting can move it to another index.
  const std::optional<std::string> prima =
      selezionato_ ? std::optional<std::string>(elenco_[*selezionato_]) : std::nullopt;
  std::vector<std::string> nomi;
  for (const auto *lista : {&standard_, &propri_}) {
    for (const auto &l : *lista) {
      nomi.push_back(l.classe);
    }
  }
  elenco_ = OrdinaElenco(std::move(nomi));
  selezionato_.reset();
  if (prima) {
    for (std::size_t i = 0; i < elenco_.size(); ++i) {
      // The old selection is found again by exact text, taking the first equal item. If it has
      // gone, for example after a deletion, nothing stays selected.
      if (elenco_[i] == *prima) {
        selezionato_ = i;
        break;
      }
    }
  }
  // The next identifier is recomputed from the own rows after every rebuild.
  prossimoId_ = ProssimoIdLegno(propri_);
}

void EditoreLegni::ScegliDefault(std::size_t indice) {
  // An index past the end is ignored. Choosing the item that is already selected still marks the
  // default as changed.
  if (indice < elenco_.size()) {
    selezionato_ = indice;
    defaultModificato_ = true;
  }
}

DialogoLegno &EditoreLegni::PreparaDialogo(const std::string &intestazione, const TLegno &valori,
                                           const std::string &nomeOriginale) {
  dialogo_.Apri(Modo(), intestazione, valori, nomeOriginale, elenco_, Ctx().separatore,
                materialiKmod_, materialiKdef_);
  return dialogo_;
}

void EditoreLegni::Aggiungi() {
  TLegno nuovo;
  // A new class is prefilled with the next identifier, and the other values are those of a default
  // TLegno.
  nuovo.id = prossimoId_;
  auto &d = PreparaDialogo("Inserimento", nuovo, "");
  mostra_(d);
  if (d.esito != Esito::ok) {
    return;
  }
  propri_.push_back(d.Valori());
  propriModificati_ = true;
  // The rebuild puts the new name into the default list and recomputes the next identifier.
  RicostruisciElenco();
  rigaCorrente = propri_.size() - 1;
}

void EditoreLegni::Modifica(std::size_t riga) {
  if (riga >= propri_.size()) {
    return;
  }
  const std::string vecchio = propri_[riga].classe;
  auto &d = PreparaDialogo("Modifica", propri_[riga], vecchio);
  mostra_(d);
  if (d.esito != Esito::ok) {
    return;
  }
  TLegno nuovo = d.Valori();
  // The rename question is asked only in project mode, and only when the returned class differs
  // from the old one, case-sensitively, so a change of case alone also asks. Every answer except
  // rifiuta ("NO, modifica") keeps the old name.
  if (nuovo.classe != vecchio && Modo() == ModoArchivio::progetto &&
      Messaggi().Chiedi(kRinominaLegno, "SI", TipoMessaggio::normale, "", "NO, modifica") !=
          Risposta::rifiuta) {
    nuovo.classe = vecchio; // "SI" (or the window closed): the name stays, the values change
  }
  propri_[riga] = nuovo;
  propriModificati_ = true;
  RicostruisciElenco();
  rigaCorrente = riga;
}

// Returns 0 when any standard row, or another own row, has the same trimmed name ignoring case.
// For example, with two own rows "C24", deleting either one returns 0. Otherwise it counts the
// project elements that are TElemento_Trave and whose legno.classe matches.
int EditoreLegni::TraviCheUsano(std::size_t riga) const {
  if (riga >= propri_.size()) {
    return 0;
  }
  const std::string nome = Rifila(propri_[riga].classe);
  // Another row of the same name still serves the beams.
  for (const auto &l : standard_) {
    if (UgualeNoCase(Rifila(l.classe), nome)) {
      return 0;
    }
  }
  for (std::size_t i = 0; i < propri_.size(); ++i) {
    if (i != riga && UgualeNoCase(Rifila(propri_[i].classe), nome)) {
      return 0;
    }
  }
  int n = 0;
  for (const auto &e : Progetto().elementi) {
    if (const auto *t = dynamic_cast<const TElemento_Trave *>(e.get());
        t && UgualeNoCase(Rifila(t->legno.classe), nome)) {
      ++n;
    }
  }
  return n;
}

void EditoreLegni::Elimina(std::size_t riga) {
  if (riga >= propri_.size()) {
    return;
  }
  const int travi = TraviCheUsano(riga);
  // With beams in use, the question names their count and is shown as an alert. Otherwise global
  // mode asks the generic question and project mode gives the warning about losing the setting.
  const std::string testo = travi > 0 ? TestoCancellaLegnoUsato(propri_[riga].classe, travi)
                            : Modo() == ModoArchivio::globale ? kConfermiCancellazione
                                                              : kCancellaLegnoProgetto;
  if (Messaggi().Chiedi(testo, "Sì", travi > 0 ? TipoMessaggio::allerta : TipoMessaggio::normale,
                        "No") != Risposta::conferma) {
    return;
  }
  // After the deletion the list is rebuilt and the current row stays at the same index, clamped to
  // the last row.
  propri_.erase(propri_.begin() + static_cast<std::ptrdiff_t>(riga));
  propriModificati_ = true;
  RicostruisciElenco();
  if (propri_.empty()) {
    rigaCorrente.reset();
  } else {
    rigaCorrente = std::min(riga, propri_.size() - 1);
  }
}

bool EditoreLegni::Conferma() {
  // Modificato joins both flags, so changing only the default is enough to save.
  if (!Modificato()) {
    esito = Esito::annullato;
    return true;
  }
  TProgetto &p = Progetto();
  // Both earlier values are kept so the rollback lambda can restore them if saving fails.
  const std::string defPrima = p.defleg;
  const TLegnoArray legniPrima = p.legni;
  // The default is written only when it was chosen and something is selected.
  if (defaultModificato_ && selezionato_) {
    p.defleg = TestoDefault();
  }
  if (propriModificati_) {
    // The list is written only when it changed, with every class name cut to 5 characters.
    p.legni = propri_;
    for (auto &l : p.legni) {
      l.classe = Utf8Left(l.classe, 5);
    }
  }
  if (!SalvaModello([&] {
        p.defleg = defPrima;
        p.legni = legniPrima;
      })) {
    return false;
  }
  // Both flags are cleared only after a successful save.
  defaultModificato_ = propriModificati_ = false;
  esito = Esito::ok;
  return true;
}

const std::vector<std::string> &EditoreLegni::Colonne() {
  // There are 17 plain-text column names, one for each Campo in the same order; Cella follows
  // them.
  static const std::vector<std::string> c = {"Classe", "Id",   "fmk",    "ft0k",   "ft90k", "fc0k",
                                             "fc90k",  "fvk",  "E0m",    "E05",    "E90m",  "Gm",
                                             "pk",     "beta", "gammam", "kmodid", "kdefid"};
  return c;
}

std::string EditoreLegni::Cella(const TLegno &l, std::size_t colonna) const {
  const auto reali = Reali(l);
  if (colonna == 0) {
    return l.classe;
  }
  if (colonna == 1) {
    return std::to_string(l.id);
  }
  // Columns 2 to 14 map to the reals. For example, column 4 gives reali[2], which is ft90k.
  if (colonna >= 2 && colonna < 2 + reali.size()) {
    return NumeroMostrato(*reali[colonna - 2], Ctx().separatore);
  }
  if (colonna == 15) {
    return std::to_string(l.Kmodid);
  }
  if (colonna == 16) {
    return std::to_string(l.Kdefid);
  }
  return {};
}

} // namespace borvak::ui
