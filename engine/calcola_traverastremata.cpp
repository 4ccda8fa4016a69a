/*
 * Supplies the tapered beam's part of the run, where the depth grows linearly from H1 at x = 0 to
 * H2 at x = l. Because of that, the section functions, the self weight, the seismic load and the
 * fire strengths are polynomials or functions of x, not constants. Free functions compute them
 * from plain data, together with the deflection factors, the factors kl and kp of the slope and
 * the bending factors of the tapered edge. The overrides of TCalcoloTraveRastremata forward to
 * these functions. VerificheSLU and MinutoFuoco read the scan, the reactions and the span of the
 * current combination and fill rows 3 to 10.
 */
#include "engine/calcola_traverastremata.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "foundations/numfmt.h"
#include "foundations/utils.h"

namespace borvak {

double AltezzaRastremata(const TDatiTraveRastremata &d, double x) {
  // The depth in metres at x: H1 = 300, H2 = 600 and l = 10 give 0.3 + 0.03·5 = 0.45 at x = 5.
  return d.H1 / 1000.0 + (d.H2 - d.H1) / (1000.0 * d.l) * x;
}

namespace {

/// The coefficients of (c0 + c1·x)²·m/q and (c0 + c1·x)³·m/q, the constant term first; each
/// coefficient in the order of operations of a constant section (c0·c0·m/q).
TFunzioneLineare Quadrato(double c0, double c1, double m, double q) {
  // This is the expansion of (c0 + c1·x)²·m/q: with m = b and q = 6 it is the section modulus
  // b·h²/6.
  return Intensita({c0 * c0 * m / q, 2 * c0 * c1 * m / q, c1 * c1 * m / q});
}
TFunzioneLineare Cubo(double c0, double c1, double m, double q) {
  return Intensita({c0 * c0 * c0 * m / q, 3 * c0 * c0 * c1 * m / q, 3 * c0 * c1 * c1 * m / q,
                    c1 * c1 * c1 * m / q});
}

/// The analysis functions of the section of depth a + s·x (m) and width b (m).
void SezioneMetrica(TSezione &z, double a, double s, double b) {
  // Depth, area b·h, inertia b·h³/12 and modulus b·h²/6, all in metres.
  z.h_m = Intensita({a, s});
  z.A_m = Intensita({a * b, s * b});
  z.I_m = Cubo(a, s, b, 12);
  z.W_m = Quadrato(a, s, b, 6);
}

} // namespace

TSezione SezioneRastremata(int Bbase, int H1, int H2, double l) {
  TSezione z;
  const double B = Bbase;
  // These functions are in centimetres: depths are divided by 10, and J and W use 120 = 10·12 and
  // 60 = 10·6 on the width in mm. B = 200 and H1 = 300 give an area of 30 · 20 = 600 cm² at x = 0.
  const double c0 = H1 / 10.0;
  const double c1 = (H2 - H1) / (10.0 * l);
  z.h = Intensita({c0, c1});
  z.A = Intensita({c0 * (B / 10.0), c1 * (B / 10.0)});
  z.J = Cubo(c0, c1, B, 120);
  z.W = Quadrato(c0, c1, B, 60);
  // These are the metric twins: 12000 = 1000·12 and 6000 = 1000·6 turn the width into metres.
  const double a = H1 / 1000.0;
  const double s = (H2 - H1) / (1000.0 * l);
  z.h_m = Intensita({a, s});
  z.A_m = Intensita({a * (B / 1000.0), s * (B / 1000.0)});
  z.I_m = Cubo(a, s, B, 12000);
  z.W_m = Quadrato(a, s, B, 6000);
  return z;
}

double SezioneRastremataCarbonizzata(TSezione &z, int Bbase, int H1, int H2, double l, double beta,
                                     int t) {
  // The same 2·beta·t is taken off the width and off the depth at every x, so the slope of the
  // depth is unchanged. beta = 0.7 and t = 30 give d = 42, so a width of 200 becomes 0.158 m.
  const double d = 2 * beta * t;
  const double b = (Bbase - d) / 1000;
  SezioneMetrica(z, (H1 - d) / 1000, (H2 - H1) / (1000.0 * l), b);
  return b;
}

TPunto BaricentroRastremata(int H1, int H2, double l) {
  const double h1 = H1;
  const double h2 = H2;
  // This is the centroid of the trapezoidal side view: x = l(2h2 + h1)/(3(h1 + h2)) and y = (h1² +
  // h1h2 + h2²)/(3(h1 + h2)). Equal depths of 450 give (l/2, 0.225), the flat beam's point.
  const double a = (h1 + h2) / 1000;
  return {(2 * h2 / 1000 + h1 / 1000) * l / (3 * a),
          (a * a - h1 * h2 / 1e6) / (3 * (h1 + h2) / 1000)};
}

TFattoriRastremata FattoriRastremata(double alfa) {
  TFattoriRastremata f;
  // t = 0.1 gives kl = 1 + 0.14 + 0.054 = 1.194 and kp = 0.02. A slope of 0 gives kl = 1 and kp =
  // 0.
  f.t = TanGradi(alfa);
  f.kl = 1 + 1.4 * f.t + 5.4 * (f.t * f.t);
  f.kp = 0.2 * f.t;
  return f;
}

TFattoriFlessione FattoriBordoRastremato(double t, double fm, double fv, double fc90, double ft90) {
  const double t2 = t * t;
  // The first factor uses 1.5·fv and fc90, for the positive moment. The second uses 0.75·fv and
  // ft90, for the negative one. Both are 1 at t = 0.
  const double vc = fm * t / (1.5 * fv);
  const double c90 = fm * t2 / fc90;
  const double vt = fm * t / (0.75 * fv);
  const double t90 = fm * t2 / ft90;
  return {1 / std::sqrt(1 + vc * vc + c90 * c90), 1 / std::sqrt(1 + vt * vt + t90 * t90)};
}

void FattoriFrecciaRastremata(const TDatiTraveRastremata &dati, double &kb, double &ks) {
  const TCampata c = CampataTrave(dati.l, dati.la, dati.lb, dati.statico);
  // d is the depth ratio between the bearing points xB and xA. d = 1 gives kb = ks = 1, as for a
  // constant depth. d = 2 gives kb = 1/(1.7 + 0.6) ≈ 0.435 and ks = 2/(1 + 1.587) ≈ 0.773.
  const double d = AltezzaRastremata(dati, c.xB) / AltezzaRastremata(dati, c.xA);
  kb = 1 / (0.85 * d + 0.15 * (d * d));
  ks = 2 / (1 + std::pow(d, 2.0 / 3.0));
}

std::vector<TCarico> CarichiAutomatici(const TDatiTraveRastremata &d) {
  const double l = d.l;
  const double B = d.Bbase / 1000.0;
  const double b = d.travinter;
  const double w1 = B * (d.H1 / 1000.0) * d.legno.pk;
  const double w2 = B * (d.H2 / 1000.0) * d.legno.pk;
  TFunzioneLineare pesoProprio;
  // The self weight varies along the line through (0, w1) and (l, w2), following the depth.
  pesoProprio.PerDuePunti({0, w1}, {l, w2});
  pesoProprio.AzzeraSistema();
  // The wind pressure acts perpendicular to the sloping top edge, over its whole length.
  TSistema bordoSuperiore;
  bordoSuperiore.Ori = {0, d.H1 / 1000.0};
  bordoSuperiore.Rot = d.alfa;
  const double dh = (d.H2 - d.H1) / 1000.0;
  // The wind loads span the sloping edge, not the horizontal length: l = 10 and dh = 0.3 give
  // about 10.0045 m.
  const double lunghezzaBordo = std::sqrt(l * l + dh * dh);
  auto Vento = [&](const char *nome, const char *acronimo, double p) {
    TFunzioneLineare F = Intensita({b * p});
    F.Sys = bordoSuperiore;
    return CaricoAutomatico(nome, "QV", acronimo, "istantaneo", 90, lunghezzaBordo, F);
  };
  // The floor's weight per unit area of the sloping roof, on the spacing of the beams, per
  // metre of horizontal projection.
  std::vector<TCarico> carichi = {
      CaricoAutomatico("Peso proprio della trave", "G1", "G1T", "permanente", 90, l, pesoProprio),
      CaricoAutomatico("Peso del solaio di copertura", "G2", "G2S", "permanente", 90, l,
                       Intensita({b * d.pesoSolaio / CosGradi(d.alfa)})),
      Vento("Vento sx, comb. 1", "VS1", d.vento[0]),
      Vento("Vento dx, comb. 1", "VD1", d.vento[1]),
      Vento("Vento sx, comb. 2", "VS2", d.vento[2]),
      Vento("Vento dx, comb. 2", "VD2", d.vento[3])};
  // The three snow loads come last, making nine.
  for (TCarico &c : CarichiNeve(d)) {
    carichi.push_back(std::move(c));
  }
  return carichi;
}

std::vector<TCarico> CarichiSismici(const TDatiTraveRastremata &d) {
  const double B = d.Bbase / 1000.0;
  const double w1 = B * (d.H1 / 1000.0) * d.legno.pk;
  const double w2 = B * (d.H2 / 1000.0) * d.legno.pk;
  // The horizontal seismic load has zero intensity. Both seismic directions are shifted by −alfa,
  // which gives 0 and 90, as for the flat beam, when alfa = 0.
  TFunzioneLineare orizzontale = Intensita({0, 0});
  orizzontale.Sys.Ori = {0, d.H1 / 1000.0};
  orizzontale.Sys.Rot = d.alfa;
  TFunzioneLineare verticale;
  // The vertical seismic load is 0.007 times the self weight, linear from w1 to w2.
  verticale.PerDuePunti({0, 0.007 * w1}, {d.l, 0.007 * w2});
  verticale.AzzeraSistema();
  return {
      CaricoAutomatico("Sisma Orizzontale", "E0", "E0H", "istantaneo", -d.alfa, d.l, orizzontale),
      CaricoAutomatico("Sisma Verticale", "E0", "E0V", "istantaneo", 90 - d.alfa, d.l, verticale)};
}

TCalcoloTraveRastremata::TCalcoloTraveRastremata(TDatiTraveRastremata dati,
                                                 TTabelleVerifica tabelle)
    : TCalcoloTrave(std::move(tabelle)), dati_(std::move(dati)) {}

TFunzioneLineare TCalcoloTraveRastremata::Asse() const {
  TFunzioneLineare asse;
  // The top edge runs from H1 at x = 0 to H2 at x = l, in metres.
  asse.PerDuePunti({0, dati_.H1 / 1000.0}, {dati_.l, dati_.H2 / 1000.0});
  asse.AzzeraSistema();
  return asse;
}

void TCalcoloTraveRastremata::ControllaSezione() const {
  const TDatiTraveRastremata &d = dati_;
  if (d.Bbase <= 0 || d.H1 <= 0 || d.H2 <= 0) {
    Errore("la sezione di base " + FormatoIntero(d.Bbase) + " mm e altezze " + FormatoIntero(d.H1) +
           " e " + FormatoIntero(d.H2) + " mm non ha base e altezze positive.");
  }
  if (d.H1 > kSezioneMassima || d.H2 > kSezioneMassima) {
    Errore("le altezze della sezione (" + FormatoIntero(d.H1) + " e " + FormatoIntero(d.H2) +
           " mm) superano il limite di " + FormatoIntero(kSezioneMassima) +
           " mm che il calcolo accetta.");
  }
  // The floor's weight is divided by the cosine of the slope and the checks need its tangent.
  if (!std::isfinite(d.alfa) || CosGradi(d.alfa) == 0) {
    Errore("l'inclinazione dell'estradosso (" + FormatoGenerale(d.alfa) +
           " gradi) è verticale o non valida: la trave non si può calcolare.");
  }
}

std::vector<TCarico> TCalcoloTraveRastremata::CarichiAutomatici() const {
  return borvak::CarichiAutomatici(dati_);
}

std::vector<TCarico> TCalcoloTraveRastremata::CarichiSismici() const {
  return borvak::CarichiSismici(dati_);
}

TSezione TCalcoloTraveRastremata::Sezione() const {
  return SezioneRastremata(dati_.Bbase, dati_.H1, dati_.H2, dati_.l);
}

TPunto TCalcoloTraveRastremata::Baricentro() const {
  return BaricentroRastremata(dati_.H1, dati_.H2, dati_.l);
}

void TCalcoloTraveRastremata::FattoriFreccia(double &kb, double &ks) const {
  FattoriFrecciaRastremata(dati_, kb, ks);
}

TFattoriFlessione TCalcoloTraveRastremata::FattoriFlessione(std::size_t c) const {
  // These are the same edge factors VerificheSLU uses, taken with the kmod of combination c.
  const TResistenze f = ResistenzeDiProgetto(dati_.legno, kmodCombinazione[c]);
  return FattoriBordoRastremato(FattoriRastremata(dati_.alfa).t, f.fm, f.fv, f.fc90, f.ft90);
}

namespace {

/// The largest bending stress of either sign and where it was found: the positive one when the
/// two are equal in size.
struct TSigmaStella {
  double valore = 0;
  double x = 0;
  bool positivo = true;
};
TSigmaStella SigmaStella(const TCalcResult_temp &s) {
  // The >= makes a tie positive: sigmaMax = 5 and sigmaMin = −5 give 5 at xSigmaMax.
  const bool positivo = std::fabs(s.sigmaMax) >= std::fabs(s.sigmaMin);
  return {std::max(std::fabs(s.sigmaMax), std::fabs(s.sigmaMin)),
          positivo ? s.xSigmaMax : s.xSigmaMin, positivo};
}

} // namespace

bool TCalcoloTraveRastremata::VerificheSLU(std::size_t c) {
  const TDatiTraveRastremata &d = dati_;
  const int ci = static_cast<int>(c);
  const TResistenze f = ResistenzeDiProgetto(d.legno, kmodCombinazione[c]);
  const TFattoriRastremata r = FattoriRastremata(d.alfa);
  const TFattoriFlessione km = FattoriBordoRastremato(r.t, f.fm, f.fv, f.fc90, f.ft90);
  // tutte starts from the shear and bearing rows; each later row can only lower it.
  bool tutte = VerificheTaglioEAppoggi(scan, reazioni, campata, d.Bbase, f, ci, risultati);
  auto Riga = [&](std::size_t i, double valore, double limite, double x) {
    // A value equal to its limit passes. AggiornaRiga runs whatever the result, so every row is
    // written.
    const bool ok = valore <= limite;
    tutte = tutte && ok;
    AggiornaRiga(risultati.righe[i], valore, limite, ok, ci, x);
  };
  // The tapered edge: compression from a positive moment, tension from a negative one.
  if (scan.sigmaMax > 0) {
    // Row 3 is written only when a positive moment stresses the section, so otherwise it keeps
    // what it holds.
    Riga(3, scan.sigmaMax, f.fm * km.pos, scan.xSigmaMax);
  }
  if (scan.sigmaMin < 0) {
    Riga(4, std::fabs(scan.sigmaMin), f.fm * km.neg, scan.xSigmaMin);
  }
  // The straight edge: the longitudinal stress and the stress perpendicular to the grain.
  const TSigmaStella s = SigmaStella(scan);
  // Rows 5 and 6 use the larger stress of either sign, scaled by kl and kp.
  Riga(5, r.kl * s.valore, f.fm, s.x);
  Riga(6, r.kp * s.valore, f.ft90, s.x);
  // The combined checks are called before the &&, so rows 7 onward are written even after an
  // earlier failure.
  tutte = VerificheCombinate(scan, ci, 7, risultati) && tutte;
  // Lateral stability with the mean depth.
  AggiornaDistanza(campata, (d.H1 + d.H2) / 2000.0, d.Bbase / 1000.0, d.legno, s.valore / f.fm, ci,
                   risultati);
  // The stability row written just above does not enter the result.
  return tutte;
}

bool VerificheFuocoRastremata(TCalcResult_temp &s, const TReazioni &reazioni,
                              const TCampata &campata, double b,
                              const std::function<TResistenzeFuoco(double)> &In,
                              const TFattoriRastremata &r, const TFattoriFlessione &km) {
  // The fire checks stop at the first failure and return what FuocoFallito returns. Each strength
  // is taken at the x of the stress it limits, because it changes with the depth.
  if (!VerificheFuocoTaglioEAppoggi(s, reazioni, campata, b, In(s.xTauMax).fv, In(campata.xA).fc90,
                                    In(campata.xB).fc90)) {
    return false;
  }
  if (s.sigmaMax > 0) {
    // km is built from kfi in MinutoFuoco, not from the combination's kmod.
    const double limite = In(s.xSigmaMax).fm * km.pos;
    if (s.sigmaMax > limite) {
      return FuocoFallito(s, 3, "Momento flettente positivo per verifica locale dell'estradosso",
                          "fmd/fmadd_pos", s.sigmaMax, limite, s.xSigmaMax);
    }
  }
  if (s.sigmaMin < 0) {
    const double limite = In(s.xSigmaMin).fm * km.neg;
    if (std::fabs(s.sigmaMin) > limite) {
      return FuocoFallito(s, 4, "Momento flettente negativo per verifica locale dell'estradosso",
                          "fmd/fmadd_neg", std::fabs(s.sigmaMin), limite, s.xSigmaMin);
    }
  }
  const TSigmaStella stella = SigmaStella(s);
  const double fmStella = In(stella.x).fm;
  if (r.kl * stella.valore > fmStella) {
    return FuocoFallito(
        s, 5,
        stella.positivo ? "Momento flettente positivo per tensioni longitudinali all'intradosso"
                        : "Momento flettente negativo per tensioni longitudinali all'intradosso",
        "fmd", r.kl * stella.valore, fmStella, stella.x);
  }
  // Row 6 is checked for each sign separately, negative first, while VerificheSLU uses the larger
  // stress. Only the first failure is recorded.
  if (s.sigmaMin < 0) {
    const double valore = r.kp * std::fabs(s.sigmaMin);
    const double limite = In(s.xSigmaMin).ft90;
    if (valore > limite) {
      return FuocoFallito(s, 6, "Momento flettente negativo per verifica locale dell'intradosso",
                          "ft90d", valore, limite, s.xSigmaMin);
    }
  }
  if (s.sigmaMax > 0) {
    const double valore = r.kp * s.sigmaMax;
    const double limite = In(s.xSigmaMax).ft90;
    if (valore > limite) {
      return FuocoFallito(s, 6, "Momento flettente positivo per verifica locale dell'intradosso",
                          "ft90d", valore, limite, s.xSigmaMax);
    }
  }
  // The combined utilisations fail above 1 and go to rows 7 to 10, in this order.
  const struct {
    double K;
    double x;
    const char *nome;
  } combinate4[4] = {{s.pressoPos, s.xPressoPos, "PressoInflessione m+"},
                     {s.pressoNeg, s.xPressoNeg, "PressoInflessione m-"},
                     {s.tensioPos, s.xTensioPos, "TensioInflessione m+"},
                     {s.tensioNeg, s.xTensioNeg, "TensioInflessione m-"}};
  for (int i = 0; i < 4; ++i) {
    if (combinate4[i].K > 1) {
      return FuocoFallito(s, 7 + i, combinate4[i].nome, "1", combinate4[i].K, 1, combinate4[i].x);
    }
  }
  return true;
}

bool TCalcoloTraveRastremata::MinutoFuoco(int t, double beta) {
  const TDatiTraveRastremata &d = dati_;
  const double b = SezioneRastremataCarbonizzata(sezione, d.Bbase, d.H1, d.H2, d.l, beta, t);
  // h is a local copy, and the lambdas below take it by reference. They are used only within this
  // call.
  const TFunzioneLineare h = sezione.h_m;
  // The fire strengths depend on the perimeter-to-area ratio of the section at x.
  const std::function<TResistenzeFuoco(double)> In = [&](double x) {
    return ResistenzeFuoco(d.legno, kfi, {h.Valuta(x), b});
  };
  // kfi takes the place of kmod, so km is the same along the whole beam.
  const TResistenze f0 = ResistenzeDiProgetto(d.legno, kfi);
  const TFattoriRastremata r = FattoriRastremata(d.alfa);
  const TFattoriFlessione km = FattoriBordoRastremato(r.t, f0.fm, f0.fv, f0.fc90, f0.ft90);
  TCalcResult_temp &s = scanFuoco;
  ScansioneMomento(campioni, sezione.W_m, s);
  ScansioneTaglio(campioni, sezione.A_m, s);
  TResistenzeLungo combinate;
  combinate.in = [&](const double *x, std::size_t n, TResistenzeCombinate *f) {
    // The buffer is reused across calls on the same thread; it is resized to n each time and holds
    // the depths at the n points.
    thread_local std::vector<double> hx;
    hx.resize(n);
    ValutaCampioni(h, x, hx.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      f[i] = ResistenzeFuocoCombinate(d.legno, kfi, hx[i], b);
    }
  };
  // The strengths grow with the depth, which is linear in x: over a stretch they are least at
  // one of its ends (an allowance covers the rounding; none where the section is gone).
  combinate.minime = [&](double x0, double x1) {
    // The !(> 0) form also catches NaN: a depth or width that is gone gives zero strengths.
    if (!(h.Valuta(x0) > 0) || !(h.Valuta(x1) > 0) || !(b > 0)) {
      return TResistenzeCombinate{};
    }
    const TResistenzeCombinate a = ResistenzeFuocoCombinate(d.legno, kfi, h.Valuta(x0), b);
    const TResistenzeCombinate z = ResistenzeFuocoCombinate(d.legno, kfi, h.Valuta(x1), b);
    // The factor 1 − 1e-9 lowers each minimum slightly, so that rounding cannot make the minimum
    // exceed a strength inside the stretch.
    return TResistenzeCombinate{std::min(a.ft, z.ft) * (1 - 1e-9),
                                std::min(a.fc, z.fc) * (1 - 1e-9),
                                std::min(a.fm, z.fm) * (1 - 1e-9)};
  };
  ScansioneCombinata(campioni, sezione.A_m, sezione.W_m, combinate, s, km);

  return VerificheFuocoRastremata(s, reazioni, campata, b, In, r, km);
}

TcalcResult_set TCalcoloTraveRastremata::CopiaPerRelazione() const {
  return CopiaRisultatiTraveRastremata(risultati, gammam);
}

TcalcResult_set CopiaRisultatiTraveRastremata(const TcalcResult_set &risultati, double gammam) {
  TcalcResult_set copia;
  risultati.CopiaIn(copia);
  // Rows 0 to 10 hold the strength checks of the tapered beam.
  copia.DividiValori(0, 10, gammam);
  copia.NumeraDaUno();
  copia.TitoliTraveRastremata();
  return copia;
}

} // namespace borvak
