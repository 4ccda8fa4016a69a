#pragma once
// Pictures of the snow, wind and geographic windows and of the project data editor's pages.

#include <QString>

#include "gui/finestra_main.h"

namespace borvak::gui {

/// Saves neve-*.png, vento-*.png (one per section), geografici.png and progetto-*.png into
/// `cartella`; returns the number saved. The main window must be shown with its project open.
int SalvaSchermateSito(FinestraMain &main, ui::Contesto &ctx, const QString &cartella);

} // namespace borvak::gui
