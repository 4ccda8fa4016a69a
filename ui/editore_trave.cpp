/*
 * Presents the beam editor for flat and tapered beams. It works on the element copy handed over at
 * opening and keeps each input as text, plus the exact value it last wrote itself. Inizializza
 * fills the inputs while loading is flagged, so nothing counts as a change. Later edits go through
 * Modifica, which marks the beam not calculated, drops its results and temporary reports, and
 * raises the main window's pending state. Salva writes the inputs back, with tapered geometry
 * reconciled first. Calcola runs only when nothing is pending, and its results reach the project
 * only through a further Applica.
 */
#include "ui/editore_trave.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/verifica_travepiana.h"
#include "engine/verifica_traverastremata.h"
#include "foundations/codepage.h"
#include "foundations/utils.h"
#include "model/cartellelavoro.h"
#include "model/esporta_btl.h"
#include "model/esporta_dxf.h"
#include "reports/verifica_relazione.h"
#include "tables/kmod.h"
#include "tables/psiper.h"

namespace borvak::ui {

namespace fs = std::filesystem;

namespace {

// The name and description are cut to these many UTF-8 characters by Utf8Left in ImpostaTesto.
constexpr std::size_t kLunghezzaNome = 128;
constexpr std::size_t kLunghezzaDescrizione = 255;
// Load names are cut to these lengths when a load dialog is accepted: 20 for distributed loads and
// 30 for concentrated ones.
constexpr std::size_t kNomeDistribuito = 20;
constexpr std::size_t kNomeConcentrato = 30;
// The least slope, in degrees, a tapered beam may have; it equals the lower bound of the alfa
// range.
constexpr double kPendenzaMinima = 0.5;
// The slope, in degrees, that either answer to the depth question rebuilds the beam with. It lies
// just above kPendenzaMinima.
constexpr double kPendenzaRisposta = 0.55;

// The duration classes as stored in a load, in the same order as the display names of Durate().
// RiempiCarichi and Scrivi translate between the two lists by index, so the order of both lists
// must stay the same.
const std::vector<std::string> &ClassiDurata() {
  static const std::vector<std::string> c{"permanente", "lunga durata", "media durata",
                                          "breve durata", "istantaneo"};
  return c;
}

// Every input except name and description holds a number.
bool Numerico(Ingresso i) { return i != Ingresso::nome && i != Ingresso::descrizione; }

// The four tapered inputs tied by geometry: one of them is derived from the other three.
bool Collegato(Ingresso i) {
  return i == Ingresso::H1 || i == Ingresso::H2 || i == Ingresso::alfa || i == Ingresso::l;
}

// acos(-1) is π. For example, Tan(45) gives 1 and Gradi(π/4) gives 45.
double Gradi(double radianti) { return radianti * 180.0 / std::acos(-1.0); }
double Tan(double gradi) { return std::tan(gradi * std::acos(-1.0) / 180.0); }

// True also for an empty text, since find_first_not_of then returns npos.
bool Bianco(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

} // namespace

// Label, unit, allowed range and shown decimals of each input. at() throws for an input missing
// from the table; Ingressi only lists inputs that are in it.
const FormatoIngresso &PresenterTrave::Formato(Ingresso i) {
  static const std::map<Ingresso, FormatoIngresso> f{
      {Ingresso::nome, {"Nome : ", "", {}, 0}},
      {Ingresso::descrizione, {"Descrizione :", "", {}, 0}},
      {Ingresso::H, {"Altezza trave appoggio 1: (h)", "mm", {40, 2995}, 0}},
      {Ingresso::H1, {"Altezza trave appoggio 1: (h1)", "mm", {40, 2995}, 0}},
      {Ingresso::H2, {"Altezza trave appoggio 2: (h2)", "mm", {40, 3000}, 0}},
      {Ingresso::alfa, {"Pendenza della trave (α)", "[gradi]", {0.5, 45}, 3}},
      {Ingresso::l, {"Lunghezza totale : (L)", "m", {2, 40}, 3}},
      {Ingresso::Bbase, {"Base della sezione: (B)", "mm", {40, 600}, 0}},
      {Ingresso::la, {"Lunghezza dell'appoggio in 1 : (L1)", "mm", {100, 2000}, 0}},
      {Ingresso::lb, {"Lunghezza dell'appoggio in 2 : (L2)", "mm", {100, 2000}, 0}},
      {Ingresso::pesoSolaio, {"Peso solaio:", "daN/m²", {0, 10000}, 3}},
      {Ingresso::travinter, {"Interasse delle travi:", "m", {0.03, 20}, 3}},
      {Ingresso::rei, {"R minimo richiesto", "min", {0, 1000}, 0}},
      {Ingresso::maxuist, {"Massima freccia elastica", "L/", {100, 400}, 0}},
      {Ingresso::maxufin, {"Massima freccia finale", "L/", {100, 400}, 0}},
  };
  return f.at(i);
}

// The default calculator, which captures the context by value. Each run builds the check tables
// from the current project and the data folder, then verifies the beam. When there are results it
// writes the reports, and a report failure is rethrown as ErroreSoloRelazioni carrying the
// results, so that Calcola can keep them.
Calcolatore CalcolatoreProgramma(const Contesto &contesto) {
  return [contesto](TElemento_Trave &trave) {
    const TTabelleVerifica tabelle = TabelleVerifica(contesto.corrente, contesto.cartelle.data);
    auto risultati = VerificaTrave(trave, tabelle);
    if (risultati) {
      try {
        CreaRelazioni(trave, *risultati, tabelle.categorie, contesto.corrente);
      } catch (const std::exception &e) {
        throw ErroreSoloRelazioni(risultati, e.what());
      }
    }
    return risultati;
  };
}

PresenterTrave::PresenterTrave(const Contesto &contesto, Toolkit toolkit, AperturaEditore a,
                               FinestreTrave finestre, Calcolatore calcolatore)
    : ctx_(contesto), kit_(toolkit), finestre_(std::move(finestre)),
      calcolatore_(std::move(calcolatore)), copia_(std::move(a.copia)),
      necessitaApplica_(std::move(a.necessitaApplica)),
      dialogoQ_(false, toolkit.messaggi, contesto.separatore),
      dialogoF_(true, toolkit.messaggi, contesto.separatore) {
  // The three pointers are views into copia_, which owns the element; piana_ or rastremata_
  // selects the flat or tapered branches throughout.
  trave_ = dynamic_cast<TElemento_Trave *>(copia_.get());
  piana_ = dynamic_cast<TElemento_Travepiana *>(copia_.get());
  rastremata_ = dynamic_cast<TElemento_TraveRastremata *>(copia_.get());
  // Any element that is not a TElemento_Trave is refused here, before any other member can use the
  // null trave_.
  if (!trave_) {
    throw std::invalid_argument("L'editor delle travi apre solo travi piane o rastremate");
  }
}

PresenterTrave::~PresenterTrave() = default;

TipoEditore PresenterTrave::Tipo() const {
  return rastremata_ ? TipoEditore::traveRastremata : TipoEditore::travePiana;
}

// Lists inputs in display order. A tapered beam gets H1, H2 and alfa in place of H.
std::vector<Ingresso> PresenterTrave::Ingressi() const {
  std::vector<Ingresso> v{Ingresso::nome, Ingresso::descrizione};
  if (rastremata_) {
    v.insert(v.end(), {Ingresso::H1, Ingresso::H2, Ingresso::alfa});
  } else {
    v.push_back(Ingresso::H);
  }
  v.insert(v.end(), {Ingresso::l, Ingresso::Bbase, Ingresso::la, Ingresso::lb, Ingresso::pesoSolaio,
                     Ingresso::travinter, Ingresso::rei, Ingresso::maxuist, Ingresso::maxufin});
  return v;
}

// ------------------------------------------------------------------ filling and writing

void PresenterTrave::Inizializza() {
  // While caricamento_ is set, Modifica returns at once. Filling therefore neither marks edits nor
  // deletes reports, and Collega is skipped.
  caricamento_ = true;
  Riempi();
  caricamento_ = false;
  // A fresh fill holds no pending edits, so the main window's pending state is cleared too.
  Pendente(false);
  pagina_ = Pagina::geometria;
  MostraReport();
  Notifica();
}

void PresenterTrave::Riempi() {
  try {
    // A failed read leaves an empty wood list with an alert. legno_ then resolves to no choice,
    // and the service list stays empty.
    listaLegni_ = ctx_.corrente.ListaLegni();
  } catch (const std::exception &e) {
    listaLegni_.clear();
    Allerta(std::string("Impossibile leggere l'archivio dei legni.\n") + e.what());
  }
  legni_.clear();
  for (const TLegno &l : listaLegni_) {
    legni_.push_back(l.classe);
  }
  categorie_.clear();
  try {
    std::vector<std::string> nomi;
    NomiCategorie(
        ComponiListaCategorie(LeggiCategorieStandard(ctx_.cartelle.data), {}, ctx_.corrente.psiper),
        nomi);
    for (const std::string &n : nomi) {
      // QV, QN and QP are never offered as a load category.
      if (!UgualeNoCase(n, "QV") && !UgualeNoCase(n, "QN") && !UgualeNoCase(n, "QP")) {
        categorie_.push_back(n);
      }
    }
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile leggere l'archivio delle categorie di carico.\n") + e.what());
  }
  // G1 and G2 are appended even when the archive could not be read.
  categorie_.push_back("G1");
  categorie_.push_back("G2");

  const TElemento_Trave &t = *trave_;
  testi_[Ingresso::nome] = t.nome;
  testi_[Ingresso::descrizione] = t.descrizione;
  // Any static scheme other than 1 is shown as 0, the first entry of SchemiStatici.
  statico_ = t.statico == 1 ? 1 : 0;
  if (piana_) {
    ImpostaNumero(Ingresso::H, piana_->H);
  } else {
    ImpostaNumero(Ingresso::H1, rastremata_->H1);
    ImpostaNumero(Ingresso::H2, rastremata_->H2);
    ImpostaNumero(Ingresso::alfa, rastremata_->alfa);
    // The stored tapered values become the fallback that Collega restores when a linking is
    // refused.
    coerenti_ = {static_cast<double>(rastremata_->H1), static_cast<double>(rastremata_->H2),
                 rastremata_->alfa, t.l};
  }
  ImpostaNumero(Ingresso::l, t.l);
  ImpostaNumero(Ingresso::Bbase, t.Bbase);
  ImpostaNumero(Ingresso::la, t.la);
  ImpostaNumero(Ingresso::lb, t.lb);
  ImpostaNumero(Ingresso::pesoSolaio, t.sol.peso);
  ImpostaNumero(Ingresso::travinter, t.travinter);
  ImpostaNumero(Ingresso::maxuist, t.maxuist);
  ImpostaNumero(Ingresso::maxufin, t.maxufin);
  ImpostaNumero(Ingresso::rei, t.rei);

  // The element's wood class is used, or the project default when it has none. A class not in the
  // list gives a negative index, meaning no wood.
  legno_ = IndiceTesto(t.legno.classe.empty() ? ctx_.corrente.defleg : t.legno.classe, legni_);
  // Must follow legno_, because the service classes depend on the chosen wood.
  RiempiServizi();
  servizio_ = IndiceTesto(std::to_string(t.servizio), servizi_);

  faldaNeveSx_ = t.faldasxn;
  faldaVentoSx_ = t.faldasxv;
  RiempiCarichi();
}

// Lists the distinct service classes of the kmod rows whose id matches the chosen wood's Kmodid,
// in table order.
void PresenterTrave::RiempiServizi() {
  servizi_.clear();
  if (legno_ < 0) {
    return;
  }
  try {
    const TCKmod kmod = TCKmod::Standard(ctx_.cartelle.data);
    for (const TKmod &k : kmod.Righe()) {
      const std::string s = std::to_string(k.classeservizio);
      if (k.id == listaLegni_[legno_].Kmodid &&
          std::find(servizi_.begin(), servizi_.end(), s) == servizi_.end()) {
        servizi_.push_back(s);
      }
    }
  } catch (const std::exception &e) {
    Allerta(std::string("Impossibile leggere l'archivio dei coefficienti kmod.\n") + e.what());
  }
}

// Splits the copy's loads into the two tables and clears both selections. k0 is the first
// coefficient, or 0 when there is none. k1 is read only for distributed loads with exactly two
// coefficients.
void PresenterTrave::RiempiCarichi() {
  distribuiti_.clear();
  concentrati_.clear();
  selDistribuito_.reset();
  selConcentrato_.reset();
  for (const TCarico &c : trave_->loads.Loads) {
    RigaCarico r;
    r.nome = c.nome;
    r.ox = c.F.Sys.Ori.X;
    r.oy = c.F.Sys.Ori.Y;
    r.alphaxy = c.F.Sys.Rot;
    r.xinizio = c.Zi;
    r.xfine = c.Zf;
    r.k0 = c.F.K.size() > 0 ? c.F.K[0] : 0;
    r.theta = c.A;
    r.categoria = c.cat;
    const int d = IndiceTesto(c.durata, ClassiDurata());
    // A stored class is translated to its display name by index, for example "breve durata"
    // becomes "Breve durata". An unknown text is kept unchanged.
    r.durata = d >= 0 ? Durate()[d] : c.durata;
    if (c.IsConcentrato()) {
      concentrati_.push_back(r);
    } else {
      r.k1 = c.F.K.size() == 2 ? c.F.K[1] : 0;
      distribuiti_.push_back(r);
    }
  }
}

// Never refuses: there is no validation here, and any input that is out of range was already
// clamped by Valore.
bool PresenterTrave::Salva() {
  Scrivi();
  nonApplicate_ = false;
  Pendente(false);
  Notifica();
  return true;
}

void PresenterTrave::Scrivi() {
  if (rastremata_) {
    // Tapered values are reconciled before writing, or set back to the last consistent set, so the
    // stored H1, H2, alfa and L always agree.
    Collega();
  }
  TElemento_Trave &t = *trave_;
  t.nome = testi_[Ingresso::nome];
  t.descrizione = testi_[Ingresso::descrizione];
  t.statico = statico_;
  // Whole-number fields round to the nearest integer, with halves rounded away from zero. For
  // example, 299.5 becomes 300.
  const auto intero = [this](Ingresso i) { return static_cast<int>(std::lround(Valore(i))); };
  if (piana_) {
    piana_->H = intero(Ingresso::H);
  } else {
    rastremata_->H1 = intero(Ingresso::H1);
    rastremata_->H2 = intero(Ingresso::H2);
    rastremata_->alfa = Valore(Ingresso::alfa);
  }
  t.l = Valore(Ingresso::l);
  t.Bbase = intero(Ingresso::Bbase);
  t.la = intero(Ingresso::la);
  t.lb = intero(Ingresso::lb);
  if (legno_ >= 0) {
    // The list text is cut to 5 UTF-8 characters and looked up again. Only an exact match copies
    // the whole wood record, but the class text is always set.
    const std::string classe = Utf8Left(legni_[legno_], 5);
    const int k = IndiceTesto(classe, legni_);
    if (k >= 0) {
      t.legno = listaLegni_[k];
    }
    t.legno.classe = classe;
  }
  t.maxuist = intero(Ingresso::maxuist);
  t.maxufin = intero(Ingresso::maxufin);
  if (servizio_ >= 0) {
    // Service texts come from std::to_string of integers, so stoi reads them back.
    t.servizio = std::stoi(servizi_[servizio_]);
  }
  t.sol.tipologia = 0;
  t.sol.peso = Valore(Ingresso::pesoSolaio);
  t.travinter = Valore(Ingresso::travinter);
  // The left pitch is stored unless the pitch choice is shown and right was chosen. When the data
  // has no pitches, this is always true.
  t.faldasxn = !(FaldaNeveVisibile() && !faldaNeveSx_);
  t.faldasxv = !(FaldaVentoVisibile() && !faldaVentoSx_);
  t.rei = intero(Ingresso::rei);
  t.CalcolaBaricentro();

  // The loads are rebuilt from the tables with distributed loads first, then concentrated ones, so
  // their original interleaving is not kept.
  t.loads.Svuota();
  const auto aggiungi = [&t](const RigaCarico &r, bool concentrato) {
    TCarico c;
    c.F.Sys.Ori = {r.ox, r.oy};
    c.F.Sys.Rot = r.alphaxy;
    c.F.fdx = true;
    // A concentrated load has a single coefficient and ends where it starts (Zf = Zi). Every
    // rebuilt load is marked manual.
    c.F.K = concentrato ? Coefficienti{r.k0} : Coefficienti{r.k0, r.k1};
    c.Zi = r.xinizio;
    c.Zf = concentrato ? r.xinizio : r.xfine;
    c.A = r.theta;
    c.cat = Utf8Left(r.categoria, TCarico::kLunghezzaCat);
    const int d = IndiceTesto(r.durata, Durate());
    c.durata = d >= 0 ? ClassiDurata()[d] : r.durata;
    c.nome = r.nome;
    c.manuale = true;
    t.loads.Aggiungi(c);
  };
  for (const RigaCarico &r : distribuiti_) {
    aggiungi(r, false);
  }
  for (const RigaCarico &r : concentrati_) {
    aggiungi(r, true);
  }
}

// Only a "Sì" answer closes; the unapplied state, the pending state and the shown report are then
// dropped.
bool PresenterTrave::Chiudi() {
  if (!nonApplicate_) {
    return true;
  }
  if (kit_.messaggi.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale, "Cancella") !=
      Risposta::conferma) {
    return false;
  }
  nonApplicate_ = false;
  Pendente(false);
  report_.clear();
  return true;
}

// pendente_ is cleared directly, without calling necessitaApplica_, because the main window has
// just applied the edits itself.
void PresenterTrave::Applicate() {
  nonApplicate_ = false;
  pendente_ = false;
  Notifica();
}

void PresenterTrave::Pendente(bool flag) {
  pendente_ = flag;
  if (necessitaApplica_) {
    necessitaApplica_(flag);
  }
}

// ------------------------------------------------------------------ inputs

const std::string &PresenterTrave::Testo(Ingresso i) const {
  // Inputs never set read as this shared empty text.
  static const std::string vuoto;
  const auto it = testi_.find(i);
  return it == testi_.end() ? vuoto : it->second;
}

// Turns an input's text into the number used. A typed 12.34567 in the slope input, which shows 3
// decimals, counts as 12.346. A text that does not read as a number counts as 0 before the range
// is applied.
double PresenterTrave::Valore(Ingresso i) const {
  const std::string &t = Testo(i);
  const auto it = esatti_.find(i);
  // A value the editor wrote itself keeps its full precision while its text stands.
  if (it != esatti_.end() && it->second.first == t) {
    return Limita(it->second.second, Formato(i).intervallo);
  }
  // A typed value counts with the decimals its input shows.
  const double scala = std::pow(10.0, Formato(i).decimali);
  return Limita(std::round(LeggiNumero(t).value_or(0) * scala) / scala, Formato(i).intervallo);
}

// Tapered beams never edit H, and the derived one of the four linked inputs is read-only. Flat
// beams edit neither H1, H2 nor alfa.
bool PresenterTrave::Modificabile(Ingresso i) const {
  if (rastremata_) {
    return i != Ingresso::H && !(Collegato(i) && i == derivato_);
  }
  return i != Ingresso::H1 && i != Ingresso::H2 && i != Ingresso::alfa;
}

// Numeric texts are stored as typed. Name and description must be encodable, else they are refused
// with an alert and false, and they are cut to their length. An unchanged text is not a change.
bool PresenterTrave::ImpostaTesto(Ingresso i, const std::string &testo) {
  std::string t = testo;
  if (!Numerico(i)) {
    if (!TestoCodificabile(t)) {
      Allerta(kCaratteriNonAmmessi);
      Notifica();
      return false;
    }
    t = Utf8Left(t, i == Ingresso::nome ? kLunghezzaNome : kLunghezzaDescrizione);
  }
  if (testi_[i] == t) {
    return true;
  }
  testi_[i] = t;
  Modifica();
  Notifica();
  return true;
}

// Integer inputs are rounded first. Text and exact value are recorded together, so Valore returns
// the full value for as long as this text stands.
void PresenterTrave::ImpostaNumero(Ingresso i, double v) {
  const FormatoIngresso &f = Formato(i);
  if (f.decimali == 0) {
    v = std::round(v);
  }
  const std::string t = MostraNumero(v, ctx_.separatore, f.decimali);
  esatti_[i] = {t, v};
  if (testi_[i] != t) {
    testi_[i] = t;
    Modifica();
  }
}

// Called when an input loses the edit. A tapered linked input reruns the linking. Any other
// numeric input is rewritten to the value used: for example, a length of 50 becomes 40, the top of
// its range.
void PresenterTrave::FineModifica(Ingresso i) {
  if (!Numerico(i)) {
    Notifica();
    return;
  }
  if (rastremata_ && Collegato(i)) {
    Collega();
  } else {
    // What will be used is shown at once: the value brought into its range and to the
    // decimals of its input. A text that already reads as that value stays as typed.
    const std::string &t = Testo(i);
    if (Bianco(t) || LeggiNumero(t).value_or(0) != Valore(i)) {
      ImpostaNumero(i, Valore(i));
    }
  }
  Notifica();
}

bool PresenterTrave::NomeNonValido() const { return Bianco(Testo(Ingresso::nome)); }

// An index outside the list means no wood. The service list is refilled and its first entry
// chosen, or none when it is empty.
void PresenterTrave::ScegliLegno(int i) {
  legno_ = i >= 0 && i < static_cast<int>(legni_.size()) ? i : -1;
  RiempiServizi();
  servizio_ = servizi_.empty() ? -1 : 0;
  Modifica();
  Notifica();
}

void PresenterTrave::ScegliServizio(int i) {
  servizio_ = i >= 0 && i < static_cast<int>(servizi_.size()) ? i : -1;
  Modifica();
  Notifica();
}

const std::vector<std::string> &PresenterTrave::SchemiStatici() {
  static const std::vector<std::string> s{"appoggio - carrello", "carrello - appoggio"};
  return s;
}

void PresenterTrave::ScegliStatico(int i) {
  statico_ = i == 1 ? 1 : 0;
  Modifica();
  Notifica();
}

// ------------------------------------------------------------------ change handling

void PresenterTrave::Modifica() {
  // Loading fills inputs without counting them as edits.
  if (caricamento_) {
    return;
  }
  nonApplicate_ = true;
  // Any edit invalidates the previous calculation, so the status light turns yellow and the report
  // area shows the waiting text.
  trave_->stato = kStatoNonCalcolata;
  risultati_.reset();
  // Only this running copy's own reports are deleted: a path read from a project file, or one
  // a duplicated element shares with its original, is left alone.
  for (const std::string *f : {&trave_->lrfilename, &trave_->srfilename}) {
    if (!f->empty() && InCartellaReportTemporanea(*f)) {
      std::error_code ec;
      std::filesystem::remove(*f, ec);
    }
  }
  Pendente(true);
  MostraReport();
}

// ------------------------------------------------------------------ tapered linking

void PresenterTrave::Blocca(Ingresso i) {
  // Selects which linked input is derived. The focus then moves on in the cycle H1, H2, alfa, L,
  // and back to H1.
  if (!rastremata_ || !Collegato(i)) {
    return;
  }
  derivato_ = i;
  const Ingresso prossimo = i == Ingresso::H1     ? Ingresso::H2
                            : i == Ingresso::H2   ? Ingresso::alfa
                            : i == Ingresso::alfa ? Ingresso::l
                                                  : Ingresso::H1;
  if (fuoco) {
    fuoco(prossimo);
  }
  Notifica();
}

void PresenterTrave::Collega() {
  // Nothing is linked while loading, nor for a flat beam.
  if (caricamento_ || !rastremata_) {
    return;
  }
  if (!CollegaEsegui()) {
    // The last consistent values come back.
    ImpostaNumero(Ingresso::H1, coerenti_.h1);
    ImpostaNumero(Ingresso::H2, coerenti_.h2);
    ImpostaNumero(Ingresso::alfa, coerenti_.alfa);
    ImpostaNumero(Ingresso::l, coerenti_.l);
  }
}

// Recomputes the derived input from the other three, then checks it against its range and against
// the least slope. For example, with alfa derived, h1 = 300, h2 = 500 and L = 10 m give atan(200 /
// 10000), which is about 1.146°. With H2 derived, h1 = 300, alfa = 2° and L = 10 give 300 +
// 0.03492 × 10000, which rounds to 649.
bool PresenterTrave::CollegaEsegui() {
  // Depths are whole millimetres: the derived value is computed from the depths as they will
  // be stored.
  double h1 = std::round(Valore(Ingresso::H1));
  double h2 = std::round(Valore(Ingresso::H2));
  double a = Valore(Ingresso::alfa);
  double L = Valore(Ingresso::l);
  // End 2 is never shallower than end 1. A derived depth keeps that by itself, and the depth
  // the user typed is then not overridden.
  if (derivato_ == Ingresso::alfa || derivato_ == Ingresso::l) {
    h2 = std::max(h1, h2);
  }
  double derivato = 0;
  // Any derived input other than alfa, L or H1 falls to the default branch, which derives H2.
  switch (derivato_) {
  case Ingresso::alfa:
    derivato = a = Gradi(std::atan((h2 - h1) / (L * 1000)));
    break;
  case Ingresso::l:
    derivato = L = ((h2 - h1) / 1000) / Tan(a);
    break;
  case Ingresso::H1:
    derivato = h1 = std::round(h2 - Tan(a) * L * 1000);
    break;
  default:
    derivato = h2 = std::round(h1 + Tan(a) * L * 1000);
    break;
  }
  // Returns false for a finite value inside the range. Otherwise it alerts with the value, or
  // "indefinita" when the value is not finite, together with the allowed range, and returns true.
  const auto fuori = [this](Ingresso i, double v) {
    const Intervallo r = Formato(i).intervallo;
    if (std::isfinite(v) && v >= r.minimo && v <= r.massimo) {
      return false;
    }
    const FormatoIngresso &f = Formato(i);
    const char *nome = i == Ingresso::l    ? "la lunghezza"
                       : i == Ingresso::H1 ? "l'altezza h1"
                       : i == Ingresso::H2 ? "l'altezza h2"
                                           : "la pendenza";
    const std::string unita = f.unita == "[gradi]" ? "gradi" : f.unita;
    std::string testo = "Con questi valori " + std::string(nome) + " risulterebbe ";
    testo += std::isfinite(v)
                 ? MostraNumero(v, ctx_.separatore, std::max(f.decimali, 2)) + " " + unita
                 : std::string("indefinita");
    testo += ", fuori dall'intervallo ammesso (da " + MostraNumero(r.minimo, ctx_.separatore, 3) +
             " a " + MostraNumero(r.massimo, ctx_.separatore, 3) + " " + unita +
             "): la modifica non è stata accettata.";
    Allerta(testo);
    return true;
  };
  // A slope below the least one is the depth question's case, not a refusal.
  const bool pendenzaBassa =
      derivato_ == Ingresso::alfa && std::isfinite(derivato) && derivato < kPendenzaMinima;
  if (!pendenzaBassa && fuori(derivato_, derivato)) {
    return false;
  }
  // A "H1" answer lowers end 1, and the other answer raises end 2. With h1 = h2 = 300 and L = 10,
  // tan(0.55°) × 10000 is about 96, giving h1 = 204 or h2 = 396.
  if (Gradi(std::atan((h2 - h1) / (L * 1000))) < kPendenzaMinima) {
    const Risposta r = kit_.messaggi.Chiedi(kDomandaAltezze, "H1", TipoMessaggio::normale, "H2");
    if (r == Risposta::conferma) {
      h1 = std::round(h2 - Tan(kPendenzaRisposta) * L * 1000);
      if (fuori(Ingresso::H1, h1)) {
        return false;
      }
    } else {
      h2 = std::round(h1 + Tan(kPendenzaRisposta) * L * 1000);
      if (fuori(Ingresso::H2, h2)) {
        return false;
      }
    }
    // Length, depths and slope agree again.
    a = Gradi(std::atan((h2 - h1) / (L * 1000)));
  }
  // All four values are written and recorded as the new consistent set.
  ImpostaNumero(Ingresso::H1, h1);
  ImpostaNumero(Ingresso::H2, h2);
  ImpostaNumero(Ingresso::alfa, a);
  ImpostaNumero(Ingresso::l, L);
  coerenti_ = {h1, h2, a, L};
  return true;
}

// ------------------------------------------------------------------ site data and pitches

bool PresenterTrave::FaldaNeveVisibile() const { return trave_->cn.falde; }
bool PresenterTrave::FaldaVentoVisibile() const { return trave_->cv.falde; }

// Any pitch change is an edit: it marks the beam not calculated.
void PresenterTrave::ScegliFaldaNeve(bool sinistra) {
  faldaNeveSx_ = sinistra;
  Modifica();
  Notifica();
}

void PresenterTrave::ScegliFaldaVento(bool sinistra) {
  faldaVentoSx_ = sinistra;
  Modifica();
  Notifica();
}

// The snow window edits a copy, so cancelling changes nothing. On acceptance, the pitches and
// altitude are copied into the wind data so that both keep the same values.
void PresenterTrave::ModificaNeve() {
  if (!finestre_.neve) {
    Allerta("La finestra del carico neve non è disponibile.");
    return;
  }
  TCNeve copia = trave_->cn;
  if (!finestre_.neve(copia, "Borvak - " + Testo(Ingresso::nome) + " - Carico Neve")) {
    return;
  }
  trave_->cn = std::move(copia);
  trave_->cv.alfasx = trave_->cn.alfasx;
  trave_->cv.alfadx = trave_->cn.alfadx;
  trave_->cv.alt = trave_->cn.alt;
  Modifica();
  Notifica();
}

// Mirrors ModificaNeve: the accepted wind pitches and altitude are copied into the snow data.
void PresenterTrave::ModificaVento() {
  if (!finestre_.vento) {
    Allerta("La finestra del carico vento non è disponibile.");
    return;
  }
  TCVento copia = trave_->cv;
  if (!finestre_.vento(copia, "Borvak - " + Testo(Ingresso::nome) + " - Carico Vento")) {
    return;
  }
  trave_->cv = std::move(copia);
  trave_->cn.alfasx = trave_->cv.alfasx;
  trave_->cn.alfadx = trave_->cv.alfadx;
  trave_->cn.alt = trave_->cv.alt;
  Modifica();
  Notifica();
}

// ------------------------------------------------------------------ loads

const std::vector<std::string> &PresenterTrave::Durate() {
  // Display names, by index parallel to ClassiDurata.
  static const std::vector<std::string> d{"Permanente", "Lunga durata", "Media durata",
                                          "Breve durata", "Istantaneo"};
  return d;
}

// Gives the load dialog the beam's shape. The origin height is the end-1 depth in metres, for
// example H1 = 300 mm gives 0.3. Only a tapered beam sets the rotation, to its slope.
AperturaCarico PresenterTrave::AperturaDialogo(const std::string &titolo,
                                               const RigaCarico &riga) const {
  AperturaCarico a;
  a.titolo = titolo;
  a.categorie = categorie_;
  a.durate = Durate();
  a.riga = riga;
  a.trave.origineX = 0;
  if (rastremata_) {
    a.trave.origineY = Valore(Ingresso::H1) / 1000;
    a.trave.rotazione = Valore(Ingresso::alfa);
  } else {
    a.trave.origineY = Valore(Ingresso::H) / 1000;
  }
  a.trave.lunghezza = Valore(Ingresso::l);
  return a;
}

// A new load starts at 90° with the project's default category. Only an accepted dialog appends
// it, trims its name and selects it as the last row.
void PresenterTrave::AggiungiCarico(bool concentrato) {
  if (!finestre_.carico) {
    return;
  }
  RigaCarico nuova;
  nuova.theta = 90;
  nuova.categoria = ctx_.corrente.defpsi;
  PresenterCarico &d = DialogoCarico(concentrato);
  d.Apri(AperturaDialogo("Inserimento", nuova));
  if (!finestre_.carico(d)) {
    return;
  }
  RigaCarico r = d.Riga();
  r.nome = Utf8Left(r.nome, concentrato ? kNomeConcentrato : kNomeDistribuito);
  auto &lista = Lista(concentrato);
  lista.push_back(std::move(r));
  (concentrato ? selConcentrato_ : selDistribuito_) = lista.size() - 1;
  Modifica();
  Notifica();
}

// A row out of range or a missing load window does nothing. Only an accepted dialog replaces the
// row.
void PresenterTrave::ModificaCarico(bool concentrato, std::size_t riga) {
  auto &lista = Lista(concentrato);
  if (riga >= lista.size() || !finestre_.carico) {
    return;
  }
  PresenterCarico &d = DialogoCarico(concentrato);
  d.Apri(AperturaDialogo("Modifica", lista[riga]));
  if (!finestre_.carico(d)) {
    return;
  }
  RigaCarico r = d.Riga();
  r.nome = Utf8Left(r.nome, concentrato ? kNomeConcentrato : kNomeDistribuito);
  lista[riga] = std::move(r);
  Modifica();
  Notifica();
}

// Asks for confirmation first. After removal, no row of that table stays selected.
void PresenterTrave::EliminaCarico(bool concentrato, std::size_t riga) {
  auto &lista = Lista(concentrato);
  if (riga >= lista.size()) {
    return;
  }
  if (kit_.messaggi.Chiedi(kConfermaCancellazione, "Sì", TipoMessaggio::normale, {}, "No") !=
      Risposta::conferma) {
    return;
  }
  lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(riga));
  (concentrato ? selConcentrato_ : selDistribuito_).reset();
  Modifica();
  Notifica();
}

// ------------------------------------------------------------------ light, Calcola, report

int PresenterTrave::Stato() const { return trave_->stato; }

std::string PresenterTrave::TestoLuce() const {
  // Any state other than verified or not verified reads as not calculated.
  switch (trave_->stato) {
  case kStatoVerificata:
    return "Trave verificata";
  case kStatoNonVerificata:
    return "Trave non verificata";
  default:
    return "Trave non calcolata";
  }
}

std::string PresenterTrave::ImmagineLuce() const {
  switch (trave_->stato) {
  case kStatoVerificata:
    return "luce_trave_verde.png";
  case kStatoNonVerificata:
    return "luce_trave_rossa.png";
  default:
    return "luce_trave_gialla.png";
  }
}

// The hint appears only while edits wait for Applica, the same condition under which Calcola
// refuses.
std::string PresenterTrave::SuggerimentoCalcola() const {
  return pendente_ ? kSuggerimentoApplicare : "";
}

void PresenterTrave::Calcola() {
  // Calculating needs the applied data, so the user must apply first.
  if (pendente_) {
    return;
  }
  if (NomeNonValido()) {
    kit_.messaggi.Chiedi(std::string(" - ") + kNomeNecessario, "OK", TipoMessaggio::allerta);
    return;
  }
  // The notice and the busy cursor last exactly as long as the run.
  if (inCalcolo) {
    inCalcolo(true);
  }
  std::string errore, erroreRelazioni;
  try {
    // A report failure keeps the results. Any other failure keeps the previous results and only
    // alerts.
    risultati_ = calcolatore_(*trave_);
  } catch (const ErroreSoloRelazioni &e) {
    risultati_ = e.risultati;
    erroreRelazioni = e.what();
  } catch (const std::exception &e) {
    errore = e.what();
  }
  if (inCalcolo) {
    inCalcolo(false);
  }
  if (!errore.empty()) {
    Allerta("Il calcolo non è stato eseguito.\n" + errore);
    Notifica();
    return;
  }
  if (!erroreRelazioni.empty()) {
    Allerta("Il calcolo è stato eseguito, ma la relazione di calcolo non è stata scritta.\n" +
            erroreRelazioni);
  }
  // The results reach the project only through Applica.
  Pendente(true);
  nonApplicate_ = true;
  pagina_ = Pagina::relazione;
  MostraReport();
  Notifica();
}

// Switching to the report page refreshes the report shown.
void PresenterTrave::MostraPagina(Pagina p) {
  pagina_ = p;
  if (p == Pagina::relazione) {
    MostraReport();
  }
  Notifica();
}

// The short/complete switch works once the beam has been calculated.
bool PresenterTrave::InterruttoreAttivo() const { return trave_->stato != kStatoNonCalcolata; }

// The caption names the other version: while the short report is shown, it offers the complete
// one.
std::string PresenterTrave::DidascaliaInterruttore() const {
  return breve_ ? "Relazione Completa" : "Relazione Breve";
}

void PresenterTrave::Interruttore() {
  if (!InterruttoreAttivo()) {
    return;
  }
  breve_ = !breve_;
  MostraReport();
  Notifica();
}

// Shows the waiting text while the beam is not calculated. Otherwise it takes the short or
// complete file, but only when that file exists. The unavailable message appears only if no report
// path is held.
void PresenterTrave::MostraReport() {
  if (trave_->stato == kStatoNonCalcolata) {
    report_.clear();
    testoAttesa_ = std::string("\n") + kAttesaDati;
    return;
  }
  const std::filesystem::path f = breve_ ? trave_->srfilename : trave_->lrfilename;
  std::error_code ec;
  if (!f.empty() && std::filesystem::is_regular_file(f, ec)) {
    report_ = f;
  }
  if (report_.empty()) {
    testoAttesa_ = "\nLa relazione di calcolo non è disponibile.";
  }
}

// Suggests the beam name, or "relazione" when the name is blank. The report is copied to a hidden
// file beside the target and renamed over it, so a failure leaves the target untouched; for
// example, "x.pdf" first becomes ".x.pdf.nuovo".
void PresenterTrave::SalvaPdf() {
  if (report_.empty()) {
    return;
  }
  RichiestaFile q;
  q.cartella = ctx_.cartelle.progetti;
  q.nome = NomeFileValido(Bianco(trave_->nome) ? std::string("relazione") : trave_->nome) +
           (breve_ ? " - relazione breve.pdf" : " - relazione completa.pdf");
  q.pulsante = "Salva";
  q.filtri = {{"Documento PDF (*.pdf)", {"*.pdf"}}};
  q.estensione = "pdf";
  const auto scelto = kit_.dialoghi.Salva(q);
  if (!scelto) {
    return;
  }
  const fs::path nuovo = scelto->parent_path() / ("." + scelto->filename().string() + ".nuovo");
  std::error_code ec;
  fs::copy_file(report_, nuovo, fs::copy_options::overwrite_existing, ec);
  if (!ec) {
    fs::rename(nuovo, *scelto, ec);
  }
  if (ec) {
    fs::remove(nuovo, ec);
    Allerta("Impossibile salvare la relazione in " + scelto->string() + ".");
  }
}

// ------------------------------------------------------------------ exports

void PresenterTrave::EsportaBtl() { Esporta(true); }
void PresenterTrave::EsportaDxf() { Esporta(false); }

void PresenterTrave::Esporta(bool btl) {
  const std::string ext = btl ? "btl" : "dxf";
  RichiestaFile q;
  q.cartella = ctx_.cartelle.progetti;
  q.nome = NomeFileValido(trave_->nome) + "." + ext;
  q.pulsante = "Salva";
  q.filtri = {{btl ? "File BTL (*.btl)" : "File DXF (*.dxf)", {"*." + ext}}};
  q.estensione = ext;
  // The save dialog asks before replacing an existing file, and a refusal returns to the
  // choice of the file.
  const auto scelto = kit_.dialoghi.Salva(q);
  if (!scelto) {
    return;
  }
  const std::filesystem::path f = *scelto;
  // The export is written beside the target and renamed over it only when complete: a failed
  // export leaves the old file as it was.
  const std::filesystem::path nuovo = f.parent_path() / ("." + f.filename().string() + ".nuovo");
  std::error_code ec;
  try {
    if (btl) {
      borvak::EsportaBtl(*trave_, nuovo, ctx_.corrente);
    } else {
      borvak::EsportaDxf(*trave_, nuovo);
    }
    // A rename failure throws and is handled like an export failure: the partial file is removed.
    std::filesystem::rename(nuovo, f);
  } catch (const std::exception &e) {
    std::filesystem::remove(nuovo, ec);
    Allerta("Esportazione non riuscita: il file " + f.string() + " non è stato modificato.\n" +
            e.what());
  }
}

// ------------------------------------------------------------------ pictures

void PresenterTrave::CambiaVista() {
  // Switches between the 3D and 2D pictures. Only the 2D picture accepts clicks on its letters.
  vista3D_ = !vista3D_;
  Notifica();
}

// For example, a flat beam in 2D with static scheme 1 shows "travepiana_2d_1.png".
std::string PresenterTrave::Immagine() const {
  const std::string base = rastremata_ ? "traverastremata" : "travepiana";
  return vista3D_ ? base + "_3d.png" : base + "_2d_" + std::to_string(statico_) + ".png";
}

std::string PresenterTrave::ImmagineCarichi() const {
  return rastremata_ ? "traverastremata_carichi.png" : "travepiana_carichi.png";
}

// Maps a letter clicked on the 2D picture to its input and gives that input the focus. It returns
// nothing in 3D, for an unknown letter, or for a read-only input; for example, "h2" on a flat beam
// returns nothing.
std::optional<Ingresso> PresenterTrave::Lettera(const std::string &lettera) {
  if (vista3D_) {
    return std::nullopt;
  }
  static const std::map<std::string, Ingresso> lettere{
      {"B", Ingresso::Bbase},   {"h", Ingresso::H}, {"h1", Ingresso::H1}, {"h2", Ingresso::H2},
      {"alfa", Ingresso::alfa}, {"L", Ingresso::l}, {"L1", Ingresso::la}, {"L2", Ingresso::lb}};
  const auto it = lettere.find(lettera);
  if (it == lettere.end()) {
    return std::nullopt;
  }
  const Ingresso i = it->second;
  if (!Modificabile(i)) {
    return std::nullopt;
  }
  if (fuoco) {
    fuoco(i);
  }
  return i;
}

// ------------------------------------------------------------------ helpers

void PresenterTrave::Allerta(const std::string &testo) {
  // Shows an alert with a single OK button and ignores the answer.
  kit_.messaggi.Chiedi(testo, "OK", TipoMessaggio::allerta);
}

// Every change of what the editor shows ends here, so the window redraws.
void PresenterTrave::Notifica() {
  if (aggiornato) {
    aggiornato();
  }
}

} // namespace borvak::ui
