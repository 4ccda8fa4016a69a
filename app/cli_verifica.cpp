// borvak-cli verifica: runs the verification engine on every beam of a project file (or on one)
// and prints, per beam, the table of the checks, the fire resistance and the overall outcome;
// with --json the same results in JSON. The project file is not changed.

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli_comandi.h"
#include "engine/errore.h"
#include "engine/verifica_travepiana.h"
#include "engine/verifica_traverastremata.h"
#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"
#include "foundations/utils.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/progetto.h"
#include "reports/relazione_trave.h"
#include "reports/verifica_relazione.h"

namespace borvak::cli {

namespace {

struct OpzioniVerifica {
  std::string progetto;
  std::string elemento;
  bool json = false;
  std::string report;
};

std::string NomeTipo(int tipo) {
  return tipo == kTipoTravePiana        ? "trave piana"
         : tipo == kTipoTraveRastremata ? "trave a semplice rastremazione"
                                        : "elemento di tipo " + std::to_string(tipo);
}

/// The elements to verify, counted from 0: all of them, or the one --elemento names (from 1).
std::vector<std::size_t> ElementiScelti(const TProgetto &progetto, const CLI::App &sub,
                                        const std::string &testo) {
  const std::size_t quanti = progetto.elementi.size();
  std::vector<std::size_t> scelti;
  if (sub.count("--elemento") == 0) {
    for (std::size_t i = 0; i < quanti; ++i) {
      scelti.push_back(i);
    }
    return scelti;
  }
  long long n = 0;
  if (!ProvaLeggiIntero(testo, n)) {
    throw ErroreOpzioni("Valore non valido per --elemento: \"" + testo +
                        "\" non è un numero intero.");
  }
  if (n < 1 || static_cast<unsigned long long>(n) > quanti) {
    throw ErroreOpzioni("L'elemento " + testo + " non esiste: il progetto contiene " +
                        std::to_string(quanti) + " elementi" +
                        (quanti > 0 ? " (da 1 a " + std::to_string(quanti) + ")." : "."));
  }
  scelti.push_back(static_cast<std::size_t>(n - 1));
  return scelti;
}

/// Units of the rows of a result copy: the last two rows are the deflections, printed in mm;
/// before them the stresses in daN/m² (shear and bearings, and for a tapered beam the checks of
/// its two edges) and the utilisations of bending with axial force.
bool RigaFreccia(const TcalcResult_set &r, std::size_t riga) { return riga + 2 >= r.righe.size(); }
std::string Valore(const TcalcResult_set &r, std::size_t riga, double v) {
  if (RigaFreccia(r, riga)) {
    return FormatoF(v * 1000, 15, 3) + " mm";
  }
  const std::size_t ultimaTensione = r.righe.size() == 13 ? 6 : 2;
  return FormatoE(v, 3, 5) + (riga <= ultimaTensione ? " daN/m²" : "");
}
std::string Rapporto(const TcalcResult_set &r, std::size_t riga, double rapporto) {
  return (RigaFreccia(r, riga) ? FormatoF(rapporto * 100, 15, 3) : FormatoF(rapporto * 100, 3, 3)) +
         " %";
}

const char *Esito(bool ok) { return ok ? "VERIFICATA" : "NON VERIFICATA"; }

/// Characters, not bytes, for the alignment of the table.
std::size_t Larghezza(const std::string &s) {
  std::size_t n = 0;
  for (const unsigned char c : s) {
    n += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

std::string Colonna(const std::string &s, std::size_t larghezza, bool destra = false) {
  const std::size_t n = Larghezza(s);
  const std::string spazi(n < larghezza ? larghezza - n : 0, ' ');
  return destra ? spazi + s : s + spazi;
}

/// The final deflection (the last row) combines every pair of characteristic and
/// quasi-permanent combinations: its row has no governing combination of its own.
bool SenzaCombinazione(const TcalcResult_set &r, std::size_t riga) {
  return riga + 1 == r.righe.size();
}

/// What verifica prints for one element.
struct Esame {
  std::size_t indice = 0;
  const TElemento *elemento = nullptr;
  std::string errore;
  std::unique_ptr<TCalcoloTrave> calcolo;
  TcalcResult_set copia;
  int rei = 0;
};

void StampaTesto(const TProgetto &progetto, const std::vector<Esame> &esami) {
  std::cout << "Progetto: " << progetto.nome << "\n";
  for (const Esame &e : esami) {
    std::cout << "\nElemento " << e.indice + 1 << ": \"" << e.elemento->nome << "\" ("
              << NomeTipo(e.elemento->tipo) << ")\n";
    if (!e.errore.empty()) {
      std::cout << "  " << e.errore << "\n";
      continue;
    }
    const TcalcResult_set &r = e.copia;
    const TCalcoloTrave &c = *e.calcolo;
    std::size_t largo = Larghezza("Verifica");
    for (const std::string &t : r.titoli) {
      largo = std::max(largo, Larghezza(t));
    }
    std::cout << "  " << Colonna("Verifica", largo) << "  " << Colonna("Valore", 18, true) << "  "
              << Colonna("Limite", 18, true) << "  " << Colonna("Rapporto", 12, true) << "  "
              << Colonna("Esito", 14) << "  " << Colonna("Comb.", 5, true) << "  "
              << Colonna("Ascissa", 9, true) << "\n";
    for (std::size_t i = 0; i < r.righe.size(); ++i) {
      const TRigaRisultato &riga = r.righe[i];
      std::cout << "  " << Colonna(r.Titolo(i), largo) << "  "
                << Colonna(Valore(r, i, riga.valore), 18, true) << "  "
                << Colonna(Valore(r, i, riga.limite), 18, true) << "  "
                << Colonna(Rapporto(r, i, riga.rapporto), 12, true) << "  "
                << Colonna(Esito(riga.verificata), 14) << "  "
                << Colonna(SenzaCombinazione(r, i) ? "-" : FormatoIntero(riga.combinazione), 5,
                           true)
                << "  " << Colonna(FormatoF(riga.ascissa, 3, 3) + " m", 9, true) << "\n";
    }
    std::cout << "  Reazioni (daN): appoggio 1 da " << FormatoE(r.RAmin, 3, 5) << " a "
              << FormatoE(r.RAmax, 3, 5) << ", appoggio 2 da " << FormatoE(r.RBmin, 3, 5) << " a "
              << FormatoE(r.RBmax, 3, 5) << ", orizzontale da " << FormatoE(r.Hmin, 3, 5) << " a "
              << FormatoE(r.Hmax, 3, 5) << "\n";
    if (r.distanza == kNessunValore) {
      std::cout << "  Distanza ammissibile fra i ritegni torsionali: nessuna lunghezza di prova\n";
    } else {
      std::cout << "  Distanza ammissibile fra i ritegni torsionali: "
                << FormatoF(r.distanza, 15, 3) << " m (combinazione "
                << FormatoIntero(static_cast<long long>(r.combDistanza)) << ")\n";
    }
    std::cout << "  Resistenza al fuoco: ";
    if (r.minutiFuoco == kNessunValore) {
      std::cout << "nessuna combinazione d'incendio analizzata";
    } else if (r.verificaFuoco == kFuocoSenzaCedimento) {
      std::cout << "almeno " << r.minutiFuoco << " min (nessuna verifica fallisce)";
    } else {
      std::cout << r.minutiFuoco << " min, combinazione " << r.combFuoco << ", limitata da \""
                << r.nomeFuoco << "\" (" << FormatoE(r.valoreFuoco, 3, 5) << " > "
                << r.nomeLimiteFuoco << " = " << FormatoE(r.limiteFuoco, 3, 5) << ", ascissa "
                << FormatoF(r.ascissaFuoco, 3, 3) << " m)";
    }
    std::cout << "; richiesta " << e.rei << " min: " << Esito(r.minutiFuoco >= e.rei) << "\n";
    std::cout << "  Combinazioni analizzate: " << c.descrizioni.size() << "; rapporto massimo "
              << FormatoF(r.RapportoMassimo() * 100, 3, 3) << " %\n";
    std::cout << "  Esito: "
              << (r.EsitoGlobale(e.rei) ? "TRAVE VERIFICATA" : "TRAVE NON VERIFICATA") << "\n";
  }
}

void StampaJson(const TProgetto &progetto, const std::vector<Esame> &esami) {
  using json = nlohmann::ordered_json;
  json elementi = json::array();
  for (const Esame &e : esami) {
    json el = {{"indice", e.indice + 1},
               {"nome", e.elemento->nome},
               {"tipo", e.elemento->tipo},
               {"stato", static_cast<const TElemento_Trave *>(e.elemento)->stato}};
    if (!e.errore.empty()) {
      el["esito"] = nullptr;
      el["errore"] = e.errore;
      elementi.push_back(el);
      continue;
    }
    const TcalcResult_set &r = e.copia;
    const TCalcoloTrave &c = *e.calcolo;
    el["esito"] = r.EsitoGlobale(e.rei);
    json righe = json::array();
    for (std::size_t i = 0; i < r.righe.size(); ++i) {
      const TRigaRisultato &riga = r.righe[i];
      righe.push_back(
          {{"titolo", r.Titolo(i)},
           {"valore", riga.valore},
           {"limite", riga.limite},
           {"rapporto", riga.rapporto},
           {"verificata", riga.verificata},
           {"combinazione", SenzaCombinazione(r, i) ? json(nullptr) : json(riga.combinazione)},
           {"ascissa", riga.ascissa}});
    }
    el["righe"] = righe;
    el["reazioni"] = {{"RAmax", r.RAmax}, {"RAmin", r.RAmin},      {"RBmax", r.RBmax},
                      {"RBmin", r.RBmin}, {"Hmax", r.Hmax},        {"Hmin", r.Hmin},
                      {"Rmax", r.Rmax},   {"alfaRmax", r.alfaRmax}};
    el["distanza"] = r.distanza;
    el["combDistanza"] = r.combDistanza;
    el["fuoco"] = {{"minuti", r.minutiFuoco},         {"combinazione", r.combFuoco},
                   {"verifica", r.verificaFuoco},     {"valore", r.valoreFuoco},
                   {"limite", r.limiteFuoco},         {"nome", r.nomeFuoco},
                   {"nomeLimite", r.nomeLimiteFuoco}, {"ascissa", r.ascissaFuoco}};
    json combinazioni = json::array();
    for (std::size_t k = 0; k < c.descrizioni.size(); ++k) {
      combinazioni.push_back(
          {{"id", k + 1},
           {"descrizione", c.descrizioni[k]},
           {"kmod", c.kmodCombinazione[k]},
           {"caricoKmod", c.carichi.Loads[static_cast<std::size_t>(c.caricoKmod[k])].acronimo}});
    }
    el["combinazioni"] = combinazioni;
    elementi.push_back(el);
  }
  const json j = {{"progetto", progetto.nome}, {"elementi", elementi}};
  std::cout << j.dump(2) << "\n";
}

/// Builds the beam's two reports and copies them into the folder as
/// "<n>-<name>-relazione.pdf" and "<n>-<name>-sintesi.pdf"; says where on the error stream.
void ScriviRelazioni(TElemento_Trave &trave, const TCalcoloTrave &calcolo,
                     const TProgetto &progetto, std::size_t indice, const std::string &cartella) {
  CreaRelazioni(trave, calcolo, progetto);
  const std::string base = std::to_string(indice + 1) + "-" + NomeFileValido(trave.nome);
  const std::filesystem::path dir(cartella);
  const std::filesystem::path lunga = dir / (base + "-relazione.pdf");
  const std::filesystem::path breve = dir / (base + "-sintesi.pdf");
  try {
    CopiaRelazione(trave.lrfilename, lunga);
    CopiaRelazione(trave.srfilename, breve);
  } catch (const IoError &err) {
    throw ErroreRelazione(err.what());
  }
  std::cerr << "borvak-cli: relazioni dell'elemento " << indice + 1 << " scritte in " << lunga
            << " e " << breve << "\n";
}

int EseguiVerifica(const CLI::App &sub, const OpzioniVerifica &o) {
  if (!o.report.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.report, ec)) {
      throw ErroreOpzioni("La cartella per le relazioni \"" + o.report + "\" non esiste.");
    }
  }
  TProgetto progetto;
  progetto.Leggi(o.progetto);
  const std::vector<std::size_t> scelti = ElementiScelti(progetto, sub, o.elemento);
  const TTabelleVerifica tabelle = TabelleVerifica(progetto, CartelleProgramma().data);

  std::vector<Esame> esami;
  int esito = kEsitoOk;
  for (const std::size_t i : scelti) {
    Esame e;
    e.indice = i;
    e.elemento = progetto.elementi[i].get();
    const int tipo = e.elemento->tipo;
    if (tipo != kTipoTravePiana && tipo != kTipoTraveRastremata) {
      e.errore = "Elemento di tipo sconosciuto: non verificato.";
      esito = kEsitoCalcolo;
      esami.push_back(std::move(e));
      continue;
    }
    auto &trave = static_cast<TElemento_Trave &>(*progetto.elementi[i]);
    e.rei = trave.rei;
    // The project file does not store beta, gammam, Kmodid and Kdefid of the beam's timber:
    // they come from the timber list by class name, as the editor takes them.
    if (!trave.SincronizzaLegno(progetto)) {
      e.errore = "Impossibile verificare l'elemento \"" + trave.nome + "\": la classe di legno \"" +
                 trave.legno.classe +
                 "\" non è nell'archivio dei legni del programma né in "
                 "quello del progetto.";
      esito = kEsitoCalcolo;
      esami.push_back(std::move(e));
      continue;
    }
    try {
      if (tipo == kTipoTravePiana) {
        e.calcolo = VerificaTravePiana(static_cast<TElemento_Travepiana &>(trave), tabelle);
      } else {
        e.calcolo =
            VerificaTraveRastremata(static_cast<TElemento_TraveRastremata &>(trave), tabelle);
      }
      e.copia = e.calcolo->CopiaPerRelazione();
      if (!o.report.empty()) {
        ScriviRelazioni(trave, *e.calcolo, progetto, i, o.report);
      }
    } catch (const ErroreRelazione &err) {
      e.errore = err.what();
      esito = kEsitoCalcolo;
    } catch (const ErroreVerifica &err) {
      e.errore = err.what();
      esito = kEsitoCalcolo;
    } catch (const IoError &) {
      throw;
    } catch (const std::exception &err) {
      e.errore = "Impossibile verificare l'elemento \"" + trave.nome +
                 "\": errore imprevisto del calcolo (" + err.what() + ").";
      esito = kEsitoCalcolo;
    }
    esami.push_back(std::move(e));
  }

  if (o.json) {
    StampaJson(progetto, esami);
  } else {
    StampaTesto(progetto, esami);
  }
  for (const Esame &e : esami) {
    if (!e.errore.empty()) {
      std::cerr << "borvak-cli: elemento " << e.indice + 1 << ": " << e.errore << "\n";
    }
  }
  return esito;
}

} // namespace

void RegistraVerifica(CLI::App &app, int &esito) {
  auto opzioni = std::make_shared<OpzioniVerifica>();
  CLI::App *sub = app.add_subcommand(
      "verifica", "Verifica le travi di un progetto (NTC 2008, EN 1995-1-1 e 1-2): stampa per "
                  "ogni trave le verifiche, la resistenza al fuoco e l'esito o, con --json, i "
                  "risultati.");
  sub->group("Comandi");
  sub->footer("Gli elementi sono numerati da 1 nell'ordine del progetto. Il file del progetto non "
              "viene modificato. Le tensioni sono in daN/m² (valori di progetto e resistenze di "
              "progetto), le frecce in mm.\nCodici d'uscita: 0 verifica eseguita (anche con "
              "esito negativo), 1 uno o più elementi non verificabili, 2 opzioni non valide, 3 "
              "file non leggibile.");
  sub->add_option("progetto", opzioni->progetto, "File del progetto (.borvak)")
      ->required()
      ->type_name("FILE");
  OpzioneTesto(*sub, "--elemento", opzioni->elemento, "Verifica solo l'elemento N (da 1)", "N");
  sub->add_flag("--json", opzioni->json, "Stampa i risultati in formato JSON");
  OpzioneTesto(*sub, "--report", opzioni->report,
               "Scrive nella cartella DIR la relazione di calcolo e la sintesi in PDF di ogni "
               "trave (\"<n>-<nome>-relazione.pdf\", \"<n>-<nome>-sintesi.pdf\")",
               "DIR");
  sub->callback([sub, opzioni, &esito] { esito = EseguiVerifica(*sub, *opzioni); });
}

} // namespace borvak::cli
