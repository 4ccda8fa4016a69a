// The project data editor and the snow and wind windows in the real main window, under the
// offscreen platform: the example project's site is changed, applied, and the snow and wind data
// are confirmed and applied to its elements.

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>

#include "gui/campi_qt.h"
#include "gui/edit_progetto_qt.h"
#include "gui/finestra_main.h"
#include "model/cartella_programma.h"
#include "model/elemento_trave.h"
#include "model/progetto.h"
#include "model/programmacfg.h"
#include "ui/finestre_sito.h"
#include "ui/finti.h"

namespace fs = std::filesystem;
using namespace borvak;

namespace {

/// Runs `azione` on the modal window that the next call opens, once it has shown.
void QuandoModale(std::function<void(QWidget *)> azione) {
  QTimer::singleShot(300, [azione] {
    QWidget *m = QApplication::activeModalWidget();
    QVERIFY(m != nullptr);
    azione(m);
  });
}

/// Replaces the text of an input as a user typing it would.
void Scrivi(QLineEdit *campo, const QString &testo) {
  campo->setFocus();
  campo->selectAll();
  QTest::keyClick(campo, Qt::Key_Delete);
  QTest::keyClicks(campo, testo);
}

} // namespace

class TestFinestreSito : public QObject {
  Q_OBJECT

private slots:
  void ilSitoDelProgettoDiEsempioArrivaAgliElementi();
};

void TestFinestreSito::ilSitoDelProgettoDiEsempioArrivaAgliElementi() {
  test::CartellaProgramma dir;
  const fs::path origine = BORVAK_RUNTIME_DIR;
  for (const char *t : {"001.bvtb", "002.bvtb", "003.bvtb", "007.bvtb", "008.bvtb"}) {
    fs::copy_file(origine / "data" / t, dir / ("data/" + std::string(t)));
  }
  for (const char *t : {"rep_tcneve.txt", "rep_tcvento.txt"}) {
    fs::copy_file(origine / "report" / t, dir / ("report/" + std::string(t)));
  }
  const fs::path esempio = dir / "progetti" / "esempio.borvak";
  fs::copy_file(origine / "progetti" / "esempio.borvak", esempio);

  TProgetto corrente, modello;
  TProgrammaCfg cfg(dir / "Borvak.cfg");
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  gui::OpzioniMain o;
  o.messaggi = &messaggi;
  o.dialoghi = &dialoghi;
  o.documenti = &documenti;
  gui::FinestraMain w(ui::Contesto{corrente, modello, cfg, Cartelle::Da(dir.Path()), ','}, o);
  w.Mostra(esempio);
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QTRY_COMPARE(corrente.nome, std::string("Progetto di esempio"));
  QCOMPARE(corrente.elementi.size(), std::size_t{2});
  for (std::size_t i = 0; i < 2; ++i) {
    corrente.Trave(i).stato = kStatoVerificata;
    corrente.Trave(i).lrfilename = "lungo.pdf";
  }

  // The project editor in the editor area.
  QTest::mouseClick(w.findChild<QPushButton *>("pulsanteModifica"), Qt::LeftButton);
  auto *editor = w.findChild<gui::EditorProgettoQt *>("editorProgetto");
  QVERIFY(editor != nullptr);
  QVERIFY(editor->isVisible());
  auto *comune = w.findChild<gui::SceltaFiltrabile *>("sceltaComune");
  QCOMPARE(comune->currentText(), QString("Prato"));

  // The municipality, typed in part: the list narrows to it and the choice empties the
  // coordinates, which "Importa.." brings back.
  Scrivi(comune->lineEdit(), "vaia");
  auto *filtrate = qobject_cast<QStringListModel *>(comune->completer()->model());
  QVERIFY(filtrate != nullptr);
  QCOMPARE(filtrate->stringList(), QStringList{"Vaiano"});
  QTest::keyClick(comune->lineEdit(), Qt::Key_Return);
  QTRY_COMPARE(comune->currentText(), QString("Vaiano"));
  auto *latitudine = w.findChild<QLineEdit *>("campoLatitudine");
  QCOMPARE(latitudine->text(), QString());
  QTest::mouseClick(w.findChild<QPushButton *>("pulsanteImporta"), Qt::LeftButton);
  QCOMPARE(latitudine->text(), QString("43,9679"));
  Scrivi(w.findChild<QLineEdit *>("campoAltitudine"), "420");
  QVERIFY(w.pulsanteApplica->isEnabled());

  // Applied, without extending the site to the elements yet.
  messaggi.risposte = {ui::Risposta::annulla};
  QTest::mouseClick(w.pulsanteApplica, Qt::LeftButton);
  QCOMPARE(messaggi.Testi().back(), std::string(ui::kEstendereAgliElementi));
  QCOMPARE(corrente.comune, std::string("Vaiano"));
  QCOMPARE(corrente.altitudine, 420.0);
  QCOMPARE(corrente.Trave(0).stato, kStatoVerificata);

  // The snow window: Ce edited, confirmed and applied to the elements.
  auto *pagine = editor->Pagine();
  pagine->setCurrentIndex(1);
  messaggi.risposte = {ui::Risposta::conferma};
  QuandoModale([](QWidget *m) {
    QCOMPARE(m->objectName(), QString("finestraNeve"));
    auto *conferma = m->findChild<QPushButton *>("pulsanteConferma");
    QVERIFY(!conferma->isEnabled());
    Scrivi(m->findChild<QLineEdit *>("campoCe"), "1,05");
    QVERIFY(conferma->isEnabled());
    QTest::mouseClick(conferma, Qt::LeftButton);
  });
  QTest::mouseClick(w.findChild<QPushButton *>("pulsanteNeve"), Qt::LeftButton);
  QCOMPARE(messaggi.Testi().back(), std::string(ui::kApplicareAgliElementi));
  QCOMPARE(corrente.cn.ce, 1.05);
  QCOMPARE(corrente.cn.alt, 420.0);
  QVERIFY(corrente.cn.calcolato);
  // Pending after the window: applied before the wind window may open.
  QTest::mouseClick(w.pulsanteApplica, Qt::LeftButton);

  messaggi.risposte = {ui::Risposta::conferma};
  QuandoModale([](QWidget *m) {
    QCOMPARE(m->objectName(), QString("finestraVento"));
    Scrivi(m->findChild<QLineEdit *>("campoHed"), "7,5");
    QTest::mouseClick(m->findChild<QPushButton *>("pulsanteConferma"), Qt::LeftButton);
  });
  QTest::mouseClick(w.findChild<QPushButton *>("pulsanteVento"), Qt::LeftButton);
  QCOMPARE(messaggi.Testi().back(), std::string(ui::kApplicareAgliElementi));
  QCOMPARE(corrente.cv.hed, 7.5);
  QVERIFY(corrente.cv.calcolato);

  for (std::size_t i = 0; i < 2; ++i) {
    const auto &t = corrente.Trave(i);
    QVERIFY(t.cn == corrente.cn);
    QVERIFY(t.cv == corrente.cv);
    QCOMPARE(t.cn.alt, 420.0);
    QCOMPARE(t.cv.alt, 420.0);
    QCOMPARE(t.stato, kStatoNonCalcolata);
    QVERIFY(t.lrfilename.empty());
  }
  QCOMPARE(messaggi.senzaRisposta, 0);
  QTest::mouseClick(w.pulsanteApplica, Qt::LeftButton);
  messaggi.risposte = {ui::Risposta::rifiuta}; // "No" to saving on the way out
  QVERIFY(w.close());
}

QTEST_MAIN(TestFinestreSito)
#include "finestre_sito_test.moc"
