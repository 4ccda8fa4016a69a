/*
 * Builds, copies, saves and loads the flat beam through the shared beam base. Initialisation sets
 * the kind, names and depth before handing over to InizializzaTrave. Copying runs the base copy,
 * then adds H. Saving and loading run the same field list, Descrivi, over a writer or a loader,
 * then handle the sub-files.
 */
#include "model/elemento_travepiana.h"

#include "foundations/record.h"

namespace borvak {
namespace fs = std::filesystem;

TElemento_Travepiana::TElemento_Travepiana(const TProgetto &progetto) { Inizializza(progetto); }

void TElemento_Travepiana::Inizializza(const TProgetto &progetto) {
  tipo = kTipoTravePiana;
  nome = "Nuova trave piana";
  descrizione = "Nuova trave piana";
  H = 450;
  // H is set before InizializzaTrave, the last step, so the centroid the defaults include is taken
  // with this depth.
  InizializzaTrave(progetto);
}

void TElemento_Travepiana::CalcolaBaricentro() {
  G.X = l / 2;
  // H is in mm and G in metres: H = 450 gives G.Y = 0.225.
  G.Y = H / 2000.0;
}

void TElemento_Travepiana::CopiaIn(std::unique_ptr<TElemento_Travepiana> &target,
                                   const TProgetto &progetto) const {
  if (!target) {
    target = std::make_unique<TElemento_Travepiana>(progetto);
  }
  CopiaIn(*target);
}

void TElemento_Travepiana::CopiaIn(TElemento_Travepiana &target) const {
  CopiaTraveIn(target);
  target.H = H;
}

void TElemento_Travepiana::Salva(const fs::path &file) const {
  RecordWriter w(file);
  Descrivi(*this, w);
  w.Chiudi();
  SalvaSottofile(file);
}

void TElemento_Travepiana::Leggi(const fs::path &file) {
  RecordLoader l;
  // The loader only registers the fields here; they are filled when its Leggi reads the file.
  Descrivi(*this, l);
  l.Leggi(file);
  LeggiSottofile(file);
}

} // namespace borvak
