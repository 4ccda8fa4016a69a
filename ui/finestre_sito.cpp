/*
 * Implements the snow and wind presenters on a shared base. PresenterSito drives a window's life:
 * Mostra calls Riempi with the loading flag set and then Ricalcola, and every later edit goes
 * through Modifica, which marks the window modified, recomputes and decides whether the confirm is
 * active. Conferma and Annulla set `esito` and `chiusa`. In each subclass, Riempi copies the
 * working object into the text fields, Scrivi parses them back, and Ricalcola writes the object
 * and runs its computation, turning the report or error code into report lines. Every state change
 * ends in Notifica so that the window can redraw.
 */
#include "ui/finestre_sito.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "foundations/cartelle.h"
#include "foundations/utils.h"
#include "model/elemento_trave.h"
#include "site/relazione.h"
#include "ui/campi.h"
#include "ui/editore.h"

namespace borvak::ui {

namespace {

/// The index of `testo` among `voci`, ignoring case; nothing when absent.
template <std::size_t N>
std::optional<int> Posizione(const std::array<const char *, N> &voci, const std::string &testo) {
  // The comparison ignores case through UgualeNoCase, and the first match wins: "b" among kCoste
  // gives 1.
  for (std::size_t i = 0; i < N; ++i) {
    if (UgualeNoCase(voci[i], testo)) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

/// A number of an input, `vuoto` for an empty or malformed text.
double Valore(const std::string &testo, double vuoto) { return LeggiNumero(testo).value_or(vuoto); }

} // namespace

// ---------------------------------------------------------------- common

PresenterSito::PresenterSito(AperturaSito apertura, IFinestraMessaggi &messaggi)
    : apertura_(std::move(apertura)), messaggi_(messaggi) {}

void PresenterSito::Notifica() {
  // The callback may be unset; in that case nothing happens.
  if (aggiornato) {
    aggiornato();
  }
}

void PresenterSito::Mostra() {
  // While caricamento_ is set, any Modifica reached returns at once, so filling the fields neither
  // marks the window modified nor recomputes field by field.
  caricamento_ = true;
  Riempi();
  caricamento_ = false;
  // The report is computed at once, as after an edit, but nothing counts as edited yet.
  Ricalcola();
  // The flags are reset after Ricalcola, so the confirm starts inert even when the loaded data are
  // complete.
  confermaAttiva_ = false;
  modificato_ = false;
  Notifica();
}

void PresenterSito::Modifica() {
  // Edits made while the fields are being loaded, or while the unit is being switched, are
  // ignored.
  if (caricamento_) {
    return;
  }
  modificato_ = true;
  Ricalcola();
  // For wind, the confirm follows Completo on every edit, so it can turn off again; for snow, it
  // stays on after the first edit.
  confermaAttiva_ = ConfermaPossibile();
  Notifica();
}

void PresenterSito::Conferma() {
  // An inert confirm, or a window that is already closed, does nothing.
  if (!confermaAttiva_ || chiusa) {
    return;
  }
  Scrivi();
  esito = EsitoSito::confermato;
  // The question is asked only in project mode when elements exist. Answering "No" still confirms,
  // for the project alone.
  if (apertura_.modo == ModoSito::progetto && apertura_.haElementi &&
      messaggi_.Chiedi(kApplicareAgliElementi, "Sì", TipoMessaggio::normale, "No") ==
          Risposta::conferma) {
    esito = EsitoSito::confermatoSuElementi;
  }
  chiusa = true;
  Notifica();
}

void PresenterSito::Annulla() {
  // A second close request after the window has closed is ignored, so `esito` is not overwritten.
  if (chiusa) {
    return;
  }
  if (modificato_ && messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                      "Cancella") != Risposta::conferma) {
    return;
  }
  esito = EsitoSito::annullato;
  chiusa = true;
  Notifica();
}

void PresenterSito::MostraPendenze(double sx, double dx) {
  const double gradi[2] = {sx, dx};
  // Index 0 is the left slope and index 1 the right. Percent is shown with 2 decimals and degrees
  // with 4.
  std::string *testi[2] = {&alfasx, &alfadx};
  for (int i = 0; i < 2; ++i) {
    const double g = gradi[i];
    *testi[i] = percentuale_ ? MostraNumero(GradiInPendenza(g), apertura_.separatore, 2)
                             : MostraNumero(g, apertura_.separatore, 4);
    // Both the shown text and the exact degrees are recorded, so that Gradi can give the exact
    // value back while the text is untouched.
    testoMostrato_[static_cast<std::size_t>(i)] = *testi[i];
    gradiMostrati_[static_cast<std::size_t>(i)] = g;
  }
}

double PresenterSito::Gradi(int lato) const {
  const auto i = static_cast<std::size_t>(lato);
  const std::string &testo = lato == 0 ? alfasx : alfadx;
  // If the field still holds exactly the text that MostraPendenze wrote, the stored degrees are
  // returned instead of parsing the rounded text.
  if (testo == testoMostrato_[i]) {
    return gradiMostrati_[i];
  }
  // An empty or malformed text reads as 0. The value is converted from percent only when that unit
  // is shown.
  const double v = Valore(testo, 0);
  return percentuale_ ? PendenzaInGradi(v) : v;
}

void PresenterSito::CambiaUnita(bool percentuale) {
  if (percentuale == percentuale_) {
    return;
  }
  // Emptiness is recorded before converting, because Gradi reads an empty field as 0 and
  // MostraPendenze would then write it as a number. The clears below keep empty fields empty.
  const bool vuotoSx = Spoglia(alfasx).empty(), vuotoDx = Spoglia(alfadx).empty();
  const double sx = Gradi(0), dx = Gradi(1);
  percentuale_ = percentuale;
  // The values stay what they were; only the way they are written changes.
  const bool eraCaricamento = caricamento_;
  // The previous loading state is restored rather than false, in case the switch happens during
  // filling. The switch does not mark the window modified and does not recompute.
  caricamento_ = true;
  MostraPendenze(sx, dx);
  if (vuotoSx) {
    alfasx.clear();
  }
  if (vuotoDx) {
    alfadx.clear();
  }
  caricamento_ = eraCaricamento;
  Notifica();
}

// ---------------------------------------------------------------- snow

PresenterNeve::PresenterNeve(TCNeve &neve, AperturaSito apertura, IFinestraMessaggi &messaggi)
    : PresenterSito(std::move(apertura), messaggi), neve_(neve) {}

std::string PresenterNeve::TestoZona() const {
  switch (neve_.zona) {
  case ZONA_I_ALPINA:
    return "1 Alpina";
  case ZONA_I_MEDITERRANEA:
    return "1 Mediterranea";
  case ZONA_II:
    return "2";
  case ZONA_III:
    return "3";
  default:
    // A zone value outside the four known ones shows an empty text.
    return {};
  }
}

std::string PresenterNeve::TestoAltitudine() const {
  return MostraNumero(neve_.alt, apertura_.separatore, 2);
}

void PresenterNeve::Riempi() {
  ce = MostraNumero(neve_.ce, apertura_.separatore);
  ct = MostraNumero(neve_.ct, apertura_.separatore);
  MostraPendenze(neve_.alfasx, neve_.alfadx);
  // The snow guards and the pitch count are plain flags and are copied as they are.
  falde = neve_.falde;
  pnsx = neve_.pnsx;
  pndx = neve_.pndx;
}

void PresenterNeve::Scrivi() {
  // Ce lies between 0.9 and 1.1, Ct is at least 1; an empty input stands for the lower bound.
  const auto vce = LeggiNumero(ce);
  // For example, a Ce of 1.3 is stored as 1.1, and 0.5 or an empty text as 0.9; a Ct of 0.8 is
  // stored as 1.
  neve_.ce = !vce || *vce <= 0.9 ? 0.9 : std::min(*vce, 1.1);
  const auto vct = LeggiNumero(ct);
  neve_.ct = !vct || *vct <= 1 ? 1.0 : *vct;
  neve_.alfasx = GradiSx();
  neve_.alfadx = GradiDx();
  neve_.falde = falde;
  neve_.pnsx = pnsx;
  neve_.pndx = pndx;
}

void PresenterNeve::Ricalcola() {
  // The fields are written into the working object before computing, so that object follows every
  // edit and not only Conferma.
  Scrivi();
  try {
    const int codice = neve_.CalcolaCaricoNeve();
    // Any code other than NEVE_OK becomes a single error line. A thrown exception is also caught
    // as one "Errore:" line, so the window stays usable.
    relazione_ = codice == NEVE_OK ? neve_.report : std::vector<std::string>{RigaErrore(codice)};
  } catch (const std::exception &e) {
    relazione_ = {std::string("Errore: ") + e.what()};
  }
}

void PresenterNeve::CambiaTesto(Campo campo, const std::string &testo) {
  switch (campo) {
  case Campo::ce: {
    ce = testo;
    // The input's range ends at 1.1: a larger value is brought back at once.
    if (const auto v = LeggiNumero(testo); v && *v > 1.1) {
      ce = MostraNumero(1.1, apertura_.separatore);
    }
    break;
  }
  case Campo::ct:
    ct = testo;
    break;
  case Campo::alfasx:
    alfasx = testo;
    break;
  case Campo::alfadx:
    alfadx = testo;
    break;
  }
  Modifica();
}

void PresenterNeve::FineModifica(Campo campo) {
  if (campo == Campo::ce) {
    // The input shows again what Scrivi stored: an empty Ce comes back as 0.9 and a Ct of 0.5 as
    // 1. Slopes are left as typed.
    ce = MostraNumero(neve_.ce, apertura_.separatore);
  } else if (campo == Campo::ct) {
    ct = MostraNumero(neve_.ct, apertura_.separatore);
  }
  Notifica();
}

void PresenterNeve::CambiaFalde(bool dueFalde) {
  falde = dueFalde;
  if (!falde) {
    // With one pitch, the right snow guards are turned off and the right slope is set to "0", so
    // the right side is written as zero.
    pndx = false;
    alfadx = "0";
  }
  Modifica();
}

void PresenterNeve::CambiaParaneve(bool destra, bool presenti) {
  (destra ? pndx : pnsx) = presenti;
  Modifica();
}

// The zone cannot be edited here; the click only shows the message.
void PresenterNeve::ClicZona() { messaggi_.Chiedi(kZonaDaProvincia, "Ok", TipoMessaggio::allerta); }

void PresenterNeve::ApriChiudiMappa() {
  mappa_ = !mappa_;
  Notifica();
}

// ---------------------------------------------------------------- wind

PresenterVento::PresenterVento(TCVento &vento, AperturaSito apertura, IFinestraMessaggi &messaggi)
    : PresenterSito(std::move(apertura), messaggi), vento_(vento) {
  // A table that fails to load leaves its vector empty and its error text in erroreTabelle_, and
  // the window still opens. If the first read throws, the second is not attempted.
  try {
    zone_ = LeggiTabellaVento<TZonaVentoRec>(kFileZoneVento);
    attriti_ = LeggiTabellaVento<TCoeffAttrRec>(kFileAttrito);
  } catch (const std::exception &e) {
    erroreTabelle_ = e.what();
  }
}

std::string PresenterVento::TestoAltitudine() const {
  return MostraNumero(vento_.alt, apertura_.separatore, 2);
}

// Two pitches are signalled only by a non-empty right slope; a "0" therefore still counts as two
// pitches.
bool PresenterVento::DueFalde() const { return !alfadx.empty(); }

std::string *PresenterVento::CampoTesto(Testo campo) {
  switch (campo) {
  case Testo::hed:
    return &hed;
  case Testo::alfasx:
    return &alfasx;
  case Testo::alfadx:
    return &alfadx;
  case Testo::cd:
    return &cd;
  case Testo::hc:
    return &hc;
  case Testo::d:
    return &d;
  case Testo::hp:
    return &hp;
  case Testo::x:
    return &x;
  }
  // Reached only for a value outside the enumerators.
  return &hed;
}

void PresenterVento::Riempi() {
  const char sep = apertura_.separatore;
  // The object stores zones 1 to 9 and the list uses 0 to 8, so zone 3 becomes index 2. Any other
  // value leaves no choice.
  zona = vento_.zona >= 1 && vento_.zona <= 9 ? std::optional<int>(vento_.zona - 1) : std::nullopt;
  // An unknown coast text falls back to index 4 ("E").
  costa = Posizione(kCoste, vento_.dcost).value_or(4);
  hed = MostraNumero(vento_.hed, sep);
  MostraPendenze(vento_.alfasx, vento_.alfadx);
  if (!vento_.falde) {
    alfadx.clear();
  }
  cd = MostraNumero(vento_.cd, sep);
  rugosita = Posizione(kRugosita, vento_.crugter);
  topografia = Posizione(kTopografie, vento_.ct.tipo);
  hc = MostraNumero(vento_.ct.Hc, sep);
  d = MostraNumero(vento_.ct.D, sep);
  hp = MostraNumero(vento_.ct.Hp, sep);
  x = MostraNumero(vento_.ct.X, sep);
  edificio = Posizione(kEdifici, vento_.cp.tipo);
  attrito = Posizione(kAttriti, vento_.cf.nome);
  // When the friction name is not found, an id from 0 to 2 is used directly as the index.
  if (!attrito && vento_.cf.id >= 0 && vento_.cf.id <= 2) {
    attrito = vento_.cf.id;
  }
  // The rules run here so that disabled inputs show "0" from the start.
  RegoleTopografia();
}

void PresenterVento::RegoleTopografia() {
  abilitati_ = {true, true, true, true};
  segniTopo_ = {false, false, false, false};
  // With no situation chosen, all four inputs are enabled and none is marked.
  if (!topografia) {
    return;
  }
  std::string *campi[4] = {&hc, &d, &hp, &x};
  // Which of H, D, h, x each situation uses.
  static constexpr bool kUsati[4][4] = {{true, true, false, false},    // A
                                        {true, true, false, true},     // B
                                        {true, true, true, false},     // C
                                        {false, false, false, false}}; // 1: flat site
  const auto t = static_cast<std::size_t>(*topografia);
  for (std::size_t i = 0; i < 4; ++i) {
    // An unused input is disabled and forced to "0". A used one gets a mark when it is empty or
    // blank.
    if (!kUsati[t][i]) {
      abilitati_[i] = false;
      *campi[i] = "0";
    } else {
      segniTopo_[i] = Spoglia(*campi[i]).empty();
    }
  }
  if (*topografia == 2) {
    // The building cannot stand higher on the slope than the hill is high.
    const double massimo = Valore(hc, 0);
    // For example, H 20 and h 25 bring h to 20. An empty H counts as 0, so any positive h is
    // brought down to 0.
    if (const auto h = LeggiNumero(hp); h && *h > massimo) {
      hp = MostraNumero(massimo, apertura_.separatore);
    }
  }
}

bool PresenterVento::Segno(Campo campo) const {
  switch (campo) {
  case Campo::zona:
    return !zona;
  case Campo::hed:
    return Spoglia(hed).empty();
  case Campo::alfasx:
    return Spoglia(alfasx).empty();
  case Campo::rugosita:
    return !rugosita;
  case Campo::topografia:
    return !topografia;
  case Campo::hc:
    return segniTopo_[0];
  case Campo::d:
    return segniTopo_[1];
  case Campo::hp:
    return segniTopo_[2];
  case Campo::x:
    return segniTopo_[3];
  case Campo::edificio:
    return !edificio;
  case Campo::attrito:
    return !attrito;
  case Campo::alfadx:
  // These two are never marked: an empty right slope means one pitch, and an empty cd is written
  // as 1.
  case Campo::cd:
    return false;
  }
  return false;
}

bool PresenterVento::SezioneCompleta(SezioneVento sezione) const {
  // The coast has no check because it always holds a value.
  switch (sezione) {
  case SezioneVento::zona:
    return !Segno(Campo::zona);
  case SezioneVento::valori:
    return !Segno(Campo::hed) && !Segno(Campo::alfasx) && !Segno(Campo::rugosita);
  case SezioneVento::topografico:
    return !Segno(Campo::topografia) && !Segno(Campo::hc) && !Segno(Campo::d) &&
           !Segno(Campo::hp) && !Segno(Campo::x);
  case SezioneVento::aerodinamico:
    return !Segno(Campo::edificio);
  case SezioneVento::attrito:
    return !Segno(Campo::attrito);
  }
  return false;
}

bool PresenterVento::Completo() const {
  // Also gates the confirm, through ConfermaPossibile.
  return SezioneCompleta(SezioneVento::zona) && SezioneCompleta(SezioneVento::valori) &&
         SezioneCompleta(SezioneVento::topografico) &&
         SezioneCompleta(SezioneVento::aerodinamico) && SezioneCompleta(SezioneVento::attrito);
}

bool PresenterVento::Abilitato(Testo campo) const {
  switch (campo) {
  case Testo::hc:
    return abilitati_[0];
  case Testo::d:
    return abilitati_[1];
  case Testo::hp:
    return abilitati_[2];
  case Testo::x:
    return abilitati_[3];
  // Only the four topographic inputs can be disabled.
  default:
    return true;
  }
}

void PresenterVento::Scrivi() {
  // A choice with no value leaves the object's field as it was. The topographic texts that do not
  // parse also keep their old values, whereas hed becomes 0 and cd becomes 1.
  if (zona) {
    vento_.zona = *zona + 1;
  }
  vento_.dcost = kCoste[static_cast<std::size_t>(costa)];
  if (rugosita) {
    vento_.crugter = kRugosita[static_cast<std::size_t>(*rugosita)];
  }
  vento_.falde = DueFalde();
  vento_.alfasx = GradiSx();
  // With one pitch, the right slope is stored as 0.
  vento_.alfadx = vento_.falde ? GradiDx() : 0;
  vento_.hed = Valore(hed, 0);
  vento_.cd = Valore(cd, 1);
  if (topografia) {
    vento_.ct.tipo = kTopografie[static_cast<std::size_t>(*topografia)];
    // Situation "1" (index 3, flat site) writes none of H, D, h and x.
    if (*topografia != 3) {
      const std::string *testi[4] = {&hc, &d, &hp, &x};
      double *valori[4] = {&vento_.ct.Hc, &vento_.ct.D, &vento_.ct.Hp, &vento_.ct.X};
      for (std::size_t i = 0; i < 4; ++i) {
        if (const auto v = LeggiNumero(*testi[i])) {
          *valori[i] = *v;
        }
      }
    }
  }
  if (edificio) {
    vento_.cp.tipo = kEdifici[static_cast<std::size_t>(*edificio)];
  }
  if (attrito) {
    vento_.cf.id = *attrito;
    vento_.cf.nome = kAttriti[static_cast<std::size_t>(*attrito)];
  }
}

void PresenterVento::Ricalcola() {
  // The rules run first because they may rewrite texts ("0" for unused inputs, h brought down to
  // H) before completeness is judged.
  RegoleTopografia();
  // With incomplete data the object is not written, and the report shows only the waiting line.
  if (!Completo()) {
    relazione_ = {kAttesaDati};
    return;
  }
  Scrivi();
  try {
    const int codice = vento_.CalcolaCaricoVento();
    relazione_ = codice == VENTO_OK ? vento_.report : std::vector<std::string>{RigaErrore(codice)};
  } catch (const std::exception &e) {
    relazione_ = {std::string("Errore: ") + e.what()};
  }
}

void PresenterVento::CambiaTesto(Testo campo, const std::string &testo) {
  *CampoTesto(campo) = testo;
  Modifica();
}

void PresenterVento::FineModifica(Testo campo) {
  if (campo == Testo::cd && Spoglia(cd).empty()) {
    cd = "1";
  }
  Notifica();
}

void PresenterVento::CambiaZona(std::optional<int> indice) {
  // An index out of range counts as no choice; the other list setters below follow the same rule
  // with their own sizes.
  zona = indice && *indice >= 0 && *indice < 9 ? indice : std::nullopt;
  Modifica();
}

void PresenterVento::CambiaCosta(int indice) {
  // An index out of range is clamped: 7 becomes 4.
  costa = std::clamp(indice, 0, 4);
  Modifica();
}

void PresenterVento::CambiaPosizioneCosta(int posizione) { CambiaCosta(posizione - 1); }

void PresenterVento::ClicCosta(double px, double larghezza) {
  // Also rejects zero, negative and NaN widths.
  if (!(larghezza > 0)) {
    return;
  }
  // For example, a width of 500 and x 230 give floor(2.3) = 2, which is position 3. An x of 500
  // gives band 5, clamped to position 5.
  const int banda = static_cast<int>(std::floor(px * 5 / larghezza));
  CambiaPosizioneCosta(std::clamp(banda, 0, 4) + 1);
}

void PresenterVento::CambiaRugosita(std::optional<int> indice) {
  rugosita = indice && *indice >= 0 && *indice < 4 ? indice : std::nullopt;
  Modifica();
}

void PresenterVento::CambiaTopografia(std::optional<int> indice) {
  topografia = indice && *indice >= 0 && *indice < 4 ? indice : std::nullopt;
  Modifica();
}

void PresenterVento::CambiaEdificio(std::optional<int> indice) {
  edificio = indice && *indice >= 0 && *indice < 8 ? indice : std::nullopt;
  Modifica();
}

void PresenterVento::CambiaAttrito(std::optional<int> indice) {
  attrito = indice && *indice >= 0 && *indice < 3 ? indice : std::nullopt;
  Modifica();
}

void PresenterVento::ClicMappa(TColore colore) {
  if (const auto z = ZonaVentoDaColore(colore)) {
    // Zone numbers start at 1 and indices at 0. A colour that matches no zone leaves the zone
    // unchanged, but Modifica still runs.
    zona = *z - 1;
  }
  Modifica();
}

void PresenterVento::ClicAltitudine() { messaggi_.Chiedi(kAltitudineDaProgetto, "Ok"); }

void PresenterVento::ApriSezione(SezioneVento sezione) {
  // Only changes which section is shown; the window does not count as modified.
  sezione_ = sezione;
  Notifica();
}

std::string PresenterVento::DescrizioneZona() const {
  if (!zona) {
    return {};
  }
  // The description is looked up in the zone table by zone number; a missing table or zone gives
  // an empty text.
  const auto r = CercaZona(zone_, *zona + 1);
  return r ? r->descrizione : std::string();
}

std::string PresenterVento::DescrizioneRugosita() const {
  return rugosita ? kDescrizioniRugosita[static_cast<std::size_t>(*rugosita)] : "";
}

std::string PresenterVento::DescrizioneEdificio() const {
  return edificio ? kDescrizioniEdificio[static_cast<std::size_t>(*edificio)] : "";
}

std::string PresenterVento::DescrizioneAttrito() const {
  if (!attrito) {
    return {};
  }
  // The record is found by name. When it is not found, erroreTabelle_ is shown instead, which is
  // empty if the tables loaded.
  const auto r = CercaAttritoNome(attriti_, kAttriti[static_cast<std::size_t>(*attrito)]);
  if (!r) {
    return erroreTabelle_;
  }
  return "Valore del coefficiente d'attrito =  " + MostraNumero(r->value, apertura_.separatore);
}

std::filesystem::path PresenterVento::ImmagineEdificio() const {
  if (!edificio) {
    return {};
  }
  // For example, index 2 gives "aeroC.bmp" in the img folder.
  return CartelleProgramma().img /
         (std::string("aero") + kEdifici[static_cast<std::size_t>(*edificio)] + ".bmp");
}

// ---------------------------------------------------------------- elements

void EstendiSitoAgliElementi(TProgetto &progetto, bool neve, bool vento) {
  for (std::size_t i = 0; i < progetto.elementi.size(); ++i) {
    // Each element receives the project's chosen objects by assignment. The state and report file
    // names are reset even when both flags are false.
    TElemento_Trave &trave = progetto.Trave(i);
    if (neve) {
      trave.cn = progetto.cn;
    }
    if (vento) {
      trave.cv = progetto.cv;
    }
    trave.stato = kStatoNonCalcolata;
    trave.lrfilename.clear();
    trave.srfilename.clear();
  }
}

} // namespace borvak::ui
