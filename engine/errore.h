#pragma once
// The failure of a verification run: an input the engine cannot compute with. The message is
// Italian and names the element and the cause; the run stops before the element's state
// changes.

#include <stdexcept>
#include <string>

namespace borvak {

class ErroreVerifica : public std::runtime_error {
public:
  /// A cause found while the element's name is not at hand.
  explicit ErroreVerifica(const std::string &causa) : std::runtime_error(causa), causa_(causa) {}
  /// The cause, named after the element.
  ErroreVerifica(const std::string &elemento, const std::string &causa)
      : std::runtime_error("Impossibile verificare l'elemento \"" + elemento + "\": " + causa),
        causa_(causa) {}

  const std::string &Causa() const noexcept { return causa_; }

private:
  std::string causa_;
};

} // namespace borvak
