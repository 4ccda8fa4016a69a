// The beam editors inside the real main window under the offscreen platform: the example
// project opened, each beam opened, a load changed through its dialog, applied, calculated,
// and both exports written and read back.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundations/cartelle.h"
#include "foundations/numfmt.h"
#include "gui/editore_trave_qt.h"
#include "gui/finestra_main.h"
#include "model/progetto.h"
#include "model/programmacfg.h"
#include "support/temp_dir.h"
#include "ui/finti.h"

namespace fs = std::filesystem;
using namespace borvak;

namespace {

// The file is read whole as raw bytes; an unreadable file gives an empty string.
std::string Leggi(const fs::path &f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The exit status of ezdxf's audit of a drawing (0: read and audited without errors).
int AuditDxf(const fs::path &file) {
  // With no ezdxf interpreter configured at build time the result is -1, so the comparison at the
  // end of the loop fails.
  const std::string python = BORVAK_PYTHON_EZDXF;
  if (python.empty()) {
    return -1;
  }
  const std::string comando = "'" + python +
                              "' -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                              "sys.exit(1 if d.audit().has_errors else 0)' '" +
                              file.string() + "' 2>&1";
  // The interpreter and the file path are wrapped in single quotes for the shell. system returns
  // the raw wait status, which is 0 only when the script exits with 0.
  return ::system(comando.c_str());
}

} // namespace

class TestEditori : public QObject {
  Q_OBJECT

private slots:
  void ogniTraveSiModificaCalcolaEdEsporta();
};

void TestEditori::ogniTraveSiModificaCalcolaEdEsporta() {
  ImpostaCartelle(BORVAK_PROGRAM_DIR);
  test::TempDir dir;
  const fs::path progetto = dir / "esempio.borvak";
  // The test works on a copy so saving never changes the example shipped with the program.
  fs::copy_file(fs::path(BORVAK_PROGRAM_DIR) / "progetti" / "esempio.borvak", progetto);
  TProgetto corrente, modello;
  TProgrammaCfg cfg(dir / "Borvak.cfg");
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  gui::OpzioniMain o;
  o.messaggi = &messaggi;
  o.dialoghi = &dialoghi;
  o.documenti = &documenti;
  gui::FinestraMain w(ui::Contesto{corrente, modello, cfg, Cartelle::Da(BORVAK_PROGRAM_DIR), ','},
                      o);
  w.Mostra(progetto);
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(corrente.elementi.size(), std::size_t{2});

  // Element 0 is the flat beam and element 1 the tapered one, as the editor names checked below
  // show.
  for (std::size_t i = 0; i < 2; ++i) {
    w.Presenter().SelezionaRiga(i);
    w.Presenter().ApriElemento(i);
    gui::EditoreTraveQt *e = gui::EditoreAperto(&w);
    QVERIFY(e != nullptr);
    QCOMPARE(e->objectName(), QString(i == 0 ? "editoreTravePiana" : "editoreTraveRastremata"));
    QVERIFY(e->isVisible());

    // The first distributed load, through its dialog: a new constant term.
    QTest::mouseClick(e->schedaCarichi, Qt::LeftButton);
    QCOMPARE(e->pagine->currentIndex(), 2);
    QVERIFY(e->tabellaQ->model()->rowCount() > 0);
    bool visto = false;
    // The timer fires inside the load dialog's modal loop started by ModificaCarico. The value is
    // typed with a decimal comma, and the Tab moves focus away before confirming.
    QTimer::singleShot(200, [&] {
      auto *d = dynamic_cast<gui::DialogoCaricoQt *>(QApplication::activeModalWidget());
      QVERIFY(d != nullptr);
      visto = true;
      QLineEdit *k0 = d->Campo(ui::CampoCarico::k0);
      k0->selectAll();
      QTest::keyClicks(k0, "77,5");
      QTest::keyClick(k0, Qt::Key_Tab);
      QTest::mouseClick(d->conferma, Qt::LeftButton);
    });
    e->Presenter().ModificaCarico(false, 0);
    QVERIFY(visto);
    // The edited load makes the beam uncalculated. Calculation stays disabled until Apply, which
    // is now enabled, writes the change to the project.
    QCOMPARE(e->Presenter().Distribuiti()[0].k0, 77.5);
    QCOMPARE(e->testoLuce->text(), QString("Trave non calcolata"));
    QVERIFY(!e->calcola->isEnabled());
    QVERIFY(w.pulsanteApplica->isEnabled());

    // Apply, then calculate.
    QTest::mouseClick(w.pulsanteApplica, Qt::LeftButton);
    // Apply copied the edited constant term into the project's first load.
    QCOMPARE(corrente.Trave(i).loads.Loads[0].F.K[0], 77.5);
    QVERIFY(e->calcola->isEnabled());
    QTest::mouseClick(e->calcola, Qt::LeftButton);
    // Any question raised during the calculation fails the test, and the last question's text is
    // shown.
    QVERIFY2(messaggi.domande.empty(),
             messaggi.domande.empty() ? "" : messaggi.domande.back().testo.c_str());
    const QString luce = e->testoLuce->text();
    QVERIFY2(luce == "Trave verificata" || luce == "Trave non verificata", qPrintable(luce));
    QCOMPARE(e->pagine->currentIndex(), 0);
    QVERIFY(e->interruttore->isEnabled());
    // The report page shows the short report the run wrote, and its first page is not blank.
    QCOMPARE(e->vistaReport->currentIndex(), 1);
    QVERIFY(e->documento->pageCount() > 0);
    // The first page is rendered at 595×842 and every second pixel is sampled; more than 500 dark
    // samples counts as not blank.
    const QImage pagina = e->documento->render(0, QSize(595, 842));
    int scuri = 0;
    for (int y = 0; y < pagina.height(); y += 2) {
      for (int x = 0; x < pagina.width(); x += 2) {
        scuri += qGray(pagina.pixel(x, y)) < 128;
      }
    }
    QVERIFY2(scuri > 500, "the first page of the report is blank");
    // The diagrams view draws the run's envelopes at once.
    QTest::mouseClick(e->mostraDiagrammi, Qt::LeftButton);
    QCOMPARE(e->vistaReport->currentIndex(), 2);
    const QString valori = e->diagrammi->ValoriIn(1.0);
    // The readout at x = 1 uses the configured decimal separator, as in 1,000 m, and gives the
    // moment in daN·m.
    QVERIFY2(valori.startsWith(QString("x = 1") + QChar(SeparatoreDecimale()) + "000 m") &&
                 valori.contains("M: ") && valori.contains("daN·m"),
             qPrintable(valori));
    const QImage img = e->diagrammi->grab().toImage();
    int colorati = 0;
    for (int y = 0; y < img.height(); y += 3) {
      for (int x = 0; x < img.width(); x += 3) {
        const QColor c = img.pixelColor(x, y);
        // Any sample whose red, green and blue differ counts as coloured; a grey-only image would
        // fail.
        colorati += c.red() != c.green() || c.green() != c.blue();
      }
    }
    QVERIFY2(colorati > 100, "the envelopes are not drawn");
    // A second click on the same button leaves the diagrams view.
    QTest::mouseClick(e->mostraDiagrammi, Qt::LeftButton);
    QVERIFY(e->vistaReport->currentIndex() != 2);

    // Applying again stores the calculated state in the project's beam.
    QTest::mouseClick(w.pulsanteApplica, Qt::LeftButton);
    QVERIFY(corrente.Trave(i).stato != kStatoNonCalcolata);

    // Both exports, read back.
    const fs::path btl = dir / ("trave" + std::to_string(i) + ".btl");
    const fs::path dxf = dir / ("trave" + std::to_string(i) + ".dxf");
    // The two save dialogs take these paths in order, first the BTL and then the DXF.
    dialoghi.salva = {btl, dxf};
    QTest::mouseClick(e->esportaBtl, Qt::LeftButton);
    QTest::mouseClick(e->esportaDxf, Qt::LeftButton);
    QVERIFY(messaggi.domande.empty());
    const std::string testo = Leggi(btl);
    for (const char *chiave : {"[GENERAL]", "[PART]"}) {
      QVERIFY2(testo.find(chiave) != std::string::npos, chiave);
    }
    QCOMPARE(AuditDxf(dxf), 0);
  }
}

QTEST_MAIN(TestEditori)
#include "editori_test.moc"
