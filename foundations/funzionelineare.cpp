/*
 * Implements the line and polynomial type: K holds coefficients in ascending powers, and fdx false
 * makes it the vertical line x = K[0]. A function carries a local TSistema. InGlobale maps two
 * sampled points through RuotaTrasla and refits them with PerDuePunti, and Intersezione works on
 * globalised copies. Salva and Leggi keep fdx in the main record and the coefficients and system
 * in sub-files named by NomeSottofile; TSistema keeps its origin in a further sub-file.
 */
#include "foundations/funzionelineare.h"

#include <cmath>
#include <vector>

#include "foundations/record.h"
#include "foundations/utils.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

/// x^n by repeated multiplication: exact in sign for a negative base.
double Potenza(double x, std::size_t n) {
  double r = 1;
  for (std::size_t i = 0; i < n; ++i) {
    r *= x;
  }
  return r;
}

double Fattoriale(std::size_t n) {
  double r = 1;
  for (std::size_t i = 2; i <= n; ++i) {
    r *= static_cast<double>(i);
  }
  return r;
}

} // namespace

void TSistema::Salva(const fs::path &file) const {
  RecordWriter w(file);
  w.Reale("Rot", Rot);
  // The sub-file's name is recorded as a line before Chiudi, because Chiudi writes only the lines
  // collected so far.
  const fs::path ori = w.Sottofile("Ori");
  w.Chiudi();
  RecordWriter p(ori);
  p.Reale("X", Ori.X);
  p.Reale("Y", Ori.Y);
  p.Chiudi();
}

void TSistema::Leggi(const fs::path &file) {
  *this = TSistema{};
  // Because of the reset above, a key missing from either file leaves its field at zero: a loader
  // assigns only the keys it finds.
  RecordLoader sys;
  sys.Reale("Rot", Rot);
  sys.Leggi(file);
  RecordLoader ori;
  ori.Reale("X", Ori.X);
  ori.Reale("Y", Ori.Y);
  ori.Leggi(NomeSottofile(file, "Ori"));
}

void RuotaTrasla(TPunto &P, const TPunto &Ori, double Rot) {
  // The zero system maps every point to itself, so the trigonometry is skipped. Otherwise P is
  // rotated counter-clockwise by Rot degrees, then shifted by Ori: with Rot 0 and Ori (1, 2), P
  // (3, 4) becomes (4, 6).
  if (Rot == 0 && Ori.X == 0 && Ori.Y == 0) {
    return;
  }
  const double c = CosGradi(Rot);
  const double s = SinGradi(Rot);
  const TPunto q{c * P.X - s * P.Y + Ori.X, s * P.X + c * P.Y + Ori.Y};
  P = q;
}

TPunto PuntoMedio(const TPunto &P1, const TPunto &P2) {
  return {(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2};
}

void TFunzioneLineare::Pulisci() {
  K.resize(0);
  Sys = TSistema{};
  fdx = true;
}

void TFunzioneLineare::PerDuePunti(const TPunto &P1, const TPunto &P2) {
  // Gives the intercept and the slope: P1 (0, 1) and P2 (2, 5) give K = {1, 2}, that is y = 1 +
  // 2x. Equal X gives a vertical line, and coincident points leave K and fdx unchanged.
  if (P1.X != P2.X) {
    K = {(P1.X * P2.Y - P2.X * P1.Y) / (P1.X - P2.X), (P1.Y - P2.Y) / (P1.X - P2.X)};
    fdx = true;
  } else if (P1.Y != P2.Y) {
    K = {P1.X};
    fdx = false;
  }
}

void TFunzioneLineare::PerPuntoEAngolo(const TPunto &P, double a) {
  // A direction whose cosine is within 0.001 of zero becomes the vertical line through P, so
  // TanGradi is never asked for a near-right angle.
  if (std::fabs(CosGradi(a)) <= 0.001) {
    K = {P.X};
    fdx = false;
    return;
  }
  const double t = TanGradi(a);
  K = {P.Y - t * P.X, t};
  fdx = true;
}

double TFunzioneLineare::Valuta(double x) const {
  if (!fdx) {
    return K.empty() ? 0.0 : K[0];
  }
  double sum = 0;
  double power = 1;
  for (std::size_t i = 0; i < K.size(); ++i) {
    sum += K[i] * power;
    power *= x;
  }
  return sum;
}

double TFunzioneLineare::Integrale(double x1, double x2) const {
  if (!fdx) {
    return 0;
  }
  double s2 = 0;
  double s1 = 0;
  double p2 = x2;
  double p1 = x1;
  // Each term's antiderivative K[i]·x^(i+1)/(i+1) is taken at both bounds: K = {0, 1} from 0 to 2
  // gives 4/2 − 0 = 2.
  for (std::size_t i = 0; i < K.size(); ++i) {
    const double n = static_cast<double>(i + 1);
    s2 += K[i] * p2 / n;
    s1 += K[i] * p1 / n;
    p2 *= x2;
    p1 *= x1;
  }
  return s2 - s1;
}

void TFunzioneLineare::Scala(double f) {
  for (double &k : K) {
    k *= f;
  }
}

void TFunzioneLineare::Trasla(double d) {
  TFunzioneLineare acc;
  acc.K.resize(K.size());
  // Each term K[ii]·(x − d)^ii is expanded with binomial coefficients and summed. K = {0, 1} with
  // d = 2 gives {−2, 1}, that is x − 2. acc is default-built, so Somma passes on its zero system
  // and fdx true.
  for (std::size_t ii = K.size(); ii-- > 0;) {
    TFunzioneLineare term;
    term.K.resize(ii + 1);
    for (std::size_t j = ii + 1; j-- > 0;) {
      const double c = Fattoriale(ii) / (Fattoriale(j) * Fattoriale(ii - j));
      term.K[j] = Potenza(-d, ii - j) * c * K[ii];
    }
    acc = acc.Somma(term);
  }
  acc.CopiaIn(*this);
}

TFunzioneLineare TFunzioneLineare::Somma(const TFunzioneLineare &other) const {
  TFunzioneLineare r;
  r.Sys = Sys;
  r.fdx = fdx;
  // The result takes this function's Sys and fdx, not other's; a coefficient present on one side
  // only is treated as if the other side's were 0.
  r.K.resize(std::max(K.size(), other.K.size()));
  for (std::size_t i = 0; i < r.K.size(); ++i) {
    const bool mine = i < K.size();
    const bool theirs = i < other.K.size();
    r.K[i] = mine && theirs ? K[i] + other.K[i] : (mine ? K[i] : other.K[i]);
  }
  return r;
}

TFunzioneLineare TFunzioneLineare::Differenza(const TFunzioneLineare &other) const {
  TFunzioneLineare r;
  r.Sys = Sys;
  r.fdx = fdx;
  r.K.resize(std::max(K.size(), other.K.size()));
  for (std::size_t i = 0; i < r.K.size(); ++i) {
    const bool mine = i < K.size();
    const bool theirs = i < other.K.size();
    r.K[i] = mine && theirs ? K[i] - other.K[i] : (mine ? K[i] : -other.K[i]);
  }
  return r;
}

bool TFunzioneLineare::IsNulla() const {
  for (const double k : K) {
    if (k != 0) {
      return false;
    }
  }
  return true;
}

TFunzioneLineare::Radice TFunzioneLineare::Radici(int maxGrado) const {
  Radice r;
  if (!fdx || K.empty() || maxGrado < 0 || K.size() > static_cast<std::size_t>(maxGrado) + 1) {
    return r;
  }
  if (K.size() == 1) {
    r.found = true;
    r.x1 = K[0];
  } else if (K.size() == 2) {
    r.found = true;
    r.x1 = K[1] != 0 ? -K[0] / K[1] : K[0];
  } else if (K.size() == 3) {
    // Discriminant of K[0] + K[1]x + K[2]x². A negative value leaves found false; zero puts the
    // double root in both x1 and x2.
    const double D = K[1] * K[1] - 4 * K[0] * K[2];
    if (D > 0) {
      r.found = true;
      r.x1 = (std::sqrt(D) - K[1]) / (2 * K[2]);
      r.x2 = (-std::sqrt(D) - K[1]) / (2 * K[2]);
    } else if (D == 0) {
      r.found = true;
      r.x1 = r.x2 = -K[1] / (2 * K[2]);
    }
  }
  return r;
}

bool TFunzioneLineare::InGlobale() {
  if (Sys.IsZero()) {
    return true;
  }
  if (K.size() > 2) {
    return false;
  }
  TPunto a;
  TPunto b;
  // Two points 10000 apart on the line go to global coordinates and are refitted. A vertical line
  // samples (K[0], 0) and (K[0], 10000).
  if (fdx) {
    a = {0, Valuta(0)};
    b = {10000, Valuta(10000)};
  } else {
    const double x = K.empty() ? 0.0 : K[0];
    a = {x, 0};
    b = {x, 10000};
  }
  RuotaTrasla(a, Sys.Ori, Sys.Rot);
  RuotaTrasla(b, Sys.Ori, Sys.Rot);
  PerDuePunti(a, b);
  AzzeraSistema();
  return true;
}

TPunto TFunzioneLineare::Intersezione(const TFunzioneLineare &other) const {
  TPunto result = NON_INTERSECANTE;
  TFunzioneLineare a = *this;
  TFunzioneLineare b = other;
  a.InGlobale();
  b.InGlobale();
  auto k = [](const TFunzioneLineare &f, std::size_t i) { return i < f.K.size() ? f.K[i] : 0.0; };
  const bool aSloped = a.fdx && a.K.size() >= 2;
  const bool bSloped = b.fdx && b.K.size() >= 2;
  // Two sloped lines meet where their values agree: y = 1 + 2x and y = 4 − x give X = (1 − 4)/(−1
  // − 2) = 1, Y = 3. Equal slopes leave NON_INTERSECANTE.
  if (a.fdx && b.fdx && aSloped && bSloped) {
    if (a.K[1] != b.K[1]) {
      result.X = (a.K[0] - b.K[0]) / (b.K[1] - a.K[1]);
      result.Y = b.K[0] + b.K[1] * result.X;
    }
  } else if (a.fdx != b.fdx) {
    const TFunzioneLineare &vertical = a.fdx ? b : a;
    const TFunzioneLineare &line = a.fdx ? a : b;
    result.X = k(vertical, 0);
    result.Y = k(line, 0) + k(line, 1) * result.X;
  } else if (a.fdx && b.fdx) {
    // A constant line y = c meets a sloped one at x = (c − K[0])/K[1]. Two constants, or a zero
    // slope, leave NON_INTERSECANTE.
    if (!bSloped && aSloped && a.K[1] != 0) {
      result.X = (k(b, 0) - a.K[0]) / a.K[1];
      result.Y = k(b, 0);
    } else if (!aSloped && bSloped && b.K[1] != 0) {
      result.X = (k(a, 0) - b.K[0]) / b.K[1];
      result.Y = k(a, 0);
    }
  }
  return result;
}

void TFunzioneLineare::Salva(const fs::path &file) const {
  RecordWriter w(file);
  const fs::path kFile = w.Sottofile("K");
  const fs::path sysFile = w.Sottofile("Sys");
  w.Booleano("fdx", fdx);
  w.Chiudi();
  ScriviArrayReali(kFile, std::span<const double>(K.data(), K.size()));
  Sys.Salva(sysFile);
}

void TFunzioneLineare::Leggi(const fs::path &file) {
  // Pulisci runs first, so a file without an fdx key leaves fdx true.
  Pulisci();
  const std::vector<double> k = LeggiArrayReali(NomeSottofile(file, "K"));
  K.resize(k.size());
  std::copy(k.begin(), k.end(), K.begin());
  Sys.Leggi(NomeSottofile(file, "Sys"));
  RecordLoader l;
  l.Booleano("fdx", fdx);
  l.Leggi(file);
}

TFunzioneLineare IntegraDa(const TFunzioneLineare &f, double x0, double y0) {
  TFunzioneLineare F;
  F.Sys = f.Sys;
  // F gets one coefficient more than f, each divided by its new power. K[0] is zeroed so that
  // Valuta(x0) sums only those terms. For f = {2}, x0 = 1, y0 = 5: F(1) = 2, so K[0] = 3 and F = 3
  // + 2x.
  F.K.resize(f.K.size() + 1);
  for (std::size_t i = 1; i < F.K.size(); ++i) {
    F.K[i] = f.K[i - 1] / static_cast<double>(i);
  }
  F.K[0] = 0;
  F.K[0] = y0 - F.Valuta(x0);
  return F;
}

TFunzioneLineare Prodotto(const TFunzioneLineare &f, const TFunzioneLineare &g) {
  TFunzioneLineare p;
  p.Sys = f.Sys;
  // An empty factor gives an empty product. Otherwise each K[i]·K[j] adds into power i + j: {1,
  // 1}·{1, 1} = {1, 2, 1}.
  if (f.K.empty() || g.K.empty()) {
    return p;
  }
  p.K.resize(f.K.size() + g.K.size() - 1);
  for (std::size_t i = 0; i < f.K.size(); ++i) {
    for (std::size_t j = 0; j < g.K.size(); ++j) {
      p.K[i + j] += f.K[i] * g.K[j];
    }
  }
  return p;
}

} // namespace borvak
