#include "gui/schermate_sito.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <exception>

#include "gui/edit_progetto_qt.h"
#include "gui/finestre_sito_qt.h"
#include "gui/geografici_qt.h"
#include "site/comuni.h"

namespace borvak::gui {

namespace {

void Attendi(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Salva(QWidget *w, const QString &cartella, const QString &nome) {
  return w->grab().save(cartella + "/" + nome + ".png", "PNG");
}

int MostraESalva(QWidget *w, const QString &cartella, const QString &nome) {
  w->show();
  Attendi(250);
  const int n = Salva(w, cartella, nome);
  return n;
}

} // namespace

int SalvaSchermateSito(FinestraMain &main, ui::Contesto &ctx, const QString &cartella) {
  int salvate = 0;
  auto &messaggi = main.Kit().messaggi;
  const ui::AperturaSito neveApertura{"Borvak - PROGETTO - Carico Neve", ui::ModoSito::progetto,
                                      !ctx.corrente.elementi.empty(), ctx.separatore};
  ui::AperturaSito ventoApertura = neveApertura;
  ventoApertura.titolo = "Borvak - PROGETTO - Carico Vento";

  // The snow window on a copy of the project's data, its zone from the municipality as the
  // main window sets it; with its map and without.
  TCNeve neve = ctx.corrente.cn;
  try {
    const TProgetto &p = ctx.corrente;
    neve.zona = ZonaNeveComune(p.regione, p.provincia, p.comune, ctx.cartelle.data / kFileComuni);
  } catch (const std::exception &) {
    // Without the table the window shows the zone the data hold.
  }
  {
    QWidget *w = CreaFinestraNeve(&main, neve, neveApertura, messaggi);
    salvate += MostraESalva(w, cartella, "neve-mappa");
    if (auto *titolo = w->findChild<QPushButton *>("sezioneZona")) {
      titolo->click();
      Attendi(150);
      salvate += Salva(w, cartella, "neve-senza-mappa");
    }
    w->hide();
    delete w;
  }

  // The wind window once with each section open.
  const std::pair<ui::SezioneVento, const char *> sezioni[] = {
      {ui::SezioneVento::zona, "vento-zona"},
      {ui::SezioneVento::valori, "vento-valori"},
      {ui::SezioneVento::topografico, "vento-topografico"},
      {ui::SezioneVento::aerodinamico, "vento-aerodinamico"},
      {ui::SezioneVento::attrito, "vento-attrito"}};
  for (const auto &[sezione, nome] : sezioni) {
    TCVento vento = ctx.corrente.cv;
    QWidget *w = CreaFinestraVento(&main, vento, ventoApertura, messaggi, sezione);
    salvate += MostraESalva(w, cartella, nome);
    w->hide();
    delete w;
  }

  {
    QWidget *w = CreaGeografici(&main, ctx, messaggi);
    salvate += MostraESalva(w, cartella, "geografici");
    w->hide();
    delete w;
  }

  // The project data editor's two pages, in the main window.
  auto &p = main.Presenter();
  p.ApriEditoreProgetto();
  Attendi(300);
  if (auto *editor = main.findChild<EditorProgettoQt *>("editorProgetto")) {
    const char *pagine[] = {"progetto-generale", "progetto-dati-calcolo"};
    for (int i = 0; i < 2; ++i) {
      editor->Pagine()->setCurrentIndex(i);
      Attendi(200);
      salvate += Salva(&main, cartella, pagine[i]);
    }
  }
  p.ChiudiEditore();
  return salvate;
}

} // namespace borvak::gui
