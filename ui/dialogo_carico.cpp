/*
 * Keeps a load dialog's state as texts: the eight numeric inputs as typed, the name, the chosen
 * category and duration, and the beam data given to Apri. Values are read back through ranges that
 * Limiti computes on demand. The ranges chain: the rotation sets the length along the system's
 * axis, ox bounds zi, and zi bounds zf. No range is stored, so each edit moves the later ones at
 * once. Each change reaches the view through the aggiornato callback, and Conferma must succeed
 * before Riga is read.
 */
#include "ui/dialogo_carico.h"

#include <cmath>

#include "foundations/codepage.h"
#include "foundations/numfmt.h"
#include "foundations/utils.h"
#include "ui/editore.h"

namespace borvak::ui {

namespace {
constexpr std::size_t kLunghezzaNome = 50;
// Kept short of ±90 degrees so that LunghezzaSistema never divides by a zero cosine.
constexpr Intervallo kRotazione{-89, 89};
constexpr int kDecimali = 3;

// True for an empty text or one made only of spaces and tabs.
bool Vuoto(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }
} // namespace

PresenterCarico::PresenterCarico(bool concentrato, IFinestraMessaggi &messaggi, char separatore)
    : concentrato_(concentrato), messaggi_(messaggi), separatore_(separatore) {}

std::string PresenterCarico::TitoloFinestra() const {
  return concentrato_ ? "Carico puntuale - F" : "Carico distribuito - q";
}

void PresenterCarico::Apri(const AperturaCarico &a) {
  titolo_ = a.titolo;
  categorie_ = a.categorie;
  durate_ = a.durate;
  trave_ = a.trave;
  const RigaCarico &r = a.riga;
  nome_ = Utf8Left(r.nome, kLunghezzaNome);
  // Listed in CampoCarico order, so index i writes input i; a concentrated row shows 0 for the
  // hidden slope.
  const double valori[kCampiCarico] = {
      r.ox, r.oy, r.alphaxy, r.xinizio, r.xfine, concentrato_ ? 0 : r.k1, r.k0, r.theta};
  for (std::size_t i = 0; i < kCampiCarico; ++i) {
    Scrivi(static_cast<CampoCarico>(i), valori[i], kDecimali);
  }
  categoria_ = IndiceTesto(r.categoria, categorie_);
  durata_ = IndiceTesto(r.durata, durate_);
  // Showing: the system inputs are enabled only for a load that has a system of its own.
  sistema_ = Grezzo(CampoCarico::ox) != 0 || Grezzo(CampoCarico::oy) != 0 ||
             Grezzo(CampoCarico::alphaxy) != 0;
  // The flag is read back from the texts just written with three decimals, so a value that shows
  // as 0 also counts as no system of its own.
  if (!sistema_) {
    for (CampoCarico c : {CampoCarico::ox, CampoCarico::oy, CampoCarico::alphaxy}) {
      Scrivi(c, 0, kDecimali);
    }
  }
  // Each opening starts from the "estradosso" preset, and filling the inputs is not an edit.
  preset_ = 0;
  modificato_ = false;
  if (fuoco) {
    fuoco(Fuoco::nome, CampoCarico::ox);
  }
  Notifica();
}

bool PresenterCarico::ImpostaNome(const std::string &testo) {
  // On refusal the view is still notified, so it can redraw from the unchanged name.
  if (!TestoCodificabile(testo)) {
    messaggi_.Chiedi(kCaratteriNonAmmessi, "Ok", TipoMessaggio::allerta);
    Notifica();
    return false;
  }
  // Name changes do not count as edits: the dialog may be left without a question.
  nome_ = Utf8Left(testo, kLunghezzaNome);
  return true;
}

void PresenterCarico::ImpostaTesto(CampoCarico c, const std::string &testo) {
  // The text is kept as typed and only read in Grezzo and Valore; the ranges of later inputs
  // follow at once because they are computed from these texts.
  testi_[Indice(c)] = testo;
  modificato_ = true;
  Notifica();
}

void PresenterCarico::FineModifica(CampoCarico c) {
  // Only inputs with a range are rewritten, and only when clamping changed the value: ox = 7 on a
  // 5 m beam becomes "5,000", while an in-range text keeps the user's form.
  if (Limiti(c)) {
    const double grezzo = Grezzo(c);
    const double v = Valore(c);
    if (v != grezzo) {
      Scrivi(c, v, kDecimali);
      Notifica();
    }
  }
}

double PresenterCarico::Grezzo(CampoCarico c) const {
  // An empty or unreadable text counts as 0.
  return LeggiNumero(testi_[Indice(c)]).value_or(0);
}

double PresenterCarico::LunghezzaSistema() const {
  // The beam's length measured along the system's axis. The rotation is taken through its
  // range, so the cosine is never 0.
  const double c = CosGradi(Limita(Grezzo(CampoCarico::alphaxy), kRotazione));
  // For L = 4 m and a rotation of 60 degrees the cosine is 0.5, so the length along the axis is 8
  // m.
  return c > 0 ? trave_.lunghezza / c : trave_.lunghezza;
}

std::optional<Intervallo> PresenterCarico::Limiti(CampoCarico c) const {
  const double lc = LunghezzaSistema();
  switch (c) {
  case CampoCarico::ox:
    return Intervallo{0, lc};
  case CampoCarico::alphaxy:
    return kRotazione;
  // With lc = 5 and ox = 1 a point load may sit in [1, 4] and a distributed start in [0, 3.98];
  // with zi = 2 the end may lie in [2.1, 4]. With ox = 3 the point range is [3, 2], which is empty
  // and which Conferma refuses.
  case CampoCarico::zi: {
    const double o = Valore(CampoCarico::ox);
    return concentrato_ ? Intervallo{o, lc - o} : Intervallo{0, lc - o - 0.02};
  }
  case CampoCarico::zf:
    if (concentrato_) {
      return std::nullopt;
    }
    return Intervallo{Valore(CampoCarico::zi) + 0.1, lc - Valore(CampoCarico::ox)};
  default:
    return std::nullopt;
  }
}

double PresenterCarico::Valore(CampoCarico c) const {
  const auto r = Limiti(c);
  // Inputs without a range are read raw. zi reads ox through its own range and zf reads zi, so one
  // call can clamp several inputs in turn.
  return r ? Limita(Grezzo(c), *r) : Grezzo(c);
}

void PresenterCarico::ScegliCategoria(int i) {
  // Any index outside the list, -1 included, leaves no choice, and Conferma refuses that.
  categoria_ = i >= 0 && i < static_cast<int>(categorie_.size()) ? i : -1;
  Notifica();
}

void PresenterCarico::ScegliDurata(int i) {
  durata_ = i >= 0 && i < static_cast<int>(durate_.size()) ? i : -1;
  Notifica();
}

void PresenterCarico::CommutaSistema() {
  sistema_ = !sistema_;
  if (!sistema_) {
    for (CampoCarico c : {CampoCarico::ox, CampoCarico::oy, CampoCarico::alphaxy}) {
      Scrivi(c, 0, kDecimali);
    }
  }
  Notifica();
}

const std::vector<std::string> &PresenterCarico::Preimpostazioni() {
  static const std::vector<std::string> voci{"estradosso", "intradosso"};
  return voci;
}

void PresenterCarico::ScegliPreimpostazione(int i) {
  // Only 0 and 1 exist; anything else becomes -1, for which Imposta writes no input but still
  // marks an edit.
  preset_ = i >= 0 && i < 2 ? i : -1;
  Notifica();
}

void PresenterCarico::Imposta() {
  if (preset_ == 0) {
    // Format F(15,2), so that an upper edge at 0.245 m is entered as 0.25.
    const auto f = [this](double v) {
      // Only the decimal separator of the formatted text is swapped for the one shown to people.
      std::string t = FormatoF(v, 15, 2);
      for (char &c : t) {
        if (c == SeparatoreDecimale()) {
          c = separatore_;
        }
      }
      return t;
    };
    testi_[Indice(CampoCarico::ox)] = f(trave_.origineX);
    testi_[Indice(CampoCarico::oy)] = f(trave_.origineY);
    testi_[Indice(CampoCarico::alphaxy)] = f(trave_.rotazione);
  } else if (preset_ == 1) {
    for (CampoCarico c : {CampoCarico::ox, CampoCarico::oy, CampoCarico::alphaxy}) {
      // Zero decimals, so the three inputs show 0.
      Scrivi(c, 0, 0);
    }
  }
  modificato_ = true;
  Notifica();
}

void PresenterCarico::Avviso(const std::string &testo, Fuoco f, CampoCarico c) {
  messaggi_.Chiedi("Attenzione: " + testo, "Ok");
  if (fuoco) {
    fuoco(f, c);
  }
}

bool PresenterCarico::Conferma() {
  // The checks run in this order and stop at the first failure, so only one message shows and the
  // focus goes to that input.
  if (Vuoto(nome_)) {
    Avviso(kNomeObbligatorio, Fuoco::nome);
    return false;
  }
  // A point load needs a force: an empty text or one reading as 0 is refused, while the
  // distributed dialog accepts k0 = 0.
  if (concentrato_ && (Vuoto(Testo(CampoCarico::k0)) || Grezzo(CampoCarico::k0) == 0)) {
    Avviso(kModuloObbligatorio, Fuoco::campo, CampoCarico::k0);
    return false;
  }
  if (categoria_ < 0) {
    Avviso(kCategoriaObbligatoria, Fuoco::categoria);
    return false;
  }
  if (durata_ < 0) {
    Avviso(kDurataObbligatoria, Fuoco::durata);
    return false;
  }
  // A position range left empty by the origin would put the load at a bound that lies off
  // the beam: refused rather than clamped.
  for (CampoCarico c : {CampoCarico::zi, CampoCarico::zf}) {
    // For a point load zf has no range, so only zi can fail here.
    if (const auto r = Limiti(c); r && r->Vuoto()) {
      Avviso(kPosizioneFuoriTrave, Fuoco::campo, CampoCarico::ox);
      return false;
    }
  }
  // Confirming clears the edit state, so a later Annulla closes without asking.
  modificato_ = false;
  return true;
}

bool PresenterCarico::Annulla() {
  if (!modificato_) {
    return true;
  }
  // Only the confirming answer ("Sì") lets the dialog close; any other keeps the edits and the
  // dialog open.
  if (messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale, "Cancella") !=
      Risposta::conferma) {
    return false;
  }
  modificato_ = false;
  return true;
}

RigaCarico PresenterCarico::Riga() const {
  RigaCarico r;
  r.nome = nome_;
  r.ox = Valore(CampoCarico::ox);
  r.oy = Valore(CampoCarico::oy);
  r.alphaxy = Valore(CampoCarico::alphaxy);
  r.xinizio = Valore(CampoCarico::zi);
  // A point load is stored with equal start and end and no slope, the row shape the header
  // describes.
  r.xfine = concentrato_ ? r.xinizio : Valore(CampoCarico::zf);
  r.k1 = concentrato_ ? 0 : Valore(CampoCarico::k1);
  r.k0 = Valore(CampoCarico::k0);
  r.theta = Valore(CampoCarico::theta);
  // -1 (no choice) gives an empty text.
  r.categoria = categoria_ >= 0 ? categorie_[categoria_] : std::string();
  r.durata = durata_ >= 0 ? durate_[durata_] : std::string();
  return r;
}

void PresenterCarico::Scrivi(CampoCarico c, double v, int decimali) {
  // Fixed decimals always, so 2 shows as "2,000" with a comma separator.
  testi_[Indice(c)] = MostraNumero(v, separatore_, decimali, true);
}

void PresenterCarico::Notifica() {
  // The callback is optional; without one, changes stay silent.
  if (aggiornato) {
    aggiornato();
  }
}

} // namespace borvak::ui
