#pragma once
// The flat beam ("trave piana", type 200): a simply supported timber beam of constant
// rectangular section.

#include <filesystem>
#include <memory>

#include "model/elemento_trave.h"

namespace borvak {

class TElemento_Travepiana : public TElemento_Trave {
public:
  int H = 450; ///< section depth, mm

  /// A new flat beam for the project: Inizializza(progetto). Throws IoError when the project's
  /// timber list is empty.
  explicit TElemento_Travepiana(const TProgetto &progetto);
  TElemento_Travepiana(const TElemento_Travepiana &) = default;
  TElemento_Travepiana &operator=(const TElemento_Travepiana &) = default;

  /// The defaults of a new flat beam ("Nuova trave piana", 10 m, 200 × 450), its centroid, the
  /// project's wind and snow and the timber class the project asks for: searching the timber
  /// list from its last record down to its second, the first whose class equals the project's
  /// `defleg` (cut to 5 characters; "GL24H" when empty) ignoring case; the first record when none
  /// does.
  void Inizializza(const TProgetto &progetto);

  /// G = (l / 2, H / 2000).
  void CalcolaBaricentro() override;

  /// Copies every field into the target, creating it for the project when absent; the snow,
  /// wind, loads and floor deeply, the report paths as they are. The seismic object is not
  /// copied.
  void CopiaIn(std::unique_ptr<TElemento_Travepiana> &target, const TProgetto &progetto) const;
  void CopiaIn(TElemento_Travepiana &target) const;

  /// Writes the element file and its sub-files "cn", "cv", "cs", "loads", "sol". Throws IoError.
  void Salva(const std::filesystem::path &file) const override;
  /// Reads the element file over the current values, then the sub-files "cn" and "cv" (they
  /// must exist), "loads" and "sol" when present. Throws IoError or ConversionError; what was
  /// read before the error stays.
  void Leggi(const std::filesystem::path &file) override;

  template <class Self, class V> static void Descrivi(Self &self, V &v) {
    DescriviTesta(self, v);
    v.Intero("H", self.H);
    DescriviCoda(self, v);
  }
};

} // namespace borvak
