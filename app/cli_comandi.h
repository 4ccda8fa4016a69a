#pragma once
// borvak-cli: the command-line front end. Each command lives in a source file of its own
// (cli_neve.cpp, …) and hooks itself into the program through a registration function of the
// shape below, listed in cli_main.cpp; the helpers here are shared by every command.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace borvak::cli {

/// Exit codes of borvak-cli.
inline constexpr int kEsitoOk = 0;      ///< the command did what was asked
inline constexpr int kEsitoCalcolo = 1; ///< the computation returned an error code
inline constexpr int kEsitoOpzioni = 2; ///< bad or missing options
inline constexpr int kEsitoFile = 3;    ///< a data file or template could not be read

/// A bad or missing option found by a command. cli_main prints the message and exits with
/// kEsitoOpzioni.
class ErroreOpzioni : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Adds a command to `app`. The command's callback does the work, writes to standard output
/// and stores the exit code in `esito`; it throws ErroreOpzioni for bad options and lets
/// IoError and ConversionError through.
using Registrazione = void (*)(CLI::App &app, int &esito);

/// The snow load command "neve" (cli_neve.cpp).
void RegistraNeve(CLI::App &app, int &esito);

/// The wind load command "vento" (cli_vento.cpp).
void RegistraVento(CLI::App &app, int &esito);

/// The export commands "esporta-btl" and "esporta-dxf" (cli_esporta.cpp).
void RegistraEsportaBtl(CLI::App &app, int &esito);
void RegistraEsportaDxf(CLI::App &app, int &esito);

/// The verification command "verifica" (cli_verifica.cpp).
void RegistraVerifica(CLI::App &app, int &esito);

/// The example project command "esempio" (cli_esempio.cpp).
void RegistraEsempio(CLI::App &app, int &esito);

/// A text given on the command line as messages echo it: at most 60 characters (longer texts
/// end in "…"), control characters and bytes that are not UTF-8 written as \xNN, so that a
/// message never carries a terminal control sequence or a malformed character.
/// With `massimo` another limit (SIZE_MAX: nothing is cut, for whole messages that quote a
/// path).
std::string Eco(std::string_view testo, std::size_t massimo = 60);

/// A number given on the command line, with "," or "." as the decimal separator. Throws
/// ErroreOpzioni naming the option when the text is not a number.
double NumeroOpzione(std::string_view opzione, const std::string &testo);

/// Adds an option that takes a value as text (numbers are read by NumeroOpzione), with an
/// Italian type label for the help.
CLI::Option *OpzioneTesto(CLI::App &app, const std::string &nome, std::string &valore,
                          const std::string &descrizione, const std::string &tipo = "TESTO");

/// The Italian message for a command-line error that CLI11 found while parsing for `app`.
std::string MessaggioErroreRiga(const CLI::App &app, const CLI::ParseError &e);

/// Italian labels and layout for the help of `app` and of the commands added after it.
void ImpostaAiuto(CLI::App &app);

} // namespace borvak::cli
