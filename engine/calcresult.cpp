/*
 * Keeps the result set of one beam run. ImpostaRighe sizes the rows and Inizializza resets them
 * before the combinations are scanned. DividiValori, NumeraDaUno and the title lists then prepare
 * the set for the report, and EsitoGlobale, RapportoMassimo and DescrizioneCombinazione read it
 * back. The numerazioneDa1 flag is state these methods share: NumeraDaUno sets it, and
 * DescrizioneCombinazione subtracts 1 only when it is set, so the list index stays the same before
 * and after the shift.
 */
#include "engine/calcresult.h"

#include <algorithm>

namespace borvak {

void TcalcResult_set::ImpostaRighe(std::size_t n) {
  // Rows added here have verificata false, unlike the rows Inizializza writes. A new row that is
  // never reset or written therefore makes EsitoGlobale fail.
  righe.resize(n, TRigaRisultato{0, 0, 0, false, 0, 0});
}

void TcalcResult_set::Inizializza() {
  for (TRigaRisultato &r : righe) {
    r = TRigaRisultato{};
  }
  RAmax = RAmin = RBmax = RBmin = Hmax = Hmin = 0;
  Rmax = alfaRmax = 0;
  combDistanza = 0;
  // distanza and minutiFuoco restart at kNessunValore, not 0. With no fire value found, the test
  // minutiFuoco >= rei in EsitoGlobale holds for any rei.
  distanza = kNessunValore;
  minutiFuoco = kNessunValore;
  combFuoco = verificaFuoco = 0;
  valoreFuoco = limiteFuoco = ascissaFuoco = 0;
  nomeFuoco.clear();
  nomeLimiteFuoco.clear();
  numerazioneDa1 = false;
}

void TcalcResult_set::DividiValori(int first, int last, double f) {
  // The range is clamped to the existing rows. For example, first −3 and last 20 on 13 rows
  // divides rows 0 to 12, and last < first touches nothing.
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(righe.size()); ++i) {
    righe[i].valore /= f;
    righe[i].limite /= f;
  }
}

void TcalcResult_set::NumeraDaUno() {
  // The flag makes the shift happen only once. Without it, a second call would turn a combination
  // that was 0 into 2.
  if (numerazioneDa1) {
    return;
  }
  for (TRigaRisultato &r : righe) {
    ++r.combinazione;
  }
  // combFuoco shifts together with the rows, so the single subtraction in DescrizioneCombinazione
  // serves both.
  ++combFuoco;
  numerazioneDa1 = true;
}

void TcalcResult_set::TitoliTravePiana() {
  titoli.insert(titoli.end(),
                {"Verifica a taglio (7.1.1)", "Verifica a compressione nell'appoggio 1 (7.1.2)",
                 "Verifica a compressione nell'appoggio 2 (7.1.3)",
                 "Verifica a pressoinflessione con momento flettente positivo (7.1.4)",
                 "Verifica a pressoinflessione con momento flettente negativo (7.1.5)",
                 "Verifica a tensioinflessione con momento flettente positivo (7.1.6)",
                 "Verifica a tensioinflessione con momento flettente negativo (7.1.7)",
                 "Verifica della freccia elastica", "Verifica della freccia differita"});
}

void TcalcResult_set::TitoliTraveRastremata() {
  titoli.insert(
      titoli.end(),
      {"Verifica a taglio (7.1.1)", "Verifica a compressione nell'appoggio 1 (7.1.2)",
       "Verifica a compressione nell'appoggio 2 (7.1.3)",
       "Verifica dell'estradosso alle compressioni dovute al momento flettente positivo (7.1.4)",
       "Verifica dell'estradosso alle trazioni dovute al momento flettente negativo (7.1.5)",
       "Verifica delle tensioni longitudianli di flessione all'intradosso (7.1.6)",
       "Verifica delle tensioni trasversali generate dalla flessione all'intradosso (7.1.7)",
       "Verifica a pressoinflessione con momento flettente positivo (7.1.8)",
       "Verifica a pressoinflessione con momento flettente negativo (7.1.9)",
       "Verifica a tensioinflessione con momento flettente positivo (7.1.10)",
       "Verifica a tensioinflessione con momento flettente negativo (7.1.11)",
       "Verifica della freccia elastica", "Verifica della freccia differita"});
}

std::string TcalcResult_set::Titolo(std::size_t i) const {
  return i < titoli.size() ? titoli[i] : std::string();
}

void TcalcResult_set::CopiaIn(std::unique_ptr<TcalcResult_set> &target) const {
  if (!target) {
    target = std::make_unique<TcalcResult_set>();
  }
  CopiaIn(*target);
}

bool TcalcResult_set::EsitoGlobale(int rei) const {
  for (const TRigaRisultato &r : righe) {
    if (!r.verificata) {
      return false;
    }
  }
  return minutiFuoco >= rei;
}

double TcalcResult_set::RapportoMassimo() const {
  // Starting from 0 means an empty set, or one whose ratios are all negative, gives 0.
  double massimo = 0;
  for (const TRigaRisultato &r : righe) {
    if (r.rapporto > massimo) {
      massimo = r.rapporto;
    }
  }
  return massimo;
}

std::string TcalcResult_set::DescrizioneCombinazione(const std::vector<std::string> &elenco,
                                                     int riga) const {
  long long indice = 0;
  // kRigaFuoco is tested first, so 100 means the fire result even in a set with more than 100
  // rows.
  if (riga == kRigaFuoco) {
    indice = numerazioneDa1 ? combFuoco - 1LL : combFuoco;
  } else if (riga < 0 || riga >= static_cast<int>(righe.size())) {
    return {};
  } else {
    const int c = righe[riga].combinazione;
    // Example: a row governed by combination 2 reads elenco[2]. After NumeraDaUno it holds 3 and
    // still reads elenco[2].
    indice = numerazioneDa1 ? c - 1LL : c;
  }
  if (indice < 0 || indice >= static_cast<long long>(elenco.size())) {
    return {};
  }
  return elenco[static_cast<std::size_t>(indice)];
}

} // namespace borvak
