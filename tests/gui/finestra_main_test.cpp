// The real main window under the offscreen platform, driven as a user would: its actions and
// buttons, with the file dialogs and the start screen scripted.

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <deque>
#include <string>

#include "gui/finestra_main.h"
#include "gui/toolkit_qt.h"
#include "model/cartella_programma.h"
#include "model/elemento_trave.h"
#include "model/progetto.h"
#include "model/programmacfg.h"
#include "ui/finti.h"

namespace fs = std::filesystem;
using namespace borvak;

namespace {

/// The member names of a project file, as `tar -tjf` lists them.
QStringList MembriTar(const fs::path &file) {
  QStringList membri;
  const std::string comando = "tar -tjf '" + file.string() + "'";
  FILE *p = ::popen(comando.c_str(), "r");
  if (p == nullptr) {
    return membri;
  }
  char riga[1024];
  while (std::fgets(riga, sizeof riga, p) != nullptr) {
    membri << QString(riga).trimmed();
  }
  if (::pclose(p) != 0) {
    membri << "<tar failed>";
  }
  return membri;
}

/// Runs `azione` on the modal window that the next call opens, after it has shown.
void QuandoModale(std::function<void(QWidget *)> azione) {
  QTimer::singleShot(200, [azione] {
    QWidget *m = QApplication::activeModalWidget();
    QVERIFY(m != nullptr);
    azione(m);
  });
}

} // namespace

class TestFinestraMain : public QObject {
  Q_OBJECT

private slots:
  void ilCicloDiUnProgetto();
  void lAvvisoTemporizzatoNonChiudeUnaDomanda();
  void laPosizioneSalvataRestaSulloSchermo();
  void iPulsantiDelMessaggioStannoAUnQuartoMetaETreQuarti();
};

void TestFinestraMain::ilCicloDiUnProgetto() {
  test::CartellaProgramma dir;
  TProgetto corrente, modello;
  TProgrammaCfg cfg(dir / "Borvak.cfg");
  cfg.prj_path = (dir / "progetti").string();
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  std::deque<ui::SceltaAvvio> avvii = {ui::SceltaAvvio{}};
  gui::OpzioniMain o;
  o.messaggi = &messaggi;
  o.dialoghi = &dialoghi;
  o.documenti = &documenti;
  o.sostituti.avvio = [&] {
    auto s = avvii.empty() ? ui::SceltaAvvio{} : avvii.front();
    if (!avvii.empty()) {
      avvii.pop_front();
    }
    return s;
  };
  o.sostituti.sceltaElemento = [] { return std::optional<int>(kTipoTravePiana); };

  // An Italian environment, as QApplication takes it from the user: the window keeps the
  // numbers of the files in "." form, so the project reads back with its decimals.
  std::setlocale(LC_ALL, "it_IT.UTF-8");
  gui::FinestraMain w(ui::Contesto{corrente, modello, cfg, Cartelle::Da(dir.Path()), ','}, o);
  QCOMPARE(std::string(std::localeconv()->decimal_point), std::string("."));
  w.Mostra();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QTest::qWait(50);
  QVERIFY(avvii.empty()); // the start screen was shown
  QVERIFY(!w.azioneSalva->isEnabled());
  QCOMPARE(w.windowTitle(), QString("Borvak"));
  QCOMPARE(w.minimumSize(), QSize(1024, 768).boundedTo(w.screen()->availableGeometry().size()));

  // New, then a flat beam.
  w.azioneNuovo->trigger();
  QVERIFY(w.azioneSalva->isEnabled());
  QVERIFY(w.pulsanteNuovoElemento->isEnabled());
  QVERIFY(!w.pulsanteDuplica->isEnabled());
  QTest::mouseClick(w.pulsanteNuovoElemento, Qt::LeftButton);
  QCOMPARE(w.modello->rowCount(), 1);
  QVERIFY(w.modello->item(0)->text().startsWith("Nuova trave piana"));
  QVERIFY(w.pulsanteDuplica->isEnabled());
  QVERIFY(w.pulsanteApplica->isEnabled());
  QVERIFY(!w.menuProgetto->isEnabled());

  // Saving is refused until the change is applied.
  w.azioneSalva->trigger();
  QCOMPARE(messaggi.domande.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(messaggi.domande[0].testo), QString(ui::kApplicareModifiche));
  QTest::mouseClick(w.pulsanteApplica, Qt::LeftButton);
  QVERIFY(!w.pulsanteApplica->isEnabled());
  QVERIFY(w.menuProgetto->isEnabled());

  const fs::path file = dir / "progetti" / "copertura.borvak";
  dialoghi.salva.push_back(file);
  w.azioneSalva->trigger();
  QVERIFY(fs::is_regular_file(file));
  const QStringList membri = MembriTar(file);
  QVERIFY2(membri.contains("progetto.txt"), qPrintable(membri.join(' ')));
  QVERIFY(membri.contains("progetto.elementi[0].txt"));
  QVERIFY(!membri.contains("<tar failed>"));
  QCOMPARE(w.windowTitle(), QString("Borvak : copertura.borvak"));
  QCOMPARE(messaggi.avvisi.size(), std::size_t{1});

  // Close: the start screen comes back and opens the first recent project.
  avvii.push_back(ui::SceltaAvvio{ui::SceltaAvvio::Tipo::apriRecente, {}, 1});
  w.azioneChiudi->trigger();
  QVERIFY(avvii.empty());
  QCOMPARE(w.windowTitle(), QString("Borvak : copertura.borvak"));
  QCOMPARE(w.modello->rowCount(), 1);
  QVERIFY(w.modello->item(0)->text().startsWith("Nuova trave piana"));
  QVERIFY(w.elenco->isVisible());
  QCOMPARE(corrente.latitudine, 43.8852);
  QCOMPARE(corrente.Trave(0).l, 10.0);
  QCOMPARE(corrente.Trave(0).travinter, 2.0);

  // The recent menu lists the file; Ctrl+A opens the open dialog.
  emit w.menuRecenti->aboutToShow();
  auto *recente = w.menuRecenti->findChild<QAction *>("recente1");
  QVERIFY(recente != nullptr);
  QCOMPARE(recente->text(), QString("1: copertura.borvak"));
  QVERIFY(w.azioneApri->shortcuts().contains(QKeySequence("Ctrl+A")));
  QVERIFY(w.azioneApri->shortcuts().contains(QKeySequence(QKeySequence::Open)));

  // A damaged file changes nothing in the window.
  const fs::path rotto = dir / "progetti" / "rotto.borvak";
  std::FILE *f = std::fopen(rotto.c_str(), "w");
  std::fputs("BZh9 rotto", f);
  std::fclose(f);
  dialoghi.apri.push_back(rotto);
  w.azioneApri->trigger();
  QCOMPARE(w.windowTitle(), QString("Borvak : copertura.borvak"));
  QCOMPARE(w.modello->rowCount(), 1);
  QCOMPARE(messaggi.domande.back().tipo, ui::TipoMessaggio::allerta);

  // Exit writes the settings and closes the window.
  QVERIFY(w.close());
}

void TestFinestraMain::laPosizioneSalvataRestaSulloSchermo() {
  test::CartellaProgramma dir;
  TProgetto corrente, modello;
  TProgrammaCfg cfg(dir / "Borvak.cfg");
  // A place on a monitor that has gone, a width below the minimum, a recent name with "&".
  cfg.clientposx = "-4000";
  cfg.clientposy = "-4000";
  cfg.clientwidth = "800";
  cfg.clientheight = "500";
  cfg.prj_recentproject[0] = "/progetti/Rossi & Bianchi.borvak";
  cfg.Salva();
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  gui::OpzioniMain o;
  o.messaggi = &messaggi;
  o.dialoghi = &dialoghi;
  o.documenti = &documenti;
  o.sostituti.avvio = [] { return ui::SceltaAvvio{}; };
  gui::FinestraMain w(ui::Contesto{corrente, modello, cfg, Cartelle::Da(dir.Path()), ','}, o);
  w.Mostra();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const QRect schermo = w.screen()->availableGeometry();
  QVERIFY(schermo.intersects(w.geometry()));
  QVERIFY(schermo.contains(w.geometry().topLeft()) || schermo.contains(w.geometry().center()));
  QCOMPARE(w.size(), QSize(1024, 768).boundedTo(schermo.size()));
  QVERIFY(!w.azioneSitoWeb->isVisible());

  emit w.menuRecenti->aboutToShow();
  auto *recente = w.menuRecenti->findChild<QAction *>("recente1");
  QVERIFY(recente != nullptr);
  QCOMPARE(recente->text(), QString("1: Rossi && Bianchi.borvak"));

  // The placement is written back at exit.
  QVERIFY(w.close());
  TProgrammaCfg letta(dir / "Borvak.cfg");
  letta.Leggi();
  QCOMPARE(QString::fromStdString(letta.clientwidth), QString::number(w.width()));
  QCOMPARE(QString::fromStdString(letta.clientposx), QString::number(w.y()));
}

void TestFinestraMain::lAvvisoTemporizzatoNonChiudeUnaDomanda() {
  gui::FinestraMessaggiQt messaggi;
  messaggi.AvvisoTemporizzato("\nProgetto Salvato", 0.1);
  QVERIFY(messaggi.AvvisoAperto() != nullptr);
  QVERIFY(messaggi.AvvisoAperto()->isVisible());
  bool ancoraAperta = false;
  QTimer::singleShot(500, [&] {
    // The notice has closed itself; the question asked meanwhile is still waiting.
    QVERIFY(messaggi.AvvisoAperto() == nullptr);
    QWidget *m = QApplication::activeModalWidget();
    ancoraAperta = m != nullptr && m->isVisible();
    if (m != nullptr) {
      m->findChild<QPushButton *>("pulsante0")->click();
    }
  });
  const auto r = messaggi.Chiedi("Domanda", "Sì", ui::TipoMessaggio::normale, "Cancella", "No");
  QVERIFY(ancoraAperta);
  QCOMPARE(r, ui::Risposta::conferma);
}

void TestFinestraMain::iPulsantiDelMessaggioStannoAUnQuartoMetaETreQuarti() {
  gui::FinestraMessaggiQt messaggi;
  QuandoModale([](QWidget *m) {
    const auto pulsanti = m->findChildren<QPushButton *>();
    QCOMPARE(pulsanti.size(), 3);
    const int W = m->width();
    QStringList ordine;
    QList<QPushButton *> perPosizione = pulsanti;
    std::sort(perPosizione.begin(), perPosizione.end(),
              [](auto *a, auto *b) { return a->x() < b->x(); });
    for (int i = 0; i < 3; ++i) {
      QPushButton *b = perPosizione[i];
      ordine << b->text();
      const int centro = b->mapTo(m, QPoint(b->width() / 2, 0)).x();
      QVERIFY2(std::abs(centro - (i + 1) * W / 4) <= 2, qPrintable(b->text()));
    }
    QCOMPARE(ordine, QStringList({"Sì", "No", "Cancella"}));
    QTest::keyClick(m, Qt::Key_Escape);
  });
  QCOMPARE(messaggi.Chiedi("Il progetto è stato modificato. Salvare le modifiche?", "Sì",
                           ui::TipoMessaggio::normale, "Cancella", "No"),
           ui::Risposta::annulla);
  QuandoModale([](QWidget *m) {
    const auto pulsanti = m->findChildren<QPushButton *>();
    QCOMPARE(pulsanti.size(), 1);
    const int centro = pulsanti[0]->mapTo(m, QPoint(pulsanti[0]->width() / 2, 0)).x();
    QVERIFY(std::abs(centro - m->width() / 2) <= 2);
    pulsanti[0]->click();
  });
  QCOMPARE(messaggi.Chiedi("Attenzione", "Ok", ui::TipoMessaggio::allerta, {}, {}),
           ui::Risposta::conferma);
}

QTEST_MAIN(TestFinestraMain)
#include "finestra_main_test.moc"
