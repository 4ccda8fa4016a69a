#pragma once
// The sampling of the diagrams of one combination and the scans that fill the scan record.
//
// Every piece [s, e] of a diagram is sampled at x_k = s + k·(e − s)/1000 for k = 0 … 999 and
// at e itself. A scan updates a running extreme of the record sample by sample, in order,
// replacing it only by a strictly larger (or smaller) value, so that ties keep the first
// sample. The functions below give exactly the results of that sample-by-sample scan; where a
// quotient grows with the sampled value they go straight to the samples next to the extreme
// instead of dividing every sample, which is what makes the fire loop (the same samples scanned
// once a minute with a shrinking section) cheap.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/calcresult.h"
#include "engine/carsol.h"

namespace borvak {

struct TDiagrammi;

/// Steps per piece.
inline constexpr int kPassi = 1000;
/// Samples per piece.
inline constexpr std::size_t kCampioni = kPassi + 1;

/// The k-th sample position of a piece starting at s of length d (k below kPassi).
inline double Campione(double s, double d, int k) { return s + k * d / kPassi; }
/// Writes the kCampioni sample positions of [s, e] into x.
void PosizioniCampioni(double s, double e, double *x);

/// f at n abscissae, each value bit for bit the one f.Valuta gives (the same operations in the
/// same order), computed for several abscissae side by side.
void ValutaCampioni(const TFunzioneLineare &f, const double *x, double *valori, std::size_t n);

/// An allocator whose new elements are left uninitialised: sample buffers are always written
/// before they are read, so growing them need not fill them with zeros first.
template <class T> struct SenzaAzzerare : std::allocator<T> {
  template <class U> struct rebind { using other = SenzaAzzerare<U>; };
  SenzaAzzerare() = default;
  template <class U> SenzaAzzerare(const SenzaAzzerare<U> &) noexcept {}
  template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
  template <class U, class... A> void construct(U *p, A &&...a) {
    ::new (static_cast<void *>(p)) U(std::forward<A>(a)...);
  }
};
/// A buffer of samples.
using TBufferCampioni = std::vector<double, SenzaAzzerare<double>>;

/// The samples of one diagram, piece after piece. Samples are evaluated only when a scan needs
/// them, in blocks of kBlocco consecutive samples of a piece: each piece and each of its blocks
/// gets a bound of its values from its polynomial, and a block whose bound keeps it away from
/// the extreme a scan looks for is never sampled.
class TSerie {
public:
  /// Samples per block; the last block of a piece holds the rest.
  static constexpr std::size_t kBlocco = 64;
  /// Blocks per piece.
  static constexpr std::size_t kBlocchi = (kCampioni + kBlocco - 1) / kBlocco;

  /// One piece: its function and interval, the bounds of its samples and of each block of them,
  /// and, once the piece has a place in x and v, which blocks are evaluated and their extremes
  /// (NaN left out).
  struct Tratto {
    const TFunzioneLineare *f = nullptr;
    double s = 0, e = 0;
    bool salto = false;         ///< the first sample holds the jump from the previous piece
    double primo = 0;           ///< that first sample
    double sopra = 0;           ///< no sample exceeds it
    double sotto = 0;           ///< no sample is below it
    bool limitiBlocchi = false; ///< bloccoSopra and bloccoSotto are set
    double bloccoSopra[kBlocchi], bloccoSotto[kBlocchi];
    bool allocato = false;      ///< the piece has its kCampioni places in x and v
    std::size_t inizio = 0;     ///< its first sample in x and v
    std::uint32_t valutati = 0; ///< bit j: block j evaluated
    double bloccoMax[kBlocchi], bloccoMin[kBlocchi], bloccoAbs[kBlocchi];
    bool valutato = false; ///< every block evaluated
  };

  std::vector<Tratto> tratti;
  TBufferCampioni x, v; ///< samples, kCampioni places for each piece with a place

  /// Samples i0 … i1 − 1 of block j of a piece.
  static std::size_t InizioBlocco(std::size_t j) { return j * kBlocco; }
  static std::size_t FineBlocco(std::size_t j) {
    return std::min(j * kBlocco + kBlocco, kCampioni);
  }

  /// The pieces of a diagram: the non-null ones (every one with `tutti`), none evaluated. With
  /// `salti` the first sample of a piece after the diagram's first piece is the jump from the
  /// previous piece.
  void Imposta(const TCarSol &d, bool tutti, bool salti);
  /// Sets the bounds of every block of piece t (once).
  void LimitiBlocchi(std::size_t t);
  /// Evaluates block j of piece t (once).
  void ValutaBlocco(std::size_t t, std::size_t j);
  /// Evaluates every block of a piece.
  void Valuta(std::size_t t);
  /// Evaluates every piece.
  void ValutaTutti();
  /// The largest sample, the smallest sample and the largest size of a sample, evaluating the
  /// blocks that may hold or come close to it; -inf (+inf) without samples.
  double Massimo();
  double Minimo();
  double MassimoAssoluto();

private:
  bool massimo_ = false, minimo_ = false, assoluto_ = false;
  double max_ = 0, min_ = 0, absMax_ = 0;
};

/// The samples of the diagrams of one combination, taken when a scan needs them and read by
/// every scan of it (the normal pass and every minute of the fire pass).
struct TCampioni {
  TSerie M; ///< the non-null pieces of the moment
  /// The non-null pieces of the shear; the first sample of a piece after the first piece of V
  /// holds the jump from the previous piece.
  TSerie V;
  /// The samples of every piece of the axial force, in blocks of kBlocco consecutive samples
  /// of a piece; a block is evaluated only when the combined scan needs it. Each block carries,
  /// once the scan asks for them, bounds of its axial forces and of the moments at its samples.
  struct Blocco {
    std::size_t pezzo = 0; ///< piece of N
    int k0 = 0, k1 = 0;    ///< samples k0 … k1 − 1 of the piece
    bool limiti = false;   ///< the bounds below are set
    double nMax = 0, nMin = 0, mMax = 0, mMin = 0;
    bool valutato = false;
    std::size_t inizio = 0; ///< first sample in xN, n and mN
  };
  /// A piece of N: its blocks and the bounds of its axial forces and of the moments over all
  /// its samples, which lie in [x0, x1].
  struct PezzoN {
    std::size_t primo = 0, quanti = 0; ///< its blocks in `blocchi`
    double x0 = 0, x1 = 0;
    double nMax = 0, nMin = 0, mMax = 0, mMin = 0;
  };
  static constexpr int kBlocco = 64;
  std::vector<Blocco> blocchi;
  std::vector<PezzoN> pezzi;
  TBufferCampioni xN, n, mN;   ///< the samples of the evaluated blocks
  const TCarSol *Nd = nullptr; ///< the axial force diagram sampled
  const TCarSol *Md = nullptr; ///< the moment diagram
  /// Evaluates a block (once): positions, axial force and the moment of the last piece of M
  /// holding each sample (0 when none does).
  void ValutaBlocco(std::size_t b);
  /// Sets the bounds of a block (once).
  void LimitiBlocco(std::size_t b);
};

/// Samples V, M and N of one combination.
void Campiona(const TDiagrammi &d, TCampioni &c);

/// The moment scan: Mmax, Mmin and σ = M / W extremes.
void ScansioneMomento(TCampioni &c, const TFunzioneLineare &W, TCalcResult_temp &r);
/// The shear scan: Vmax, Vmin and τ = V / (0.67·A) of largest size (sign kept).
void ScansioneTaglio(TCampioni &c, const TFunzioneLineare &A, TCalcResult_temp &r);

/// Design strengths of the combined axial force and bending scan, daN/m².
struct TResistenzeCombinate {
  double ft = 0; ///< tension parallel to the grain
  double fc = 0; ///< compression parallel to the grain
  double fm = 0; ///< bending
};
/// The factors of the bending strength in the combined scan: `pos` where σm ≥ 0, `neg` where
/// σm < 0 (those of the tapered edge of a tapered beam; 1 for a flat beam).
struct TFattoriFlessione {
  double pos = 1;
  double neg = 1;
};
/// The combined scan over the samples of N: at each, r = σN/ft in tension (σN ≥ 0) or
/// (σN/fc)² in compression, rm = σm/(fm·km) with km the factor of the sign of σm, and
/// K = |r| + |rm|, kept in tensioPos, pressoPos, pressoNeg, tensioNeg by the signs of rm and σN
/// (r = 0 counts for both).
void ScansioneCombinata(TCampioni &c, const TFunzioneLineare &A, const TFunzioneLineare &W,
                        const TResistenzeCombinate &f, TCalcResult_temp &r,
                        TFattoriFlessione km = {});
/// Strengths that vary along the beam: `in(x, n, f)` writes them at the n abscissae x into f,
/// and `minime(x0, x1)` gives a lower bound of each over [x0, x1] (zero where none can be
/// given), by which the scan passes over the stretches that cannot change a record. Every
/// strength is below 1e50 (daN/m²).
struct TResistenzeLungo {
  std::function<void(const double *, std::size_t, TResistenzeCombinate *)> in;
  std::function<TResistenzeCombinate(double, double)> minime;
};
/// The same scan with strengths that vary along the beam.
void ScansioneCombinata(TCampioni &c, const TFunzioneLineare &A, const TFunzioneLineare &W,
                        const TResistenzeLungo &f, TCalcResult_temp &r, TFattoriFlessione km);

/// The largest |y| of a deflection diagram over its samples (every piece, zero ones included):
/// the row changes on a strictly larger value (`verificata`: limite > valore).
void ScansioneFreccia(const TCarSol &y, int combinazione, TRigaRisultato &riga);

} // namespace borvak
