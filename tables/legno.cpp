/*
 * Supports timber classes: the text form of one record, the reading of the standard table with a
 * process-wide counter, and the look-ups editors use to pick or refresh an element's class.
 * DescriviTesto lists the keys once, so saving and loading walk the same fields in the same order.
 */
#include "tables/legno.h"

#include <atomic>

#include "foundations/record.h"
#include "foundations/utils.h"
#include "tables/tabella.h"

namespace borvak {

namespace {

/// The keys of the text form, in record order.
template <class Self, class V> void DescriviTesto(Self &self, V &v) {
  v.Testo("classe", self.classe, 5);
  v.Intero("id", self.id);
  v.Reale("fmk", self.fmk);
  v.Reale("ft0k", self.ft0k);
  v.Reale("ft90k", self.ft90k);
  v.Reale("fc0k", self.fc0k);
  v.Reale("fc90k", self.fc90k);
  v.Reale("fvk", self.fvk);
  v.Reale("E0m", self.E0m);
  v.Reale("E05", self.E05);
  v.Reale("E90m", self.E90m);
  v.Reale("Gm", self.Gm);
  v.Reale("pk", self.pk);
  v.Reale("beta", self.beta);
  v.Reale("gammam", self.gammam);
  v.Intero("Kmodid", self.Kmodid);
  v.Intero("Kdefid", self.Kdefid);
}

} // namespace

void TLegno::Salva(const std::filesystem::path &file) const {
  RecordWriter w(file);
  DescriviTesto(*this, w);
  w.Chiudi();
}

void TLegno::Leggi(const std::filesystem::path &file) {
  // Resetting first means any field the loader does not set keeps the value of a fresh record.
  Reimposta();
  RecordLoader l;
  // This must run before l.Leggi, since it is what tells the loader which key goes to which field.
  DescriviTesto(*this, l);
  l.Leggi(file);
}

namespace {
// The counter is atomic so the count stays exact when several threads read the table.
std::atomic<std::size_t> g_lettureLegni{0};
} // namespace

TLegnoArray LeggiLegniStandard(const std::filesystem::path &cartellaDati) {
  // The counter is incremented before the read, so a read that throws is still counted.
  ++g_lettureLegni;
  return LeggiTabella<TLegno>(cartellaDati / kFileLegni);
}

std::size_t LettureLegniStandard() { return g_lettureLegni; }

TLegnoArray ComponiListaLegni(std::span<const TLegno> standard, std::span<const TLegno> modello,
                              std::span<const TLegno> progetto) {
  return ComponiLista(standard, modello, progetto);
}

const TLegno *ScegliLegnoNuovoElemento(std::span<const TLegno> lista, std::string_view nome) {
  if (lista.empty()) {
    return nullptr;
  }
  // The loop stops at index 1: index 0 is never matched by name but is the fallback anyway. With
  // GL24H, C24, gl24h and nome "GL24H" this returns index 2; with nome "C30" it returns index 0.
  for (std::size_t i = lista.size() - 1; i >= 1; --i) {
    if (UgualeNoCase(lista[i].classe, nome)) {
      return &lista[i];
    }
  }
  return &lista[0];
}

bool SincronizzaLegno(std::span<const TLegno> lista, std::string_view nome, TLegno &legno) {
  for (const auto &r : lista) {
    if (UgualeNoCase(r.classe, nome)) {
      // The name is saved before the assignment, which would otherwise replace it with the list
      // record's spelling.
      const std::string classe = legno.classe;
      legno = r;
      legno.classe = classe;
      return true;
    }
  }
  return false;
}

} // namespace borvak
