#pragma once
// A piecewise function of the global abscissa: the form of every diagram of a beam (shear,
// axial force, moment, deflection). Pieces are contiguous and in increasing order once the
// diagram starts from one zero piece over the whole beam; every function added over an interval
// splits the pieces only where the interval's ends fall strictly inside them.

#include <memory>
#include <utility>
#include <vector>

#include "foundations/funzionelineare.h"

namespace borvak {

class TCarSol {
public:
  std::vector<TFunzioneLineare> funzioni;            ///< the function of each piece
  std::vector<std::pair<double, double>> intervalli; ///< (start, end) of each piece

  friend bool operator==(const TCarSol &, const TCarSol &) = default;

  std::size_t size() const noexcept { return funzioni.size(); }

  /// No pieces.
  void Svuota() {
    funzioni.clear();
    intervalli.clear();
  }
  /// No pieces but one zero piece over [da, a].
  void Azzera(double da, double a);

  void CopiaIn(TCarSol &target) const { target = *this; }
  void CopiaIn(std::unique_ptr<TCarSol> &target) const;

  /// Adds f over [da, a]: nothing when da ≥ a or f has no coefficients; a single piece [da, a]
  /// when there are no pieces; otherwise the piece holding da and the piece holding a are split
  /// where da and a fall strictly inside them and f is summed into every piece from da to a.
  /// Throws std::invalid_argument when [da, a] reaches outside the pieces: the diagrams are
  /// always built over the whole beam and given intervals inside it.
  void AggiungiSuIntervallo(const TFunzioneLineare &f, double da, double a);
};

/// A table of reals: one row per load, one column per combination in the engine.
class TMatrice {
public:
  std::vector<std::vector<double>> righe;

  friend bool operator==(const TMatrice &, const TMatrice &) = default;

  std::size_t Righe() const noexcept { return righe.size(); }
  /// The length of the first row (0 without rows).
  std::size_t Colonne() const noexcept { return righe.empty() ? 0 : righe.front().size(); }
  double &operator()(std::size_t r, std::size_t c) { return righe[r][c]; }
  double operator()(std::size_t r, std::size_t c) const { return righe[r][c]; }

  void CopiaIn(TMatrice &target) const { target = *this; }
  void CopiaIn(std::unique_ptr<TMatrice> &target) const {
    if (!target) {
      target = std::make_unique<TMatrice>();
    }
    CopiaIn(*target);
  }
};

} // namespace borvak
