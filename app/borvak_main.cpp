// borvak: the desktop program.
//
//   borvak [FILE.borvak]        starts with the start screen, or with the given project open
//   borvak --esempio            opens the example project of the "progetti" folder
//   borvak --schermate DIR      with the project asked for, saves a picture of every window
//                               into DIR and ends

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "foundations/cartelle.h"
#include "foundations/numfmt.h"
#include "gui/aspetto.h"
#include "gui/finestra_main.h"
#include "gui/schermate.h"
#include "model/cartellelavoro.h"
#include "model/progetto.h"
#include "model/programmacfg.h"

#ifndef BORVAK_SITO_WEB
#define BORVAK_SITO_WEB ""
#endif
#ifndef BORVAK_EMAIL_ASSISTENZA
#define BORVAK_EMAIL_ASSISTENZA ""
#endif

int main(int argc, char **argv) {
  using namespace borvak;
  // The core reads the separator of numbers shown to people before Qt touches the locale.
  ImpostaSeparatoreDaLocale();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Borvak");
  QApplication::setApplicationDisplayName("Borvak");
  QApplication::setDesktopFileName("borvak");
  QApplication::setWindowIcon(gui::IconaProgramma());

  QCommandLineParser opzioni;
  opzioni.setApplicationDescription("Borvak: progetto e verifica di travi in legno.");
  opzioni.addHelpOption();
  QCommandLineOption esempio("esempio", "Apre il progetto di esempio.");
  QCommandLineOption schermate("schermate", "Salva un'immagine di ogni finestra in CARTELLA.",
                               "CARTELLA");
  opzioni.addOption(esempio);
  opzioni.addOption(schermate);
  opzioni.addPositionalArgument("progetto", "Il progetto da aprire (.borvak).");
  opzioni.process(app);

  std::optional<std::filesystem::path> progetto;
  if (opzioni.isSet(esempio)) {
    progetto = CartelleProgramma().progetti / "esempio.borvak";
  } else if (!opzioni.positionalArguments().isEmpty()) {
    progetto = gui::P(opzioni.positionalArguments().first());
  }

  // Report folders left behind by copies that crashed.
  RimuoviReportAbbandonati();

  // Start-up before any window: the configuration and the two projects.
  TProgrammaCfg cfg;
  PreparaProgetti();
  ui::Contesto ctx{ProgettoCorrente(), ProgettoModello(), cfg, CartelleProgramma(),
                   SeparatoreDecimale()};
  gui::OpzioniMain o;
  o.sitoWeb = BORVAK_SITO_WEB;
  o.email = BORVAK_EMAIL_ASSISTENZA;
  int esito = 0;
  {
    gui::FinestraMain finestra(ctx, o);
    if (opzioni.isSet(schermate)) {
      finestra.Mostra(progetto);
      QTimer::singleShot(500, &finestra, [&] {
        const int n = gui::SalvaSchermate(finestra, ctx, opzioni.value(schermate), o.email);
        std::printf("%d immagini salvate in %s\n", n, qPrintable(opzioni.value(schermate)));
        esito = n > 0 ? 0 : 1;
        app.exit(esito);
      });
      app.exec();
    } else {
      finestra.Mostra(progetto);
      esito = app.exec();
    }
  }
  // This copy's own temporary reports, and nothing else.
  ChiusuraProgramma();
  return esito;
}
