#pragma once
// Numbers shown to people: reports, dialogs, the DXF dimension texts. Every format uses the
// regional decimal separator held here. Record files never use these (see record.h).
//
// Rounding: a value is first taken to 15 significant digits (which removes the binary noise of
// a double, so 0.285 stays 0.285), then rounded half away from zero to the digits a format
// shows.

#include <string>

namespace borvak {

/// The decimal separator of the user's regional settings ("." until set).
char SeparatoreDecimale();
void ImpostaSeparatoreDecimale(char separator);
/// Takes the separator from the environment's locale (LC_NUMERIC, LC_ALL, LANG).
void ImpostaSeparatoreDaLocale();

/// Fixed notation with exactly `decimals` decimals, no thousands separator.
std::string FormatoFisso(double value, int decimals);

/// General notation: the shortest form with up to 15 significant digits, no trailing zeros;
/// scientific ("1,5E-5", "1E20") below 1E-4 and from 1E15 on.
std::string FormatoGenerale(double value);

/// A decimal integer with a minus sign when negative.
std::string FormatoIntero(long long value);

/// F(p,d): rounded to p significant digits (p of 1 counts as 2) and written with exactly d
/// decimals; a value whose integer part needs more than p digits is written as E(p,0).
std::string FormatoF(double value, int precision, int decimals);

/// E(p,x): one digit, the separator, p - 1 digits, "E", the exponent's sign and at least x
/// exponent digits; x above 4 writes the exponent without leading zeros.
std::string FormatoE(double value, int precision, int exponentDigits);

} // namespace borvak
