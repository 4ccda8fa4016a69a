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
#include <memory>

#include "gui/campi_qt.h"
#include "gui/edit_progetto_qt.h"
#include "gui/finestra_main.h"
#include "gui/finestre_sito_qt.h"
#include "model/cartella_programma.h"
#include "model/elemento_trave.h"
#include "model/progetto.h"
#include "model/programmacfg.h"
#include "site/mappe.h"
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
  void unClicSullaMappaLeggeIPixelDellImmagine();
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

void TestFinestreSito::unClicSullaMappaLeggeIPixelDellImmagine() {
  test::CartellaProgramma dir;
  const fs::path origine = BORVAK_RUNTIME_DIR;
  for (const char *t : {"001.bvtb", "002.bvtb", "003.bvtb", "007.bvtb"}) {
    fs::copy_file(origine / "data" / t, dir / ("data/" + std::string(t)));
  }
  fs::copy_file(origine / "report" / "rep_tcvento.txt", dir / "report/rep_tcvento.txt");
  fs::copy_file(origine / "img" / "mappa_vento.png", dir / "img/mappa_vento.png");
  ui::MessaggiFinti messaggi;
  TCVento vento;
  vento.Reimposta();
  std::unique_ptr<QWidget> w(gui::CreaFinestraVento(
      nullptr, vento, {"Vento", ui::ModoSito::elemento, false, ','}, messaggi));
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  auto *mappa = w->findChild<gui::ImmagineCliccabile *>("mappaVento");
  QVERIFY(mappa != nullptr);
  const QImage &img = mappa->Immagine();
  QVERIFY(!img.isNull());
  auto *zona = w->findChild<QComboBox *>("campoZona");

  // For each zone, a pixel inside a block of its colour, clicked with the map drawn at two
  // sizes: smaller and larger than the picture.
  for (const QSize dimensione : {img.size() / 2, img.size() * 3 / 2}) {
    mappa->setFixedSize(dimensione);
    QTest::qWait(20);
    const QRect r = mappa->AreaDisegnata();
    for (int z = 1; z <= 9; ++z) {
      const TColore c = kColoriZoneVento[static_cast<std::size_t>(z - 1)];
      const QColor colore(c.r, c.g, c.b);
      std::optional<QPoint> trovato;
      for (int y = 3; y < img.height() - 3 && !trovato; y += 2) {
        for (int x = 3; x < img.width() - 3 && !trovato; x += 2) {
          bool pieno = true;
          for (int dy = -3; dy <= 3 && pieno; ++dy) {
            for (int dx = -3; dx <= 3 && pieno; ++dx) {
              pieno = img.pixelColor(x + dx, y + dy) == colore;
            }
          }
          if (pieno) {
            trovato = QPoint(x, y);
          }
        }
      }
      QVERIFY2(trovato.has_value(), qPrintable(QString("zona %1").arg(z)));
      const QPoint punto(r.x() + static_cast<int>((trovato->x() + 0.5) * r.width() / img.width()),
                         r.y() +
                             static_cast<int>((trovato->y() + 0.5) * r.height() / img.height()));
      QVERIFY(mappa->PixelIn(punto).has_value());
      QVERIFY((*mappa->PixelIn(punto) - *trovato).manhattanLength() <= 3);
      QTest::mouseClick(mappa, Qt::LeftButton, {}, punto);
      QCOMPARE(zona->currentText(), QString::number(z));
      QCOMPARE(vento.zona, z);
    }
  }
  // Outside the picture nothing is clicked.
  QVERIFY(!mappa->PixelIn(QPoint(-1, -1)).has_value());
}

QTEST_MAIN(TestFinestreSito)
#include "finestre_sito_test.moc"
