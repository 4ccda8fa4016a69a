/*
 * Builds the shared window look: a coloured header band widget, picture loading with a file-size
 * cap and an ordered list of fallback names, toolbar icons, and the program icon assembled from
 * files of several sizes. Every picture path starts from CartelleProgramma().img. Filesystem
 * errors are collected in an error_code rather than thrown, so a missing or unreadable file gives
 * a null pixmap and the lookup moves on to the next source.
 */
#include "gui/aspetto.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundations/cartelle.h"

namespace borvak::gui {

QWidget *FasciaTitolo(const QString &titolo, QWidget *parent, const QString &sottotitolo) {
  auto *fascia = new QWidget(parent);
  fascia->setObjectName("fasciaTitolo");
  // A plain QWidget paints its style-sheet background only with this attribute; without it the
  // band's colour would not show.
  fascia->setAttribute(Qt::WA_StyledBackground, true);
  fascia->setStyleSheet(QString("#fasciaTitolo { background: %1; }"
                                "#fasciaTitolo QLabel { color: white; background: transparent; }")
                            .arg(kColoreFascia));
  auto *layout = new QVBoxLayout(fascia);
  layout->setContentsMargins(14, 8, 14, 8);
  layout->setSpacing(0);
  auto *t = new QLabel(titolo, fascia);
  QFont f = t->font();
  f.setBold(true);
  // The title is 1.25 times the label's default size, e.g. 9 pt becomes 11.25 pt.
  f.setPointSizeF(f.pointSizeF() * 1.25);
  t->setFont(f);
  layout->addWidget(t);
  if (!sottotitolo.isEmpty()) {
    auto *s = new QLabel(sottotitolo, fascia);
    layout->addWidget(s);
  }
  return fascia;
}

QPixmap ImmagineFile(const std::filesystem::path &file) {
  QPixmap p;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec) &&
      std::filesystem::file_size(file, ec) < 16u << 20) {
    p.load(QP(file));
  }
  return p;
}

QPixmap Immagine(std::initializer_list<const char *> nomi) {
  for (const char *nome : nomi) {
    QPixmap p = ImmagineFile(CartelleProgramma().img / nome);
    if (!p.isNull()) {
      return p;
    }
  }
  return {};
}

QIcon Icona(const char *nomeTema, QStyle::StandardPixmap riserva) {
  // The program's own drawing of the freedesktop name when the theme lacks it, else the style's.
  QIcon nostra;
  const auto cartella = CartelleProgramma().img / "icone";
  // Both files, when present, are added to one icon, and Qt picks among them by the size
  // requested.
  for (const char *suffisso : {".png", "@2x.png"}) {
    const auto f = cartella / (std::string(nomeTema) + suffisso);
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) {
      nostra.addFile(QP(f));
    }
  }
  // fromTheme returns the second argument when the theme has no icon of that name, so the style's
  // icon is used only when neither the theme nor the program's folder has one.
  return QIcon::fromTheme(nomeTema,
                          nostra.isNull() ? QApplication::style()->standardIcon(riserva) : nostra);
}

QIcon IconaProgramma() {
  QIcon icona;
  const auto cartella = CartelleProgramma().img / "icona";
  // Each size file that exists is added with its size so Qt can pick the closest one; missing
  // sizes are skipped.
  for (int lato : {16, 24, 32, 48, 64, 128, 256}) {
    const auto f = cartella / ("borvak-" + std::to_string(lato) + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) {
      icona.addFile(QP(f), QSize(lato, lato));
    }
  }
  if (!icona.isNull()) {
    return icona;
  }
  return QIcon::fromTheme("borvak", QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
}

} // namespace borvak::gui
