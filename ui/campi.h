#pragma once
// What the windows' inputs share: numbers typed with "," or "." and shown with the regional
// separator, ranges that clamp a value to the nearer bound, texts that must fit the record
// files' encoding (Windows-1252), and the chooser lists of region, province and municipality
// that filter as the user types.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace borvak::ui {

/// A number typed by a person: "," and "." both stand for the decimal separator, blanks around
/// it are ignored. Nothing for an empty or malformed text.
std::optional<double> LeggiNumero(std::string_view testo);

/// A number shown to a person: the shortest form with up to `decimali` decimals (trailing zeros
/// dropped unless `fissi`), with `separatore` as decimal separator; -0 shows as 0.
std::string MostraNumero(double valore, char separatore, int decimali = 4, bool fissi = false);

/// The range of a numeric input. Empty when `minimo` exceeds `massimo`.
struct Intervallo {
  double minimo = 0;
  double massimo = 0;
  bool Vuoto() const noexcept { return minimo > massimo; }
};

/// The value brought into the range: below it the lowest, above it the highest. An empty
/// range answers its lowest bound (callers refuse such ranges before using the value).
double Limita(double valore, Intervallo r);

/// True when every character of the UTF-8 text can be stored in Windows-1252, the encoding of
/// the record files (elsewhere it would be stored as "?").
bool TestoCodificabile(std::string_view testo);

/// The message for a text that holds characters the record files cannot store.
inline constexpr const char *kCaratteriNonAmmessi =
    "Il testo contiene caratteri che non possono essere salvati (sono ammesse le lettere "
    "accentate, i simboli comuni e l'euro): il testo non è stato modificato.";

/// Removes blanks at both ends.
std::string Spoglia(std::string_view testo);

/// A text folded for comparing names as people type them: lower case, accents dropped from the
/// Italian accented letters, so "forli" finds "Forlì".
std::string Piega(std::string_view testo);

/// A choice list whose items are kept sorted and which a person narrows by typing part of a
/// name. Its value is the chosen item's text; a value that is not an item (a project made with
/// another municipality table) is kept as it is, so nothing is lost by showing it.
class ElencoScelta {
public:
  /// Replaces the items (sorted alphabetically, ignoring case and accents; repeats kept) and
  /// empties the value.
  void Imposta(std::vector<std::string> voci);
  const std::vector<std::string> &Voci() const noexcept { return voci_; }

  /// The items whose folded name contains the folded text, in list order; every item for an
  /// empty text.
  std::vector<std::string> Filtra(std::string_view testo) const;

  /// Chooses the first item whose start equals `inizio` (ignoring case when asked); an empty
  /// `inizio` or no such item leaves the list without a choice. True when an item was chosen.
  bool SelezionaInizio(std::string_view inizio, bool ignoraMaiuscole);
  /// Chooses the item at `indice`; out of range leaves the list without a choice.
  void Seleziona(std::optional<std::size_t> indice);
  /// Chooses the item equal to `testo` ignoring case and accents (the first one); false, and
  /// the choice unchanged, when no item is equal.
  bool SelezionaTesto(std::string_view testo);
  /// A value outside the list, kept as it is (see the class comment).
  void ImpostaValoreLibero(std::string testo);

  std::optional<std::size_t> Indice() const noexcept { return indice_; }
  /// The chosen item's text, the value kept outside the list, or "".
  const std::string &Valore() const noexcept { return valore_; }
  bool Vuoto() const noexcept { return valore_.empty(); }

private:
  std::vector<std::string> voci_;
  std::optional<std::size_t> indice_;
  std::string valore_;
};

} // namespace borvak::ui
