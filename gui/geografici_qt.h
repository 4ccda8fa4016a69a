#pragma once
// "Valori di Default Globali": the geographic data of the template project, drawn with Qt
// widgets over its presenter.

#include <QWidget>

#include "ui/contesto.h"
#include "ui/toolkit.h"

namespace borvak::gui {

/// The window, modal.
void MostraGeografici(QWidget *padre, ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi);
/// The window opened modelessly (screenshots); the caller closes and deletes it.
QWidget *CreaGeografici(QWidget *padre, ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi);

} // namespace borvak::gui
