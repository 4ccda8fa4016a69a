// borvak-cli: the command-line front end of Borvak. The commands are registered from their
// own source files through the list below.

#include <cstdint>
#include <iostream>
#include <string>

#include "app/cli_comandi.h"
#include "foundations/errors.h"
#include "foundations/numfmt.h"

namespace {

/// Every command of borvak-cli, in the order the help lists them.
constexpr borvak::cli::Registrazione kComandi[] = {
    &borvak::cli::RegistraNeve,       &borvak::cli::RegistraVento,
    &borvak::cli::RegistraVerifica,   &borvak::cli::RegistraEsempio,
    &borvak::cli::RegistraEsportaBtl, &borvak::cli::RegistraEsportaDxf,
};

} // namespace

int main(int argc, char **argv) {
  using namespace borvak::cli;
  borvak::ImpostaSeparatoreDaLocale();

  CLI::App app("Borvak, calcolo di travi in legno (NTC 2008, EN 1995-1-1): strumento da riga "
               "di comando.",
               "borvak-cli");
  ImpostaAiuto(app);
  app.set_version_flag("--version", std::string("borvak-cli ") + BORVAK_VERSIONE,
                       "Mostra la versione ed esce");
  app.require_subcommand(1);
  int esito = kEsitoOk;
  for (const auto registra : kComandi) {
    registra(app, esito);
  }
  // A command's help flag is made before it takes the option group of borvak-cli.
  for (CLI::App *comando : app.get_subcommands({})) {
    if (CLI::Option *aiuto = comando->get_help_ptr()) {
      aiuto->group(app.option_defaults()->get_group());
    }
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp &) {
    std::cout << app.help();
    return kEsitoOk;
  } catch (const CLI::CallForAllHelp &) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return kEsitoOk;
  } catch (const CLI::CallForVersion &e) {
    std::cout << e.what() << "\n";
    return kEsitoOk;
  } catch (const CLI::ParseError &e) {
    std::cerr << "borvak-cli: " << MessaggioErroreRiga(app, e) << "\n";
    return kEsitoOpzioni;
  } catch (const ErroreOpzioni &e) {
    std::cerr << "borvak-cli: " << e.what() << "\n";
    return kEsitoOpzioni;
  } catch (const borvak::IoError &e) {
    // The message quotes a path the user gave: printed whole, but escaped.
    std::cerr << "borvak-cli: " << Eco(e.what(), SIZE_MAX) << "\n";
    return kEsitoFile;
  } catch (const borvak::ConversionError &e) {
    std::cerr << "borvak-cli: " << Eco(e.what(), SIZE_MAX) << "\n";
    return kEsitoFile;
  }
  return esito;
}
