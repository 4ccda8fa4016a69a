#pragma once
// What the editors' and the load dialogs' inputs share: numbers typed with "," or ".", ranges
// that clamp a value to the nearer bound, numbers shown with the regional separator, and texts
// that must fit the record files' encoding (Windows-1252).

#include <string>
#include <string_view>

namespace borvak::ui {

/// The range of a numeric input. Empty when `minimo` exceeds `massimo`.
struct Intervallo {
  double minimo = 0;
  double massimo = 0;
  bool Vuoto() const noexcept { return minimo > massimo; }
};

/// A number as typed: "," and "." alike as the decimal separator, blanks around it ignored. An
/// empty text, or one that is not a number, reads as 0.
double LeggiNumero(std::string_view testo);

/// The value brought into the range: below it the lowest, above it the highest. An empty
/// range answers its lowest bound (callers refuse such ranges before using the value).
double Limita(double valore, Intervallo r);

/// A number as shown in an input: `decimali` decimals (trailing zeros dropped unless `fissi`),
/// with `separatore`; -0 shows as 0.
std::string MostraNumero(double valore, int decimali, char separatore, bool fissi = false);

/// True when every character of the UTF-8 text can be stored in Windows-1252, the encoding of
/// the record files (elsewhere it would be stored as "?").
bool TestoCodificabile(std::string_view testo);

/// The message for a text that holds characters the record files cannot store.
inline constexpr const char *kCaratteriNonAmmessi =
    "Il testo contiene caratteri che non possono essere salvati (sono ammesse le lettere "
    "accentate, i simboli comuni e l'euro): il testo non è stato modificato.";

} // namespace borvak::ui
