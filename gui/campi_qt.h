#pragma once
// Inputs shared by the site windows and the project data editor: numeric text inputs, the "!"
// mark of a required or incomplete input, and the choice lists that narrow as the user types.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "ui/campi.h"

class QCompleter;
class QStringListModel;

namespace borvak::gui {

/// A text input for a number ("," and "." both accepted).
QLineEdit *CampoNumero(QWidget *padre, const char *nome, const QString &suggerimento);
/// Sets an input's text without a change event, leaving it alone when it already holds it (so
/// the cursor stays where the user is typing).
void ImpostaTesto(QLineEdit *campo, const std::string &testo);
/// The red "!" shown beside an input whose check fails.
QLabel *SegnoErrore(QWidget *padre);
/// The wait cursor on (true) or off.
void CursoreAttesa(bool on);

/// A choice list the user can type into: the items that contain what is typed (case and accents
/// aside) pop up, and only an item of the list can be chosen. Leaving the input chooses the item
/// named or the only item that holds the text; any other text brings back the chosen item.
class SceltaFiltrabile : public QComboBox {
public:
  SceltaFiltrabile(QWidget *padre, const char *nome);
  /// Shows the list's items and its value.
  void Mostra(const ui::ElencoScelta &elenco);
  /// An item chosen by the user (its index in the list).
  std::function<void(std::optional<std::size_t>)> scelta;

private:
  void Scegli(const QString &testo);
  void Ripristina();
  ui::ElencoScelta elenco_;
  QStringList voci_;
  QStringListModel *filtrate_;
  QCompleter *completamento_;
};

} // namespace borvak::gui
