#include "engine/carsol.h"

#include <stdexcept>
#include <string>

namespace borvak {

void TCarSol::Azzera(double da, double a) {
  Svuota();
  TFunzioneLineare zero;
  zero.K = {0};
  funzioni.push_back(zero);
  intervalli.emplace_back(da, a);
}

void TCarSol::CopiaIn(std::unique_ptr<TCarSol> &target) const {
  if (!target) {
    target = std::make_unique<TCarSol>();
  }
  CopiaIn(*target);
}

void TCarSol::AggiungiSuIntervallo(const TFunzioneLineare &f, double da, double a) {
  if (da >= a || f.K.empty()) {
    return;
  }
  if (funzioni.empty()) {
    funzioni.push_back(f);
    intervalli.emplace_back(da, a);
    return;
  }
  // i: the last piece starting at or before da; k: the first piece ending at or after a.
  const std::size_t n = intervalli.size();
  std::size_t i = n;
  for (std::size_t j = 0; j < n; ++j) {
    if (intervalli[j].first <= da) {
      i = j;
    }
  }
  std::size_t k = n;
  for (std::size_t j = 0; j < n; ++j) {
    if (a <= intervalli[j].second) {
      k = j;
      break;
    }
  }
  if (i == n || k == n) {
    throw std::invalid_argument("Intervallo [" + std::to_string(da) + ", " + std::to_string(a) +
                                "] fuori dal diagramma [" + std::to_string(intervalli[0].first) +
                                ", " + std::to_string(intervalli[n - 1].second) + "].");
  }

  if (da > intervalli[i].first) {
    // Split piece i at da: the first half keeps [s_i, da], the second gets [da, e_i].
    const TFunzioneLineare copia = funzioni[i];
    funzioni.insert(funzioni.begin() + static_cast<std::ptrdiff_t>(i) + 1, copia);
    const std::pair<double, double> meta{da, intervalli[i].second};
    intervalli.insert(intervalli.begin() + static_cast<std::ptrdiff_t>(i) + 1, meta);
    intervalli[i].second = da;
    ++i;
    ++k;
  }
  if (a < intervalli[k].second) {
    // Split piece k at a: the first half [s_k, a] is the last to receive f.
    const TFunzioneLineare copia = funzioni[k];
    funzioni.insert(funzioni.begin() + static_cast<std::ptrdiff_t>(k) + 1, copia);
    const std::pair<double, double> meta{a, intervalli[k].second};
    intervalli.insert(intervalli.begin() + static_cast<std::ptrdiff_t>(k) + 1, meta);
    intervalli[k].second = a;
  }
  for (std::size_t j = i; j <= k; ++j) {
    funzioni[j] = funzioni[j].Somma(f);
  }
}

} // namespace borvak
