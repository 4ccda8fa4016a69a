#include "foundations/carico.h"

#include <algorithm>
#include <cmath>

#include "foundations/codepage.h"
#include "foundations/record.h"
#include "foundations/utils.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

/// An end value at most this fraction of the larger one counts as zero when the shape of the
/// diagram is chosen: the zero of a split load carries a rounding residue of either sign.
constexpr double kResiduoRelativo = 1e-9;

/// The mapping of a system to global coordinates, with the snapped sine and cosine of
/// RuotaTrasla computed once.
struct Rotazione {
  double c;
  double s;
  TPunto ori;
  explicit Rotazione(const TSistema &S) : c(CosGradi(S.Rot)), s(SinGradi(S.Rot)), ori(S.Ori) {}
  TPunto Globale(const TPunto &p) const {
    return {c * p.X - s * p.Y + ori.X, s * p.X + c * p.Y + ori.Y};
  }
};

/// The corners of a distributed load's diagram: the base points B1, B2 and the top corners
/// D (above B1) and C (above B2) in the load's system, and the same points in global
/// coordinates (P1, P2, R1, R2). A top corner is the point of the base point's line of action
/// whose height in the load's system is the intensity there; there is none when the load acts
/// along its own base line.
struct Schema {
  TPunto B1, B2, P1, P2;
  bool angoli = false;
  TPunto D, C, R1, R2;
};

Schema Costruisci(const TCarico &q) {
  Schema s;
  const Rotazione r(q.F.Sys);
  s.B1 = {q.Zi, 0};
  s.B2 = {q.Zf, 0};
  s.P1 = r.Globale(s.B1);
  s.P2 = r.Globale(s.B2);
  const double sinA = SinGradi(q.A);
  if (sinA == 0) {
    return s;
  }
  const double cotA = CosGradi(q.A) / sinA;
  const double fi = q.ValoreIn(q.Zi);
  const double ff = q.ValoreIn(q.Zf);
  s.angoli = true;
  s.D = {q.Zi + fi * cotA, fi};
  s.C = {q.Zf + ff * cotA, ff};
  s.R1 = r.Globale(s.D);
  s.R2 = r.Globale(s.C);
  return s;
}

/// Where the line through a1 and a2 meets the line through b1 and b2; false when they are
/// parallel.
bool Incrocio(const TPunto &a1, const TPunto &a2, const TPunto &b1, const TPunto &b2, TPunto &out) {
  const double dax = a2.X - a1.X;
  const double day = a2.Y - a1.Y;
  const double dbx = b2.X - b1.X;
  const double dby = b2.Y - b1.Y;
  const double det = dax * dby - day * dbx;
  if (det == 0) {
    return false;
  }
  const double t = ((b1.X - a1.X) * dby - (b1.Y - a1.Y) * dbx) / det;
  out = {a1.X + t * dax, a1.Y + t * day};
  return true;
}

/// The centroid of the triangle B1, B2, T: where its medians meet.
TPunto BaricentroTriangolo(const TPunto &B1, const TPunto &B2, const TPunto &T) {
  return {(B1.X + B2.X + T.X) / 3, (B1.Y + B2.Y + T.Y) / 3};
}

bool DirezioneOrizzontale(double a) {
  return std::isfinite(a) && a == std::trunc(a) && std::fmod(a, 180.0) == 0;
}

bool DirezioneVerticale(double a) {
  return std::isfinite(a) && a == std::trunc(a) && std::fmod(a, 90.0) == 0 &&
         std::fmod(a / 90.0, 2.0) != 0;
}

bool IsMarcatore(double v) { return v == NON_INTERSECANTE.X; }

void SalvaPunto(const fs::path &file, const TPunto &p) {
  RecordWriter w(file);
  w.Reale("X", p.X);
  w.Reale("Y", p.Y);
  w.Chiudi();
}

void LeggiPunto(const fs::path &file, TPunto &p) {
  p = TPunto{};
  RecordLoader l;
  l.Reale("X", p.X);
  l.Reale("Y", p.Y);
  l.Leggi(file);
}

/// The sign of the load's intensity: that of the sum of its end values, which for a load that
/// keeps its sign is the sign of every value.
double SegnoIntensita(const TCarico &q) {
  const double somma = q.ValoreIn(q.Zi) + q.ValoreIn(q.Zf);
  return somma > 0 ? 1.0 : (somma < 0 ? -1.0 : 0.0);
}

/// The integral, over the base's horizontal extent, of the vertical (or horizontal) offsets
/// between the base points and their top corners.
double Area(const Schema &s, bool verticale) {
  const double e1 = verticale ? s.R1.Y - s.P1.Y : s.P1.X - s.R1.X;
  const double e2 = verticale ? s.R2.Y - s.P2.Y : s.P2.X - s.R2.X;
  return (e1 + e2) / 2 * (s.P2.X - s.P1.X);
}

} // namespace

double TCarico::ValoreIn(double x) const {
  if (x < Zi || x > Zf) {
    return 0;
  }
  return F.Valuta(x);
}

bool TCarico::IsOrizzontale() {
  aXY = F.Sys.Rot + A;
  return DirezioneOrizzontale(aXY);
}

bool TCarico::IsVerticale() {
  aXY = F.Sys.Rot + A;
  return DirezioneVerticale(aXY);
}

double TCarico::ComponenteVerticale() const {
  const double a = F.Sys.Rot + A;
  if (DirezioneOrizzontale(a)) {
    return 0;
  }
  if (IsConcentrato()) {
    return F.K.empty() ? 0.0 : F.K[0] * SinGradi(180 - F.Sys.Rot - A);
  }
  const Schema s = Costruisci(*this);
  if (!s.angoli) {
    return 0;
  }
  const int q = Quadrante(a);
  const double verso = (q == 1 || q == 2 || q == 12) ? 1.0 : -1.0;
  return std::fabs(Area(s, true)) * verso * SegnoIntensita(*this);
}

double TCarico::ComponenteOrizzontale() const {
  const double a = F.Sys.Rot + A;
  if (DirezioneVerticale(a)) {
    return 0;
  }
  if (IsConcentrato()) {
    return F.K.empty() ? 0.0 : F.K[0] * CosGradi(180 - F.Sys.Rot - A);
  }
  const Schema s = Costruisci(*this);
  if (!s.angoli) {
    return 0;
  }
  const int q = Quadrante(a);
  const double verso = (q == 2 || q == 3 || q == 23) ? 1.0 : -1.0;
  return std::fabs(Area(s, false)) * verso * SegnoIntensita(*this);
}

namespace {

/// The diagram of the vertical (or horizontal) offsets of the top corners, carried from the
/// base's horizontal extent [P1.X, P2.X] to the projected interval between zi and zf so that
/// its integral is kept. The top corners sit on the side of the base where a positive
/// intensity is drawn; when the direction points below the base in the load's own system
/// (sin A < 0) a positive intensity pushes the other way, so the diagram is negated. The
/// result is positive where the load pushes down (vertical) or towards +x (horizontal),
/// whatever the order in which the lines of action reach the axis.
TFunzioneLineare DiagrammaSu(const TCarico &q, bool verticale) {
  TFunzioneLineare d;
  const double zi = q.ziXYProj;
  const double zf = q.zfXYProj;
  if (q.IsConcentrato() || IsMarcatore(zi) || IsMarcatore(zf) || zi == zf) {
    return d;
  }
  const Schema s = Costruisci(q);
  if (!s.angoli) {
    return d;
  }
  double e1 = verticale ? s.R1.Y - s.P1.Y : s.P1.X - s.R1.X;
  double e2 = verticale ? s.R2.Y - s.P2.Y : s.P2.X - s.R2.X;
  const double scala = std::fabs((s.P2.X - s.P1.X) / (zf - zi)) * (SinGradi(q.A) < 0 ? -1.0 : 1.0);
  e1 *= scala;
  e2 *= scala;
  const double pendenza = (e2 - e1) / (zf - zi);
  d.K = {e1 - pendenza * zi, pendenza};
  return d;
}

} // namespace

TFunzioneLineare TCarico::DiagrammaVerticale() const {
  if (DirezioneOrizzontale(F.Sys.Rot + A)) {
    return {};
  }
  return DiagrammaSu(*this, true);
}

TFunzioneLineare TCarico::DiagrammaOrizzontale() const {
  if (DirezioneVerticale(F.Sys.Rot + A)) {
    return {};
  }
  return DiagrammaSu(*this, false);
}

void TCarico::CalcolaGeometria(const TFunzioneLineare &asse) {
  if (IsNullo() || IsSismico()) {
    return;
  }
  const TSistema &S = F.Sys;
  aXY = A + S.Rot;
  const Schema s = Costruisci(*this);

  rstart.Pulisci();
  rstart.PerPuntoEAngolo(s.P1, aXY);
  rend.Pulisci();
  rend.PerPuntoEAngolo(s.P2, aXY);

  xasse.Pulisci();
  xasse.K = {0};
  xasse.Sys = S;
  xasseXY = xasse;
  xasseXY.InGlobale();

  // Centroid of the diagram in the load's system; it keeps its value when the diagram has no
  // shape of its own (intensity changing sign, or a load acting along its base line).
  if (IsConcentrato()) {
    G = s.B1;
  } else if (!s.angoli) {
    // no diagram
  } else if (F.K.size() == 1) {
    // A parallelogram: its centre is the middle of the diagonal from D to B2.
    G = PuntoMedio(s.D, s.B2);
  } else {
    double fi = ValoreIn(Zi);
    double ff = ValoreIn(Zf);
    const double soglia = kResiduoRelativo * std::max(std::fabs(fi), std::fabs(ff));
    if (std::fabs(fi) <= soglia) {
      fi = 0;
    }
    if (std::fabs(ff) <= soglia) {
      ff = 0;
    }
    if ((fi > 0 && ff > 0) || (fi < 0 && ff < 0)) {
      // Trapezoid with parallel sides B1-D and B2-C: the line joining their midpoints meets
      // the line from D extended by B2-C to B2 extended backwards by B1-D at the centroid.
      const TPunto M1 = PuntoMedio(s.B1, s.D);
      const TPunto M2 = PuntoMedio(s.B2, s.C);
      const TPunto E1{s.D.X + (s.C.X - s.B2.X), s.D.Y + (s.C.Y - s.B2.Y)};
      const TPunto E2{s.B2.X - (s.D.X - s.B1.X), s.B2.Y - (s.D.Y - s.B1.Y)};
      Incrocio(M1, M2, E1, E2, G);
    } else if (ff == 0 && fi != 0) {
      G = BaricentroTriangolo(s.B1, s.B2, s.D);
    } else if (fi == 0 && ff != 0) {
      G = BaricentroTriangolo(s.B1, s.B2, s.C);
    }
  }

  Rg.Pulisci();
  Rg.PerPuntoEAngolo(Rotazione(S).Globale(G), aXY);

  ziXYProj = asse.Intersezione(rstart).X;
  zfXYProj = asse.Intersezione(rend).X;
  GXY = asse.Intersezione(Rg);

  const double v = ComponenteVerticale();
  const double h = ComponenteOrizzontale();
  GValue = std::sqrt(v * v + h * h);
}

bool TCarico::IsProiettabile() const {
  if (IsNullo()) {
    return true;
  }
  if (IsMarcatore(ziXYProj) || IsMarcatore(zfXYProj) || IsMarcatore(GXY.X) || IsMarcatore(GXY.Y)) {
    return false;
  }
  return IsConcentrato() || (SinGradi(A) != 0 && ziXYProj != zfXYProj);
}

std::string TCarico::MotivoNonProiettabile() const {
  if (IsProiettabile()) {
    return {};
  }
  std::string chi = "\"" + nome + "\"";
  if (!acronimo.empty()) {
    chi += " (" + acronimo + ")";
  }
  if (!IsConcentrato() && SinGradi(A) == 0) {
    return "Il carico " + chi +
           " agisce lungo la propria linea di base e non può essere riportato sull'asse "
           "della trave: correggere la direzione del carico.";
  }
  return "La linea d'azione del carico " + chi +
         " non incontra l'asse della trave: correggere la direzione o la posizione del carico.";
}

bool TCarico::DividiIn(double x, TCarico &sinistra, TCarico &destra) const {
  if (!(Zi <= x && x <= Zf)) {
    return false;
  }
  sinistra = *this;
  destra = *this;
  sinistra.nome = Utf8Left(sinistra.nome + " - parte sinistra", kLunghezzaNome);
  sinistra.Zf = x;
  destra.nome = Utf8Left(destra.nome + " - parte destra", kLunghezzaNome);
  destra.Zi = x;
  return true;
}

void TCarico::Salva(const fs::path &file) const {
  RecordWriter w(file);
  Descrivi(*this, w);
  w.Chiudi();
  F.Salva(NomeSottofile(file, "F"));
  SalvaPunto(NomeSottofile(file, "G"), G);
  rstart.Salva(NomeSottofile(file, "rstart"));
  rend.Salva(NomeSottofile(file, "rend"));
  xasse.Salva(NomeSottofile(file, "xasse"));
  xasseXY.Salva(NomeSottofile(file, "xasseXY"));
  Rg.Salva(NomeSottofile(file, "Rg"));
  SalvaPunto(NomeSottofile(file, "GXY"), GXY);
}

void TCarico::Leggi(const fs::path &file) {
  Reimposta();
  RecordLoader l;
  Descrivi(*this, l);
  l.Leggi(file);
  LeggiPunto(NomeSottofile(file, "G"), G);
  rstart.Leggi(NomeSottofile(file, "rstart"));
  rend.Leggi(NomeSottofile(file, "rend"));
  xasse.Leggi(NomeSottofile(file, "xasse"));
  xasseXY.Leggi(NomeSottofile(file, "xasseXY"));
  Rg.Leggi(NomeSottofile(file, "Rg"));
  LeggiPunto(NomeSottofile(file, "GXY"), GXY);
  F.Leggi(NomeSottofile(file, "F"));
}

} // namespace borvak
