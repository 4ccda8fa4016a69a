/*
 * Checks a beam's geometry against fixed bounds and either explains the first problem in Italian
 * or throws it. MotivoGeometriaNonValida tests in a fixed order and returns at the first failure:
 * length first, then a tapered beam's slope, then the section sizes, then the bearings.
 * ControllaGeometria wraps a non-empty reason in ErroreGeometria, naming the element.
 */
#include "model/geometria.h"

#include <cmath>

#include "foundations/numfmt.h"
#include "foundations/utils.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"

namespace borvak {

namespace {

// Accepts 1 to kSezioneMassima mm inclusive; zero and negatives fail.
bool SezioneValida(int mm) { return mm > 0 && mm <= kSezioneMassima; }

} // namespace

std::string MotivoGeometriaNonValida(const TElemento_Trave &t) {
  // Length is tested first, so a NaN or infinite span is reported before any section or bearing
  // problem.
  if (!std::isfinite(t.l) || !(t.l > 0) || t.l > kLunghezzaMassima) {
    return "la lunghezza della trave (" + FormatoGenerale(t.l) +
           " m) deve essere un numero maggiore di 0 e non oltre " +
           FormatoGenerale(kLunghezzaMassima) + " m.";
  }
  std::string sezione;
  bool valida = SezioneValida(t.Bbase);
  if (const auto *p = dynamic_cast<const TElemento_Travepiana *>(&t)) {
    valida = valida && SezioneValida(p->H);
    sezione = FormatoIntero(t.Bbase) + " × " + FormatoIntero(p->H) + " mm";
  } else if (const auto *r = dynamic_cast<const TElemento_TraveRastremata *>(&t)) {
    valida = valida && SezioneValida(r->H1) && SezioneValida(r->H2);
    sezione = FormatoIntero(t.Bbase) + " mm per " + FormatoIntero(r->H1) + "…" +
              FormatoIntero(r->H2) + " mm";
    // The slope check sits inside the tapered branch, so it is reported before a bad section. Only
    // a CosGradi result of exactly 0 counts as vertical.
    if (!std::isfinite(r->alfa) || CosGradi(r->alfa) == 0) {
      return "l'inclinazione dell'estradosso (" + FormatoGenerale(r->alfa) +
             " gradi) è verticale o non valida.";
    }
  }
  if (!valida) {
    return "la sezione " + sezione + " deve avere base e altezze fra 1 e " +
           FormatoIntero(kSezioneMassima) + " mm.";
  }
  // The sum is taken in double so two large ints cannot overflow; dividing by 2000 gives half the
  // sum in metres. With la = lb = 500, l must exceed 0.5 m.
  if (t.la < 0 || t.lb < 0 || (t.la + static_cast<double>(t.lb)) / 2000 >= t.l) {
    return "gli appoggi (" + FormatoIntero(t.la) + " e " + FormatoIntero(t.lb) +
           " mm) devono essere non negativi e lasciare una luce positiva fra i loro centri.";
  }
  return {};
}

void ControllaGeometria(const TElemento_Trave &t) {
  const std::string motivo = MotivoGeometriaNonValida(t);
  if (!motivo.empty()) {
    throw ErroreGeometria("L'elemento \"" + t.nome + "\" non si può esportare: " + motivo);
  }
}

} // namespace borvak
