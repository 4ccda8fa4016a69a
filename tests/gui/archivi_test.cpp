// The archive editors' real windows under the offscreen platform: an own timber class added in
// the project mode through the main window's menu, with its kmod and kdef chosen on the
// pictures, used by the example's flat beam and calculated.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "engine/verifica_travepiana.h"
#include "foundations/aree_immagine.h"
#include "gui/archivi_dialoghi_qt.h"
#include "gui/archivi_qt.h"
#include "gui/finestra_main.h"
#include "gui/finestre_qt.h"
#include "model/cartellelavoro.h"
#include "model/elemento_travepiana.h"
#include "reports/verifica_relazione.h"
#include "support/temp_dir.h"
#include "ui/finti.h"

namespace fs = std::filesystem;
using namespace borvak;

namespace {

/// Runs `azione` on the modal window that the next call opens, once it is shown.
void QuandoModale(const char *nome, std::function<void(QWidget *)> azione) {
  // The call that follows opens a modal window and blocks in its event loop, and this timer fires
  // inside that loop. A failed QVERIFY or QCOMPARE only returns from the lambda, so azione is
  // skipped but the failure is still recorded.
  QTimer::singleShot(150, [nome, azione] {
    QWidget *m = QApplication::activeModalWidget();
    QVERIFY(m != nullptr);
    QCOMPARE(m->objectName(), QString(nome));
    azione(m);
  });
}

template <class W> W *Figlio(QWidget *w, const char *nome) {
  W *f = w->findChild<W *>(nome);
  // A missing widget only logs a warning and yields null, and several callers below dereference
  // the result directly.
  if (f == nullptr) {
    qWarning("widget %s not found", nome);
  }
  return f;
}

void Scrivi(QWidget *dialogo, const char *campo, const QString &testo) {
  auto *e = Figlio<QLineEdit>(dialogo, campo);
  QVERIFY(e != nullptr);
  // Selecting everything first makes the typed text replace the old value. Typing key by key lets
  // the field's own handling act, such as the trim and cut checked after it.
  e->selectAll();
  QTest::keyClicks(e, testo);
}

/// Clicks the picture of the modal window at an image pixel.
void ClicImmagine(QWidget *finestra, QPoint pixel) {
  auto *img = Figlio<gui::TabellaCliccabile>(finestra, "immagineCliccabile");
  QVERIFY(img != nullptr);
  const QRectF a = img->Area();
  const QSize dimensione = img->sizeHint();
  // The 0.5 aims at the pixel's centre, so toPoint's rounding does not land on a neighbour. For
  // example, with an area of 460×227.5 at the origin and a size hint of 920×455, pixel (342, 93)
  // maps to (171.25, 46.75), which clicks at (171, 47).
  const QPointF logico(a.left() + (pixel.x() + 0.5) * a.width() / dimensione.width(),
                       a.top() + (pixel.y() + 0.5) * a.height() / dimensione.height());
  QTest::mouseClick(img, Qt::LeftButton, {}, logico.toPoint());
}

} // namespace

// QTEST_MAIN runs each private slot as a separate test function.
class TestArchivi : public QObject {
  Q_OBJECT

private slots:
  void iPixelDellImmagineSeguonoLaScala();
  void leBandeCoincidonoConLeAreeDelleImmagini();
  void unaClassePropriaNellaTraveDiEsempio();
  void leImpostazioniScrivonoIlProgettoModello();
};

void TestArchivi::iPixelDellImmagineSeguonoLaScala() {
  const QSize kmod(920, 455);
  // Drawn at its size; at half its size (a picture of device pixel ratio 2); offset.
  QCOMPARE(gui::PixelImmagine({342, 37}, QRectF(0, 0, 920, 455), kmod), QPoint(342, 37));
  // At half size each logical unit spans two pixels: (171, 46.5) times 2 gives (342, 93).
  QCOMPARE(gui::PixelImmagine({171, 46.5}, QRectF(0, 0, 460, 227.5), kmod), QPoint(342, 93));
  // (170.9, 46.4) times 2 is (341.8, 92.8), which gives (341, 92), so the pixel is truncated, not
  // rounded.
  QCOMPARE(gui::PixelImmagine({170.9, 46.4}, QRectF(0, 0, 460, 227.5), kmod), QPoint(341, 92));
  // The area's origin is subtracted first: (20, 10) minus (10, 10) gives pixel (10, 0).
  QCOMPARE(gui::PixelImmagine({20, 10}, QRectF(10, 10, 920, 455), kmod), QPoint(10, 0));
}

void TestArchivi::leBandeCoincidonoConLeAreeDelleImmagini() {
  const fs::path img = fs::path(BORVAK_PROGRAM_DIR) / "img";
  const auto aree = AreeImmagini::Leggi(img / kFileAreeImmagini);
  // The bands reach down to the pictures' bottom edge: 455 and 417 pixels high.
  for (const auto &[tabella, altezza] :
       {std::pair{ui::TabellaK::kmod, 455}, std::pair{ui::TabellaK::kdef, 417}}) {
    const char *file = ui::FileImmagineK(tabella);
    const QImage immagine(QString::fromStdString((img / file).string()));
    QCOMPARE(immagine.height(), altezza);
    QVERIFY(immagine.width() > 342);
    const auto di = aree.Di(file);
    QCOMPARE(di.size(), std::size_t{10});
    for (const auto &a : di) {
      // Each area is named by its band number, so its name parses to the band it must match.
      const int banda = std::stoi(a.nome);
      QCOMPARE(ui::BandaK(tabella, a.x, a.y), std::optional<int>(banda));
      // The two corners inside and the pixels just left of and just below each area pin the area's
      // edges to BandaK's bands exactly.
      QCOMPARE(ui::BandaK(tabella, a.x + a.larghezza - 1, a.y + a.altezza - 1),
               std::optional<int>(banda));
      QVERIFY(ui::BandaK(tabella, a.x - 1, a.y) != std::optional<int>(banda));
      QVERIFY(ui::BandaK(tabella, a.x, a.y + a.altezza) != std::optional<int>(banda));
    }
  }
}

void TestArchivi::unaClassePropriaNellaTraveDiEsempio() {
  ImpostaCartelle(BORVAK_PROGRAM_DIR);
  test::TempDir lavoro;
  // Config and reports are redirected to the temporary folder so the test writes nothing in the
  // user's folders, and RipristinaCartelleLavoro undoes this at the end.
  ImpostaCartelleLavoro(
      {lavoro.Path() / "Borvak.cfg", lavoro.Path() / "config", lavoro.Path() / "report", false});
  const fs::path esempio = fs::path(BORVAK_PROGRAM_DIR) / "progetti" / "esempio.borvak";
  QVERIFY(fs::is_regular_file(esempio));

  TProgetto corrente, modello;
  TProgrammaCfg cfg(lavoro.Path() / "Borvak.cfg");
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  gui::OpzioniMain o;
  o.messaggi = &messaggi;
  o.dialoghi = &dialoghi;
  o.documenti = &documenti;
  // The start-up choice returns a default SceltaAvvio instead of showing a window.
  o.sostituti.avvio = [] { return ui::SceltaAvvio{}; };
  gui::FinestraMain w(ui::Contesto{corrente, modello, cfg, Cartelle::Da(BORVAK_PROGRAM_DIR), ','},
                      o);
  w.Mostra();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QVERIFY(w.Presenter().ApriFile(esempio));
  // The freshly opened example counts as unmodified, so the Modificato check at the end proves the
  // archive edit marked it.
  QVERIFY(!w.Presenter().Modificato());
  const std::size_t standard = LeggiLegniStandard(CartelleProgramma().data).size();
  QVERIFY(standard > 0);

  // Database Legni: Aggiungi, the record dialog filled, Kmod and Kdef from the pictures.
  bool fatto = false;
  // Each handler is registered before the click that opens its window, because that click does not
  // return until the window closes. The nested handlers are armed inside the outer callback, while
  // the outer window's loop is running.
  QuandoModale("finestraArchivio", [&](QWidget *editore) {
    auto *standardGrid = Figlio<QTableView>(editore, "grigliaStandard");
    QVERIFY(standardGrid != nullptr);
    QCOMPARE(standardGrid->model()->rowCount(), static_cast<int>(standard));
    QCOMPARE(editore->windowTitle(), QString("Valori di Default Progetto Corrente"));
    QuandoModale("recordLegno", [&](QWidget *record) {
      QCOMPARE(Figlio<QLineEdit>(record, "campo_Id")->text(), QString("100"));
      Scrivi(record, "campo_Classe", " gl30pX "); // trimmed and cut to 5 as typed
      QCOMPARE(Figlio<QLineEdit>(record, "campo_Classe")->text(), QString("gl30p"));
      // Decimal commas and points are both typed; fvk, typed as 3.5 with a point, is read back as
      // 3.5 from the project.
      const std::pair<const char *, const char *> valori[] = {
          {"campo_fmk", "30"},     {"campo_ft0k", "24"},   {"campo_ft90k", "0,5"},
          {"campo_fc0k", "30"},    {"campo_fc90k", "2,5"}, {"campo_fvk", "3.5"},
          {"campo_E0m", "13600"},  {"campo_E05", "11300"}, {"campo_E90m", "300"},
          {"campo_Gm", "650"},     {"campo_pk", "430"},    {"campo_beta", "0,7"},
          {"campo_gammam", "1,45"}};
      for (const auto &[campo, testo] : valori) {
        Scrivi(record, campo, testo);
      }
      // kmod: band 1 (glued laminated timber); kdef: band 1 too, by its last pixel row.
      QuandoModale("immagineKmod", [](QWidget *f) { ClicImmagine(f, {400, 120}); });
      // The click blocks in the picture's loop until the pixel click on band 1 chooses a value and
      // closes it.
      QTest::mouseClick(Figlio<QWidget>(record, "aiutoKmod"), Qt::LeftButton);
      QuandoModale("immagineKdef", [](QWidget *f) {
        // Only a click inside a band closes the picture; this one falls outside every area, so the
        // same window must still be modal.
        ClicImmagine(f, {341, 60}); // left of the area: ignored, the picture stays
        QVERIFY(QApplication::activeModalWidget() == f);
        ClicImmagine(f, {500, 73});
      });
      QTest::mouseClick(Figlio<QWidget>(record, "aiutoKdef"), Qt::LeftButton);
      QCOMPARE(Figlio<QLineEdit>(record, "campo_kmodid")->text(), QString("1"));
      QCOMPARE(Figlio<QLineEdit>(record, "campo_kdefid")->text(), QString("1"));
      // The list offers every material of the table, 17 as well; then back to 1.
      auto *menu = Figlio<QToolButton>(record, "elencoKdef")->menu();
      // The menu has 18 actions, and the one at index 17 sets 17 and the one at index 1 sets 1.
      QCOMPARE(menu->actions().size(), 18);
      menu->actions().at(17)->trigger();
      QCOMPARE(Figlio<QLineEdit>(record, "campo_kdefid")->text(), QString("17"));
      menu->actions().at(1)->trigger();
      QCOMPARE(Figlio<QLineEdit>(record, "campo_kdefid")->text(), QString("1"));
      QTest::mouseClick(Figlio<QPushButton>(record, "recordConferma"), Qt::LeftButton);
    });
    QTest::mouseClick(Figlio<QPushButton>(editore, "archivioAggiungi"), Qt::LeftButton);
    auto *propri = Figlio<QTableView>(editore, "grigliaPropri");
    QCOMPARE(propri->model()->rowCount(), 1);
    // The delete icon of the row asks first; "No" keeps the row.
    messaggi.risposte = {ui::Risposta::annulla};
    const QModelIndex elimina = propri->model()->index(0, propri->model()->columnCount() - 1);
    // The delete icon sits in the row's last column, and the click goes to the viewport at the
    // centre of that cell.
    QTest::mouseClick(propri->viewport(), Qt::LeftButton, {}, propri->visualRect(elimina).center());
    QCOMPARE(messaggi.Testi(), std::vector<std::string>{ui::kCancellaLegnoProgetto});
    QCOMPARE(propri->model()->rowCount(), 1);
    QTest::mouseClick(Figlio<QPushButton>(editore, "archivioConferma"), Qt::LeftButton);
    fatto = true;
  });
  // ApriArchivio blocks until the editor closes, and fatto proves the whole chain of handlers ran.
  w.Presenter().ApriArchivio(ui::Archivio::legni);
  QVERIFY(fatto);
  QCOMPARE(messaggi.domande.size(), std::size_t{1}); // only the delete question
  QCOMPARE(corrente.legni.size(), std::size_t{1});
  // The class is stored trimmed and in lower case, as typed.
  QCOMPARE(QString::fromStdString(corrente.legni[0].classe), QString("gl30p"));
  QCOMPARE(corrente.legni[0].id, 100);
  QCOMPARE(corrente.legni[0].fvk, 3.5);
  QVERIFY(w.Presenter().Modificato());

  // The example's flat beam takes the class and is calculated.
  auto &trave = dynamic_cast<TElemento_Travepiana &>(*corrente.elementi.at(0));
  trave.legno.classe = "GL30P";
  // The stored class is gl30p, so the match on GL30P shows that SincronizzaLegno ignores case; it
  // also fills trave.legno from the project's timber.
  QVERIFY(SincronizzaLegno(corrente.ListaLegni(), trave.legno.classe, trave.legno));
  const TTabelleVerifica tabelle = TabelleVerifica(corrente, CartelleProgramma().data);
  const auto run = VerificaTravePiana(trave, tabelle);
  QVERIFY(run != nullptr);
  // The long report names the class in its timber section, with its own bending strength.
  QVERIFY(run->Risultati() != nullptr);
  CreaRelazioni(trave, *run->Risultati(), tabelle.categorie, corrente);
  QProcess pdftotext;
  // pdftotext must be on the PATH; page 2 is extracted as laid-out text and written to standard
  // output.
  pdftotext.start("pdftotext",
                  {"-f", "2", "-l", "2", "-layout", QString::fromStdString(trave.lrfilename), "-"});
  QVERIFY(pdftotext.waitForFinished(30000));
  const QString pagina = QString::fromUtf8(pdftotext.readAllStandardOutput());
  QVERIFY2(pagina.contains("CARATTERISTICHE DEL MATERIALE"), qPrintable(pagina.left(400)));
  QVERIFY2(pagina.contains("GL30P", Qt::CaseInsensitive), qPrintable(pagina.left(600)));
  // The own bending strength of 30 appears with three decimals and either separator.
  QVERIFY(pagina.contains("30,000") || pagina.contains("30.000"));
  const TLegno &usato = run->Comuni().legno;
  QCOMPARE(usato.id, 100);
  QCOMPARE(usato.fmk, 30.0);
  QCOMPARE(usato.E0m, 13600.0);
  QCOMPARE(run->gammam, 1.45);
  QCOMPARE(run->kmod.id, 1);
  QCOMPARE(run->kdef.id, 1);
  // The kmod row chosen is the one for the beam's service class.
  QCOMPARE(run->kmod.classeservizio, trave.servizio);
  QVERIFY(trave.stato == 0 || trave.stato == 2);
  RipristinaCartelleLavoro();
}

void TestArchivi::leImpostazioniScrivonoIlProgettoModello() {
  ImpostaCartelle(BORVAK_PROGRAM_DIR);
  test::TempDir lavoro;
  ImpostaCartelleLavoro(
      {lavoro.Path() / "Borvak.cfg", lavoro.Path() / "config", lavoro.Path() / "report", false});
  TProgetto corrente, modello;
  TProgrammaCfg cfg(lavoro.Path() / "Borvak.cfg");
  ui::MessaggiFinti messaggi;
  ui::DialoghiFinti dialoghi;
  ui::DocumentiFinti documenti;
  ui::Contesto ctx{corrente, modello, cfg, Cartelle::Da(BORVAK_PROGRAM_DIR), ','};

  // Settings window, "Combinazioni di gamma...": a set added and confirmed.
  bool fatto = false;
  // The hub's entry is found by its visible text, and the last match wins.
  QuandoModale("impostazioni", [&](QWidget *hub) {
    QPushButton *voce = nullptr;
    for (auto *b : hub->findChildren<QPushButton *>()) {
      if (b->text() == "Combinazioni di gamma...") {
        voce = b;
      }
    }
    QVERIFY(voce != nullptr);
    QuandoModale("finestraArchivio", [&](QWidget *editore) {
      QCOMPARE(editore->windowTitle(), QString("Valori di Default Globali"));
      // The global editor shows no list of defaults.
      QVERIFY(Figlio<QWidget>(editore, "elencoDefault") == nullptr); // no default list
      QuandoModale("recordGamma", [](QWidget *record) {
        // The name field accepts four characters, so PROVA is cut to PROV as it is typed.
        Scrivi(record, "campoNome", "PROVA"); // cut to 4 as typed
        QCOMPARE(Figlio<QLineEdit>(record, "campoNome")->text(), QString("PROV"));
        Scrivi(record, "campoG1", "1,35");
        Scrivi(record, "campoG2", "1.5");
        Scrivi(record, "campoQi", "1,5");
        Scrivi(record, "campoP", "1");
        QTest::mouseClick(Figlio<QPushButton>(record, "recordConferma"), Qt::LeftButton);
      });
      QTest::mouseClick(Figlio<QPushButton>(editore, "archivioAggiungi"), Qt::LeftButton);
      QTest::mouseClick(Figlio<QPushButton>(editore, "archivioConferma"), Qt::LeftButton);
      fatto = true;
    });
    QTest::mouseClick(voce, Qt::LeftButton);
    QTest::mouseClick(Figlio<QPushButton>(hub, "chiudiImpostazioni"), Qt::LeftButton);
  });
  // With a null parent the settings window opens modally and returns only after chiudiImpostazioni
  // is clicked in the handler.
  gui::MostraImpostazioni(nullptr, ctx, ui::Toolkit{messaggi, dialoghi, documenti}, {});
  QVERIFY(fatto);
  QVERIFY(messaggi.domande.empty());
  TProgetto letto;
  // Reading the template project back from disk proves that confirming the editor wrote it, while
  // the current project stays empty.
  QVERIFY(CaricaProgettoModello(letto));
  QCOMPARE(letto.gammaper.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(letto.gammaper[0].nome), QString("PROV"));
  QCOMPARE(letto.gammaper[0].gammaG1, 1.35);
  QCOMPARE(letto.gammaper[0].gammaG2, 1.5);
  QVERIFY(corrente.gammaper.empty()); // the current project is not touched
  RipristinaCartelleLavoro();
}

QTEST_MAIN(TestArchivi)
#include "archivi_test.moc"
