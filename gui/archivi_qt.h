#pragma once
// The archive editors drawn with Qt widgets over their presenters (ui/archivio_*.h): timber
// classes with the kmod and kdef pictures, load categories and partial-factor sets. Each editor
// shows two grids fed by table models (the standard entries, read-only; the own entries, with
// an edit and a delete icon on each row) and opens its record dialog modally.

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

#include "ui/archivi.h"
#include "ui/contesto.h"
#include "ui/main_presenter.h"
#include "ui/toolkit.h"

class QWidget;

namespace borvak::gui {

/// Opens an archive editor modally over `padre`: global mode from the settings window (the
/// template), project mode from the main window's menu (the current project). True when it
/// closed with OK (something was stored).
bool MostraArchivio(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi,
                    ui::Archivio archivio, ui::ModoArchivio modo);

/// The image pixel under `punto` of a widget that draws an image of `immagine` pixels into
/// `area` (logical pixels, any scale: a HiDPI screen, a picture drawn smaller or larger).
QPoint PixelImmagine(QPointF punto, QRectF area, QSize immagine);

/// The editors (project mode), their record dialogs and the kmod and kdef pictures, created
/// without being shown, each with the name of its screenshot; the caller shows, grabs and
/// deletes them.
std::vector<std::pair<QString, QWidget *>>
CreaArchiviPerSchermate(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi);

} // namespace borvak::gui
