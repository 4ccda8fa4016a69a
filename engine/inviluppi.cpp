#include "engine/inviluppi.h"

#include <cmath>

namespace borvak {

namespace {

/// The values of d at the increasing abscissae x, divided by `fattore`; at a piece boundary
/// the piece ending there. A diagram without pieces gives zeros.
void Campiona(const TCarSol &d, const std::vector<double> &x, double fattore,
              std::vector<double> &v) {
  v.assign(x.size(), 0.0);
  std::size_t p = 0;
  const std::size_t n = d.size();
  if (n == 0) {
    return;
  }
  for (std::size_t i = 0; i < x.size(); ++i) {
    while (p + 1 < n && x[i] > d.intervalli[p].second) {
      ++p;
    }
    v[i] = d.funzioni[p].Valuta(x[i]) / fattore;
  }
}

/// Merges one combination's samples into an envelope (the first combination fills it); keeps
/// the extremes on a strictly larger (smaller) value, so ties keep the earlier combination and
/// the first abscissa.
void Unisci(const std::vector<double> &x, const std::vector<double> &v, int combinazione,
            std::vector<double> &minimo, std::vector<double> &massimo, TEstremo &estremoMin,
            TEstremo &estremoMax) {
  const bool primo = minimo.empty();
  if (primo) {
    minimo = v;
    massimo = v;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!primo) {
      minimo[i] = std::min(minimo[i], v[i]);
      massimo[i] = std::max(massimo[i], v[i]);
    }
    if (estremoMin.combinazione == 0 || v[i] < estremoMin.valore) {
      estremoMin = {v[i], x[i], combinazione};
    }
    if (estremoMax.combinazione == 0 || v[i] > estremoMax.valore) {
      estremoMax = {v[i], x[i], combinazione};
    }
  }
}

double UltimoValore(const TCarSol &d, double l, double fattore) {
  return d.size() == 0 ? 0.0 : d.funzioni.back().Valuta(l) / fattore;
}

double MassimoAssoluto(const std::vector<double> &v) {
  double m = 0;
  for (const double a : v) {
    m = std::max(m, std::fabs(a));
  }
  return m;
}

} // namespace

TRaccoltaInviluppi::TRaccoltaInviluppi(double l) {
  inv_.x.resize(kCampioniInviluppo);
  const auto passi = static_cast<double>(kCampioniInviluppo - 1);
  for (std::size_t i = 0; i < kCampioniInviluppo; ++i) {
    inv_.x[i] = l * static_cast<double>(i) / passi;
  }
  inv_.x.back() = l;
}

TReazioniVerifica TRaccoltaInviluppi::Reazioni() const {
  const TcalcResult_set &r = reazioni_;
  return {r.RAmax, r.RAmin, r.RBmax, r.RBmin, r.Hmax, r.Hmin, r.Rmax, r.alfaRmax};
}

void TRaccoltaInviluppi::Aggiungi(const TDiagrammi &d, const TReazioni &r, int statico,
                                  FamigliaCombinazione f, double fattore, int combinazione) {
  RiepilogoReazioni({r.RA / fattore, r.RB / fattore, r.SH / fattore}, statico, reazioni_);
  const std::vector<double> &x = inv_.x;
  const double l = x.back();
  Campiona(d.V, x, fattore, v_);
  Campiona(d.M, x, fattore, m_);
  residui_.V = std::max(residui_.V, std::fabs(UltimoValore(d.V, l, fattore)));
  residui_.M = std::max(residui_.M, std::fabs(UltimoValore(d.M, l, fattore)));
  residui_.Vmassimo = std::max(residui_.Vmassimo, MassimoAssoluto(v_));
  residui_.Mmassimo = std::max(residui_.Mmassimo, MassimoAssoluto(m_));
  if (FamigliaUltima(f)) {
    Campiona(d.N, x, fattore, n_);
    Unisci(x, v_, combinazione, inv_.Vmin, inv_.Vmax, inv_.estremoVmin, inv_.estremoVmax);
    Unisci(x, n_, combinazione, inv_.Nmin, inv_.Nmax, inv_.estremoNmin, inv_.estremoNmax);
    Unisci(x, m_, combinazione, inv_.Mmin, inv_.Mmax, inv_.estremoMmin, inv_.estremoMmax);
  }
  if (f == FamigliaCombinazione::Rara) {
    // The deflection is computed with the loads divided by gammam already.
    Campiona(d.y, x, 1.0, y_);
    Unisci(x, y_, combinazione, inv_.fmin, inv_.fmax, inv_.estremoFmin, inv_.estremoFmax);
  }
}

} // namespace borvak
