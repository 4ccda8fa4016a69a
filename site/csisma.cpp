/*
 * Stores and reloads the seismic site data as key/value record files. Each struct's keys are
 * listed once in a Descrivi… template that serves both RecordWriter (saving) and RecordLoader
 * (loading), so the key order is the same both ways. Nested objects get sub-files whose names the
 * writer reserves with Sottofile while the main file is open: nine return periods per grid point,
 * four grid points and ten storeys. The sub-files are written only after the main file's Chiudi.
 * Reading finds the same files through NomeSottofile.
 */
#include "site/csisma.h"

#include <string>
#include <utility>

#include "foundations/codepage.h"
#include "foundations/record.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

// Self is const when writing and non-const when loading, so one list of keys binds either way.
template <class Self, class V> void DescriviTr(Self &t, V &v) {
  v.Reale("ag", t.ag);
  v.Reale("f0", t.f0);
  v.Reale("ts", t.ts);
}

template <class Self, class V> void DescriviPunto(Self &p, V &v) {
  v.Intero("id", p.id);
  v.Reale("lon", p.lon);
  v.Reale("lat", p.lat);
}

template <class Self, class V> void DescriviPiano(Self &p, V &v) {
  v.Reale("h", p.h);
  v.Reale("G", p.G);
  v.Reale("Q", p.Q);
  v.Reale("Gam", p.Gam);
}

/// The keys of the main file before the sub-file lines (the soil type apart).
template <class Self, class V> void DescriviTesta(Self &s, V &v) {
  v.Intero("vitanom", s.vitanom);
  v.Intero("clauso", s.clauso);
  v.Reale("vitaref", s.vitaref);
  v.Intero("SLOprob", s.SLOprob);
  v.Intero("SLDprob", s.SLDprob);
  v.Reale("SLOTr", s.SLOTr);
  v.Reale("SLDTr", s.SLDTr);
  v.Reale("SLVTr", s.SLVTr);
  v.Reale("SLCTr", s.SLCTr);
  v.Intero("top", s.top);
}

/// The keys of the main file after the sub-file lines.
template <class Self, class V> void DescriviCoda(Self &s, V &v) {
  v.Reale("c1", s.c1);
  v.Intero("vval", s.vval);
  v.Reale("Qs", s.Qs);
  v.Reale("tc", s.tc);
  v.Reale("F0", s.F0);
  v.Reale("Ag", s.Ag);
  v.Reale("Se1", s.Se1);
  v.Reale("Se2", s.Se2);
  v.Reale("Se3", s.Se3);
  v.Reale("Se4", s.Se4);
  v.Reale("Ez", s.Ez);
  v.Reale("Ey", s.Ey);
}

/// The return periods of a grid point, in file order.
template <class P> auto PeriodiDiRitorno(P &r) {
  // The pointers follow P's constness, giving const pointers for Salva and writable ones for
  // Leggi.
  return std::array{
      std::pair{"tr30", &r.tr30},   std::pair{"tr50", &r.tr50},   std::pair{"tr72", &r.tr72},
      std::pair{"tr101", &r.tr101}, std::pair{"tr140", &r.tr140}, std::pair{"tr201", &r.tr201},
      std::pair{"tr475", &r.tr475}, std::pair{"tr975", &r.tr975}, std::pair{"tr2475", &r.tr2475}};
}

template <class S> auto PuntiGriglia(S &s) {
  return std::array{std::pair{"pno", &s.pno}, std::pair{"pne", &s.pne}, std::pair{"pso", &s.pso},
                    std::pair{"pse", &s.pse}};
}

std::string ChiavePiano(std::size_t i) { return "piani[" + std::to_string(i) + "]"; }

} // namespace

void TRetPoint::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviPunto(rec, w);
  // Paths are collected while the writer is open and the return-period files are written after
  // Chiudi, in the same key order.
  std::vector<std::pair<fs::path, const TRetTrValue *>> periodi;
  for (const auto &[chiave, valore] : PeriodiDiRitorno(rec)) {
    periodi.emplace_back(w.Sottofile(chiave), valore);
  }
  w.Chiudi();
  for (const auto &[sub, valore] : periodi) {
    RecordWriter t(sub);
    DescriviTr(*valore, t);
    t.Chiudi();
  }
}

void TRetPoint::Leggi(const fs::path &file) {
  // Unlike TPiano and TCSisma, the point is cleared first, so a key missing from the file reads as
  // 0.
  rec = TRetPointRec{};
  RecordLoader l;
  DescriviPunto(rec, l);
  l.Leggi(file);
  for (const auto &[chiave, valore] : PeriodiDiRitorno(rec)) {
    *valore = TRetTrValue{};
    RecordLoader t;
    DescriviTr(*valore, t);
    t.Leggi(NomeSottofile(file, chiave));
  }
}

void TPiano::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviPiano(*this, w);
  w.Chiudi();
}

void TPiano::Leggi(const fs::path &file) {
  RecordLoader l;
  DescriviPiano(*this, l);
  l.Leggi(file);
}

void TCSisma::Salva(const fs::path &file) {
  // Codes 0 to 32 (control characters and space) count as blank, and the object itself is changed,
  // which is why this Salva is not const.
  if (tipterr <= 32) {
    tipterr = U'-';
  }
  RecordWriter w(file);
  w.Reale("lat", lat);
  w.Reale("lon", lon);
  std::string tipo;
  AppendUtf8(tipo, tipterr);
  w.Riga("tipterr", tipo);
  DescriviTesta(*this, w);
  // The grid-point lines come right after the head keys and before the storey lines, matching the
  // order of PuntiGriglia.
  std::vector<std::pair<fs::path, const TRetPoint *>> punti;
  for (const auto &[chiave, punto] : PuntiGriglia(*this)) {
    punti.emplace_back(w.Sottofile(chiave), punto);
  }
  std::vector<fs::path> fileStorey;
  for (std::size_t i = 0; i < piani.size(); ++i) {
    fileStorey.push_back(w.Sottofile(ChiavePiano(i)));
  }
  DescriviCoda(*this, w);
  w.Chiudi();
  for (const auto &[sub, punto] : punti) {
    punto->Salva(sub);
  }
  for (std::size_t i = 0; i < piani.size(); ++i) {
    piani[i].Salva(fileStorey[i]);
  }
}

void TCSisma::Leggi(const fs::path &file) {
  // One reader serves both the hand-made scan for the soil type and the loader's Applica.
  const RecordReader reader(file);
  RecordLoader l;
  l.Reale("lat", lat);
  l.Reale("lon", lon);
  DescriviTesta(*this, l);
  DescriviCoda(*this, l);
  // The soil type takes the first character of its value, applied in file order like the
  // other keys (the last occurrence wins); an empty value leaves no character.
  for (const auto &riga : reader.Righe()) {
    if (riga.chiave == "tipterr") {
      std::size_t len = 0;
      // Only the decoded code point is kept; `len` receives its byte count and is not used.
      tipterr = riga.valore.empty() ? 0 : DecodeUtf8At(riga.valore, 0, len);
    }
  }
  l.Applica(reader);
  for (const auto &[chiave, punto] : PuntiGriglia(*this)) {
    punto->Leggi(NomeSottofile(file, chiave));
  }
  // All ten storeys are always read, one sub-file for each, because the array has a fixed size.
  for (std::size_t i = 0; i < piani.size(); ++i) {
    piani[i].Leggi(NomeSottofile(file, ChiavePiano(i)));
  }
}

} // namespace borvak
