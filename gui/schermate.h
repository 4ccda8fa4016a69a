#pragma once
// Pictures of every window, for looking at the program and for the manual: the main window with
// the open project, the message window's kinds, the timed notice and each small window, saved as
// PNG files named after the window.

#include <QString>

#include "gui/finestra_main.h"

namespace borvak::gui {

/// Saves the pictures into `cartella` (made when missing), one PNG per window, and returns the
/// number saved. The main window must be shown with its project open.
int SalvaSchermate(FinestraMain &main, ui::Contesto &ctx, const QString &cartella,
                   const std::string &email);

} // namespace borvak::gui
