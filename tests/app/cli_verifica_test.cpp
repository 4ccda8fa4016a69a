// borvak-cli esempio and verifica run as a user runs them, on project files written here.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "esegui_cli.h"
#include "foundations/cartelle.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/progetto.h"

namespace borvak::test {
namespace {

std::string Q(const std::filesystem::path &p) { return "'" + p.string() + "'"; }

class CliVerifica : public ::testing::Test {
protected:
  void SetUp() override { ImpostaCartelle(BORVAK_PROGRAM_DIR); }
  TempDir dir_;
};

TEST_F(CliVerifica, EsempioPoiVerificaInJson) {
  const auto file = dir_ / "esempio.borvak";
  const EsitoCli scritto = EseguiCli("esempio " + Q(file));
  ASSERT_EQ(scritto.codice, 0) << scritto.err;
  ASSERT_TRUE(std::filesystem::exists(file));

  const EsitoCli e = EseguiCli("verifica --json " + Q(file));
  ASSERT_EQ(e.codice, 0) << e.err;
  const auto j = JsonCli(e);
  ASSERT_FALSE(j.is_discarded()) << e.out;
  EXPECT_EQ(j["progetto"], "Progetto di esempio");
  ASSERT_EQ(j["elementi"].size(), 2u);
  const auto &el = j["elementi"][0];
  EXPECT_EQ(el["indice"], 1);
  EXPECT_EQ(el["nome"], "Trave di esempio");
  EXPECT_EQ(el["tipo"], 200);
  EXPECT_EQ(el["stato"], el["esito"].get<bool>() ? 0 : 2);
  ASSERT_EQ(el["righe"].size(), 9u);
  EXPECT_EQ(el["righe"][0]["titolo"], "Verifica a taglio (7.1.1)");
  EXPECT_EQ(el["righe"][8]["titolo"], "Verifica della freccia differita");
  for (std::size_t i = 0; i < 8; ++i) {
    const auto &r = el["righe"][i];
    EXPECT_GE(r["combinazione"].get<int>(), 1) << i; // counted from 1
    const double v = r["valore"], l = r["limite"], rap = r["rapporto"];
    EXPECT_NEAR(v / l, rap, 1e-12 * rap) << i;
  }
  EXPECT_TRUE(el["righe"][8]["combinazione"].is_null());
  // One user variable load (category H) present in the nine scenarios: 17 + 9 pivots,
  // 22 + 2 + 2·26 + 26·2 combinations.
  const auto &comb = el["combinazioni"];
  ASSERT_EQ(comb.size(), 128u);
  std::set<std::string> acronimi;
  for (std::size_t k = 0; k < comb.size(); ++k) {
    EXPECT_EQ(comb[k]["id"], k + 1);
    acronimi.insert(comb[k]["caricoKmod"].get<std::string>());
  }
  EXPECT_EQ(comb[0]["descrizione"], "Combinazione quasi permanente (SLE effetti a lungo termine), "
                                    "Vento sinistro di Tipo 1, Neve di Tipo 2");
  EXPECT_TRUE(acronimi.count("VS1"));
  EXPECT_TRUE(acronimi.count("G1T"));
  EXPECT_EQ(comb[22]["kmod"], 0.6); // long-term: permanent loads only (glulam, class 1)
  const auto &fuoco = el["fuoco"];
  EXPECT_GE(fuoco["minuti"].get<int>(), 1);
  EXPECT_GE(fuoco["combinazione"].get<int>(), 10); // a fire combination: ids 10 to 18
  EXPECT_LE(fuoco["combinazione"].get<int>(), 18);
  EXPECT_TRUE(el["reazioni"].contains("alfaRmax"));
  // Each combination names its family, each row its unit.
  EXPECT_EQ(comb[0]["famiglia"], "quasi permanente");
  EXPECT_EQ(comb[9]["famiglia"], "fuoco");
  EXPECT_EQ(comb[18]["famiglia"], "sismica");
  EXPECT_EQ(comb[22]["famiglia"], "lunga durata");
  EXPECT_EQ(comb[127]["famiglia"], "fondamentale");
  EXPECT_EQ(el["righe"][0]["unita"], "daN/m²");
  EXPECT_EQ(el["righe"][3]["unita"], "");
  EXPECT_EQ(el["righe"][8]["unita"], "m");
  EXPECT_GT(el["distanza"].get<double>(), 0);

  // The tapered beam: thirteen rows, the strength rows 0 to 10 and the two deflections, the
  // final one without a combination of its own.
  const auto &r = j["elementi"][1];
  EXPECT_EQ(r["nome"], "Trave rastremata di esempio");
  EXPECT_EQ(r["tipo"], 100);
  EXPECT_EQ(r["stato"], r["esito"].get<bool>() ? 0 : 2);
  ASSERT_EQ(r["righe"].size(), 13u);
  EXPECT_EQ(r["righe"][3]["titolo"], "Verifica dell'estradosso alle compressioni dovute al "
                                     "momento flettente positivo (7.1.4)");
  EXPECT_EQ(r["righe"][12]["titolo"], "Verifica della freccia differita");
  EXPECT_TRUE(r["righe"][12]["combinazione"].is_null());
  for (std::size_t i = 0; i < 12; ++i) {
    const auto &riga = r["righe"][i];
    const double v = riga["valore"], l = riga["limite"], rap = riga["rapporto"];
    EXPECT_NEAR(v / l, rap, 1e-12 * rap) << i;
    EXPECT_GE(riga["combinazione"].get<int>(), 1) << i;
  }
  // Where the positive moment governs, rows 3 and 5 come from the same largest stress: row 5
  // is kl times row 3's stress, against fm; row 3 is against fm·kmα,c, below fm.
  const auto &bordo = r["righe"][3];
  const auto &intradosso = r["righe"][5];
  const double t = std::tan(1.72 * 3.14159265358979323846 / 180);
  EXPECT_NEAR(intradosso["valore"].get<double>(),
              (1 + 1.4 * t + 5.4 * t * t) * bordo["valore"].get<double>(),
              1e-9 * bordo["valore"].get<double>());
  EXPECT_LT(bordo["limite"].get<double>(), intradosso["limite"].get<double>());
  EXPECT_EQ(r["combinazioni"].size(), 128u);
  EXPECT_GE(r["fuoco"]["minuti"].get<int>(), 1);
  EXPECT_LE(r["fuoco"]["verifica"].get<int>(), 10);
}

TEST_F(CliVerifica, TabellaDiTesto) {
  const auto file = dir_ / "esempio.borvak";
  ASSERT_EQ(EseguiCli("esempio " + Q(file)).codice, 0);
  const EsitoCli e = EseguiCli("verifica " + Q(file));
  ASSERT_EQ(e.codice, 0) << e.err;
  for (const char *testo :
       {"Progetto: Progetto di esempio", "Elemento 1: \"Trave di esempio\" (trave piana)",
        "Elemento 2: \"Trave rastremata di esempio\" (trave a semplice rastremazione)",
        "Verifica delle tensioni trasversali", "Verifica a taglio (7.1.1)",
        "Verifica della freccia differita", "Resistenza al fuoco: ", "richiesta 30 min",
        "Reazioni di progetto all'appoggio 1: massima positiva ", " / massima negativa ",
        "Esito: TRAVE "}) {
    EXPECT_NE(e.out.find(testo), std::string::npos) << testo << "\n" << e.out;
  }
  // Stresses in N/mm² (the example's shear: 0.713 N/mm², the design strength 0.6·3.5/1.45),
  // combined bending as a utilisation against 1, deflections in mm.
  EXPECT_NE(e.out.find("0.713 N/mm²    1.448 N/mm²     0.492  VERIFICATA"), std::string::npos)
      << e.out;
  EXPECT_NE(e.out.find("0.757          1.000     0.757  VERIFICATA"), std::string::npos) << e.out;
  EXPECT_NE(e.out.find("20.097 mm"), std::string::npos) << e.out;
  EXPECT_EQ(e.out.find("daN/m²"), std::string::npos) << e.out;
  // Every line fits 120 columns (characters, not bytes).
  std::size_t inizio = 0;
  while (inizio < e.out.size()) {
    std::size_t fine = e.out.find('\n', inizio);
    fine = fine == std::string::npos ? e.out.size() : fine;
    std::size_t caratteri = 0;
    for (std::size_t k = inizio; k < fine; ++k) {
      caratteri += (static_cast<unsigned char>(e.out[k]) & 0xC0) != 0x80 ? 1 : 0;
    }
    EXPECT_LE(caratteri, 120u) << e.out.substr(inizio, fine - inizio);
    inizio = fine + 1;
  }
}

// The results do not depend on the names of the loads: "fuoco", "rara" or "permanente" in a
// user's load name changes no combination's family.
TEST_F(CliVerifica, UnCaricoChiamatoFuocoNonCambiaIRisultati) {
  const auto file = dir_ / "esempio.borvak";
  ASSERT_EQ(EseguiCli("esempio " + Q(file)).codice, 0);
  TProgetto p;
  p.Leggi(file);
  const char *nomi[] = {"Pannelli di protezione dal fuoco", "Carico permanente di cantiere",
                        "Carico raro"};
  for (auto &el : p.elementi) {
    auto &trave = static_cast<TElemento_Trave &>(*el);
    ASSERT_EQ(trave.loads.Loads.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      trave.loads.Loads[k].nome = nomi[k];
    }
  }
  const auto rinominato = dir_ / "rinominato.borvak";
  p.Salva(rinominato);
  const auto a = JsonCli(EseguiCli("verifica --json " + Q(file)));
  const auto b = JsonCli(EseguiCli("verifica --json " + Q(rinominato)));
  ASSERT_EQ(a["elementi"].size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto &x = a["elementi"][i];
    const auto &y = b["elementi"][i];
    EXPECT_EQ(x["righe"], y["righe"]) << i;
    EXPECT_EQ(x["fuoco"], y["fuoco"]) << i;
    EXPECT_EQ(x["reazioni"], y["reazioni"]) << i;
    ASSERT_EQ(x["combinazioni"].size(), y["combinazioni"].size());
    for (std::size_t k = 0; k < x["combinazioni"].size(); ++k) {
      EXPECT_EQ(x["combinazioni"][k]["famiglia"], y["combinazioni"][k]["famiglia"]) << k;
    }
  }
  EXPECT_EQ(a["elementi"][0]["fuoco"]["minuti"], 96);
}

TEST_F(CliVerifica, OpzioniEFileSbagliati) {
  const auto file = dir_ / "esempio.borvak";
  ASSERT_EQ(EseguiCli("esempio " + Q(file)).codice, 0);
  EsitoCli e = EseguiCli("verifica --elemento 3 " + Q(file));
  EXPECT_EQ(e.codice, 2);
  EXPECT_NE(e.err.find("L'elemento 3 non esiste"), std::string::npos) << e.err;
  e = EseguiCli("verifica --elemento uno " + Q(file));
  EXPECT_EQ(e.codice, 2);
  e = EseguiCli("verifica --elemento 1 --json " + Q(file));
  EXPECT_EQ(e.codice, 0) << e.err;
  e = EseguiCli("verifica " + Q(dir_ / "manca.borvak"));
  EXPECT_EQ(e.codice, 3);
  EXPECT_FALSE(e.err.empty());
  e = EseguiCli("verifica");
  EXPECT_EQ(e.codice, 2);
}

// The project file does not store beta, gammam, Kmodid and Kdefid of a beam's timber: a C24
// beam in a project whose default class is GL24H must be checked with the C24 factors.
TEST_F(CliVerifica, IlLegnoSiAllineaAllArchivioPerNome) {
  TProgetto p;
  const std::size_t i = p.AggiungiElemento(kTipoTravePiana);
  auto &t = static_cast<TElemento_Travepiana &>(*p.elementi[i]);
  ASSERT_EQ(t.legno.classe, "GL24H");
  TLegno c24;
  for (const TLegno &l : p.ListaLegni()) {
    if (l.classe == "C24") {
      c24 = l;
    }
  }
  ASSERT_EQ(c24.gammam, 1.5);
  t.legno = c24;
  const auto file = dir_ / "c24.borvak";
  p.Salva(file);

  const EsitoCli e = EseguiCli("verifica --json " + Q(file));
  ASSERT_EQ(e.codice, 0) << e.err;
  const auto j = JsonCli(e);
  const auto &el = j["elementi"][0];
  const auto &taglio = el["righe"][0];
  const double kmod = el["combinazioni"][taglio["combinazione"].get<int>() - 1]["kmod"];
  // Design strength kmod·fv,k/γM with C24's fv,k 4.0 and γM 1.5 (GL24H: 3.5 and 1.45).
  EXPECT_NEAR(taglio["limite"].get<double>(), kmod * 4.0 * 100000 / 1.5, 1e-6);
  // Service class 1, solid timber: the long-term combination has kmod 0.6 as glulam would,
  // and C24's kdef row (material 0) was found.
  EXPECT_EQ(el["combinazioni"][22]["kmod"], 0.6);
}

// A project file may hold any number: a span of 1e308 is refused with a message at once (it
// used to hang the restraint-distance trials), and the other beams are still verified.
TEST_F(CliVerifica, UnaLuceAssurdaSiRifiutaSubito) {
  TProgetto p;
  p.AggiungiElemento(kTipoTravePiana);
  p.Trave(p.AggiungiElemento(kTipoTravePiana)).l = 1e308;
  p.Trave(p.AggiungiElemento(kTipoTraveRastremata)).l = -3;
  const auto file = dir_ / "assurdo.borvak";
  p.Salva(file);
  const EsitoCli e = EseguiCli("verifica --json " + Q(file));
  EXPECT_EQ(e.codice, 1);
  const auto j = JsonCli(e);
  ASSERT_EQ(j["elementi"].size(), 3u) << e.out;
  EXPECT_TRUE(j["elementi"][0]["esito"].is_boolean());
  EXPECT_NE(j["elementi"][1]["errore"].get<std::string>().find(
                "la lunghezza della trave (1E308 m) supera il limite di 1000 m"),
            std::string::npos)
      << j["elementi"][1]["errore"];
  EXPECT_NE(j["elementi"][2]["errore"].get<std::string>().find("non è positiva"), std::string::npos)
      << j["elementi"][2]["errore"];
}

TEST_F(CliVerifica, ElementiNonVerificabili) {
  TProgetto p;
  p.AggiungiElemento(kTipoTravePiana);
  // A tapered beam whose top edge is vertical cannot be computed.
  static_cast<TElemento_TraveRastremata &>(p.Trave(p.AggiungiElemento(kTipoTraveRastremata))).alfa =
      90;
  auto &categoria = static_cast<TElemento_Travepiana &>(p.Trave(p.AggiungiElemento(200)));
  TCarico q;
  q.Zi = 0;
  q.Zf = 10;
  q.F.K = {100};
  q.cat = "ZZ";
  q.durata = "media durata";
  q.manuale = true;
  categoria.loads.Aggiungi(q);
  auto &legno = static_cast<TElemento_Travepiana &>(p.Trave(p.AggiungiElemento(200)));
  legno.legno.classe = "XX99";
  const auto file = dir_ / "misto.borvak";
  p.Salva(file);

  const EsitoCli e = EseguiCli("verifica --json " + Q(file));
  EXPECT_EQ(e.codice, 1);
  const auto j = JsonCli(e);
  ASSERT_EQ(j["elementi"].size(), 4u) << e.out;
  EXPECT_TRUE(j["elementi"][0]["esito"].is_boolean());
  EXPECT_FALSE(j["elementi"][0].contains("errore"));
  for (std::size_t k = 1; k < 4; ++k) {
    EXPECT_TRUE(j["elementi"][k]["esito"].is_null()) << k;
    EXPECT_EQ(j["elementi"][k]["stato"], 1) << k; // still "not computed"
  }
  EXPECT_EQ(j["elementi"][1]["tipo"], 100);
  EXPECT_NE(j["elementi"][1]["errore"].get<std::string>().find("l'inclinazione dell'estradosso"),
            std::string::npos);
  EXPECT_NE(j["elementi"][2]["errore"].get<std::string>().find("la categoria \"ZZ\""),
            std::string::npos);
  EXPECT_NE(j["elementi"][3]["errore"].get<std::string>().find("classe di legno \"XX99\""),
            std::string::npos);
  EXPECT_NE(e.err.find("elemento 3: "), std::string::npos) << e.err;

  // One element alone.
  const EsitoCli uno = EseguiCli("verifica --elemento 1 " + Q(file));
  EXPECT_EQ(uno.codice, 0) << uno.err;
  EXPECT_EQ(uno.out.find("Elemento 2"), std::string::npos);
}

} // namespace
} // namespace borvak::test
