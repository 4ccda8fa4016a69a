#pragma once
// The four tables the wind computation reads from the data folder: wind zones ("001.bvtb"),
// the choice of the exposure category ("002.bvtb"), the exposure categories ("003.bvtb") and
// the friction coefficients ("007.bvtb"). Every look-up takes the first record that matches.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "site/cvento.h"

namespace borvak {

/// File names in the data folder.
inline constexpr const char *kFileZoneVento = "001.bvtb";
inline constexpr const char *kFileSceltaEspCat = "002.bvtb";
inline constexpr const char *kFileEspCat = "003.bvtb";
inline constexpr const char *kFileAttrito = "007.bvtb";

/// A wind zone (NTC 2008 table 3.3.I).
struct TZonaVentoRec {
  static constexpr std::size_t kDimensione = 288;

  std::int32_t zona = 0;
  std::string descrizione; ///< at most 255 characters, shown by the wind window
  double vb0 = 0;          ///< m/s
  double a0 = 0;           ///< m
  double ka = 0;           ///< 1/s

  friend bool operator==(const TZonaVentoRec &, const TZonaVentoRec &) = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Intero(0, self.zona);
    v.Testo(4, 255, self.descrizione);
    v.Reale(264, self.vb0);
    v.Reale(272, self.a0);
    v.Reale(280, self.ka);
  }
};

/// A row of the choice of the exposure category (NTC 2008 figure 3.3.2): zone, roughness class
/// and coast code, for altitudes in (quotaMin, quotaMax].
struct TEspCatSceltaRec {
  static constexpr std::size_t kDimensione = 32;

  std::int32_t zona = 0;
  std::string rugosita; ///< one character, "A" to "D"
  std::string costa;    ///< one character, "A" to "E"
  double quotaMin = 0;  ///< m, exclusive
  double quotaMax = 0;  ///< m, inclusive
  std::int32_t cat = 0; ///< exposure category; 0 stands for 1

  friend bool operator==(const TEspCatSceltaRec &, const TEspCatSceltaRec &) = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Intero(0, self.zona);
    v.Carattere(4, self.rugosita);
    v.Carattere(5, self.costa);
    v.Reale(8, self.quotaMin);
    v.Reale(16, self.quotaMax);
    v.Intero(24, self.cat);
  }
};

/// An exposure category (NTC 2008 table 3.3.II).
struct TEspCatRec {
  static constexpr std::size_t kDimensione = 32;

  TEspCat espcat;

  friend bool operator==(const TEspCatRec &, const TEspCatRec &) = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Intero(0, self.espcat.cat);
    v.Reale(8, self.espcat.kr);
    v.Reale(16, self.espcat.z0);
    v.Reale(24, self.espcat.zmin);
  }
};

/// A friction coefficient of a roof surface.
struct TCoeffAttrRec {
  static constexpr std::size_t kDimensione = 272;

  TCoeffAttr cf;

  friend bool operator==(const TCoeffAttrRec &, const TCoeffAttrRec &) = default;

  template <class Self, class V> static void Disposizione(Self &self, V &v) {
    v.Intero(0, self.cf.id);
    v.Testo(4, 255, self.cf.nome);
    v.Reale(264, self.cf.value);
  }
};

// Look-ups in rows already read; each answers the first row that matches.
std::optional<TZonaVentoRec> CercaZona(std::span<const TZonaVentoRec> rows, std::int32_t zona);
/// The row of the zone, roughness class and coast code with quotaMin < alt ≤ quotaMax.
std::optional<TEspCatSceltaRec> CercaScelta(std::span<const TEspCatSceltaRec> rows,
                                            std::int32_t zona, const std::string &rugosita,
                                            const std::string &costa, double alt);
std::optional<TEspCat> CercaCategoria(std::span<const TEspCatRec> rows, std::int32_t cat);
std::optional<TCoeffAttr> CercaAttritoId(std::span<const TCoeffAttrRec> rows, std::int32_t id);
/// The row whose name equals nome ignoring case.
std::optional<TCoeffAttr> CercaAttritoNome(std::span<const TCoeffAttrRec> rows,
                                           const std::string &nome);

/// The records of a wind table of the data folder. A missing table, or one whose size is not a
/// whole number of records, throws IoError naming the file.
template <class R> std::vector<R> LeggiTabellaVento(const char *nomeFile);

} // namespace borvak
