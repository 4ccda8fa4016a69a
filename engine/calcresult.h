#pragma once
// The results of one verification run of a beam, and the running extremes of the diagrams of
// one combination that the checks read.

#include <memory>
#include <string>
#include <vector>

namespace borvak {

/// "No value reached yet": the largest 32-bit integer.
inline constexpr int kNessunValore = 2147483647;

/// One check: the worst case over the combinations analysed so far.
struct TRigaRisultato {
  double valore = 0;      ///< acting value of the governing case
  double limite = 0;      ///< limit it is compared with
  double rapporto = 0;    ///< valore / limite
  bool verificata = true; ///< outcome of the governing case
  int combinazione = 0;   ///< governing combination (0-based until NumeraDaUno)
  double ascissa = 0;     ///< abscissa of the governing point, m

  friend bool operator==(const TRigaRisultato &, const TRigaRisultato &) = default;
};

/// The result set of one run on one element.
class TcalcResult_set {
public:
  std::vector<TRigaRisultato> righe;
  double RAmax = 0, RAmin = 0;     ///< vertical reaction at support 1
  double RBmax = 0, RBmin = 0;     ///< vertical reaction at support 2
  double Hmax = 0, Hmin = 0;       ///< horizontal reaction
  double Rmax = 0;                 ///< resultant at the support carrying the horizontal reaction
  double alfaRmax = 0;             ///< its direction, degrees
  double distanza = kNessunValore; ///< admissible distance between lateral restraints, m
  double combDistanza = 0;         ///< 1-based combination that governs `distanza`
  int minutiFuoco = kNessunValore; ///< fire resistance reached, minutes
  int combFuoco = 0;               ///< fire combination that governs it
  int verificaFuoco = 0;           ///< code of the fire check that limits it
  double valoreFuoco = 0, limiteFuoco = 0;
  std::string nomeFuoco, nomeLimiteFuoco;
  double ascissaFuoco = 0;
  bool numerazioneDa1 = false; ///< combination numbers already shifted to start at 1
  std::vector<std::string> titoli;

  /// No rows, every field initialised, no titles.
  TcalcResult_set() { Inizializza(); }

  friend bool operator==(const TcalcResult_set &, const TcalcResult_set &) = default;

  /// Sets the number of rows; new rows are zero-filled (verificata FALSE).
  void ImpostaRighe(std::size_t n);
  /// Every row to (0, 0, 0, TRUE, 0, 0) and every summary and fire field to its initial value.
  /// The titles are not touched.
  void Inizializza();
  /// Divides `valore` and `limite` of rows first to last (inclusive) by f. Nothing when
  /// last < first.
  void DividiValori(int first, int last, double f);
  /// Shifts every row's combination and the fire combination to start at 1, once.
  void NumeraDaUno();
  /// Appends the nine titles of the flat beam's checks.
  void TitoliTravePiana();
  /// Appends the thirteen titles of the tapered beam's checks.
  void TitoliTraveRastremata();
  /// The i-th title; empty when there is none.
  std::string Titolo(std::size_t i) const;
  /// Makes the target an equal copy, creating it when absent.
  void CopiaIn(std::unique_ptr<TcalcResult_set> &target) const;
  void CopiaIn(TcalcResult_set &target) const { target = *this; }

  /// TRUE when every row is verified and the fire resistance reached is at least `rei`.
  bool EsitoGlobale(int rei) const;
  /// The largest ratio of the rows, never below 0.
  double RapportoMassimo() const;
  /// The description, in `elenco`, of the combination that governs row `riga` (100: the fire
  /// result); empty for a row the set does not have or an index outside the list.
  std::string DescrizioneCombinazione(const std::vector<std::string> &elenco, int riga) const;
};

/// The row of a result set whose combination DescrizioneCombinazione reads for the fire result.
inline constexpr int kRigaFuoco = 100;

/// The running extremes of the diagrams of one combination (one record for the normal pass, one
/// for the fire pass). Every x field is the abscissa, m, where its extreme was found.
struct TCalcResult_temp {
  double Mmax = 0, xMmax = 0, Mmin = 0, xMmin = 0;
  double sigmaMax = 0, xSigmaMax = 0, sigmaMin = 0, xSigmaMin = 0;
  double Vmax = 0, xVmax = 0, Vmin = 0, xVmin = 0;
  double tauMax = 0, xTauMax = 0; ///< shear stress of largest size, sign kept
  double tensioNeg = 0, xTensioNeg = 0;
  double pressoPos = 0, xPressoPos = 0;
  double tensioPos = 0, xTensioPos = 0;
  double pressoNeg = 0, xPressoNeg = 0;
  // The first fire check that failed.
  std::string nomeVerifica, nomeLimite;
  double valoreVerifica = 0, limiteVerifica = 0, xVerifica = 0;
  int codiceVerifica = 0;

  /// Every number to 0, both texts empty.
  void AzzeraScan() { *this = TCalcResult_temp{}; }
};

} // namespace borvak
