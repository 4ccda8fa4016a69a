#pragma once
// The envelopes of the diagrams of a run and the equilibrium residuals (risultati.h), gathered
// combination by combination from the diagrams the analysis has built.

#include "engine/analisi.h"
#include "engine/risultati.h"

namespace borvak {

/// Gathers the envelopes of a run of a beam of length l.
class TRaccoltaInviluppi {
public:
  /// Empty envelopes over kCampioniInviluppo abscissae from 0 to l.
  explicit TRaccoltaInviluppi(double l = 0);

  /// Adds combination `combinazione` (from 1) of family f: its V, N, M divided by `fattore` (the
  /// gammam of a non-fire combination, 1 otherwise) to the envelopes of an ultimate family, its
  /// deflection y to those of a characteristic one, its closure at l to the residuals and its
  /// reactions, divided by `fattore`, to the reactions summary (`statico` as in
  /// RiepilogoReazioni).
  void Aggiungi(const TDiagrammi &d, const TReazioni &r, int statico, FamigliaCombinazione f,
                double fattore, int combinazione);

  const TInviluppi &Inviluppi() const { return inv_; }
  const TResiduiEquilibrio &Residui() const { return residui_; }
  /// The design reactions summary.
  TReazioniVerifica Reazioni() const;

private:
  TInviluppi inv_;
  TResiduiEquilibrio residui_;
  TcalcResult_set reazioni_;          // only its reaction fields are used
  std::vector<double> v_, n_, m_, y_; // the samples of the current combination
};

} // namespace borvak
