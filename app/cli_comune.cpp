/*
 * Shared helpers for the borvak-cli commands, with no state kept between calls. Eco makes user
 * text fit to quote in a message, and it relies on CarattereUtf8 to accept only well-formed UTF-8
 * characters. NumeroOpzione reads a number that may use either decimal separator.
 * MessaggioErroreRiga rebuilds a CLI11 parse error as an Italian message by cutting pieces out of
 * CLI11's English text with Dopo and Prima. ImpostaAiuto must run before options and commands are
 * added, so that they take its labels and group.
 */
#include "app/cli_comandi.h"

#include <memory>
#include <vector>

#include "foundations/record.h"

namespace borvak::cli {

namespace {

// Returns the text after the first separator, or an empty string when there is none. The empty
// result is what ends the word loop in MessaggioErroreRiga.
std::string Dopo(const std::string &testo, std::string_view separatore) {
  const auto pos = testo.find(separatore);
  return pos == std::string::npos ? std::string() : testo.substr(pos + separatore.size());
}

// Returns the text before the first separator, or the whole text when the separator is absent.
std::string Prima(const std::string &testo, char separatore) {
  const auto pos = testo.find(separatore);
  return pos == std::string::npos ? testo : testo.substr(0, pos);
}

/// The length of the UTF-8 sequence that starts at s[i] (1 to 4), or 0 when the bytes there
/// are not a well-formed character.
std::size_t CarattereUtf8(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t n = 0;
  unsigned int minimo = 0;
  unsigned int cp = 0;
  // An ASCII byte is always length 1, including control bytes; Eco escapes those separately.
  if (c < 0x80) {
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    n = 2, minimo = 0x80, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, minimo = 0x800, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, minimo = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (i + n > s.size()) {
    return 0;
  }
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      return 0;
    }
    // Builds the code point from the 6 payload bits of each byte. For example, C3 A8 gives (0x03
    // << 6) | 0x28 = 0xE8, which is at least 0x80, so the length is 2.
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  const bool surrogato = cp >= 0xD800 && cp <= 0xDFFF;
  // C1 control characters (U+0080 to U+009F) are escaped like the C0 ones.
  const bool controllo = cp >= 0x80 && cp <= 0x9F;
  // The check cp < minimo rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it
  // returns 0.
  return cp < minimo || cp > 0x10FFFF || surrogato || controllo ? 0 : n;
}

} // namespace

std::string Eco(std::string_view testo, std::size_t massimo) {
  std::string out;
  std::size_t caratteri = 0;
  for (std::size_t i = 0; i < testo.size();) {
    // The limit counts characters, not bytes. The ellipsis is added only when text remains, so a
    // text of exactly 60 characters is returned whole. With SIZE_MAX the limit is never reached.
    if (caratteri == massimo) {
      out += "…";
      break;
    }
    const std::size_t n = CarattereUtf8(testo, i);
    const auto c = static_cast<unsigned char>(testo[i]);
    // A bad sequence is escaped one byte at a time, and each following byte is examined afresh.
    // Each escaped byte counts as one character toward the limit. A newline becomes "\x0A".
    if (n == 0 || c < 0x20 || c == 0x7F) {
      static constexpr char kCifre[] = "0123456789ABCDEF";
      out += "\\x";
      out += kCifre[c >> 4];
      out += kCifre[c & 0xF];
      i += 1;
    } else {
      out.append(testo.substr(i, n));
      i += n;
    }
    ++caratteri;
  }
  return out;
}

double NumeroOpzione(std::string_view opzione, const std::string &testo) {
  // Works on a copy so that the error message can quote the text exactly as the user typed it.
  // Every comma is replaced, not only the first.
  std::string t = testo;
  for (char &c : t) {
    if (c == ',') {
      c = '.';
    }
  }
  double valore = 0;
  if (!ProvaLeggiReale(t, valore)) {
    throw ErroreOpzioni("Valore non valido per " + std::string(opzione) + ": \"" + Eco(testo) +
                        "\" non è un numero.");
  }
  return valore;
}

CLI::Option *OpzioneTesto(CLI::App &app, const std::string &nome, std::string &valore,
                          const std::string &descrizione, const std::string &tipo) {
  // The type name is the label the help prints after the option.
  return app.add_option(nome, valore, descrizione)->type_name(tipo);
}

std::string MessaggioErroreRiga(const CLI::App &app, const CLI::ParseError &e) {
  const std::string testo = e.what();
  std::string messaggio;
  // Splits the text after the first ": " at spaces. Inserting each word at the front reverses
  // CLI11's order.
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
      elenco += (elenco.empty() ? "" : " ") + Eco(a);
    }
    messaggio = (argomenti.size() == 1 ? "Argomento non previsto: " : "Argomenti non previsti: ") +
                elenco + ".";
  } else if (dynamic_cast<const CLI::ArgumentMismatch *>(&e) != nullptr) {
    const std::string opzione = Prima(testo, ':');
    // The case is chosen by CLI11's English wording. Any text that matches neither phrase is
    // reported as a missing value.
    if (testo.find("At Most") != std::string::npos) {
      messaggio = "L'opzione " + opzione + " è indicata più di una volta.";
    } else if (testo.find("disallowed flag override") != std::string::npos) {
      // Here the option name is taken from before the first space, not before the colon.
      messaggio = "L'opzione " + Prima(testo, ' ') + " non accetta un valore.";
    } else {
      messaggio = "L'opzione " + opzione + " richiede un valore.";
    }
  } else if (dynamic_cast<const CLI::RequiredError *>(&e) != nullptr &&
             testo.starts_with("A subcommand")) {
    std::string comandi;
    // Lists the names of all registered commands, in the order they were added.
    for (const CLI::App *sub : app.get_subcommands({})) {
      comandi += (comandi.empty() ? "" : ", ") + sub->get_name();
    }
    messaggio = "Indicare un comando: " + comandi + ".";
  } else if (dynamic_cast<const CLI::RequiredError *>(&e) != nullptr) {
    messaggio = "Manca un'opzione obbligatoria: " + Prima(testo, ' ') + ".";
  } else {
    messaggio = "Riga di comando non valida.";
  }
  // Every message ends with the same hint.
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
  // Only options added after this call take the group "Opzioni". A help flag created earlier keeps
  // its own group.
  app.option_defaults()->group("Opzioni");
  app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
}

} // namespace borvak::cli
