/*
 * Turns a beam's check results into two PDF reports, a full one and a short one, by filling a
 * report model. TRelazioneTrave owns six data tables linked by name to its report project at
 * construction; PreparaDati copies the results gathered by DatiRelazione and fills those tables,
 * then Costruisci fills the model twice through Riempi, once with every chapter and once with the
 * verification page alone, writing each to a fresh file. PreparaDati must run before Costruisci,
 * which refuses otherwise. Flat and tapered beams share the code, branching on tipo_.rastremata
 * and static-casting the element to the matching type.
 */
#include "reports/relazione_trave.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"
#include "model/cartellelavoro.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "reports/disegni.h"
#include "reports/giudizio.h"
#include "reports/immagine.h"

namespace borvak {

using report::TComponente;
using report::TTabellaDati;

// Built on the first call and returned by reference, so every report of this kind reads the same
// constants.
const TTipoRelazione &TTipoRelazione::TravePiana() {
  static const TTipoRelazione t{"200", "travepiana.rav", "Travepiana", "Ver", "Ver", 7, false};
  return t;
}

const TTipoRelazione &TTipoRelazione::TraveRastremata() {
  static const TTipoRelazione t{"100", "traverastremata.rav", "TraveRastremata", "ver", "Ver", 11,
                                true};
  return t;
}

namespace {

std::string F(double v, int p, int d) { return FormatoF(v, p, d); }
std::string E(double v, int p, int x) { return FormatoE(v, p, x); }
std::string I(long long v) { return FormatoIntero(v); }

// A coefficient past the end reads as zero, so a constant function asked for its slope (index 1)
// gives 0 instead of reading out of range.
double Coefficiente(const TFunzioneLineare &f, std::size_t i) {
  return i < f.K.size() ? f.K[i] : 0.0;
}

// The first load with this acronym that was not entered by hand, or nullptr; manual loads are
// skipped even when they share the acronym.
const TCarico *CaricoDi(const TSetOfLoads &carichi, std::string_view acronimo) {
  for (const TCarico &q : carichi.Loads) {
    if (q.acronimo == acronimo && !q.manuale) {
      return &q;
    }
  }
  return nullptr;
}

/// The combination table: four fixed columns and one coefficient column per load.
TTabellaDati TabellaCombinazioni(const std::vector<std::string> &colonne) {
  // The coefficient columns begin at index 4; CombinazioniSezione reads column 4 + m for the m-th
  // load and relies on these four coming first, in this order.
  std::vector<TTabellaDati::TColonna> c{{"id", 0}, {"desc", 600}, {"kmoddef", 3}, {"kmodvalue", 0}};
  for (const std::string &nome : colonne) {
    c.push_back({nome, 4});
  }
  return TTabellaDati(std::move(c));
}

} // namespace

std::string NomeRelazione(const std::filesystem::path &cartella) {
  // Shared by all calls, so each attempt, in this call or any other, tries a name not tried
  // before.
  static std::atomic<unsigned long> contatore{0};
  const std::time_t adesso = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm t{};
  localtime_r(&adesso, &t);
  char stampa[32];
  // Two digits each of year, month, day, hour, minute and second, in that order.
  std::snprintf(stampa, sizeof stampa, "%02d%02d%02d%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  // Returns the first name for which neither the long (lr) nor the short (sr) file exists in the
  // folder; an error while checking counts as absent.
  for (;;) {
    const std::string nome = "bvtr" + std::string(stampa) + "_" + std::to_string(++contatore);
    std::error_code ec;
    if (!std::filesystem::exists(cartella / (nome + "lr"), ec) &&
        !std::filesystem::exists(cartella / (nome + "sr"), ec)) {
      return nome;
    }
  }
}

TRelazioneTrave::TRelazioneTrave(const TTipoRelazione &tipo)
    : tipo_(tipo), gamma_({{"nome_gamma", 4}, {"gg1", 5}, {"gg2", 5}, {"gg3", 5}}),
      categorie_({{"categoria", 2}, {"psi0", 5}, {"psi1", 5}, {"psi2", 5}}),
      sistemi_({{"nome", 50}, {"acronimo", 5}, {"x", 10}, {"y", 10}, {"rot", 10}}),
      distribuiti_({{"nome", 100},
                    {"categoria", 2},
                    {"classedurata", 12},
                    {"acronimo", 3},
                    {"sistema", 5},
                    {"alfa", 5},
                    {"equazione_nome", 6},
                    {"equazione_exp", 50},
                    {"zi", 0},
                    {"zf", 0}}),
      concentrati_({{"nome", 100},
                    {"categoria", 2},
                    {"classedurata", 12},
                    {"acronimo", 3},
                    {"sistema", 5},
                    {"zp", 0},
                    {"alfa", 0},
                    {"modulo", 0}}) {
  // Each table is reachable from the model as RVDC_<table>_ plus the kind's suffix; the data views
  // made in Carichi, Coefficienti and CombinazioniSezione name these same connections.
  const std::string &s = tipo_.suffisso;
  progetto_.Collega("RVDC_gamma_" + s, &gamma_);
  progetto_.Collega("RVDC_categorie_" + s, &categorie_);
  progetto_.Collega("RVDC_sistemi_" + s, &sistemi_);
  progetto_.Collega("RVDC_distribuiti_" + s, &distribuiti_);
  progetto_.Collega("RVDC_concentrati_" + s, &concentrati_);
  // combinazioni_ has no columns yet; PreparaDati rebuilds it with one column per load and links
  // it again.
  progetto_.Collega("RVDC_combinazioni_" + s, &combinazioni_);
}

void TRelazioneTrave::SvuotaTabelle() {
  for (TTabellaDati *t :
       {&gamma_, &categorie_, &sistemi_, &distribuiti_, &concentrati_, &combinazioni_}) {
    // Only rows are emptied; combinazioni_ is replaced whole in PreparaDati.
    t->Svuota();
  }
}

namespace {

// Copies the abscissae, both envelope curves and their extremes (value, abscissa, combination)
// into one diagram for DisegnaInviluppi.
TDiagrammaInviluppo Inviluppo(const std::string &titolo, const std::string &simbolo,
                              const std::string &unita, const std::vector<double> &x,
                              const std::vector<double> &minimo, const std::vector<double> &massimo,
                              const TEstremo &emin, const TEstremo &emax) {
  TDiagrammaInviluppo d;
  d.titolo = titolo;
  d.simbolo = simbolo;
  d.unita = unita;
  d.x = x;
  d.minimo = minimo;
  d.massimo = massimo;
  d.estremoMinimo = {emin.valore, emin.ascissa, emin.combinazione};
  d.estremoMassimo = {emax.valore, emax.ascissa, emax.combinazione};
  return d;
}

} // namespace

TDatiRelazione DatiRelazione(const TRisultatiVerifica &r, std::span<const TPsiper> categorie) {
  TDatiRelazione d;
  d.risultati = r.copiaRelazione;
  // The reactions printed are the design reactions: each combination's own, without the
  // timber's gammam that the engine's running summary carries.
  d.risultati.RAmax = r.reazioni.RAmax;
  d.risultati.RAmin = r.reazioni.RAmin;
  d.risultati.RBmax = r.reazioni.RBmax;
  d.risultati.RBmin = r.reazioni.RBmin;
  d.risultati.Hmax = r.reazioni.Hmax;
  d.risultati.Hmin = r.reazioni.Hmin;
  d.risultati.Rmax = r.reazioni.Rmax;
  d.risultati.alfaRmax = r.reazioni.alfaRmax;
  // gammam travels with the data so that PreparaDati can divide the strength rows of a result set
  // not yet prepared.
  d.gammam = r.gammam;
  // One entry per combination in each list, in the engine's order, so index k of descriptions,
  // kmod values and kmod loads refers to the same combination.
  for (const TCombinazioneVerifica &c : r.combinazioni) {
    d.descrizioni.push_back(c.descrizione);
    d.kmodCombinazione.push_back(c.kmod);
    d.caricoKmod.push_back(static_cast<int>(c.indiceCaricoKmod));
  }
  d.carichi.Loads = r.carichi;
  d.coefficienti = r.coefficienti;
  d.gamma = r.gamma;
  d.categorie.assign(categorie.begin(), categorie.end());
  d.kmod = r.recordKmod;
  d.kdef = r.recordKdef;
  d.kdefServizio = r.kdef;
  d.sezione = r.sezione;
  const TInviluppi &v = r.inviluppi;
  // Without abscissae no diagram is made and momentoMassimo stays empty; Verifiche then hides the
  // diagram band and Programma the manual comparison.
  if (!v.x.empty()) {
    d.diagrammi.push_back(Inviluppo("Taglio V [daN] — combinazioni SLU", "V", "daN", v.x, v.Vmin,
                                    v.Vmax, v.estremoVmin, v.estremoVmax));
    d.diagrammi.push_back(Inviluppo("Sforzo normale N [daN] — combinazioni SLU", "N", "daN", v.x,
                                    v.Nmin, v.Nmax, v.estremoNmin, v.estremoNmax));
    d.diagrammi.push_back(Inviluppo("Momento flettente M [daN·m] — combinazioni SLU", "M", "daN·m",
                                    v.x, v.Mmin, v.Mmax, v.estremoMmin, v.estremoMmax));
    TDiagrammaInviluppo f =
        Inviluppo("Freccia f [mm], positiva verso il basso — combinazioni caratteristiche", "f",
                  "mm", v.x, v.fmin, v.fmax, v.estremoFmin, v.estremoFmax);
    // Scaled by 1000 with three decimals, as Verifiche prints the deflection rows, and drawn with
    // positive values downward.
    f.scala = 1000;
    f.decimali = 3;
    f.positiviInBasso = true;
    d.diagrammi.push_back(std::move(f));
    // Combinations are numbered from 1; 0 means none governs, and then no moment is handed to
    // Programma's manual check.
    if (v.estremoMmax.combinazione > 0) {
      d.momentoMassimo = TDiagrammaInviluppo::Estremo{v.estremoMmax.valore, v.estremoMmax.ascissa,
                                                      v.estremoMmax.combinazione};
    }
  }
  // Always set, so Programma shows the equilibrium paragraph whenever the data come from here.
  d.equilibrio =
      TDatiRelazione::TEquilibrio{r.residui.V, r.residui.M, r.residui.Vmassimo, r.residui.Mmassimo};
  return d;
}

TDatiRelazione DatiRelazione(const TCalcoloTrave &c) {
  // Risultati() is dereferenced unchecked, so the computation must hold results.
  return DatiRelazione(*c.Risultati(), c.Tabelle().categorie);
}

void TRelazioneTrave::PreparaDati(const TElemento_Trave &elemento, const TDatiRelazione &c) {
  // The result copy: strength rows divided once by gammam, combinations counted from 1, the
  // beam's titles. A set already shifted has been prepared (by the run or before) and is taken
  // as it is, so the preparation never divides twice.
  risultati_ = c.risultati;
  if (!risultati_.numerazioneDa1) {
    // Rows 0 to righeResistenza − 1 are the strength checks; the deflection rows after them keep
    // their values.
    risultati_.DividiValori(0, tipo_.righeResistenza - 1, c.gammam);
    risultati_.NumeraDaUno();
  }
  // Cleared first so the kind's titles replace, not add to, any the copy carried.
  risultati_.titoli.clear();
  if (tipo_.rastremata) {
    risultati_.TitoliTraveRastremata();
  } else {
    risultati_.TitoliTravePiana();
  }
  descrizioni_ = c.descrizioni;
  kmod_ = c.kmod;
  kdef_ = c.kdef;
  sezione_ = c.sezione;
  kdefServizio_ = c.kdefServizio;
  coefficienti_ = c.coefficienti;
  diagrammi_ = c.diagrammi;
  equilibrio_ = c.equilibrio;
  momentoMassimo_ = c.momentoMassimo;
  carichi_ = c.carichi;

  SvuotaTabelle();
  for (const TGammaPer &g : c.gamma) {
    // The name is cut to its first four characters; the three factors print with two decimals.
    gamma_.Aggiungi(
        {g.nome.substr(0, 4), F(g.gammaG1, 3, 2), F(g.gammaG2, 3, 2), F(g.gammaQi, 3, 2)});
  }
  static const char *const kCategorieNascoste[] = {"QV", "QN", "QP", "E0", "G1", "G2"};
  for (const TCarico &q : c.carichi.Loads) {
    // Loads of these categories add no ψ row.
    if (std::find(std::begin(kCategorieNascoste), std::end(kCategorieNascoste), q.cat) !=
        std::end(kCategorieNascoste)) {
      continue;
    }
    // A row for each remaining load whose category is in the list; a load whose category is
    // missing adds none.
    for (const TPsiper &p : c.categorie) {
      if (p.nome == q.cat) {
        categorie_.Aggiungi({q.cat, F(p.psi0i, 3, 2), F(p.psi1i, 3, 2), F(p.psi2i, 3, 2)});
        break;
      }
    }
  }
  // The standard systems: SYS0 the lower edge, SYS1 the upper edge (sloping for a tapered beam).
  double ySys1 = 0, rotSys1 = 0;
  // Heights are divided by 1000 to compare with the system origins: H = 400 gives 0.4.
  if (tipo_.rastremata) {
    const auto &r = static_cast<const TElemento_TraveRastremata &>(elemento);
    ySys1 = r.H1 / 1000.0;
    rotSys1 = r.alfa;
  } else {
    ySys1 = static_cast<const TElemento_Travepiana &>(elemento).H / 1000.0;
  }
  for (const TCarico &q : c.carichi.Loads) {
    // Generated loads stay out of the system, distributed and concentrated tables.
    if (!q.manuale) {
      continue;
    }
    const TSistema &s = q.F.Sys;
    std::string sistema;
    // Exact comparisons: a system is standard only if origin and rotation equal it bit for bit.
    // When both tests hold, the Y test below names it SYS1.
    const bool sys0 = s.Ori.X == 0 && s.Ori.Y == 0 && s.Rot == 0;
    const bool sys1 = s.Ori.X == 0 && s.Ori.Y == ySys1 && s.Rot == rotSys1;
    if (!sys0 && !sys1) {
      // Custom systems are numbered from the rows already present, SYP1, then SYP2, one row for
      // each such load.
      const std::string n = std::to_string(sistemi_.Righe() + 1);
      sistemi_.Aggiungi({"Sistema n." + n + " definito dal progettista", "SYP" + n,
                         F(s.Ori.X, 3, 3), F(s.Ori.Y, 3, 3), F(s.Rot, 3, 3)});
      sistema = "SYP" + n;
    } else {
      sistema = s.Ori.Y == ySys1 ? "SYS1" : "SYS0";
    }
    // Distinct start and end abscissae make a distributed load, printed as a linear law with slope
    // K[1] and intercept K[0]: K = {2, 0.5} prints slope 0.50 and intercept 2.00.
    if (q.Zi != q.Zf) {
      distribuiti_.Aggiungi({q.nome, q.cat, q.durata, q.acronimo, sistema, F(q.A, 5, 2),
                             q.acronimo + "(z)",
                             q.acronimo + "(z) = " + F(Coefficiente(q.F, 1), 5, 2) + " z  + " +
                                 F(Coefficiente(q.F, 0), 5, 2),
                             F(q.Zi, 15, 3), F(q.Zf, 15, 3)});
    } else {
      // Equal abscissae make a point load, whose value is the constant coefficient K[0].
      concentrati_.Aggiungi({q.nome, q.cat, q.durata, q.acronimo, sistema, F(q.Zi, 15, 3),
                             F(q.A, 15, 2), F(Coefficiente(q.F, 0), 15, 2)});
    }
  }
  // The combination table, with the coefficients as generated (before gammam). Two loads with
  // the same acronym get columns of their own.
  colonneCoefficienti_.clear();
  std::vector<std::string> nomiColonne;
  for (std::size_t i = 0; i < c.carichi.Loads.size(); ++i) {
    const std::string &a = c.carichi.Loads[i].acronimo;
    colonneCoefficienti_.push_back(a);
    // Column names must differ: a repeated acronym gets ~ and the load's index, so loads A, B, A
    // give columns A, B, A~2, while colonneCoefficienti_ keeps the plain acronyms that label them.
    const bool doppio = std::find(nomiColonne.begin(), nomiColonne.end(), a) != nomiColonne.end();
    nomiColonne.push_back(doppio ? a + "~" + std::to_string(i) : a);
  }
  combinazioni_ = TabellaCombinazioni(nomiColonne);
  // Linked again after the table was rebuilt with its new columns.
  progetto_.Collega("RVDC_combinazioni_" + tipo_.suffisso, &combinazioni_);
  for (std::size_t k = 0; k < c.descrizioni.size(); ++k) {
    // Rows are numbered from 1, matching the combination numbers printed in the verification page.
    std::vector<std::string> riga{I(static_cast<long long>(k + 1)), c.descrizioni[k]};
    // The kmod-defining load prints by acronym; a missing entry or a negative or out-of-range
    // index leaves the cell empty.
    const int caricoKmod = k < c.caricoKmod.size() ? c.caricoKmod[k] : -1;
    riga.push_back(caricoKmod >= 0 && static_cast<std::size_t>(caricoKmod) < c.carichi.Loads.size()
                       ? c.carichi.Loads[static_cast<std::size_t>(caricoKmod)].acronimo
                       : std::string());
    riga.push_back(k < c.kmodCombinazione.size() ? F(c.kmodCombinazione[k], 15, 2) : "");
    for (std::size_t i = 0; i < c.carichi.Loads.size(); ++i) {
      // coefficienti holds one row per load and one column per combination; a cell it lacks prints
      // empty, not zero.
      const bool c_ok = i < c.coefficienti.Righe() && k < c.coefficienti.righe[i].size();
      riga.push_back(c_ok ? F(c.coefficienti(i, k), 15, 2) : "");
    }
    combinazioni_.Aggiungi(std::move(riga));
  }
  // Costruisci refuses to run until this is set.
  preparato_ = true;
}

TComponente &TRelazioneTrave::Banda(const std::string &pagina, const std::string &nome) {
  // Finds the named component inside the page's component; Errore uses the same lookup to give a
  // component the template's error font.
  return progetto_.ComponenteIn(progetto_.Componente(Pagina(pagina)), nome);
}

void TRelazioneTrave::Errore(const std::string &pagina, const std::string &testo) {
  progetto_.DaiFont(progetto_.ComponenteIn(progetto_.Componente(Pagina(pagina)), testo),
                    "GlobalPage1.Error");
}

void TRelazioneTrave::Intestazione(const TElemento_Trave &e, const TProgetto &progetto) {
  // The studio logo is set to no image when there is none or when it equals the placeholder
  // picture; if the placeholder cannot be loaded, any logo is kept.
  const auto segnaposto = report::CaricaImmagine(CartelleProgramma().img / "noimg.bmp");
  const auto logo =
      progetto.logostudio.Vuota() ? nullptr : report::DecodificaImmagine(progetto.logostudio.dati);
  TComponente &immagine = progetto_.Componente("GlobalPage1.userlogo");
  const bool uguale = logo && segnaposto && *logo == *segnaposto;
  report::TProgettoReport::ImpostaImmagine(immagine, uguale ? nullptr : logo);
  progetto_.ImpostaParametro("header", "Relazione di : \"" + e.nome + "\"");
  progetto_.ImpostaParametro("footer", "BORVAK");
}

void TRelazioneTrave::Geometria(const TElemento_Trave &e) {
  auto P = [&](const std::string &n, std::string v) {
    progetto_.ImpostaParametro(n, std::move(v));
  };
  // Chapter numbers are parameters, 1 here through 8 in Programma; Carichi's caption expression
  // reads Param.cap_precar.
  P("cap_geotra", "1");
  P("l", F(e.l, 15, 3));
  P("l1", I(e.la));
  P("l2", I(e.lb));
  // The clear span: the length less both support lengths divided by 1000, so l = 5, la = lb = 150
  // gives 4.700.
  P("li", F(e.l - (e.la + e.lb) / 1000.0, 15, 3));
  P("b", I(e.Bbase));
  if (tipo_.rastremata) {
    const auto &r = static_cast<const TElemento_TraveRastremata &>(e);
    P("h1", I(r.H1));
    P("h2", I(r.H2));
    P("a", F(r.alfa, 15, 3));
    // Volume from the mean height: H1 = 300, H2 = 500, B = 120, l = 6 give 0.4 · 0.12 · 6 = 0.288.
    P("v", F(((r.H1 + r.H2) / 2000.0) * (e.Bbase / 1000.0) * e.l, 15, 3));
  } else {
    const int H = static_cast<const TElemento_Travepiana &>(e).H;
    P("h", I(H));
    P("v", F((H / 1000.0) * (e.Bbase / 1000.0) * e.l, 15, 3));
  }
  P("inter", F(e.travinter, 15, 3));
  TComponente &vista = progetto_.ComponenteIn(progetto_.Componente(Pagina("Geo")), "vista");
  // Drawn to the template component's size from the loads PreparaDati kept, so PreparaDati must
  // have run.
  vista.disegno = VistaLaterale(e, carichi_, vista.larghezza, vista.altezza);
  // Only schemes 0 and 1 name the supports; any other value leaves both parameters as the model
  // has them.
  if (e.statico == 0) {
    P("vinsx", "appoggio");
    P("vindx", "carrello");
  } else if (e.statico == 1) {
    P("vinsx", "carello");
    P("vindx", "appoggio");
  }
}

void TRelazioneTrave::Materiale(const TElemento_Trave &e) {
  auto P = [&](const std::string &n, std::string v) {
    progetto_.ImpostaParametro(n, std::move(v));
  };
  const TLegno &g = e.legno;
  P("cap_carfis", "2");
  P("legno", g.classe);
  P("legno.ro", F(g.pk, 15, 3));
  P("legno.ft0k", F(g.ft0k, 15, 3));
  P("legno.fmk", F(g.fmk, 15, 3));
  P("legno.ft90k", F(g.ft90k, 15, 3));
  P("legno.fc0k", F(g.fc0k, 15, 3));
  P("legno.fc90k", F(g.fc90k, 15, 3));
  P("legno.fvk", F(g.fvk, 15, 3));
  P("legno.e0m", F(g.E0m, 15, 3));
  P("legno.e05", F(g.E05, 15, 3));
  P("legno.e90", F(g.E90m, 15, 3));
  P("legno.gm", F(g.Gm, 15, 3));
  P("legno.gamma", F(g.gammam, 15, 3));
  P("legno.kmod.materiale", kmod_.materiale);
  P("legno.kmod.riferimento", kmod_.riferimento);
  P("legno.classeservizio", I(kmod_.classeservizio));
  // Five kmod values, one for each index 0 to 4 of the record's table.
  for (std::size_t i = 0; i < 5; ++i) {
    P("legno.kmod[" + std::to_string(i) + "]", F(kmod_.kmod[i], 15, 2));
  }
  P("legno.kdef.materiale", kdef_.materiale);
  P("legno.kdef.riferimento", kdef_.riferimento);
  P("classeservizio", I(e.servizio));
  // kdef is chosen by service class, 1 to 3 mapping to indices 0 to 2; any other class leaves
  // legno.kdef.val unset.
  if (e.servizio >= 1 && e.servizio <= 3) {
    P("legno.kdef.val", F(kdef_.kdef[static_cast<std::size_t>(e.servizio - 1)], 15, 2));
  }
  // A flat beam prints only coefficient 0 of each section polynomial; a tapered one prints h and A
  // to index 1, W to 2 and J to 3. Coefficients the polynomial lacks print as 0.
  const std::size_t gradoH = tipo_.rastremata ? 1 : 0;
  const std::size_t gradoW = tipo_.rastremata ? 2 : 0;
  const std::size_t gradoJ = tipo_.rastremata ? 3 : 0;
  for (std::size_t i = 0; i <= gradoH; ++i) {
    P("hz[" + std::to_string(i) + "]", F(Coefficiente(sezione_.h, i), 3, 3));
    P("az[" + std::to_string(i) + "]", F(Coefficiente(sezione_.A, i), 3, 3));
  }
  for (std::size_t i = 0; i <= gradoW; ++i) {
    P("wz[" + std::to_string(i) + "]", E(Coefficiente(sezione_.W, i), 3, 3));
  }
  for (std::size_t i = 0; i <= gradoJ; ++i) {
    P("jz[" + std::to_string(i) + "]", E(Coefficiente(sezione_.J, i), 3, 3));
  }
}

void TRelazioneTrave::Azioni(const TElemento_Trave &e) {
  auto P = [&](const std::string &n, std::string v) {
    progetto_.ImpostaParametro(n, std::move(v));
  };
  P("cap_anaazi", "3");
  const TCVento &v = e.cv;
  // faldasxv picks the left (sx) or right (dx) value for every side-dependent wind quantity below.
  const bool sx = e.faldasxv;
  P("cv.zona", I(v.zona));
  P("cv.vb0", I(v.vb0));
  P("cv.a0", I(v.a0));
  P("cv.ka", F(v.ka, 15, 3));
  P("cv.hed", F(v.hed, 15, 3));
  P("cv.alt", F(v.alt, 15, 0));
  P("cv.vb", F(v.vref, 15, 0));
  P("cv.crugter", v.crugter);
  P("cv.dcost", v.dcost);
  P("cv.espcat.cat", I(v.espcat.cat));
  P("cv.espcat.kr", F(v.espcat.kr, 15, 3));
  P("cv.espcat.z0", F(v.espcat.z0, 15, 3));
  P("cv.espcat.zmin", F(v.espcat.zmin, 15, 3));
  P("cv.ct.tipo", v.ct.tipo);
  P("cv.ct.value", F(v.ct.value, 15, 1));
  P("cv.ct.h", F(v.ct.Hc, 15, 2));
  P("cv.ct.d", F(v.ct.D, 15, 2));
  P("cv.ct.hp", F(v.ct.Hp, 15, 2));
  P("cv.ct.x", F(v.ct.X, 15, 2));
  P("cv.ce", F(v.ce, 15, 2));
  P("cv.qb", F(v.qb, 15, 2));
  P("cv.alfasxdx", F(sx ? v.alfasx : v.alfadx, 15, 2));
  P("cv.cp.c1_lw_fsd", F(sx ? v.cp.c1_lw.fs : v.cp.c1_lw.fd, 15, 2));
  P("cv.cp.c2_lw_fsd", F(sx ? v.cp.c2_lw.fs : v.cp.c2_lw.fd, 15, 2));
  P("cv.cp.c1_rw_fsd", F(sx ? v.cp.c1_rw.fs : v.cp.c1_rw.fd, 15, 2));
  P("cv.cp.c2_rw_fsd", F(sx ? v.cp.c2_rw.fs : v.cp.c2_rw.fd, 15, 2));
  P("cv.qz.p_c1_lw_fsd", F(sx ? v.qz.p_c1_lw_fs : v.qz.p_c1_lw_fd, 15, 2));
  P("cv.qz.p_c2_lw_fsd", F(sx ? v.qz.p_c2_lw_fs : v.qz.p_c2_lw_fd, 15, 2));
  P("cv.qz.p_c1_rw_fsd", F(sx ? v.qz.p_c1_rw_fs : v.qz.p_c1_rw_fd, 15, 2));
  P("cv.qz.p_c2_rw_fsd", F(sx ? v.qz.p_c2_rw_fs : v.qz.p_c2_rw_fd, 15, 2));
  P("cp.tipo", v.cp.tipo);
  P("cv.cf.value", F(v.cf.value, 15, 2));
  P("cv.qz.p", F(v.qz.p, 15, 2));
  P("cv.qz.tan", F(v.qz.tan, 15, 2));
  // Bands hidden by ct.tipo: "1" hides bands 2 to 4, "A" 3 and 4, "B" 3, "C" 4; any other type
  // hides none.
  const std::string &t = v.ct.tipo;
  std::vector<const char *> nascoste;
  if (t == "1") {
    nascoste = {"band2", "band3", "band4"};
  } else if (t == "A") {
    nascoste = {"band3", "band4"};
  } else if (t == "B") {
    nascoste = {"band3"};
  } else if (t == "C") {
    nascoste = {"band4"};
  }
  TComponente &regione = Banda("Act", "region1");
  for (const char *b : nascoste) {
    report::TProgettoReport::NascondiBanda(progetto_.ComponenteIn(regione, b));
  }

  const TCNeve &n = e.cn;
  // faldasxn picks the side for the snow values, as faldasxv does for wind.
  const bool nsx = e.faldasxn;
  P("cn.zona", I(n.zona));
  P("cn.alt", F(n.alt, 15, 0));
  // Two decimals, as used: a ce of 0.9 must not print as 1.
  P("cn.ce", F(n.ce, 15, 2));
  P("cn.ct", F(n.ct, 15, 2));
  P("cn.alfasxdx", F(nsx ? n.alfasx : n.alfadx, 15, 3));
  P("frase", (nsx ? n.pnsx : n.pndx) ? "La falda ha il paraneve" : "La falda non ha il paraneve");
  P("cn.svsxdx", F(nsx ? n.qc.svsx : n.qc.svdx, 15, 3));
  P("cn.cvsxdx2", F(nsx ? n.qc.cvsx2 : n.qc.cvdx2, 15, 3));
  P("cn.cvsxdx3", F(nsx ? n.qc.cvsx3 : n.qc.cvdx3, 15, 3));
  P("cn.qsk", F(n.qsk, 15, 3));
}

void TRelazioneTrave::Carichi(const TElemento_Trave &e) {
  auto P = [&](const std::string &n, std::string v) {
    progetto_.ImpostaParametro(n, std::move(v));
  };
  P("cap_precar", "4");
  if (tipo_.rastremata) {
    const auto &r = static_cast<const TElemento_TraveRastremata &>(e);
    P("h1_m", F(r.H1 / 1000.0, 3, 3));
    P("a", F(r.alfa, 15, 3));
  } else {
    P("h_m", F(static_cast<const TElemento_Travepiana &>(e).H / 1000.0, 3, 3));
  }
  P("l", F(e.l, 15, 3));
  // Coefficient i of the named generated load, or 0 when there is none, so a missing load prints
  // as zero rather than leaving the field blank.
  auto K = [&](const char *acronimo, std::size_t i) {
    const TCarico *q = CaricoDi(carichi_, acronimo);
    return q != nullptr ? Coefficiente(q->F, i) : 0.0;
  };
  P("loads.vs1.z[0]", F(K("VS1", 0), 15, 2));
  P("loads.vs2.z[0]", F(K("VS2", 0), 15, 2));
  P("loads.vd1.z[0]", F(K("VD1", 0), 15, 2));
  P("loads.vd2.z[0]", F(K("VD2", 0), 15, 2));
  // lalfa is set only when VD2 exists; otherwise the model keeps its own value.
  if (const TCarico *vd2 = CaricoDi(carichi_, "VD2")) {
    P("lalfa", F(vd2->Zf, 15, 3));
  }
  if (const TCarico *nsv = CaricoDi(carichi_, "NSV")) {
    P("if6", nsv->durata);
    // The category's second character, or empty for a one-character category.
    P("if5", nsv->cat.size() > 1 ? nsv->cat.substr(1, 1) : "");
    // "QN" is the snow of a site at 1000 m or below ("QP" above): the comparison printed is
    // the site's.
    P("if4", nsv->cat == "QN" ? "<=" : ">");
  }
  P("loads.nsv.z[0]", F(K("NSV", 0), 15, 2));
  P("loads.nv1.z[0]", F(K("NV1", 0), 15, 2));
  P("loads.nv2.z[0]", F(K("NV2", 0), 15, 2));
  P("g.z", F(0, 15, 2));
  P("g.y", F(0, 15, 2));
  P("e0h.z[0]", F(K("E0H", 0), 15, 2));
  P("e0h.z[1]", F(K("E0H", 1), 15, 2));
  P("e0v.z[0]", F(K("E0V", 0), 15, 2));
  P("e0v.z[1]", F(K("E0V", 1), 15, 2));
  P("loads.g1t.z[1]", F(K("G1T", 1), 15, 2));
  P("loads.g1t.z[0]", F(K("G1T", 0), 15, 2));
  P("loads.g2s.z[0]", F(K("G2S", 0), 15, 2));

  // One entry per load table: the band it fills, the data view made for it, the connection it
  // reads (completed with the suffix), the key column, the table, and pairs of text component and
  // column.
  const struct {
    const char *banda, *vista, *connessione, *chiave;
    const TTabellaDati *tabella;
    std::vector<std::pair<const char *, const char *>> campi;
  } bande[] = {
      {"databand1",
       "DV_categorie",
       "RVDC_categorie_",
       "categoria",
       &categorie_,
       {{"dt_cat", "categoria"}, {"dt_psi0", "psi0"}, {"dt_psi1", "psi1"}, {"dt_psi2", "psi2"}}},
      {"databand2",
       "DV_sistemi",
       "RVDC_sistemi_",
       "nome",
       &sistemi_,
       {{"dt_nome", "nome"},
        {"dt_x", "x"},
        {"dt_y", "y"},
        {"dt_rot", "rot"},
        {"dt_sysacr", "acronimo"}}},
      {"databand3",
       "DV_distribuiti",
       "RVDC_distribuiti_",
       "nome",
       &distribuiti_,
       {{"dt_dist_nome", "nome"},
        {"dt_dist_cat", "categoria"},
        {"dt_dist_durata", "classedurata"},
        {"dt_dist_acr", "acronimo"},
        {"dt_dist_sys", "sistema"},
        {"dt_dist_alfa", "alfa"},
        {"dt_dist_eqnome", "equazione_nome"},
        {"dt_dist_eqexp", "equazione_exp"},
        {"dt_dist_zi", "zi"},
        {"dt_dist_zf", "zf"}}},
      {"databand4",
       "DV_concentrati",
       "RVDC_concentrati_",
       "nome",
       &concentrati_,
       {{"dt_punt_nome", "nome"},
        {"dt_punt_cat", "categoria"},
        {"dt_punt_durata", "classedurata"},
        {"dt_punt_acr", "acronimo"},
        {"dt_punt_sys", "sistema"},
        {"dt_punt_zp", "zp"},
        {"dt_punt_alfa", "alfa"},
        {"dt_punt_val", "modulo"}}},
  };
  TComponente &regione = Banda("Car", "region1");
  for (const auto &b : bande) {
    // The view reads the connection linked in the constructor, so it sees the rows PreparaDati
    // added.
    progetto_.CreaDataView(b.vista, b.connessione + tipo_.suffisso);
    TComponente &banda = progetto_.ComponenteIn(regione, b.banda);
    progetto_.LegaBanda(banda, b.vista, b.vista, b.chiave);
    for (const auto &[testo, campo] : b.campi) {
      progetto_.LegaCampo(progetto_.ComponenteIn(banda, testo), b.vista, campo);
    }
    // An empty table hides its band.
    if (b.tabella->Righe() == 0) {
      report::TProgettoReport::NascondiBanda(banda);
    }
  }
  // With no distributed-load rows, the concentrated-load band's text DataText65 gets an expression
  // built on the chapter number.
  if (distribuiti_.Righe() == 0) {
    progetto_.EspressioneCampo(
        progetto_.ComponenteIn(progetto_.ComponenteIn(regione, "databand4"), "DataText65"),
        "Param.cap_precar +'.7. Altri carichi concentrati");
  }
}

void TRelazioneTrave::Coefficienti() {
  progetto_.ImpostaParametro("cap_percoe", "5");
  progetto_.CreaDataView("DV_gamma", "RVDC_gamma_" + tipo_.suffisso);
  TComponente &banda = Banda("per", "databand1");
  progetto_.LegaBanda(banda, "DV_gamma", "DV_gamma", "nome_gamma");
  // Text component and gamma column for each of the four printed values.
  for (const auto &[testo, campo] : {std::pair{"dt_nome", "nome_gamma"}, std::pair{"dt_g1", "gg1"},
                                     std::pair{"dt_g2", "gg2"}, std::pair{"dt_qi", "gg3"}}) {
    progetto_.LegaCampo(progetto_.ComponenteIn(banda, testo), "DV_gamma", campo);
  }
}

void TRelazioneTrave::CombinazioniSezione() {
  // The template positions below are multiplied by this factor, 1/25.4, before use.
  constexpr double mm = 1 / 25.4;
  progetto_.ImpostaParametro("cap_combo", "6");
  progetto_.CreaDataView("DV_combinazioni", "RVDC_combinazioni_" + tipo_.suffisso);
  TComponente &banda = Banda("com", "databand1");
  progetto_.LegaBanda(banda, "DV_combinazioni", "DV_combinazioni", "id");
  progetto_.LegaCampo(progetto_.ComponenteIn(banda, "combo_id"), "DV_combinazioni", "id");
  progetto_.LegaCampo(progetto_.ComponenteIn(banda, "combo_desc"), "DV_combinazioni", "desc");
  progetto_.LegaCampo(progetto_.ComponenteIn(banda, "combo_kmoddefiner"), "DV_combinazioni",
                      "kmoddef");
  progetto_.LegaCampo(progetto_.ComponenteIn(banda, "combo_kmodvalue"), "DV_combinazioni",
                      "kmodvalue");
  const report::TFont font =
      progetto_.FontDi(progetto_.Componente("GlobalPage1.Tabellacoefficienti"));
  // With no coefficient columns no texts are made, and the lines end at the base position, 45.88 +
  // 6.32.
  double topUltimo = 45.88;
  const auto &colonne = combinazioni_.Colonne();
  // Coefficient m sits in row m / 6 and column m % 6 + 1: m = 7 gives column 2, row 1, left 27.862
  // · 2 − 6.612 = 49.112, top 45.88 + 4.572 = 50.452; its label goes 10.66 further left.
  for (std::size_t m = 0; m < colonneCoefficienti_.size(); ++m) {
    const double c = static_cast<double>(m % 6 + 1);
    const double r = static_cast<double>(m / 6);
    const double left = 27.862 * c - 6.612;
    const double top = 45.88 + 4.572 * r;
    // Names start at Kdt4 and Ndt4 so each matches its column's index 4 + m in the table.
    progetto_.CreaDataTesto(banda, "Kdt" + std::to_string(m + 4), left * mm, top * mm, 0.38,
                            "DV_combinazioni", colonne[4 + m].nome, font);
    progetto_.CreaTesto(banda, "Ndt" + std::to_string(m + 4), (left - 10.66) * mm, top * mm, 0.47,
                        colonneCoefficienti_[m], font);
    topUltimo = top;
  }
  // Both vertical lines, the lower horizontal line and the band's height are stretched below the
  // last row, so the frame encloses every coefficient whatever the number of loads.
  const double fine = (topUltimo + 6.32) * mm;
  for (const char *nome : {"vline1", "vline2"}) {
    progetto_.ComponenteIn(banda, nome).y2 = fine;
  }
  TComponente &h = progetto_.ComponenteIn(banda, "hline2");
  h.y = fine;
  h.y2 = fine;
  banda.altezza = fine + 3.32 * mm;
}

void TRelazioneTrave::Verifiche(const TElemento_Trave &e, const std::string &pagina) {
  auto P = [&](const std::string &n, std::string v) {
    progetto_.ImpostaParametro(n, std::move(v));
  };
  const TcalcResult_set &r = risultati_;
  P("cap_ver", "7");
  P("rei", I(e.rei));
  const int n = tipo_.righeResistenza;
  auto esito = [](bool ok) { return ok ? "VERIFICATA" : "NON VERIFICATA"; };
  // Rows 0 to n − 1 are strength checks, n and n + 1 the two deflection checks; the loop stops
  // early if the result set holds fewer rows.
  for (int k = 0; k < n + 2 && static_cast<std::size_t>(k) < r.righe.size(); ++k) {
    const TRigaRisultato &riga = r.righe[static_cast<std::size_t>(k)];
    const std::string v = "ver" + std::to_string(k);
    // Deflection rows print value and limit times 1000 in fixed notation with three decimals;
    // strength rows print in exponent form.
    const bool freccia = k >= n;
    P(v + "_tit", r.Titolo(static_cast<std::size_t>(k)));
    // Combination and description print for the strength rows and the first deflection row (k =
    // n), not for k = n + 1.
    if (k <= n) {
      P(v + "_ci", I(riga.combinazione));
      P(v + "_combodesc", r.DescrizioneCombinazione(descrizioni_, k));
    }
    P(v + "_left", freccia ? F(riga.valore * 1000, 15, 3) : E(riga.valore, 3, 5));
    P(v + "_right", freccia ? F(riga.limite * 1000, 15, 3) : E(riga.limite, 3, 5));
    P(v + "_z", F(riga.ascissa, 3, 3));
    P(v + "_middle", riga.verificata ? "<" : ">");
    P(v + "_ver", esito(riga.verificata));
    P(v + "_per", (freccia ? F(riga.rapporto * 100, 15, 3) : F(riga.rapporto * 100, 3, 3)) + " %");
    // Row k lives in band k + 1, so the first row is band1; on failure its ratio and outcome
    // fields take the error font.
    if (!riga.verificata) {
      TComponente &banda = Banda(pagina, "band" + std::to_string(k + 1));
      for (const char *s : {"_per", "_ver"}) {
        progetto_.DaiFont(progetto_.ComponenteIn(banda, "dt_" + v + s), "GlobalPage1.Error");
      }
    }
  }
  P("verfi_ic", I(r.combFuoco));
  P("verfi_combodesc", r.DescrizioneCombinazione(descrizioni_, kRigaFuoco));
  P("verfi_rei", I(r.minutiFuoco));
  P("verfi_z", F(r.ascissaFuoco, 3, 3));
  P("verfi_left", E(r.valoreFuoco, 3, 5));
  P("verfi_right", E(r.limiteFuoco, 3, 5));
  // The fire check passes when the minutes reached are at least rei; its band is n + 3, after the
  // n + 2 row bands.
  const bool fuocoOk = r.minutiFuoco >= e.rei;
  P("verfi_ver", esito(fuocoOk));
  // Names the check that set the fire limit, or says none did when verificaFuoco is negative.
  P("verfi_car", r.verificaFuoco >= 0 ? r.Titolo(static_cast<std::size_t>(r.verificaFuoco))
                                      : "nessuna verifica raggiunge il limite");
  if (!fuocoOk) {
    progetto_.DaiFont(
        progetto_.ComponenteIn(Banda(pagina, "band" + std::to_string(n + 3)), "dt_verfi_ver"),
        "GlobalPage1.Error");
  }
  // The overall outcome's band is n + 4, after the fire band.
  const bool globale = r.EsitoGlobale(e.rei);
  P("ver_travever", esito(globale));
  P("ver_traveper", F(r.RapportoMassimo() * 100, 3, 3) + " %");
  if (!globale) {
    TComponente &banda = Banda(pagina, "band" + std::to_string(n + 4));
    for (const char *s : {"dt_travever", "dt_traveper"}) {
      progetto_.DaiFont(progetto_.ComponenteIn(banda, s), "GlobalPage1.Error");
    }
  }
  P("ver_maxrapos", E(r.RAmax, 3, 5));
  P("ver_maxraneg", E(r.RAmin, 3, 5));
  P("ver_maxrbpos", E(r.RBmax, 3, 5));
  P("ver_maxrbneg", E(r.RBmin, 3, 5));
  P("ver_maxhabpos", E(r.Hmax, 3, 5));
  P("ver_maxhabneg", E(r.Hmin, 3, 5));
  P("ver_maxrab", E(r.Rmax, 3, 5));
  P("ver_maxrab_alfa", F(r.alfaRmax, 3, 3));
  P("ver_dista", F(r.distanza, 15, 3));
  TComponente &paginaVer = progetto_.Componente(Pagina(pagina));
  // With no diagrams their band is hidden; otherwise the envelopes are drawn to the size of the
  // template's component over the beam length.
  if (diagrammi_.empty()) {
    report::TProgettoReport::NascondiBanda(progetto_.ComponenteIn(paginaVer, "b_diagrammi"));
  } else {
    TComponente &d = progetto_.ComponenteIn(paginaVer, "diagrammi");
    d.disegno = DisegnaInviluppi(diagrammi_, e.l, d.larghezza, d.altezza);
  }
  if (e.statico == 0) {
    P("ver_maxhab_aob", "1");
  } else if (e.statico == 1) {
    P("ver_maxhab_aob", "2");
  }
}

void TRelazioneTrave::Programma(const TElemento_Trave &e) {
  auto P = [&](const std::string &n, std::string v) {
    progetto_.ImpostaParametro(n, std::move(v));
  };
  P("cap_pro", "8");
  P("prog_nome", "Borvak (calcolo di travi in legno secondo NTC 2008, UNI EN 1995-1-1 e 1-2)");
  P("prog_versione", BORVAK_VERSIONE);
  P("prog_build", std::string(__DATE__) + " " + __TIME__);
  const std::string trave =
      tipo_.rastremata ? "a sezione rettangolare di altezza linearmente variabile (semplice "
                         "rastremazione), con le caratteristiche della sezione funzioni "
                         "polinomiali dell'ascissa"
                       : "a sezione rettangolare costante";
  P("prog_analisi",
    "Trave " + trave +
        ", su due appoggi (cerniera e carrello: schema isostatico), in analisi "
        "elastica lineare del primo ordine. Per ciascuna delle " +
        std::to_string(descrizioni_.size()) +
        " combinazioni di carico i diagrammi di taglio, sforzo normale, momento flettente e la "
        "linea elastica sono ottenuti per integrazione esatta dei carichi, rappresentati come "
        "polinomi a tratti sull'asse della trave; le verifiche leggono ogni tratto dei diagrammi "
        "in 1000 punti equidistanti e conservano il caso più gravoso (a parità di rapporto, la "
        "prima combinazione). La freccia finale somma alla freccia istantanea della "
        "combinazione caratteristica quella viscosa della quasi permanente (kdef = " +
        F(kdefServizio_, 15, 2) +
        "); la resistenza al fuoco è cercata minuto per minuto sulla sezione ridotta per "
        "carbonizzazione (EN 1995-1-2 §4.2.2), fino a " +
        std::to_string(kMinutiFuocoMassimi) + " minuti. Unità: lunghezze in m, forze in daN, " +
        "tensioni in daN/m² (" + e.legno.classe +
        ": resistenze da N/mm² moltiplicate per 100 000).");

  // The judgement of acceptability: the diagrams close, and the governing moment agrees with
  // the statics of the beam on two supports for the same combination.
  TComponente &pagina = progetto_.Componente(Pagina("Pro"));
  // −1 marks a check with no data; when both stay −1 the judgement's title and text are hidden.
  double residuo = -1, differenza = -1;
  if (equilibrio_) {
    const auto &q = *equilibrio_;
    // Residues are relative to the largest |V| and |M| over all combinations, 0 when that largest
    // is 0: V = 0.002 with Vmassimo = 2000 gives 1e-6.
    const double rV = q.Vmassimo > 0 ? q.V / q.Vmassimo : 0;
    const double rM = q.Mmassimo > 0 ? q.M / q.Mmassimo : 0;
    residuo = std::max(rV, rM);
    P("prog_equilibrio",
      "Equilibrio: all'estremità libera dei diagrammi il taglio e il momento devono annullarsi. "
      "Su tutte le combinazioni il residuo massimo è |V(L)| = " +
          E(q.V, 3, 5) + " daN (" + E(rV * 100, 3, 5) + " % del massimo |V| = " +
          F(q.Vmassimo, 15, 1) + " daN) e |M(L)| = " + E(q.M, 3, 5) + " daN·m (" +
          E(rM * 100, 3, 5) + " % del massimo |M| = " + F(q.Mmassimo, 15, 1) + " daN·m).");
  } else {
    report::TProgettoReport::NascondiBanda(progetto_.ComponenteIn(pagina, "b_pro_equilibrio"));
  }
  if (momentoMassimo_ && momentoMassimo_->combinazione > 0) {
    const auto &m = *momentoMassimo_;
    // The manual moment is for the combination governing the SLU envelope, its 1-based number
    // turned into a 0-based index.
    const TCampata campata = CampataTrave(e.l, e.la, e.lb, e.statico);
    const double manuale = MomentoManuale(
        carichi_, coefficienti_, static_cast<std::size_t>(m.combinazione - 1), campata, m.ascissa);
    // Relative difference: a manual 1010 against 1000 gives 0.01, printed as 1 %; a zero envelope
    // moment gives 0.
    differenza = std::abs(m.valore) > 0 ? std::abs(manuale - m.valore) / std::abs(m.valore) : 0;
    P("prog_confronto",
      "Confronto con un calcolo manuale: il momento flettente massimo dell'inviluppo SLU è M = " +
          F(m.valore, 15, 1) + " daN·m in z = " + F(m.ascissa, 15, 3) + " m (combinazione " +
          I(m.combinazione) +
          "). Per la stessa combinazione la statica della trave su due appoggi (luce " +
          F(campata.xB - campata.xA, 15, 3) +
          " m fra i centri degli appoggi), con le sole componenti verticali dei carichi "
          "moltiplicate per i coefficienti della combinazione, dà RA = Σ P·(xB − s)/L e M(z) = "
          "RA·(z − xA) − Σ P·(z − s) = " +
          F(manuale, 15, 1) + " daN·m: differenza " + F(differenza * 100, 3, 2) + " %.");
  } else {
    report::TProgettoReport::NascondiBanda(progetto_.ComponenteIn(pagina, "b_pro_confronto"));
  }
  if (residuo < 0 && differenza < 0) {
    report::TProgettoReport::NascondiBanda(progetto_.ComponenteIn(pagina, "b_pro_giud_tit"));
    report::TProgettoReport::NascondiBanda(progetto_.ComponenteIn(pagina, "b_pro_giudizio"));
    return;
  }
  // A residue below 1e-6 and a difference below 2 % pass. A check with no data still holds −1,
  // below both thresholds, so the judgement rests on the other alone. The residue of 1e-6 from the
  // example above is not below, so those diagrams are judged not to close.
  const bool equilibrato = residuo < 1e-6;
  const bool concorde = differenza < 0.02;
  P("prog_giudizio",
    equilibrato && concorde
        ? "I diagrammi sono in equilibrio e il momento governante concorda con il calcolo "
          "manuale entro il 2 %: i risultati del calcolo automatico sono ritenuti accettabili."
        : "Attenzione: " +
              std::string(!equilibrato ? "i diagrammi non si chiudono entro la tolleranza "
                                         "numerica"
                                       : "il momento governante differisce dal calcolo manuale "
                                         "di oltre il 2 % (componenti orizzontali o eccentriche "
                                         "dei carichi non considerate dalla formula semplice)") +
              ": il progettista deve esaminare i risultati prima di accettarli.");
}

void TRelazioneTrave::Riempi(const TElemento_Trave &e, const TProgetto &progetto, bool breve) {
  // The model is reopened from its file on every call, before any filling.
  progetto_.ImpostaFile(CartelleProgramma().report / tipo_.modello);
  progetto_.Apri();
  Intestazione(e, progetto);
  // The short report fills only the header and the verification page and keeps only that page; the
  // full report fills every chapter in order.
  if (breve) {
    Verifiche(e, tipo_.paginaBreve);
    progetto_.SelezionaReport(tipo_.report);
    progetto_.ImpostaPagine({Pagina(tipo_.paginaBreve)});
    return;
  }
  Geometria(e);
  Materiale(e);
  Azioni(e);
  Carichi(e);
  Coefficienti();
  CombinazioniSezione();
  Verifiche(e, tipo_.paginaVer);
  Programma(e);
  progetto_.SelezionaReport(tipo_.report);
}

void TRelazioneTrave::Costruisci(TElemento_Trave &elemento, const TProgetto &progetto,
                                 const std::filesystem::path &cartella) {
  // The element's report paths are the run's: emptied first, set only when both files exist.
  elemento.lrfilename.clear();
  elemento.srfilename.clear();
  try {
    if (!preparato_) {
      throw ErroreRelazione("I dati della relazione di \"" + elemento.nome +
                            "\" non sono stati preparati.");
    }
    // An empty folder selects the program's temporary report folder.
    const std::filesystem::path dove = cartella.empty() ? CartellaReportTemporanea() : cartella;
    // One base name for both files, so the pair differ only by lr or sr.
    const std::string nome = NomeRelazione(dove);
    const std::filesystem::path lunga = dove / (nome + "lr");
    const std::filesystem::path breve = dove / (nome + "sr");
    // The long report is filled and written first, then the same project is refilled for the short
    // one; a failure in either leaves both paths empty.
    Riempi(elemento, progetto, false);
    progetto_.Esegui(lunga);
    Riempi(elemento, progetto, true);
    progetto_.Esegui(breve);
    progetto_.Chiudi();
    elemento.lrfilename = lunga.string();
    elemento.srfilename = breve.string();
  } catch (const report::ErroreModello &e) {
    // The project is closed on the two failures caught here before the error is rethrown with the
    // beam's name.
    progetto_.Chiudi();
    throw ErroreRelazione("Relazione di \"" + elemento.nome + "\" non creata. " + e.what());
  } catch (const IoError &e) {
    progetto_.Chiudi();
    throw ErroreRelazione("Relazione di \"" + elemento.nome + "\" non creata. " + e.what());
  }
}

} // namespace borvak
