/*
 * Exercises the plain and tapered beam editor presenter through BancoTrave, a bench with a
 * project, scripted message, dialog and document fakes and a replaceable calculation engine, plus
 * records of pending flags, calculation events and focus moves. Inputs are read through per-field
 * ranges and formats. Any change that can alter results marks the beam not calculated and deletes
 * only the reports in the temporary report folder. Salva then Applicate enables Calcola, which
 * runs the engine inside the calculation notice and shows the short report. Tapered-beam tests
 * cover how two depths, the slope and the length derive one another, plus exports and element
 * duplication.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "banco.h"
#include "engine/errore.h"
#include "foundations/cartelle.h"
#include "model/cartellelavoro.h"
#include "support/temp_dir.h"
#include "ui/editore_trave.h"
#include "ui/finti.h"

namespace borvak::ui {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string Leggi(const fs::path &f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites the file, creating it if needed.
void Scrivi(const fs::path &f, const std::string &testo) {
  std::ofstream out(f, std::ios::binary);
  out << testo;
}

/// A beam editor on a beam of a project of the built program folder, with scripted windows.
struct BancoTrave {
  TProgetto progetto;
  TProgrammaCfg cfg;
  MessaggiFinti messaggi;
  DialoghiFinti dialoghi;
  DocumentiFinti documenti;
  // The project serves as both current project and template; it and cfg are declared above so they
  // exist when ctx binds to them.
  Contesto ctx{progetto, progetto, cfg, Cartelle::Da(BORVAK_PROGRAM_DIR), ','};
  std::vector<bool> pendenti;      ///< every necessita_applica, in order
  std::vector<std::string> eventi; ///< the calculation's notice and the engine run, in order
  // Each input the editor asked to focus, in order.
  std::vector<Ingresso> fuochi;
  /// What the scripted load dialog does before it closes; answers whether it confirmed.
  std::function<bool(PresenterCarico &)> dialogo;
  // Titles passed to the snow and wind windows, in call order.
  std::vector<std::string> titoliSito;
  // What both scripted site windows answer; false means closed without confirming.
  bool confermaSito = true;
  /// The scripted engine: by default the beam comes out verified with both reports written in
  /// this copy's report folder.
  std::function<std::shared_ptr<const TRisultatiVerifica>(TElemento_Trave &)> motore;
  // Declared last, so it is destroyed before the members its callbacks capture.
  std::unique_ptr<PresenterTrave> e;

  explicit BancoTrave(bool rastremata = false) {
    // Sets the folders from the program folder so CartellaReportTemporanea points inside it.
    ImpostaCartelle(BORVAK_PROGRAM_DIR);
    motore = [](TElemento_Trave &t) -> std::shared_ptr<const TRisultatiVerifica> {
      t.stato = kStatoVerificata;
      t.srfilename = (CartellaReportTemporanea() / "breve.pdf").string();
      t.lrfilename = (CartellaReportTemporanea() / "lunga.pdf").string();
      Scrivi(t.srfilename, "breve");
      Scrivi(t.lrfilename, "lunga");
      // No results object: the state and report names are all the default run produces.
      return nullptr;
    };
    AperturaEditore a;
    a.tipo = rastremata ? TipoEditore::traveRastremata : TipoEditore::travePiana;
    a.posizione = 0;
    if (rastremata) {
      // The editor works on its own copy of a new beam built for the project.
      a.copia = std::make_unique<TElemento_TraveRastremata>(progetto);
    } else {
      a.copia = std::make_unique<TElemento_Travepiana>(progetto);
    }
    a.necessitaApplica = [this](bool f) { pendenti.push_back(f); };
    FinestreTrave f;
    // With no script, the load dialog counts as cancelled.
    f.carico = [this](PresenterCarico &d) { return dialogo ? dialogo(d) : false; };
    // The snow window sets alfasx to 30 and altitude to 700; a test checks they are copied into
    // the wind data too.
    f.neve = [this](TCNeve &n, const std::string &titolo) {
      titoliSito.push_back(titolo);
      n.alfasx = 30;
      n.alt = 700;
      return confermaSito;
    };
    f.vento = [this](TCVento &v, const std::string &titolo) {
      titoliSito.push_back(titolo);
      v.alfadx = 12;
      return confermaSito;
    };
    // The engine passed in records "motore" and then calls whatever motore holds now, so a test
    // can replace motore after construction.
    e = std::make_unique<PresenterTrave>(ctx, Toolkit{messaggi, dialoghi, documenti}, std::move(a),
                                         std::move(f), [this](TElemento_Trave &t) {
                                           eventi.push_back("motore");
                                           return motore(t);
                                         });
    e->inCalcolo = [this](bool on) { eventi.push_back(on ? "avviso" : "fine avviso"); };
    e->fuoco = [this](Ingresso i) { fuochi.push_back(i); };
    // Inizializza fills the inputs and reports the pending state as false through
    // necessitaApplica.
    e->Inizializza();
  }
  TElemento_Trave &T() { return e->Trave(); }
  /// Types a text into an input and leaves it.
  void Digita(Ingresso i, const std::string &testo) {
    e->ImpostaTesto(i, testo);
    // Leaving the input is what rewrites its text through the range and format.
    e->FineModifica(i);
  }
  /// Applies as the main window does, then calculates.
  void ApplicaECalcola() {
    // Salva, then Applicate as the main window confirms, is the order that enables Calcola.
    e->Salva();
    e->Applicate();
    e->Calcola();
  }
};

TEST(EditoreTrave, GliIngressiLimitanoEMostranoIlValoreUsato) {
  struct Caso {
    Ingresso i;
    const char *digitato;
    const char *mostrato;
    double valore;
  };
  // Examples: l is held within 2 to 40 and keeps three decimals, so "12,34567" becomes "12,346". H
  // is whole, so "240,6" becomes "241". An empty or unreadable text takes the minimum. A text
  // already in range is left as typed, but "2.50004" changes value when rounded and is rewritten
  // as "2,5".
  const Caso casi[] = {
      {Ingresso::l, "45", "40", 40},
      {Ingresso::l, "7,125", "7,125", 7.125},
      {Ingresso::l, "7.125", "7.125", 7.125}, // in range: left as typed
      {Ingresso::l, "1", "2", 2},
      {Ingresso::l, "12,34567", "12,346", 12.346},
      {Ingresso::H, "30", "40", 40},
      {Ingresso::H, "3000", "2995", 2995},
      {Ingresso::H, "240,6", "241", 241},
      {Ingresso::Bbase, "", "40", 40},
      {Ingresso::Bbase, "abc", "40", 40},
      {Ingresso::la, "2500", "2000", 2000},
      {Ingresso::lb, "99", "100", 100},
      {Ingresso::travinter, "0,01", "0,03", 0.03},
      {Ingresso::travinter, "2.5", "2.5", 2.5},
      {Ingresso::travinter, "2.50004", "2,5", 2.5},
      {Ingresso::pesoSolaio, "-5", "0", 0},
      {Ingresso::pesoSolaio, "12000", "10000", 10000},
      {Ingresso::rei, "1000,4", "1000", 1000},
      {Ingresso::maxuist, "50", "100", 100},
      {Ingresso::maxufin, "450", "400", 400},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(std::string(PresenterTrave::Formato(c.i).etichetta) + " " + c.digitato);
    BancoTrave b;
    b.Digita(c.i, c.digitato);
    EXPECT_EQ(b.e->Testo(c.i), c.mostrato);
    EXPECT_DOUBLE_EQ(b.e->Valore(c.i), c.valore);
  }
  // What Salva writes: whole numbers rounded, the rest as read through the ranges.
  BancoTrave b;
  // Without FineModifica the text still reads "45", yet Salva reads it through the range and
  // stores 40.
  b.e->ImpostaTesto(Ingresso::l, "45"); // never left: still read through the range
  b.e->ImpostaTesto(Ingresso::H, "240,6");
  b.e->ImpostaTesto(Ingresso::travinter, "2,75");
  b.e->ImpostaTesto(Ingresso::pesoSolaio, "180,5");
  b.e->Salva();
  const auto &p = static_cast<TElemento_Travepiana &>(b.T());
  // Whole-number fields are rounded (240.6 to 241), while travinter and the floor weight keep
  // their decimals.
  EXPECT_EQ(p.l, 40);
  EXPECT_EQ(p.H, 241);
  EXPECT_EQ(p.travinter, 2.75);
  EXPECT_EQ(p.sol.peso, 180.5);
  EXPECT_EQ(p.sol.tipologia, 0);
}

TEST(EditoreTrave, UnaModificaSpegneLaLuceECancellaSoloIReportPropri) {
  BancoTrave b;
  test::TempDir fuori;
  // One report lies inside the temporary report folder and one outside it; only the first is the
  // editor's to delete.
  const fs::path propria = CartellaReportTemporanea() / "lunga-propria.pdf";
  const fs::path altrui = fuori / "relazione-utente.pdf";
  Scrivi(propria, "x");
  Scrivi(altrui, "documento dell'utente");
  b.T().stato = kStatoVerificata;
  b.T().lrfilename = propria.string();
  b.T().srfilename = altrui.string();
  // Filling again from the beam changes nothing, so the state stays verified. The two false
  // entries in pendenti come from the two Inizializza calls.
  b.e->Inizializza(); // filling changes nothing
  EXPECT_EQ(b.e->TestoLuce(), "Trave verificata");
  EXPECT_EQ(b.e->ImmagineLuce(), "luce_trave_verde.png");
  EXPECT_TRUE(b.e->InterruttoreAttivo());
  EXPECT_TRUE(b.e->CalcolaAttivo());
  EXPECT_FALSE(b.e->ModificheNonApplicate());
  EXPECT_EQ(b.pendenti, (std::vector<bool>{false, false}));

  // Appending one character counts as a change: the light turns yellow, the switch and Calcola are
  // disabled, and the editor's own report is deleted.
  b.e->ImpostaTesto(Ingresso::nome, b.e->Testo(Ingresso::nome) + "a");
  EXPECT_EQ(b.T().stato, kStatoNonCalcolata);
  EXPECT_EQ(b.e->TestoLuce(), "Trave non calcolata");
  EXPECT_EQ(b.e->ImmagineLuce(), "luce_trave_gialla.png");
  EXPECT_FALSE(b.e->InterruttoreAttivo());
  EXPECT_FALSE(fs::exists(propria));
  // The report outside the temporary folder is left exactly as written.
  EXPECT_EQ(Leggi(altrui), "documento dell'utente");
  EXPECT_TRUE(b.e->ModificheNonApplicate());
  EXPECT_EQ(b.pendenti.back(), true);
  EXPECT_FALSE(b.e->CalcolaAttivo());
  EXPECT_EQ(b.e->SuggerimentoCalcola(), "Applicare le modifiche per abiltare il calcolo");
  b.e->MostraPagina(Pagina::relazione);
  // With no report, the report page shows the waiting text instead.
  EXPECT_TRUE(b.e->ReportMostrato().empty());
  EXPECT_EQ(b.e->TestoAttesa(), "\nIn attesa dei dati completi per l'elaborazione.");

  // Salva clears the pending state and makes Calcola available again.
  EXPECT_TRUE(b.e->Salva());
  EXPECT_FALSE(b.e->ModificheNonApplicate());
  EXPECT_EQ(b.pendenti.back(), false);
  EXPECT_TRUE(b.e->CalcolaAttivo());
  // Salva writes the typed name into the beam.
  EXPECT_EQ(b.T().nome, "Nuova trave pianaa");
}

// Every change that alters the results marks the beam not calculated, as an input does.
TEST(EditoreTrave, CarichiNeveVentoEFaldaRiportanoLaTraveANonCalcolata) {
  struct Caso {
    const char *nome;
    std::function<void(BancoTrave &)> azione;
  };
  const Caso casi[] = {
      {"carico aggiunto",
       [](BancoTrave &b) {
         // Script for the load dialog: a distributed load named and filled in, with the first
         // duration, then confirmed.
         b.dialogo = [](PresenterCarico &d) {
           d.ImpostaNome("Impianti");
           d.ImpostaTesto(CampoCarico::zf, "3");
           d.ImpostaTesto(CampoCarico::k0, "40");
           d.ScegliDurata(0);
           return d.Conferma();
         };
         b.e->AggiungiCarico(false);
       }},
      {"carico modificato",
       [](BancoTrave &b) {
         b.dialogo = [](PresenterCarico &d) {
           d.ImpostaTesto(CampoCarico::k0, "250");
           return d.Conferma();
         };
         // Row 0 of the concentrated list is the load f below, whose Zi equals Zf.
         b.e->ModificaCarico(true, 0);
       }},
      {"carico cancellato",
       [](BancoTrave &b) {
         b.messaggi.risposte = {Risposta::conferma};
         b.e->EliminaCarico(true, 0);
       }},
      {"neve confermata", [](BancoTrave &b) { b.e->ModificaNeve(); }},
      {"vento confermato", [](BancoTrave &b) { b.e->ModificaVento(); }},
      {"falda", [](BancoTrave &b) { b.e->ScegliFaldaNeve(false); }},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    BancoTrave b;
    TCarico f;
    f.nome = "Macchina";
    f.Zi = f.Zf = 2;
    f.F.K = {120};
    f.cat = "QA";
    f.durata = "breve durata";
    b.T().loads.Aggiungi(f);
    b.T().cn.falde = true;
    // Fills again so the load added after construction appears in the lists.
    b.e->Inizializza();
    // Apply, calculate, then apply again, so the beam is verified with nothing pending before each
    // action.
    b.ApplicaECalcola();
    b.e->Salva();
    b.e->Applicate();
    ASSERT_EQ(b.T().stato, kStatoVerificata);
    const fs::path breve = b.T().srfilename;
    ASSERT_TRUE(fs::exists(breve));
    c.azione(b);
    EXPECT_EQ(b.T().stato, kStatoNonCalcolata);
    // Each action deletes the short report the run wrote in the temporary folder.
    EXPECT_FALSE(fs::exists(breve));
    EXPECT_TRUE(b.e->ModificheNonApplicate());
    EXPECT_EQ(b.pendenti.back(), true);
  }
  // A window closed without confirming changes nothing.
  BancoTrave b;
  b.ApplicaECalcola();
  b.e->Salva();
  b.e->Applicate();
  // Both scripted site windows now answer not confirmed.
  b.confermaSito = false;
  b.e->ModificaNeve();
  EXPECT_EQ(b.T().stato, kStatoVerificata);
  EXPECT_FALSE(b.e->ModificheNonApplicate());
}

TEST(EditoreTrave, NeveEVentoSiScambianoPendenzeEAltitudine) {
  BancoTrave b;
  // The name is used in the site window titles.
  b.e->ImpostaTesto(Ingresso::nome, "T1");
  b.e->ModificaNeve();
  // Slopes and altitude set in the snow window are copied into the wind data, and the wind
  // window's right slope is copied back into snow.
  EXPECT_EQ(b.T().cn.alfasx, 30);
  EXPECT_EQ(b.T().cv.alfasx, 30);
  EXPECT_EQ(b.T().cv.alt, 700);
  b.e->ModificaVento();
  EXPECT_EQ(b.T().cn.alfadx, 12);
  EXPECT_EQ(b.titoliSito,
            (std::vector<std::string>{"Borvak - T1 - Carico Neve", "Borvak - T1 - Carico Vento"}));
}

TEST(EditoreTrave, CalcolaMostraLaRelazioneBreveEPoiLaCompleta) {
  BancoTrave b;
  b.e->Salva();
  b.e->Applicate();
  b.e->Calcola();
  // The notice lasts exactly as long as the run.
  EXPECT_EQ(b.eventi, (std::vector<std::string>{"avviso", "motore", "fine avviso"}));
  EXPECT_TRUE(b.messaggi.avvisi.empty());
  EXPECT_EQ(b.e->TestoLuce(), "Trave verificata");
  // After a run the editor shows the short report; the switch caption names the other report.
  EXPECT_EQ(b.e->PaginaCorrente(), Pagina::relazione);
  EXPECT_EQ(b.e->ReportMostrato(), fs::path(b.T().srfilename));
  EXPECT_EQ(b.e->DidascaliaInterruttore(), "Relazione Completa");
  b.e->Interruttore();
  EXPECT_EQ(b.e->DidascaliaInterruttore(), "Relazione Breve");
  EXPECT_EQ(b.e->ReportMostrato(), fs::path(b.T().lrfilename));
  // The results reach the project only through Applica.
  EXPECT_TRUE(b.e->ModificheNonApplicate());
  EXPECT_EQ(b.pendenti.back(), true);
  // Results stay pending until applied, and Calcola stays disabled meanwhile.
  EXPECT_FALSE(b.e->CalcolaAttivo());
  // "Salva PDF…" copies the report shown.
  test::TempDir d;
  // The save dialog returns this path; the copy is the report shown, the long one, and is the only
  // file in the folder.
  b.dialoghi.salva = {d / "copia.pdf"};
  b.e->SalvaPdf();
  EXPECT_EQ(Leggi(d / "copia.pdf"), "lunga");
  EXPECT_EQ(b.dialoghi.richiesteSalva.back().estensione, "pdf");
  EXPECT_EQ(std::distance(fs::directory_iterator(d.Path()), fs::directory_iterator()), 1);
  // A missing report leaves the view as it was.
  fs::remove(b.T().srfilename);
  b.e->Interruttore();
  EXPECT_EQ(b.e->ReportMostrato(), fs::path(b.T().lrfilename));
  // Closing without applying asks.
  b.messaggi.risposte = {Risposta::annulla, Risposta::conferma};
  EXPECT_FALSE(b.e->Chiudi());
  EXPECT_TRUE(b.e->Chiudi());
  EXPECT_EQ(b.messaggi.Testi(),
            (std::vector<std::string>{kUscireSenzaSalvare, kUscireSenzaSalvare}));
  // Closing clears the report shown.
  EXPECT_TRUE(b.e->ReportMostrato().empty());
}

TEST(EditoreTrave, CalcolaRifiutaNomeVuotoEMostraGliErroriDelMotore) {
  BancoTrave b;
  // A name of spaces counts as empty: Calcola alerts with one OK button, never runs the engine and
  // marks the name invalid.
  b.e->ImpostaTesto(Ingresso::nome, "   ");
  b.ApplicaECalcola();
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.messaggi.domande[0].testo, " - Il campo nome è necessario");
  EXPECT_EQ(b.messaggi.domande[0].pulsanti, std::vector<std::string>{"OK"});
  EXPECT_EQ(b.messaggi.domande[0].tipo, TipoMessaggio::allerta);
  EXPECT_TRUE(b.eventi.empty());
  EXPECT_TRUE(b.e->NomeNonValido());

  b.e->ImpostaTesto(Ingresso::nome, "T1");
  // The engine's verification error is shown as a second alert. The notice still closes, the beam
  // stays not calculated and Calcola stays enabled.
  b.motore = [](TElemento_Trave &) -> std::shared_ptr<const TRisultatiVerifica> {
    throw ErroreVerifica("T1", "l'interasse degli arcarecci è nullo.");
  };
  b.ApplicaECalcola();
  EXPECT_EQ(b.eventi, (std::vector<std::string>{"avviso", "motore", "fine avviso"}));
  ASSERT_EQ(b.messaggi.domande.size(), 2u);
  EXPECT_NE(b.messaggi.domande[1].testo.find("l'interasse degli arcarecci è nullo."),
            std::string::npos);
  EXPECT_EQ(b.e->TestoLuce(), "Trave non calcolata");
  EXPECT_TRUE(b.e->CalcolaAttivo());
}

TEST(EditoreTrave, UnaRelazioneNonScrittaLasciaIRisultatiDelCalcolo) {
  BancoTrave b;
  // ErroreSoloRelazioni carries results: the run's state stands and only the report writing
  // failed.
  b.motore = [](TElemento_Trave &t) -> std::shared_ptr<const TRisultatiVerifica> {
    // The run is done (its state stands); only the PDF reports could not be written.
    t.stato = kStatoNonVerificata;
    t.lrfilename.clear();
    t.srfilename.clear();
    throw ErroreSoloRelazioni(std::make_shared<TRisultatiVerifica>(),
                              "impossibile scrivere travepiana.rav");
  };
  b.ApplicaECalcola();
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.messaggi.domande[0].tipo, TipoMessaggio::allerta);
  // rfind at position 0 checks that the alert begins with this text; the failing file name is
  // included in it.
  EXPECT_EQ(b.messaggi.domande[0].testo.rfind("Il calcolo è stato eseguito, ma la relazione", 0),
            0u);
  EXPECT_NE(b.messaggi.domande[0].testo.find("travepiana.rav"), std::string::npos);
  EXPECT_EQ(b.e->TestoLuce(), "Trave non verificata");
  EXPECT_TRUE(b.e->ReportMostrato().empty());
}

TEST(EditoreTrave, IlMotoreVeroVerificaLaTravePredefinita) {
  BancoTrave b;
  b.e->Inizializza();
  b.e->Salva();
  b.e->Applicate();
  // The real engine built from the bench's context replaces the scripted one.
  b.motore = CalcolatoreProgramma(b.ctx);
  b.e->Calcola();
  EXPECT_TRUE(b.T().stato == kStatoVerificata || b.T().stato == kStatoNonVerificata);
  EXPECT_TRUE(b.messaggi.domande.empty());
  // The diagrams' results come with the run and go with the next change.
  ASSERT_TRUE(b.e->Risultati());
  // The run brings results whose envelope holds kCampioniInviluppo samples and the beam's state;
  // any later change drops them.
  EXPECT_EQ(b.e->Risultati()->inviluppi.x.size(), kCampioniInviluppo);
  EXPECT_EQ(b.e->Risultati()->stato, b.T().stato);
  b.e->ImpostaTesto(Ingresso::rei, "60");
  EXPECT_FALSE(b.e->Risultati());
}

TEST(EditoreTrave, RiempieEScriveLeListe) {
  BancoTrave b;
  TCarico q;
  q.nome = "Impianti";
  q.Zi = 1;
  q.Zf = 4;
  q.F.K = {5, 0};
  q.F.Sys.Ori = {0, 0.45};
  q.cat = "QA";
  q.durata = "media durata";
  // Zi equal to Zf makes this copy a concentrated load.
  TCarico puntuale = q;
  puntuale.nome = "Puntuale";
  puntuale.Zi = puntuale.Zf = 2.5;
  puntuale.F.K = {300};
  // The concentrated load is added first, yet after Salva the distributed one comes first.
  b.T().loads.Aggiungi(puntuale);
  b.T().loads.Aggiungi(q);
  b.e->Inizializza();
  ASSERT_EQ(b.e->Distribuiti().size(), 1u);
  ASSERT_EQ(b.e->Concentrati().size(), 1u);
  const RigaCarico &r = b.e->Distribuiti()[0];
  EXPECT_EQ(r.k0, 5);
  EXPECT_EQ(r.k1, 0);
  EXPECT_EQ(r.oy, 0.45);
  // Durations are shown capitalised but stored as written, and a list-written load is marked
  // manuale.
  EXPECT_EQ(r.durata, "Media durata");
  EXPECT_EQ(b.e->Concentrati()[0].k0, 300);
  // Applying again keeps the loads: distributed first, then concentrated.
  b.e->Salva();
  ASSERT_EQ(b.T().loads.Loads.size(), 2u);
  const TCarico &l0 = b.T().loads.Loads[0];
  EXPECT_EQ(l0.nome, "Impianti");
  EXPECT_EQ(l0.F.K.size(), 2u);
  EXPECT_EQ(l0.F.K[0], 5);
  EXPECT_EQ(l0.durata, "media durata");
  EXPECT_EQ(l0.F.Sys.Ori.Y, 0.45);
  EXPECT_TRUE(l0.manuale);
  const TCarico &l1 = b.T().loads.Loads[1];
  EXPECT_TRUE(l1.IsConcentrato());
  EXPECT_EQ(l1.Zi, 2.5);
  EXPECT_EQ(l1.F.K.size(), 1u);
  // The category list has no QV, QN, QP and ends with G1, G2.
  const auto &cat = b.e->Categorie();
  ASSERT_GE(cat.size(), 2u);
  EXPECT_EQ(cat[cat.size() - 2], "G1");
  EXPECT_EQ(cat.back(), "G2");
  for (const char *escluso : {"QV", "QN", "QP"}) {
    EXPECT_EQ(std::find(cat.begin(), cat.end(), escluso), cat.end()) << escluso;
  }
}

TEST(EditoreTrave, UnNuovoCaricoPartiDaiDatiDellaTrave) {
  BancoTrave b;
  // With H 240 mm, the load's origin shown below after Imposta is "0,24", the depth in metres.
  b.Digita(Ingresso::H, "240");
  b.e->Salva();
  std::optional<AperturaCarico> vista;
  b.dialogo = [&](PresenterCarico &d) {
    EXPECT_EQ(d.Titolo(), "Inserimento");
    EXPECT_EQ(d.TitoloFinestra(), "Carico puntuale - F");
    EXPECT_EQ(d.Testo(CampoCarico::theta), "90,000");
    EXPECT_GE(d.Categoria(), 0);
    // A new load starts on the project's default category, with no duration chosen (-1).
    EXPECT_EQ(d.Categorie()[d.Categoria()], b.progetto.defpsi);
    EXPECT_EQ(d.Durata(), -1);
    EXPECT_FALSE(d.SistemaAttivo());
    // CommutaSistema enables the reference system, and Imposta fills its origin and rotation from
    // the beam.
    d.CommutaSistema();
    d.Imposta();
    EXPECT_EQ(d.Testo(CampoCarico::oy), "0,24");
    EXPECT_EQ(d.Testo(CampoCarico::alphaxy), "0,00");
    // The name is cut to 30 characters.
    d.ImpostaNome("Un nome di carico puntuale ben più lungo di trenta caratteri");
    d.ImpostaTesto(CampoCarico::zi, "3");
    d.ImpostaTesto(CampoCarico::k0, "500");
    // Duration index 4 shows as "Istantaneo" when the load is edited later.
    d.ScegliDurata(4);
    return d.Conferma();
  };
  b.e->AggiungiCarico(true);
  ASSERT_EQ(b.e->Concentrati().size(), 1u);
  EXPECT_EQ(b.e->Concentrati()[0].nome.size(), 30u);
  EXPECT_EQ(b.e->Selezionato(true), 0u);
  // Editing opens the row's values; a cancelled dialog changes nothing.
  b.dialogo = [](PresenterCarico &d) {
    EXPECT_EQ(d.Titolo(), "Modifica");
    EXPECT_TRUE(d.SistemaAttivo());
    EXPECT_EQ(d.Durate()[d.Durata()], "Istantaneo");
    d.ImpostaTesto(CampoCarico::k0, "1");
    return false;
  };
  b.e->ModificaCarico(true, 0);
  EXPECT_EQ(b.e->Concentrati()[0].k0, 500);
  // Deleting asks first.
  b.messaggi.risposte = {Risposta::rifiuta};
  b.e->EliminaCarico(true, 0);
  EXPECT_EQ(b.e->Concentrati().size(), 1u);
  EXPECT_EQ(b.messaggi.domande.back().testo, "Confermi la cancellazione?");
  EXPECT_EQ(b.messaggi.domande.back().pulsanti, (std::vector<std::string>{"Sì", "No"}));
}

TEST(EditoreTrave, UnAltroLegnoSceglieLaPrimaClasseDiServizio) {
  BancoTrave b;
  ASSERT_GE(b.e->Legni().size(), 2u);
  ASSERT_GE(b.e->Legno(), 0);
  EXPECT_EQ(b.e->Legni()[b.e->Legno()], b.T().legno.classe);
  // The last service class is chosen first, so the reset to the first one is visible.
  b.e->ScegliServizio(static_cast<int>(b.e->Servizi().size()) - 1);
  const int altro = b.e->Legno() == 0 ? 1 : 0;
  b.e->ScegliLegno(altro);
  ASSERT_FALSE(b.e->Servizi().empty());
  EXPECT_EQ(b.e->Servizio(), 0);
  b.e->Salva();
  // Salva stores the first five characters of the wood entry and the service number parsed from
  // its list text.
  EXPECT_EQ(b.T().legno.classe, b.e->Legni()[altro].substr(0, 5));
  EXPECT_EQ(b.T().servizio, std::stoi(b.e->Servizi()[0]));
}

TEST(EditoreTrave, UnTestoCheIFileNonPossonoTenereERifiutato) {
  BancoTrave b;
  // A character the files cannot hold is refused with one message, without marking any change;
  // accented letters, € and guillemets are accepted.
  EXPECT_FALSE(b.e->ImpostaTesto(Ingresso::descrizione, "Trave ☃"));
  EXPECT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_EQ(b.T().stato, kStatoNonCalcolata);
  EXPECT_FALSE(b.e->ModificheNonApplicate());
  EXPECT_TRUE(b.e->ImpostaTesto(Ingresso::descrizione, "Trave à € «x»"));
  b.e->Salva();
  EXPECT_EQ(b.T().descrizione, "Trave à € «x»");
}

TEST(EditoreTrave, LeLettereDelloSchemaSpostanoIlFuoco) {
  BancoTrave b;
  // On the 3D view no letter is active, so Lettera returns nothing and moves no focus.
  EXPECT_TRUE(b.e->Vista3D()); // the editor opens on the 3D view, without letters
  EXPECT_EQ(b.e->Immagine(), "travepiana_3d.png");
  EXPECT_FALSE(b.e->Lettera("B"));
  // The caption now offers the 3D view, meaning the 2D scheme is shown.
  b.e->CambiaVista();
  EXPECT_EQ(b.e->DidascaliaVista(), "3D");
  b.e->ScegliStatico(1);
  EXPECT_EQ(b.e->Immagine(), "travepiana_2d_1.png");
  // Letters map to inputs and move focus; an unknown letter moves none.
  EXPECT_EQ(b.e->Lettera("L1"), Ingresso::la);
  EXPECT_EQ(b.e->Lettera("h"), Ingresso::H);
  EXPECT_FALSE(b.e->Lettera("h1"));
  EXPECT_EQ(b.fuochi, (std::vector<Ingresso>{Ingresso::la, Ingresso::H}));
}

// ------------------------------------------------------------------ tapered beam

struct CasoRastremata {
  const char *nome;
  Ingresso derivato;
  // Texts typed for H1, H2, alfa and l; the one for the derived input is never typed.
  const char *h1, *h2, *alfa, *l;
  double attesoH1, attesoH2, attesoAlfa, attesoL;
};

TEST(EditoreRastremata, CollegaAltezzePendenzaELunghezza) {
  // Worked numbers: 650 − 350 = 300 mm over 10 m gives atan(0.03). A 200 mm difference at 2° gives
  // L = 0.2 / tan 2°. At 1° over 10 m the difference is about 174.5 mm, so H1 = 650 − 174.5 ≈ 475
  // and H2 = 350 + 174.5 ≈ 525.
  const CasoRastremata casi[] = {
      {"pendenza calcolata", Ingresso::alfa, "350", "650", "", "10", 350, 650,
       std::atan(0.03) * 180 / std::acos(-1.0), 10},
      {"lunghezza calcolata", Ingresso::l, "300", "500", "2", "", 300, 500, 2,
       0.2 / std::tan(2 * std::acos(-1.0) / 180)},
      {"h1 calcolata", Ingresso::H1, "", "650", "1", "10", 475, 650, 1, 10},
      {"h2 calcolata", Ingresso::H2, "350", "", "1", "10", 350, 525, 1, 10},
  };
  for (const CasoRastremata &c : casi) {
    SCOPED_TRACE(c.nome);
    BancoTrave b(true);
    // The slope is derived when the editor opens, so only the other cases block an input.
    if (c.derivato != Ingresso::alfa) {
      b.e->Blocca(c.derivato);
    }
    EXPECT_FALSE(b.e->Modificabile(c.derivato));
    for (auto [i, t] : {std::pair{Ingresso::H1, c.h1}, std::pair{Ingresso::H2, c.h2},
                        std::pair{Ingresso::alfa, c.alfa}, std::pair{Ingresso::l, c.l}}) {
      if (i != c.derivato) {
        b.Digita(i, t);
      }
    }
    // Depths are whole millimetres, so they are compared within 0.5.
    EXPECT_NEAR(b.e->Valore(Ingresso::H1), c.attesoH1, 0.5);
    EXPECT_NEAR(b.e->Valore(Ingresso::H2), c.attesoH2, 0.5);
    EXPECT_NEAR(b.e->Valore(Ingresso::alfa), c.attesoAlfa, 1e-6);
    EXPECT_NEAR(b.e->Valore(Ingresso::l), c.attesoL, 1e-6);
    EXPECT_TRUE(b.messaggi.domande.empty());
    // What is stored agrees: depth difference = tan(alfa) · L within the rounding of a
    // whole millimetre.
    b.e->Salva();
    const auto &r = static_cast<TElemento_TraveRastremata &>(b.T());
    EXPECT_NEAR(r.H2 - r.H1, std::tan(r.alfa * std::acos(-1.0) / 180) * r.l * 1000, 0.5);
  }
  // The slope of 350 / 650 / 10 m shows as 1.718 degrees.
  BancoTrave b(true);
  b.Digita(Ingresso::l, "10");
  EXPECT_EQ(b.e->Testo(Ingresso::alfa), "1,718");
}

TEST(EditoreRastremata, DifferenzaTroppoPiccolaChiedeQualeAltezzaModificare) {
  // Depth difference in mm at 0.55° over 10 m, about 96.
  const double t = std::tan(0.55 * std::acos(-1.0) / 180) * 10000;
  struct Caso {
    Risposta risposta;
    double h1, h2;
  };
  // The conferma answer means "H1" and annulla means "H2". H1 400 with H2 420 is only 0.11°, so H2
  // is raised to 496 or H1 lowered to 324.
  for (const Caso c : {Caso{Risposta::annulla, 400, std::round(400 + t)},
                       Caso{Risposta::conferma, std::round(420 - t), 420}}) {
    BancoTrave b(true);
    b.Digita(Ingresso::H1, "400");
    b.Digita(Ingresso::l, "10");
    b.messaggi.risposte = {c.risposta};
    b.Digita(Ingresso::H2, "420"); // 0.11 degrees
    ASSERT_EQ(b.messaggi.domande.size(), 1u);
    EXPECT_EQ(b.messaggi.domande[0].testo, kDomandaAltezze);
    EXPECT_EQ(b.messaggi.domande[0].pulsanti, (std::vector<std::string>{"H1", "H2"}));
    EXPECT_EQ(b.e->Valore(Ingresso::H1), c.h1);
    EXPECT_EQ(b.e->Valore(Ingresso::H2), c.h2);
    // The slope is computed again, so the four values agree.
    EXPECT_NEAR(b.e->Valore(Ingresso::alfa),
                std::atan((c.h2 - c.h1) / 10000) * 180 / std::acos(-1.0), 1e-9);
    EXPECT_GT(b.e->Valore(Ingresso::alfa), 0.5);
  }
  // "H2" with h1 = 400 and L = 10 gives 496.
  BancoTrave b(true);
  b.Digita(Ingresso::H1, "400");
  b.Digita(Ingresso::l, "10");
  b.messaggi.risposte = {Risposta::annulla};
  // A second depth shallower than the first is handled the same way: answering "H2" raises it to
  // 496.
  b.Digita(Ingresso::H2, "300"); // shallower than end 1: taken up to h1, slope 0
  EXPECT_EQ(b.e->Testo(Ingresso::H2), "496");
}

TEST(EditoreRastremata, UnValoreDerivatoFuoriIntervalloERifiutato) {
  BancoTrave b(true);
  // Blocking the length makes it derived and moves focus to H1.
  b.e->Blocca(Ingresso::l);
  EXPECT_EQ(b.fuochi.back(), Ingresso::H1);
  b.Digita(Ingresso::H1, "300");
  b.Digita(Ingresso::alfa, "2");
  const std::string h1 = b.e->Testo(Ingresso::H1), h2 = b.e->Testo(Ingresso::H2),
                    alfa = b.e->Testo(Ingresso::alfa), l = b.e->Testo(Ingresso::l);
  b.messaggi.domande.clear();
  // A 1700 mm difference at 2° needs L = 1.7 / tan 2° ≈ 48.68 m, which is out of range: the alert
  // reports it and all four texts stay as they were.
  b.Digita(Ingresso::H2, "2000"); // L would be 48.7 m
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_NE(b.messaggi.domande[0].testo.find("la lunghezza risulterebbe 48,682 m"),
            std::string::npos)
      << b.messaggi.domande[0].testo;
  EXPECT_EQ(b.e->Testo(Ingresso::H1), h1);
  EXPECT_EQ(b.e->Testo(Ingresso::H2), h2);
  EXPECT_EQ(b.e->Testo(Ingresso::alfa), alfa);
  EXPECT_EQ(b.e->Testo(Ingresso::l), l);

  // A slope beyond 45 degrees is refused likewise.
  BancoTrave c(true);
  // 2960 mm over 2 m is about 56°, beyond 45°, so H2 stays at its previous 650.
  c.Digita(Ingresso::l, "2");
  c.Digita(Ingresso::H1, "40");
  c.Digita(Ingresso::H2, "3000");
  ASSERT_EQ(c.messaggi.domande.size(), 1u);
  EXPECT_EQ(c.e->Valore(Ingresso::H2), 650);
}

TEST(EditoreRastremata, BloccareSpostaIlFuocoELeLettereRispettanoIlDerivato) {
  BancoTrave b(true);
  EXPECT_EQ(b.e->Derivato(), Ingresso::alfa);
  // Blocking each input in turn moves focus to the next in the cycle H1, H2, alfa, l, H1.
  const std::pair<Ingresso, Ingresso> giro[] = {{Ingresso::H1, Ingresso::H2},
                                                {Ingresso::H2, Ingresso::alfa},
                                                {Ingresso::alfa, Ingresso::l},
                                                {Ingresso::l, Ingresso::H1}};
  for (auto [bloccato, fuoco] : giro) {
    b.e->Blocca(bloccato);
    EXPECT_EQ(b.fuochi.back(), fuoco);
    EXPECT_FALSE(b.e->Modificabile(bloccato));
  }
  b.e->CambiaVista();
  EXPECT_EQ(b.e->Immagine(), "traverastremata_2d_0.png");
  b.fuochi.clear();
  // The tapered scheme has no L or h letters; alfa and h2 still move focus.
  EXPECT_FALSE(b.e->Lettera("L"));
  EXPECT_FALSE(b.e->Lettera("h"));
  EXPECT_EQ(b.e->Lettera("alfa"), Ingresso::alfa);
  EXPECT_EQ(b.e->Lettera("h2"), Ingresso::H2);
  EXPECT_EQ(b.fuochi, (std::vector<Ingresso>{Ingresso::alfa, Ingresso::H2}));
}

TEST(EditoreRastremata, IlBordoSuperioreDelCaricoSegueLaPendenza) {
  BancoTrave b(true);
  DatiTravePerCarico visto;
  b.dialogo = [&](PresenterCarico &d) {
    d.CommutaSistema();
    d.Imposta();
    visto = {d.Valore(CampoCarico::ox), d.Valore(CampoCarico::oy), d.Valore(CampoCarico::alphaxy),
             0};
    return false;
  };
  b.e->AggiungiCarico(false);
  // The load's origin rides on the top edge at H1 = 350 mm, shown as 0.35 m, rotated by the 1.718°
  // slope rounded to 1.72.
  EXPECT_EQ(visto.origineX, 0);
  EXPECT_EQ(visto.origineY, 0.35);
  EXPECT_EQ(visto.rotazione, 1.72);
}

// ------------------------------------------------------------------ exports

TEST(EditoreTrave, EsportaSostituisceIlFileSoloQuandoECompleto) {
  BancoTrave b;
  test::TempDir d;
  const fs::path btl = d / "trave.btl";
  Scrivi(btl, "vecchio");
  b.dialoghi.salva = {btl};
  b.e->EsportaBtl();
  ASSERT_EQ(b.dialoghi.richiesteSalva.size(), 1u);
  // The save dialog proposes the beam's name with the format's extension, in the projects folder.
  EXPECT_EQ(b.dialoghi.richiesteSalva[0].nome, fs::path("Nuova trave piana.btl"));
  EXPECT_EQ(b.dialoghi.richiesteSalva[0].estensione, "btl");
  EXPECT_EQ(b.dialoghi.richiesteSalva[0].cartella, b.ctx.cartelle.progetti);
  // The old content of the file is replaced by the export.
  EXPECT_NE(Leggi(btl).find("BTL"), std::string::npos);
  EXPECT_TRUE(b.messaggi.domande.empty());

  const fs::path dxf = d / "trave.dxf";
  b.dialoghi.salva = {dxf};
  b.e->EsportaDxf();
  EXPECT_NE(Leggi(dxf).find("SECTION"), std::string::npos);
  // The DXF adds a second file to the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(d.Path()), fs::directory_iterator()), 2);

  // A target that cannot be written: the old file stays and the alert says why.
  const fs::path cartella = d / "cartella.dxf";
  // The target is a non-empty directory, so the export cannot replace it.
  fs::create_directories(cartella / "dentro");
  b.dialoghi.salva = {cartella};
  b.e->EsportaDxf();
  ASSERT_EQ(b.messaggi.domande.size(), 1u);
  EXPECT_NE(b.messaggi.domande[0].testo.find("non è stato modificato"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(cartella / "dentro"));
  // Three entries remain, BTL, DXF and the directory, so the failed export left no extra file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(d.Path()), fs::directory_iterator()), 3);
}

// ------------------------------------------------------------------ duplicated elements

TEST(EditoreTrave, UnElementoDuplicatoNonPortaIReportDellOriginale) {
  test::Banco banco;
  // The new project holds one beam, marked verified with report names set.
  banco.ProgettoNuovo(1);
  auto &t = banco.corrente.Trave(0);
  t.stato = kStatoVerificata;
  t.lrfilename = "/tmp/lunga.pdf";
  t.srfilename = "/tmp/breve.pdf";
  banco.main.SelezionaRiga(0);
  // The copy starts not calculated and without report names, while the original keeps its own.
  banco.main.DuplicaElemento();
  ASSERT_EQ(banco.corrente.elementi.size(), 2u);
  const auto &copia = banco.corrente.Trave(1);
  EXPECT_EQ(copia.stato, kStatoNonCalcolata);
  EXPECT_TRUE(copia.lrfilename.empty());
  EXPECT_TRUE(copia.srfilename.empty());
  EXPECT_EQ(banco.corrente.Trave(0).lrfilename, "/tmp/lunga.pdf");
}

} // namespace
} // namespace borvak::ui
