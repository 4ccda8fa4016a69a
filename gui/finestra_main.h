#pragma once
// The main window: menu, toolbar, the project panel, the element list and the editor area. It
// draws what PresenterMain holds and forwards every command to it; no project logic lives here.

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

#include "gui/toolkit_qt.h"
#include "ui/main_presenter.h"

class QAction;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QStackedWidget;
class QPlainTextEdit;

namespace borvak::gui {

struct OpzioniMain {
  /// Stand-ins of the toolkit (tests); the Qt ones when null.
  ui::IFinestraMessaggi *messaggi = nullptr;
  ui::IDialoghiFile *dialoghi = nullptr;
  ui::IApriDocumenti *documenti = nullptr;
  /// Secondary windows replacing the real ones where set (tests, screenshots).
  ui::FinestreMain sostituti;
  std::string sitoWeb; ///< "Visita sito Web" is hidden when empty
  std::string email;   ///< the support address of the contact window
};

class FinestraMain : public QMainWindow {
public:
  FinestraMain(ui::Contesto ctx, OpzioniMain opzioni = {});
  ~FinestraMain() override;

  /// Reads the template and the settings, places and shows the window, then runs the start
  /// procedure; with `progetto` it opens that file instead of showing the start screen.
  void Mostra(const std::optional<std::filesystem::path> &progetto = std::nullopt);

  ui::PresenterMain &Presenter() { return *presenter_; }
  ui::Toolkit Kit();
  /// Refreshes every widget from the presenter.
  void Aggiorna();

  // Reached by tests and the screenshots by object name as well.
  QAction *azioneNuovo = nullptr;
  QAction *azioneApri = nullptr;
  QAction *azioneSalva = nullptr;
  QAction *azioneSalvaConNome = nullptr;
  QAction *azioneChiudi = nullptr;
  QAction *azioneUscita = nullptr;
  QAction *azioneSitoWeb = nullptr;
  QMenu *menuRecenti = nullptr;
  QMenu *menuProgetto = nullptr;
  QListView *elenco = nullptr;
  QStandardItemModel *modello = nullptr;
  QPushButton *pulsanteNuovoElemento = nullptr;
  QPushButton *pulsanteDuplica = nullptr;
  QPushButton *pulsanteCancella = nullptr;
  QPushButton *pulsanteApplica = nullptr;
  QPushButton *pulsanteChiudiEditore = nullptr;

protected:
  void closeEvent(QCloseEvent *e) override;

private:
  void CreaAzioni();
  QWidget *CreaPannelloProgetto();
  QWidget *CreaPannelloElementi();
  QWidget *CreaAreaEditor();
  void AggiornaRecenti();
  void AggiornaElenco();
  void MenuRiga(const QPoint &pos);
  void ApplicaPosizione(const TStatoFinestra &stato);
  TStatoFinestra Posizione() const;
  ui::FinestreMain Finestre();

  ui::Contesto ctx_;
  OpzioniMain opzioni_;
  FinestraMessaggiQt messaggiQt_;
  DialoghiQt dialoghiQt_;
  DocumentiQt documentiQt_;
  std::unique_ptr<ui::PresenterMain> presenter_;
  bool chiusuraConsentita_ = false;

  QStackedWidget *pagine_ = nullptr; ///< no project / project
  QTabWidget *schede_ = nullptr;
  QWidget *areaEditor_ = nullptr;
  QLabel *testoEditor_ = nullptr;
  QLabel *luce_ = nullptr;
  QLabel *campoNome_ = nullptr, *campoNumero_ = nullptr, *campoSezionale_ = nullptr,
         *campoAnno_ = nullptr, *campoData_ = nullptr;
  QPlainTextEdit *campoDescrizione_ = nullptr;
  QLabel *statoFile_ = nullptr, *statoModifiche_ = nullptr;
  std::vector<ui::RigaElemento> righe_;
};

} // namespace borvak::gui
