#pragma once
// Plain data for the engine tests: the standard tables of a built program folder, timber
// classes, a flat beam and loads.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/calcola_travepiana.h"
#include "engine/carsol.h"
#include "foundations/carico.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/legno.h"

namespace borvak::test {

inline std::filesystem::path CartellaDati() {
  return std::filesystem::path(BORVAK_PROGRAM_DIR) / "data";
}

/// The standard tables, with no project entries.
inline TTabelleVerifica TabelleStandard() {
  TTabelleVerifica t;
  t.kmod = TCKmod::Standard(CartellaDati()).Righe();
  TCKdef kdef;
  kdef.LeggiStandard(CartellaDati());
  t.kdef = kdef.Righe();
  t.categorie = LeggiCategorieStandard(CartellaDati());
  t.gamma = LeggiGammaStandard(CartellaDati());
  return t;
}

/// A standard timber class by name (an empty record when absent).
inline TLegno Legno(const std::string &classe) {
  for (const TLegno &l : LeggiLegniStandard(CartellaDati())) {
    if (l.classe == classe) {
      return l;
    }
  }
  return {};
}

/// The default flat beam: 10 m, 200 × 450 mm, bearings of 300 mm, GL24H in service class 1,
/// beams 2 m apart, a floor of 200, no wind and no snow.
inline TDatiTravePiana TravePiana() {
  TDatiTravePiana d;
  d.nome = "Trave di prova";
  d.legno = Legno("GL24H");
  return d;
}

/// A distributed load of intensity k0 + k1·z over [zi, zf] in the zero system.
inline TCarico Distribuito(double zi, double zf, double k0, double k1 = 0, double A = 90,
                           const std::string &cat = "QA",
                           const std::string &durata = "media durata") {
  TCarico c;
  c.Zi = zi;
  c.Zf = zf;
  c.A = A;
  c.F.K = {k0, k1};
  c.cat = cat;
  c.durata = durata;
  c.nome = "Distribuito";
  c.acronimo.clear();
  return c;
}

/// A concentrated force P at z in the zero system.
inline TCarico Concentrato(double z, double P, double A = 90, const std::string &cat = "QA",
                           const std::string &durata = "media durata") {
  TCarico c;
  c.Zi = c.Zf = z;
  c.A = A;
  c.F.K = {P};
  c.cat = cat;
  c.durata = durata;
  c.nome = "Concentrato";
  c.acronimo.clear();
  return c;
}

/// The largest size of a diagram at the ends and the middle of its pieces, and its value at the
/// end of the beam.
struct Chiusura {
  double massimo = 0;
  double fine = 0;
};
inline Chiusura Misura(const TCarSol &d) {
  Chiusura c;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const auto [s, e] = d.intervalli[i];
    for (const double x : {s, (s + e) / 2, e}) {
      c.massimo = std::max(c.massimo, std::fabs(d.funzioni[i].Valuta(x)));
    }
  }
  c.fine = d.funzioni.back().Valuta(d.intervalli.back().second);
  return c;
}

} // namespace borvak::test
