#pragma once
// The verification run of a simply supported timber beam: the load list (automatic loads, the
// user's loads, the seismic loads), the combinations with their kmod, and for every combination
// the diagrams, the ultimate limit state checks, the deflections and the fire resistance; the
// element's state at the end.
//
// TCalcoloTrave holds what every beam shares; the flat beam (calcola_travepiana.h) and the
// tapered beam (calcola_traverastremata.h) supply what differs: the section along the beam, the
// axis the loads are projected on, the automatic and seismic loads, the deflection factors, the
// rows of the checks and the fire checks. The runs work on plain data so that they can run
// without an element.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/analisi.h"
#include "engine/calcresult.h"
#include "engine/carsol.h"
#include "engine/inviluppi.h"
#include "engine/risultati.h"
#include "engine/scansioni.h"
#include "foundations/setofloads.h"
#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/legno.h"
#include "tables/psiper.h"

namespace borvak {

/// What a run reads from the element, its roof and its site, besides the section depth.
struct TDatiTrave {
  std::string nome = "Trave";    ///< the element's name, for messages
  int statico = 0;               ///< 0 hinge at support 1, 1 hinge at support 2
  double l = 10;                 ///< length, m
  int Bbase = 200;               ///< section width, mm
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

/// A new automatic load over [0, l] in the zero system.
TCarico CaricoAutomatico(const char *nome, const char *cat, const char *acronimo,
                         const char *durata, double A, double l, TFunzioneLineare F);
/// The polynomial with the given coefficients, lowest power first.
TFunzioneLineare Intensita(std::initializer_list<double> k);
/// The three snow loads of a beam, in list order, over [0, l] in the zero system: b·s1, b·s2,
/// b·s3 with b the spacing of the beams.
std::vector<TCarico> CarichiNeve(const TDatiTrave &dati);

/// The longest beam a run accepts, m (the editors stop at 40 m; a longer finite beam is still
/// computed up to this bound), and the largest spacing of the beams.
inline constexpr double kLunghezzaMassima = 1000;
/// The largest section size a run accepts (width and depths), mm.
inline constexpr int kSezioneMassima = 10000;

/// The largest number of minutes the fire loop charrs the section.
inline constexpr int kMinutiFuocoMassimi = 1000;
/// verificaFuoco of a fire combination whose checks all passed up to kMinutiFuocoMassimi.
inline constexpr int kFuocoSenzaCedimento = -1;

class TCalcoloTrave {
public:
  virtual ~TCalcoloTrave() = default;
  TCalcoloTrave(const TCalcoloTrave &) = delete;
  TCalcoloTrave &operator=(const TCalcoloTrave &) = delete;

  /// The whole run; returns the state, 0 verified or 2 not verified. Throws ErroreVerifica,
  /// naming the element, for an input it cannot compute with.
  int Esegui();

  /// The results of the last complete run of Esegui; null before it and after a run that
  /// stopped with an error.
  std::shared_ptr<const TRisultatiVerifica> Risultati() const { return risultatiVerifica_; }

  // The steps of Esegui, public for the tests.
  /// Checks the inputs and builds the load list, the combinations, kmod, kdef and the limits.
  void Prepara();
  /// Diagrams, reactions, scans and deflections of combination c (after Prepara).
  void AnalizzaCombinazione(std::size_t c);
  /// The fire loop of combination c, after its analysis.
  void CicloFuoco(std::size_t c);
  /// The ultimate limit state checks of combination c, after its analysis. True when every
  /// check of the combination passed.
  virtual bool VerificheSLU(std::size_t c) = 0;
  /// The final deflections of every pair of characteristic and quasi-permanent combinations.
  void FrecciaFinale();

  /// The report's copy of the results: a copy of `risultati` with the strength rows divided by
  /// gammam, combinations counted from 1 and the beam's titles appended. `risultati` is left as
  /// it is, so every call gives the same copy.
  virtual TcalcResult_set CopiaPerRelazione() const = 0;

  /// The axis the loads are projected on, in global coordinates (the top edge).
  virtual TFunzioneLineare Asse() const = 0;
  /// The data the flat and the tapered beam share.
  virtual const TDatiTrave &Comuni() const = 0;
  const TTabelleVerifica &Tabelle() const { return tabelle_; }

  /// The rows of the instantaneous and of the final deflection: the last two.
  std::size_t RigaFrecciaIstantanea() const { return risultati.righe.size() - 2; }
  std::size_t RigaFrecciaFinale() const { return risultati.righe.size() - 1; }

  // Run data.
  TSetOfLoads carichi;                        ///< the run's loads
  TMatrice coefficientiGenerati;              ///< coefficients as generated (the report's table)
  TMatrice coefficienti;                      ///< with the gammam factor on the non-fire columns
  std::vector<std::string> descrizioni;       ///< one per combination
  std::vector<FamigliaCombinazione> famiglie; ///< one per combination, as generated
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

protected:
  explicit TCalcoloTrave(TTabelleVerifica tabelle);

  [[noreturn]] void Errore(const std::string &causa) const;

  // What differs from beam to beam.
  /// Throws for a section or a slope the run cannot compute with (called before anything
  /// else is read).
  virtual void ControllaSezione() const = 0;
  /// The nine automatic loads, in list order.
  virtual std::vector<TCarico> CarichiAutomatici() const = 0;
  /// The two seismic loads, horizontal and vertical.
  virtual std::vector<TCarico> CarichiSismici() const = 0;
  /// The number of rows of the result set; the last two are the deflections.
  virtual std::size_t NumeroRighe() const = 0;
  /// The number of rows at the head of the result set that hold a stress and a strength; the
  /// rows after them, up to the deflections, hold combined bending utilisations.
  virtual std::size_t RigheTensione() const = 0;
  /// The element type: 200 flat beam, 100 tapered beam.
  virtual int TipoElemento() const = 0;
  /// The section functions of the uncharred beam.
  virtual TSezione Sezione() const = 0;
  /// Where the seismic loads act: the centroid of the element's side view.
  virtual TPunto Baricentro() const = 0;
  /// The factors of the bending and shear terms of the elastic line (1 for a constant depth).
  virtual void FattoriFreccia(double &kb, double &ks) const {
    kb = 1;
    ks = 1;
  }
  /// The factors of the bending strength in the combined scan of combination c.
  virtual TFattoriFlessione FattoriFlessione(std::size_t) const { return {}; }
  /// Minute t of the fire loop at the charring rate beta: sets the charred section, scans the
  /// diagrams into scanFuoco and runs the fire checks. False when a check failed (written into
  /// scanFuoco).
  virtual bool MinutoFuoco(int t, double beta) = 0;

private:
  void ControllaDati() const;
  void ControllaCarico(const TCarico &q) const;
  /// Throws for a load whose position, direction or intensity is not finite.
  void ControllaNumeri(const TCarico &q) const;
  /// Builds the results object at the end of Esegui.
  void CompilaRisultati();

  TTabelleVerifica tabelle_;
  std::vector<TCoppia> coppie_;
  TRaccoltaInviluppi raccolta_;
  std::shared_ptr<const TRisultatiVerifica> risultatiVerifica_;
};

} // namespace borvak
