#pragma once
// The results of one verification run of a beam, as the front ends read them: the command line,
// the PDF reports and the windows take everything they show from one immutable
// TRisultatiVerifica, handed out as std::shared_ptr<const TRisultatiVerifica> by
// TCalcoloTrave::Risultati() after Esegui, and by VerificaTravePiana / VerificaTraveRastremata.
//
// Units: lengths and abscissae in m; forces in daN, moments in daN·m; stresses in daN/m² (the
// engine's unit: 1 N/mm² = 100000 daN/m²); deflections in m.
//
// Design actions. The engine runs every combination except the fire ones with its coefficients
// multiplied by the timber's partial factor gammam (it then compares with kmod·f_k); the
// report divides the acting and limit values of the strength rows by gammam once. Everything
// here is as the report prints it:
//  - the rows are those of the report copy (`copiaRelazione`): the strength rows already divided
//    by gammam, so a stress row holds the design stress and the design strength kmod·f_k/gammam;
//  - the envelopes of V, N and M hold the design actions: the diagrams of a non-fire
//    combination divided by gammam, i.e. the actions of the combination's own coefficients
//    (γ·ψ, as the report's combination table prints them);
//  - the deflections are those of the characteristic loads (the engine already divides them by
//    gammam);
//  - the reactions summary holds the design reactions: those of each non-fire combination
//    divided by gammam (the report copy's own summary, in `copiaRelazione`, keeps the engine's
//    reactions, which carry gammam, and is not meant to be shown);
//  - the equilibrium residuals and the largest |V| and |M| they are related to are taken from
//    the same (design) diagrams, so only their ratios matter.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analisi.h"
#include "engine/calcresult.h"
#include "engine/carsol.h"
#include "foundations/carico.h"
#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"

namespace borvak {

/// The family of a load combination, fixed when the combination is generated (never read from
/// its description, which holds the users' load names). The run appends the families in this
/// order.
enum class FamigliaCombinazione {
  QuasiPermanente, ///< quasi-permanent (serviceability, long-term effects)
  Fuoco,           ///< exceptional: fire (no gammam, fire loop)
  Sismica,         ///< seismic
  LungaDurata,     ///< long-term combination of the timber (permanent loads only)
  Frequente,       ///< frequent (serviceability, reversible)
  Rara,            ///< characteristic rare (serviceability, irreversible; deflections)
  Fondamentale     ///< fundamental (ultimate limit state)
};

/// The Italian name of a family: "quasi permanente", "fuoco", "sismica", "lunga durata",
/// "frequente", "rara", "fondamentale" (the JSON's `famiglia`).
std::string_view NomeFamiglia(FamigliaCombinazione f);

/// Whether the family's diagrams enter the envelopes of V, N and M: the ultimate limit state
/// combinations (fundamental, long-term timber, seismic).
bool FamigliaUltima(FamigliaCombinazione f);

/// What the value and the limit of a row are.
enum class TipoRiga {
  Tensione, ///< a stress and a strength, daN/m² (shear, bearings, the tapered beam's edges)
  Utilizzo, ///< a combined bending utilisation: only `rapporto` is meaningful (see TRigaVerifica)
  Freccia,  ///< a deflection and its limit, m
};

/// The unit of a kind of row, as the JSON's `unita`: "daN/m²", "" (a pure number), "m".
std::string_view UnitaRiga(TipoRiga t);

/// One check, as the report copy has it.
struct TRigaVerifica {
  std::string titolo; ///< the check's title, e.g. "Verifica a taglio (7.1.1)"
  TipoRiga tipo = TipoRiga::Tensione;
  std::string unita; ///< UnitaRiga(tipo)
  /// The acting value of the governing case. For a Utilizzo row the report copy's value: the
  /// sum of the utilisations divided by gammam once more, so valore/limite is the utilisation
  /// and `limite` is 1/gammam.
  double valore = 0;
  double limite = 0;      ///< the limit it is compared with (same unit)
  double rapporto = 0;    ///< utilisation valore/limite of the governing case (1 = at the limit)
  bool verificata = true; ///< outcome of the governing case
  /// The governing combination counted from 1 (the `id` of TCombinazioneVerifica), as the report
  /// copy has it. The final deflection combines every pair of a characteristic and a
  /// quasi-permanent combination: its row has no combination of its own (`conCombinazione`
  /// false) and keeps the report copy's number.
  int combinazione = 1;
  bool conCombinazione = true;
  double ascissa = 0; ///< abscissa of the governing point, m
};

/// One load combination of the run, in generation order (the row's `combinazione` counts them
/// from 1).
struct TCombinazioneVerifica {
  FamigliaCombinazione famiglia = FamigliaCombinazione::Fondamentale;
  std::string descrizione;          ///< its description, as the report's combination table
  double kmod = 0;                  ///< kmod of the combination
  std::string caricoKmod;           ///< acronym of the load that decides kmod
  std::size_t indiceCaricoKmod = 0; ///< that load's index in `carichi`
};

/// One extreme of an envelope: its value, where it is and which combination (from 1) gives it.
struct TEstremo {
  double valore = 0;
  double ascissa = 0;
  int combinazione = 0; ///< 0 when no combination of the family was analysed
};

/// The envelopes of the diagrams, sampled at the same abscissae `x` (kCampioniInviluppo points
/// from 0 to the beam's length l, equally spaced, the last exactly l). At an abscissa where a
/// diagram jumps (a support, a concentrated load) the value is that of the piece ending there.
///
/// V, N, M: the smallest and largest design action at each abscissa over the ultimate limit
/// state combinations (fundamental, long-term timber, seismic), divided by gammam (see the
/// header's note); daN and daN·m. f: the smallest and largest deflection over the
/// characteristic (rare) combinations, m, positive downwards. Every vector has x.size() values;
/// all of them are empty when the run analysed no combination of the family (f without
/// characteristic combinations, for a beam with no variable load).
///
/// The extremes are those of the sampled envelopes (the checks scan the diagrams more finely:
/// the rows, not these, are the verification).
struct TInviluppi {
  std::vector<double> x;
  std::vector<double> Vmin, Vmax, Nmin, Nmax, Mmin, Mmax, fmin, fmax;
  TEstremo estremoVmin, estremoVmax, estremoNmin, estremoNmax, estremoMmin, estremoMmax,
      estremoFmin, estremoFmax;
};

/// Abscissae of the envelopes along a beam.
inline constexpr std::size_t kCampioniInviluppo = 201;

/// The design reactions over every combination (daN, degrees): each combination's reactions
/// with its own coefficients (those of a non-fire combination divided by gammam), the largest
/// and the smallest kept. The smallest is 0 when no combination pulls a support up.
struct TReazioniVerifica {
  double RAmax = 0, RAmin = 0; ///< largest positive / largest negative at support 1
  double RBmax = 0, RBmin = 0; ///< the same at support 2
  double Hmax = 0, Hmin = 0;   ///< horizontal reaction
  double Rmax = 0;             ///< resultant at the support carrying the horizontal reaction
  double alfaRmax = 0;         ///< its direction, degrees
};

/// The fire result.
struct TFuocoVerifica {
  bool analizzato = false;     ///< false when no fire combination was analysed
  bool senzaCedimento = false; ///< no fire check failed within kMinutiFuocoMassimi minutes
  int minuti = 0;              ///< fire resistance reached, minutes
  int richiesti = 0;           ///< the element's rei
  bool verificata = true;      ///< minuti ≥ richiesti (true when nothing was analysed)
  int combinazione = 0;        ///< governing fire combination, from 1
  int verifica = 0;            ///< code of the fire check that limits it (-1: none failed)
  double valore = 0, limite = 0;
  std::string nome, nomeLimite; ///< labels of that check and of its limit
  double ascissa = 0;
};

/// How closely the diagrams close at the free end: V(l) and M(l) are zero for a beam in
/// equilibrium. The largest residuals over every combination, with the largest |V| and |M| of
/// the diagrams (over every combination) to relate them to.
struct TResiduiEquilibrio {
  double V = 0;        ///< largest |V(l)|, daN
  double M = 0;        ///< largest |M(l)|, daN·m
  double Vmassimo = 0; ///< largest |V| sampled, daN
  double Mmassimo = 0; ///< largest |M| sampled, daN·m
};

/// The results of one run. Built once by the run, never changed afterwards.
struct TRisultatiVerifica {
  int tipo = 200;     ///< element type: 200 flat beam, 100 tapered beam
  std::string nome;   ///< the element's name
  int stato = 1;      ///< 0 verified, 2 not verified
  bool esito = false; ///< global outcome: every row verified and the fire resistance reached
  int rei = 0;        ///< required fire resistance, minutes
  double gammam = 0;  ///< the timber's partial factor
  double kdef = 0;    ///< kdef of the element's service class
  double l = 0;       ///< the beam's length, m
  std::vector<TRigaVerifica> righe;                ///< the checks, in row order
  std::vector<TCombinazioneVerifica> combinazioni; ///< every combination, in order
  /// The run's loads (automatic loads, the user's loads, the seismic loads) with their geometry;
  /// the report's load and category tables read them.
  std::vector<TCarico> carichi;
  /// The coefficient of each load (row) in each combination (column) as generated, without
  /// gammam: the report's combination table.
  TMatrice coefficienti;
  std::vector<TGammaPer> gamma; ///< the partial-factor sets of the run
  TKmod recordKmod;             ///< the kmod record of the timber and service class
  TKdef recordKdef;             ///< the kdef record of the timber
  TSezione sezione;             ///< the uncharred section functions (report units cm, and m)
  TReazioniVerifica reazioni;
  /// Admissible distance between lateral restraints, m; empty when no trial length was made
  /// (a beam shorter than the first trial).
  std::optional<double> distanza;
  int combDistanza = 0; ///< the combination that governs it (from 1), as the report copy has it
  TFuocoVerifica fuoco;
  TInviluppi inviluppi;
  TResiduiEquilibrio residui;
  /// The report copy of the result set: strength rows divided by gammam, combinations counted
  /// from 1, the beam's titles (what the report prints).
  TcalcResult_set copiaRelazione;

  /// The largest ratio of the rows, never below 0.
  double RapportoMassimo() const;
};

} // namespace borvak
