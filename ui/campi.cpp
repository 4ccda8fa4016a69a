#include "ui/campi.h"

#include <charconv>
#include <cmath>
#include <string>

#include "foundations/codepage.h"

namespace borvak::ui {

double LeggiNumero(std::string_view testo) {
  while (!testo.empty() && (testo.front() == ' ' || testo.front() == '\t')) {
    testo.remove_prefix(1);
  }
  while (!testo.empty() && (testo.back() == ' ' || testo.back() == '\t')) {
    testo.remove_suffix(1);
  }
  std::string t(testo);
  for (char &c : t) {
    if (c == ',') {
      c = '.';
    }
  }
  if (!t.empty() && t.front() == '+') {
    t.erase(0, 1);
  }
  double v = 0;
  const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (errore != std::errc{} || fine != t.data() + t.size() || !std::isfinite(v)) {
    return 0;
  }
  return v;
}

double Limita(double valore, Intervallo r) {
  if (r.Vuoto() || valore < r.minimo) {
    return r.minimo;
  }
  return valore > r.massimo ? r.massimo : valore;
}

std::string MostraNumero(double valore, int decimali, char separatore, bool fissi) {
  char buf[64];
  const auto [fine, errore] =
      std::to_chars(buf, buf + sizeof buf, valore, std::chars_format::fixed, decimali);
  std::string s = errore == std::errc{} ? std::string(buf, fine) : std::string("0");
  if (!fissi && s.find('.') != std::string::npos) {
    while (s.back() == '0') {
      s.pop_back();
    }
    if (s.back() == '.') {
      s.pop_back();
    }
  }
  if (s.find_first_not_of("-0.") == std::string::npos && s.front() == '-') {
    s.erase(0, 1);
  }
  for (char &c : s) {
    if (c == '.') {
      c = separatore;
    }
  }
  return s;
}

bool TestoCodificabile(std::string_view testo) {
  return Cp1252ToUtf8(Utf8ToCp1252(testo)) == testo;
}

} // namespace borvak::ui
