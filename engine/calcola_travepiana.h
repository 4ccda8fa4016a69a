#pragma once
// The verification run of a flat beam: the load list (automatic loads, the user's loads, the
// seismic loads), the combinations with their kmod, and for every combination the diagrams, the
// ultimate limit state checks, the deflections and the fire resistance; the element's state at
// the end.
//
// TCalcoloTravePiana works on plain data (TDatiTravePiana, TTabelleVerifica) so that it can run
// without an element; VerificaTravePiana (verifica_travepiana.h) feeds it from a flat beam of a
// project.

#include <array>
#include <string>
#include <vector>

#include "engine/analisi.h"
#include "engine/calcresult.h"
#include "engine/carsol.h"
#include "engine/scansioni.h"
#include "foundations/setofloads.h"
#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/legno.h"
#include "tables/psiper.h"

namespace borvak {

/// What a flat beam run reads from the element, its roof and its site.
struct TDatiTravePiana {
  std::string nome = "Trave";    ///< the element's name, for messages
  int statico = 0;               ///< 0 hinge at support 1, 1 hinge at support 2
  double l = 10;                 ///< length, m
  int Bbase = 200;               ///< section width, mm
  int H = 450;                   ///< section depth, mm
  int la = 300;                  ///< bearing length at support 1, mm
  int lb = 300;                  ///< bearing length at support 2, mm
  TLegno legno;                  ///< timber class record
  int servizio = 1;              ///< service class
  double travinter = 2;          ///< spacing of the beams, m
  int maxuist = 300;             ///< instantaneous deflection limit L / maxuist
  int maxufin = 200;             ///< final deflection limit L / maxufin
  int rei = 30;                  ///< required fire resistance, min
  std::vector<TCarico> carichi;  ///< the user's loads
  double pesoSolaio = 200;       ///< the floor's weight per unit area (daN/m²)
  std::array<double, 4> vento{}; ///< wind pressures p1 … p4 of the beam's pitch, daN/m²
  std::array<double, 3> neve{};  ///< snow loads s1 … s3 of the beam's pitch, daN/m²
  double altitudineNeve = 0;     ///< altitude of the snow object, m
};

/// The code tables a run reads.
struct TTabelleVerifica {
  TAKmod kmod;            ///< the standard kmod table
  TAKdef kdef;            ///< the standard kdef table
  TPsiperArray categorie; ///< standard load categories, then the project's own
  TGammaPerArray gamma;   ///< standard partial-factor sets, then the project's own
};

/// The nine automatic loads of a flat beam, in list order: self weight, floor, four wind loads,
/// three snow loads.
std::vector<TCarico> CarichiAutomatici(const TDatiTravePiana &dati);
/// The two seismic loads, horizontal (null) and vertical.
std::vector<TCarico> CarichiSismici(const TDatiTravePiana &dati);

/// The largest number of minutes the fire loop charrs the section.
inline constexpr int kMinutiFuocoMassimi = 1000;
/// verificaFuoco of a fire combination whose checks all passed up to kMinutiFuocoMassimi.
inline constexpr int kFuocoSenzaCedimento = -1;

class TCalcoloTravePiana {
public:
  TCalcoloTravePiana(TDatiTravePiana dati, TTabelleVerifica tabelle);

  /// The whole run; returns the state, 0 verified or 2 not verified. Throws ErroreVerifica,
  /// naming the element, for an input it cannot compute with.
  int Esegui();

  // The steps of Esegui, public for the tests.
  /// Checks the inputs and builds the load list, the combinations, kmod, kdef and the limits.
  void Prepara();
  /// Diagrams, reactions, scans and deflections of combination c (after Prepara).
  void AnalizzaCombinazione(std::size_t c);
  /// The fire loop of combination c, after its analysis.
  void CicloFuoco(std::size_t c);
  /// The ultimate limit state checks of combination c, after its analysis.
  bool VerificheSLU(std::size_t c);
  /// The final deflections of every pair of characteristic and quasi-permanent combinations.
  void FrecciaFinale();

  const TDatiTravePiana &Dati() const { return dati_; }
  const TTabelleVerifica &Tabelle() const { return tabelle_; }

  // Run data.
  TSetOfLoads carichi;                  ///< the run's loads
  TMatrice coefficientiGenerati;        ///< coefficients as generated (the report's table)
  TMatrice coefficienti;                ///< with the gammam factor on the non-fire columns
  std::vector<std::string> descrizioni; ///< one per combination
  std::vector<double> kmodCombinazione;
  std::vector<int> caricoKmod;
  double gammam = 0;
  TKmod kmod;              ///< the kmod record of the timber and service class
  TKdef kdef;              ///< the kdef record of the timber
  double kdefServizio = 0; ///< kdef of the service class
  double kfi = 0;
  TCampata campata;
  TSezione sezione;
  TcalcResult_set risultati;
  int stato = 1;

  // The current combination.
  TSetOfLoads carichiCombinazione;
  TDiagrammi diagrammi;
  TReazioni reazioni;
  TCalcResult_temp scan;
  TCalcResult_temp scanFuoco;
  TCampioni campioni;

  std::vector<TCarSol> frecceRare;            ///< y of every characteristic combination
  std::vector<TCarSol> frecceQuasiPermanenti; ///< y of every quasi-permanent combination

  /// The axis the loads are projected on: y = H/1000.
  TFunzioneLineare Asse() const;

private:
  [[noreturn]] void Errore(const std::string &causa) const;
  void ControllaDati() const;
  void ControllaCarico(const TCarico &q) const;

  TDatiTravePiana dati_;
  TTabelleVerifica tabelle_;
  std::vector<TCoppia> coppie_;
};

/// The report's copy of the results: rows 0 to 6 divided by gammam, combinations counted from 1,
/// the flat beam's titles appended (all of it done on `risultati` itself), then a copy.
TcalcResult_set CopiaRisultatiPerRelazione(TcalcResult_set &risultati, double gammam);

} // namespace borvak
