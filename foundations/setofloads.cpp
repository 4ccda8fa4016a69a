/*
 * Keeps the ordered loads of one element. It labels the manual loads and computes each load's
 * geometry against an axis, and it splits loads whose intensity changes sign. It stores the set as
 * a count file plus one record sub-file per load, load i always in the one keyed Loads[i].
 */
#include "foundations/setofloads.h"

#include <algorithm>
#include <string>

#include "foundations/codepage.h"
#include "foundations/errors.h"
#include "foundations/record.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

// True only for a strict change of sign between the values at Zi and Zf; a zero at either end
// leaves the load whole.
bool CambiaSegno(const TCarico &c) {
  const double fi = c.ValoreIn(c.Zi);
  const double ff = c.ValoreIn(c.Zf);
  return (fi > 0 && ff < 0) || (fi < 0 && ff > 0);
}

// Set file set.txt and i = 2 give set.Loads[2].txt in the same folder.
fs::path FileCarico(const fs::path &file, std::size_t i) {
  return NomeSottofile(file, "Loads[" + std::to_string(i) + "]");
}

} // namespace

std::string TSetOfLoads::Etichetta(int n) {
  // n = 3 gives M03 and n = 12 gives M12, before the cut to the acronym length.
  return Utf8Left((n < 10 ? "M0" : "M") + std::to_string(n), TCarico::kLunghezzaAcronimo);
}

TCarico &TSetOfLoads::Aggiungi(const TCarico &carico) {
  Loads.push_back(carico);
  return Loads.back();
}

void TSetOfLoads::CalcolaTutti(int modo, const TFunzioneLineare &asse) {
  if (modo & kModoCombinazione) {
    // Counts only the unlabelled manual loads: with the first and third of three labelled, the
    // second gets M01.
    int n = 0;
    for (TCarico &c : Loads) {
      if (c.manuale && c.acronimo.empty()) {
        c.acronimo = Etichetta(++n);
      }
      c.CalcolaGeometria(asse);
    }
    return;
  }
  if (modo & kModoManuali) {
    int n = 0;
    for (TCarico &c : Loads) {
      if (c.manuale) {
        c.acronimo = Etichetta(++n);
        c.CalcolaGeometria(asse);
      }
    }
  }
  if (modo & kModoAutomatici) {
    for (TCarico &c : Loads) {
      if (!c.manuale) {
        c.CalcolaGeometria(asse);
      }
    }
  }
  // Runs after the other bits, so with kModoManuali also set the manual loads receive the same
  // labels again.
  if (modo & kModoTutti) {
    int n = 0;
    for (TCarico &c : Loads) {
      if (c.manuale) {
        c.acronimo = Etichetta(++n);
        c.CalcolaGeometria(asse);
      } else if (!c.IsSismico()) {
        c.CalcolaGeometria(asse);
      }
    }
  }
}

void TSetOfLoads::DividiCambiSegno() {
  if (std::none_of(Loads.begin(), Loads.end(), CambiaSegno)) {
    return;
  }
  std::vector<TCarico> nuovi;
  nuovi.reserve(Loads.size() * 2);
  for (TCarico &c : Loads) {
    if (CambiaSegno(c)) {
      // The zero of a linear intensity; an intensity of higher degree has none to offer and
      // the load stays whole rather than being lost.
      const auto radice = c.F.Radici(1);
      TCarico sinistra;
      TCarico destra;
      if (radice.found && c.DividiIn(radice.x1, sinistra, destra)) {
        nuovi.push_back(std::move(destra));
        nuovi.push_back(std::move(sinistra));
        continue;
      }
    }
    nuovi.push_back(std::move(c));
  }
  Loads = std::move(nuovi);
}

void TSetOfLoads::Salva(const fs::path &file) const {
  RecordWriter w(file);
  w.Intero("Len", Loads.size());
  w.Chiudi();
  // Sub-files of an earlier, longer set stay on disk; Leggi never reaches them because it stops at
  // Len.
  for (std::size_t i = 0; i < Loads.size(); ++i) {
    Loads[i].Salva(FileCarico(file, i));
  }
}

void TSetOfLoads::Leggi(const fs::path &file) {
  Svuota();
  // Starts at 0, so a file without Len reads as no loads.
  long long n = 0;
  RecordLoader l;
  l.Intero("Len", n);
  l.Leggi(file);
  if (n < 0) {
    throw ConversionError(file, "Len",
                          "Numero di carichi non valido (" + std::to_string(n) +
                              ") per la chiave \"Len\" nel file \"" + file.string() + "\".");
  }
  // One load at a time: a count larger than the loads present stops at the first missing file.
  for (long long i = 0; i < n; ++i) {
    // Appended before reading, so a failing load leaves the loads read so far, plus that one, in
    // Loads.
    Loads.emplace_back();
    Loads.back().Leggi(FileCarico(file, static_cast<std::size_t>(i)));
  }
}

} // namespace borvak
