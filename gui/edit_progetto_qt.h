#pragma once
// The project data editor drawn with Qt widgets over its presenter: the pages "Generale" and
// "Dati Calcolo" in the main window's editor area.

#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ui/edit_progetto.h"
#include "ui/main_presenter.h"

class QTabWidget;

namespace borvak::gui {

/// Whether Qt can show a picture file: nothing when it can, else the reason. Pictures larger
/// than 10000 × 10000 pixels are refused before they are decoded.
std::optional<std::string> VerificaImmagine(const std::filesystem::path &file);

/// The project data editor for the main window: its presenter wired to the main window's
/// picture dialog, snow and wind windows and synchronisation. `finestra` parents its windows.
std::unique_ptr<ui::PresenterEditProgetto> CreaEditoreProgetto(ui::AperturaEditore apertura,
                                                               ui::Contesto &ctx, ui::Toolkit kit,
                                                               ui::PresenterMain &main,
                                                               QWidget *finestra);

class EditorProgettoQt : public QWidget {
public:
  EditorProgettoQt(ui::PresenterEditProgetto &presenter, QWidget *padre);
  /// Shows the presenter's state.
  void Aggiorna();
  QTabWidget *Pagine() const { return pagine_; }

private:
  struct Parti;
  ui::PresenterEditProgetto &p_;
  QTabWidget *pagine_;
  std::shared_ptr<Parti> parti_;
};

} // namespace borvak::gui
