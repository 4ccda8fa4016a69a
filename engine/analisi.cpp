/*
 * Builds the span geometry and the section functions, then adds loads one at a time to the
 * reactions and to the piecewise diagrams of shear, axial force and deflection of a combination.
 * The moment comes afterwards: it is rebuilt from V and then receives the couples of the
 * horizontal components. Deflections come from closed-form elastic lines of a simply supported
 * span: bending from −M/EI integrated twice, shear as M/(G·As), each scaled by kb and ks. Every
 * interval passes through the local Aggiungi helpers, which cut it to [0, l]. The reaction summary
 * keeps extremes and the largest resultant at the hinge with its angle.
 */
#include "engine/analisi.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundations/utils.h"

namespace borvak {

namespace {

TFunzioneLineare Costante(double v) {
  TFunzioneLineare f;
  f.K = {v};
  return f;
}

/// Adds f over [da, a] cut to [0, l].
void Aggiungi(TCarSol &d, const TFunzioneLineare &f, double da, double a, double l) {
  // A load interval may start below 0 or end past l within the tolerance of the load checks;
  // cutting keeps the added piece inside the beam's own diagram.
  d.AggiungiSuIntervallo(f, std::max(da, 0.0), std::min(a, l));
}

void Aggiungi(TCarSol &d, double v, double da, double a, double l) {
  Aggiungi(d, Costante(v), da, a, l);
}

/// Every coefficient divided by f.
void Dividi(TFunzioneLineare &p, double f) {
  for (double &k : p.K) {
    k /= f;
  }
}

/// The sum of two polynomials.
TFunzioneLineare Piu(const TFunzioneLineare &a, const TFunzioneLineare &b) { return a.Somma(b); }

/// The deflection piece of a moment piece: E·I·y'' = −M integrated from x0 where the slope and
/// the deflection are phi0 and y0.
void Integra(const TFunzioneLineare &M, double EI, double x0, double phi0, double y0,
             TFunzioneLineare &phi, TFunzioneLineare &y) {
  // M is copied so the caller's piece stays unchanged. Dividing by −EI gives the curvature y'' =
  // −M/EI; the first integral from x0 is the slope starting at phi0, and the second is the
  // deflection starting at y0.
  TFunzioneLineare curvatura = M;
  Dividi(curvatura, -EI);
  phi = IntegraDa(curvatura, x0, phi0);
  y = IntegraDa(phi, x0, y0);
}

} // namespace

TCampata CampataTrave(double l, int la, int lb, int statico) {
  TCampata c;
  c.l = l;
  c.la = la;
  c.lb = lb;
  c.statico = statico;
  // Bearings are in mm and each support centre sits at half its bearing. For example l = 5, la =
  // 200 and lb = 300 give xA = 0.1, xB = 4.85 and L = 4.75.
  c.xA = la / 2000.0;
  c.xB = l - lb / 2000.0;
  c.L = c.xB - c.xA;
  return c;
}

TSezione SezioneRettangolare(int b, int h) {
  TSezione s;
  // The report values are in cm, with b/10 folded into the divisors. For example b = 100 and h =
  // 200 give hc = 20, A = 200 cm², J = 20³·100/120 = 6666.7 cm⁴ (that is 10·20³/12) and W =
  // 20²·100/60 = 666.7 cm³.
  const double hc = h / 10.0;
  s.h = Costante(hc);
  s.A = Costante(hc * (b / 10.0));
  s.J = Costante(hc * hc * hc * b / 120);
  s.W = Costante(hc * hc * b / 60);
  // The same rectangle in metres: b/1000 is folded into 12000 and 6000, so I_m = hm³·(b/1000)/12
  // and W_m = hm²·(b/1000)/6.
  const double hm = h / 1000.0;
  s.h_m = Costante(hm);
  s.A_m = Costante(hm * (b / 1000.0));
  s.I_m = Costante(hm * hm * hm * b / 12000);
  s.W_m = Costante(hm * hm * b / 6000);
  return s;
}

// Only the metric functions change; the cm functions keep the section they had.
void ImpostaSezioneMetrica(TSezione &s, double Hfi, double bfi) {
  s.h_m = Costante(Hfi);
  s.A_m = Costante(Hfi * bfi);
  s.I_m = Costante(Hfi * Hfi * Hfi * bfi / 12);
  s.W_m = Costante(Hfi * Hfi * bfi / 6);
}

std::vector<TPezzo> FrecciaConcentrata(double P, double a, double L, const TRigidezze &k) {
  const double E = k.E;
  const double I = k.I;
  const double G = k.G;
  const double As = k.As;
  const double kb = k.kb;
  const double ks = k.ks;
  // On [0, a] the line is kb·P·b·t·(L² − b² − t²)/(6·L·E·I) + ks·P·b·t/(L·G·As). The shear part on
  // [a, L] is ks·P·a·(L − t)/(L·G·As). Both shear parts equal ks·P·a·b/(L·G·As) at t = a, so the
  // two pieces meet.
  const double b = L - a;
  TPezzo sinistro{0, a, {}};
  sinistro.f.K = {0, kb * (P * b * (L * L - b * b) / (6 * L * E * I)) + ks * (P * b / (L * G * As)),
                  0, kb * (-P * b / (6 * L * E * I))};
  TPezzo destro{a, L, {}};
  destro.f.K = {ks * (P * a / (G * As)) - kb * (P * a * a * a / (6 * E * I)),
                kb * (P * a * (2 * L * L + a * a) / (6 * L * E * I)) - ks * (P * a / (L * G * As)),
                kb * (-P * a / (2 * E * I)), kb * (P * a / (6 * L * E * I))};
  return {sinistro, destro};
}

std::vector<TPezzo> FrecciaDistribuita(const TFunzioneLineare &q, double a, double w, double L,
                                       const TRigidezze &k) {
  // Moment of this load alone on the simply supported span.
  TFunzioneLineare t;
  t.K = {0, 1};
  // The load total Q and its first moment about t = 0 give the reactions. For example, a uniform q
  // = 1 over [0, 4] with L = 4 gives Q = 4, RB = 8/4 = 2 and RA = 2.
  const double Q = q.Integrale(a, w);
  const double RB = Prodotto(q, t).Integrale(a, w) / L;
  const double RA = Q - RB;
  TFunzioneLineare M1;
  // M1 = RA·t holds left of the load. M2 subtracts the load's double integral taken from a. M3 =
  // RB·(L − t) holds right of the load, so M returns to zero at L.
  M1.K = {0, RA};
  const TFunzioneLineare M2 = M1.Differenza(IntegraDa(IntegraDa(q, a, 0), a, 0));
  TFunzioneLineare M3;
  M3.K = {RB * L, -RB};

  // Bending: integrated from the left support with zero slope, then corrected by the rigid
  // rotation that brings the right support back to zero.
  const double EI = k.E * k.I;
  TFunzioneLineare phi1, y1, phi2, y2, phi3, y3;
  Integra(M1, EI, 0, 0, 0, phi1, y1);
  // Each segment starts from the slope and deflection at the end of the previous one, so the line
  // and its slope are continuous across a and w.
  Integra(M2, EI, a, phi1.Valuta(a), y1.Valuta(a), phi2, y2);
  Integra(M3, EI, w, phi2.Valuta(w), y2.Valuta(w), phi3, y3);
  TFunzioneLineare rotazione;
  // A linear term leaves y'' unchanged, so the corrected line still satisfies E·I·y'' = −M. It
  // keeps y(0) = 0 and brings y(L) to 0.
  rotazione.K = {0, -y3.Valuta(L) / L};

  const double GAs = k.G * k.As;
  // M is taken by value, so dividing it by G·As does not touch M1, M2 and M3. Each piece is
  // kb·(bending + rotation) + ks·M/(G·As).
  auto Pezzo = [&](double da, double fino, const TFunzioneLineare &y, TFunzioneLineare M) {
    Dividi(M, GAs);
    TFunzioneLineare flessione = Piu(y, rotazione);
    flessione.Scala(k.kb);
    M.Scala(k.ks);
    return TPezzo{da, fino, Piu(flessione, M)};
  };
  std::vector<TPezzo> pezzi;
  // When the load starts at the left support or ends at the right one, the outer piece would have
  // zero length and is not produced.
  if (a > 0) {
    pezzi.push_back(Pezzo(0, a, y1, M1));
  }
  pezzi.push_back(Pezzo(a, w, y2, M2));
  if (w < L) {
    pezzi.push_back(Pezzo(w, L, y3, M3));
  }
  return pezzi;
}

void TDiagrammi::Azzera(double l) {
  V.Azzera(0, l);
  N.Azzera(0, l);
  M.Azzera(0, l);
  y.Azzera(0, l);
}

TCoppia AggiungiCarico(TCarico &q, const TCampata &c, const TRigidezze &k, double gammam,
                       bool frecce, TDiagrammi &d, TReazioni &r) {
  const double Vc = q.ComponenteVerticale();
  const double Hc = q.ComponenteOrizzontale();
  const double X = q.GXY.X;
  const double Y = q.GXY.Y;
  const double L = c.L;
  const double l = c.l;

  // The lever rule gives e, the share of Vc carried by support 2. For example Vc = 10, X − xA = 1
  // and L = 4 give e = 2.5: RA gains 7.5 and RB gains 2.5. A horizontal component at height Y adds
  // the couple Hc·Y, balanced by ∓Hc·Y/L at the supports.
  const double e = Vc * (X - c.xA) / L;
  r.RA += Vc - e;
  r.RB += e;
  r.RA -= Hc * Y / L;
  r.RB += Hc * Y / L;
  r.SH += Hc;

  // The hinge takes the horizontal reaction.
  auto ReazioneOrizzontale = [&]() {
    if (c.statico == 0) {
      // The hinge's +Hc from its centre onwards, together with the load's −Hc from its point
      // onwards, leaves N non-zero only between the hinge and the load.
      Aggiungi(d.N, Hc, c.xA, l, l);
    } else if (c.statico == 1) {
      Aggiungi(d.N, Hc, c.xB, l, l);
    }
  };
  const bool orizzontale = q.IsOrizzontale();

  if (q.IsConcentrato()) {
    if (Vc != 0) {
      // V steps by −Vc at the load, by the reaction Vc − e at xA and by e at xB, so it returns to
      // zero past xB.
      Aggiungi(d.V, -Vc, X, l, l);
      Aggiungi(d.V, Vc - e, c.xA, l, l);
      Aggiungi(d.V, e, c.xB, l, l);
    }
    if (Hc != 0) {
      // The couple's support reactions ∓Hc·Y/L give a constant shear between the supports.
      Aggiungi(d.V, -Hc * Y / L, c.xA, c.xB, l);
      Aggiungi(d.N, -Hc, X, l, l);
      ReazioneOrizzontale();
    }
    // A force on a bearing zone goes straight into the support.
    if (frecce && !orizzontale && !(X < c.la / 1000.0) && !(X > l - c.lb / 1000.0)) {
      // Prepara multiplies the non-fire combination coefficients by gammam; dividing here takes
      // that factor out of the deflection.
      const double P = Vc / gammam;
      const std::vector<TPezzo> pezzi = FrecciaConcentrata(P, X - c.xA, L, k);
      // The pieces are in the local abscissa t = x − xA. Trasla(c.xA) moves each one back to the
      // beam's x before it is added over [xA, X] and over [X, xB].
      TFunzioneLineare f = pezzi[0].f;
      f.Trasla(c.xA);
      Aggiungi(d.y, f, c.xA, X, l);
      f = pezzi[1].f;
      f.Trasla(c.xA);
      Aggiungi(d.y, f, X, c.xB, l);
    }
    return {Hc * Y, X};
  }

  // A rotated system can make the lines of action reach the axis in the reverse order: the
  // load acts over the projected interval taken in increasing order.
  const double lo = std::min(q.ziXYProj, q.zfXYProj);
  const double hi = std::max(q.ziXYProj, q.zfXYProj);
  if (Vc != 0) {
    // On [lo, hi], V follows the running integral of −q taken from lo. Past hi the constant −Vc
    // takes over, together with the reaction steps at the supports.
    Aggiungi(d.V, -Vc, hi, l, l);
    Aggiungi(d.V, Vc - e, c.xA, l, l);
    Aggiungi(d.V, e, c.xB, l, l);
    TFunzioneLineare qv = q.DiagrammaVerticale();
    qv.Scala(-1);
    Aggiungi(d.V, IntegraDa(qv, lo, 0), lo, hi, l);
  }
  if (Hc != 0) {
    Aggiungi(d.V, -Hc * Y / L, c.xA, c.xB, l);
    Aggiungi(d.N, -Hc, hi, l, l);
    ReazioneOrizzontale();
    TFunzioneLineare qh = q.DiagrammaOrizzontale();
    qh.Scala(-1);
    // N is built in the same way from the horizontal intensity, with the hinge reaction added as
    // for a concentrated load.
    Aggiungi(d.N, IntegraDa(qh, lo, 0), lo, hi, l);
  }
  if (frecce && !orizzontale && lo < c.xB) {
    // The part of the load on the span [xA, xB], in the local abscissa t = x − xA. A load that
    // starts on the bearing zone of support 1 acts on the span from xA to its own end.
    const double a = std::max(lo - c.xA, 0.0);
    // For example xA = 0.1 and a load over [0, 3]: lo is below xA, so a = 0 and w = min(max(3 −
    // 0.1, 0), L) = 2.9. A load over [1, 2.5] with L = 4.75 gives a = 0.9 and w = min(0.9 + 1.5,
    // 4.75) = 2.4.
    const double w =
        lo >= c.xA ? std::min(a + std::min(hi - lo, L), L) : std::min(std::max(hi - c.xA, 0.0), L);
    if (w > a) {
      TFunzioneLineare qt = q.DiagrammaVerticale();
      Dividi(qt, gammam);
      // The intensity loses the gammam factor and is moved into t, because FrecciaDistribuita
      // works in the local abscissa.
      qt.Trasla(-c.xA);
      for (const TPezzo &p : FrecciaDistribuita(qt, a, w, L, k)) {
        TFunzioneLineare f = p.f;
        f.Trasla(c.xA);
        // A piece ending at L is mapped to xB itself rather than to xA + L computed again.
        Aggiungi(d.y, f, c.xA + p.da, p.a == L ? c.xB : c.xA + p.a, l);
      }
    }
  }
  return {Hc * Y, X};
}

void IntegraMomento(TDiagrammi &d) {
  d.M.Svuota();
  d.M.funzioni.reserve(d.V.size());
  // M takes V's intervals. Each M piece integrates its V piece from the piece start, with the
  // value the previous M piece reached at its end, so M is continuous and starts at 0.
  d.M.intervalli = d.V.intervalli;
  for (std::size_t i = 0; i < d.V.size(); ++i) {
    const double y0 = i == 0 ? 0.0 : d.M.funzioni[i - 1].Valuta(d.V.intervalli[i - 1].second);
    d.M.funzioni.push_back(IntegraDa(d.V.funzioni[i], d.V.intervalli[i].first, y0));
  }
}

void AggiungiCoppie(std::span<const TCoppia> coppie, double l, TDiagrammi &d) {
  for (const TCoppia &c : coppie) {
    // Couples acting at or past l add nothing. A negative X is cut to 0.
    if (c.HcY != 0 && c.X < l) {
      d.M.AggiungiSuIntervallo(Costante(c.HcY), std::max(c.X, 0.0), l);
    }
  }
}

void RiepilogoReazioni(const TReazioni &r, int statico, TcalcResult_set &risultati) {
  risultati.RAmax = std::max(risultati.RAmax, r.RA);
  risultati.RAmin = std::min(risultati.RAmin, r.RA);
  risultati.RBmax = std::max(risultati.RBmax, r.RB);
  risultati.RBmin = std::min(risultati.RBmin, r.RB);
  risultati.Hmax = std::max(risultati.Hmax, r.SH);
  risultati.Hmin = std::min(risultati.Hmin, r.SH);
  // Only the hinge support's reaction enters the resultant (RA for statico 0, RB for 1). Any other
  // value gives R = 0, so Rr = |SH|.
  const double R = statico == 0 ? r.RA : (statico == 1 ? r.RB : 0.0);
  const double Rr = std::sqrt(r.SH * r.SH + R * R);
  // The update happens only when Rr is strictly larger, so on a tie the earlier combination keeps
  // its angle.
  if (Rr > risultati.Rmax) {
    risultati.Rmax = Rr;
    if (R > 0 && r.SH == 0) {
      risultati.alfaRmax = 90;
    } else if (R == 0 && r.SH > 0) {
      risultati.alfaRmax = 0;
    } else if (R == 0 && r.SH < 0) {
      risultati.alfaRmax = -90;
    } else if (R < 0 && r.SH == 0) {
      risultati.alfaRmax = 180;
    } else {
      // Outside the axis cases the angle is atan2(R, −SH) in degrees: R = 3 and SH = −3 give 45.
      risultati.alfaRmax = RadiantiInGradi(std::atan2(R, -r.SH));
    }
  }
}

} // namespace borvak
