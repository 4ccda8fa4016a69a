#pragma once
// Runs a piece of a test under the Italian C locale, as the desktop program does once Qt has set
// the locale from the environment (decimal separator ","), and puts the previous locale back.

#include <clocale>
#include <string>

namespace borvak::test {

class LocaleItaliano {
public:
  LocaleItaliano() {
    const char *prima = std::setlocale(LC_ALL, nullptr);
    prima_ = prima != nullptr ? prima : "C";
    attivo_ = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
  }
  ~LocaleItaliano() { std::setlocale(LC_ALL, prima_.c_str()); }
  LocaleItaliano(const LocaleItaliano &) = delete;
  LocaleItaliano &operator=(const LocaleItaliano &) = delete;

  /// Whether the locale exists on this machine (scripts/setup-debian.sh generates it) and is in
  /// force, with "," as its decimal separator.
  bool Attivo() const { return attivo_ && *std::localeconv()->decimal_point == ','; }

private:
  std::string prima_;
  bool attivo_ = false;
};

} // namespace borvak::test
