// borvak-cli verifica: runs the verification engine on every beam of a project file (or on one)
// and prints, per beam, the table of the checks, the fire resistance and the overall outcome;
// with --json the same results in JSON. The project file is not changed.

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
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/progetto.h"

namespace borvak::cli {

namespace {

// Runs the verification engine on the chosen beams of a project file and prints the results. The
// callback set up by RegistraVerifica calls EseguiVerifica, which reads the project and picks
// indices with ElementiScelti. It builds the tables once and then fills one Esame per element with
// either results or an error text. An error on one element never stops the others; only an IoError
// leaves the loop. StampaTesto or StampaJson prints every Esame to stdout, the errors are repeated
// on stderr, and the exit code becomes kEsitoCalcolo if any element could not be verified.
struct OpzioniVerifica {
  std::string progetto;
  std::string elemento;
  bool json = false;
};

std::string NomeTipo(int tipo) {
  // Unknown type codes still get a readable name that carries the number, e.g. 7 gives "elemento
  // di tipo 7".
  return tipo == kTipoTravePiana        ? "trave piana"
         : tipo == kTipoTraveRastremata ? "trave a semplice rastremazione"
                                        : "elemento di tipo " + std::to_string(tipo);
}

/// The elements to verify, counted from 0: all of them, or the one --elemento names (from 1).
std::vector<std::size_t> ElementiScelti(const TProgetto &progetto, const CLI::App &sub,
                                        const std::string &testo) {
  const std::size_t quanti = progetto.elementi.size();
  std::vector<std::size_t> scelti;
  // Without --elemento, every index from 0 to size−1 is chosen. A project with no elements gives
  // an empty list, and nothing is verified.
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
  // The user counts from 1: "--elemento 3" on five elements yields index 2, while "0" and "6" are
  // rejected. The message gives the range only when the project has elements.
  if (n < 1 || static_cast<unsigned long long>(n) > quanti) {
    throw ErroreOpzioni("L'elemento " + testo + " non esiste: il progetto contiene " +
                        std::to_string(quanti) + " elementi" +
                        (quanti > 0 ? " (da 1 a " + std::to_string(quanti) + ")." : "."));
  }
  scelti.push_back(static_cast<std::size_t>(n - 1));
  return scelti;
}

/// The table of the checks fits kColonne columns: a title longer than its column continues on
/// the next lines.
constexpr std::size_t kColonne = 120;

/// Engine stresses (daN/m²) in N/mm².
constexpr double kDaNm2PerNmm2 = 100000;

/// The value and the limit of a row as the table shows them: stresses in N/mm², deflections in
/// mm, combined bending as the utilisation against 1.
std::string Valore(const TRigaVerifica &r, bool limite) {
  // Tensione divides daN/m² by 100000, so 1250000 becomes 12.5 N/mm². Utilizzo shows the ratio,
  // with a limit that is always 1. Freccia multiplies metres by 1000, so 0.012 becomes 12 mm.
  switch (r.tipo) {
  case TipoRiga::Tensione:
    return FormatoF((limite ? r.limite : r.valore) / kDaNm2PerNmm2, 4, 3) + " N/mm²";
  case TipoRiga::Utilizzo:
    return FormatoF(limite ? 1.0 : r.rapporto, 4, 3);
  case TipoRiga::Freccia:
    return FormatoF((limite ? r.limite : r.valore) * 1000, 15, 3) + " mm";
  }
  // Reached for any tipo the switch does not list, leaving an empty cell.
  return "";
}

const char *Esito(bool ok) { return ok ? "VERIFICATA" : "NON VERIFICATA"; }

/// Characters, not bytes, for the alignment of the table.
std::size_t Larghezza(const std::string &s) {
  std::size_t n = 0;
  for (const unsigned char c : s) {
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so "N/mm²", which is 6 bytes, counts as
    // 5 characters.
    n += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

std::string Colonna(const std::string &s, std::size_t larghezza, bool destra = false) {
  const std::size_t n = Larghezza(s);
  // Text wider than the column is not cut: the padding becomes 0 and the row just grows.
  const std::string spazi(n < larghezza ? larghezza - n : 0, ' ');
  return destra ? spazi + s : s + spazi;
}

/// A text cut into lines of at most `larghezza` characters at blanks (a word longer than that
/// is cut).
std::vector<std::string> Righe(const std::string &testo, std::size_t larghezza) {
  std::vector<std::string> righe;
  std::string riga;
  std::size_t pos = 0;
  while (pos < testo.size()) {
    // Words are split at single blanks; the last word runs to the end of the text.
    std::size_t fine = testo.find(' ', pos);
    if (fine == std::string::npos) {
      fine = testo.size();
    }
    std::string parola = testo.substr(pos, fine - pos);
    pos = fine + 1;
    // A word wider than the line first flushes the pending line. It is then cut into pieces of
    // larghezza characters, skipping continuation bytes so that no multi-byte character is split.
    // With width 5, "abcdefghijkl" gives "abcde" and "fghij" and leaves "kl".
    while (Larghezza(parola) > larghezza) {
      if (!riga.empty()) {
        righe.push_back(riga);
        riga.clear();
      }
      std::size_t byte = 0, n = 0;
      while (byte < parola.size() && n < larghezza) {
        ++byte;
        while (byte < parola.size() && (static_cast<unsigned char>(parola[byte]) & 0xC0) == 0x80) {
          ++byte;
        }
        ++n;
      }
      righe.push_back(parola.substr(0, byte));
      parola.erase(0, byte);
    }
    if (riga.empty()) {
      riga = parola;
    } else if (Larghezza(riga) + 1 + Larghezza(parola) <= larghezza) {
      riga += " " + parola;
    } else {
      righe.push_back(riga);
      riga = parola;
    }
  }
  // An empty text still yields one empty line, so callers can always read the first element.
  if (!riga.empty() || righe.empty()) {
    righe.push_back(riga);
  }
  return righe;
}

/// What verifica prints for one element.
struct Esame {
  // indice counts from 0 and is printed as indice + 1. When errore is set, risultati stays empty
  // and both printers skip the results.
  std::size_t indice = 0;
  const TElemento *elemento = nullptr;
  std::string errore;
  std::shared_ptr<const TRisultatiVerifica> risultati;
};

std::string Reazione(double v) { return FormatoF(v, 15, 1) + " daN"; }

void StampaTesto(const TProgetto &progetto, const std::vector<Esame> &esami) {
  // Widths of the columns after the title, and the title column taking the rest.
  constexpr std::size_t kValore = 13, kRapporto = 8, kEsito = 14, kComb = 5, kAscissa = 9;
  // The right-hand columns with their separators sum to 74, so the title column gets 120 − 2 − 74
  // = 44 characters.
  constexpr std::size_t kDestra =
      2 + kValore + 2 + kValore + 2 + kRapporto + 2 + kEsito + 2 + kComb + 2 + kAscissa;
  constexpr std::size_t kTitolo = kColonne - 2 - kDestra;
  std::cout << "Progetto: " << progetto.nome << "\n";
  for (const Esame &e : esami) {
    std::cout << "\nElemento " << e.indice + 1 << ": \"" << e.elemento->nome << "\" ("
              << NomeTipo(e.elemento->tipo) << ")\n";
    // A failed element prints only its message, with no table.
    if (!e.errore.empty()) {
      std::cout << "  " << e.errore << "\n";
      continue;
    }
    const TRisultatiVerifica &r = *e.risultati;
    std::cout << "  " << Colonna("Verifica", kTitolo) << "  " << Colonna("Valore", kValore, true)
              << "  " << Colonna("Limite", kValore, true) << "  "
              << Colonna("Rapporto", kRapporto, true) << "  " << Colonna("Esito", kEsito) << "  "
              << Colonna("Comb.", kComb, true) << "  " << Colonna("Ascissa", kAscissa, true)
              << "\n";
    for (const TRigaVerifica &riga : r.righe) {
      // Only the first title line shares the row with the numbers; the following lines are
      // indented below it with no other cells.
      const std::vector<std::string> titolo = Righe(riga.titolo, kTitolo);
      std::cout << "  " << Colonna(titolo[0], kTitolo) << "  "
                << Colonna(Valore(riga, false), kValore, true) << "  "
                << Colonna(Valore(riga, true), kValore, true) << "  "
                << Colonna(FormatoF(riga.rapporto, 4, 3), kRapporto, true) << "  "
                << Colonna(Esito(riga.verificata), kEsito) << "  "
                << Colonna(riga.conCombinazione ? FormatoIntero(riga.combinazione) : "-", kComb,
                           true)
                << "  " << Colonna(FormatoF(riga.ascissa, 3, 3) + " m", kAscissa, true) << "\n";
      for (std::size_t k = 1; k < titolo.size(); ++k) {
        std::cout << "    " << titolo[k] << "\n";
      }
    }
    std::cout << "  Tensioni in N/mm² (di progetto); pressoinflessione e tensioinflessione come "
                 "utilizzo (limite 1); frecce in mm.\n";
    const TReazioniVerifica &q = r.reazioni;
    std::cout << "  Reazioni di progetto all'appoggio 1: massima positiva " << Reazione(q.RAmax)
              << " / massima negativa " << Reazione(q.RAmin) << "\n";
    std::cout << "  Reazioni di progetto all'appoggio 2: massima positiva " << Reazione(q.RBmax)
              << " / massima negativa " << Reazione(q.RBmin) << "\n";
    std::cout << "  Reazione orizzontale di progetto: massima positiva " << Reazione(q.Hmax)
              << " / massima negativa " << Reazione(q.Hmin) << "\n";
    // An empty distanza means no test length gave a value, so neither a distance nor a combination
    // is printed.
    if (!r.distanza) {
      std::cout << "  Distanza ammissibile fra i ritegni torsionali: nessuna lunghezza di prova\n";
    } else {
      std::cout << "  Distanza ammissibile fra i ritegni torsionali: "
                << FormatoF(*r.distanza, 15, 3) << " m (combinazione "
                << FormatoIntero(r.combDistanza) << ")\n";
    }
    const TFuocoVerifica &f = r.fuoco;
    std::cout << "  Resistenza al fuoco: ";
    // Three cases are handled: no fire combination analysed, no check failing (minuti is then a
    // lower bound), or a failing check. In the last case the output breaks the line, so the
    // required minutes continue on an indented line of their own.
    if (!f.analizzato) {
      std::cout << "nessuna combinazione d'incendio analizzata";
    } else if (f.senzaCedimento) {
      std::cout << "almeno " << f.minuti << " min (nessuna verifica fallisce)";
    } else {
      std::cout << f.minuti << " min, combinazione " << f.combinazione << "\n    limitata da \""
                << f.nome << "\"\n    (" << FormatoE(f.valore, 3, 5) << " > " << f.nomeLimite
                << " = " << FormatoE(f.limite, 3, 5) << ", ascissa " << FormatoF(f.ascissa, 3, 3)
                << " m)\n   ";
    }
    std::cout << " richiesta " << f.richiesti << " min: " << Esito(f.verificata) << "\n";
    std::cout << "  Combinazioni analizzate: " << r.combinazioni.size() << "; rapporto massimo "
              << FormatoF(r.RapportoMassimo(), 4, 3) << "\n";
    std::cout << "  Esito: " << (r.esito ? "TRAVE VERIFICATA" : "TRAVE NON VERIFICATA") << "\n";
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
    // A failed element keeps its identifying keys, with esito null and errore in place of results.
    if (!e.errore.empty()) {
      el["esito"] = nullptr;
      el["errore"] = e.errore;
      elementi.push_back(el);
      continue;
    }
    const TRisultatiVerifica &r = *e.risultati;
    // The JSON takes the reactions, distance and fire data from copiaRelazione, while the text
    // mode reads r.reazioni, r.distanza and r.fuoco.
    const TcalcResult_set &copia = r.copiaRelazione;
    el["esito"] = r.esito;
    json righe = json::array();
    for (const TRigaVerifica &riga : r.righe) {
      righe.push_back(
          {{"titolo", riga.titolo},
           {"valore", riga.valore},
           {"limite", riga.limite},
           {"rapporto", riga.rapporto},
           {"verificata", riga.verificata},
           {"combinazione", riga.conCombinazione ? json(riga.combinazione) : json(nullptr)},
           {"ascissa", riga.ascissa},
           {"unita", riga.unita}});
    }
    el["righe"] = righe;
    // The report copy's summary, as before (the engine's reactions, with gammam on the non-fire
    // combinations).
    el["reazioni"] = {{"RAmax", copia.RAmax}, {"RAmin", copia.RAmin},      {"RBmax", copia.RBmax},
                      {"RBmin", copia.RBmin}, {"Hmax", copia.Hmax},        {"Hmin", copia.Hmin},
                      {"Rmax", copia.Rmax},   {"alfaRmax", copia.alfaRmax}};
    el["distanza"] = copia.distanza;
    el["combDistanza"] = copia.combDistanza;
    el["fuoco"] = {{"minuti", copia.minutiFuoco},         {"combinazione", copia.combFuoco},
                   {"verifica", copia.verificaFuoco},     {"valore", copia.valoreFuoco},
                   {"limite", copia.limiteFuoco},         {"nome", copia.nomeFuoco},
                   {"nomeLimite", copia.nomeLimiteFuoco}, {"ascissa", copia.ascissaFuoco}};
    json combinazioni = json::array();
    for (std::size_t k = 0; k < r.combinazioni.size(); ++k) {
      const TCombinazioneVerifica &c = r.combinazioni[k];
      // ids count from 1 in the order of r.combinazioni.
      combinazioni.push_back({{"id", k + 1},
                              {"descrizione", c.descrizione},
                              {"kmod", c.kmod},
                              {"caricoKmod", c.caricoKmod},
                              {"famiglia", NomeFamiglia(c.famiglia)}});
    }
    el["combinazioni"] = combinazioni;
    elementi.push_back(el);
  }
  const json j = {{"progetto", progetto.nome}, {"elementi", elementi}};
  std::cout << j.dump(2) << "\n";
}

int EseguiVerifica(const CLI::App &sub, const OpzioniVerifica &o) {
  TProgetto progetto;
  // An error while reading leaves this function before anything is printed.
  progetto.Leggi(o.progetto);
  const std::vector<std::size_t> scelti = ElementiScelti(progetto, sub, o.elemento);
  // The tables are built once and shared by every element verified.
  const TTabelleVerifica tabelle = TabelleVerifica(progetto, CartelleProgramma().data);

  std::vector<Esame> esami;
  int esito = kEsitoOk;
  for (const std::size_t i : scelti) {
    Esame e;
    e.indice = i;
    e.elemento = progetto.elementi[i].get();
    const int tipo = e.elemento->tipo;
    // An element of unknown type is recorded with a message and skipped, never passed to the
    // engine.
    if (tipo != kTipoTravePiana && tipo != kTipoTraveRastremata) {
      e.errore = "Elemento di tipo sconosciuto: non verificato.";
      esito = kEsitoCalcolo;
      esami.push_back(std::move(e));
      continue;
    }
    auto &trave = static_cast<TElemento_Trave &>(*progetto.elementi[i]);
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
    // ErroreVerifica and any other std::exception become the element's message, and the loop goes
    // on. IoError is rethrown, so a file that cannot be read stops the whole command.
    try {
      e.risultati = VerificaTrave(trave, tabelle);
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

  // stdout receives only the text or the JSON. The error lines go to stderr afterwards, so the
  // JSON output stays parseable.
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
  // Only elements that could not be verified change the code. A beam whose checks fail is still
  // printed and still returns kEsitoOk.
  return esito;
}

} // namespace

void RegistraVerifica(CLI::App &app, int &esito) {
  // The shared_ptr keeps the options alive inside the callback after this function returns. esito
  // is captured by reference and must outlive the run.
  auto opzioni = std::make_shared<OpzioniVerifica>();
  CLI::App *sub = app.add_subcommand(
      "verifica", "Verifica le travi di un progetto (NTC 2008, EN 1995-1-1 e 1-2): stampa per "
                  "ogni trave le verifiche, la resistenza al fuoco e l'esito o, con --json, i "
                  "risultati.");
  sub->group("Comandi");
  sub->footer("Gli elementi sono numerati da 1 nell'ordine del progetto. Il file del progetto non "
              "viene modificato. Nella tabella le tensioni sono in N/mm² (valori e resistenze di "
              "progetto), la pressoinflessione e la tensioinflessione come utilizzo (limite 1), le "
              "frecce in mm; nel JSON i valori sono quelli della relazione, con l'unità di "
              "ogni riga.\nCodici d'uscita: 0 verifica eseguita (anche con "
              "esito negativo), 1 uno o più elementi non verificabili, 2 opzioni non valide, 3 "
              "file non leggibile.");
  // The positional project path is required, so CLI11 rejects the command before the callback when
  // it is missing.
  sub->add_option("progetto", opzioni->progetto, "File del progetto (.borvak)")
      ->required()
      ->type_name("FILE");
  OpzioneTesto(*sub, "--elemento", opzioni->elemento, "Verifica solo l'elemento N (da 1)", "N");
  sub->add_flag("--json", opzioni->json, "Stampa i risultati in formato JSON");
  sub->callback([sub, opzioni, &esito] { esito = EseguiVerifica(*sub, *opzioni); });
}

} // namespace borvak::cli
