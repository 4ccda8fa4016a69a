#pragma once
// The ordered list of the loads of one element.

#include <filesystem>
#include <vector>

#include "foundations/carico.h"

namespace borvak {

class TSetOfLoads {
public:
  std::vector<TCarico> Loads;

  /// Bits of the mode of CalcolaTutti.
  static constexpr int kModoManuali = 1;      ///< relabel the manual loads and compute them
  static constexpr int kModoTutti = 2;        ///< relabel the manual loads, compute all
  static constexpr int kModoCombinazione = 4; ///< label unlabelled manual loads, compute all
  static constexpr int kModoAutomatici = 8;   ///< compute the loads the engine generated

  friend bool operator==(const TSetOfLoads &, const TSetOfLoads &) = default;

  /// Appends a copy of the load and returns it.
  TCarico &Aggiungi(const TCarico &carico);
  /// Destroys every load.
  void Svuota() { Loads.clear(); }
  /// Makes target a copy of this set (reusing its storage where it can).
  void CopiaIn(TSetOfLoads &target) const { target.Loads = Loads; }

  /// Labels and computes the geometry of the loads against the axis `asse`. With the bit
  /// kModoCombinazione the other bits are ignored: every manual load without a label receives
  /// the next of M01, M02, … and every load is computed. Otherwise, in this order:
  /// kModoManuali relabels every manual load from M01 on and computes it; kModoAutomatici
  /// computes every load that is not manual; kModoTutti relabels the manual loads from M01 on
  /// and computes every manual and every non-seismic load.
  void CalcolaTutti(int modo, const TFunzioneLineare &asse);

  /// Replaces each load whose intensity changes sign inside it by its two parts at the zero
  /// of the intensity, the right part first; the other loads stay, in order.
  void DividiCambiSegno();

  /// Writes the set file (the count) and one sub-file per load, Loads[0], Loads[1], ….
  void Salva(const std::filesystem::path &file) const;
  /// Reads what Salva wrote; an absent count means no loads. Throws IoError or
  /// ConversionError (a count that is not a non-negative integer).
  void Leggi(const std::filesystem::path &file);

  /// The label of the n-th manual load (from 1): "M" and two digits, cut to 3 characters.
  static std::string Etichetta(int n);
};

} // namespace borvak
