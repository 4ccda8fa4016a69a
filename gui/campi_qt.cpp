/*
 * Builds the form inputs and the choice list that narrows as the user types. SceltaFiltrabile
 * keeps a copy of the presenter's ElencoScelta and mirrors it into the combo items and into a
 * string-list model behind a completer. Typing refills that model through ElencoScelta::Filtra.
 * Picking from the popup or leaving the input goes through Scegli, which either reports an index
 * through the scelta callback or puts back the shown value. Whenever the code writes the text
 * itself, signals are blocked, so only the user's actions reach the callbacks.
 */
#include "gui/campi_qt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStringListModel>

#include "gui/aspetto.h"

namespace borvak::gui {

QLineEdit *CampoNumero(QWidget *padre, const char *nome, const QString &suggerimento) {
  auto *e = new QLineEdit(padre);
  e->setObjectName(nome);
  e->setToolTip(suggerimento);
  e->setValidator(
      new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,9}([.,][0-9]{0,10})?"), e));
  e->setMaximumWidth(140);
  return e;
}

void ImpostaTesto(QLineEdit *campo, const std::string &testo) {
  const QString t = Q(testo);
  // The text is compared first because setText moves the cursor to the end, which would disturb
  // typing when the presenter echoes back the same text.
  if (campo->text() != t) {
    const QSignalBlocker b(campo);
    campo->setText(t);
  }
}

QLabel *SegnoErrore(QWidget *padre) {
  auto *l = new QLabel("!", padre);
  l->setObjectName("segnoErrore");
  l->setStyleSheet("color: #c0392b; font-weight: bold; padding: 0 4px;");
  l->setToolTip("Dato obbligatorio o incompleto");
  l->setFixedWidth(14);
  return l;
}

void CursoreAttesa(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

SceltaFiltrabile::SceltaFiltrabile(QWidget *padre, const char *nome) : QComboBox(padre) {
  setObjectName(nome);
  setEditable(true);
  // Typed text never becomes a new item; only entries of elenco_ can be chosen.
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(20);
  setMinimumWidth(260);
  filtrate_ = new QStringListModel(this);
  completamento_ = new QCompleter(filtrate_, this);
  // The completer shows its model unchanged; the filtering, with case and accents ignored, is done
  // by Filtra into filtrate_.
  completamento_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completamento_->setCaseSensitivity(Qt::CaseInsensitive);
  setCompleter(completamento_);
  lineEdit()->setPlaceholderText("Scrivere per cercare...");
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
    QStringList l;
    for (const auto &v : elenco_.Filtra(S(t))) {
      l << Q(v);
    }
    filtrate_->setStringList(l);
    // Clearing the text still refills the model but opens no popup.
    if (!t.isEmpty()) {
      completamento_->complete();
    }
  });
  connect(completamento_, qOverload<const QString &>(&QCompleter::activated), this,
          [this](const QString &t) { Scegli(t); });
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    // The combo's items are elenco_.Voci() in order, as Mostra loads them, so the index is the
    // list's own index.
    if (scelta && i >= 0) {
      scelta(static_cast<std::size_t>(i));
    }
  });
  connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
    completamento_->popup()->hide();
    const QString t = lineEdit()->text();
    // editingFinished also fires after a choice that is already shown; returning here keeps the
    // same item from being chosen twice.
    if (Q(elenco_.Valore()) == t) {
      return;
    }
    Scegli(t);
  });
}

void SceltaFiltrabile::Scegli(const QString &testo) {
  // The item named, or the only item that holds what was typed.
  ui::ElencoScelta prova = elenco_;
  bool trovato = prova.SelezionaTesto(S(testo));
  if (!trovato) {
    const auto filtrate = elenco_.Filtra(S(testo));
    // An inexact text is accepted only when exactly one item contains it: "mil" matching a single
    // item picks it, while two matches restore the old value.
    trovato = filtrate.size() == 1 && prova.SelezionaTesto(filtrate[0]);
  }
  if (trovato && scelta) {
    scelta(prova.Indice());
  } else {
    Ripristina();
  }
}

void SceltaFiltrabile::Ripristina() {
  const QSignalBlocker b(this);
  lineEdit()->setText(Q(elenco_.Valore()));
}

void SceltaFiltrabile::Mostra(const ui::ElencoScelta &elenco) {
  elenco_ = elenco;
  const QSignalBlocker b(this);
  QStringList voci;
  for (const auto &v : elenco.Voci()) {
    voci << Q(v);
  }
  // Items are rebuilt only when the list changed, so a refresh with the same list keeps the popup
  // and the edit text in place.
  if (voci != voci_) {
    voci_ = voci;
    clear();
    addItems(voci);
    filtrate_->setStringList(voci);
  }
  // A list with no index shows no current item (-1).
  setCurrentIndex(elenco.Indice() ? static_cast<int>(*elenco.Indice()) : -1);
  // The edit text is rewritten only when it differs, so text the user is typing is not reset.
  if (lineEdit()->text() != Q(elenco.Valore())) {
    lineEdit()->setText(Q(elenco.Valore()));
  }
}

} // namespace borvak::gui
