// borvak-cli neve: the snow load of a roof at a site (NTC 2008 §3.4), printed as the filled
// report or, with --json, as the inputs and results.

#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/cli_comandi.h"
#include "site/cneve.h"
#include "site/comuni.h"
#include "site/relazione.h"

namespace borvak::cli {

namespace {

// Every value is kept as text so that NumeroOpzione can report a bad number with the option's
// name. Only the three switches are bool.
struct OpzioniNeve {
  std::string regione, provincia, comune, zona;
  std::string altitudine, alfasx, alfadx, falde, ce, ct;
  bool pnsx = false;
  bool pndx = false;
  bool json = false;
};

// True when the option appeared on the command line at all, even with an empty value. It is not a
// test of the stored text.
bool Data(const CLI::App &sub, const std::string &opzione) { return sub.count(opzione) > 0; }

/// The zone from its code (0 to 3) or its name ("I Alpina", "I Mediterranea", "II", "III";
/// case, blanks, "-" and "_" do not matter).
std::int32_t ZonaDaTesto(const std::string &testo) {
  // Drops blanks, "-" and "_" and uppercases ASCII letters. For example, "i-alpina" becomes
  // "IALPINA", which gives ZONA_I_ALPINA.
  std::string chiave;
  for (char c : testo) {
    if (c == ' ' || c == '-' || c == '_') {
      continue;
    }
    chiave += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const struct {
    const char *chiave;
    std::int32_t zona;
  } zone[] = {{"0", ZONA_I_ALPINA},
              {"IALPINA", ZONA_I_ALPINA},
              {"1", ZONA_I_MEDITERRANEA},
              {"IMEDITERRANEA", ZONA_I_MEDITERRANEA},
              {"2", ZONA_II},
              {"II", ZONA_II},
              {"3", ZONA_III},
              {"III", ZONA_III}};
  for (const auto &z : zone) {
    if (chiave == z.chiave) {
      return z.zona;
    }
  }
  throw ErroreOpzioni("Zona di carico neve non valida: \"" + Eco(testo) +
                      "\". Valori ammessi: \"I Alpina\", \"I Mediterranea\", \"II\", \"III\" "
                      "oppure i codici 0, 1, 2, 3.");
}

std::string DescriviComune(const TComune &c) {
  return c.comune + " (" + c.provincia + ", " + c.regione + ")";
}

/// The municipality the site options name; an unknown or ambiguous name is an error, never a
/// silent fall-back on another record.
TComune ComuneDelSito(const OpzioniNeve &o) {
  // Accepts only a single match. Zero or several matches are errors naming the filters that were
  // given.
  const TComuni_Array trovati = TrovaComuni(o.regione, o.provincia, o.comune);
  if (trovati.empty()) {
    std::string filtro;
    if (!o.provincia.empty()) {
      filtro += " nella provincia \"" + Eco(o.provincia) + "\"";
    }
    if (!o.regione.empty()) {
      filtro += " nella regione \"" + Eco(o.regione) + "\"";
    }
    throw ErroreOpzioni("Comune \"" + Eco(o.comune) + "\" non trovato" + filtro + ".");
  }
  if (trovati.size() > 1) {
    std::string elenco;
    // Lists at most 8 matches. For example, 11 matches show 8 and then "altri 3".
    const std::size_t mostrati = std::min<std::size_t>(trovati.size(), 8);
    for (std::size_t i = 0; i < mostrati; ++i) {
      elenco += (i ? "; " : "") + DescriviComune(trovati[i]);
    }
    if (trovati.size() > mostrati) {
      elenco += "; altri " + std::to_string(trovati.size() - mostrati);
    }
    throw ErroreOpzioni("Il nome \"" + Eco(o.comune) + "\" indica più comuni: " + elenco +
                        ". Precisare con --provincia o --regione.");
  }
  return trovati.front();
}

// ordered_json keeps the six combinations in this order in the output.
nlohmann::ordered_json Combinazioni(const TCombinazioniNeve &c) {
  return {{"svsx", c.svsx},   {"svdx", c.svdx},   {"cvsx2", c.cvsx2},
          {"cvdx2", c.cvdx2}, {"cvsx3", c.cvsx3}, {"cvdx3", c.cvdx3}};
}

int EseguiNeve(const CLI::App &sub, const OpzioniNeve &o) {
  TCNeve neve;
  // Starts from the values Reimposta sets. Each option given below overrides only its own field.
  neve.Reimposta();

  // Any one of the three site options means the site is chosen by municipality.
  const bool perComune =
      Data(sub, "--regione") || Data(sub, "--provincia") || Data(sub, "--comune");
  if (perComune && Data(sub, "--zona")) {
    throw ErroreOpzioni("Indicare il sito con --zona oppure con --regione, --provincia e "
                        "--comune, non in entrambi i modi.");
  }
  // Also catches --comune given with an empty value, because Data only counts that the option
  // appeared.
  if (perComune && o.comune.empty()) {
    throw ErroreOpzioni("Con --regione o --provincia indicare anche --comune.");
  }
  std::optional<TComune> comune;
  if (perComune) {
    comune = ComuneDelSito(o);
    neve.zona = comune->zonaneve;
  }
  // Because of the check above, this is reached only when no site option was given.
  if (Data(sub, "--zona")) {
    neve.zona = ZonaDaTesto(o.zona);
  }
  // Without --altitudine a municipality's site is at the altitude of its seat, from the table
  // of municipalities (not at the default site's 58 m).
  const bool altitudineDellaSede = comune && !Data(sub, "--altitudine");
  if (altitudineDellaSede) {
    neve.alt = comune->altitudine;
  }
  if (Data(sub, "--altitudine")) {
    neve.alt = NumeroOpzione("--altitudine", o.altitudine);
  }
  // Accepts only the exact texts "1" and "2"; falde becomes true for two slopes.
  if (Data(sub, "--falde")) {
    if (o.falde != "1" && o.falde != "2") {
      throw ErroreOpzioni("Valore non valido per --falde: \"" + Eco(o.falde) +
                          "\". Indicare 1 (una falda) o 2 (due falde).");
    }
    neve.falde = o.falde == "2";
  }
  // Checked after --falde is applied. Without --falde, the slope count that Reimposta set decides
  // whether the right-slope options are refused.
  if (!neve.falde && (Data(sub, "--alfadx") || o.pndx)) {
    throw ErroreOpzioni("Con una sola falda (--falde 1) non si indicano --alfadx e --pndx: "
                        "la falda è quella sinistra.");
  }
  if (Data(sub, "--alfasx")) {
    neve.alfasx = NumeroOpzione("--alfasx", o.alfasx);
  }
  if (Data(sub, "--alfadx")) {
    neve.alfadx = NumeroOpzione("--alfadx", o.alfadx);
  }
  neve.pnsx = o.pnsx;
  neve.pndx = o.pndx;
  if (Data(sub, "--ce")) {
    neve.ce = NumeroOpzione("--ce", o.ce);
    // The range test is negated so that a NaN value also fails it.
    if (!(neve.ce >= 0.9 && neve.ce <= 1.1)) {
      throw ErroreOpzioni("Il coefficiente di esposizione --ce deve essere compreso fra 0,9 e "
                          "1,1 (NTC 2008, tabella 3.4.I).");
    }
  }
  if (Data(sub, "--ct")) {
    neve.ct = NumeroOpzione("--ct", o.ct);
    // Negated for the same NaN reason. For example, 0.95 is refused.
    if (!(neve.ct >= 1)) {
      throw ErroreOpzioni("Il coefficiente termico --ct non può essere minore di 1.");
    }
  }

  // The results are checked for finiteness whatever the code. A non-finite result ends with exit
  // code 2 through ErroreOpzioni and prints nothing else.
  const int codice = neve.CalcolaCaricoNeve();
  bool finiti = std::isfinite(neve.qsk);
  for (const double v :
       {neve.qc.svsx, neve.qc.svdx, neve.qc.cvsx2, neve.qc.cvdx2, neve.qc.cvsx3, neve.qc.cvdx3}) {
    finiti = finiti && std::isfinite(v);
  }
  if (!finiti) {
    throw ErroreOpzioni("I dati indicati danno un carico da neve che non è un numero finito: "
                        "controllare --altitudine, --ce e --ct.");
  }

  // JSON is printed even when the computation fails, with errore and significato added. The exit
  // code is still 1.
  if (o.json) {
    nlohmann::ordered_json ingressi = {
        {"zona", neve.zona},     {"nome_zona", NomeZonaNeve(neve.zona)},
        {"alt", neve.alt},       {"ce", neve.ce},
        {"ct", neve.ct},         {"falde", neve.falde ? 2 : 1},
        {"alfasx", neve.alfasx}, {"pnsx", neve.pnsx}};
    // The right-slope inputs appear only for a roof with two slopes.
    if (neve.falde) {
      ingressi["alfadx"] = neve.alfadx;
      ingressi["pndx"] = neve.pndx;
    }
    if (comune) {
      ingressi["sito"] = {{"regione", comune->regione},       {"provincia", comune->provincia},
                          {"comune", comune->comune},         {"istat", comune->istat},
                          {"latitudine", comune->latitudine}, {"longitudine", comune->longitudine},
                          {"altitudine", comune->altitudine}};
      // Tells whether the altitude came from the table of municipalities rather than from
      // --altitudine.
      ingressi["alt_della_sede"] = altitudineDellaSede;
    }
    nlohmann::ordered_json j = {{"ingressi", ingressi},
                                {"qsk", neve.qsk},
                                {"qc", Combinazioni(neve.qc)},
                                {"calcolato", neve.calcolato},
                                {"codice", codice}};
    if (codice != NEVE_OK) {
      j["errore"] = RigaErrore(codice);
      j["significato"] = SignificatoErrore(codice);
    }
    std::cout << j.dump(2) << "\n";
  } else if (codice != NEVE_OK) {
    std::cout << RigaErroreSpiegata(codice) << "\n";
  } else {
    if (comune) {
      std::cout << "Sito: " << DescriviComune(*comune) << "\n";
      if (altitudineDellaSede) {
        std::cout << "Altitudine: " << comune->altitudine
                  << " m, quella della sede comunale (tabella dei comuni; --altitudine per "
                     "indicarne un'altra)\n";
      }
      std::cout << "\n";
    }
    // Prints the report that the computation filled, line by line.
    for (const auto &riga : neve.report) {
      std::cout << riga << "\n";
    }
  }
  return codice == NEVE_OK ? kEsitoOk : kEsitoCalcolo;
}

} // namespace

void RegistraNeve(CLI::App &app, int &esito) {
  // The options are in a shared_ptr for the callback to own. sub is captured so that EseguiNeve
  // can ask which options were given.
  auto opzioni = std::make_shared<OpzioniNeve>();
  CLI::App *sub = app.add_subcommand(
      "neve", "Carico da neve sulla copertura (NTC 2008, § 3.4): stampa la relazione di calcolo "
              "o, con --json, i dati e i risultati.");
  sub->group("Comandi");
  sub->footer("Le opzioni non indicate valgono come nel sito predefinito: zona II, 58 m, due "
              "falde di 16,7° senza paraneve, CE = Ct = 1; con --comune e senza --altitudine "
              "l'altitudine è quella della sede comunale.\nI carichi sono in daN/m². Codici "
              "d'uscita: 0 calcolo riuscito, 1 errore del calcolo (\"Errore\" e il codice), 2 "
              "opzioni non valide, 3 file di dati non leggibile.");
  OpzioneTesto(*sub, "--regione", opzioni->regione, "Regione del sito (anche solo l'inizio)");
  OpzioneTesto(*sub, "--provincia", opzioni->provincia, "Provincia del sito (anche solo l'inizio)");
  OpzioneTesto(*sub, "--comune", opzioni->comune,
               "Comune del sito: ne determina la zona di carico neve");
  OpzioneTesto(*sub, "--zona", opzioni->zona,
               "Zona di carico neve: \"I Alpina\", \"I Mediterranea\", \"II\", \"III\"", "ZONA");
  OpzioneTesto(*sub, "--altitudine", opzioni->altitudine,
               "Altitudine del sito sul livello del mare, m", "NUMERO");
  OpzioneTesto(*sub, "--falde", opzioni->falde, "Numero di falde della copertura: 1 o 2", "1|2");
  OpzioneTesto(*sub, "--alfasx", opzioni->alfasx, "Inclinazione della falda sinistra, gradi",
               "NUMERO");
  OpzioneTesto(*sub, "--alfadx", opzioni->alfadx, "Inclinazione della falda destra, gradi",
               "NUMERO");
  sub->add_flag("--pnsx", opzioni->pnsx, "La falda sinistra ha il paraneve");
  sub->add_flag("--pndx", opzioni->pndx, "La falda destra ha il paraneve");
  OpzioneTesto(*sub, "--ce", opzioni->ce, "Coefficiente di esposizione CE (da 0,9 a 1,1)",
               "NUMERO");
  OpzioneTesto(*sub, "--ct", opzioni->ct, "Coefficiente termico Ct (almeno 1)", "NUMERO");
  sub->add_flag("--json", opzioni->json, "Stampa dati e risultati in formato JSON");
  sub->callback([sub, opzioni, &esito] { esito = EseguiNeve(*sub, *opzioni); });
}

} // namespace borvak::cli
