/*
 * Verifies one beam. Prepara checks the data, looks up kdef and kmod, builds the list of
 * automatic, user and seismic loads, generates the combinations and multiplies the non-fire
 * coefficients by gammam. Esegui then analyses each combination in index order. Each analysis
 * feeds the envelope collection, the fire loop when the combination is a fire one, and the ULS
 * checks. At the end it pairs the rare and quasi-permanent deflections. The members carichi,
 * coefficienti, famiglie, diagrammi, scan and risultati are written by Prepara and
 * AnalizzaCombinazione and read by the later steps. CompilaRisultati copies the outcome into a
 * shared TRisultatiVerifica. Errors throw ErroreVerifica carrying the beam name.
 */
#include "engine/calcola_trave.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/combinazioni.h"
#include "engine/errore.h"
#include "engine/verifiche.h"
#include "foundations/numfmt.h"

namespace borvak {

namespace {

std::string Metri(double v) { return FormatoGenerale(v) + " m"; }

std::string NomeCarico(const TCarico &q) { return "\"" + q.nome + "\""; }

} // namespace

// An automatic load always spans the whole beam, [0, l], and is flagged as not manual.
TCarico CaricoAutomatico(const char *nome, const char *cat, const char *acronimo,
                         const char *durata, double A, double l, TFunzioneLineare F) {
  TCarico c;
  c.nome = nome;
  c.cat = cat;
  c.acronimo = acronimo;
  c.durata = durata;
  c.A = A;
  c.Zi = 0;
  c.Zf = l;
  c.F = std::move(F);
  c.manuale = false;
  return c;
}

TFunzioneLineare Intensita(std::initializer_list<double> k) {
  TFunzioneLineare f;
  f.K = k;
  return f;
}

// Three uniform snow loads, each with intensity interaxis × snow value: travinter 0.6 and neve[0]
// = 1.2 give 0.72. Above 1000 m altitude the category is QP with medium duration; otherwise it is
// QN with short duration.
std::vector<TCarico> CarichiNeve(const TDatiTrave &d) {
  const double l = d.l;
  const double b = d.travinter;
  const bool oltre1000 = d.altitudineNeve > 1000;
  const std::string N = oltre1000 ? "NEVE (>1000 m. s.l.m.)" : "NEVE (<=1000 m. s.l.m.)";
  const char *Q = oltre1000 ? "QP" : "QN";
  const char *D = oltre1000 ? "media durata" : "breve durata";
  auto Neve = [&](const std::string &suffisso, const char *acronimo, double s) {
    return CaricoAutomatico((N + suffisso).c_str(), Q, acronimo, D, 90, l, Intensita({b * s}));
  };
  return {Neve(", senza vento", "NSV", d.neve[0]), Neve(", con vento, I caso", "NV1", d.neve[1]),
          Neve(", con vento, II caso", "NV2", d.neve[2])};
}

TCalcoloTrave::TCalcoloTrave(TTabelleVerifica tabelle) : tabelle_(std::move(tabelle)) {}

// Errore never returns. Callers such as Prepara dereference a find_if result right after checking
// it against end, which relies on this.
void TCalcoloTrave::Errore(const std::string &causa) const {
  throw ErroreVerifica(Comuni().nome, causa);
}

void TCalcoloTrave::ControllaDati() const {
  const TDatiTrave &d = Comuni();
  // NaN makes every later comparison false, so a non-finite length is caught here before
  // CampataTrave uses it.
  if (!std::isfinite(d.l)) {
    Errore("la lunghezza della trave non è un numero valido.");
  }
  if (d.l > kLunghezzaMassima) {
    Errore("la lunghezza della trave (" + Metri(d.l) + ") supera il limite di " +
           Metri(kLunghezzaMassima) + " che il calcolo accetta.");
  }
  if (d.Bbase > kSezioneMassima) {
    Errore("la base della sezione (" + FormatoIntero(d.Bbase) + " mm) supera il limite di " +
           FormatoIntero(kSezioneMassima) + " mm che il calcolo accetta.");
  }
  if (!std::isfinite(d.travinter) || d.travinter < 0 || d.travinter > kLunghezzaMassima) {
    Errore("l'interasse delle travi (" + Metri(d.travinter) + ") deve essere compreso fra 0 e " +
           Metri(kLunghezzaMassima) + ".");
  }
  if (d.la < 0 || d.lb < 0) {
    Errore("le lunghezze degli appoggi non possono essere negative (appoggio 1: " +
           FormatoIntero(d.la) + " mm, appoggio 2: " + FormatoIntero(d.lb) + " mm).");
  }
  const TCampata c = CampataTrave(d.l, d.la, d.lb, d.statico);
  // The !(L > 0) form also rejects NaN. For example l = 0.3 with la = lb = 400 gives xA = 0.2 and
  // xB = 0.1, so L = −0.1 and the data is rejected.
  if (!(c.L > 0)) {
    Errore("la luce fra i centri degli appoggi (" + Metri(c.L) +
           ") non è positiva: gli appoggi sono più lunghi della trave (" + Metri(d.l) + ").");
  }
  ControllaSezione();
  if (d.statico != 0 && d.statico != 1) {
    Errore("lo schema statico " + FormatoIntero(d.statico) +
           " non è previsto (0 appoggio - carrello, 1 carrello - appoggio).");
  }
  // Prepara later divides the clear span by these denominators.
  if (d.maxuist <= 0 || d.maxufin <= 0) {
    Errore("i limiti di freccia L/" + FormatoIntero(d.maxuist) + " e L/" +
           FormatoIntero(d.maxufin) + " devono avere un denominatore positivo.");
  }
  // The !(x > 0) form makes a NaN factor or modulus fail as well as a zero or negative one.
  if (!(d.legno.gammam > 0) || !(d.legno.E0m > 0) || !(d.legno.Gm > 0)) {
    Errore("il legno \"" + d.legno.classe +
           "\" ha un coefficiente gammam, un modulo elastico E0m o un modulo di taglio Gm non "
           "positivo.");
  }
  if (!(d.legno.beta >= 0)) {
    Errore("il legno \"" + d.legno.classe +
           "\" ha una velocità di carbonizzazione beta negativa (" + FormatoGenerale(d.legno.beta) +
           " mm/min): correggere la classe nell'archivio dei legni.");
  }
  if (tabelle_.gamma.empty()) {
    Errore("non è definito alcun insieme di coefficienti parziali (gamma): impossibile formare "
           "le combinazioni di carico.");
  }
  if (tabelle_.kmod.empty()) {
    Errore("la tabella dei coefficienti kmod è vuota o mancante.");
  }
  if (tabelle_.kdef.empty()) {
    Errore("la tabella dei coefficienti kdef è vuota o mancante.");
  }
}

void TCalcoloTrave::ControllaNumeri(const TCarico &q) const {
  // The && chain means any single non-finite position, rotation, origin coordinate or coefficient
  // is enough to fail the load.
  bool finiti = std::isfinite(q.Zi) && std::isfinite(q.Zf) && std::isfinite(q.A) &&
                std::isfinite(q.F.Sys.Rot) && std::isfinite(q.F.Sys.Ori.X) &&
                std::isfinite(q.F.Sys.Ori.Y);
  for (const double k : q.F.K) {
    finiti = finiti && std::isfinite(k);
  }
  if (!finiti) {
    Errore("il carico " + NomeCarico(q) +
           " ha una posizione, una direzione o un'intensità che non è un numero valido.");
  }
}

void TCalcoloTrave::ControllaCarico(const TCarico &q) const {
  if (!q.IsProiettabile()) {
    Errore(q.MotivoNonProiettabile());
  }
  // The start, end and resultant intersections may lie up to 1 mm outside the beam. With l = 5, a
  // value of 5.0008 passes and 5.002 fails.
  const double tolleranza = 0.001;
  const double l = Comuni().l;
  for (const double x : {q.ziXYProj, q.zfXYProj, q.GXY.X}) {
    if (x < -tolleranza || x > l + tolleranza) {
      Errore("la linea d'azione del carico " + NomeCarico(q) + " incontra l'asse della trave in " +
             Metri(x) + ", fuori dalla trave (da 0 a " + Metri(l) +
             "): correggere la posizione o la direzione del carico.");
    }
  }
}

void TCalcoloTrave::Prepara() {
  // The previous result is dropped first, so a run that throws leaves no stale result behind.
  risultatiVerifica_.reset();
  ControllaDati();
  const TDatiTrave &d = Comuni();

  // Timber factors.
  gammam = d.legno.gammam;
  const auto kdefIt = std::find_if(tabelle_.kdef.begin(), tabelle_.kdef.end(),
                                   [&](const TKdef &r) { return r.id == d.legno.Kdefid; });
  if (kdefIt == tabelle_.kdef.end()) {
    Errore("nessun coefficiente kdef per il materiale del legno \"" + d.legno.classe +
           "\" (Kdefid " + FormatoIntero(d.legno.Kdefid) + ").");
  }
  kdef = *kdefIt;
  const auto kmodIt = std::find_if(tabelle_.kmod.begin(), tabelle_.kmod.end(), [&](const TKmod &r) {
    return r.id == d.legno.Kmodid && r.classeservizio == d.servizio;
  });
  if (kmodIt == tabelle_.kmod.end()) {
    Errore("nessun coefficiente kmod per il legno \"" + d.legno.classe + "\" (Kmodid " +
           FormatoIntero(d.legno.Kmodid) + ") in classe di servizio " + FormatoIntero(d.servizio) +
           ": il materiale non è ammesso in questa classe.");
  }
  kmod = *kmodIt;
  // Service classes 1 to 3 pick indices 0 to 2. Any other value falls back to index 0.
  kdefServizio = kdef.kdef[(d.servizio >= 1 && d.servizio <= 3) ? d.servizio - 1 : 0];

  // The load list: automatic loads, the user's loads, the seismic loads.
  carichi.Svuota();
  for (const TCarico &c : CarichiAutomatici()) {
    carichi.Aggiungi(c);
  }
  for (const TCarico &c : d.carichi) {
    // Every user load is marked manual in the list, whatever flag it carried before.
    carichi.Aggiungi(c).manuale = true;
  }
  for (const TCarico &c : CarichiSismici()) {
    carichi.Aggiungi(c);
  }
  for (const TCarico &c : carichi.Loads) {
    // A number that is not finite would run through every diagram as NaN or infinity, and a
    // NaN never beats a stored ratio: the beam could come out verified.
    ControllaNumeri(c);
    if (RangoDurata(c.durata) < 0) {
      Errore("il carico " + NomeCarico(c) + " ha una durata \"" + c.durata +
             "\" che non è una classe di durata (permanente, lunga durata, media durata, breve "
             "durata, istantaneo).");
    }
    // Permanent (G) and seismic (E) loads are not in the category tables; any other load is
    // combined with its psi factors.
    if (!FamigliaG(c) && !FamigliaE(c) && Psi(tabelle_.categorie, c.cat, 0) == kPsiNonTrovato) {
      Errore("la categoria \"" + c.cat + "\" del carico " + NomeCarico(c) +
             " non esiste nelle tabelle delle categorie di carico (coefficienti psi).");
    }
  }

  // Combinations.
  try {
    TCombinazioni t = GeneraCombinazioni(carichi.Loads, tabelle_.categorie, tabelle_.gamma);
    coefficienti = std::move(t.coefficienti);
    descrizioni = std::move(t.descrizioni);
    famiglie = std::move(t.famiglie);
  } catch (const ErroreVerifica &e) {
    // A generation error is thrown again through Errore, so it carries this beam's name.
    Errore(e.Causa());
  }

  // Result set and deflection limits.
  risultati = TcalcResult_set{};
  risultati.ImpostaRighe(NumeroRighe());
  risultati.Inizializza();
  // The limits use the clear span l − (la + lb)/2000. For example l = 5 with la = lb = 200 gives
  // 4.8, and maxuist 300 gives 0.016 m.
  const double Llimiti = d.l - (d.la + d.lb) / 2000.0;
  risultati.righe[RigaFrecciaIstantanea()].limite = Llimiti / d.maxuist;
  risultati.righe[RigaFrecciaFinale()].limite = Llimiti / d.maxufin;

  // The kmod of each combination, and the load that decides it, are taken from the coefficients
  // before the gammam scaling below.
  KmodCombinazioni(coefficienti, carichi.Loads, kmod, kmodCombinazione, caricoKmod);

  // The user's loads get their labels and their geometry.
  carichi.CalcolaTutti(TSetOfLoads::kModoManuali, Asse());

  kfi = kdef.id == 0 ? 1.25 : 1.15;

  // The unscaled copy is kept for the report. Fire columns keep their own coefficients, while a
  // coefficient of 1.5 in any other column becomes 1.5·1.45 = 2.175 for gammam 1.45.
  // AggiungiCarico and Esegui later divide or pass gammam back.
  coefficientiGenerati = coefficienti;
  for (std::size_t c = 0; c < famiglie.size(); ++c) {
    if (famiglie[c] != FamigliaCombinazione::Fuoco) {
      for (auto &riga : coefficienti.righe) {
        riga[c] *= gammam;
      }
    }
  }

  campata = CampataTrave(d.l, d.la, d.lb, d.statico);
  raccolta_ = TRaccoltaInviluppi(d.l);
  frecceRare.clear();
  frecceQuasiPermanenti.clear();
  // stato stays 1 while the run is in progress; Esegui replaces it with 0 or 2.
  stato = 1;
}

void TCalcoloTrave::AnalizzaCombinazione(std::size_t c) {
  const TDatiTrave &d = Comuni();
  // The same members serve every combination, so the section, scans, reactions and diagrams are
  // reset before each one.
  sezione = Sezione();
  scan.AzzeraScan();
  scanFuoco.AzzeraScan();
  reazioni = TReazioni{};
  diagrammi.Azzera(d.l);

  // The loads are copied from carichi each time, so scaling by coefficienti(j, c) never builds up
  // across combinations. Splitting at sign changes and recomputing the geometry in combination
  // mode follow the scaling.
  carichiCombinazione.Loads = carichi.Loads;
  for (std::size_t j = 0; j < carichiCombinazione.Loads.size(); ++j) {
    carichiCombinazione.Loads[j].F.Scala(coefficienti(j, c));
  }
  carichiCombinazione.DividiCambiSegno();
  carichiCombinazione.CalcolaTutti(TSetOfLoads::kModoCombinazione, Asse());

  const bool rara = famiglie[c] == FamigliaCombinazione::Rara;
  const bool quasiPermanente = famiglie[c] == FamigliaCombinazione::QuasiPermanente;
  TRigidezze k{d.legno.E0m * 100000, sezione.I_m.Valuta(campata.xA), d.legno.Gm * 100000,
               sezione.A_m.Valuta(campata.xA) / 1.2};
  FattoriFreccia(k.kb, k.ks);
  const TPunto G = Baricentro();
  coppie_.clear();
  for (TCarico &q : carichiCombinazione.Loads) {
    // Null loads push no couple, so coppie_ can be shorter than the load list.
    if (q.IsNullo()) {
      continue;
    }
    // A seismic load gets its projection assigned here, so ControllaCarico is not applied to it.
    if (q.IsSismico()) {
      // Seismic actions act at the element's centroid over the whole beam.
      q.ziXYProj = 0;
      q.zfXYProj = d.l;
      q.GXY = G;
    } else {
      ControllaCarico(q);
    }
    // The deflection is needed only where it is checked or kept.
    coppie_.push_back(
        AggiungiCarico(q, campata, k, gammam, rara || quasiPermanente, diagrammi, reazioni));
  }
  // IntegraMomento empties M and rebuilds it from V, so couples added before this call would be
  // lost.
  IntegraMomento(diagrammi);
  AggiungiCoppie(coppie_, d.l, diagrammi);

  Campiona(diagrammi, campioni);
  // The design resistances use this combination's own kmod.
  const TResistenze f = ResistenzeDiProgetto(d.legno, kmodCombinazione[c]);
  ScansioneMomento(campioni, sezione.W_m, scan);
  ScansioneTaglio(campioni, sezione.A_m, scan);
  ScansioneCombinata(campioni, sezione.A_m, sezione.W_m, {f.ft, f.fc, f.fm}, scan,
                     FattoriFlessione(c));
  RiepilogoReazioni(reazioni, d.statico, risultati);

  // Rare combinations are checked for the instantaneous deflection and kept. Quasi-permanent ones
  // are only kept, for FrecciaFinale.
  if (rara) {
    ScansioneFreccia(diagrammi.y, static_cast<int>(c), risultati.righe[RigaFrecciaIstantanea()]);
    frecceRare.push_back(diagrammi.y);
  }
  if (quasiPermanente) {
    frecceQuasiPermanenti.push_back(diagrammi.y);
  }
}

void TCalcoloTrave::CicloFuoco(std::size_t c) {
  const TDatiTrave &d = Comuni();
  // A charring rate of zero chars nothing: every minute would check the same section. A
  // negative one never gets here (ControllaDati).
  const double beta = d.legno.beta > 0 ? d.legno.beta : 0.0;
  // t counts minutes from 1 while MinutoFuoco accepts them. The result row keeps the smallest
  // failure time over all fire combinations, with its combination and check.
  int t = 0;
  for (;;) {
    ++t;
    if (!MinutoFuoco(t, beta)) {
      break;
    }
    // With beta 0 the first accepted minute already ends the loop.
    if (beta == 0 || t >= kMinutiFuocoMassimi) {
      // No check fails within the bound: the combination resists at least that long.
      t = kMinutiFuocoMassimi;
      if (t < risultati.minutiFuoco) {
        risultati.minutiFuoco = t;
        risultati.combFuoco = static_cast<int>(c);
        risultati.verificaFuoco = kFuocoSenzaCedimento;
        risultati.valoreFuoco = 0;
        risultati.limiteFuoco = 0;
        risultati.nomeFuoco = "Nessuna verifica a fuoco fallita entro " +
                              FormatoIntero(kMinutiFuocoMassimi) + " minuti";
        risultati.nomeLimiteFuoco.clear();
        risultati.ascissaFuoco = 0;
      }
      return;
    }
  }
  // Here t is the first minute MinutoFuoco rejected, and scanFuoco holds the check that failed in
  // that minute.
  if (t < risultati.minutiFuoco) {
    risultati.minutiFuoco = t;
    risultati.combFuoco = static_cast<int>(c);
    risultati.verificaFuoco = scanFuoco.codiceVerifica;
    risultati.valoreFuoco = scanFuoco.valoreVerifica;
    risultati.limiteFuoco = scanFuoco.limiteVerifica;
    risultati.nomeFuoco = scanFuoco.nomeVerifica;
    risultati.nomeLimiteFuoco = scanFuoco.nomeLimite;
    risultati.ascissaFuoco = scanFuoco.xVerifica;
  }
}

void TCalcoloTrave::FrecciaFinale() {
  TCarSol y;
  // Every rare line is paired with every quasi-permanent line: 2 rare and 3 quasi-permanent give 6
  // scans of rare + kdef·quasi-permanent. If either list is empty, nothing is scanned.
  for (const TCarSol &rara : frecceRare) {
    for (const TCarSol &permanente : frecceQuasiPermanenti) {
      y = rara;
      for (std::size_t i = 0; i < permanente.size(); ++i) {
        TFunzioneLineare f = permanente.funzioni[i];
        f.Scala(kdefServizio);
        y.AggiungiSuIntervallo(f, permanente.intervalli[i].first, permanente.intervalli[i].second);
      }
      ScansioneFreccia(y, 1, risultati.righe[RigaFrecciaFinale()]);
    }
  }
}

int TCalcoloTrave::Esegui() {
  Prepara();
  for (std::size_t c = 0; c < descrizioni.size(); ++c) {
    AnalizzaCombinazione(c);
    const bool fuoco = famiglie[c] == FamigliaCombinazione::Fuoco;
    // The collection gets the factor that was multiplied into the coefficients (1 for fire, gammam
    // otherwise) and the combination number counted from 1.
    raccolta_.Aggiungi(diagrammi, reazioni, Comuni().statico, famiglie[c], fuoco ? 1.0 : gammam,
                       static_cast<int>(c) + 1);
    if (fuoco) {
      CicloFuoco(c);
    }
    VerificheSLU(c);
  }
  FrecciaFinale();
  // The final deflection is scanned before the overall verdict, which uses the required fire
  // resistance rei.
  stato = risultati.EsitoGlobale(Comuni().rei) ? 0 : 2;
  CompilaRisultati();
  return stato;
}

void TCalcoloTrave::CompilaRisultati() {
  const TDatiTrave &d = Comuni();
  auto r = std::make_shared<TRisultatiVerifica>();
  r->tipo = TipoElemento();
  r->nome = d.nome;
  r->stato = stato;
  r->rei = d.rei;
  r->gammam = gammam;
  r->kdef = kdefServizio;
  r->l = d.l;
  r->copiaRelazione = CopiaPerRelazione();
  const TcalcResult_set &copia = r->copiaRelazione;
  r->esito = copia.EsitoGlobale(d.rei);

  const std::size_t n = copia.righe.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TRigaRisultato &c = copia.righe[i];
    TRigaVerifica v;
    v.titolo = copia.Titolo(i);
    // The last two rows are deflections, the first RigheTensione() rows are stresses, and the rest
    // are utilisations. For example n = 10 with 4 stress rows gives rows 0–3, 4–7 and 8–9.
    v.tipo = i + 2 >= n            ? TipoRiga::Freccia
             : i < RigheTensione() ? TipoRiga::Tensione
                                   : TipoRiga::Utilizzo;
    v.unita = UnitaRiga(v.tipo);
    v.valore = c.valore;
    v.limite = c.limite;
    v.rapporto = c.rapporto;
    v.verificata = c.verificata;
    v.combinazione = c.combinazione;
    // The final deflection (the last row) is governed by a pair of combinations.
    v.conCombinazione = i + 1 != n;
    v.ascissa = c.ascissa;
    r->righe.push_back(std::move(v));
  }

  for (std::size_t k = 0; k < descrizioni.size(); ++k) {
    // caricoKmod holds an index into carichi.Loads, whose order Prepara fixed.
    const auto decisore = static_cast<std::size_t>(caricoKmod[k]);
    r->combinazioni.push_back({famiglie[k], descrizioni[k], kmodCombinazione[k],
                               carichi.Loads[decisore].acronimo, decisore});
  }
  r->carichi = carichi.Loads;
  r->coefficienti = coefficientiGenerati;
  r->gamma = tabelle_.gamma;
  r->recordKmod = kmod;
  r->recordKdef = kdef;
  r->sezione = Sezione();

  r->reazioni = raccolta_.Reazioni();
  // distanza is copied only when the result set recorded a value.
  if (copia.distanza != kNessunValore) {
    r->distanza = copia.distanza;
  }
  r->combDistanza = static_cast<int>(copia.combDistanza);

  TFuocoVerifica &f = r->fuoco;
  // A fire analysis counts as done when some minute was recorded. Otherwise minuti is reported as
  // 0.
  f.analizzato = copia.minutiFuoco != kNessunValore;
  f.senzaCedimento = f.analizzato && copia.verificaFuoco == kFuocoSenzaCedimento;
  f.minuti = f.analizzato ? copia.minutiFuoco : 0;
  f.richiesti = d.rei;
  f.verificata = copia.minutiFuoco >= d.rei;
  f.combinazione = copia.combFuoco;
  f.verifica = copia.verificaFuoco;
  f.valore = copia.valoreFuoco;
  f.limite = copia.limiteFuoco;
  f.nome = copia.nomeFuoco;
  f.nomeLimite = copia.nomeLimiteFuoco;
  f.ascissa = copia.ascissaFuoco;

  r->inviluppi = raccolta_.Inviluppi();
  r->residui = raccolta_.Residui();
  risultatiVerifica_ = std::move(r);
}

} // namespace borvak
