#pragma once
// Small angle, slope and text helpers. Angles are in degrees unless a name says radians.

#include <string>
#include <string_view>
#include <vector>

namespace borvak {

double GradiInRadianti(double x);
double RadiantiInGradi(double x);

/// Sine and cosine of an angle in degrees; a result below 0.0001 in size is exactly 0.
double SinGradi(double x);
double CosGradi(double x);

/// Tangent of an angle in degrees, from the snapped sine and cosine. Throws MathError
/// "Invalid Tan" where the snapped cosine is 0.
double TanGradi(double x);

/// The quadrant of an angle after bringing it into [0, 360]: 1 to 4 strictly inside a
/// quadrant, 14 on 0 or 360, 12 on 90, 23 on 180, 34 on 270, 0 for anything else.
int Quadrante(double x);

/// A slope in percent to degrees.
double PendenzaInGradi(double p);

/// Degrees to a slope in percent, after cutting the angle to whole seconds.
double GradiInPendenza(double d);

/// The first n characters of a text (the whole text when it is shorter).
std::string Sinistra(std::string_view text, std::size_t n);
/// The last n characters of a text (the whole text when it is shorter).
std::string Destra(std::string_view text, std::size_t n);

/// The index of the first item equal to the text ignoring case, or -1.
int IndiceTesto(std::string_view text, const std::vector<std::string> &items);

/// Texts equal ignoring case (ASCII and the Latin-1 letters).
bool UgualeNoCase(std::string_view a, std::string_view b);

/// A file name proposed from a text: every character that is not printable ASCII and each of
/// " * / : < > ? \ | becomes "_".
std::string NomeFileValido(std::string_view text);

} // namespace borvak
