// borvak-cli vento run as a user runs it.

#include <gtest/gtest.h>

#include <string>

#include "esegui_cli.h"

namespace borvak::test {
namespace {

// "vento --json" alone must reproduce the defaults below: zone 3, 58 m, roughness A, exposure
// category 5, vref 27.
TEST(CliVento, JsonAloneReproducesTheWorkedExample) {
  const EsitoCli e = EseguiCli("vento --json");
  ASSERT_EQ(e.codice, 0) << e.err;
  const auto j = JsonCli(e);
  ASSERT_FALSE(j.is_discarded()) << e.out;
  const auto &in = j["ingressi"];
  EXPECT_EQ(in["zona"], 3);
  EXPECT_EQ(in["alt"], 58.0);
  EXPECT_EQ(in["hed"], 3.2);
  EXPECT_EQ(in["crugter"], "A");
  EXPECT_EQ(in["dcost"], "E");
  EXPECT_EQ(in["edificio"], "A");
  EXPECT_EQ(in["falde"], 2);
  EXPECT_EQ(in["topografia"]["tipo"], "1");
  EXPECT_EQ(in["cd"], 1.0);
  EXPECT_EQ(in["attrito"], "Liscia");
  EXPECT_EQ(j["vref"], 27.0);
  EXPECT_EQ(j["qb"], 45.5625);
  EXPECT_EQ(j["espcat"]["cat"], 5);
  EXPECT_NEAR(j["ce"].get<double>(), 1.4793832611133761, 1e-12);
  EXPECT_NEAR(j["qz"]["p"].get<double>(), 67.4043998344782, 1e-9);
  // The coefficients follow from p ≈ 67.404: -26.962 is -0.4 × p and 53.924 is 0.8 × p.
  EXPECT_NEAR(j["qz"]["p_c1_lw_fs"].get<double>(), -26.96175993379128, 1e-9);
  EXPECT_NEAR(j["qz"]["p_c1_lw_ps"].get<double>(), 53.92351986758256, 1e-9);
  EXPECT_EQ(j["cp"]["c2_rw"]["pd"], 0.8);
  // qz must hold exactly 18 entries.
  EXPECT_EQ(j["qz"].size(), 18u);
  EXPECT_EQ(j["calcolato"], true);
  EXPECT_EQ(j["codice"], 0);
}

TEST(CliVento, OptionsReachTheComputation) {
  // Zone 1 at 1200 m: vb = 25 + 0.01 × 200 = 27; roughness D beyond 40 km and above 750 m:
  // category IV (kr 0.22, z0 0.3, zmin 8). Hill A with H 30, D 200 and z 15: ct = 1.125.
  const EsitoCli e = EseguiCli("vento --json --zona 1 --altitudine 1200 --hed 15 --rugosita d "
                               "--costa E --edificio B --falde 1 --alfasx 30 --topografia A "
                               "--hc 30 --d 200 --cd 1,1 --attrito 'molto scabra'");
  ASSERT_EQ(e.codice, 0) << e.err;
  const auto j = JsonCli(e);
  EXPECT_EQ(j["ingressi"]["falde"], 1);
  EXPECT_FALSE(j["ingressi"].contains("alfadx"));
  EXPECT_EQ(j["ingressi"]["crugter"], "D");
  EXPECT_NEAR(j["vref"].get<double>(), 27, 1e-12);
  EXPECT_EQ(j["espcat"]["cat"], 4);
  EXPECT_NEAR(j["ct"]["value"].get<double>(), 1.125, 1e-12);
  EXPECT_NEAR(j["ce"].get<double>(), 2.428528562737599, 1e-9);
  EXPECT_NEAR(j["qz"]["p"].get<double>(), 121.71481590370506, 1e-9);
  // These follow from p ≈ 121.715: 12.171 is 0.1 × p and -36.514 is -0.3 × p; with one pitch, the
  // right-pitch entry is 0.
  EXPECT_NEAR(j["qz"]["p_c1_lw_fs"].get<double>(), 12.17148159037049, 1e-9);
  EXPECT_NEAR(j["qz"]["p_c2_lw_fs"].get<double>(), -36.51444477111152, 1e-9);
  EXPECT_NEAR(j["qz"]["p_c1_lw_ps"].get<double>(), 121.71481590370506, 1e-9);
  EXPECT_EQ(j["qz"]["p_c1_rw_fd"], 0.0);
  EXPECT_EQ(j["cf"]["nome"], "Molto scabra");
  // vref is 27 as in the default example, so qb is again 45.5625; the tangential load is ce × qb ×
  // 0.04 for the "molto scabra" surface.
  EXPECT_NEAR(j["qz"]["tan"].get<double>(), 2.428528562737599 * 45.5625 * 0.04, 1e-9);
}

TEST(CliVento, PrintsTheReport) {
  const EsitoCli e = EseguiCli("vento");
  ASSERT_EQ(e.codice, 0) << e.err;
  EXPECT_NE(e.out.find("AZIONE DEL VENTO"), std::string::npos);
  // 45.5625 × 1.47938 × cd 1 ≈ 67.404, matching qz.p of the JSON example.
  EXPECT_NE(e.out.find("Pressione di riferimento: qb·ce·cd = 67.404 daN/m²"), std::string::npos);
  EXPECT_EQ(e.out.find('$'), std::string::npos);
}

TEST(CliVento, Errors) {
  struct Caso {
    const char *argomenti;
    int codice;
    const char *testo; // on standard error for bad options, on standard output otherwise
  };
  const Caso casi[] = {
      {"vento --zona 0", 2, "Zona di vento non valida"},
      {"vento --costa F", 2, "Valore non valido per --costa"},
      {"vento --topografia B --hc 30 --d 200", 2, "indicare --x"},
      {"vento --falde 1 --alfadx 10", 2, "--alfadx"},
      {"vento --attrito Ruvida", 2, "Superficie non valida"},
      {"vento --hed", 2, "richiede un valore"},
      {"vento --cd 0", 1, "Errore 100010"},
      {"vento --alfasx 89.5", 1, "Errore 100009"},
      {"vento --topografia C --hc 30 --d 0 --hp 10", 1, "Errore 100005"},
  };
  for (const auto &c : casi) {
    const EsitoCli e = EseguiCli(c.argomenti);
    EXPECT_EQ(e.codice, c.codice) << c.argomenti;
    // Exit 2 (bad option) is checked on standard error, exit 1 (computation error) on standard
    // output.
    const std::string &dove = c.codice == 2 ? e.err : e.out;
    EXPECT_NE(dove.find(c.testo), std::string::npos) << c.argomenti << ": " << e.err << e.out;
  }
  // In JSON a computation error still exits with 1 and reports the numeric code, "Errore <code>"
  // and calcolato false.
  const EsitoCli e = EseguiCli("vento --json --cd 0");
  EXPECT_EQ(e.codice, 1);
  const auto j = JsonCli(e);
  EXPECT_EQ(j["codice"], 100010);
  EXPECT_EQ(j["errore"], "Errore 100010");
  EXPECT_EQ(j["calcolato"], false);
}

} // namespace
} // namespace borvak::test
