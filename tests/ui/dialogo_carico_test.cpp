/*
 * Tests PresenterCarico, the load dialog, against scripted message boxes. Dialogo opens it on a
 * beam and a load row and records every focus request it makes. The tests check several things:
 * the position ranges that follow the optional reference system, clamping only when an edit ends,
 * confirmation checks that run in a fixed order and stop at the first failure, the beam presets,
 * toggling the system, cancelling after edits, and the rules for names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/dialogo_carico.h"
#include "ui/editore.h"
#include "ui/finti.h"

namespace borvak::ui {
namespace {

constexpr double kEps = 1e-9;

// fuochi and campi are filled together, one entry per focus request, so that the same index gives
// the target and its field.
struct Dialogo {
  MessaggiFinti messaggi;
  PresenterCarico d;
  std::vector<PresenterCarico::Fuoco> fuochi;
  std::vector<CampoCarico> campi;

  // With the default beam the expected ranges below use 5 as the beam length.
  explicit Dialogo(bool concentrato, DatiTravePerCarico trave = {0, 0.24, 0, 5},
                   RigaCarico riga = {})
      : d(concentrato, messaggi, ',') {
    // The presenter calls this to move the focus; recording it lets tests see which input would
    // receive it.
    d.fuoco = [this](PresenterCarico::Fuoco f, CampoCarico c) {
      fuochi.push_back(f);
      campi.push_back(c);
    };
    AperturaCarico a;
    a.titolo = "Inserimento";
    a.categorie = {"QA", "QH", "G1", "G2"};
    a.durate = {"Permanente", "Lunga durata", "Media durata", "Breve durata", "Istantaneo"};
    a.riga = riga;
    a.trave = trave;
    // Apri already asks for the focus, which lands on the name (see the system test), so the
    // callback must be set before this call.
    d.Apri(a);
  }
  /// A load that passes every required-input rule.
  void Completa() {
    d.ImpostaNome("Neve extra");
    d.ImpostaTesto(CampoCarico::k0, "150");
    d.ScegliCategoria(0);
    d.ScegliDurata(3);
  }
};

// The position ranges follow the system's origin and rotation: L/c is the beam measured along
// the system's axis.
TEST(DialogoCarico, GliIntervalliSeguonoIlSistema) {
  struct Caso {
    const char *nome;
    bool concentrato;
    const char *rot, *ox, *zi;
    CampoCarico campo;
    double minimo, massimo;
  };
  // The beam length 5 measured along an axis rotated by 89°; the case with rotation 95 expects
  // this value, because the rotation range stops at ±89.
  const double l89 = 5 / std::cos(89 * std::acos(-1.0) / 180);
  // Examples: rotation 60 gives 5/cos 60° = 10; origin 1 leaves 4, so a distributed start runs
  // 0..3.98 and an end runs 0.1..4; a start of 1 moves the end's minimum to 1.1; with rotation 60
  // and origin 2 the end's maximum is 10−2 = 8.
  const Caso casi[] = {
      {"SYS0 origine", false, "0", "0", "0", CampoCarico::ox, 0, 5},
      {"SYS0 Z inizio", false, "0", "0", "0", CampoCarico::zi, 0, 4.98},
      {"SYS0 Z fine", false, "0", "0", "1", CampoCarico::zf, 1.1, 5},
      {"SYS0 Z applicazione", true, "0", "0", "0", CampoCarico::zi, 0, 5},
      {"SYS1 Z inizio", false, "0", "1", "0", CampoCarico::zi, 0, 3.98},
      {"SYS1 Z fine", false, "0", "1", "0", CampoCarico::zf, 0.1, 4},
      {"SYS1 Z applicazione", true, "0", "1", "0", CampoCarico::zi, 1, 4},
      {"ruotato 60 origine", false, "60", "0", "0", CampoCarico::ox, 0, 10},
      {"ruotato 60 Z fine", false, "60", "2", "0", CampoCarico::zf, 0.1, 8},
      {"ruotato -60 Z inizio", false, "-60", "0", "0", CampoCarico::zi, 0, 9.98},
      {"rotazione oltre 89", false, "95", "0", "0", CampoCarico::ox, 0, l89},
      {"rotazione", false, "0", "0", "0", CampoCarico::alphaxy, -89, 89},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    Dialogo t(c.concentrato);
    // A dialog opened on an empty row starts with the system off, so it is switched on before the
    // fields are typed.
    t.d.CommutaSistema();
    t.d.ImpostaTesto(CampoCarico::alphaxy, c.rot);
    t.d.ImpostaTesto(CampoCarico::ox, c.ox);
    t.d.ImpostaTesto(CampoCarico::zi, c.zi);
    const auto r = t.d.Limiti(c.campo);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->minimo, c.minimo, 1e-6);
    EXPECT_NEAR(r->massimo, c.massimo, 1e-6);
  }
  Dialogo t(false);
  // Offsets that are not along the axis, intensities and angles have no range.
  EXPECT_FALSE(t.d.Limiti(CampoCarico::oy));
  EXPECT_FALSE(t.d.Limiti(CampoCarico::k0));
  EXPECT_FALSE(t.d.Limiti(CampoCarico::theta));
}

TEST(DialogoCarico, UnValoreFuoriIntervalloSiVedeSubitoLimitato) {
  Dialogo t(false);
  t.d.ImpostaTesto(CampoCarico::zf, "7,5");
  // ImpostaTesto keeps the text as it is; only FineModifica clamps it, and 7,5 becomes the maximum
  // 5 shown with three decimals.
  EXPECT_EQ(t.d.Testo(CampoCarico::zf), "7,5"); // as typed while the input has the focus
  t.d.FineModifica(CampoCarico::zf);
  EXPECT_EQ(t.d.Testo(CampoCarico::zf), "5,000");
  t.d.ImpostaTesto(CampoCarico::zi, "2.5");
  t.d.FineModifica(CampoCarico::zi);
  EXPECT_EQ(t.d.Testo(CampoCarico::zi), "2.5"); // in range: left as typed
  EXPECT_DOUBLE_EQ(t.d.Valore(CampoCarico::zi), 2.5);
  t.d.ImpostaTesto(CampoCarico::k0, "-12,5");
  t.d.FineModifica(CampoCarico::k0);
  EXPECT_DOUBLE_EQ(t.d.Valore(CampoCarico::k0), -12.5); // intensities have no range
  EXPECT_TRUE(t.d.Modificato());
}

TEST(DialogoCarico, ConfermaControllaIRequisitiInOrdine) {
  struct Caso {
    const char *nome;
    bool concentrato;
    std::function<void(Dialogo &)> guasta;
    const char *messaggio; // null: confirmed
    PresenterCarico::Fuoco fuoco;
  };
  // Each case breaks one rule of a completed load; "nome vuoto e niente categoria" breaks two and
  // expects only the name message, because the checks stop at the first failure.
  const Caso casi[] = {
      {"completo", false, [](Dialogo &) {}, nullptr, PresenterCarico::Fuoco::nome},
      {"completo puntuale", true, [](Dialogo &) {}, nullptr, PresenterCarico::Fuoco::nome},
      {"nome vuoto e niente categoria", false,
       [](Dialogo &t) {
         t.d.ImpostaNome("  ");
         t.d.ScegliCategoria(-1);
       },
       kNomeObbligatorio, PresenterCarico::Fuoco::nome},
      {"modulo zero", true, [](Dialogo &t) { t.d.ImpostaTesto(CampoCarico::k0, "0,000"); },
       kModuloObbligatorio, PresenterCarico::Fuoco::campo},
      {"modulo vuoto", true, [](Dialogo &t) { t.d.ImpostaTesto(CampoCarico::k0, ""); },
       kModuloObbligatorio, PresenterCarico::Fuoco::campo},
      {"distribuito a intensità nulla", false,
       [](Dialogo &t) { t.d.ImpostaTesto(CampoCarico::k0, "0"); }, nullptr,
       PresenterCarico::Fuoco::nome},
      {"senza categoria", false, [](Dialogo &t) { t.d.ScegliCategoria(-1); },
       kCategoriaObbligatoria, PresenterCarico::Fuoco::categoria},
      {"senza durata", true, [](Dialogo &t) { t.d.ScegliDurata(-1); }, kDurataObbligatoria,
       PresenterCarico::Fuoco::durata},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    Dialogo t(c.concentrato);
    t.Completa();
    c.guasta(t);
    // Drops the focus requests from opening and Completa, so that only the one from Conferma is
    // counted.
    t.fuochi.clear();
    const bool ok = t.d.Conferma();
    EXPECT_EQ(ok, c.messaggio == nullptr);
    if (c.messaggio) {
      ASSERT_EQ(t.messaggi.domande.size(), 1u);
      EXPECT_EQ(t.messaggi.domande[0].testo, std::string("Attenzione: ") + c.messaggio);
      EXPECT_EQ(t.messaggi.domande[0].pulsanti, std::vector<std::string>{"Ok"});
      ASSERT_EQ(t.fuochi.size(), 1u);
      EXPECT_EQ(t.fuochi[0], c.fuoco);
    } else {
      EXPECT_TRUE(t.messaggi.domande.empty());
      // A successful confirmation clears the modified flag.
      EXPECT_FALSE(t.d.Modificato());
    }
  }
}

// An origin that leaves no room for the load is refused instead of clamping the load onto a
// bound that lies off the beam.
TEST(DialogoCarico, UnIntervalloVuotoRifiutaLaConferma) {
  struct Caso {
    bool concentrato;
    const char *ox;
  };
  // A point load at origin 3 and distributed loads at origins 5 and 4,95 are all refused.
  for (const Caso c : {Caso{true, "3"}, Caso{false, "5"}, Caso{false, "4,95"}}) {
    SCOPED_TRACE(c.ox);
    Dialogo t(c.concentrato);
    t.Completa();
    t.d.CommutaSistema();
    t.d.ImpostaTesto(CampoCarico::ox, c.ox);
    EXPECT_FALSE(t.d.Conferma());
    ASSERT_EQ(t.messaggi.domande.size(), 1u);
    EXPECT_EQ(t.messaggi.domande[0].testo, std::string("Attenzione: ") + kPosizioneFuoriTrave);
    // The focus goes to the origin field that caused the refusal.
    EXPECT_EQ(t.campi.back(), CampoCarico::ox);
  }
  // The same origin with room left is accepted and the row keeps the values.
  Dialogo t(true);
  t.Completa();
  t.d.CommutaSistema();
  t.d.ImpostaTesto(CampoCarico::ox, "2");
  t.d.ImpostaTesto(CampoCarico::zi, "2,5");
  ASSERT_TRUE(t.d.Conferma());
  const RigaCarico r = t.d.Riga();
  EXPECT_DOUBLE_EQ(r.ox, 2);
  EXPECT_DOUBLE_EQ(r.xinizio, 2.5);
  // For a point load, the start and the end both hold the single application point.
  EXPECT_DOUBLE_EQ(r.xfine, 2.5);
  EXPECT_EQ(r.categoria, "QA");
  EXPECT_EQ(r.durata, "Breve durata");
}

TEST(DialogoCarico, ImpostaMetteEstradossoOIntradosso) {
  Dialogo t(false, {0, 0.245, 1.718, 10});
  EXPECT_FALSE(t.d.SistemaAttivo());
  t.d.CommutaSistema();
  // Preset 0 copies the beam's values into the origin, offset and rotation, shown with two
  // decimals; preset 1 sets all three to zero.
  t.d.ScegliPreimpostazione(0);
  t.d.Imposta();
  EXPECT_EQ(t.d.Testo(CampoCarico::ox), "0,00");
  EXPECT_EQ(t.d.Testo(CampoCarico::oy), "0,25");
  EXPECT_EQ(t.d.Testo(CampoCarico::alphaxy), "1,72");
  EXPECT_TRUE(t.d.Modificato());
  t.d.ScegliPreimpostazione(1);
  t.d.Imposta();
  for (CampoCarico c : {CampoCarico::ox, CampoCarico::oy, CampoCarico::alphaxy}) {
    EXPECT_EQ(t.d.Testo(c), "0");
  }
  Dialogo piana(false, {0, 0.24, 0, 5});
  piana.d.CommutaSistema();
  // With no preset chosen, Imposta still copies the beam's 0.24 and 0.
  piana.d.Imposta();
  EXPECT_DOUBLE_EQ(piana.d.Valore(CampoCarico::oy), 0.24);
  EXPECT_DOUBLE_EQ(piana.d.Valore(CampoCarico::alphaxy), 0);
}

TEST(DialogoCarico, IlSistemaSiAttivaSoloPerUnCaricoCheNeHaUno) {
  RigaCarico r;
  r.oy = 0.24;
  // A row with a nonzero offset opens with the system on, shows the offset with three decimals and
  // is not marked as modified.
  Dialogo con(false, {0, 0.24, 0, 5}, r);
  EXPECT_TRUE(con.d.SistemaAttivo());
  EXPECT_EQ(con.d.Testo(CampoCarico::oy), "0,240");
  EXPECT_FALSE(con.d.Modificato());
  EXPECT_EQ(con.fuochi.front(), PresenterCarico::Fuoco::nome);
  // "YoZ" puts the load back on the lower edge.
  con.d.CommutaSistema();
  EXPECT_FALSE(con.d.SistemaAttivo());
  // Switching the system off sets the offset back to zero.
  EXPECT_DOUBLE_EQ(con.d.Valore(CampoCarico::oy), 0);

  Dialogo senza(false);
  EXPECT_FALSE(senza.d.SistemaAttivo());
  // A new row starts with the angle at 90.
  EXPECT_EQ(senza.d.Testo(CampoCarico::theta), "90,000");
}

TEST(DialogoCarico, AnnullaChiedeSoloDopoUnaModificaNumerica) {
  Dialogo t(false);
  // Changing only the name does not make Annulla ask anything.
  t.d.ImpostaNome("solo il nome");
  EXPECT_TRUE(t.d.Annulla());
  EXPECT_TRUE(t.messaggi.domande.empty());

  t.d.ImpostaTesto(CampoCarico::k0, "3");
  // The scripted answers are used in order: the first keeps the dialog open, the second lets it
  // close and clears the modified flag.
  t.messaggi.risposte = {Risposta::annulla, Risposta::conferma};
  EXPECT_FALSE(t.d.Annulla()); // "Cancella": the dialog stays open
  EXPECT_TRUE(t.d.Modificato());
  EXPECT_TRUE(t.d.Annulla());
  EXPECT_FALSE(t.d.Modificato());
  ASSERT_EQ(t.messaggi.domande.size(), 2u);
  EXPECT_EQ(t.messaggi.domande[0].testo, kUscireSenzaSalvare);
  EXPECT_EQ(t.messaggi.domande[0].pulsanti, (std::vector<std::string>{"Sì", "Cancella"}));
}

TEST(DialogoCarico, UnNomeCheIFileNonPossonoTenereERifiutato) {
  Dialogo t(false);
  // è and € are accepted; ☃ is refused with an alert and the earlier name is kept.
  EXPECT_TRUE(t.d.ImpostaNome("Carico è €"));
  EXPECT_FALSE(t.d.ImpostaNome("Carico ☃"));
  EXPECT_EQ(t.d.Nome(), "Carico è €");
  ASSERT_EQ(t.messaggi.domande.size(), 1u);
  EXPECT_EQ(t.messaggi.domande[0].tipo, TipoMessaggio::allerta);
  // The name is kept to 50 characters.
  t.d.ImpostaNome(std::string(60, 'x'));
  EXPECT_EQ(t.d.Nome().size(), 50u);
}

} // namespace
} // namespace borvak::ui
