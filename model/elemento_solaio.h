#pragma once
// The roof or floor deck a beam carries. Its weight per unit area becomes the beam's permanent
// load of the deck; it is entered directly or computed from boards on purlins.

#include <filesystem>
#include <memory>

#include "model/elemento.h"
#include "tables/legno.h"

namespace borvak {

class TElemento_Solaio : public TElemento {
public:
  TElemento_Solaio() = default;

  /// With tipologia 1 the weight of the composition: purlins (arca_b·arca_h·pk over their
  /// spacing), boards (thickness·pk) and covering; any other tipologia keeps `peso`.
  /// Throws MathError when the purlin spacing is 0.
  void CalcolaPeso();

  /// Copies every field, both timber records whole, into the target, creating it if absent.
  void CopiaIn(std::unique_ptr<TElemento_Solaio> &target) const;

  /// Writes the record file, and the board and purlin timber to the sub-files "assi_leg" and
  /// "arca_leg" in the text form of a timber record.
  void Salva(const std::filesystem::path &file) const override;
  /// Reads the record file over the current values (no reset), then each timber sub-file that
  /// exists. Throws IoError or ConversionError.
  void Leggi(const std::filesystem::path &file) override;

  int tipologia = 0; ///< 0: peso entered directly; 1: peso computed from the composition
  TLegno assi_leg;   ///< timber of the boards
  int assi_s = 0;    ///< board thickness (mm)
  int assi_b = 0;    ///< board width (mm)
  int arca_b = 0;    ///< purlin width (mm)
  int arca_h = 0;    ///< purlin depth (mm)
  double arca_i = 0; ///< purlin spacing (m)
  TLegno arca_leg;   ///< timber of the purlins
  int corr_b = 0;    ///< batten width (mm)
  int corr_h = 0;    ///< batten depth (mm)
  double corr_i = 0; ///< batten spacing (m)
  double manto = 0;  ///< weight of the roof covering (daN/m²)
  double peso = 200; ///< weight of the deck per unit area (daN/m²)

  template <class Self, class V> static void Descrivi(Self &self, V &v) {
    v.Intero("tipologia", self.tipologia);
    v.Intero("assi_s", self.assi_s);
    v.Intero("assi_b", self.assi_b);
    v.Intero("arca_b", self.arca_b);
    v.Intero("arca_h", self.arca_h);
    v.Reale("arca_i", self.arca_i);
    v.Intero("corr_b", self.corr_b);
    v.Intero("corr_h", self.corr_h);
    v.Reale("corr_i", self.corr_i);
    v.Reale("manto", self.manto);
    v.Reale("peso", self.peso);
  }
};

} // namespace borvak
