/*
 * Formats doubles for display using the shared separator g_separator. Each format first turns the
 * value into a Decimale of at most 15 significant digits with A15Cifre. Arrotonda then rounds it
 * once to the digits that will be shown, and ScriviFisso or the scientific writers lay out the
 * digits. Non-finite values bypass this and print as NAN, INF or -INF.
 */
#include "foundations/numfmt.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <string_view>

namespace borvak {
namespace {

char g_separator = '.';

/// A finite nonzero value as a decimal: digits d0 d1 d2 ... meaning 0.d0d1d2... x 10^(exp+1),
/// i.e. d0.d1d2... x 10^exp.
struct Decimale {
  bool negative = false;
  std::string digits; // no leading zero unless the value is zero
  int exp = 0;
};

Decimale A15Cifre(double value) {
  Decimale d;
  d.negative = std::signbit(value) && value != 0;
  if (value == 0) {
    d.digits = "0";
    return d;
  }
  // to_chars ignores the C locale (printf would write the locale's decimal separator).
  char buf[64];
  // Scientific notation with 14 decimals yields exactly 15 significant digits. 0.285 becomes
  // "2.85000000000000e-01", which gives digits "285" and exp −1 once the point and the trailing
  // zeros are removed.
  const auto [fine, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  const std::string_view s(buf, ec == std::errc() ? static_cast<std::size_t>(fine - buf) : 0);
  const auto e = s.find('e');
  d.digits.reserve(15);
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') {
      d.digits.push_back(s[i]);
    }
  }
  // The sign after 'e' is skipped when it is '+', since from_chars accepts only '-'.
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), d.exp);
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
  }
  return d;
}

/// Keeps `keep` significant digits, rounding half away from zero. keep may be 0 or negative
/// (the value rounds to one unit of the first dropped place or to zero).
void Arrotonda(Decimale &d, int keep) {
  if (d.digits == "0") {
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) {
    return;
  }
  if (keep < 0) {
    d.digits = "0";
    d.exp = 0;
    return;
  }
  // Rounds on the first dropped digit and carries through nines. "2995" kept to 3 gives "300",
  // then "3". All nines insert a leading 1 and raise exp. With keep 0, the first digit alone
  // decides: 0.6 becomes 1, while 0.4 becomes zero.
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
  }
  if (d.digits.empty()) {
    d.digits = "0";
    d.exp = 0;
  }
}

bool IsZero(const Decimale &d) { return d.digits == "0"; }

char Digit(const Decimale &d, int i) {
  return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)]
                                                         : '0';
}

std::string NonFinito(double value) {
  if (std::isnan(value)) {
    return "NAN";
  }
  return value > 0 ? "INF" : "-INF";
}

/// Fixed notation of a rounded decimal with `decimals` decimals.
std::string ScriviFisso(const Decimale &d, int decimals) {
  std::string out;
  if (d.negative && !IsZero(d)) {
    out.push_back('-');
  }
  if (IsZero(d)) {
    out.push_back('0');
  } else if (d.exp < 0) {
    out.push_back('0');
  } else {
    // Integer-part positions beyond the stored digits come back as '0' from Digit. A value below 1
    // writes "0", and its decimals start at index exp + 1, which is negative until the first
    // digit.
    for (int i = 0; i <= d.exp; ++i) {
      out.push_back(Digit(d, i));
    }
  }
  if (decimals > 0) {
    out.push_back(g_separator);
    for (int k = 1; k <= decimals; ++k) {
      out.push_back(IsZero(d) ? '0' : Digit(d, d.exp + k));
    }
  }
  return out;
}

std::string ScriviEsponente(int exp, int minDigits, bool plusSign) {
  std::string out;
  if (exp < 0) {
    out.push_back('-');
  } else if (plusSign) {
    out.push_back('+');
  }
  std::string digits = std::to_string(std::abs(exp));
  while (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(digits.begin(), '0');
  }
  return out + digits;
}

} // namespace

char SeparatoreDecimale() { return g_separator; }

void ImpostaSeparatoreDecimale(char separator) { g_separator = separator; }

void ImpostaSeparatoreDaLocale() {
  try {
    // An empty locale name takes the environment's locale; if that name is invalid the constructor
    // throws, and the separator falls back to '.'.
    const std::locale loc("");
    g_separator = std::use_facet<std::numpunct<char>>(loc).decimal_point();
  } catch (const std::exception &) {
    g_separator = '.';
  }
}

std::string FormatoFisso(double value, int decimals) {
  if (!std::isfinite(value)) {
    return NonFinito(value);
  }
  decimals = std::max(decimals, 0);
  Decimale d = A15Cifre(value);
  // The number of significant digits up to the last decimal shown: 0.285 with 2 decimals gives −1
  // + 1 + 2 = 2, so "285" rounds to "29" and prints as 0.29.
  Arrotonda(d, d.exp + 1 + decimals);
  return ScriviFisso(d, decimals);
}

std::string FormatoGenerale(double value) {
  if (!std::isfinite(value)) {
    return NonFinito(value);
  }
  const Decimale d = A15Cifre(value);
  if (IsZero(d)) {
    return "0";
  }
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.exp < -4 || d.exp >= 15) {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back(g_separator);
      out.append(d.digits, 1);
    }
    out.push_back('E');
    out += ScriviEsponente(d.exp, 1, false);
    return out;
  }
  // For exp −3, 0.00123 prints as "0." followed by two zeros and then "123".
  if (d.exp < 0) {
    out.push_back('0');
    out.push_back(g_separator);
    out.append(static_cast<std::size_t>(-d.exp - 1), '0');
    out.append(d.digits);
    return out;
  }
  for (int i = 0; i <= d.exp; ++i) {
    out.push_back(Digit(d, i));
  }
  if (n > d.exp + 1) {
    out.push_back(g_separator);
    out.append(d.digits, static_cast<std::size_t>(d.exp + 1));
  }
  return out;
}

std::string FormatoIntero(long long value) { return std::to_string(value); }

std::string FormatoE(double value, int precision, int exponentDigits) {
  if (!std::isfinite(value)) {
    return NonFinito(value);
  }
  precision = std::clamp(precision, 1, 15);
  Decimale d = A15Cifre(value);
  Arrotonda(d, precision);
  std::string out = d.negative && !IsZero(d) ? "-" : "";
  out.push_back(Digit(d, 0));
  if (precision > 1) {
    out.push_back(g_separator);
    for (int i = 1; i < precision; ++i) {
      out.push_back(Digit(d, i));
    }
  }
  out.push_back('E');
  // Exponent digits above 4 mean no padding, and a negative count also gives none. 12345 as E(3,2)
  // prints as "1.23E+04".
  const int minDigits = exponentDigits > 4 ? 1 : std::max(exponentDigits, 0);
  out += ScriviEsponente(IsZero(d) ? 0 : d.exp, minDigits, true);
  return out;
}

std::string FormatoF(double value, int precision, int decimals) {
  if (!std::isfinite(value)) {
    return NonFinito(value);
  }
  precision = std::clamp(precision, 2, 15);
  decimals = std::max(decimals, 0);
  Decimale d = A15Cifre(value);
  Decimale check = d;
  Arrotonda(check, precision);
  // A trial rounding to p digits tells whether the integer part fits. 123456 with p 4 rounds to
  // 1.235E5, whose six integer digits exceed 4, so it is written "1.235E+5".
  if (!IsZero(check) && check.exp + 1 > precision) {
    return FormatoE(value, precision, 0);
  }
  // One rounding at whichever comes first: the p-th significant digit or the d-th decimal.
  Arrotonda(d, std::min(precision, d.exp + 1 + decimals));
  return ScriviFisso(d, decimals);
}

} // namespace borvak
