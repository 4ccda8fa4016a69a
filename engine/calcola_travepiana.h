#pragma once
// The verification run of a flat beam: a constant rectangular section, the loads projected on
// its top edge, the checks of shear, bearings and bending with axial force (rows 0 to 6), the
// deflections (rows 7 and 8) and the fire checks of codes 0 to 6.
//
// VerificaTravePiana (verifica_travepiana.h) feeds the run from a flat beam of a project.

#include <string>
#include <vector>

#include "engine/calcola_trave.h"
#include "model/elemento.h"

namespace borvak {

/// What a flat beam run reads from the element, its roof and its site.
struct TDatiTravePiana : TDatiTrave {
  int H = 450; ///< section depth, mm
};

/// The nine automatic loads of a flat beam, in list order: self weight, floor, four wind loads,
/// three snow loads.
std::vector<TCarico> CarichiAutomatici(const TDatiTravePiana &dati);
/// The two seismic loads, horizontal (null) and vertical.
std::vector<TCarico> CarichiSismici(const TDatiTravePiana &dati);

class TCalcoloTravePiana : public TCalcoloTrave {
public:
  TCalcoloTravePiana(TDatiTravePiana dati, TTabelleVerifica tabelle);

  bool VerificheSLU(std::size_t c) override;
  TcalcResult_set CopiaPerRelazione() const override;
  /// y = H/1000.
  TFunzioneLineare Asse() const override;
  const TDatiTrave &Comuni() const override { return dati_; }
  const TDatiTravePiana &Dati() const { return dati_; }

protected:
  void ControllaSezione() const override;
  std::vector<TCarico> CarichiAutomatici() const override;
  std::vector<TCarico> CarichiSismici() const override;
  std::size_t NumeroRighe() const override { return 9; }
  /// Shear and the two bearings.
  std::size_t RigheTensione() const override { return 3; }
  int TipoElemento() const override { return kTipoTravePiana; }
  TSezione Sezione() const override;
  TPunto Baricentro() const override;
  bool MinutoFuoco(int t, double beta) override;

private:
  TDatiTravePiana dati_;
};

/// The report's copy of the results of a flat beam: a copy of `risultati` with rows 0 to 6
/// divided by gammam, combinations counted from 1 and the flat beam's titles appended.
/// `risultati` is not changed, so a second call gives the same copy.
TcalcResult_set CopiaRisultatiPerRelazione(const TcalcResult_set &risultati, double gammam);

} // namespace borvak
