/*
 * Angle conversion and trigonometry in degrees with near-zero results snapped to 0, quadrant
 * classification, slope conversion, and code-point-aware text helpers for case-insensitive
 * matching and file-name cleaning.
 */
#include "foundations/utils.h"

#include <cmath>

#include "foundations/codepage.h"
#include "foundations/errors.h"

namespace borvak {

double GradiInRadianti(double x) { return x * 0.017453292519943295769; }

double RadiantiInGradi(double x) { return x * 180.0 / 3.1415926535897932385; }

namespace {
// Gives exact zeros on the axes: cos(90°) ≈ 6e-17 becomes 0, so TanGradi(90) throws; cos(89.999°)
// ≈ 1.7e-5 is snapped as well and also throws.
double Snap(double v) { return std::fabs(v) < 0.0001 ? 0.0 : v; }

char32_t FoldCase(char32_t c) {
  // Lowers only upper-case ASCII and Latin-1 letters by 32 (É U+00C9 to é U+00E9); 0xD7 is the
  // multiplication sign and stays.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
    return c + 32;
  }
  return c;
}
} // namespace

double SinGradi(double x) { return Snap(std::sin(GradiInRadianti(x))); }

double CosGradi(double x) { return Snap(std::cos(GradiInRadianti(x))); }

double TanGradi(double x) {
  const double c = CosGradi(x);
  if (c == 0) {
    throw MathError("Invalid Tan");
  }
  return SinGradi(x) / c;
}

int Quadrante(double x) {
  if (!std::isfinite(x)) {
    return 0;
  }
  // Only the integer part goes through fmod, so the fraction is kept: 725.5 gives 0.5 + 5 = 5.5,
  // quadrant 1. Exactly 360 is not reduced and yields 14.
  if (x > 360) {
    const double whole = std::trunc(x);
    x = (x - whole) + std::fmod(whole, 360.0);
  } else if (x < -1e9) {
    // So far below zero that adding 360 at a time would take too long (or never end).
    x = std::fmod(x, 360.0) + 360.0;
  }
  while (x < 0) {
    x += 360;
  }
  if (x == 0 || x == 360) {
    return 14;
  }
  if (x == 90) {
    return 12;
  }
  if (x == 180) {
    return 23;
  }
  if (x == 270) {
    return 34;
  }
  if (x > 0 && x < 90) {
    return 1;
  }
  if (x > 90 && x < 180) {
    return 2;
  }
  if (x > 180 && x < 270) {
    return 3;
  }
  if (x > 270 && x < 360) {
    return 4;
  }
  return 0;
}

// The factor is 180/π; a slope of 100 % gives atan(1) = 45°.
double PendenzaInGradi(double p) { return std::atan(p / 100) * 57.295779513082320877; }

double GradiInPendenza(double d) {
  // The truncations drop fractions of a second, toward zero for negative angles too: 10.50013°
  // gives 10°, 30′, 0″, so tan(10.5°)·100.
  const double s = d * 3600;
  const double deg = std::trunc(s / 3600);
  const double min = std::trunc((s - deg * 3600) / 60);
  const double sec = std::trunc(s - deg * 3600 - min * 60);
  return std::tan(GradiInRadianti(deg + min / 60 + sec / 3600)) * 100;
}

std::string Sinistra(std::string_view text, std::size_t n) { return Utf8Left(text, n); }

std::string Destra(std::string_view text, std::size_t n) { return Utf8Right(text, n); }

bool UgualeNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  // Steps through both texts one code point at a time; they are equal only when every pair folds
  // alike and both end together.
  while (i < a.size() && j < b.size()) {
    std::size_t la = 1;
    std::size_t lb = 1;
    const char32_t ca = DecodeUtf8At(a, i, la);
    const char32_t cb = DecodeUtf8At(b, j, lb);
    if (FoldCase(ca) != FoldCase(cb)) {
      return false;
    }
    i += la;
    j += lb;
  }
  return i == a.size() && j == b.size();
}

int IndiceTesto(std::string_view text, const std::vector<std::string> &items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (UgualeNoCase(text, items[i])) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string NomeFileValido(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Works per code point, so a multi-byte character such as à becomes one '_'; "Trave 1/2" gives
  // "Trave 1_2".
  ForEachCodePoint(text, [&](char32_t c, std::size_t, std::size_t) {
    static constexpr std::string_view kForbidden = "\"*/:<>?\\|";
    const bool printable = c >= 32 && c < 127;
    if (!printable || kForbidden.find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back('_');
    } else {
      out.push_back(static_cast<char>(c));
    }
  });
  return out;
}

} // namespace borvak
