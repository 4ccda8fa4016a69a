#pragma once
// The snow, wind and geographic windows, drawn with Qt widgets over their presenters (ui/), and
// the picture that maps a click to the picture's own pixels.

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "site/cneve.h"
#include "site/cvento.h"
#include "ui/contesto.h"
#include "ui/finestre_sito.h"
#include "ui/toolkit.h"

namespace borvak::gui {

/// A picture drawn to fit its widget (keeping its proportions); a click is reported in the
/// picture's own pixels, whatever the size it is drawn at and the screen's pixel ratio.
class ImmagineCliccabile : public QWidget {
public:
  explicit ImmagineCliccabile(QWidget *padre = nullptr);
  void ImpostaImmagine(const QImage &immagine);
  const QImage &Immagine() const { return immagine_; }
  /// The picture's pixel under a point of the widget; nothing outside the drawn picture.
  std::optional<QPoint> PixelIn(const QPoint &punto) const;
  /// The rectangle the picture is drawn in, in the widget's logical pixels.
  QRect AreaDisegnata() const;
  /// A click on the picture: the pixel and the picture's size.
  std::function<void(QPoint pixel)> clic;
  /// The cursor over a pixel (the arrow when not set).
  std::function<Qt::CursorShape(QPoint pixel)> cursore;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;

private:
  QImage immagine_;
};

/// The snow window (modal); the result says how it closed.
ui::EsitoSito MostraFinestraNeve(QWidget *padre, TCNeve &neve, const ui::AperturaSito &apertura,
                                 ui::IFinestraMessaggi &messaggi);
/// The wind window (modal).
ui::EsitoSito MostraFinestraVento(QWidget *padre, TCVento &vento, const ui::AperturaSito &apertura,
                                  ui::IFinestraMessaggi &messaggi);
/// "Valori di Default Globali": the template's geographic data (modal).
void MostraGeografici(QWidget *padre, ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi);

/// The windows of this file opened modelessly (screenshots, tests). `sezione` opens one section
/// of the wind window. The caller closes and deletes them.
QWidget *CreaFinestraNeve(QWidget *padre, TCNeve &neve, const ui::AperturaSito &apertura,
                          ui::IFinestraMessaggi &messaggi);
QWidget *CreaFinestraVento(QWidget *padre, TCVento &vento, const ui::AperturaSito &apertura,
                           ui::IFinestraMessaggi &messaggi,
                           ui::SezioneVento sezione = ui::SezioneVento::zona);
QWidget *CreaGeografici(QWidget *padre, ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi);

} // namespace borvak::gui
