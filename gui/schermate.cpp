#include "gui/schermate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "gui/finestre_qt.h"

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

} // namespace

int SalvaSchermate(FinestraMain &main, ui::Contesto &ctx, const QString &cartella,
                   const std::string &email) {
  QDir().mkpath(cartella);
  int salvate = 0;
  auto &p = main.Presenter();

  // The main window with the project, its first element open in the editor area.
  if (!ctx.corrente.elementi.empty()) {
    p.SelezionaRiga(0);
    p.ApriElemento(0);
  }
  Attendi(300);
  salvate += Salva(&main, cartella, "main");

  // The message window: a question with three answers, then an alert. The window is grabbed
  // while it waits for its answer and then answered by its last button (cancel).
  const auto domanda = [&](const QString &nome, auto chiedi) {
    QTimer::singleShot(300, [&, nome] {
      if (QWidget *m = QApplication::activeModalWidget()) {
        salvate += Salva(m, cartella, nome);
        m->close();
      }
    });
    chiedi();
  };
  domanda("messaggio", [&] {
    main.Kit().messaggi.Chiedi(ui::kSalvareModifiche, "Sì", ui::TipoMessaggio::normale, "Cancella",
                               "No");
  });
  domanda("messaggio_allerta", [&] {
    main.Kit().messaggi.Chiedi(ui::kApplicareModifiche, "Ok", ui::TipoMessaggio::allerta);
  });

  // The timed notice.
  auto *messaggi = dynamic_cast<FinestraMessaggiQt *>(&main.Kit().messaggi);
  if (messaggi != nullptr) {
    messaggi->AvvisoTemporizzato(ui::kProgettoSalvato, 2);
    Attendi(300);
    if (QWidget *a = messaggi->AvvisoAperto()) {
      salvate += Salva(a, cartella, "avviso");
      a->close();
    }
  }

  // The small windows, each shown on its own.
  for (auto &[nome, w] : CreaFinestrePerSchermate(&main, ctx, main.Kit(), email)) {
    w->show();
    Attendi(200);
    salvate += Salva(w, cartella, nome);
    w->hide();
    delete w;
  }
  return salvate;
}

} // namespace borvak::gui
