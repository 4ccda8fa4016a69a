#pragma once
// The small windows of the program, drawn with Qt widgets over their presenters (ui/): the start
// screen, the element type chooser, the settings hub, the program settings and company data
// windows, the connector list, the contact and information windows; and a plain placeholder for
// the windows that later versions plug in (archive editors, geographic window).

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "ui/contesto.h"
#include "ui/finestre_minori.h"
#include "ui/main_presenter.h"
#include "ui/toolkit.h"

class QLabel;
class QLineEdit;

namespace borvak::gui {

/// A dialog with the header band and a body; subclasses fill Corpo().
class DialogoBorvak : public QDialog {
public:
  DialogoBorvak(QWidget *padre, const QString &titolo, const QString &intestazione,
                const QString &sottotitolo = {});
  QWidget *Corpo() const { return corpo_; }

private:
  QWidget *corpo_;
};

/// The start screen. Returns the start choice.
class FinestraAvvio : public DialogoBorvak {
public:
  FinestraAvvio(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi,
                std::function<std::optional<std::filesystem::path>()> dialogoApri,
                std::function<void()> impostazioni);
  ui::SceltaAvvio Scelta() const { return presenter_.scelta; }

protected:
  void reject() override;

private:
  void Dopo();
  ui::PresenterAvvio presenter_;
};

/// The element type chooser: 100, 200 or nothing.
std::optional<int> ScegliTipoElemento(QWidget *padre, const Cartelle &cartelle);

/// The settings hub, opened from the start screen.
void MostraImpostazioni(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit,
                        std::function<std::optional<std::filesystem::path>()> dialogoImmagine);

void MostraSettaggiProgramma(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit);
void MostraDatiAzienda(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit,
                       std::function<std::optional<std::filesystem::path>()> dialogoImmagine);
void MostraElencoViti(QWidget *padre, const ui::Contesto &ctx);
void MostraContatti(QWidget *padre, const std::string &email, ui::Toolkit kit);
void MostraInformazioni(QWidget *padre);
/// A window of a later version: says so and closes.
void MostraSegnaposto(QWidget *padre, const QString &titolo);

/// Every window of this file, each opened modelessly once and returned (screenshots): the
/// callers grab and close them.
std::vector<std::pair<QString, QWidget *>> CreaFinestrePerSchermate(QWidget *padre,
                                                                    ui::Contesto &ctx,
                                                                    ui::Toolkit kit,
                                                                    const std::string &email);

} // namespace borvak::gui
