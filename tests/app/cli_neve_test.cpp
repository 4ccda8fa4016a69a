// borvak-cli neve run as a user runs it: the built program with its data and report folders.

#include <string>

#include <gtest/gtest.h>

#include "esegui_cli.h"

namespace {

using borvak::test::EseguiCli;
using Esito = borvak::test::EsitoCli;

Esito Esegui(const std::string &argomenti) { return EseguiCli(argomenti); }
// The returned JSON is discarded (is_discarded) when standard output is not valid JSON.
nlohmann::json Json(const Esito &e) { return borvak::test::JsonCli(e); }

// "neve --json" with no other option must give the defaults shown below: zone 2, 58 m, two pitches
// of 16.7°, qsk 100.
TEST(CliNeve, JsonAloneReproducesTheWorkedExample) {
  const Esito e = Esegui("neve --json");
  ASSERT_EQ(e.codice, 0) << e.err;
  const auto j = Json(e);
  ASSERT_FALSE(j.is_discarded()) << e.out;
  EXPECT_EQ(j["ingressi"]["zona"], 2);
  EXPECT_EQ(j["ingressi"]["alt"], 58.0);
  EXPECT_EQ(j["ingressi"]["alfasx"], 16.7);
  EXPECT_EQ(j["ingressi"]["alfadx"], 16.7);
  EXPECT_EQ(j["ingressi"]["falde"], 2);
  EXPECT_EQ(j["qsk"], 100.0);
  const auto &qc = j["qc"];
  // Each balanced load is 0.8 × qsk = 80; cvsx2/cvdx2 and cvsx3/cvdx3 are mirror cases, with 40
  // and 80 swapping sides.
  EXPECT_EQ(qc["svsx"], 80.0);
  EXPECT_EQ(qc["svdx"], 80.0);
  EXPECT_EQ(qc["cvsx2"], 40.0);
  EXPECT_EQ(qc["cvdx2"], 80.0);
  EXPECT_EQ(qc["cvsx3"], 80.0);
  EXPECT_EQ(qc["cvdx3"], 40.0);
  EXPECT_EQ(j["calcolato"], true);
  EXPECT_EQ(j["codice"], 0);
}

TEST(CliNeve, SiteByMunicipality) {
  const Esito e = Esegui("neve --json --regione Toscana --provincia Prato --comune Prato "
                         "--altitudine 450 --ce 1,1 --alfasx 45 --falde 1 --pnsx");
  ASSERT_EQ(e.codice, 0) << e.err;
  const auto j = Json(e);
  EXPECT_EQ(j["ingressi"]["sito"]["comune"], "Prato");
  EXPECT_NEAR(j["ingressi"]["sito"]["latitudine"].get<double>(), 43.88, 0.01);
  EXPECT_NEAR(j["ingressi"]["sito"]["longitudine"].get<double>(), 11.10, 0.01);
  EXPECT_EQ(j["ingressi"]["zona"], 2);
  // At 450 m in zone 2: 450/481 ≈ 0.9356, whose square is ≈ 0.8753, so qsk ≈ 85 × 1.8753 ≈ 159.40.
  const double qsk = 85 * (1 + (450.0 / 481) * (450.0 / 481));
  EXPECT_NEAR(j["qsk"].get<double>(), qsk, 1e-9);
  // The left pitch gets 0.8 × qsk × ce, with ce 1.1 from --ce: ≈ 0.8 × 159.40 × 1.1 ≈ 140.27; with
  // --falde 1 the right pitch is 0 and alfadx is left out of the output.
  EXPECT_NEAR(j["qc"]["svsx"].get<double>(), 0.8 * qsk * 1.1, 1e-9);
  EXPECT_EQ(j["qc"]["svdx"], 0.0);
  EXPECT_FALSE(j["ingressi"].contains("alfadx"));

  // A lowercase name still finds the municipality, and the result is printed with its own
  // spelling, "Forlì".
  const Esito forli = Esegui("neve --json --comune 'forlì'");
  ASSERT_EQ(forli.codice, 0) << forli.err;
  EXPECT_EQ(Json(forli)["ingressi"]["sito"]["comune"], "Forlì");
  EXPECT_EQ(Json(forli)["ingressi"]["nome_zona"], "I Mediterranea");
}

TEST(CliNeve, TextReportFollowsThePitches) {
  const Esito due = Esegui("neve");
  ASSERT_EQ(due.codice, 0) << due.err;
  EXPECT_NE(due.out.find("qsk = 100.000 daN/m²"), std::string::npos) << due.out;
  EXPECT_NE(due.out.find("falda destra:   qs = 80.000 daN/m²"), std::string::npos);

  // With one pitch no right-pitch line is printed, and no '$' may be left in the report text.
  const Esito una = Esegui("neve --falde 1 --zona 'I Alpina' --altitudine 201");
  ASSERT_EQ(una.codice, 0) << una.err;
  EXPECT_NE(una.out.find("Zona di carico neve: I Alpina"), std::string::npos);
  EXPECT_NE(una.out.find("qsk = 149.596 daN/m²"), std::string::npos) << una.out;
  EXPECT_EQ(una.out.find("falda destra"), std::string::npos);
  EXPECT_EQ(una.out.find('$'), std::string::npos);
}

// A computation error exits with 1 and prints exactly one line, "Errore <code>: <meaning>", on
// standard output.
TEST(CliNeve, ComputationErrorsShowTheCode) {
  const struct {
    const char *argomenti;
    const char *riga;
  } casi[] = {
      {"neve --altitudine -1", "Errore 110002: altitudine del sito negativa"},
      {"neve --alfadx 89.5", "Errore 110003: pendenza della falda fuori dal campo da 0 a "
                             "89°"},
      {"neve --falde 1 --alfasx 70", "Errore 110001: carico da neve nullo sulla falda sinistra"}};
  for (const auto &c : casi) {
    const Esito e = Esegui(c.argomenti);
    EXPECT_EQ(e.codice, 1) << c.argomenti;
    EXPECT_EQ(e.out, std::string(c.riga) + "\n");
  }
  // In JSON the same error is split into the numeric code, "Errore <code>" and the meaning, with
  // calcolato set to false.
  const Esito j = Esegui("neve --json --alfasx 95");
  EXPECT_EQ(j.codice, 1);
  EXPECT_EQ(Json(j)["codice"], 110003);
  EXPECT_EQ(Json(j)["calcolato"], false);
  EXPECT_EQ(Json(j)["errore"], "Errore 110003");
  EXPECT_EQ(Json(j)["significato"], "pendenza della falda fuori dal campo da 0 a 89°");
}

// Values that give a load that is not a finite number are refused, never printed as INF.
TEST(CliNeve, InfiniteResultsAreRefused) {
  // 1e300 is a valid number for the option, but the load it gives is not finite, so the run is
  // refused as a bad option (exit 2), not as a computation error.
  for (const char *argomenti : {"neve --altitudine 1e300", "neve --json --altitudine 1e300"}) {
    const Esito e = Esegui(argomenti);
    EXPECT_EQ(e.codice, 2) << argomenti;
    EXPECT_EQ(e.out.find("INF"), std::string::npos) << e.out;
    EXPECT_NE(e.err.find("non è un numero finito"), std::string::npos) << e.err;
  }
}

// A municipality without --altitudine is at the altitude of its seat (Prato: 61 m), and says
// so; names match ignoring accents before any prefix.
TEST(CliNeve, TheSeatAltitudeAndNamesWithoutAccents) {
  const Esito e = Esegui("neve --json --comune Prato");
  ASSERT_EQ(e.codice, 0) << e.err;
  const auto j = Json(e);
  EXPECT_EQ(j["ingressi"]["alt"], 61.0);
  EXPECT_EQ(j["ingressi"]["alt_della_sede"], true);
  EXPECT_EQ(j["ingressi"]["sito"]["altitudine"], 61);
  const Esito t = Esegui("neve --comune Prato");
  EXPECT_NE(t.out.find("Altitudine: 61 m, quella della sede comunale"), std::string::npos) << t.out;
  // An altitude given on the command line replaces the seat's one, and alt_della_sede becomes
  // false.
  const Esito dato = Esegui("neve --json --comune Prato --altitudine 450");
  EXPECT_EQ(Json(dato)["ingressi"]["alt"], 450.0);
  EXPECT_EQ(Json(dato)["ingressi"]["alt_della_sede"], false);

  // "Aglie" is Agliè (not a prefix of Agliana or Agliano Terme); "AGLIÈ" too.
  for (const char *nome : {"Aglie", "AGLIÈ", "agliè"}) {
    // "Aglie" matches Agliè exactly once accents are ignored, so it wins over the longer names it
    // is a prefix of.
    const Esito a = Esegui(std::string("neve --json --comune '") + nome + "'");
    ASSERT_EQ(a.codice, 0) << nome << ": " << a.err;
    EXPECT_EQ(Json(a)["ingressi"]["sito"]["comune"], "Agliè") << nome;
    EXPECT_EQ(Json(a)["ingressi"]["alt"], 315.0);
  }
  // A prefix ignoring accents still lists the candidates.
  const Esito p = Esegui("neve --comune Aglia");
  EXPECT_EQ(p.codice, 2);
  EXPECT_NE(p.err.find("indica più comuni"), std::string::npos) << p.err;
}

// Options are echoed cut and escaped: no terminal control sequence, no malformed UTF-8.
TEST(CliNeve, LongAndMalformedArgumentsAreEchoedCutAndEscaped) {
  // The 200-character option is echoed as its first 60 characters, an ellipsis and the closing
  // quote; a run of 61 must never appear.
  const Esito z = Esegui("neve --zona " + std::string(200, 'z'));
  EXPECT_EQ(z.codice, 2);
  EXPECT_NE(z.err.find(std::string(60, 'z') + "…\""), std::string::npos) << z.err;
  EXPECT_EQ(z.err.find(std::string(61, 'z')), std::string::npos) << z.err;
  // A byte that is not UTF-8 and an escape sequence (the shell's printf writes them).
  const Esito c = Esegui("neve --comune \"$(printf '\\377\\033[31mRoma')\"");
  EXPECT_EQ(c.codice, 2);
  EXPECT_NE(c.err.find("\\xFF\\x1B[31mRoma"), std::string::npos) << c.err;
  EXPECT_EQ(c.err.find('\x1b'), std::string::npos) << c.err;
  EXPECT_EQ(c.err.find('\xff'), std::string::npos) << c.err;
}

TEST(CliNeve, VersionFlag) {
  const Esito e = Esegui("--version");
  EXPECT_EQ(e.codice, 0) << e.err;
  EXPECT_TRUE(e.out.starts_with("borvak-cli ")) << e.out;
}

// Every case here must exit with 2, write its message to standard error and leave standard output
// empty.
TEST(CliNeve, BadOptionsGiveAnItalianMessage) {
  const struct {
    const char *argomenti;
    const char *messaggio;
  } casi[] = {
      {"", "Indicare un comando: neve"},
      {"neve --altitudine abc", "\"abc\" non è un numero"},
      {"neve --zona IV", "Zona di carico neve non valida"},
      {"neve --zona II --comune Prato", "non in entrambi i modi"},
      {"neve --regione Toscana", "indicare anche --comune"},
      {"neve --comune Atlantide", "Comune \"Atlantide\" non trovato"},
      {"neve --comune Samone", "indica più comuni"},
      {"neve --falde 3", "Indicare 1 (una falda) o 2"},
      {"neve --falde 1 --pndx", "Con una sola falda"},
      {"neve --ce 0.8", "fra 0,9 e 1,1"},
      {"neve --ct 0.5", "non può essere minore di 1"},
      {"neve --altezza 3", "Argomenti non previsti: --altezza 3."},
      {"neve --altezza", "Argomento non previsto: --altezza."},
      {"neve --altitudine", "L'opzione --altitudine richiede un valore"},
      {"neve --zona II --zona III", "più di una volta"},
      {"tempesta", "Indicare un comando: neve"},
      {"neve 3 4", "Argomenti non previsti: 3 4."},
  };
  for (const auto &c : casi) {
    const Esito e = Esegui(c.argomenti);
    EXPECT_EQ(e.codice, 2) << c.argomenti;
    EXPECT_NE(e.err.find(c.messaggio), std::string::npos) << c.argomenti << ": " << e.err;
    EXPECT_TRUE(e.out.empty()) << c.argomenti;
  }
}

// Help must be in Italian: "Uso:" and the option names are expected, and the English headings must
// not appear.
TEST(CliNeve, HelpIsItalian) {
  const Esito e = Esegui("neve --help");
  EXPECT_EQ(e.codice, 0);
  EXPECT_NE(e.out.find("Uso:"), std::string::npos) << e.out;
  EXPECT_NE(e.out.find("--altitudine"), std::string::npos);
  EXPECT_EQ(e.out.find("Usage"), std::string::npos);
  EXPECT_EQ(e.out.find("Options"), std::string::npos);
}

} // namespace
