#pragma once
// The bounds of a beam's geometry that the verification run and the exports accept. The
// editors keep far inside them (spans up to 40 m); a project file may hold anything, and a
// number outside them would hang a computation or write garbage into a CNC list.

#include <stdexcept>
#include <string>

namespace borvak {

class TElemento_Trave;

/// The longest beam accepted, m, and the largest spacing of the beams.
inline constexpr double kLunghezzaMassima = 1000;
/// The largest section size accepted (width and depths), mm.
inline constexpr int kSezioneMassima = 10000;

/// A beam whose geometry cannot be exported. The message is Italian and names the element.
class ErroreGeometria : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Why the beam's geometry is not usable, or empty when it is: its length must be a number
/// above 0 and at most kLunghezzaMassima; its width and depths between 1 and kSezioneMassima
/// mm; its bearing lengths not negative, with a positive span between their centres; the slope of
/// a
/// tapered beam a number whose cosine is not 0.
std::string MotivoGeometriaNonValida(const TElemento_Trave &trave);

/// Throws ErroreGeometria when MotivoGeometriaNonValida gives a reason.
void ControllaGeometria(const TElemento_Trave &trave);

} // namespace borvak
