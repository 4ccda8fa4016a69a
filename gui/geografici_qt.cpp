/*
 * Edits the default place that new projects start from: a region, a province and a municipality
 * picked from filterable lists, plus postcode, latitude, longitude and altitude. Choices and typed
 * text go to the presenter, which calls back `Aggiorna` to refill all three lists and the four
 * fields from its state. The window closes only once the presenter sets `chiusa`, whether through
 * confirm, cancel, Esc or the title bar.
 */
#include "gui/geografici_qt.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/aspetto.h"
#include "gui/campi_qt.h"
#include "gui/finestre_qt.h"
#include "ui/geografici.h"

namespace borvak::gui {

namespace {

// ---------------------------------------------------------------- geographic data

class FinestraGeografici : public DialogoBorvak {
public:
  FinestraGeografici(QWidget *padre, ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi)
      : DialogoBorvak(padre, "Valori di Default Globali", "Dati Geografici",
                      "Il luogo da cui partono i nuovi progetti"),
        p_(ctx, messaggi) {
    setObjectName("finestraGeografici");
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(20, 16, 20, 12);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    regione_ = new SceltaFiltrabile(Corpo(), "sceltaRegione");
    provincia_ = new SceltaFiltrabile(Corpo(), "sceltaProvincia");
    comune_ = new SceltaFiltrabile(Corpo(), "sceltaComune");
    form->addRow("Regione:", regione_);
    form->addRow("Provincia:", provincia_);
    form->addRow("Comune:", comune_);
    cap_ = new QLineEdit(Corpo());
    // The postcode field takes at most five characters.
    cap_->setMaxLength(5);
    cap_->setMaximumWidth(80);
    lat_ = CampoNumero(Corpo(), "campoLatitudine", "Gradi nord");
    lon_ = CampoNumero(Corpo(), "campoLongitudine", "Gradi est");
    alt_ = CampoNumero(Corpo(), "campoAltitudine", "Metri sul livello del mare");
    form->addRow("CAP:", cap_);
    form->addRow("Latitudine:", lat_);
    form->addRow("Longitudine:", lon_);
    form->addRow("Altitudine s.l.m.:", alt_);
    layout->addLayout(form);
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    auto *conferma = new QPushButton("Conferma", Corpo());
    conferma->setObjectName("pulsanteConferma");
    conferma->setDefault(true);
    auto *annulla = new QPushButton("Annulla", Corpo());
    annulla->setObjectName("pulsanteAnnulla");
    riga->addWidget(conferma);
    riga->addWidget(annulla);
    layout->addLayout(riga);
    setMinimumWidth(480);

    // Each list reports the index of its choice, or nothing when no entry is chosen.
    regione_->scelta = [this](std::optional<std::size_t> i) { p_.ScegliRegione(i); };
    provincia_->scelta = [this](std::optional<std::size_t> i) { p_.ScegliProvincia(i); };
    comune_->scelta = [this](std::optional<std::size_t> i) { p_.ScegliComune(i); };
    using C = ui::PresenterGeografici::Campo;
    // Only typed text reaches the presenter; unlike the site windows, the end of an edit isn't
    // reported.
    const auto testo = [this](QLineEdit *e, C c) {
      connect(e, &QLineEdit::textEdited, this,
              [this, c](const QString &t) { p_.CambiaTesto(c, S(t)); });
    };
    testo(cap_, C::cap);
    testo(lat_, C::latitudine);
    testo(lon_, C::longitudine);
    testo(alt_, C::altitudine);
    connect(conferma, &QPushButton::clicked, this, [this] {
      p_.Conferma();
      // The presenter may refuse the confirmation, and then the window stays open.
      if (p_.chiusa) {
        QDialog::accept();
      }
    });
    connect(annulla, &QPushButton::clicked, this, [this] { reject(); });
    p_.aggiornato = [this] { Aggiorna(); };
    // The presenter switches the wait cursor through this callback.
    p_.cursoreAttesa = [](bool on) { CursoreAttesa(on); };
    p_.Mostra();
  }

protected:
  // Esc and the cancel button close the window only if the presenter's `Annulla` sets `chiusa`.
  void reject() override {
    p_.Annulla();
    if (p_.chiusa) {
      QDialog::reject();
    }
  }
  void closeEvent(QCloseEvent *e) override {
    if (!p_.chiusa) {
      p_.Annulla();
    }
    // The title bar's close is accepted only once the presenter is closed.
    p_.chiusa ? e->accept() : e->ignore();
  }

private:
  void Aggiorna() {
    // The three lists are refilled from the presenter on every update.
    regione_->Mostra(p_.regioni);
    provincia_->Mostra(p_.province);
    comune_->Mostra(p_.comuni);
    ImpostaTesto(cap_, p_.cap);
    ImpostaTesto(lat_, p_.latitudine);
    ImpostaTesto(lon_, p_.longitudine);
    ImpostaTesto(alt_, p_.altitudine);
  }
  ui::PresenterGeografici p_;
  SceltaFiltrabile *regione_, *provincia_, *comune_;
  QLineEdit *cap_, *lat_, *lon_, *alt_;
};

} // namespace

void MostraGeografici(QWidget *padre, ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi) {
  // The window runs modally; its result isn't returned.
  FinestraGeografici f(padre, ctx, messaggi);
  f.exec();
}

QWidget *CreaGeografici(QWidget *padre, ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi) {
  // Created with `new` and not shown.
  return new FinestraGeografici(padre, ctx, messaggi);
}

} // namespace borvak::gui
