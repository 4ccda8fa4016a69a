/*
 * Builds the snow and wind windows of the site data as Qt dialogs over their presenters. Each
 * constructor creates the widgets and connects every user edit to a presenter method. It then sets
 * the presenter's `aggiornato` callback to `Aggiorna`, which copies the presenter's whole state
 * back into the widgets, and calls `Mostra` last, so the first repaint finds every widget already
 * made. The presenter decides when a window closes: `FinestraSito` accepts or rejects only once
 * the presenter's `chiusa` is set, and cancel, Esc and the title bar all go through `Annulla`.
 */
#include "gui/finestre_sito_qt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QToolBox>
#include <QVBoxLayout>

#include "foundations/cartelle.h"
#include "gui/aspetto.h"
#include "gui/campi_qt.h"
#include "gui/finestre_qt.h"
#include "site/mappe.h"

namespace borvak::gui {

namespace {

// Returns a null QImage when the program's picture can't be loaded, so the clickable image is
// given an empty picture rather than a failure.
QImage ImmagineImg(const char *nome) {
  const QPixmap p = Immagine({nome});
  return p.isNull() ? QImage() : p.toImage();
}

/// The section light: the program's picture, else a drawn disc.
QIcon Luce(bool completa) {
  QPixmap p = Immagine({completa ? "luce_sezione_completa.png" : "luce_sezione_errore.png"});
  // Without the picture, a 16×16 transparent pixmap gets a 13 px disc inset by 1.5 px, green when
  // the section is complete and red otherwise, with a white outline.
  if (p.isNull()) {
    p = QPixmap(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(completa ? "#2e9d4c" : "#d64541"));
    g.setPen(Qt::white);
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  }
  return QIcon(p);
}

QPlainTextEdit *AreaRelazione(QWidget *padre) {
  auto *r = new QPlainTextEdit(padre);
  r->setObjectName("relazione");
  r->setReadOnly(true);
  // Long lines wrap at the area's edge: nothing of the report hides behind a scroll bar.
  r->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // One point below the system fixed font but never under 8: a 10 pt font gives 9, and an 8.5 pt
  // font gives 8.
  f.setPointSizeF(std::max(8.0, f.pointSizeF() - 1));
  r->setFont(f);
  r->setMinimumWidth(620);
  return r;
}

void MostraRelazione(QPlainTextEdit *area, const std::vector<std::string> &righe) {
  QStringList t;
  for (const auto &r : righe) {
    t << Q(r);
  }
  const QString testo = t.join('\n');
  // The text is replaced only when it differs, so a repaint that leaves the report unchanged
  // doesn't rewrite the area and reset its cursor and scroll position.
  if (area->toPlainText() != testo) {
    area->setPlainText(testo);
  }
}

/// The slope unit switch: degrees or percent.
struct InterruttoreUnita {
  QRadioButton *gradi, *percento;
};

// Both buttons share a parent, so they are mutually exclusive and toggling one also toggles the
// other; callers therefore watch only `percento`, whose `toggled` value is true for percent and
// false for degrees. Degrees start checked.
InterruttoreUnita CreaUnita(QWidget *padre, QHBoxLayout *riga) {
  InterruttoreUnita u{new QRadioButton("gradi (°)", padre),
                      new QRadioButton("percento (%)", padre)};
  u.gradi->setObjectName("unitaGradi");
  u.percento->setObjectName("unitaPercento");
  u.gradi->setChecked(true);
  riga->addWidget(new QLabel("Pendenze in:", padre));
  riga->addWidget(u.gradi);
  riga->addWidget(u.percento);
  riga->addStretch(1);
  return u;
}

/// Confirm and cancel at the bottom of a site window.
struct Pulsanti {
  QPushButton *conferma, *annulla;
};

// The row is pushed to the right by a stretch and appended at the bottom of the given layout; each
// window's `Aggiorna` then enables confirm from `ConfermaAttiva`.
Pulsanti CreaPulsanti(QWidget *padre, QVBoxLayout *layout) {
  auto *riga = new QHBoxLayout;
  riga->addStretch(1);
  Pulsanti p{
      new QPushButton(Icona("dialog-ok", QStyle::SP_DialogOkButton), "Conferma", padre),
      new QPushButton(Icona("dialog-cancel", QStyle::SP_DialogCancelButton), "Annulla", padre)};
  p.conferma->setObjectName("pulsanteConferma");
  p.annulla->setObjectName("pulsanteAnnulla");
  p.conferma->setToolTip("Attivo dopo la prima modifica, con i dati completi");
  riga->addWidget(p.conferma);
  riga->addWidget(p.annulla);
  layout->addLayout(riga);
  return p;
}

/// A site window: its presenter decides when it closes.
class FinestraSito : public DialogoBorvak {
public:
  // The opening's title serves as both the window title and the header text.
  FinestraSito(QWidget *padre, const ui::AperturaSito &apertura, const QString &nome)
      : DialogoBorvak(padre, Q(apertura.titolo), Q(apertura.titolo)) {
    setObjectName(nome);
  }
  // Each subclass returns its own presenter member. That member is built after this base class, so
  // `Presenter()` must not be called from this constructor.
  virtual ui::PresenterSito &Presenter() = 0;

protected:
  // Does nothing while the presenter keeps the window open; once it is closed, an `annullato`
  // outcome rejects the dialog and any other outcome accepts it.
  void Dopo() {
    if (Presenter().chiusa) {
      Presenter().esito == ui::EsitoSito::annullato ? QDialog::reject() : QDialog::accept();
    }
  }
  // Esc and the cancel button arrive here; if the presenter's `Annulla` leaves `chiusa` false, the
  // dialog stays open.
  void reject() override {
    Presenter().Annulla();
    Dopo();
  }
  // The title bar's close asks the presenter to cancel only if it isn't already closed; ignoring
  // the event keeps the window on screen while the presenter refuses.
  void closeEvent(QCloseEvent *e) override {
    if (!Presenter().chiusa) {
      Presenter().Annulla();
    }
    if (Presenter().chiusa) {
      e->accept();
      Dopo();
    } else {
      e->ignore();
    }
  }
};

// ---------------------------------------------------------------- snow

class FinestraNeve : public FinestraSito {
public:
  FinestraNeve(QWidget *padre, TCNeve &neve, const ui::AperturaSito &apertura,
               ui::IFinestraMessaggi &messaggi)
      : FinestraSito(padre, apertura, "finestraNeve"), p_(neve, apertura, messaggi) {
    // The body is one row holding the map, the field column and the report, with the buttons below
    // it.
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(12, 10, 12, 10);
    auto *riga = new QHBoxLayout;
    layout->addLayout(riga, 1);

    // The map beside the fields, shown and hidden by the zone section's header.
    mappa_ = new ImmagineCliccabile(Corpo());
    mappa_->setObjectName("mappaNeve");
    mappa_->ImpostaImmagine(ImmagineImg("mappa_neve.png"));
    mappa_->setMinimumSize(380, 420);
    mappa_->setToolTip("Zone di carico neve");
    // A click anywhere on the map goes to `ClicZona`, whatever the point.
    mappa_->clic = [this](QPoint) { p_.ClicZona(); };
    riga->addWidget(mappa_, 1);

    auto *colonna = new QVBoxLayout;
    riga->addLayout(colonna);
    // A flat button used as the zone section's header; its click asks the presenter to show or
    // hide the map.
    auto *zonaTitolo = new QPushButton("::  Zona Climatica", Corpo());
    zonaTitolo->setObjectName("sezioneZona");
    zonaTitolo->setFlat(true);
    zonaTitolo->setStyleSheet("text-align: left; font-weight: bold;");
    zonaTitolo->setToolTip("Mostra o nasconde la mappa delle zone");
    colonna->addWidget(zonaTitolo);
    auto *fz = new QFormLayout;
    zona_ = new QLabel(Corpo());
    zona_->setObjectName("zonaNeve");
    zona_->setCursor(Qt::PointingHandCursor);
    zona_->setToolTip("La zona dipende dalla provincia del progetto");
    // The filter in `eventFilter` turns a press on the zone label into `ClicZona`.
    zona_->installEventFilter(this);
    alt_ = new QLabel(Corpo());
    fz->addRow("Zona:", zona_);
    fz->addRow("Altitudine s.l.m. (m):", alt_);
    colonna->addLayout(fz);

    auto *valori = new QGroupBox("::  Valori", Corpo());
    auto *fv = new QFormLayout(valori);
    ce_ = CampoNumero(valori, "campoCe", "Coefficiente di esposizione (>0.9)");
    ct_ = CampoNumero(valori, "campoCt", "Coefficiente termico (>1)");
    fv->addRow("Ce:", ce_);
    fv->addRow("Ct:", ct_);
    colonna->addWidget(valori);

    auto *falde = new QGroupBox("::  Falde e Paraneve", Corpo());
    auto *gf = new QGridLayout(falde);
    auto *unitaRiga = new QHBoxLayout;
    unita_ = CreaUnita(falde, unitaRiga);
    gf->addLayout(unitaRiga, 0, 0, 1, 3);
    alfasx_ = CampoNumero(falde, "campoAlfasx", "Pendenza della falda sinistra");
    alfadx_ = CampoNumero(falde, "campoAlfadx", "Pendenza della falda destra");
    pnsx_ = new QCheckBox("paraneve", falde);
    pnsx_->setObjectName("paranevesx");
    pndx_ = new QCheckBox("paraneve", falde);
    pndx_->setObjectName("paranevedx");
    // The two-slope check box sits in the label column of the right slope's row; `Aggiorna`
    // enables the right slope and its snow guard from `DestraAttiva`.
    falde_ = new QCheckBox("    Destra:", falde);
    falde_->setObjectName("campoFalde");
    falde_->setToolTip("Copertura a due falde");
    gf->addWidget(new QLabel("Sinistra:", falde), 1, 0);
    gf->addWidget(alfasx_, 1, 1);
    gf->addWidget(pnsx_, 1, 2);
    gf->addWidget(falde_, 2, 0);
    gf->addWidget(alfadx_, 2, 1);
    gf->addWidget(pndx_, 2, 2);
    colonna->addWidget(falde);
    colonna->addStretch(1);

    auto *relazione = new QVBoxLayout;
    relazione->addWidget(new QLabel("Relazione del Carico Neve:", Corpo()));
    relazione_ = AreaRelazione(Corpo());
    relazione->addWidget(relazione_, 1);
    riga->addLayout(relazione, 2);
    pulsanti_ = CreaPulsanti(Corpo(), layout);

    using C = ui::PresenterNeve::Campo;
    // `textEdited` fires only on user typing, not when `Aggiorna` sets the text, so a repaint
    // doesn't feed back into the presenter; `editingFinished` reports Return or loss of focus
    // through `FineModifica`.
    const auto testo = [this](QLineEdit *e, C c) {
      connect(e, &QLineEdit::textEdited, this,
              [this, c](const QString &t) { p_.CambiaTesto(c, S(t)); });
      connect(e, &QLineEdit::editingFinished, this, [this, c] { p_.FineModifica(c); });
    };
    testo(ce_, C::ce);
    testo(ct_, C::ct);
    testo(alfasx_, C::alfasx);
    testo(alfadx_, C::alfadx);
    connect(falde_, &QCheckBox::clicked, this, [this](bool v) { p_.CambiaFalde(v); });
    // The first argument tells the side: false for the left slope, true for the right.
    connect(pnsx_, &QCheckBox::clicked, this, [this](bool v) { p_.CambiaParaneve(false, v); });
    connect(pndx_, &QCheckBox::clicked, this, [this](bool v) { p_.CambiaParaneve(true, v); });
    connect(unita_.percento, &QRadioButton::toggled, this, [this](bool v) { p_.CambiaUnita(v); });
    connect(zonaTitolo, &QPushButton::clicked, this, [this] { p_.ApriChiudiMappa(); });
    // Confirm first lets the presenter check and store the data; `Dopo` then closes the window
    // only if the presenter set `chiusa`.
    connect(pulsanti_.conferma, &QPushButton::clicked, this, [this] {
      p_.Conferma();
      Dopo();
    });
    connect(pulsanti_.annulla, &QPushButton::clicked, this, [this] { reject(); });
    // The callback is set before `Mostra`, so the first state the presenter shows reaches the
    // widgets.
    p_.aggiornato = [this] { Aggiorna(); };
    p_.Mostra();
  }

  ui::PresenterSito &Presenter() override { return p_; }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == zona_ && e->type() == QEvent::MouseButtonPress) {
      p_.ClicZona();
      // The press is consumed, so the label handles it no further.
      return true;
    }
    return FinestraSito::eventFilter(o, e);
  }

private:
  void Aggiorna() {
    zona_->setText("<b>" + Q(p_.TestoZona()) + "</b>");
    alt_->setText(Q(p_.TestoAltitudine()));
    ImpostaTesto(ce_, p_.ce);
    ImpostaTesto(ct_, p_.ct);
    ImpostaTesto(alfasx_, p_.alfasx);
    ImpostaTesto(alfadx_, p_.alfadx);
    // The check boxes' signals are held while their states are copied from the presenter.
    const QSignalBlocker b1(falde_), b2(pnsx_), b3(pndx_);
    falde_->setChecked(p_.falde);
    pnsx_->setChecked(p_.pnsx);
    pndx_->setChecked(p_.pndx);
    alfadx_->setEnabled(p_.DestraAttiva());
    pndx_->setEnabled(p_.DestraAttiva());
    // The map's visibility and the window's width change only when they differ from the
    // presenter's choice, so repeated repaints leave the size alone.
    if (mappa_->isVisibleTo(this) != p_.MappaVisibile()) {
      // The window narrows or widens by the map, so that the report keeps its width.
      const int larghezza = std::max(mappa_->width(), mappa_->minimumWidth()) + 6;
      mappa_->setVisible(p_.MappaVisibile());
      // Before the window is shown, only the map's visibility changes, and the layout sizes the
      // window when it appears.
      if (isVisible()) {
        // The minimum size follows the map at once, so that the window may narrow.
        Corpo()->layout()->activate();
        layout()->activate();
        resize(width() + (p_.MappaVisibile() ? larghezza : -larghezza), height());
      }
    }
    MostraRelazione(relazione_, p_.Relazione());
    pulsanti_.conferma->setEnabled(p_.ConfermaAttiva());
  }

  ui::PresenterNeve p_;
  ImmagineCliccabile *mappa_;
  QLabel *zona_, *alt_;
  QLineEdit *ce_, *ct_, *alfasx_, *alfadx_;
  QCheckBox *falde_, *pnsx_, *pndx_;
  InterruttoreUnita unita_;
  QPlainTextEdit *relazione_;
  Pulsanti pulsanti_;
};

// ---------------------------------------------------------------- wind

/// A combo with "no choice" as its empty first item.
QComboBox *Scelta(QWidget *padre, const char *nome, std::initializer_list<const char *> voci) {
  // Index 0 is the empty "no choice" item, so the real entries start at index 1.
  auto *c = new QComboBox(padre);
  c->setObjectName(nome);
  c->addItem(QString());
  for (const char *v : voci) {
    c->addItem(QString::fromUtf8(v));
  }
  return c;
}

std::optional<int> Indice(const QComboBox *c) {
  // Index 0 gives no choice and index k gives k−1: zone "3" at index 3 reaches the presenter as 2.
  return c->currentIndex() > 0 ? std::optional<int>(c->currentIndex() - 1) : std::nullopt;
}

void ImpostaIndice(QComboBox *c, std::optional<int> i) {
  // Signals are blocked, so setting the index from the presenter doesn't call the presenter back.
  const QSignalBlocker b(c);
  c->setCurrentIndex(i ? *i + 1 : 0);
}

class FinestraVento : public FinestraSito {
public:
  FinestraVento(QWidget *padre, TCVento &vento, const ui::AperturaSito &apertura,
                ui::IFinestraMessaggi &messaggi)
      : FinestraSito(padre, apertura, "finestraVento"), p_(vento, apertura, messaggi) {
    using T = ui::PresenterVento::Testo;
    using C = ui::PresenterVento::Campo;
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(12, 10, 12, 10);
    auto *riga = new QHBoxLayout;
    layout->addLayout(riga, 1);

    // The sections are added in the order of `ui::SezioneVento`, and the help pages of `aiuto_` in
    // the same order, because section indices are cast to and from that enum both ways.
    sezioni_ = new QToolBox(Corpo());
    sezioni_->setObjectName("sezioniVento");
    sezioni_->setMinimumWidth(380);
    riga->addWidget(sezioni_);

    // Zone.
    auto *pz = new QWidget(sezioni_);
    auto *fz = new QFormLayout(pz);
    zona_ = Scelta(pz, "campoZona", {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    fz->addRow("Zona:", ConSegno(zona_, C::zona));
    descrizioneZona_ = Descrizione(pz);
    fz->addRow(descrizioneZona_);
    alt_ = new QLabel(pz);
    alt_->setCursor(Qt::PointingHandCursor);
    alt_->installEventFilter(this);
    fz->addRow("Altitudine s.l.m. (m):", alt_);
    sezioni_->addItem(pz, "::  Zona Climatica");

    // Values.
    auto *pv = new QWidget(sezioni_);
    auto *fv = new QFormLayout(pv);
    costa_ = Scelta(pv, "campoCosta", {"A", "B", "C", "D", "E"});
    // Removing the empty item leaves "A" at index 0, so the coast always has a choice and its
    // index goes straight to `CambiaCosta` instead of through `Indice`.
    costa_->removeItem(0);
    // Without a `Campo` the mark's place is kept but never shown, so the field lines up with those
    // that have one.
    fv->addRow("Distanza dalla costa:", ConSegno(costa_));
    hed_ = CampoNumero(pv, "campoHed", "Altezza dell'edificio (m)");
    fv->addRow("Altezza Edificio:", ConSegno(hed_, C::hed));
    auto *unitaRiga = new QHBoxLayout;
    unita_ = CreaUnita(pv, unitaRiga);
    fv->addRow(unitaRiga);
    alfasx_ = CampoNumero(pv, "campoAlfasx", "Pendenza della falda sinistra");
    alfadx_ = CampoNumero(pv, "campoAlfadx",
                          "Pendenza della falda destra (vuoto: copertura a una falda)");
    fv->addRow("Falda sinistra:", ConSegno(alfasx_, C::alfasx));
    fv->addRow("Falda destra:", ConSegno(alfadx_));
    cd_ = CampoNumero(pv, "campoCd", "Coefficiente dinamico");
    fv->addRow("Coefficiente Dinamico:", ConSegno(cd_));
    rugosita_ = Scelta(pv, "campoRugosita", {"A", "B", "C", "D"});
    fv->addRow("Classe di rugosità:", ConSegno(rugosita_, C::rugosita));
    descrizioneRugosita_ = Descrizione(pv);
    fv->addRow(descrizioneRugosita_);
    sezioni_->addItem(pv, "::  Valori");

    // Topography.
    auto *pt = new QWidget(sezioni_);
    auto *ft = new QFormLayout(pt);
    // The choice sends A, B, C and "1" as 0 to 3; the three pictures of the topography panel send
    // 0 to 2 for the same situations.
    tipo_ = Scelta(pt, "campoTipoTopografia", {"A", "B", "C", "1"});
    tipo_->setToolTip("A, B, C: le situazioni delle figure; 1: sito pianeggiante");
    ft->addRow("Tipo:", ConSegno(tipo_, C::topografia));
    hc_ = CampoNumero(pt, "campoHc", "Altezza H del rilievo (m)");
    d_ = CampoNumero(pt, "campoD", "Lunghezza D del rilievo (m)");
    hp_ = CampoNumero(pt, "campoHp", "Quota h dell'edificio sul pendio (m), al più H");
    x_ = CampoNumero(pt, "campoX", "Distanza x dell'edificio dalla cresta (m)");
    ft->addRow("H (m):", ConSegno(hc_, C::hc));
    ft->addRow("D (m):", ConSegno(d_, C::d));
    ft->addRow("h (m):", ConSegno(hp_, C::hp));
    ft->addRow("x (m):", ConSegno(x_, C::x));
    sezioni_->addItem(pt, "::  Coefficiente Topografico");

    // Building type.
    auto *pa = new QWidget(sezioni_);
    auto *fa = new QFormLayout(pa);
    edificio_ = Scelta(pa, "campoEdificio", {"A", "B", "C", "D", "E", "F", "G", "H"});
    fa->addRow("Tipo:", ConSegno(edificio_, C::edificio));
    descrizioneEdificio_ = Descrizione(pa);
    fa->addRow(descrizioneEdificio_);
    sezioni_->addItem(pa, "::  Coefficiente Areodinamico");

    // Friction.
    auto *pf = new QWidget(sezioni_);
    auto *ff = new QFormLayout(pf);
    attrito_ = Scelta(pf, "campoAttrito", {"Liscia", "Scabra", "Molto scabra"});
    ff->addRow("Superficie:", ConSegno(attrito_, C::attrito));
    descrizioneAttrito_ = Descrizione(pf);
    ff->addRow(descrizioneAttrito_);
    sezioni_->addItem(pf, "::  Coefficiente di Attrito");

    // The help panel of the open section.
    aiuto_ = new QStackedWidget(Corpo());
    aiuto_->setMinimumWidth(300);
    mappa_ = new ImmagineCliccabile(aiuto_);
    mappa_->setObjectName("mappaVento");
    mappa_->ImpostaImmagine(ImmagineImg("mappa_vento.png"));
    mappa_->setToolTip("Un clic sulla mappa sceglie la zona");
    // The cursor turns to a cross only over a pixel whose colour `ZonaVentoDaColore` recognises as
    // a zone.
    mappa_->cursore = [this](QPoint px) {
      const QColor c = mappa_->Immagine().pixelColor(px);
      const TColore colore{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())};
      return ZonaVentoDaColore(colore) ? Qt::CrossCursor : Qt::ArrowCursor;
    };
    mappa_->clic = [this](QPoint px) {
      // The clicked pixel's colour is passed on, and the presenter decides which zone, if any, it
      // means.
      const QColor c = mappa_->Immagine().pixelColor(px);
      p_.ClicMappa({static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())});
    };
    aiuto_->addWidget(mappa_);

    auto *pannelloCosta = new QWidget(aiuto_);
    auto *lc = new QVBoxLayout(pannelloCosta);
    costaImmagine_ = new ImmagineCliccabile(pannelloCosta);
    costaImmagine_->setObjectName("immagineCosta");
    costaImmagine_->ImpostaImmagine(ImmagineImg("vento_costa.png"));
    costaImmagine_->setCursor(Qt::PointingHandCursor);
    costaImmagine_->clic = [this](QPoint px) {
      // The click's x and the picture's width are passed together, so the presenter can place the
      // click relative to the whole picture.
      p_.ClicCosta(px.x(), costaImmagine_->Immagine().width());
    };
    lc->addWidget(costaImmagine_, 1);
    barraCosta_ = new QSlider(Qt::Horizontal, pannelloCosta);
    barraCosta_->setObjectName("barraCosta");
    barraCosta_->setRange(1, 5);
    barraCosta_->setTickPosition(QSlider::TicksBelow);
    lc->addWidget(barraCosta_);
    lc->addStretch(1);
    aiuto_->addWidget(pannelloCosta);

    auto *pannelloTopo = new QWidget(aiuto_);
    auto *ltp = new QVBoxLayout(pannelloTopo);
    // Each picture captures its own `i`, so a click on the second one sends 1; the tooltip letter
    // is `'A' + i`.
    for (int i = 0; i < 3; ++i) {
      const char *nomi[] = {"vento_topografia_A.png", "vento_topografia_B.png",
                            "vento_topografia_C.png"};
      auto *img = new ImmagineCliccabile(pannelloTopo);
      img->ImpostaImmagine(ImmagineImg(nomi[i]));
      img->setCursor(Qt::PointingHandCursor);
      img->setToolTip(QString("Situazione %1").arg(QChar('A' + i)));
      img->clic = [this, i](QPoint) { p_.CambiaTopografia(i); };
      ltp->addWidget(img, 1);
    }
    aiuto_->addWidget(pannelloTopo);

    edificioImmagine_ = new QLabel(aiuto_);
    edificioImmagine_->setObjectName("immagineEdificio");
    edificioImmagine_->setAlignment(Qt::AlignCenter);
    aiuto_->addWidget(edificioImmagine_);
    // The friction section has an empty page, and `Aggiorna` hides the whole help panel while that
    // section is open.
    aiuto_->addWidget(new QWidget(aiuto_)); // friction: no picture
    riga->addWidget(aiuto_);

    auto *relazione = new QVBoxLayout;
    relazione->addWidget(new QLabel("Relazione del Carico Vento:", Corpo()));
    relazione_ = AreaRelazione(Corpo());
    relazione->addWidget(relazione_, 1);
    riga->addLayout(relazione, 1);
    pulsanti_ = CreaPulsanti(Corpo(), layout);

    const auto testo = [this](QLineEdit *e, T t) {
      connect(e, &QLineEdit::textEdited, this,
              [this, t](const QString &s) { p_.CambiaTesto(t, S(s)); });
      connect(e, &QLineEdit::editingFinished, this, [this, t] { p_.FineModifica(t); });
    };
    testo(hed_, T::hed);
    testo(alfasx_, T::alfasx);
    testo(alfadx_, T::alfadx);
    testo(cd_, T::cd);
    testo(hc_, T::hc);
    testo(d_, T::d);
    testo(hp_, T::hp);
    testo(x_, T::x);
    // Binds each choice to one presenter method through a member pointer, converting the index
    // with `Indice` on every change.
    const auto scelta = [this](QComboBox *c, void (ui::PresenterVento::*f)(std::optional<int>)) {
      connect(c, &QComboBox::currentIndexChanged, this, [this, c, f] { (p_.*f)(Indice(c)); });
    };
    scelta(zona_, &ui::PresenterVento::CambiaZona);
    scelta(rugosita_, &ui::PresenterVento::CambiaRugosita);
    scelta(tipo_, &ui::PresenterVento::CambiaTopografia);
    scelta(edificio_, &ui::PresenterVento::CambiaEdificio);
    scelta(attrito_, &ui::PresenterVento::CambiaAttrito);
    connect(costa_, &QComboBox::currentIndexChanged, this, [this](int i) { p_.CambiaCosta(i); });
    connect(barraCosta_, &QSlider::valueChanged, this,
            [this](int v) { p_.CambiaPosizioneCosta(v); });
    connect(unita_.percento, &QRadioButton::toggled, this, [this](bool v) { p_.CambiaUnita(v); });
    // The section index is cast to the enum; `Aggiorna` sets the index back with signals blocked,
    // so this fires only on the user's own change of section.
    connect(sezioni_, &QToolBox::currentChanged, this,
            [this](int i) { p_.ApriSezione(static_cast<ui::SezioneVento>(i)); });
    connect(pulsanti_.conferma, &QPushButton::clicked, this, [this] {
      p_.Conferma();
      Dopo();
    });
    connect(pulsanti_.annulla, &QPushButton::clicked, this, [this] { reject(); });
    p_.aggiornato = [this] { Aggiorna(); };
    p_.Mostra();
  }

  ui::PresenterSito &Presenter() override { return p_; }
  void ApriSezione(ui::SezioneVento s) { sezioni_->setCurrentIndex(static_cast<int>(s)); }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == alt_ && e->type() == QEvent::MouseButtonPress) {
      p_.ClicAltitudine();
      return true;
    }
    return FinestraSito::eventFilter(o, e);
  }

private:
  QLabel *Descrizione(QWidget *padre) {
    auto *l = new QLabel(padre);
    l->setWordWrap(true);
    l->setStyleSheet("color: #44515e;");
    l->setMinimumWidth(300);
    return l;
  }

  /// An input with the place of its "!" mark beside it, so that every input of a section
  /// starts and ends at the same place.
  QWidget *ConSegno(QWidget *campo, std::optional<ui::PresenterVento::Campo> c = std::nullopt) {
    // The field is moved into the wrapper, which takes its old parent, so a field must already
    // have a parent widget when this is called.
    auto *w = new QWidget(campo->parentWidget());
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    campo->setParent(w);
    // Choices get 180 px and text fields 120 px, so all inputs of a section start and end at the
    // same place.
    if (qobject_cast<QComboBox *>(campo)) {
      campo->setFixedWidth(180);
    } else {
      campo->setFixedWidth(120);
    }
    l->addWidget(campo);
    auto *segno = SegnoErrore(w);
    QSizePolicy sp = segno->sizePolicy();
    // The mark keeps its space while hidden, so showing or hiding it never moves the field.
    sp.setRetainSizeWhenHidden(true);
    segno->setSizePolicy(sp);
    segno->hide();
    l->addWidget(segno);
    l->addStretch(1);
    // Only marks tied to a `Campo` are tracked, and `Aggiorna` shows them from `p_.Segno`.
    if (c) {
      segni_.push_back({segno, *c});
    }
    return w;
  }

  void Aggiorna() {
    using T = ui::PresenterVento::Testo;
    ImpostaIndice(zona_, p_.zona);
    descrizioneZona_->setText(Q(p_.DescrizioneZona()));
    alt_->setText(Q(p_.TestoAltitudine()));
    {
      // Setting the coast index and the slider value would emit their change signals, so both are
      // blocked while copied from the presenter.
      const QSignalBlocker b1(costa_), b2(barraCosta_);
      costa_->setCurrentIndex(p_.costa);
      barraCosta_->setValue(p_.PosizioneCosta());
    }
    ImpostaTesto(hed_, p_.hed);
    ImpostaTesto(alfasx_, p_.alfasx);
    ImpostaTesto(alfadx_, p_.alfadx);
    // The right slope field looks empty (dark) while it holds nothing and has no focus.
    alfadx_->setStyleSheet(p_.alfadx.empty() && !alfadx_->hasFocus()
                               ? "QLineEdit { background: #dde3ea; }"
                               : QString());
    ImpostaTesto(cd_, p_.cd);
    ImpostaIndice(rugosita_, p_.rugosita);
    descrizioneRugosita_->setText(Q(p_.DescrizioneRugosita()));
    ImpostaIndice(tipo_, p_.topografia);
    const std::pair<QLineEdit *, T> topo[] = {{hc_, T::hc}, {d_, T::d}, {hp_, T::hp}, {x_, T::x}};
    const std::string *valori[] = {&p_.hc, &p_.d, &p_.hp, &p_.x};
    // The four topography fields take the presenter's texts, and each is enabled only when
    // `Abilitato` allows its value.
    for (std::size_t i = 0; i < 4; ++i) {
      ImpostaTesto(topo[i].first, *valori[i]);
      topo[i].first->setEnabled(p_.Abilitato(topo[i].second));
    }
    ImpostaIndice(edificio_, p_.edificio);
    descrizioneEdificio_->setText(Q(p_.DescrizioneEdificio()));
    // A picture is loaded only when a building type is chosen; if loading fails, the label shows a
    // note instead, and with no type it is left blank.
    const QPixmap edificio = p_.edificio ? ImmagineFile(p_.ImmagineEdificio()) : QPixmap();
    edificioImmagine_->setPixmap(edificio);
    if (edificio.isNull()) {
      edificioImmagine_->setText(p_.edificio ? "(immagine non disponibile)" : QString());
    }
    ImpostaIndice(attrito_, p_.attrito);
    descrizioneAttrito_->setText(Q(p_.DescrizioneAttrito()));
    for (const auto &[segno, c] : segni_) {
      segno->setVisible(p_.Segno(c));
    }
    // One light per section, five in all, green when `SezioneCompleta` holds and red otherwise.
    for (int i = 0; i < 5; ++i) {
      sezioni_->setItemIcon(i, Luce(p_.SezioneCompleta(static_cast<ui::SezioneVento>(i))));
    }
    {
      // The section is set with signals blocked, so the repaint doesn't echo `ApriSezione` back to
      // the presenter.
      const QSignalBlocker b(sezioni_);
      sezioni_->setCurrentIndex(static_cast<int>(p_.SezioneAperta()));
    }
    aiuto_->setCurrentIndex(static_cast<int>(p_.SezioneAperta()));
    aiuto_->setVisible(p_.SezioneAperta() != ui::SezioneVento::attrito);
    MostraRelazione(relazione_, p_.Relazione());
    pulsanti_.conferma->setEnabled(p_.ConfermaAttiva());
  }

  ui::PresenterVento p_;
  QToolBox *sezioni_;
  QComboBox *zona_, *costa_, *rugosita_, *tipo_, *edificio_, *attrito_;
  QLabel *descrizioneZona_, *alt_, *descrizioneRugosita_, *descrizioneEdificio_,
      *descrizioneAttrito_, *edificioImmagine_;
  QLineEdit *hed_, *alfasx_, *alfadx_, *cd_, *hc_, *d_, *hp_, *x_;
  InterruttoreUnita unita_;
  QStackedWidget *aiuto_;
  ImmagineCliccabile *mappa_, *costaImmagine_;
  QSlider *barraCosta_;
  QPlainTextEdit *relazione_;
  Pulsanti pulsanti_;
  std::vector<std::pair<QLabel *, ui::PresenterVento::Campo>> segni_;
};

} // namespace

// The window runs modally on the stack; if it ends without the presenter having closed it, the
// result counts as cancelled.
ui::EsitoSito MostraFinestraNeve(QWidget *padre, TCNeve &neve, const ui::AperturaSito &apertura,
                                 ui::IFinestraMessaggi &messaggi) {
  FinestraNeve f(padre, neve, apertura, messaggi);
  f.exec();
  return f.Presenter().chiusa ? f.Presenter().esito : ui::EsitoSito::annullato;
}

ui::EsitoSito MostraFinestraVento(QWidget *padre, TCVento &vento, const ui::AperturaSito &apertura,
                                  ui::IFinestraMessaggi &messaggi) {
  FinestraVento f(padre, vento, apertura, messaggi);
  f.exec();
  return f.Presenter().chiusa ? f.Presenter().esito : ui::EsitoSito::annullato;
}

// The window is created with `new` and not shown.
QWidget *CreaFinestraNeve(QWidget *padre, TCNeve &neve, const ui::AperturaSito &apertura,
                          ui::IFinestraMessaggi &messaggi) {
  return new FinestraNeve(padre, neve, apertura, messaggi);
}

QWidget *CreaFinestraVento(QWidget *padre, TCVento &vento, const ui::AperturaSito &apertura,
                           ui::IFinestraMessaggi &messaggi, ui::SezioneVento sezione) {
  // Changing the toolbox index emits `currentChanged`, so the presenter learns of the section; for
  // the zone section, already current, no signal is sent.
  auto *f = new FinestraVento(padre, vento, apertura, messaggi);
  f->ApriSezione(sezione);
  return f;
}

} // namespace borvak::gui
