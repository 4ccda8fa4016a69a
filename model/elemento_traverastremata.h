#pragma once
// The tapered beam ("trave a semplice rastremazione", type 100): a simply supported timber
// beam of constant width whose depth varies linearly from H1 at end 1 to H2 at end 2, the top
// edge sloping at the angle alfa. In every other respect it is the flat beam.

#include <filesystem>
#include <memory>

#include "model/elemento_trave.h"

namespace borvak {

class TElemento_TraveRastremata : public TElemento_Trave {
public:
  int H1 = 350;       ///< section depth at end 1, mm
  int H2 = 650;       ///< section depth at end 2, mm
  double alfa = 1.72; ///< slope of the tapered edge, degrees; an input of its own

  /// A new tapered beam for the project: Inizializza(progetto). Throws IoError when the
  /// project's timber list is empty.
  explicit TElemento_TraveRastremata(const TProgetto &progetto);
  TElemento_TraveRastremata(const TElemento_TraveRastremata &) = default;
  TElemento_TraveRastremata &operator=(const TElemento_TraveRastremata &) = default;

  /// The defaults of a new tapered beam ("Nuova trave a semplice rastremazione", 10 m,
  /// 200 × 350…650, 1.72°), then as for the flat beam: centroid, the project's wind and snow,
  /// the timber pick.
  void Inizializza(const TProgetto &progetto);

  /// The centroid of the trapezoidal side view: with a = (H1 + H2) / 1000,
  /// G.X = (2·H2 / 1000 + H1 / 1000)·l / (3·a) from end 1 and
  /// G.Y = (a² − H1·H2 / 10⁶) / (3·(H1 + H2) / 1000) above the straight edge, in metres.
  void CalcolaBaricentro() override;

  /// As the flat beam's, with H1, H2 and alfa in place of H.
  void CopiaIn(std::unique_ptr<TElemento_TraveRastremata> &target, const TProgetto &progetto) const;
  void CopiaIn(TElemento_TraveRastremata &target) const;

  void Salva(const std::filesystem::path &file) const override;
  void Leggi(const std::filesystem::path &file) override;

  template <class Self, class V> static void Descrivi(Self &self, V &v) {
    DescriviTesta(self, v);
    v.Intero("H1", self.H1);
    v.Intero("H2", self.H2);
    v.Reale("alfa", self.alfa);
    DescriviCoda(self, v);
  }
};

} // namespace borvak
