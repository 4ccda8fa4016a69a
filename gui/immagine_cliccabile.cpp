/*
 * Draws a picture scaled to fit the widget, centred and with its proportions kept, and maps points
 * of the widget back to the picture's own pixels. AreaDisegnata gives the drawn rectangle.
 * Painting, PixelIn and both mouse handlers all use it, so what is drawn and what a click hits
 * always agree.
 */
#include "gui/immagine_cliccabile.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace borvak::gui {

ImmagineCliccabile::ImmagineCliccabile(QWidget *padre) : QWidget(padre) {
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ImmagineCliccabile::ImpostaImmagine(const QImage &immagine) {
  immagine_ = immagine;
  // The widget's size hint follows the picture, so the layout has to be told to ask for it again.
  updateGeometry();
  update();
}

QSize ImmagineCliccabile::sizeHint() const {
  return immagine_.isNull() ? QSize(120, 80) : immagine_.size();
}

QRect ImmagineCliccabile::AreaDisegnata() const {
  if (immagine_.isNull()) {
    return {};
  }
  QSize s = immagine_.size();
  // For example, a 200×100 picture in a 300×300 widget scales to 300×150 and is placed at y = (300
  // − 150) / 2 = 75.
  s.scale(size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

std::optional<QPoint> ImmagineCliccabile::PixelIn(const QPoint &punto) const {
  const QRect r = AreaDisegnata();
  // A rectangle of zero width or height is rejected here, because the divisions below would
  // otherwise divide by zero.
  if (!r.contains(punto) || r.width() <= 0 || r.height() <= 0) {
    return std::nullopt;
  }
  // Logical pixels of the widget to the picture's own pixels.
  const int x =
      static_cast<int>(static_cast<double>(punto.x() - r.x()) * immagine_.width() / r.width());
  const int y =
      static_cast<int>(static_cast<double>(punto.y() - r.y()) * immagine_.height() / r.height());
  // The clamp keeps rounding inside the picture. For example, with a 200-pixel picture drawn 150
  // wide, the last point 149 maps to 149·200/150 = 198.
  return QPoint(std::clamp(x, 0, immagine_.width() - 1), std::clamp(y, 0, immagine_.height() - 1));
}

void ImmagineCliccabile::paintEvent(QPaintEvent *) {
  QPainter g(this);
  if (immagine_.isNull()) {
    g.setPen(QColor("#8a96a3"));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    g.drawText(rect(), Qt::AlignCenter, "(immagine non disponibile)");
    return;
  }
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawImage(AreaDisegnata(), immagine_);
}

void ImmagineCliccabile::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton && clic) {
    if (const auto p = PixelIn(e->position().toPoint())) {
      clic(*p);
    }
  }
}

void ImmagineCliccabile::mouseMoveEvent(QMouseEvent *e) {
  const auto p = PixelIn(e->position().toPoint());
  // The arrow comes back outside the picture, and also whenever no cursore callback is set.
  setCursor(p && cursore ? cursore(*p) : Qt::ArrowCursor);
}

} // namespace borvak::gui
