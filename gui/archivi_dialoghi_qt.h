#pragma once
// The record dialogs of the archive editors and the kmod and kdef pictures, drawn with Qt
// widgets over their presenters (ui/archivio_*.h). A dialog edits the presenter's fields as
// they are typed and closes when the presenter says so.

#include <QDialog>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundations/cartelle.h"
#include "gui/finestre_qt.h"
#include "ui/archivio_categorie.h"
#include "ui/archivio_gamma.h"
#include "ui/archivio_legni.h"

class QMenu;

namespace borvak::gui {

/// A picture whose pixels can be clicked: drawn at its size in logical pixels (smaller when
/// the widget is smaller), clicks and the hand cursor mapped to image pixels.
class TabellaCliccabile : public QWidget {
public:
  /// `clic` receives image pixels and answers whether the click was taken; `attiva` tells
  /// whether a pixel is clickable (hand cursor).
  TabellaCliccabile(QPixmap immagine, std::function<bool(int, int)> clic,
                    std::function<bool(int, int)> attiva, QWidget *padre = nullptr);
  QSize sizeHint() const override;
  /// Where the picture is drawn, in logical pixels.
  QRectF Area() const;

protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;

private:
  QPixmap immagine_;
  std::function<bool(int, int)> clic_, attiva_;
};

/// The kmod or kdef picture: a click on a material's band closes it with OK.
class FinestraImmagineK : public DialogoBorvak {
public:
  FinestraImmagineK(QWidget *padre, ui::TabellaK tabella, const Cartelle &cartelle,
                    std::function<bool(int, int)> clic);
};

/// The record dialog of a timber class.
class DialogoLegnoQt : public DialogoBorvak {
public:
  DialogoLegnoQt(QWidget *padre, ui::DialogoLegno &d, const Cartelle &cartelle);
  void reject() override;
  /// Keeps a presenter alive with the dialog (screenshots).
  std::shared_ptr<void> proprio;

private:
  void Conferma();
  void AggiornaMateriali();
  void ApriImmagine(ui::TabellaK tabella);
  ui::DialogoLegno &d_;
  const Cartelle &cartelle_;
  std::vector<QWidget *> campi_;
  QMenu *menu_[2] = {nullptr, nullptr}; ///< the materials of kmod and kdef
};

/// The record dialog of a load category.
class DialogoCategoriaQt : public DialogoBorvak {
public:
  DialogoCategoriaQt(QWidget *padre, ui::DialogoCategoria &d);
  void reject() override;
  std::shared_ptr<void> proprio;

private:
  void Conferma();
  ui::DialogoCategoria &d_;
  std::vector<QWidget *> campi_;
};

/// The record dialog of a partial-factor set.
class DialogoGammaQt : public DialogoBorvak {
public:
  DialogoGammaQt(QWidget *padre, ui::DialogoGamma &d);
  void reject() override;
  std::shared_ptr<void> proprio;

private:
  void Conferma();
  ui::DialogoGamma &d_;
  std::vector<QWidget *> campi_;
};

/// The record dialogs filled with sample rows and the two pictures, for the screenshots.
std::vector<std::pair<QString, QWidget *>>
CreaDialoghiPerSchermate(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi);

} // namespace borvak::gui
