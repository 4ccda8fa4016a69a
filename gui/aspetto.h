#pragma once
// The shared look of the program's windows: the coloured header band that stands for a title bar
// inside the native frame, the program's pictures (with a fallback when one is missing), toolbar
// icons from the desktop theme, and the conversion of texts between the core (UTF-8
// std::string) and Qt.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <filesystem>
#include <string>

class QLabel;

namespace borvak::gui {

inline QString Q(const std::string &s) { return QString::fromStdString(s); }
inline std::string S(const QString &s) { return s.toStdString(); }
inline QString QP(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }
inline std::filesystem::path P(const QString &s) { return std::filesystem::path(s.toStdString()); }

/// The colour of the header bands.
inline constexpr const char *kColoreFascia = "#1f4e79";

/// A header band with a title (and an optional smaller subtitle), to put at the top of a window.
QWidget *FasciaTitolo(const QString &titolo, QWidget *parent, const QString &sottotitolo = {});

/// A picture of the img folder: the first of `nomi` that loads; a null pixmap when none does.
QPixmap Immagine(std::initializer_list<const char *> nomi);
/// A picture file; null when it is missing or not a picture.
QPixmap ImmagineFile(const std::filesystem::path &file);

/// A toolbar icon: the desktop theme's icon of that freedesktop name, else the program's drawing
/// of it (img/icone/<name>.png), else the style's.
QIcon Icona(const char *nomeTema, QStyle::StandardPixmap riserva);

/// The program's icon (img/icona/borvak-<size>.png), else the theme's "borvak", else the style's
/// computer icon.
QIcon IconaProgramma();

/// Escapes "&" so that a text shows as it is in a menu or a button.
inline QString SenzaMnemonici(QString s) { return s.replace('&', "&&"); }

} // namespace borvak::gui
