// borvak-cli vento: the wind pressures on a building at a site (NTC 2008 §3.3), printed as the
// filled report or, with --json, as the inputs and results.

#include <array>
#include <cmath>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/cli_comandi.h"
#include "foundations/record.h"
#include "foundations/utils.h"
#include "site/cvento.h"
#include "site/relazione.h"

namespace borvak::cli {

namespace {

// Turns the vento subcommand's options into a wind calculation and prints it. RegistraVento
// registers the options into an OpzioniVento that it shares with the callback. CLI11 fills its
// strings while parsing, and the callback then runs EseguiVento. EseguiVento starts from the
// values Reimposta sets, overwrites only the options the command line gave, and throws
// ErroreOpzioni on the first invalid one. After CalcolaCaricoVento it rejects non-finite results,
// then prints the JSON, the explained error or the report lines, and stores the exit code in the
// caller's esito.
struct OpzioniVento {
  std::string zona, altitudine, hed, rugosita, costa, edificio, falde, alfasx, alfadx;
  std::string topografia, hc, d, hp, x, cd, attrito;
  bool json = false;
};

// True only when the option appeared on the command line. This separates an omitted option, which
// keeps its default, from one given with any text.
bool Data(const CLI::App &sub, const std::string &opzione) { return sub.count(opzione) > 0; }

/// The friction names the wind window offers; the position is the row id of the table.
constexpr std::array<const char *, 3> kAttriti = {"Liscia", "Scabra", "Molto scabra"};

/// One upper-case letter among `ammesse` (the option may be given in lower case).
std::string Lettera(std::string_view opzione, const std::string &testo, std::string_view ammesse,
                    const std::string &cosa) {
  std::string t = testo;
  // Only a single lower-case letter is raised: "b" against "ABCD" returns "B". Inputs such as
  // "bb", "" or "Z" fail the next check, and the message lists the allowed letters as "A, B, C,
  // D".
  if (t.size() == 1 && t[0] >= 'a' && t[0] <= 'z') {
    t[0] = static_cast<char>(t[0] - 'a' + 'A');
  }
  if (t.size() != 1 || ammesse.find(t[0]) == std::string_view::npos) {
    std::string elenco;
    for (const char c : ammesse) {
      // The separator goes before every letter except the first.
      elenco += std::string(elenco.empty() ? "" : ", ") + c;
    }
    throw ErroreOpzioni("Valore non valido per " + std::string(opzione) + ": \"" + Eco(testo) +
                        "\". " + cosa + ": " + elenco + ".");
  }
  return t;
}

double Pendenza(std::string_view opzione, const std::string &testo) {
  // Zero is accepted, so a flat pitch is valid; only a negative value stops the command.
  const double alfa = NumeroOpzione(opzione, testo);
  if (alfa < 0) {
    throw ErroreOpzioni("La pendenza " + std::string(opzione) +
                        " non può essere negativa: indicare l'inclinazione della falda in "
                        "gradi, da 0 in su.");
  }
  return alfa;
}

/// The topography data: the values each hill situation needs must be given, the others must not.
void Topografia(const CLI::App &sub, const OpzioniVento &o, TCoeffTop &ct) {
  // Without --topografia, ct.tipo keeps the situation already stored in ct, and the checks below
  // run against it.
  if (Data(sub, "--topografia")) {
    ct.tipo = Lettera("--topografia", o.topografia, "1ABC", "Situazioni ammesse");
  }
  // Each entry ties an option to its text and to the TCoeffTop field it fills.
  struct Valore {
    const char *opzione;
    const std::string *testo;
    double *campo;
    std::string_view usatoDa; // the situations that use the value
  };
  const Valore valori[] = {{"--hc", &o.hc, &ct.Hc, "ABC"},
                           {"--d", &o.d, &ct.D, "ABC"},
                           {"--hp", &o.hp, &ct.Hp, "C"},
                           {"--x", &o.x, &ct.X, "B"}};
  // For each value, an option the situation does not use is an error, and so is a missing option
  // it does use. A used value is then parsed into its field; an unused one is written as 0, so no
  // earlier value stays in ct.
  for (const auto &v : valori) {
    // Only the first character of the situation is looked up. With "1" no entry matches, so all
    // four values are forbidden and zeroed. With "B", --hc, --d and --x are required and --hp is
    // forbidden.
    const bool usato = v.usatoDa.find(ct.tipo[0]) != std::string_view::npos;
    if (!usato && Data(sub, v.opzione)) {
      throw ErroreOpzioni("Con la situazione topografica " + ct.tipo + " non si indica " +
                          v.opzione + ".");
    }
    if (usato && !Data(sub, v.opzione)) {
      throw ErroreOpzioni("Con la situazione topografica " + ct.tipo + " indicare " + v.opzione +
                          ".");
    }
    *v.campo = usato ? NumeroOpzione(v.opzione, *v.testo) : 0;
  }
  // Runs after the loop, so both heights are already read. For example, --hc 30 --hp 40 is
  // rejected and --hc 30 --hp 30 passes.
  if (ct.tipo == "C" && ct.Hp > ct.Hc) {
    throw ErroreOpzioni("La quota dell'edificio sul pendio --hp non può superare l'altezza del "
                        "rilievo --hc.");
  }
}

nlohmann::ordered_json Insieme(const TCoeffAerSet &s) {
  return {{"fs", s.fs}, {"fd", s.fd}, {"ps", s.ps}, {"pd", s.pd}};
}

// The keys repeat the TWndPrs field names one for one, so JSON readers see the engine's member
// names.
nlohmann::ordered_json Pressioni(const TWndPrs &q) {
  return {{"p", q.p},
          {"p_c1_lw_fs", q.p_c1_lw_fs},
          {"p_c1_lw_fd", q.p_c1_lw_fd},
          {"p_c1_lw_ps", q.p_c1_lw_ps},
          {"p_c1_lw_pd", q.p_c1_lw_pd},
          {"p_c1_rw_fs", q.p_c1_rw_fs},
          {"p_c1_rw_fd", q.p_c1_rw_fd},
          {"p_c1_rw_ps", q.p_c1_rw_ps},
          {"p_c1_rw_pd", q.p_c1_rw_pd},
          {"p_c2_lw_fs", q.p_c2_lw_fs},
          {"p_c2_lw_fd", q.p_c2_lw_fd},
          {"p_c2_lw_ps", q.p_c2_lw_ps},
          {"p_c2_lw_pd", q.p_c2_lw_pd},
          {"p_c2_rw_fs", q.p_c2_rw_fs},
          {"p_c2_rw_fd", q.p_c2_rw_fd},
          {"p_c2_rw_ps", q.p_c2_rw_ps},
          {"p_c2_rw_pd", q.p_c2_rw_pd},
          {"tan", q.tan}};
}

int EseguiVento(const CLI::App &sub, const OpzioniVento &o) {
  TCVento vento;
  // Every option below overwrites only its own field, so each omitted option keeps the value
  // Reimposta gives.
  vento.Reimposta();

  if (Data(sub, "--zona")) {
    // A text that is not an integer and an out-of-range zone get the same message; "0", "10" and
    // "3a" are all rejected.
    if (!ProvaLeggiIntero(o.zona, vento.zona) || vento.zona < 1 || vento.zona > 9) {
      throw ErroreOpzioni("Zona di vento non valida: \"" + Eco(o.zona) +
                          "\". Indicare un numero da 1 a 9 (NTC 2008, tabella 3.3.I).");
    }
  }
  if (Data(sub, "--altitudine")) {
    vento.alt = NumeroOpzione("--altitudine", o.altitudine);
  }
  if (Data(sub, "--hed")) {
    vento.hed = NumeroOpzione("--hed", o.hed);
    // The negated comparison also rejects a NaN height, not just 0 or a negative one.
    if (!(vento.hed > 0)) {
      throw ErroreOpzioni("L'altezza dell'edificio --hed deve essere maggiore di 0.");
    }
  }
  if (Data(sub, "--rugosita")) {
    vento.crugter =
        Lettera("--rugosita", o.rugosita, "ABCD", "Classi di rugosità del terreno ammesse");
  }
  if (Data(sub, "--costa")) {
    vento.dcost = Lettera("--costa", o.costa, "ABCDE",
                          "Codici ammessi (A da 2 a 0,5 km in mare, B da 0,5 km in mare alla "
                          "costa, C fino a 10 km, D da 10 a 40 km, E oltre 40 km)");
  }
  if (Data(sub, "--edificio")) {
    vento.cp.tipo = Lettera("--edificio", o.edificio, "ABCDEFGH", "Tipologie ammesse");
  }
  if (Data(sub, "--falde")) {
    // Only the exact texts "1" and "2" are accepted; "2" sets falde to true and "1" sets it to
    // false.
    if (o.falde != "1" && o.falde != "2") {
      throw ErroreOpzioni("Valore non valido per --falde: \"" + Eco(o.falde) +
                          "\". Indicare 1 (una falda) o 2 (due falde).");
    }
    vento.falde = o.falde == "2";
  }
  // Checked after --falde, so it sees either the given count or the default one. With a single
  // pitch, only --alfasx describes the roof.
  if (!vento.falde && Data(sub, "--alfadx")) {
    throw ErroreOpzioni("Con una sola falda (--falde 1) non si indica --alfadx: la falda è "
                        "quella sinistra.");
  }
  if (Data(sub, "--alfasx")) {
    vento.alfasx = Pendenza("--alfasx", o.alfasx);
  }
  if (Data(sub, "--alfadx")) {
    vento.alfadx = Pendenza("--alfadx", o.alfadx);
  }
  Topografia(sub, o, vento.ct);
  if (Data(sub, "--cd")) {
    vento.cd = NumeroOpzione("--cd", o.cd);
  }
  if (Data(sub, "--attrito")) {
    // The position in kAttriti becomes cf.id. The stored name comes from the table, not from the
    // typed text.
    const std::vector<std::string> nomi(kAttriti.begin(), kAttriti.end());
    const int id = IndiceTesto(o.attrito, nomi);
    if (id < 0) {
      throw ErroreOpzioni("Superficie non valida per --attrito: \"" + Eco(o.attrito) +
                          "\". Valori ammessi: \"Liscia\", \"Scabra\", \"Molto scabra\".");
    }
    vento.cf.id = id;
    vento.cf.nome = kAttriti[static_cast<std::size_t>(id)];
  }

  // The return code is kept rather than thrown, so a calculation error still produces output below
  // and ends with kEsitoCalcolo.
  const int codice = vento.CalcolaCaricoVento();
  const TWndPrs &q = vento.qz;
  // vref, qb, ce and every field of qz are checked. One NaN or infinite value among them turns the
  // run into an options error instead of printing numbers.
  bool finiti = std::isfinite(vento.vref) && std::isfinite(vento.qb) && std::isfinite(vento.ce);
  for (const double v :
       {q.p, q.p_c1_lw_fs, q.p_c1_lw_fd, q.p_c1_lw_ps, q.p_c1_lw_pd, q.p_c1_rw_fs, q.p_c1_rw_fd,
        q.p_c1_rw_ps, q.p_c1_rw_pd, q.p_c2_lw_fs, q.p_c2_lw_fd, q.p_c2_lw_ps, q.p_c2_lw_pd,
        q.p_c2_rw_fs, q.p_c2_rw_fd, q.p_c2_rw_ps, q.p_c2_rw_pd, q.tan}) {
    finiti = finiti && std::isfinite(v);
  }
  if (!finiti) {
    throw ErroreOpzioni("I dati indicati danno pressioni del vento che non sono numeri finiti: "
                        "controllare --altitudine, --hed, --cd e i dati del rilievo.");
  }

  // The JSON is printed even when codice reports an error, with errore and significato added. The
  // text mode prints the report only on success.
  if (o.json) {
    nlohmann::ordered_json ingressi = {
        {"zona", vento.zona},           {"alt", vento.alt},      {"hed", vento.hed},
        {"crugter", vento.crugter},     {"dcost", vento.dcost},  {"edificio", vento.cp.tipo},
        {"falde", vento.falde ? 2 : 1}, {"alfasx", vento.alfasx}};
    // alfadx is written only with two pitches, matching the rule that rejects --alfadx with one.
    if (vento.falde) {
      ingressi["alfadx"] = vento.alfadx;
    }
    ingressi["topografia"] = {{"tipo", vento.ct.tipo},
                              {"Hc", vento.ct.Hc},
                              {"D", vento.ct.D},
                              {"Hp", vento.ct.Hp},
                              {"X", vento.ct.X}};
    ingressi["cd"] = vento.cd;
    ingressi["attrito"] = vento.cf.nome;
    nlohmann::ordered_json j = {
        {"ingressi", ingressi},
        {"vb0", vento.vb0},
        {"a0", vento.a0},
        {"ka", vento.ka},
        {"vref", vento.vref},
        {"qb", vento.qb},
        {"espcat",
         {{"cat", vento.espcat.cat},
          {"kr", vento.espcat.kr},
          {"z0", vento.espcat.z0},
          {"zmin", vento.espcat.zmin}}},
        {"ct", {{"beta", vento.ct.beta}, {"gamma", vento.ct.gamma}, {"value", vento.ct.value}}},
        {"ce", vento.ce},
        {"cp",
         {{"c1_lw", Insieme(vento.cp.c1_lw)},
          {"c1_rw", Insieme(vento.cp.c1_rw)},
          {"c2_lw", Insieme(vento.cp.c2_lw)},
          {"c2_rw", Insieme(vento.cp.c2_rw)}}},
        {"cf", {{"id", vento.cf.id}, {"nome", vento.cf.nome}, {"value", vento.cf.value}}},
        {"qz", Pressioni(vento.qz)},
        {"calcolato", vento.calcolato},
        {"codice", codice}};
    if (codice != VENTO_OK) {
      j["errore"] = RigaErrore(codice);
      j["significato"] = SignificatoErrore(codice);
    }
    std::cout << j.dump(2) << "\n";
  } else if (codice != VENTO_OK) {
    std::cout << RigaErroreSpiegata(codice) << "\n";
  } else {
    for (const auto &riga : vento.report) {
      std::cout << riga << "\n";
    }
  }
  return codice == VENTO_OK ? kEsitoOk : kEsitoCalcolo;
}

} // namespace

void RegistraVento(CLI::App &app, int &esito) {
  // The callback captures the shared_ptr, so the options live as long as the callback after this
  // function returns. esito is captured by reference and must outlive the command-line run.
  auto opzioni = std::make_shared<OpzioniVento>();
  CLI::App *sub = app.add_subcommand(
      "vento", "Azione del vento sulla costruzione (NTC 2008, § 3.3): stampa la relazione di "
               "calcolo o, con --json, i dati e i risultati.");
  sub->group("Comandi");
  sub->footer("Le opzioni non indicate valgono come nel sito predefinito: zona 3, 58 m, "
              "edificio alto 3,2 m, rugosità A, oltre 40 km dalla costa, costruzione stagna "
              "con due falde di 16,7°, sito pianeggiante, cd = 1, superficie liscia.\n"
              "Tipologie (--edificio): A stagna, B non stagna, C aperta per più del 33% a "
              "sinistra, D a destra, E su entrambi i lati, F pensilina a uno spiovente, G "
              "pensilina a due spioventi displuvio, H pensilina a due spioventi impluvio.\n"
              "Situazioni topografiche (--topografia): 1 sito pianeggiante; A, B, C "
              "costruzione su un rilievo di altezza --hc e lunghezza --d (A: --hc, --d; B: "
              "anche la distanza dalla cresta --x; C: anche la quota sul pendio --hp).\n"
              "Pressioni in daN/m², velocità in m/s. Codici d'uscita: 0 calcolo riuscito, 1 "
              "errore del calcolo (\"Errore\" e il codice), 2 opzioni non valide, 3 file di "
              "dati non leggibile.");
  OpzioneTesto(*sub, "--zona", opzioni->zona, "Zona di vento, da 1 a 9 (tabella 3.3.I)", "1..9");
  OpzioneTesto(*sub, "--altitudine", opzioni->altitudine,
               "Altitudine del sito sul livello del mare, m", "NUMERO");
  OpzioneTesto(*sub, "--hed", opzioni->hed, "Altezza dell'edificio, m", "NUMERO");
  OpzioneTesto(*sub, "--rugosita", opzioni->rugosita,
               "Classe di rugosità del terreno (tabella 3.3.III)", "A|B|C|D");
  OpzioneTesto(*sub, "--costa", opzioni->costa,
               "Distanza dalla costa: A da 2 a 0,5 km in mare, B da 0,5 km in mare alla costa, "
               "C fino a 10 km, D da 10 a 40 km, E oltre 40 km",
               "A..E");
  OpzioneTesto(*sub, "--edificio", opzioni->edificio, "Tipologia della costruzione", "A..H");
  OpzioneTesto(*sub, "--falde", opzioni->falde, "Numero di falde della copertura: 1 o 2", "1|2");
  OpzioneTesto(*sub, "--alfasx", opzioni->alfasx, "Inclinazione della falda sinistra, gradi",
               "NUMERO");
  OpzioneTesto(*sub, "--alfadx", opzioni->alfadx, "Inclinazione della falda destra, gradi",
               "NUMERO");
  OpzioneTesto(*sub, "--topografia", opzioni->topografia, "Situazione topografica", "1|A|B|C");
  OpzioneTesto(*sub, "--hc", opzioni->hc, "Altezza H del rilievo, m", "NUMERO");
  OpzioneTesto(*sub, "--d", opzioni->d, "Lunghezza D del rilievo, m", "NUMERO");
  OpzioneTesto(*sub, "--hp", opzioni->hp, "Quota h dell'edificio sul pendio, m", "NUMERO");
  OpzioneTesto(*sub, "--x", opzioni->x, "Distanza x dell'edificio dalla cresta, m", "NUMERO");
  OpzioneTesto(*sub, "--cd", opzioni->cd, "Coefficiente dinamico cd", "NUMERO");
  OpzioneTesto(*sub, "--attrito", opzioni->attrito,
               "Superficie della copertura per l'azione tangente: \"Liscia\", \"Scabra\", "
               "\"Molto scabra\"",
               "NOME");
  sub->add_flag("--json", opzioni->json, "Stampa dati e risultati in formato JSON");
  // Runs after CLI11 has parsed this subcommand's options into *opzioni. sub is passed so that
  // Data can ask which options were given.
  sub->callback([sub, opzioni, &esito] { esito = EseguiVento(*sub, *opzioni); });
}

} // namespace borvak::cli
