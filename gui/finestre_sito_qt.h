#pragma once
// The snow and wind windows, drawn with Qt widgets over their presenters (ui/).

#include <QWidget>
#include <functional>
#include <optional>

#include "gui/immagine_cliccabile.h"
#include "site/cneve.h"
#include "site/cvento.h"
#include "ui/contesto.h"
#include "ui/finestre_sito.h"
#include "ui/toolkit.h"

namespace borvak::gui {

/// The snow window (modal); the result says how it closed.
ui::EsitoSito MostraFinestraNeve(QWidget *padre, TCNeve &neve, const ui::AperturaSito &apertura,
                                 ui::IFinestraMessaggi &messaggi);
/// The wind window (modal).
ui::EsitoSito MostraFinestraVento(QWidget *padre, TCVento &vento, const ui::AperturaSito &apertura,
                                  ui::IFinestraMessaggi &messaggi);

/// The windows of this file opened modelessly (screenshots, tests). `sezione` opens one section
/// of the wind window. The caller closes and deletes them.
QWidget *CreaFinestraNeve(QWidget *padre, TCNeve &neve, const ui::AperturaSito &apertura,
                          ui::IFinestraMessaggi &messaggi);
QWidget *CreaFinestraVento(QWidget *padre, TCVento &vento, const ui::AperturaSito &apertura,
                           ui::IFinestraMessaggi &messaggi,
                           ui::SezioneVento sezione = ui::SezioneVento::zona);

} // namespace borvak::gui
