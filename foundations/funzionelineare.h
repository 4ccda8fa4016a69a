#pragma once
// The polynomial every load intensity, line of action and diagram piece is made of:
// K[0] + K[1]·x + K[2]·x² + … in a local system, or the vertical line x = K[0].

#include <filesystem>

#include "foundations/coefficienti.h"

namespace borvak {

struct TPunto {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TPunto &, const TPunto &) = default;
};

/// A local coordinate system: rotation in degrees (counter-clockwise) and the position of the
/// local origin in global coordinates. The zero system means "global".
struct TSistema {
  double Rot = 0;
  TPunto Ori;
  bool IsZero() const { return Rot == 0 && Ori.X == 0 && Ori.Y == 0; }
  friend bool operator==(const TSistema &, const TSistema &) = default;

  void Salva(const std::filesystem::path &file) const;
  /// Resets to the zero system, then reads Rot and the origin's sub-file.
  void Leggi(const std::filesystem::path &file);
};

/// The point returned for lines that do not meet.
inline constexpr TPunto NON_INTERSECANTE{2147483647.0, 2147483647.0};

/// Maps a point from a system (origin, rotation) to global coordinates.
void RuotaTrasla(TPunto &P, const TPunto &Ori, double Rot);

/// The midpoint of two points.
TPunto PuntoMedio(const TPunto &P1, const TPunto &P2);

class TFunzioneLineare {
public:
  Coefficienti K;  ///< K[i] multiplies x^i; empty is the zero function
  TSistema Sys;    ///< system the function is expressed in
  bool fdx = true; ///< false: the vertical line x = K[0]

  TFunzioneLineare() = default;
  TFunzioneLineare(std::initializer_list<double> k) : K(k) {}

  friend bool operator==(const TFunzioneLineare &, const TFunzioneLineare &) = default;

  /// K empty, zero system, fdx TRUE.
  void Pulisci();
  /// Sets the number of coefficients; new ones are 0.
  void ImpostaGrado(std::size_t count) { K.resize(count); }
  /// Deep copy into target.
  void CopiaIn(TFunzioneLineare &target) const { target = *this; }
  /// Sets the zero system, keeping K and fdx.
  void AzzeraSistema() { Sys = TSistema{}; }

  /// The line through two points (vertical when they share X; unchanged when they coincide).
  void PerDuePunti(const TPunto &P1, const TPunto &P2);
  /// The line through a point with direction a (degrees); vertical when |cos a| ≤ 0.001.
  void PerPuntoEAngolo(const TPunto &P, double a);

  double Valuta(double x) const;
  /// The integral from x1 to x2 (0 for a vertical line).
  double Integrale(double x1, double x2) const;
  void Scala(double f);
  /// Replaces p(x) by p(x − d); the result has the zero system and fdx TRUE.
  void Trasla(double d);
  TFunzioneLineare Somma(const TFunzioneLineare &other) const;
  TFunzioneLineare Differenza(const TFunzioneLineare &other) const;
  bool IsNulla() const;

  /// Roots of a polynomial of degree at most maxGrado (at most 2); see the field notes.
  struct Radice {
    bool found = false;
    double x1 = 0;
    double x2 = 0;
  };
  Radice Radici(int maxGrado) const;

  /// Re-expresses a line of degree ≤ 1 in global coordinates. False (and no change) for
  /// higher degrees in a non-zero system.
  bool InGlobale();
  /// The meeting point of two lines, both taken to global coordinates; NON_INTERSECANTE when
  /// they do not meet.
  TPunto Intersezione(const TFunzioneLineare &other) const;

  /// Writes the function file and its K, Sys and Sys.Ori sub-files.
  void Salva(const std::filesystem::path &file) const;
  /// Reads what Salva wrote. Throws IoError or ConversionError.
  void Leggi(const std::filesystem::path &file);
};

/// The antiderivative F of f with F(x0) = y0.
TFunzioneLineare IntegraDa(const TFunzioneLineare &f, double x0, double y0);

/// The product of two polynomials.
TFunzioneLineare Prodotto(const TFunzioneLineare &f, const TFunzioneLineare &g);

} // namespace borvak
