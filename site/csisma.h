#pragma once
// The seismic data of a site: coordinates, soil, nominal life and use class, the limit states'
// probabilities and return periods, the four points of the hazard grid around the site, ten
// storeys and further spectral values. The program stores these values and carries them
// through project files unchanged; nothing here computes them.

#include <array>
#include <cstdint>
#include <filesystem>

namespace borvak {

/// The spectral parameters of one return period.
struct TRetTrValue {
  double ag = 0;
  double f0 = 0;
  double ts = 0;

  friend bool operator==(const TRetTrValue &, const TRetTrValue &) = default;
};

/// One point of the seismic hazard grid.
struct TRetPointRec {
  std::int32_t id = 0; ///< number of the grid point
  double lon = 0;
  double lat = 0;
  TRetTrValue tr30, tr50, tr72, tr101, tr140, tr201, tr475, tr975, tr2475;

  friend bool operator==(const TRetPointRec &, const TRetPointRec &) = default;
};

class TRetPoint {
public:
  TRetPointRec rec;

  friend bool operator==(const TRetPoint &, const TRetPoint &) = default;

  /// Writes id, lon, lat and one sub-file per return period ("tr30" … "tr2475").
  void Salva(const std::filesystem::path &file) const;
  /// Clears the point, then reads the file and its nine return-period sub-files (each triple
  /// cleared before it is read). Throws IoError or ConversionError.
  void Leggi(const std::filesystem::path &file);
};

/// One storey.
struct TPiano {
  double h = 0;   ///< height
  double G = 0;   ///< permanent load
  double Q = 0;   ///< variable load
  double Gam = 0; ///< stored value

  friend bool operator==(const TPiano &, const TPiano &) = default;

  void Salva(const std::filesystem::path &file) const;
  /// Reads the keys the file has; the others keep their values.
  void Leggi(const std::filesystem::path &file);
};

class TCSisma {
public:
  double lat = 0;
  double lon = 0;
  char32_t tipterr = 0; ///< soil type, one character; written as "-" when blank
  std::int32_t vitanom = 0;
  std::int32_t clauso = 0;
  double vitaref = 0;
  std::int32_t SLOprob = 0;
  std::int32_t SLDprob = 0;
  double SLOTr = 0;
  double SLDTr = 0;
  double SLVTr = 0;
  double SLCTr = 0;
  std::int32_t top = 0;
  TRetPoint pno; ///< grid point north-west of the site
  TRetPoint pne; ///< north-east
  TRetPoint pso; ///< south-west
  TRetPoint pse; ///< south-east
  std::array<TPiano, 10> piani;
  double c1 = 0;
  std::int32_t vval = 0;
  double Qs = 0;
  double tc = 0;
  double F0 = 0;
  double Ag = 0;
  double Se1 = 0;
  double Se2 = 0;
  double Se3 = 0;
  double Se4 = 0;
  double Ez = 0;
  double Ey = 0;

  friend bool operator==(const TCSisma &, const TCSisma &) = default;

  /// Does nothing: the seismic data are never reset. A project keeps what it loaded, and a
  /// new element's object stays all zeros.
  void Reimposta() {}
  /// Does nothing: an element's seismic object is never filled from the project's.
  void CopiaIn(TCSisma &) const {}

  /// Writes the main file, the four grid points ("pno", "pne", "pso", "pse") and the ten
  /// storeys ("piani[0]" … "piani[9]") as sub-files. A blank soil type (a code up to 32) is
  /// first set to "-" in the object. Throws IoError.
  void Salva(const std::filesystem::path &file);
  /// Reads the main file without resetting first (a missing key keeps its value), then the
  /// grid points and the storeys. Throws IoError or ConversionError.
  void Leggi(const std::filesystem::path &file);
};

} // namespace borvak
