/*
 * Builds, copies, saves and loads the tapered beam through the shared beam base, as the flat beam
 * does, with H1, H2 and alfa in place of H. Its one computation of its own is the centroid of the
 * trapezoidal side view.
 */
#include "model/elemento_traverastremata.h"

#include "foundations/record.h"

namespace borvak {
namespace fs = std::filesystem;

TElemento_TraveRastremata::TElemento_TraveRastremata(const TProgetto &progetto) {
  Inizializza(progetto);
}

void TElemento_TraveRastremata::Inizializza(const TProgetto &progetto) {
  tipo = kTipoTraveRastremata;
  nome = "Nuova trave a semplice rastremazione";
  descrizione = "Nuova trave a semplice rastremazione";
  H1 = 350;
  H2 = 650;
  alfa = 1.72;
  // The three tapered measures are set before InizializzaTrave, the last step, so the defaults'
  // centroid uses them.
  InizializzaTrave(progetto);
}

void TElemento_TraveRastremata::CalcolaBaricentro() {
  const double h1 = H1;
  const double h2 = H2;
  const double a = (h1 + h2) / 1000;
  // With the defaults H1 350 and H2 650 and l = 10, a = 1.0. Then G.X = (1.3 + 0.35)·10 / 3 = 5.5
  // m, toward the deeper end 2, and G.Y = (1 − 0.2275) / 3 ≈ 0.2575 m.
  G.X = (2 * h2 / 1000 + h1 / 1000) * l / (3 * a);
  G.Y = (a * a - h1 * h2 / 1e6) / (3 * (h1 + h2) / 1000);
}

void TElemento_TraveRastremata::CopiaIn(std::unique_ptr<TElemento_TraveRastremata> &target,
                                        const TProgetto &progetto) const {
  if (!target) {
    target = std::make_unique<TElemento_TraveRastremata>(progetto);
  }
  CopiaIn(*target);
}

void TElemento_TraveRastremata::CopiaIn(TElemento_TraveRastremata &target) const {
  CopiaTraveIn(target);
  target.H1 = H1;
  target.H2 = H2;
  target.alfa = alfa;
}

void TElemento_TraveRastremata::Salva(const fs::path &file) const {
  RecordWriter w(file);
  Descrivi(*this, w);
  w.Chiudi();
  SalvaSottofile(file);
}

void TElemento_TraveRastremata::Leggi(const fs::path &file) {
  RecordLoader l;
  Descrivi(*this, l);
  l.Leggi(file);
  LeggiSottofile(file);
}

} // namespace borvak
