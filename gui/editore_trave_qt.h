#pragma once
// The widgets of the beam editors and of the load dialogs. They draw what PresenterTrave and
// PresenterCarico hold and forward the user's commands; the rules and texts live in ui/.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "ui/contesto.h"
#include "ui/editore_trave.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace borvak::gui {

/// The distributed or concentrated load dialog, modal.
class DialogoCaricoQt : public QDialog {
public:
  DialogoCaricoQt(ui::PresenterCarico &presenter, QWidget *padre);
  void Aggiorna();
  QLineEdit *Campo(ui::CampoCarico c) const { return campi_.at(c); }
  QLineEdit *nome = nullptr;
  QComboBox *categoria = nullptr, *durata = nullptr, *preimpostazione = nullptr;
  QPushButton *yoz = nullptr, *imposta = nullptr, *conferma = nullptr, *annulla = nullptr;

protected:
  void reject() override;

private:
  ui::PresenterCarico &p_;
  QLabel *titolo_ = nullptr;
  std::map<ui::CampoCarico, QLineEdit *> campi_;
};

/// A picture whose click areas (img/aree.txt) answer their names.
class SchemaCliccabile;
class DiagrammiQt;

/// One beam editor, hosted by the main window's editor tab.
class EditoreTraveQt : public QWidget {
public:
  EditoreTraveQt(ui::PresenterTrave &presenter, QWidget *padre);
  ~EditoreTraveQt() override;
  void Aggiorna();
  ui::PresenterTrave &Presenter() { return p_; }
  /// Whether this widget draws that editor, still alive.
  bool Di(const ui::IEditore *editore) const {
    return !vita_.expired() && editore == static_cast<const ui::IEditore *>(&p_);
  }

  // Reached by tests and the screenshots.
  QPushButton *calcola = nullptr;
  QLabel *luce = nullptr, *testoLuce = nullptr;
  QPushButton *schedaRelazione = nullptr, *schedaGeometria = nullptr, *schedaCarichi = nullptr;
  QStackedWidget *pagine = nullptr;
  QLineEdit *Campo(ui::Ingresso i) const { return ingressi_.at(i); }
  QComboBox *statico = nullptr, *legno = nullptr, *servizio = nullptr;
  QComboBox *faldaNeve = nullptr, *faldaVento = nullptr;
  QTableView *tabellaQ = nullptr, *tabellaF = nullptr;
  QPushButton *interruttore = nullptr, *salvaPdf = nullptr;
  QStackedWidget *vistaReport = nullptr; ///< 0 the text area, 1 the PDF view, 2 the diagrams
  QPushButton *mostraDiagrammi = nullptr;
  DiagrammiQt *diagrammi = nullptr;
  QPdfView *pdf = nullptr;
  QPdfDocument *documento = nullptr;
  QPushButton *esportaBtl = nullptr, *esportaDxf = nullptr, *vista = nullptr;

private:
  QWidget *CreaGeometria();
  QWidget *CreaCarichi();
  QWidget *CreaRelazione();
  QWidget *CreaLista(bool concentrato);
  void AggiornaLista(bool concentrato);
  void CaricaReport();

  ui::PresenterTrave &p_;
  std::weak_ptr<const int> vita_;
  std::map<ui::Ingresso, QLineEdit *> ingressi_;
  std::map<ui::Ingresso, QToolButton *> blocchi_;
  std::map<ui::Ingresso, QLabel *> etichette_;
  QStandardItemModel *modelloQ_ = nullptr, *modelloF_ = nullptr;
  QPlainTextEdit *attesa_ = nullptr;
  QLabel *pagina_ = nullptr;
  SchemaCliccabile *immagine_ = nullptr;
  SchemaCliccabile *immagineCarichi_ = nullptr;
  QLabel *erroreNome_ = nullptr;
  QWidget *righeNeve_ = nullptr, *righeVento_ = nullptr;
  std::filesystem::path caricato_;
  bool aggiornando_ = false;
};

/// The factory the main window installs: the beam editors for beams, the placeholder for the
/// project editor. `padre` parents the editors' dialogs.
ui::FabbricaEditori FabbricaEditori(const ui::Contesto &ctx, ui::Toolkit kit, QWidget *padre);

/// The widget of an open editor, or null when it has none of its own (the placeholder).
QWidget *VistaEditore(ui::IEditore &editore, QWidget *padre);
/// The beam editor widget shown inside `finestra`, if any.
EditoreTraveQt *EditoreAperto(QWidget *finestra);
/// Whether `vista` is the widget of that editor (a new editor may live where an old one did).
bool VistaDi(const QWidget *vista, const ui::IEditore *editore);

} // namespace borvak::gui

namespace borvak::gui {
class FinestraMain;
/// Pictures of the beam editors for the manual: every page of each kind of beam of the open
/// project, both load dialogs and the report view after Calcola. Returns the number saved.
int SalvaSchermateEditori(FinestraMain &main, const QString &cartella);
} // namespace borvak::gui

namespace borvak::gui {
/// The "Diagrammi" view of the report page: the envelopes of V, N, M and the deflection along
/// the beam, with the beam and its supports beneath and the governing points of the checks
/// marked; hovering shows the abscissa and the values.
class DiagrammiQt : public QWidget {
public:
  explicit DiagrammiQt(QWidget *padre);
  void Imposta(std::shared_ptr<const TRisultatiVerifica> risultati);
  /// The text shown for the abscissa under the pointer (empty when none).
  QString TestoCursore() const { return cursore_; }
  /// The text of the values at an abscissa, m.
  QString ValoriIn(double x) const;

protected:
  void paintEvent(QPaintEvent *) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void leaveEvent(QEvent *) override;

private:
  QRectF AreaGrafici() const;
  std::shared_ptr<const TRisultatiVerifica> r_;
  std::optional<double> x_;
  QString cursore_;
};
} // namespace borvak::gui
