#pragma once
// A picture that reports clicks in its own pixels.

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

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

} // namespace borvak::gui
