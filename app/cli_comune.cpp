#include "app/cli_comandi.h"

#include <memory>
#include <vector>

#include "foundations/record.h"

namespace borvak::cli {

namespace {

std::string Dopo(const std::string &testo, std::string_view separatore) {
  const auto pos = testo.find(separatore);
  return pos == std::string::npos ? std::string() : testo.substr(pos + separatore.size());
}

std::string Prima(const std::string &testo, char separatore) {
  const auto pos = testo.find(separatore);
  return pos == std::string::npos ? testo : testo.substr(0, pos);
}

} // namespace

double NumeroOpzione(std::string_view opzione, const std::string &testo) {
  std::string t = testo;
  for (char &c : t) {
    if (c == ',') {
      c = '.';
    }
  }
  double valore = 0;
  if (!ProvaLeggiReale(t, valore)) {
    throw ErroreOpzioni("Valore non valido per " + std::string(opzione) + ": \"" + testo +
                        "\" non è un numero.");
  }
  return valore;
}

CLI::Option *OpzioneTesto(CLI::App &app, const std::string &nome, std::string &valore,
                          const std::string &descrizione, const std::string &tipo) {
  return app.add_option(nome, valore, descrizione)->type_name(tipo);
}

std::string MessaggioErroreRiga(const CLI::App &app, const CLI::ParseError &e) {
  const std::string testo = e.what();
  std::string messaggio;
  if (dynamic_cast<const CLI::ExtrasError *>(&e) != nullptr) {
    // CLI11 lists the unexpected arguments last first.
    std::vector<std::string> argomenti;
    std::string resto = Dopo(testo, ": ");
    while (!resto.empty()) {
      const std::string primo = Prima(resto, ' ');
      argomenti.insert(argomenti.begin(), primo);
      resto = Dopo(resto, " ");
    }
    std::string elenco;
    for (const auto &a : argomenti) {
      elenco += (elenco.empty() ? "" : " ") + a;
    }
    messaggio = (argomenti.size() == 1 ? "Argomento non previsto: " : "Argomenti non previsti: ") +
                elenco + ".";
  } else if (dynamic_cast<const CLI::ArgumentMismatch *>(&e) != nullptr) {
    const std::string opzione = Prima(testo, ':');
    if (testo.find("At Most") != std::string::npos) {
      messaggio = "L'opzione " + opzione + " è indicata più di una volta.";
    } else if (testo.find("disallowed flag override") != std::string::npos) {
      messaggio = "L'opzione " + Prima(testo, ' ') + " non accetta un valore.";
    } else {
      messaggio = "L'opzione " + opzione + " richiede un valore.";
    }
  } else if (dynamic_cast<const CLI::RequiredError *>(&e) != nullptr &&
             testo.starts_with("A subcommand")) {
    std::string comandi;
    for (const CLI::App *sub : app.get_subcommands({})) {
      comandi += (comandi.empty() ? "" : ", ") + sub->get_name();
    }
    messaggio = "Indicare un comando: " + comandi + ".";
  } else if (dynamic_cast<const CLI::RequiredError *>(&e) != nullptr) {
    messaggio = "Manca un'opzione obbligatoria: " + Prima(testo, ' ') + ".";
  } else {
    messaggio = "Riga di comando non valida.";
  }
  return messaggio + " Usare --help per l'elenco delle opzioni.";
}

void ImpostaAiuto(CLI::App &app) {
  auto formato = std::make_shared<CLI::Formatter>();
  formato->label("Usage", "Uso");
  formato->label("OPTIONS", "OPZIONI");
  formato->label("SUBCOMMAND", "COMANDO");
  formato->label("SUBCOMMANDS", "COMANDI");
  formato->label("REQUIRED", "OBBLIGATORIA");
  formato->label("Positionals", "Argomenti");
  formato->label("Excludes", "Esclude");
  formato->label("Needs", "Richiede");
  formato->column_width(32);
  app.formatter(formato);
  app.option_defaults()->group("Opzioni");
  app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
}

} // namespace borvak::cli
