/*
 * Presenter of the main window. It holds the open project in ctx_.corrente and its file in file_,
 * together with four flags: aperto_ (a project is open), modificato_ (unsaved changes), pendenti_
 * (edits not yet applied) and scartate_ (the user just declined to save). Commands that replace or
 * close the project first call LasciaProgetto, which closes the editor and then offers to save. At
 * most one editor is open at a time; it works on a copy of an element made by CopiaElemento, and
 * Applica copies the edits back. Snow and wind data are kept consistent with the project's site
 * fields by Sincronizza. After each state change, Notifica calls the aggiornato callback.
 */
#include "ui/main_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <utility>

#include "foundations/utils.h"
#include "model/cartellelavoro.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "site/comuni.h"

namespace borvak::ui {
namespace fs = std::filesystem;

namespace {

// This is the only filter offered when opening or saving projects.
const std::vector<FiltroFile> kFiltroProgetti = {{"Progetto Borvak", {"*.borvak"}}};

/// The first `n` characters of a UTF-8 text (characters, not bytes).
std::string Taglia(const std::string &s, std::size_t n) {
  std::size_t caratteri = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // This counts only bytes that are not UTF-8 continuation bytes (10xxxxxx). For "àb" (C3 A0 62)
    // with n=1: byte 0 counts as the first character, byte 1 is skipped, and at byte 2 the count
    // is already 1, so the result is "à". A text with n or fewer characters is returned whole.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (caratteri == n) {
        return s.substr(0, i);
      }
      ++caratteri;
    }
  }
  return s;
}

bool Esiste(const fs::path &p) {
  std::error_code ec;
  // The error_code overload returns false rather than throwing on an unreadable path. Directories
  // also give false.
  return fs::is_regular_file(p, ec);
}

} // namespace

// Only flat and tapered beams are copied; any other element type gives nullptr.
std::unique_ptr<TElemento> CopiaElemento(const TElemento &elemento, const TProgetto &progetto) {
  if (const auto *p = dynamic_cast<const TElemento_Travepiana *>(&elemento)) {
    std::unique_ptr<TElemento_Travepiana> copia;
    p->CopiaIn(copia, progetto);
    return copia;
  }
  if (const auto *r = dynamic_cast<const TElemento_TraveRastremata *>(&elemento)) {
    std::unique_ptr<TElemento_TraveRastremata> copia;
    r->CopiaIn(copia, progetto);
    return copia;
  }
  return nullptr;
}

// The target must have the same concrete type as da, because a reference dynamic_cast to another
// type throws std::bad_cast. Elements of any other type are left untouched.
void CopiaElementoIn(const TElemento &da, TElemento &a) {
  if (const auto *p = dynamic_cast<const TElemento_Travepiana *>(&da)) {
    p->CopiaIn(dynamic_cast<TElemento_Travepiana &>(a));
  } else if (const auto *r = dynamic_cast<const TElemento_TraveRastremata *>(&da)) {
    r->CopiaIn(dynamic_cast<TElemento_TraveRastremata &>(a));
  }
}

PresenterMain::PresenterMain(Contesto contesto, Toolkit toolkit, FinestreMain finestre,
                             FabbricaEditori fabbrica)
    : ctx_(contesto), kit_(toolkit), finestre_(std::move(finestre)),
      fabbrica_(std::move(fabbrica)) {
  // The image folder starts where projects are proposed; Avvio recomputes it once the settings
  // have been read.
  cartellaImmagini_ = CartellaProgetti();
}

PresenterMain::~PresenterMain() = default;

// ---------------------------------------------------------------- helpers

void PresenterMain::Notifica() {
  if (aggiornato) {
    aggiornato();
  }
}

void PresenterMain::Allerta(const std::string &testo) {
  kit_.messaggi.Chiedi(testo, "Ok", TipoMessaggio::allerta);
}

void PresenterMain::Attesa(bool on) {
  if (cursoreAttesa) {
    cursoreAttesa(on);
  }
}

// Callers use a true result to abort, so saving and the site windows are refused while an editor
// holds unapplied edits.
bool PresenterMain::RifiutaSeInSospeso() {
  if (!pendenti_) {
    return false;
  }
  Allerta(kApplicareModifiche);
  return true;
}

// The folders are tried in order: the configured prj_path if it is a directory, then the projects
// or program folder if it can be written, then $HOME. The last fallback is the projects folder,
// even if it does not exist.
fs::path PresenterMain::CartellaProgetti() const {
  std::error_code ec;
  const fs::path p = ctx_.cfg.prj_path;
  if (!p.empty() && fs::is_directory(p, ec)) {
    return p;
  }
  // An installed copy's own folders are read-only: projects are then proposed in the user's
  // home folder.
  for (const fs::path &c : {ctx_.cartelle.progetti, ctx_.cartelle.programma}) {
    if (fs::is_directory(c, ec) && CartellaScrivibile(c)) {
      return c;
    }
  }
  if (const char *casa = std::getenv("HOME"); casa != nullptr && fs::is_directory(casa, ec)) {
    return casa;
  }
  return ctx_.cartelle.progetti;
}

fs::path PresenterMain::NomeProposto() const {
  const fs::path cartella = CartellaProgetti();
  // For example, if progetto.borvak and progetto(1).borvak exist, the result is
  // progetto(2).borvak. An error while checking counts as "does not exist".
  for (int n = 0;; ++n) {
    const std::string nome =
        n == 0 ? "progetto.borvak" : "progetto(" + std::to_string(n) + ").borvak";
    std::error_code ec;
    if (!fs::exists(cartella / nome, ec)) {
      return cartella / nome;
    }
  }
}

std::string PresenterMain::Titolo() const {
  if (file_.empty()) {
    return "Borvak";
  }
  return "Borvak : " + file_.filename().string();
}

bool PresenterMain::Modificato() const {
  // Edits the editor holds but has not applied also count as unsaved.
  return modificato_ || (editore_ && editore_->ModificheNonApplicate());
}

bool PresenterMain::DuplicaCancellaAttivi() const {
  return aperto_ && !ctx_.corrente.elementi.empty();
}

bool PresenterMain::ProgettoCompleto() const {
  const TProgetto &p = ctx_.corrente;
  return !p.nome.empty() && !p.numero.empty() && !p.sezionale.empty() && !p.dataprogetto.empty();
}

std::vector<RigaElemento> PresenterMain::Righe() const {
  std::vector<RigaElemento> righe;
  if (!aperto_) {
    return righe;
  }
  // With no project open the list is empty. Names are cut to 100 characters and descriptions to
  // 150, and the thumbnail is chosen by type: tipo 3 gives "3_t.bmp".
  for (const auto &e : ctx_.corrente.elementi) {
    RigaElemento r;
    r.id = e->id;
    r.tipo = e->tipo;
    r.versione = e->versione;
    r.nome = Taglia(e->nome, 100);
    r.descrizione = Taglia(e->descrizione, 150);
    r.immagine = ctx_.cartelle.imgElementi / (std::to_string(e->tipo) + "_t.bmp");
    righe.push_back(std::move(r));
  }
  return righe;
}

std::vector<std::pair<int, std::string>> PresenterMain::VociRecenti() const {
  std::vector<std::pair<int, std::string>> voci;
  // The five recent slots keep their own numbers even when some are empty. With slots 1 and 3
  // filled, the entries are "1: …" and "3: …", the same n that ApriRecente expects.
  for (int n = 1; n <= 5; ++n) {
    const std::string &f = ctx_.cfg.prj_recentproject[static_cast<std::size_t>(n - 1)];
    if (!f.empty()) {
      voci.emplace_back(n, std::to_string(n) + ": " + fs::path(f).filename().string());
    }
  }
  return voci;
}

void PresenterMain::ScriviImpostazioni() {
  try {
    TDataModule_Settings impostazioni(ctx_.cfg);
    // When the window can report its state, that state is saved with the settings; otherwise only
    // cfg is written. Failures are shown to the user and not thrown.
    if (statoFinestra) {
      impostazioni.Salva(statoFinestra());
    } else {
      ctx_.cfg.Salva();
    }
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile salvare le impostazioni del programma.\n") + e.what());
  }
}

void PresenterMain::AggiornaRecenti(const fs::path &file) {
  // The settings are written only when the recent list actually changed.
  if (ctx_.cfg.AggiornaRecenti(file.string())) {
    ScriviImpostazioni();
  }
}

// ---------------------------------------------------------------- start and exit

TStatoFinestra PresenterMain::Avvio() {
  // Each load is reported on its own, and startup goes on. If reading the settings fails, stato
  // keeps its default value.
  try {
    CaricaProgettoModello(ctx_.modello);
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile leggere il progetto modello.\n") + e.what());
  }
  TStatoFinestra stato;
  try {
    TDataModule_Settings impostazioni(ctx_.cfg);
    impostazioni.Leggi(stato);
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile leggere le impostazioni del programma.\n") + e.what());
  }
  // This is recomputed because prj_path comes from the settings just read.
  cartellaImmagini_ = CartellaProgetti();
  Notifica();
  return stato;
}

void PresenterMain::PrimaAttivazione() {
  ProceduraAvvio();
  // Whatever the start choice did, the first activation ends with nothing pending.
  pendenti_ = false;
  Notifica();
}

void PresenterMain::ProceduraAvvio() {
  // The window shows no project while the start choice is open. Without a start window, it stays
  // that way.
  aperto_ = false;
  selezionata_.reset();
  Notifica();
  if (!finestre_.avvio) {
    return;
  }
  const SceltaAvvio scelta = finestre_.avvio();
  switch (scelta.tipo) {
  case SceltaAvvio::Tipo::nuovo:
    Nuovo();
    break;
  case SceltaAvvio::Tipo::apri:
    ApriFile(scelta.file);
    break;
  case SceltaAvvio::Tipo::apriRecente:
    ApriRecente(scelta.numero);
    break;
  case SceltaAvvio::Tipo::esci:
    Uscita();
    break;
  case SceltaAvvio::Tipo::nessuna:
    break;
  }
}

bool PresenterMain::RichiestaChiusura() {
  if (!LasciaProgetto()) {
    return false;
  }
  // Settings are written only once the project has been left, so a refused exit writes nothing.
  ScriviImpostazioni();
  return true;
}

bool PresenterMain::Uscita() {
  if (!RichiestaChiusura()) {
    return false;
  }
  if (termina) {
    termina();
  }
  return true;
}

// ---------------------------------------------------------------- leaving the project

bool PresenterMain::LasciaProgetto() {
  // The flag is cleared on every attempt; only a "No" answer in ControlloModifiche sets it.
  scartate_ = false;
  if (!ChiudiEditore()) {
    return false;
  }
  // The editor closes first, and a refusal stops everything. After that, Modificato depends on
  // modificato_ alone.
  return ControlloModifiche();
}

bool PresenterMain::ControlloModifiche() {
  if (!aperto_ || !Modificato()) {
    return true;
  }
  // The buttons are Sì, No and Cancella. Yes saves and returns whether saving succeeded, so a
  // cancelled name dialog or a write error keeps the project. No discards. Cancel, or a dismissed
  // box, stops the command.
  switch (kit_.messaggi.Chiedi(kSalvareModifiche, "Sì", TipoMessaggio::normale, "Cancella", "No")) {
  case Risposta::conferma:
    // Going on is safe only when the project reached its file.
    return Salva();
  case Risposta::rifiuta:
    modificato_ = false;
    scartate_ = true;
    return true;
  case Risposta::annulla:
    break;
  }
  return false;
}

// ---------------------------------------------------------------- project commands

void PresenterMain::Nuovo() {
  if (!LasciaProgetto()) {
    return;
  }
  file_.clear();
  // A new project is a reset project filled with the template's data. file_ is empty, so the first
  // save asks for a name.
  ctx_.corrente.Reimposta();
  ctx_.modello.CopiaDatiIn(ctx_.corrente);
  aperto_ = true;
  modificato_ = false;
  pendenti_ = false;
  selezionata_.reset();
  Notifica();
}

std::optional<fs::path> PresenterMain::DialogoApri() {
  RichiestaFile r;
  r.cartella = CartellaProgetti();
  r.pulsante = "Apri";
  r.filtri = kFiltroProgetti;
  r.estensione = "borvak";
  return kit_.dialoghi.Apri(r);
}

void PresenterMain::ApriConDialogo() {
  if (!LasciaProgetto()) {
    return;
  }
  const auto f = DialogoApri();
  // If the dialog is cancelled or the file cannot be read, the current project stays and gets its
  // modified flag back.
  if (!f || !ApriFile(*f)) {
    RestaModificato();
  }
}

void PresenterMain::RestaModificato() {
  // The user chose not to save because the project was to be replaced; it stays, so it is
  // still modified.
  if (scartate_) {
    // This acts only after a "No" to saving: the project was kept, so its changes are unsaved
    // again.
    modificato_ = true;
    scartate_ = false;
    Notifica();
  }
}

bool PresenterMain::ApriFile(const fs::path &file) {
  // The file is read into a project of its own; the current one is replaced only when the whole
  // file was read.
  TProgetto letto;
  Attesa(true);
  try {
    letto.Leggi(file);
  } catch (const std::exception &e) {
    Attesa(false);
    Allerta("Impossibile aprire il progetto \"" + file.filename().string() + "\".\n" + e.what());
    return false;
  }
  Attesa(false);
  // The project is replaced only here, after a complete read; a failed read returns earlier and
  // leaves the old project in place.
  ctx_.corrente = std::move(letto);
  file_ = file;
  aperto_ = true;
  modificato_ = false;
  pendenti_ = false;
  selezionata_.reset();
  AggiornaRecenti(file);
  Notifica();
  return true;
}

void PresenterMain::ApriRecente(int n) {
  // A number outside 1–5 is ignored before anything is asked.
  if (n < 1 || n > 5 || !LasciaProgetto()) {
    return;
  }
  const std::string &voce = ctx_.cfg.prj_recentproject[static_cast<std::size_t>(n - 1)];
  // An empty slot or a file that is no longer there gives a plain notice, and the current project
  // stays open.
  if (voce.empty() || !Esiste(voce)) {
    kit_.messaggi.Chiedi(kFileNonTrovato, "ok");
    RestaModificato();
    return;
  }
  if (!ApriFile(fs::path(voce))) {
    RestaModificato();
  }
}

std::optional<fs::path> PresenterMain::DialogoSalva() {
  RichiestaFile r;
  r.cartella = CartellaProgetti();
  // The current file is proposed, or else the first free "progetto" name in the projects folder.
  r.nome = file_.empty() ? NomeProposto() : file_;
  r.pulsante = "Salva";
  r.filtri = kFiltroProgetti;
  r.estensione = "borvak";
  auto scelto = kit_.dialoghi.Salva(r);
  if (!scelto) {
    file_.clear();
    Notifica();
    return std::nullopt;
  }
  if (!scelto->has_extension()) {
    // A name without an extension gets ".borvak" ("tetto" becomes "tetto.borvak"); any extension
    // already given is kept.
    scelto->replace_extension(".borvak");
  }
  return scelto;
}

bool PresenterMain::Scrivi(const fs::path &file, bool nuovoNome) {
  Attesa(true);
  try {
    // If the write fails, file_ and the modified and pending flags are not changed.
    ctx_.corrente.Salva(file);
  } catch (const std::exception &e) {
    Attesa(false);
    Allerta("Impossibile salvare il progetto \"" + file.filename().string() + "\".\n" + e.what());
    Notifica();
    return false;
  }
  Attesa(false);
  file_ = file;
  modificato_ = false;
  pendenti_ = false;
  // Only a newly chosen name enters the recent list; a plain save to the same file does not.
  if (nuovoNome) {
    AggiornaRecenti(file);
  }
  Notifica();
  // The saved notice disappears after 1 second.
  kit_.messaggi.AvvisoTemporizzato(kProgettoSalvato, 1);
  return true;
}

bool PresenterMain::Salva() {
  // A project with unapplied editor edits cannot be saved; RifiutaSeInSospeso shows the alert.
  if (!aperto_ || RifiutaSeInSospeso()) {
    return false;
  }
  if (file_.empty()) {
    const auto scelto = DialogoSalva();
    return scelto && Scrivi(*scelto, true);
  }
  return Scrivi(file_, false);
}

bool PresenterMain::SalvaConNome() {
  if (!aperto_ || RifiutaSeInSospeso()) {
    return false;
  }
  const auto scelto = DialogoSalva();
  return scelto && Scrivi(*scelto, true);
}

void PresenterMain::ChiudiProgetto() {
  if (!aperto_ || !LasciaProgetto()) {
    return;
  }
  file_.clear();
  // After the project is reset, the start choice is offered again.
  ctx_.corrente.Reimposta();
  modificato_ = false;
  pendenti_ = false;
  ProceduraAvvio();
}

// ---------------------------------------------------------------- elements and editors

void PresenterMain::SelezionaRiga(std::optional<std::size_t> riga) {
  // A row past the last element counts as no selection.
  if (riga && *riga >= ctx_.corrente.elementi.size()) {
    riga.reset();
  }
  selezionata_ = riga;
  Notifica();
}

void PresenterMain::NuovoElemento() {
  if (!aperto_ || !finestre_.sceltaElemento) {
    return;
  }
  const auto tipo = finestre_.sceltaElemento();
  if (!tipo) {
    return;
  }
  try {
    ctx_.corrente.AggiungiElemento(*tipo);
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile aggiungere l'elemento.\n") + e.what());
    return;
  }
  modificato_ = true;
  pendenti_ = true;
  // The selection moves to the element open in the editor, or to none.
  selezionata_ = elementoAperto_;
  Notifica();
}

void PresenterMain::DuplicaElemento() {
  auto &elementi = ctx_.corrente.elementi;
  if (!aperto_ || !selezionata_ || *selezionata_ >= elementi.size()) {
    return;
  }
  const std::size_t p = *selezionata_;
  try {
    // AggiungiElemento returns the new element's position. The copy is made after it is added, so
    // the duplicate takes the original's data.
    const std::size_t i = ctx_.corrente.AggiungiElemento(elementi[p]->tipo);
    CopiaElementoIn(*elementi[p], *elementi[i]);
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile duplicare l'elemento.\n") + e.what());
    return;
  }
  modificato_ = true;
  pendenti_ = true;
  selezionata_ = elementoAperto_;
  Notifica();
}

void PresenterMain::EliminaElemento() {
  auto &elementi = ctx_.corrente.elementi;
  if (!aperto_ || !selezionata_ || *selezionata_ >= elementi.size()) {
    return;
  }
  if (kit_.messaggi.Chiedi(kConfermaEliminazione, "Sì", TipoMessaggio::normale, {}, "No") !=
      Risposta::conferma) {
    return;
  }
  // The editor may hold this element or one whose place the deletion shifts: it closes first,
  // and an editor that refuses keeps every element.
  if (!ChiudiEditore()) {
    return;
  }
  // The editor is already closed here, so the deleted position can no longer be referenced by it.
  ctx_.corrente.EliminaElemento(*selezionata_);
  selezionata_.reset();
  modificato_ = true;
  pendenti_ = true;
  Notifica();
}

void PresenterMain::ApriElemento(std::size_t posizione) {
  auto &elementi = ctx_.corrente.elementi;
  if (!aperto_ || posizione >= elementi.size()) {
    return;
  }
  // Choosing the element already open only selects it, which keeps the editor's edits.
  if (elementoAperto_ == posizione) {
    selezionata_ = posizione;
    Notifica();
    return;
  }
  const int tipo = elementi[posizione]->tipo;
  // Any type other than the tapered beam opens the flat-beam editor.
  const TipoEditore editore =
      tipo == kTipoTraveRastremata ? TipoEditore::traveRastremata : TipoEditore::travePiana;
  ApriEditore(editore, posizione);
  selezionata_ = elementoAperto_;
  Notifica();
}

void PresenterMain::ApriEditoreProgetto() {
  if (aperto_) {
    ApriEditore(TipoEditore::progetto, std::nullopt);
    Notifica();
  }
}

bool PresenterMain::ApriEditore(TipoEditore tipo, std::optional<std::size_t> posizione) {
  // The current editor must close first; if it refuses, nothing opens.
  if (!ChiudiEditore()) {
    return false;
  }
  AperturaEditore a;
  a.tipo = tipo;
  a.posizione = posizione;
  if (posizione) {
    // The editor receives a copy of the element; the project's element changes only in Applica.
    a.copia = CopiaElemento(*ctx_.corrente.elementi[*posizione], ctx_.corrente);
  }
  // The editor reports unapplied edits through this callback, which sets pendenti_. It captures
  // this, so it is valid only while the presenter owns the editor.
  a.necessitaApplica = [this](bool flag) { NecessitaApplica(flag); };
  if (fabbrica_) {
    editore_ = fabbrica_(std::move(a));
  }
  // With no factory, or when the factory returns nothing, the placeholder editor is used.
  if (!editore_) {
    editore_ = std::make_unique<EditoreSegnaposto>(std::move(a), kit_.messaggi);
  }
  editore_->Inizializza();
  elementoAperto_ = posizione;
  // The tab title is the element's name cut to 100 characters, or "Modifica Progetto" for the
  // project editor.
  titoloScheda_ =
      posizione ? Taglia(ctx_.corrente.elementi[*posizione]->nome, 100) : "Modifica Progetto";
  pendenti_ = false;
  return true;
}

bool PresenterMain::ChiudiEditore() {
  if (!editore_) {
    return true;
  }
  if (!editore_->Chiudi()) {
    return false;
  }
  editore_.reset();
  elementoAperto_.reset();
  titoloScheda_.clear();
  // The edits the editor held are gone with it: nothing is left to apply.
  pendenti_ = false;
  Notifica();
  return true;
}

void PresenterMain::NecessitaApplica(bool flag) {
  pendenti_ = flag;
  Notifica();
}

void PresenterMain::Applica() {
  // Nothing is done when there is nothing to apply.
  if (!pendenti_) {
    return;
  }
  if (editore_) {
    // If the editor refuses to save, everything stays pending.
    if (!editore_->Salva()) {
      return;
    }
    if (TElemento *copia = editore_->Elemento(); copia && elementoAperto_) {
      auto &elementi = ctx_.corrente.elementi;
      // The copy goes back to the element's position, if it is still in range; the title then
      // follows any new name.
      if (*elementoAperto_ < elementi.size()) {
        CopiaElementoIn(*copia, *elementi[*elementoAperto_]);
        titoloScheda_ = Taglia(copia->nome, 100);
      }
    }
    editore_->Applicate();
  }
  pendenti_ = false;
  // Applied edits are now unsaved project changes.
  modificato_ = true;
  Notifica();
}

void PresenterMain::ApriArchivio(Archivio archivio) {
  if (!MenuProgettoAttivo() || !finestre_.archivio) {
    return;
  }
  // After a confirmed archive change, the open editor is reinitialised, and the change counts as
  // both unsaved and pending.
  if (finestre_.archivio(archivio)) {
    if (editore_) {
      editore_->Inizializza();
    }
    modificato_ = true;
    pendenti_ = true;
    Notifica();
  }
}

// ---------------------------------------------------------------- site data

void PresenterMain::Sincronizza(Sincronizzazione direzione) {
  TProgetto &p = ctx_.corrente;
  switch (direzione) {
  case Sincronizzazione::progetto:
    // The project's fields are pushed into both loads. In neve and vento, the chained assignments
    // run right to left: if the snow window set cn.alt to 800, cv.alt and then altitudine become
    // 800.
    p.cv.alt = p.cn.alt = p.altitudine;
    p.cv.alfasx = p.cn.alfasx = p.alfasx;
    p.cv.alfadx = p.cn.alfadx = p.alfadx;
    p.cs.lat = p.latitudine;
    p.cs.lon = p.longitudine;
    break;
  case Sincronizzazione::neve:
    p.altitudine = p.cv.alt = p.cn.alt;
    p.alfasx = p.cv.alfasx = p.cn.alfasx;
    p.alfadx = p.cv.alfadx = p.cn.alfadx;
    break;
  case Sincronizzazione::vento:
    p.altitudine = p.cn.alt = p.cv.alt;
    p.alfasx = p.cn.alfasx = p.cv.alfasx;
    p.alfadx = p.cn.alfadx = p.cv.alfadx;
    break;
  }
}

void PresenterMain::ApriNeve(
    const std::function<EsitoSito(TCNeve &, const std::string &, bool)> &finestra) {
  if (!aperto_ || RifiutaSeInSospeso()) {
    return;
  }
  TProgetto &p = ctx_.corrente;
  try {
    // The snow zone is recomputed from the project's place each time, before the window opens. If
    // this fails, the window is not shown.
    p.cn.zona = ZonaNeveComune(p.regione, p.provincia, p.comune, ctx_.cartelle.data / "008.bvtb");
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile leggere la zona di carico neve del comune.\n") + e.what());
    return;
  }
  Sincronizza(Sincronizzazione::progetto);
  // The window edits a copy. Cancelling discards only the window's edits: the new zone and the
  // synchronisation above stay in p.cn.
  TCNeve copia = p.cn;
  const EsitoSito esito = finestra(copia, "Borvak - PROGETTO - Carico Neve", !p.elementi.empty());
  if (esito == EsitoSito::annullato) {
    return;
  }
  p.cn = copia;
  Sincronizza(Sincronizzazione::neve);
  // After the snow values spread to the wind and the project, pushing again also copies latitude
  // and longitude into cs.
  Sincronizza(Sincronizzazione::progetto);
  if (esito == EsitoSito::confermatoSuElementi) {
    for (std::size_t i = 0; i < p.elementi.size(); ++i) {
      // This overwrites the snow data of every element with the project's.
      p.Trave(i).cn = p.cn;
    }
  }
  modificato_ = true;
  // The project is marked unapplied as well, so saving is refused until the changes are applied.
  pendenti_ = true;
  Notifica();
}

void PresenterMain::ApriVento(
    const std::function<EsitoSito(TCVento &, const std::string &, bool)> &finestra) {
  if (!aperto_ || RifiutaSeInSospeso()) {
    return;
  }
  TProgetto &p = ctx_.corrente;
  // The wind window gets no zone lookup; otherwise the flow matches ApriNeve.
  Sincronizza(Sincronizzazione::progetto);
  TCVento copia = p.cv;
  const EsitoSito esito = finestra(copia, "Borvak - PROGETTO - Carico Vento", !p.elementi.empty());
  if (esito == EsitoSito::annullato) {
    return;
  }
  p.cv = copia;
  Sincronizza(Sincronizzazione::vento);
  Sincronizza(Sincronizzazione::progetto);
  if (esito == EsitoSito::confermatoSuElementi) {
    for (std::size_t i = 0; i < p.elementi.size(); ++i) {
      p.Trave(i).cv = p.cv;
    }
  }
  modificato_ = true;
  pendenti_ = true;
  Notifica();
}

std::optional<fs::path> PresenterMain::DialogoImmagine() {
  RichiestaFile r;
  r.cartella = cartellaImmagini_;
  r.pulsante = "Apri";
  r.filtri = {{"Tutte le immagini (*.Jpg, *.Gif, *.Bmp)", {"*.jpg", "*.jpeg", "*.gif", "*.bmp"}},
              {"Solo immagini Jpg", {"*.jpg", "*.jpeg"}},
              {"Solo immagini Gif", {"*.gif"}},
              {"Solo immagini Bmp", {"*.bmp"}}};
  auto scelto = kit_.dialoghi.Apri(r);
  if (!scelto) {
    return std::nullopt;
  }
  std::string ext = scelto->extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext != ".jpg" && ext != ".jpeg" && ext != ".gif" && ext != ".bmp") {
    // A file with another extension is dropped without a message, and the remembered folder does
    // not change.
    return std::nullopt;
  }
  // The next image dialog opens in the folder of the last accepted image.
  cartellaImmagini_ = scelto->parent_path();
  return scelto;
}

// ---------------------------------------------------------------- help menu

void PresenterMain::Guida() {
  const fs::path manuale = ctx_.cartelle.programma / "manuale.pdf";
  // A missing manual and a failed opener get different messages.
  if (!Esiste(manuale)) {
    Allerta("Il manuale \"manuale.pdf\" non è presente nella cartella del programma.");
    return;
  }
  if (!kit_.documenti.ApriFile(manuale)) {
    Allerta("Nessun programma del sistema ha potuto aprire il manuale \"manuale.pdf\".");
  }
}

void PresenterMain::SitoWeb(const std::string &indirizzo) {
  // An empty address is ignored without a message.
  if (indirizzo.empty()) {
    return;
  }
  if (!kit_.documenti.ApriIndirizzo(indirizzo)) {
    Allerta("Nessun programma del sistema ha potuto aprire l'indirizzo " + indirizzo + ".");
  }
}

void PresenterMain::Contatti() {
  // If a window was not supplied, its menu command does nothing.
  if (finestre_.contatti) {
    finestre_.contatti();
  }
}

void PresenterMain::Informazioni() {
  if (finestre_.informazioni) {
    finestre_.informazioni();
  }
}

} // namespace borvak::ui
