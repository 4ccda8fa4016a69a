/*
 * Supplies the flat beam's part of the run: the nine automatic and two seismic loads built from
 * TDatiTravePiana, the constant rectangular section, the depth check and one minute of the fire
 * loop. The overrides of TCalcoloTravePiana mostly forward to free functions, so the loads and the
 * report's copy can also be computed from plain data. MinutoFuoco reads the member campioni,
 * reazioni and campata of the current combination and overwrites the member sezione, so it runs
 * only after that combination's analysis.
 */
#include "engine/calcola_travepiana.h"

#include <utility>

#include "engine/errore.h"
#include "engine/verifiche.h"
#include "foundations/numfmt.h"

namespace borvak {

std::vector<TCarico> CarichiAutomatici(const TDatiTravePiana &d) {
  const double l = d.l;
  // Millimetres become metres, so the self weight per metre is B·H·pk: a 200 × 450 mm section
  // gives 0.2 · 0.45 = 0.09 m² times pk.
  const double B = d.Bbase / 1000.0;
  const double H = d.H / 1000.0;
  const double b = d.travinter;
  TSistema bordoSuperiore;
  // The wind acts on the top edge, which is the same level Asse returns.
  bordoSuperiore.Ori = {0, d.H / 1000.0};
  auto Vento = [&](const char *nome, const char *acronimo, double p) {
    // Pressure per unit area times the spacing gives a load per metre: b = 2 m and p = 50 daN/m²
    // give 100 daN/m.
    TFunzioneLineare F = Intensita({b * p});
    F.Sys = bordoSuperiore;
    return CaricoAutomatico(nome, "QV", acronimo, "istantaneo", 90, l, F);
  };
  // The order of this list is the list order the header promises: self weight, floor, the four
  // wind loads, then the snow.
  std::vector<TCarico> carichi = {
      CaricoAutomatico("Peso proprio della trave", "G1", "G1T", "permanente", 90, l,
                       Intensita({B * H * d.legno.pk, 0})),
      CaricoAutomatico("Peso del solaio di copertura", "G2", "G2S", "permanente", 90, l,
                       Intensita({b * d.pesoSolaio})),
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

std::vector<TCarico> CarichiSismici(const TDatiTravePiana &d) {
  const double B = d.Bbase / 1000.0;
  const double H = d.H / 1000.0;
  // Both coefficients are zero, so the horizontal seismic load has no intensity; it sits on the
  // top edge at direction 0.
  TFunzioneLineare orizzontale = Intensita({0, 0});
  orizzontale.Sys.Ori = {0, d.H / 1000.0};
  TCarico o = CaricoAutomatico("Sisma Orizzontale", "E0", "E0H", "istantaneo", 0, d.l, orizzontale);
  // The vertical seismic load is a constant 0.007 times the self weight per metre.
  TCarico v = CaricoAutomatico("Sisma Verticale", "E0", "E0V", "istantaneo", 90, d.l,
                               Intensita({0.007 * B * H * d.legno.pk, 0}));
  return {o, v};
}

TCalcoloTravePiana::TCalcoloTravePiana(TDatiTravePiana dati, TTabelleVerifica tabelle)
    : TCalcoloTrave(std::move(tabelle)), dati_(std::move(dati)) {}

// A constant depth makes the top edge horizontal: H = 450 gives y = 0.45.
TFunzioneLineare TCalcoloTravePiana::Asse() const { return Intensita({dati_.H / 1000.0}); }

void TCalcoloTravePiana::ControllaSezione() const {
  // Only positive sizes pass; the upper bound is checked on the depth alone.
  if (dati_.Bbase <= 0 || dati_.H <= 0) {
    Errore("la sezione " + FormatoIntero(dati_.Bbase) + " × " + FormatoIntero(dati_.H) +
           " mm non ha base e altezza positive.");
  }
  if (dati_.H > kSezioneMassima) {
    Errore("l'altezza della sezione (" + FormatoIntero(dati_.H) + " mm) supera il limite di " +
           FormatoIntero(kSezioneMassima) + " mm che il calcolo accetta.");
  }
}

std::vector<TCarico> TCalcoloTravePiana::CarichiAutomatici() const {
  return borvak::CarichiAutomatici(dati_);
}

std::vector<TCarico> TCalcoloTravePiana::CarichiSismici() const {
  return borvak::CarichiSismici(dati_);
}

TSezione TCalcoloTravePiana::Sezione() const { return SezioneRettangolare(dati_.Bbase, dati_.H); }

// This is the rectangle's centre: l = 10 and H = 450 give (5, 0.225).
TPunto TCalcoloTravePiana::Baricentro() const { return {dati_.l / 2, dati_.H / 2000.0}; }

bool TCalcoloTravePiana::MinutoFuoco(int t, double beta) {
  // Setting the charred section overwrites the member sezione, so after the fire loop it no longer
  // holds the uncharred one.
  const TSezioneFuoco s = SezioneCarbonizzata(dati_.Bbase, dati_.H, beta, t);
  ImpostaSezioneMetrica(sezione, s.H, s.b);
  const TResistenzeFuoco f = ResistenzeFuoco(dati_.legno, kfi, s);
  ScansioneMomento(campioni, sezione.W_m, scanFuoco);
  ScansioneTaglio(campioni, sezione.A_m, scanFuoco);
  ScansioneCombinata(campioni, sezione.A_m, sezione.W_m, {f.ft, f.fc, f.fm}, scanFuoco);
  return VerificheFuoco(scanFuoco, reazioni, campata, s, f);
}

bool TCalcoloTravePiana::VerificheSLU(std::size_t c) {
  // The checks read the kmod of combination c and write their rows into risultati under index c.
  return borvak::VerificheSLU(scan, reazioni, campata, dati_.Bbase, dati_.H, dati_.legno,
                              kmodCombinazione[c], static_cast<int>(c), risultati);
}

TcalcResult_set TCalcoloTravePiana::CopiaPerRelazione() const {
  return CopiaRisultatiPerRelazione(risultati, gammam);
}

TcalcResult_set CopiaRisultatiPerRelazione(const TcalcResult_set &risultati, double gammam) {
  TcalcResult_set copia;
  risultati.CopiaIn(copia);
  // Only rows 0 to 6 hold strengths; the deflection rows keep their values.
  copia.DividiValori(0, 6, gammam);
  copia.NumeraDaUno();
  copia.TitoliTravePiana();
  return copia;
}

} // namespace borvak
