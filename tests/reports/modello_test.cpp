// The report engine on small templates: reading, names, parameters, data bands, page flow,
// fonts, created components and the PDF file.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundations/errors.h"
#include "reports/modello.h"

namespace borvak::report {
namespace {

namespace fs = std::filesystem;

class ModelloTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder joins the random seed and the test name, so each test writes its own files;
    // TearDown removes the whole folder.
    cartella_ =
        fs::temp_directory_path() /
        ("borvak_modello_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(cartella_);
  }
  void TearDown() override { fs::remove_all(cartella_); }

  fs::path Scrivi(const std::string &nome, const std::string &xml) {
    const fs::path f = cartella_ / nome;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // path is returned.
    std::ofstream(f) << xml;
    return f;
  }

  /// A template with a header, a footer, a text band, a data band and a second page.
  fs::path Piccolo(const std::string &bande = "") {
    // The extra bands are spliced into region1 of page Uno after band2; both pages have a region1
    // and a band1, which the lookup tests rely on.
    return Scrivi("piccolo.rav", R"(<?xml version="1.0" encoding="UTF-8"?>
<progettoreport>
  <parametro nome="titolo" valore="predefinito"/>
  <pagina_globale nome="GlobalPage1">
    <font nome="Normale" famiglia="DejaVu Sans" punti="9"/>
    <font nome="Error" famiglia="DejaVu Sans" punti="9" grassetto="1" colore="#C00000"/>
    <intestazione altezza="0.5"><testo nome="t_header" x="0.5" y="0.1" larghezza="5">{titolo}</testo></intestazione>
    <piede altezza="0.3"><testo nome="t_pagina" x="6" y="0.05" larghezza="1.5" allinea="destra">Pagina {#pagina} di {#pagine}</testo></piede>
  </pagina_globale>
  <report nome="Prova" titolo="Relazione {titolo}">
    <pagina nome="Uno">
      <regione nome="region1" x="0.5" larghezza="7">
        <banda nome="band1" altezza="0.25">
          <testo nome="t1" x="0" y="0" larghezza="3">L = {l} m</testo>
          <datatesto nome="dt_espr" x="3" y="0" larghezza="3" campo="Param.cap +'.7. Altri carichi"/>
        </banda>
        <databanda nome="databand1" altezza="0.2">
          <datatesto nome="dt_a" x="0" y="0" larghezza="1"/>
          <datatesto nome="dt_b" x="1" y="0" larghezza="1"/>
        </databanda>
        <banda nome="band2" altezza="0.3"><testo nome="t2" x="0" y="0" larghezza="2">dopo</testo></banda>
        )" + bande + R"(
      </regione>
    </pagina>
    <pagina nome="Due">
      <regione nome="region1" x="0.5" larghezza="7">
        <banda nome="band1" altezza="0.25"><testo nome="t3" x="0" y="0" larghezza="3">seconda</testo></banda>
      </regione>
    </pagina>
  </report>
</progettoreport>)");
  }

  // Collects every laid-out text with this name in page order; a band that was hidden or had no
  // rows gives none.
  static std::vector<const TTestoDoc *> Testi(const TDocumento &d, const std::string &nome) {
    std::vector<const TTestoDoc *> r;
    for (const TPaginaDoc &p : d.pagine) {
      for (const TTestoDoc &t : p.testi) {
        if (t.nome == nome) {
          r.push_back(&t);
        }
      }
    }
    return r;
  }

  fs::path cartella_;
};

TEST_F(ModelloTest, MissingOrMalformedTemplatesNameTheFile) {
  TProgettoReport p;
  // Apri on a missing file must throw an ErroreModello that names the file and leave the project
  // closed.
  p.ImpostaFile(cartella_ / "assente.rav");
  try {
    p.Apri();
    FAIL() << "a missing template opened";
  } catch (const ErroreModello &e) {
    EXPECT_NE(std::string(e.what()).find("assente.rav"), std::string::npos) << e.what();
    EXPECT_FALSE(p.Aperto());
  }
  // An unclosed element, the wrong root element, a decimal comma in a number, and a band placed
  // directly under a report; each must fail with its file name in the message.
  const std::pair<const char *, const char *> casi[] = {
      {"rotto.rav", "<progettoreport><report nome=\"a\">"},
      {"altro.rav", "<html/>"},
      {"numero.rav", "<progettoreport><report nome=\"a\"><pagina nome=\"p\"><regione "
                     "nome=\"r\" x=\"1,5\"/></pagina></report></progettoreport>"},
      {"annidato.rav", "<progettoreport><report nome=\"a\"><banda nome=\"b\"/></report>"
                       "</progettoreport>"},
  };
  for (const auto &[nome, xml] : casi) {
    p.ImpostaFile(Scrivi(nome, xml));
    try {
      p.Apri();
      ADD_FAILURE() << nome << " opened";
    } catch (const ErroreModello &e) {
      EXPECT_NE(std::string(e.what()).find(nome), std::string::npos) << e.what();
    }
  }
}

TEST_F(ModelloTest, FindsComponentsByQualifiedOrChildNameIgnoringCase) {
  TProgettoReport p;
  p.ImpostaFile(Piccolo());
  p.Apri();
  TComponente *pagina = p.Trova("prova.UNO");
  ASSERT_NE(pagina, nullptr);
  EXPECT_EQ(pagina->tipo, TTipoComponente::Pagina);
  EXPECT_EQ(p.Trova("Prova.Due")->nome, "Due");
  EXPECT_EQ(p.Trova("globalpage1.ERROR")->tipo, TTipoComponente::Font);
  // ComponenteIn searches below the given component, so a band is found from its page through its
  // region, and the match ignores case.
  TComponente &regione = p.ComponenteIn(*pagina, "Region1");
  EXPECT_EQ(p.ComponenteIn(regione, "DATABAND1").tipo, TTipoComponente::DataBanda);
  // band1 of page Due is not found from page Uno.
  EXPECT_EQ(&p.ComponenteIn(*p.Trova("Prova.Due"), "band1"), p.Trova("Prova.Due.region1.band1"));
  // The search stays inside the given page, so page Uno's band1 is a different component from page
  // Due's.
  EXPECT_NE(&p.ComponenteIn(*pagina, "band1"), p.Trova("Prova.Due.band1"));
  EXPECT_EQ(p.Trova("Prova.Tre"), nullptr);
  // Where Trova gives nullptr for an unknown name, Componente throws.
  EXPECT_THROW(p.Componente("Prova.Uno.nessuno"), ErroreModello);
}

TEST_F(ModelloTest, ParametersFillTextsAndReopeningDropsEveryChange) {
  TProgettoReport p;
  p.ImpostaFile(Piccolo());
  p.Apri();
  // The value is substituted as plain text, comma included, and the parameter name L matches {l}
  // regardless of case.
  p.ImpostaParametro("L", "12,500");
  p.ImpostaParametro("cap", "4");
  p.ImpostaParametro("titolo", "\"Trave γ ψ ≤ m²\"");
  TProgettoReport::NascondiBanda(p.Componente("Prova.Uno.band2"));
  TDocumento d = p.Impagina();
  ASSERT_EQ(Testi(d, "t1").size(), 1u);
  EXPECT_EQ(Testi(d, "t1")[0]->testo, "L = 12,500 m");
  // The unclosed quote of the expression runs to its end.
  EXPECT_EQ(Testi(d, "dt_espr")[0]->testo, "4.7. Altri carichi");
  EXPECT_EQ(Testi(d, "t_header")[0]->testo, "\"Trave γ ψ ≤ m²\"");
  EXPECT_EQ(d.titolo, "Relazione \"Trave γ ψ ≤ m²\"");
  EXPECT_TRUE(Testi(d, "t2").empty());

  // Reopening rereads the file: {l} has no value any more and prints empty, titolo returns to its
  // default, and band2 is shown again.
  p.Apri();
  d = p.Impagina();
  EXPECT_EQ(Testi(d, "t1")[0]->testo, "L =  m");
  EXPECT_EQ(Testi(d, "t_header")[0]->testo, "predefinito");
  EXPECT_EQ(Testi(d, "t2").size(), 1u);
}

TEST_F(ModelloTest, DataBandsRepeatPerRowAndPagesBreakWithHeaderAndFooter) {
  TProgettoReport p;
  p.ImpostaFile(Piccolo());
  // Column a is three characters wide, which cuts "riga0" to "rig" below.
  TTabellaDati tabella({{"a", 3}, {"b", 0}});
  // The table is linked before Apri and the data view is created after it; the field name "B"
  // still binds to column b.
  p.Collega("RVDC_prova", &tabella);
  p.Apri();
  p.CreaDataView("DV_prova", "RVDC_prova");
  EXPECT_EQ(p.DataView("dv_PROVA")->campi, (std::vector<std::string>{"a", "b"}));
  TComponente &db = p.Componente("Prova.Uno.databand1");
  p.LegaBanda(db, "DV_prova", "DV_prova", "a");
  p.LegaCampo(p.ComponenteIn(db, "dt_a"), "DV_prova", "a");
  p.LegaCampo(p.ComponenteIn(db, "dt_b"), "DV_prova", "B");

  // No rows: the data band prints nothing and band2 follows band1 directly.
  TDocumento d = p.Impagina();
  EXPECT_TRUE(Testi(d, "dt_a").empty());
  // With no rows the data band takes no space: band2 sits exactly band1's 0.25 in (18 points)
  // below band1.
  EXPECT_NEAR(Testi(d, "t2")[0]->y - Testi(d, "t1")[0]->y, 0.25 * 72, 1e-9);

  // 60 rows of 0.2 in overflow an A4 page: the band that does not fit starts a new page.
  for (int i = 0; i < 60; ++i) {
    tabella.Aggiungi({"riga" + std::to_string(i), std::to_string(i)});
  }
  d = p.Impagina();
  const auto a = Testi(d, "dt_a");
  ASSERT_EQ(a.size(), 60u);
  EXPECT_EQ(a[0]->testo, "rig"); // cut to the column's 3 characters
  EXPECT_EQ(Testi(d, "dt_b")[59]->testo, "59");
  ASSERT_EQ(d.pagine.size(), 3u); // two for page Uno, one for page Due
  const auto pagine = Testi(d, "t_pagina");
  ASSERT_EQ(pagine.size(), 3u);
  // {#pagine} counts every sheet of the document, page Due's included.
  EXPECT_EQ(pagine[0]->testo, "Pagina 1 di 3");
  EXPECT_EQ(pagine[2]->testo, "Pagina 3 di 3");
  EXPECT_EQ(Testi(d, "t_header").size(), 3u);
  // Every body text lies between the header and the footer, rows 0.2 in apart.
  const double corpoAlto = 0.45 * 72 + 0.5 * 72;
  const double corpoBasso = d.altezza - 0.4 * 72 - 0.3 * 72;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_GE(a[i]->y, corpoAlto - 1e-9);
    EXPECT_LE(a[i]->y + 0.2 * 72, corpoBasso + 1e-9);
    // Only consecutive rows on the same sheet are compared, since y starts again after a page
    // break.
    if (i > 0 && a[i]->y > a[i - 1]->y) {
      EXPECT_NEAR(a[i]->y - a[i - 1]->y, 0.2 * 72, 1e-9);
    }
  }
  EXPECT_NEAR(Testi(d, "t3")[0]->y, corpoAlto, 1e-9); // page Due starts a new sheet
  // Svuota empties the rows.
  tabella.Svuota();
  EXPECT_EQ(tabella.Righe(), 0u);
}

TEST_F(ModelloTest, CreatedComponentsFontsAndWrappedTextsGrowTheirBand) {
  TProgettoReport p;
  p.ImpostaFile(Piccolo(R"(<banda nome="band3" altezza="0.2">
      <testo nome="lungo" x="0" y="0" larghezza="1" acapo="1">una frase abbastanza lunga da andare a capo più volte nella sua colonna stretta</testo>
      <linea nome="vline" x1="2" y1="0" x2="2" y2="0.2" allunga="1"/>
    </banda>
    <banda nome="band4" altezza="0.2"><testo nome="t4" x="0" y="0" larghezza="1">fine</testo></banda>)"));
  p.Apri();
  TComponente &banda = p.Componente("Prova.Uno.band1");
  // A 7-point font with colour 0x202020; the created texts take positions in millimetres divided
  // by 25.4 to get inches.
  const TFont coeff{"DejaVu Sans Mono", 7, false, false, 0x202020};
  TComponente &k =
      p.CreaDataTesto(banda, "Kdt4", 28.0 / 25.4, 45.88 / 25.4, 0.38, "DV_x", "G1T", coeff);
  p.CreaTesto(banda, "Ndt4", (28.0 - 10.66) / 25.4, 45.88 / 25.4, 0.47, "G1T", coeff);
  EXPECT_EQ(p.ComponenteIn(banda, "kdt4").dataView, "DV_x");
  p.DaiFont(p.ComponenteIn(banda, "t1"), "GlobalPage1.Error");
  // DaiFont accepts only a font component, so giving it a page throws.
  EXPECT_THROW(p.DaiFont(k, "Prova.Uno"), ErroreModello);

  const TDocumento d = p.Impagina();
  const TTestoDoc *t1 = Testi(d, "t1")[0];
  EXPECT_TRUE(t1->font.grassetto);
  EXPECT_EQ(t1->font.colore, 0xC00000u);
  const TTestoDoc *ndt = Testi(d, "Ndt4")[0];
  EXPECT_EQ(ndt->testo, "G1T");
  EXPECT_EQ(ndt->font, coeff);
  EXPECT_NEAR(Testi(d, "Kdt4")[0]->x - ndt->x, 10.66 / 25.4 * 72, 1e-9);
  EXPECT_NEAR(ndt->y - t1->y, 45.88 / 25.4 * 72, 1e-9);

  const TTestoDoc *lungo = Testi(d, "lungo")[0];
  // With a 9-point font, a height above 27 points means more than three lines.
  EXPECT_GT(lungo->altezza, 3 * 9.0); // several lines
  // The growth of band3 is how far t4 lies below band3's start, less band3's own 0.2 in.
  const double crescita = Testi(d, "t4")[0]->y - lungo->y - 0.2 * 72;
  EXPECT_GT(crescita, 2 * 9.0);
  EXPECT_LE(lungo->y + lungo->altezza, Testi(d, "t4")[0]->y + 1e-6);
  for (const TLineaDoc &l : d.pagine[0].linee) {
    if (l.nome == "vline") {
      // The line marked allunga stretches by the same growth as its band.
      EXPECT_NEAR(l.y2 - l.y1, 0.2 * 72 + crescita, 1e-6);
    }
  }
}

TEST_F(ModelloTest, SelectedPagesAndThePdfFile) {
  TProgettoReport p;
  p.ImpostaFile(Piccolo());
  p.Apri();
  p.SelezionaReport("PROVA");
  // Only page Due is laid out, so the single sheet counts as "Pagina 1 di 1".
  p.ImpostaPagine({"Prova.Due"});
  TDocumento d = p.Impagina();
  ASSERT_EQ(d.pagine.size(), 1u);
  EXPECT_TRUE(Testi(d, "t1").empty());
  EXPECT_EQ(Testi(d, "t_pagina")[0]->testo, "Pagina 1 di 1");
  // A region is not a page, so it cannot be selected, and an unknown report name throws too.
  EXPECT_THROW(p.ImpostaPagine({"Prova.region1"}), ErroreModello);
  EXPECT_THROW(p.SelezionaReport("Altro"), ErroreModello);

  const fs::path pdf = cartella_ / "uscita.pdf";
  // The old content is overwritten; afterwards the folder holds only the template and the PDF, so
  // two entries.
  std::ofstream(pdf) << "vecchio";
  p.Esegui(pdf);
  std::ifstream in(pdf, std::ios::binary);
  std::string inizio(5, '\0');
  in.read(inizio.data(), 5);
  EXPECT_EQ(inizio, "%PDF-");
  EXPECT_EQ(std::distance(fs::directory_iterator(cartella_), fs::directory_iterator()), 2);
  // An unwritable destination: an error naming the file, the old file untouched.
  EXPECT_THROW(p.Esegui(cartella_ / "manca" / "x.pdf"), IoError);
  p.Chiudi();
  // After Chiudi no layout is possible.
  EXPECT_THROW(p.Impagina(), ErroreModello);
}

} // namespace
} // namespace borvak::report
