#include "engine/scansioni.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/analisi.h"

namespace borvak {

void PosizioniCampioni(double s, double e, double *x) {
  const double h = e - s;
  for (int k = 0; k < kPassi; ++k) {
    x[k] = Campione(s, h, k);
  }
  x[kPassi] = e;
}

namespace {

/// ValutaCampioni for a polynomial of nk coefficients (nk from 1 to Coefficienti::kInline, or
/// 0 for any count given in `conta`).
template <std::size_t nk>
void ValutaGrado(const double *K, std::size_t conta, const double *x, double *valori,
                 std::size_t n) {
  const std::size_t quanti = nk > 0 ? nk : conta;
  // Four abscissae at a time, each with its own sum and power as Valuta keeps them, so that
  // the four chains of products and sums run side by side.
  std::size_t j = 0;
  for (; j + 4 <= n; j += 4) {
    const double x0 = x[j], x1 = x[j + 1], x2 = x[j + 2], x3 = x[j + 3];
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    double p0 = 1, p1 = 1, p2 = 1, p3 = 1;
    for (std::size_t i = 0; i < quanti; ++i) {
      const double k = K[i];
      s0 += k * p0;
      s1 += k * p1;
      s2 += k * p2;
      s3 += k * p3;
      p0 *= x0;
      p1 *= x1;
      p2 *= x2;
      p3 *= x3;
    }
    valori[j] = s0;
    valori[j + 1] = s1;
    valori[j + 2] = s2;
    valori[j + 3] = s3;
  }
  for (; j < n; ++j) {
    double somma = 0;
    double potenza = 1;
    for (std::size_t i = 0; i < quanti; ++i) {
      somma += K[i] * potenza;
      potenza *= x[j];
    }
    valori[j] = somma;
  }
}

} // namespace

void ValutaCampioni(const TFunzioneLineare &f, const double *x, double *valori, std::size_t n) {
  if (!f.fdx) {
    for (std::size_t j = 0; j < n; ++j) {
      valori[j] = f.Valuta(x[j]);
    }
    return;
  }
  // The same operations for every count of coefficients, unrolled for the usual ones.
  const double *K = f.K.data();
  const std::size_t nk = f.K.size();
  switch (nk) {
  case 1:
    ValutaGrado<1>(K, nk, x, valori, n);
    break;
  case 2:
    ValutaGrado<2>(K, nk, x, valori, n);
    break;
  case 3:
    ValutaGrado<3>(K, nk, x, valori, n);
    break;
  case 4:
    ValutaGrado<4>(K, nk, x, valori, n);
    break;
  case 5:
    ValutaGrado<5>(K, nk, x, valori, n);
    break;
  case 6:
    ValutaGrado<6>(K, nk, x, valori, n);
    break;
  default:
    ValutaGrado<0>(K, nk, x, valori, n);
    break;
  }
}

namespace {

/// Relative width of the band of samples next to an extreme whose quotients may round to the
/// extreme's quotient: far wider than the rounding of a division.
constexpr double kBanda = 1e-12;

/// A finite value whose band of relative width kBanda is not lost among subnormals.
bool Normale(double v) { return std::isfinite(v) && (v == 0 || std::fabs(v) > 1e-290); }

/// True for a function whose value is the same everywhere: Valuta gives K[0] (or 0) for any x.
bool Costante(const TFunzioneLineare &f) { return f.fdx && f.K.size() <= 1; }

/// Limiti for a polynomial of n coefficients (n from 1 to Coefficienti::kInline).
template <std::size_t n>
void LimitiGrado(const double *K, double s, double e, double &sopra, double &sotto) {
  const double medio = (s + e) / 2;
  const double raggio = (e - s) / 2;
  const double estremo = std::fabs(medio) + raggio;
  double c[n];
  double scala = 0;
  double potenza = 1;
  for (std::size_t i = 0; i < n; ++i) {
    c[i] = K[i];
    scala += std::fabs(c[i]) * potenza;
    potenza *= estremo;
  }
  for (std::size_t j = 0; j + 1 < n; ++j) {
    for (std::size_t i = n - 1; i > j; --i) {
      c[i - 1] += medio * c[i];
    }
  }
  double variazione = 0;
  potenza = raggio;
  for (std::size_t j = 1; j < n; ++j) {
    variazione += std::fabs(c[j]) * potenza;
    potenza *= raggio;
  }
  const double centro = c[0];
  const double margine = variazione + 1e-12 * scala;
  if (std::isfinite(centro) && std::isfinite(margine)) {
    sopra = centro + margine;
    sotto = centro - margine;
  }
}

/// Bounds of f over [s, e], outside every value Valuta can give there: f's coefficients about
/// the middle m of the interval (a Taylor shift) give f(m) ± Σ|c_j|·r^j with r the half width;
/// an allowance of 1e-12 times Σ|K_i|·(|m| + r)^i, far above the rounding of the shift and of
/// Valuta, widens them. Infinite when they cannot be trusted.
void Limiti(const TFunzioneLineare &f, double s, double e, double &sopra, double &sotto) {
  sopra = INFINITY;
  sotto = -INFINITY;
  if (!f.fdx) {
    return;
  }
  // The same arithmetic for every count of coefficients, unrolled for each.
  const double *K = f.K.data();
  switch (f.K.size()) {
  case 0:
    sopra = sotto = 0;
    break;
  case 1:
    LimitiGrado<1>(K, s, e, sopra, sotto);
    break;
  case 2:
    LimitiGrado<2>(K, s, e, sopra, sotto);
    break;
  case 3:
    LimitiGrado<3>(K, s, e, sopra, sotto);
    break;
  case 4:
    LimitiGrado<4>(K, s, e, sopra, sotto);
    break;
  case 5:
    LimitiGrado<5>(K, s, e, sopra, sotto);
    break;
  case 6:
    LimitiGrado<6>(K, s, e, sopra, sotto);
    break;
  case 7:
    LimitiGrado<7>(K, s, e, sopra, sotto);
    break;
  case 8:
    LimitiGrado<8>(K, s, e, sopra, sotto);
    break;
  default:
    break;
  }
}

} // namespace

void TSerie::Imposta(const TCarSol &d, bool tutti, bool salti) {
  tratti.clear();
  massimo_ = minimo_ = assoluto_ = false;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const TFunzioneLineare &f = d.funzioni[i];
    if (!tutti && f.IsNulla()) {
      continue;
    }
    Tratto t{};
    t.f = &f;
    t.s = d.intervalli[i].first;
    t.e = d.intervalli[i].second;
    Limiti(f, t.s, t.e, t.sopra, t.sotto);
    if (salti && i > 0) {
      // The first sample lies at s itself.
      t.salto = true;
      t.primo = f.Valuta(t.s) - d.funzioni[i - 1].Valuta(d.intervalli[i - 1].second);
      if (!std::isfinite(t.primo)) {
        t.sopra = INFINITY;
        t.sotto = -INFINITY;
      } else {
        t.sopra = std::max(t.sopra, t.primo);
        t.sotto = std::min(t.sotto, t.primo);
      }
    }
    tratti.push_back(t);
  }
  x.clear();
  v.clear();
}

void TSerie::LimitiBlocchi(std::size_t k) {
  Tratto &t = tratti[k];
  if (t.limitiBlocchi) {
    return;
  }
  const double h = t.e - t.s;
  for (std::size_t j = 0; j < kBlocchi; ++j) {
    const std::size_t i0 = InizioBlocco(j);
    const std::size_t i1 = FineBlocco(j);
    const double x0 = Campione(t.s, h, static_cast<int>(i0));
    const double x1 = i1 == kCampioni ? std::max(t.e, Campione(t.s, h, kPassi - 1))
                                      : Campione(t.s, h, static_cast<int>(i1 - 1));
    double sopra, sotto;
    Limiti(*t.f, x0, x1, sopra, sotto);
    if (t.salto && j == 0) {
      sopra = std::isfinite(t.primo) ? std::max(sopra, t.primo) : INFINITY;
      sotto = std::isfinite(t.primo) ? std::min(sotto, t.primo) : -INFINITY;
    }
    t.bloccoSopra[j] = sopra;
    t.bloccoSotto[j] = sotto;
  }
  t.limitiBlocchi = true;
}

void TSerie::ValutaBlocco(std::size_t k, std::size_t j) {
  Tratto &t = tratti[k];
  const std::uint32_t bit = std::uint32_t{1} << j;
  if (t.valutati & bit) {
    return;
  }
  if (!t.allocato) {
    t.inizio = x.size();
    x.resize(t.inizio + kCampioni);
    v.resize(t.inizio + kCampioni);
    t.allocato = true;
  }
  // Positions as PosizioniCampioni gives them, values as ValutaCampioni.
  const std::size_t i0 = InizioBlocco(j);
  const std::size_t i1 = FineBlocco(j);
  const std::size_t quanti = i1 - i0;
  double *px = x.data() + t.inizio + i0;
  double *pv = v.data() + t.inizio + i0;
  const double h = t.e - t.s;
  for (std::size_t i = i0; i < i1; ++i) {
    px[i - i0] = i < static_cast<std::size_t>(kPassi) ? Campione(t.s, h, static_cast<int>(i)) : t.e;
  }
  ValutaCampioni(*t.f, px, pv, quanti);
  if (t.salto && i0 == 0) {
    pv[0] = t.primo;
  }
  // Four running extremes side by side, merged at the end (NaN left out).
  double mx[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
  double mn[4] = {INFINITY, INFINITY, INFINITY, INFINITY};
  double ab[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
  std::size_t i = 0;
  for (; i + 4 <= quanti; i += 4) {
    for (std::size_t q = 0; q < 4; ++q) {
      const double a = pv[i + q];
      const double b = std::fabs(a);
      mx[q] = a > mx[q] ? a : mx[q];
      mn[q] = a < mn[q] ? a : mn[q];
      ab[q] = b > ab[q] ? b : ab[q];
    }
  }
  for (; i < quanti; ++i) {
    const double a = pv[i];
    const double b = std::fabs(a);
    mx[0] = a > mx[0] ? a : mx[0];
    mn[0] = a < mn[0] ? a : mn[0];
    ab[0] = b > ab[0] ? b : ab[0];
  }
  for (std::size_t q = 1; q < 4; ++q) {
    mx[0] = mx[q] > mx[0] ? mx[q] : mx[0];
    mn[0] = mn[q] < mn[0] ? mn[q] : mn[0];
    ab[0] = ab[q] > ab[0] ? ab[q] : ab[0];
  }
  t.bloccoMax[j] = mx[0];
  t.bloccoMin[j] = mn[0];
  t.bloccoAbs[j] = ab[0];
  t.valutati |= bit;
  t.valutato = t.valutati == (std::uint32_t{1} << kBlocchi) - 1;
}

void TSerie::Valuta(std::size_t k) {
  for (std::size_t j = 0; j < kBlocchi && !tratti[k].valutato; ++j) {
    ValutaBlocco(k, j);
  }
}

void TSerie::ValutaTutti() {
  for (std::size_t k = 0; k < tratti.size(); ++k) {
    Valuta(k);
  }
}

namespace {

/// The extreme of the samples: the pieces are taken in the order of their bounds `limite(t)`
/// (most promising first), and within a piece its blocks in the order of their bounds
/// `limiteBlocco(t, j)`, until a bound keeps the rest out of the band of the extreme found so
/// far; `valore(t, j)` is the extreme of an evaluated block. `meglio(a, b)` is true when a is
/// a better extreme than b; the band is on the side of `meglio`. Every block left out holds no
/// sample in the band of the extreme returned: the band's edge only moves away as the extreme
/// improves.
template <class Limite, class LimiteBlocco, class Valore, class Meglio>
double Estremo(TSerie &serie, double peggiore, Limite limite, LimiteBlocco limiteBlocco,
               Valore valore, Meglio meglio) {
  thread_local std::vector<std::size_t> ordine;
  ordine.resize(serie.tratti.size());
  for (std::size_t k = 0; k < ordine.size(); ++k) {
    ordine[k] = k;
  }
  std::sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
    return meglio(limite(serie.tratti[a]), limite(serie.tratti[b]));
  });
  double migliore = peggiore;
  auto Fuori = [&](double bound) {
    if (!Normale(migliore)) {
      return false;
    }
    // The edge of the band next to the best sample found so far.
    const double bordo = meglio(1.0, 0.0) ? migliore - std::fabs(migliore) * kBanda
                                          : migliore + std::fabs(migliore) * kBanda;
    return meglio(bordo, bound);
  };
  for (const std::size_t k : ordine) {
    if (Fuori(limite(serie.tratti[k]))) {
      break;
    }
    serie.LimitiBlocchi(k);
    const TSerie::Tratto &t = serie.tratti[k];
    std::size_t blocchi[TSerie::kBlocchi];
    for (std::size_t j = 0; j < TSerie::kBlocchi; ++j) {
      blocchi[j] = j;
    }
    std::sort(blocchi, blocchi + TSerie::kBlocchi, [&](std::size_t a, std::size_t b) {
      return meglio(limiteBlocco(t, a), limiteBlocco(t, b));
    });
    for (const std::size_t j : blocchi) {
      if (Fuori(limiteBlocco(t, j))) {
        break;
      }
      serie.ValutaBlocco(k, j);
      const double v = valore(t, j);
      migliore = meglio(v, migliore) ? v : migliore;
    }
  }
  return migliore;
}

/// Calls `fai(k, j)` for every evaluated block, in sample order, until it returns true.
template <class Fai> void BlocchiValutati(const TSerie &s, Fai fai) {
  for (std::size_t k = 0; k < s.tratti.size(); ++k) {
    const TSerie::Tratto &t = s.tratti[k];
    for (std::size_t j = 0; j < TSerie::kBlocchi; ++j) {
      if ((t.valutati >> j & 1u) && fai(k, j)) {
        return;
      }
    }
  }
}

} // namespace

double TSerie::Massimo() {
  if (!massimo_) {
    max_ = Estremo(
        *this, -INFINITY, [](const Tratto &t) { return t.sopra; },
        [](const Tratto &t, std::size_t j) { return t.bloccoSopra[j]; },
        [](const Tratto &t, std::size_t j) { return t.bloccoMax[j]; },
        [](double a, double b) { return a > b; });
    massimo_ = true;
  }
  return max_;
}

double TSerie::Minimo() {
  if (!minimo_) {
    min_ = Estremo(
        *this, INFINITY, [](const Tratto &t) { return t.sotto; },
        [](const Tratto &t, std::size_t j) { return t.bloccoSotto[j]; },
        [](const Tratto &t, std::size_t j) { return t.bloccoMin[j]; },
        [](double a, double b) { return a < b; });
    minimo_ = true;
  }
  return min_;
}

double TSerie::MassimoAssoluto() {
  if (!assoluto_) {
    absMax_ = Estremo(
        *this, -INFINITY,
        [](const Tratto &t) { return std::max(std::fabs(t.sopra), std::fabs(t.sotto)); },
        [](const Tratto &t, std::size_t j) {
          return std::max(std::fabs(t.bloccoSopra[j]), std::fabs(t.bloccoSotto[j]));
        },
        [](const Tratto &t, std::size_t j) { return t.bloccoAbs[j]; },
        [](double a, double b) { return a > b; });
    assoluto_ = true;
  }
  return absMax_;
}

namespace {

/// The sample-by-sample update "if g(i) > rec then rec = g(i), xrec = x[i]" over every sample,
/// piece after piece.
template <class G> void MassimoSequenziale(TSerie &s, G g, double &rec, double &xrec) {
  s.ValutaTutti();
  for (const TSerie::Tratto &t : s.tratti) {
    for (std::size_t i = t.inizio; i < t.inizio + kCampioni; ++i) {
      const double v = g(i);
      if (v > rec) {
        rec = v;
        xrec = s.x[i];
      }
    }
  }
}

/// The sample-by-sample update "if g(i) < rec then rec = g(i), xrec = x[i]".
template <class G> void MinimoSequenziale(TSerie &s, G g, double &rec, double &xrec) {
  s.ValutaTutti();
  for (const TSerie::Tratto &t : s.tratti) {
    for (std::size_t i = t.inizio; i < t.inizio + kCampioni; ++i) {
      const double v = g(i);
      if (v < rec) {
        rec = v;
        xrec = s.x[i];
      }
    }
  }
}

/// The result of MassimoSequenziale with g(i) = v[i] / d for a divisor d > 0. A correctly
/// rounded quotient never decreases when v grows, so the largest quotient is max / d, and the
/// first sample that reaches it lies in the band next to the largest sample: it sets the
/// record, unless the record already holds as much. The pieces that were not evaluated hold no
/// sample in that band.
void MassimoDiviso(TSerie &s, double d, double &rec, double &xrec) {
  auto g = [&](std::size_t i) { return s.v[i] / d; };
  if (s.tratti.empty()) {
    return;
  }
  const double max = s.Massimo();
  if (!(d > 0) || !std::isfinite(d) || !Normale(max)) {
    MassimoSequenziale(s, g, rec, xrec);
    return;
  }
  const double massimo = max / d;
  if (!(massimo > rec)) {
    return;
  }
  const double soglia = max - std::fabs(max) * kBanda;
  bool trovato = false;
  BlocchiValutati(s, [&](std::size_t k, std::size_t j) {
    const TSerie::Tratto &t = s.tratti[k];
    if (!(t.bloccoMax[j] >= soglia)) {
      return false;
    }
    for (std::size_t i = t.inizio + TSerie::InizioBlocco(j); i < t.inizio + TSerie::FineBlocco(j);
         ++i) {
      if (s.v[i] >= soglia && g(i) == massimo) {
        rec = g(i);
        xrec = s.x[i];
        return trovato = true;
      }
    }
    return false;
  });
  if (!trovato) {
    MassimoSequenziale(s, g, rec, xrec);
  }
}

/// The minimum counterpart of MassimoDiviso.
void MinimoDiviso(TSerie &s, double d, double &rec, double &xrec) {
  auto g = [&](std::size_t i) { return s.v[i] / d; };
  if (s.tratti.empty()) {
    return;
  }
  const double min = s.Minimo();
  if (!(d > 0) || !std::isfinite(d) || !Normale(min)) {
    MinimoSequenziale(s, g, rec, xrec);
    return;
  }
  const double minimo = min / d;
  if (!(minimo < rec)) {
    return;
  }
  const double soglia = min + std::fabs(min) * kBanda;
  bool trovato = false;
  BlocchiValutati(s, [&](std::size_t k, std::size_t j) {
    const TSerie::Tratto &t = s.tratti[k];
    if (!(t.bloccoMin[j] <= soglia)) {
      return false;
    }
    for (std::size_t i = t.inizio + TSerie::InizioBlocco(j); i < t.inizio + TSerie::FineBlocco(j);
         ++i) {
      if (s.v[i] <= soglia && g(i) == minimo) {
        rec = g(i);
        xrec = s.x[i];
        return trovato = true;
      }
    }
    return false;
  });
  if (!trovato) {
    MinimoSequenziale(s, g, rec, xrec);
  }
}

} // namespace

namespace {

/// The sample-by-sample update "if q > rec then rec = q, xrec = x" (with `minimo`,
/// "if q < rec") over every sample of the series, piece after piece, where q is a quotient of
/// the sample's value. `limite(t)` bounds the quotients of piece t (from above; with `minimo`
/// from below), `limiteBlocco(x0, x1, vSopra, vSotto)` those of a block of samples over
/// [x0, x1] whose values lie in [vSotto, vSopra], and `quozienti(x, v, n, q)` writes the
/// quotients of n samples at x with values v. The pieces are taken from the most promising
/// bound on, and within a piece the blocks of kBloccoSerie samples, until a bound cannot reach
/// the best value found nor the record; only the samples of the blocks that may hold the
/// extreme are evaluated (positions and values as TSerie::Valuta gives them). The record ends
/// as the sequential scan leaves it: the first sample, in order, that holds the extreme when
/// the extreme is beyond the record.
constexpr std::size_t kBloccoSerie = TSerie::kBlocco;
constexpr std::size_t kBlocchiPezzo = TSerie::kBlocchi;

struct TCampioneTrovato {
  bool trovato = false;
  double x = 0; ///< its abscissa
  double v = 0; ///< its value
};

template <class Q, class L, class LB>
TCampioneTrovato EstremoLimitato(TSerie &s, Q quozienti, L limite, LB limiteBlocco, bool minimo,
                                 double &rec, double &xrec) {
  const std::size_t n = s.tratti.size();
  if (n == 0) {
    return {};
  }
  // Signs turned for the minimum: negation is exact, so the order and the ties are kept.
  const double segno = minimo ? -1.0 : 1.0;
  auto Margine = [&](double b) {
    b *= segno;
    return std::isnan(b) ? INFINITY : b + std::fabs(b) * 1e-12;
  };
  thread_local std::vector<double> limiti, estremi;
  thread_local std::vector<std::size_t> ordine;
  thread_local double q[kBloccoSerie];
  limiti.resize(n);
  estremi.assign(n * kBlocchiPezzo, NAN);
  ordine.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    limiti[k] = Margine(limite(s.tratti[k]));
    ordine[k] = k;
  }
  std::sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
    return limiti[a] > limiti[b] || (limiti[a] == limiti[b] && a < b);
  });
  const double r0 = segno * rec;
  double migliore = -INFINITY;
  for (const std::size_t k : ordine) {
    if (limiti[k] < std::max(migliore, r0)) {
      break;
    }
    // The samples of a block and its bounds are those the series keeps: once evaluated, a
    // block serves every later scan of the combination.
    s.LimitiBlocchi(k);
    const TSerie::Tratto &t = s.tratti[k];
    const double h = t.e - t.s;
    for (std::size_t j = 0; j < kBlocchiPezzo; ++j) {
      const std::size_t i0 = j * kBloccoSerie;
      const std::size_t i1 = std::min(i0 + kBloccoSerie, kCampioni);
      const double x0 = Campione(t.s, h, static_cast<int>(i0));
      const double x1 = i1 == kCampioni ? std::max(t.e, Campione(t.s, h, kPassi - 1))
                                        : Campione(t.s, h, static_cast<int>(i1 - 1));
      if (Margine(limiteBlocco(x0, x1, t.bloccoSopra[j], t.bloccoSotto[j])) <
          std::max(migliore, r0)) {
        continue;
      }
      s.ValutaBlocco(k, j);
      const double *xb = s.x.data() + t.inizio + i0;
      const double *vb = s.v.data() + t.inizio + i0;
      quozienti(xb, vb, i1 - i0, q);
      double m = -INFINITY;
      for (std::size_t i = 0; i < i1 - i0; ++i) {
        const double v = segno * q[i];
        m = v > m ? v : m;
      }
      estremi[k * kBlocchiPezzo + j] = m;
      migliore = m > migliore ? m : migliore;
    }
  }
  if (!(migliore > r0)) {
    return {};
  }
  for (std::size_t k = 0; k < n; ++k) {
    const TSerie::Tratto &t = s.tratti[k];
    for (std::size_t j = 0; j < kBlocchiPezzo; ++j) {
      if (!(estremi[k * kBlocchiPezzo + j] == migliore)) {
        continue;
      }
      const std::size_t i0 = j * kBloccoSerie;
      const std::size_t i1 = std::min(i0 + kBloccoSerie, kCampioni);
      const double *xb = s.x.data() + t.inizio + i0;
      const double *vb = s.v.data() + t.inizio + i0;
      quozienti(xb, vb, i1 - i0, q);
      for (std::size_t i = 0; i < i1 - i0; ++i) {
        if (segno * q[i] == migliore) {
          rec = q[i];
          xrec = xb[i];
          return {true, xb[i], vb[i]};
        }
      }
    }
  }
  return {};
}

/// Bounds of v / w for v in [vSotto, vSopra] and w in [wSotto, wSopra] with wSotto > 0
/// (infinite otherwise): correctly rounded division keeps the order.
void LimitiQuoziente(double vSopra, double vSotto, double wSopra, double wSotto, double &sopra,
                     double &sotto) {
  sopra = INFINITY;
  sotto = -INFINITY;
  if (wSotto > 0) {
    sopra = vSopra >= 0 ? vSopra / wSotto : vSopra / wSopra;
    sotto = vSotto <= 0 ? vSotto / wSotto : vSotto / wSopra;
  }
}

} // namespace

namespace {

/// The abscissae that bound samples k0 … k1 − 1 of a piece [s, e].
std::pair<double, double> TrattoCampioni(double s, double e, int k0, int k1) {
  const double h = e - s;
  const double x0 = Campione(s, h, k0);
  const double x1 = k1 == static_cast<int>(kCampioni) ? std::max(e, Campione(s, h, kPassi - 1))
                                                      : Campione(s, h, k1 - 1);
  return {x0, x1};
}

/// Bounds of the axial force of piece i of N over [x0, x1] and of every piece of M that
/// overlaps it (0 too where no piece of M may hold a sample).
void LimitiNM(const TCarSol &N, const TCarSol &M, std::size_t i, double x0, double x1, double &nMax,
              double &nMin, double &mMax, double &mMin) {
  Limiti(N.funzioni[i], x0, x1, nMax, nMin);
  mMax = -INFINITY;
  mMin = INFINITY;
  if (M.size() == 0 || x0 < M.intervalli.front().first || x1 > M.intervalli.back().second) {
    mMax = 0;
    mMin = 0;
  }
  // The first piece of M that ends at or after x0.
  std::size_t j = static_cast<std::size_t>(
      std::partition_point(M.intervalli.begin(), M.intervalli.end(),
                           [&](const std::pair<double, double> &r) { return r.second < x0; }) -
      M.intervalli.begin());
  for (; j < M.size() && M.intervalli[j].first <= x1; ++j) {
    double sopra, sotto;
    Limiti(M.funzioni[j], std::max(M.intervalli[j].first, x0), std::min(M.intervalli[j].second, x1),
           sopra, sotto);
    mMax = std::max(mMax, sopra);
    mMin = std::min(mMin, sotto);
  }
}

} // namespace

void Campiona(const TDiagrammi &d, TCampioni &c) {
  c.V.Imposta(d.V, false, true);
  c.M.Imposta(d.M, false, false);
  c.Nd = &d.N;
  c.Md = &d.M;
  c.blocchi.clear();
  c.pezzi.clear();
  c.xN.clear();
  c.n.clear();
  c.mN.clear();
  // The blocks of every piece of N, and the bounds of each piece over all its samples; the
  // bounds of a block are set only when a scan looks at it.
  for (std::size_t i = 0; i < d.N.size(); ++i) {
    const auto [s, e] = d.N.intervalli[i];
    TCampioni::PezzoN p;
    p.primo = c.blocchi.size();
    std::tie(p.x0, p.x1) = TrattoCampioni(s, e, 0, static_cast<int>(kCampioni));
    LimitiNM(d.N, d.M, i, p.x0, p.x1, p.nMax, p.nMin, p.mMax, p.mMin);
    for (int k0 = 0; k0 < static_cast<int>(kCampioni); k0 += TCampioni::kBlocco) {
      TCampioni::Blocco b;
      b.pezzo = i;
      b.k0 = k0;
      b.k1 = std::min(k0 + TCampioni::kBlocco, static_cast<int>(kCampioni));
      c.blocchi.push_back(b);
    }
    p.quanti = c.blocchi.size() - p.primo;
    c.pezzi.push_back(p);
  }
}

void TCampioni::LimitiBlocco(std::size_t indice) {
  Blocco &b = blocchi[indice];
  if (b.limiti) {
    return;
  }
  const auto [s, e] = Nd->intervalli[b.pezzo];
  const auto [x0, x1] = TrattoCampioni(s, e, b.k0, b.k1);
  LimitiNM(*Nd, *Md, b.pezzo, x0, x1, b.nMax, b.nMin, b.mMax, b.mMin);
  b.limiti = true;
}

void TCampioni::ValutaBlocco(std::size_t indice) {
  Blocco &b = blocchi[indice];
  if (b.valutato) {
    return;
  }
  const std::size_t quanti = static_cast<std::size_t>(b.k1 - b.k0);
  b.inizio = xN.size();
  xN.resize(b.inizio + quanti);
  n.resize(b.inizio + quanti);
  mN.resize(b.inizio + quanti);
  double *x = xN.data() + b.inizio;
  const auto [s, e] = Nd->intervalli[b.pezzo];
  const double h = e - s;
  for (int k = b.k0; k < b.k1; ++k) {
    x[k - b.k0] = k < kPassi ? Campione(s, h, k) : e;
  }
  ValutaCampioni(Nd->funzioni[b.pezzo], x, n.data() + b.inizio, quanti);
  // The last piece of M whose interval holds x (0 when none does); runs of samples in the same
  // piece are evaluated together.
  const TCarSol &M = *Md;
  auto PezzoM = [&](double v) -> std::ptrdiff_t {
    // The last piece starting at or before v.
    std::size_t lo = 0, hi = M.size();
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (M.intervalli[mid].first <= v) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    if (lo == 0 || !(v <= M.intervalli[lo - 1].second)) {
      return -1;
    }
    return static_cast<std::ptrdiff_t>(lo - 1);
  };
  double *m = mN.data() + b.inizio;
  std::size_t inizio = 0;
  std::ptrdiff_t pezzo = PezzoM(x[0]);
  for (std::size_t k = 1; k <= quanti; ++k) {
    const std::ptrdiff_t prossimo = k < quanti ? PezzoM(x[k]) : -2;
    if (prossimo != pezzo) {
      if (pezzo < 0) {
        std::fill(m + inizio, m + k, 0.0);
      } else {
        ValutaCampioni(M.funzioni[static_cast<std::size_t>(pezzo)], x + inizio, m + inizio,
                       k - inizio);
      }
      inizio = k;
      pezzo = prossimo;
    }
  }
  b.valutato = true;
}

void ScansioneMomento(TCampioni &c, const TFunzioneLineare &W, TCalcResult_temp &r) {
  TSerie &s = c.M;
  MassimoDiviso(s, 1.0, r.Mmax, r.xMmax);
  MinimoDiviso(s, 1.0, r.Mmin, r.xMmin);
  if (Costante(W)) {
    const double w = W.Valuta(0);
    MassimoDiviso(s, w, r.sigmaMax, r.xSigmaMax);
    MinimoDiviso(s, w, r.sigmaMin, r.xSigmaMin);
    return;
  }
  // σ = M / W(x): the bounds of a piece come from those of its moments and of W over it, the
  // bounds of a block of samples from its moments and W over its abscissae.
  auto Quozienti = [&](const double *x, const double *v, std::size_t n, double *q) {
    thread_local double w[kBloccoSerie];
    ValutaCampioni(W, x, w, n);
    for (std::size_t i = 0; i < n; ++i) {
      q[i] = v[i] / w[i];
    }
  };
  auto LimitiSu = [&](double x0, double x1, double vSopra, double vSotto, double &sopra,
                      double &sotto) {
    double wSopra, wSotto;
    Limiti(W, x0, x1, wSopra, wSotto);
    LimitiQuoziente(vSopra, vSotto, wSopra, wSotto, sopra, sotto);
  };
  for (const bool minimo : {false, true}) {
    EstremoLimitato(
        s, Quozienti,
        [&](const TSerie::Tratto &t) {
          double sopra, sotto;
          LimitiSu(t.s, t.e, t.sopra, t.sotto, sopra, sotto);
          return minimo ? sotto : sopra;
        },
        [&](double x0, double x1, double vSopra, double vSotto) {
          double sopra, sotto;
          LimitiSu(x0, x1, vSopra, vSotto, sopra, sotto);
          return minimo ? sotto : sopra;
        },
        minimo, minimo ? r.sigmaMin : r.sigmaMax, minimo ? r.xSigmaMin : r.xSigmaMax);
  }
}

void ScansioneTaglio(TCampioni &c, const TFunzioneLineare &A, TCalcResult_temp &r) {
  TSerie &s = c.V;
  MassimoDiviso(s, 1.0, r.Vmax, r.xVmax);
  MinimoDiviso(s, 1.0, r.Vmin, r.xVmin);
  auto Sequenziale = [&](auto area) {
    s.ValutaTutti();
    for (const TSerie::Tratto &t : s.tratti) {
      for (std::size_t i = t.inizio; i < t.inizio + kCampioni; ++i) {
        const double tau = s.v[i] / (0.67 * area(i));
        if (std::fabs(tau) > std::fabs(r.tauMax)) {
          r.tauMax = tau;
          r.xTauMax = s.x[i];
        }
      }
    }
  };
  if (!Costante(A)) {
    // |τ| = |V| / (0.67·A(x)): a piece's bound from the largest size of its shears and the
    // smallest A over it; the record keeps the sign of the first sample of largest size.
    auto Moduli = [&](const double *x, const double *v, std::size_t n, double *q) {
      thread_local double a[kBloccoSerie];
      ValutaCampioni(A, x, a, n);
      for (std::size_t i = 0; i < n; ++i) {
        q[i] = std::fabs(v[i] / (0.67 * a[i]));
      }
    };
    auto Limite = [&](double vAbs, double x0, double x1) {
      double aSopra, aSotto;
      Limiti(A, x0, x1, aSopra, aSotto);
      const double d = 0.67 * aSotto;
      return d > 0 ? vAbs / d : INFINITY;
    };
    double modulo = std::fabs(r.tauMax);
    double x = r.xTauMax;
    const TCampioneTrovato trovato = EstremoLimitato(
        s, Moduli,
        [&](const TSerie::Tratto &t) {
          return Limite(std::max(std::fabs(t.sopra), std::fabs(t.sotto)), t.s, t.e);
        },
        [&](double x0, double x1, double vSopra, double vSotto) {
          return Limite(std::max(std::fabs(vSopra), std::fabs(vSotto)), x0, x1);
        },
        false, modulo, x);
    if (trovato.trovato) {
      r.tauMax = trovato.v / (0.67 * A.Valuta(trovato.x));
      r.xTauMax = trovato.x;
    }
    return;
  }
  if (s.tratti.empty()) {
    return;
  }
  const double a0 = A.Valuta(0);
  const double d = 0.67 * a0;
  const double absMax = s.MassimoAssoluto();
  if (!std::isfinite(d) || d == 0 || !Normale(absMax)) {
    Sequenziale([&](std::size_t) { return a0; });
    return;
  }
  // |v / d| = |v| / |d| never decreases when |v| grows (see MassimoDiviso).
  const double massimo = absMax / std::fabs(d);
  if (!(massimo > std::fabs(r.tauMax))) {
    return;
  }
  const double soglia = absMax - absMax * kBanda;
  bool trovato = false;
  BlocchiValutati(s, [&](std::size_t k, std::size_t j) {
    const TSerie::Tratto &t = s.tratti[k];
    if (!(t.bloccoAbs[j] >= soglia)) {
      return false;
    }
    for (std::size_t i = t.inizio + TSerie::InizioBlocco(j); i < t.inizio + TSerie::FineBlocco(j);
         ++i) {
      if (std::fabs(s.v[i]) >= soglia && std::fabs(s.v[i] / d) == massimo) {
        r.tauMax = s.v[i] / d;
        r.xTauMax = s.x[i];
        return trovato = true;
      }
    }
    return false;
  });
  if (!trovato) {
    Sequenziale([&](std::size_t) { return a0; });
  }
}

namespace {

/// The combined scan; `lungo`, when given, gives the strengths at each sample in place of f.
void Combinata(TCampioni &c, const TFunzioneLineare &A, const TFunzioneLineare &W,
               const TResistenzeCombinate &f, const TResistenzeLungo *lungo, TFattoriFlessione km,
               TCalcResult_temp &r) {
  const bool costanti = Costante(A) && Costante(W);
  const double a0 = costanti ? A.Valuta(0) : 0.0;
  const double w0 = costanti ? W.Valuta(0) : 0.0;
  auto rn = [](double n, double area, const TResistenzeCombinate &f, bool &trazione) {
    const double sigmaN = n / area;
    if (sigmaN >= 0) {
      trazione = true;
      return sigmaN / f.ft;
    }
    trazione = false;
    const double q = sigmaN / f.fc;
    return q * q;
  };

  // The four records. A sample replaces a record when its K is strictly larger, or equal and
  // earlier in the order of the scan than the sample that set it in this scan: whatever the
  // order in which the samples are visited, each record ends as the sample-by-sample scan in
  // order leaves it.
  struct Record {
    double *valore;
    double *x;
    double B;
    std::size_t chiave = 0;
    double xB = 0;
    bool impostato = false;
  };
  Record rec[4] = {{&r.tensioPos, &r.xTensioPos, r.tensioPos},
                   {&r.pressoPos, &r.xPressoPos, r.pressoPos},
                   {&r.pressoNeg, &r.xPressoNeg, r.pressoNeg},
                   {&r.tensioNeg, &r.xTensioNeg, r.tensioNeg}};
  auto Aggiorna = [](Record &q, double K, std::size_t chiave, double x) {
    if (K > q.B || (K == q.B && q.impostato && chiave < q.chiave)) {
      q.B = K;
      q.chiave = chiave;
      q.xB = x;
      q.impostato = true;
    }
  };
  auto Blocco = [&](std::size_t b) {
    c.ValutaBlocco(b);
    const TCampioni::Blocco &k = c.blocchi[b];
    const std::size_t quanti = static_cast<std::size_t>(k.k1 - k.k0);
    const double *xs = c.xN.data() + k.inizio;
    const double *ns = c.n.data() + k.inizio;
    const double *ms = c.mN.data() + k.inizio;
    // The section and the strengths at the block's samples, then the ratios of every sample,
    // then the records in sample order.
    thread_local double aB[TCampioni::kBlocco], wB[TCampioni::kBlocco];
    thread_local TResistenzeCombinate fB[TCampioni::kBlocco];
    thread_local double r0B[TCampioni::kBlocco], rmB[TCampioni::kBlocco], KB[TCampioni::kBlocco];
    if (costanti) {
      std::fill(aB, aB + quanti, a0);
      std::fill(wB, wB + quanti, w0);
    } else {
      ValutaCampioni(A, xs, aB, quanti);
      ValutaCampioni(W, xs, wB, quanti);
    }
    if (lungo) {
      lungo->in(xs, quanti, fB);
    } else {
      std::fill(fB, fB + quanti, f);
    }
    for (std::size_t q = 0; q < quanti; ++q) {
      const double sigmaN = ns[q] / aB[q];
      const double t = sigmaN / fB[q].ft;
      const double u = sigmaN / fB[q].fc;
      r0B[q] = sigmaN >= 0 ? t : u * u;
      const double sigmaM = ms[q] / wB[q];
      rmB[q] = sigmaM / (fB[q].fm * (sigmaM >= 0 ? km.pos : km.neg));
      KB[q] = std::fabs(r0B[q]) + std::fabs(rmB[q]);
    }
    for (std::size_t q = 0; q < quanti; ++q) {
      const double x = xs[q];
      const double r0 = r0B[q];
      const double rm = rmB[q];
      const double K = KB[q];
      const bool trazione = ns[q] / aB[q] >= 0;
      const bool senzaAssiale = r0 == 0;
      const std::size_t chiave = k.pezzo * kCampioni + static_cast<std::size_t>(k.k0) + q;
      if (rm >= 0 && (trazione || senzaAssiale)) {
        Aggiorna(rec[0], K, chiave, x);
      }
      if (rm >= 0 && (!trazione || senzaAssiale)) {
        Aggiorna(rec[1], K, chiave, x);
      }
      if (rm <= 0 && (!trazione || senzaAssiale)) {
        Aggiorna(rec[2], K, chiave, x);
      }
      if (rm <= 0 && (trazione || senzaAssiale)) {
        Aggiorna(rec[3], K, chiave, x);
      }
    }
  };

  const bool variabili = !costanti || lungo || km.pos != 1 || km.neg != 1;
  const bool finiti = !variabili && std::isfinite(a0) && a0 != 0 && std::isfinite(w0) && w0 != 0 &&
                      std::isfinite(f.ft) && f.ft != 0 && std::isfinite(f.fc) && f.fc != 0 &&
                      std::isfinite(f.fm) && f.fm != 0;
  if (!variabili && !finiti) {
    for (std::size_t b = 0; b < c.blocchi.size(); ++b) {
      Blocco(b);
    }
  } else {
    // A stretch of samples (a piece of N or a block of one) whose samples cannot change any
    // record is passed over: `Stima` bounds K over the stretch and tells which records its
    // samples may reach. The pieces go in the order of their bounds, largest first, and a piece
    // that cannot change a record when its turn comes is left out whole; the blocks of the
    // others go in the order of their bounds too, each checked against the records as they
    // stand. Any order gives the same records (see Aggiorna), so only the work depends on it.
    struct Stima {
      double limite;
      bool ammesso[4];
    };
    auto Variabile = [&](double nMax, double nMin, double mMax, double mMin, double x0, double x1) {
      // Bounds from those of the axial forces and moments and of the section and the strengths
      // over the stretch: |σN| ≤ max|N| / min A, |r| at most the larger of the tension and
      // compression forms, |rm| ≤ max|M| / min W / (min fm · km) for the moments of each
      // sign. Correctly rounded operations keep these orders, so K of every sample is at most
      // their sum; a small allowance is added. A stretch whose moments are all below (above)
      // zero by more than any quotient can lose to rounding has no sample with rm ≥ 0
      // (rm ≤ 0).
      double aSopra, aSotto, wSopra, wSotto;
      Limiti(A, x0, x1, aSopra, aSotto);
      Limiti(W, x0, x1, wSopra, wSotto);
      const TResistenzeCombinate fl = lungo ? lungo->minime(x0, x1) : f;
      const double fmPos = fl.fm * km.pos;
      const double fmNeg = fl.fm * km.neg;
      double limite = INFINITY;
      if (aSotto > 0 && wSotto > 0 && fl.ft > 0 && fl.fc > 0 && fmPos > 0 && fmNeg > 0) {
        const double sN = std::max(std::fabs(nMin), std::fabs(nMax)) / aSotto;
        const double q = sN / fl.fc;
        const double rB = std::max(sN / fl.ft, q * q);
        // The factor of each sign of the moment for the moments of that sign.
        const double rmB =
            std::max(std::max(mMax, 0.0) / wSotto / fmPos, std::max(-mMin, 0.0) / wSotto / fmNeg);
        limite = (rB + rmB) * (1 + 1e-9);
        if (std::isnan(limite)) {
          limite = INFINITY;
        }
      }
      // Signs: σN = N/A ≥ 0 needs N ≥ 0 (or a quotient that rounds to −0), σN < 0 needs
      // N < 0; r = 0 needs an axial force so small that r rounds to 0, which cannot happen
      // above 1e-100 with strengths below 1e50.
      const bool positivo = !(mMax < -1e-250);
      const bool negativo = !(mMin > 1e-250);
      const bool trazione = !(nMax < -1e-250);
      const bool compressione = !(nMin >= 0);
      const double nMinimo =
          (nMin <= 0 && nMax >= 0) ? 0.0 : std::min(std::fabs(nMin), std::fabs(nMax));
      const bool forti = fl.ft < 1e50 && fl.fc < 1e50;
      const bool nullo = !(nMinimo / aSopra >= 1e-100) || !forti;
      return Stima{limite,
                   {positivo && (trazione || nullo), positivo && (compressione || nullo),
                    negativo && (compressione || nullo), negativo && (trazione || nullo)}};
    };
    auto Costanti = [&](double nMax, double nMin, double mMax, double mMin, double, double) {
      // |r| never decreases with |σN| on either side of zero and |rm| never decreases with |M|
      // (correctly rounded operations keep the order), so K of every sample is at most the
      // same sum formed with the bounds of the axial forces and moments, and the signs the
      // samples can have lie between those of the bounds.
      const double s1 = nMin / a0;
      const double s2 = nMax / a0;
      const bool trazione = s1 >= 0 || s2 >= 0;
      const bool compressione = s1 < 0 || s2 < 0;
      bool t;
      const double r1 = std::fabs(rn(nMin, a0, f, t));
      const double r2 = std::fabs(rn(nMax, a0, f, t));
      const bool attraversaZero = (s1 <= 0 && s2 >= 0) || (s2 <= 0 && s1 >= 0);
      const bool nullo = attraversaZero || !(std::min(r1, r2) > 0);
      const double m1 = mMin / w0 / f.fm;
      const double m2 = mMax / w0 / f.fm;
      const bool positivo = m1 >= 0 || m2 >= 0;
      const bool negativo = m1 <= 0 || m2 <= 0;
      double limite = std::max(r1, r2) + std::max(std::fabs(m1), std::fabs(m2));
      if (std::isnan(limite)) {
        limite = INFINITY;
      }
      return Stima{limite,
                   {positivo && (trazione || nullo), positivo && (compressione || nullo),
                    negativo && (compressione || nullo), negativo && (trazione || nullo)}};
    };
    auto StimaDi = [&](double nMax, double nMin, double mMax, double mMin, double x0, double x1) {
      return variabili ? Variabile(nMax, nMin, mMax, mMin, x0, x1)
                       : Costanti(nMax, nMin, mMax, mMin, x0, x1);
    };
    // True when a sample of the stretch, the first of which has the key `prima`, may change a
    // record.
    auto Utile = [&](const Stima &st, std::size_t prima) {
      for (int q = 0; q < 4; ++q) {
        const Record &rr = rec[q];
        if (st.ammesso[q] &&
            (st.limite > rr.B || (st.limite == rr.B && rr.impostato && prima < rr.chiave))) {
          return true;
        }
      }
      return false;
    };
    auto PerLimite = [](const std::vector<Stima> &stime, std::vector<std::size_t> &ordine) {
      ordine.resize(stime.size());
      for (std::size_t i = 0; i < ordine.size(); ++i) {
        ordine[i] = i;
      }
      std::sort(ordine.begin(), ordine.end(), [&](std::size_t x, std::size_t y) {
        return stime[x].limite > stime[y].limite || (stime[x].limite == stime[y].limite && x < y);
      });
    };
    thread_local std::vector<Stima> stimePezzi, stimeBlocchi;
    thread_local std::vector<std::size_t> ordinePezzi, ordineBlocchi;
    stimePezzi.clear();
    for (const TCampioni::PezzoN &p : c.pezzi) {
      stimePezzi.push_back(StimaDi(p.nMax, p.nMin, p.mMax, p.mMin, p.x0, p.x1));
    }
    PerLimite(stimePezzi, ordinePezzi);
    for (const std::size_t i : ordinePezzi) {
      const TCampioni::PezzoN &p = c.pezzi[i];
      if (!Utile(stimePezzi[i], i * kCampioni)) {
        continue;
      }
      stimeBlocchi.clear();
      const auto [s, e] = c.Nd->intervalli[i];
      for (std::size_t b = p.primo; b < p.primo + p.quanti; ++b) {
        c.LimitiBlocco(b);
        const TCampioni::Blocco &k = c.blocchi[b];
        const auto [x0, x1] = TrattoCampioni(s, e, k.k0, k.k1);
        stimeBlocchi.push_back(StimaDi(k.nMax, k.nMin, k.mMax, k.mMin, x0, x1));
      }
      PerLimite(stimeBlocchi, ordineBlocchi);
      for (const std::size_t j : ordineBlocchi) {
        const std::size_t b = p.primo + j;
        if (Utile(stimeBlocchi[j], i * kCampioni + static_cast<std::size_t>(c.blocchi[b].k0))) {
          Blocco(b);
        }
      }
    }
  }
  for (const Record &q : rec) {
    if (q.impostato) {
      *q.valore = q.B;
      *q.x = q.xB;
    }
  }
}

} // namespace

void ScansioneCombinata(TCampioni &c, const TFunzioneLineare &A, const TFunzioneLineare &W,
                        const TResistenzeCombinate &f, TCalcResult_temp &r, TFattoriFlessione km) {
  Combinata(c, A, W, f, nullptr, km, r);
}

void ScansioneCombinata(TCampioni &c, const TFunzioneLineare &A, const TFunzioneLineare &W,
                        const TResistenzeLungo &f, TCalcResult_temp &r, TFattoriFlessione km) {
  Combinata(c, A, W, TResistenzeCombinate{}, &f, km, r);
}

namespace {

/// An upper bound of |f| over [s, e], above every value Valuta can give there.
double LimiteSuperiore(const TFunzioneLineare &f, double s, double e) {
  double sopra, sotto;
  Limiti(f, s, e, sopra, sotto);
  return std::max(std::fabs(sopra), std::fabs(sotto));
}

} // namespace

void ScansioneFreccia(const TCarSol &y, int combinazione, TRigaRisultato &riga) {
  constexpr std::size_t kBlocco = TSerie::kBlocco;
  double x[kBlocco], v[kBlocco];
  for (std::size_t i = 0; i < y.size(); ++i) {
    const auto [s, e] = y.intervalli[i];
    // A piece, or a block of its samples, that cannot exceed the stored deflection changes
    // nothing; the others are sampled in order.
    if (LimiteSuperiore(y.funzioni[i], s, e) < riga.valore) {
      continue;
    }
    const double h = e - s;
    for (std::size_t j = 0; j < TSerie::kBlocchi; ++j) {
      const std::size_t i0 = TSerie::InizioBlocco(j);
      const std::size_t i1 = TSerie::FineBlocco(j);
      const double x0 = Campione(s, h, static_cast<int>(i0));
      const double x1 = i1 == kCampioni ? std::max(e, Campione(s, h, kPassi - 1))
                                        : Campione(s, h, static_cast<int>(i1 - 1));
      if (LimiteSuperiore(y.funzioni[i], x0, x1) < riga.valore) {
        continue;
      }
      for (std::size_t k = i0; k < i1; ++k) {
        x[k - i0] = k < static_cast<std::size_t>(kPassi) ? Campione(s, h, static_cast<int>(k)) : e;
      }
      ValutaCampioni(y.funzioni[i], x, v, i1 - i0);
      for (std::size_t k = 0; k < i1 - i0; ++k) {
        const double a = std::fabs(v[k]);
        if (a > riga.valore) {
          riga.valore = a;
          riga.ascissa = x[k];
          riga.verificata = riga.limite > riga.valore;
          riga.rapporto = riga.valore / riga.limite;
          riga.combinazione = combinazione;
        }
      }
    }
  }
}

} // namespace borvak
