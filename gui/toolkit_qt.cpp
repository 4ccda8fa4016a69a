/*
 * Implements the ui toolkit interfaces with Qt: a message window built on a local QDialog with a
 * row of evenly spaced buttons, notices that close on a timer, file and folder dialogs, a
 * single-shot timer holding one pending action, and opening files and addresses with
 * QDesktopServices. Chiedi and AvvisoBloccante run the dialog's own event loop and return only
 * when it closes. They are centred over the parent when it is visible, otherwise on the primary
 * screen. AvvisoTemporizzato returns at once and keeps a guarded pointer to its window until that
 * window deletes itself.
 */
#include "gui/toolkit_qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/aspetto.h"

namespace borvak::gui {

namespace {

/// A row of buttons whose i-th centre lies at i·W/(n + 1) of the row's width W.
class RigaPulsanti : public QWidget {
public:
  explicit RigaPulsanti(QWidget *padre) : QWidget(padre) { setMinimumHeight(44); }
  // The buttons are placed only in resizeEvent, so a button added after the row already has its
  // size stays unplaced until the next resize.
  void Aggiungi(QPushButton *b) {
    b->setParent(this);
    b->setMinimumWidth(96);
    pulsanti_.push_back(b);
  }

protected:
  // Example: three buttons in a row 400 wide get centres at 100, 200 and 300. Each button is at
  // least 96 wide and centred vertically.
  void resizeEvent(QResizeEvent *) override {
    const int n = static_cast<int>(pulsanti_.size());
    for (int i = 0; i < n; ++i) {
      QPushButton *b = pulsanti_[static_cast<std::size_t>(i)];
      const QSize s = b->sizeHint().expandedTo(QSize(96, 0));
      const int centro = (i + 1) * width() / (n + 1);
      b->setGeometry(centro - s.width() / 2, (height() - s.height()) / 2, s.width(), s.height());
    }
  }

private:
  std::vector<QPushButton *> pulsanti_;
};

/// The message window: the header band, the optional warning picture, the centred text and the
/// buttons. Escape and the frame's close button answer "annulla".
class DialogoMessaggio : public QDialog {
public:
  // With allerta the warning picture is shown and the text's minimum width drops from 376 to 320
  // to leave room for it.
  DialogoMessaggio(QWidget *padre, const QString &testo, bool allerta)
      : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle("Borvak");
    setObjectName("finestraMessaggio");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(FasciaTitolo("Borvak", this));
    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(12, 6, 12, 0);
    if (allerta) {
      auto *figura = new QLabel(this);
      figura->setObjectName("figuraAvviso");
      QPixmap p = Immagine({"avviso.png"});
      if (p.isNull()) {
        // This falls back to the style's standard warning icon at 32×32 when avviso.png gives no
        // picture.
        p = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32);
      }
      figura->setPixmap(p);
      figura->setAlignment(Qt::AlignTop);
      corpo->addWidget(figura);
    }
    auto *etichetta = new QLabel(testo, this);
    etichetta->setObjectName("testoMessaggio");
    etichetta->setWordWrap(true);
    etichetta->setAlignment(Qt::AlignCenter);
    etichetta->setMinimumWidth(allerta ? 320 : 376);
    corpo->addWidget(etichetta, 1);
    layout->addLayout(corpo, 1);
    riga_ = new RigaPulsanti(this);
    layout->addWidget(riga_);
    setMinimumSize(400, 125);
    resize(400, 125);
  }

  // Each button's object name is built from the numeric value of its answer. A click stores that
  // answer and then accepts the dialog.
  void Pulsante(const QString &testo, ui::Risposta risposta, bool predefinito) {
    auto *b = new QPushButton(SenzaMnemonici(testo));
    b->setObjectName("pulsante" + QString::number(static_cast<int>(risposta)));
    b->setAutoDefault(predefinito);
    b->setDefault(predefinito);
    riga_->Aggiungi(b);
    connect(b, &QPushButton::clicked, this, [this, risposta] {
      risposta_ = risposta;
      accept();
    });
  }

  ui::Risposta Risposta() const { return risposta_; }
  void NascondiPulsanti() { riga_->hide(); }

private:
  RigaPulsanti *riga_ = nullptr;
  // This value is kept whenever the dialog ends without a button click.
  ui::Risposta risposta_ = ui::Risposta::annulla;
};

// adjustSize comes first so the width and height used to centre the window are its final ones. If
// there is neither a visible parent nor a screen, the window is not moved.
void Centra(QWidget *w, QWidget *padre) {
  w->adjustSize();
  QRect area;
  if (padre != nullptr && padre->isVisible()) {
    area = padre->frameGeometry();
  } else if (QScreen *s = QGuiApplication::primaryScreen()) {
    area = s->availableGeometry();
  }
  if (area.isValid()) {
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
  }
}

} // namespace

// The buttons run left to right as confirm, refuse, cancel. An empty text leaves that button out.
// Confirm is the default, so Enter chooses it.
ui::Risposta FinestraMessaggiQt::Chiedi(const std::string &testo, const std::string &conferma,
                                        ui::TipoMessaggio tipo, const std::string &annulla,
                                        const std::string &rifiuta) {
  // padre_ is a QPointer, so a parent that has been destroyed reads as null and the active window
  // is used instead.
  QWidget *padre = padre_ ? padre_.data() : QApplication::activeWindow();
  DialogoMessaggio d(padre, Q(testo), tipo == ui::TipoMessaggio::allerta);
  d.Pulsante(Q(conferma), ui::Risposta::conferma, true);
  if (!rifiuta.empty()) {
    d.Pulsante(Q(rifiuta), ui::Risposta::rifiuta, false);
  }
  if (!annulla.empty()) {
    d.Pulsante(Q(annulla), ui::Risposta::annulla, false);
  }
  d.setWindowModality(Qt::ApplicationModal);
  Centra(&d, padre);
  d.exec();
  return d.Risposta();
}

void FinestraMessaggiQt::AvvisoBloccante(const std::string &testo, double secondi) {
  QWidget *padre = padre_ ? padre_.data() : QApplication::activeWindow();
  DialogoMessaggio d(padre, Q(testo), false);
  d.NascondiPulsanti();
  d.setWindowModality(Qt::ApplicationModal);
  Centra(&d, padre);
  // The timer has the dialog as its context, so it is dropped if the dialog ends first. The time
  // is converted to whole milliseconds, for example 1.5 s gives 1500.
  QTimer::singleShot(static_cast<int>(secondi * 1000), &d, &QDialog::accept);
  d.exec();
}

void FinestraMessaggiQt::AvvisoTemporizzato(const std::string &testo, double secondi) {
  // A notice already shown is closed first, which keeps at most one on screen.
  if (avviso_) {
    avviso_->close();
  }
  auto *w = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  w->setObjectName("avvisoTemporizzato");
  // Deleting on close also clears avviso_, because it is a QPointer.
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setFocusPolicy(Qt::NoFocus);
  w->setStyleSheet(QString("#avvisoTemporizzato { background: palette(window); border: 2px solid "
                           "%1; }")
                       .arg(kColoreFascia));
  auto *layout = new QVBoxLayout(w);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(FasciaTitolo("Borvak", w));
  auto *etichetta = new QLabel(Q(testo).trimmed(), w);
  etichetta->setAlignment(Qt::AlignCenter);
  etichetta->setWordWrap(true);
  QFont f = etichetta->font();
  f.setPointSizeF(f.pointSizeF() * 1.3);
  etichetta->setFont(f);
  layout->addWidget(etichetta, 1);
  w->setFixedSize(500, 160);
  if (QScreen *s = QGuiApplication::primaryScreen()) {
    // QPoint(250, 80) is half of the fixed 500×160 size, so the notice's centre lands on the
    // screen's centre.
    w->move(s->availableGeometry().center() - QPoint(250, 80));
  }
  w->show();
  avviso_ = w;
  // The timer is tied to w, so it is cancelled when the notice is closed earlier and deleted.
  QTimer::singleShot(static_cast<int>(secondi * 1000), w, &QWidget::close);
}

QString FiltroQt(const ui::FiltroFile &filtro) {
  QStringList modelli;
  for (const auto &m : filtro.modelli) {
    modelli << Q(m);
  }
  return Q(filtro.descrizione) + " (" + modelli.join(' ') + ")";
}

namespace {

// This is shared by Apri and Salva. salva sets the title, the accept mode and the file mode.
// AnyFile allows a new name, while ExistingFile requires a file that already exists. It returns
// nullopt when the dialog is cancelled or nothing is selected, and otherwise the first selected
// file.
std::optional<std::filesystem::path> Esegui(QWidget *padre, const ui::RichiestaFile &r,
                                            bool salva) {
  QFileDialog d(padre);
  d.setWindowTitle(salva ? "Salva Progetto" : "Apri");
  d.setDirectory(QP(r.cartella));
  if (!r.nome.empty()) {
    d.selectFile(QP(r.nome));
  }
  QStringList filtri;
  for (const auto &f : r.filtri) {
    filtri << FiltroQt(f);
  }
  d.setNameFilters(filtri);
  if (!r.estensione.empty()) {
    // A typed name that has no suffix gets this one added.
    d.setDefaultSuffix(Q(r.estensione));
  }
  d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  d.setLabelText(QFileDialog::Accept, Q(r.pulsante));
  d.setLabelText(QFileDialog::Reject, "Annulla");
  d.setLabelText(QFileDialog::LookIn, "Cerca in:");
  d.setLabelText(QFileDialog::FileName, "Nome file:");
  d.setLabelText(QFileDialog::FileType, "Tipo file:");
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return P(d.selectedFiles().first());
}

} // namespace

std::optional<std::filesystem::path> DialoghiQt::Apri(const ui::RichiestaFile &richiesta) {
  return Esegui(padre_, richiesta, false);
}

std::optional<std::filesystem::path> DialoghiQt::Salva(const ui::RichiestaFile &richiesta) {
  return Esegui(padre_, richiesta, true);
}

std::optional<std::filesystem::path> DialoghiQt::Cartella(const std::filesystem::path &cartella) {
  const QString scelta =
      QFileDialog::getExistingDirectory(padre_, "Cartella Progetti", QP(cartella));
  // getExistingDirectory returns an empty string when cancelled, and that becomes nullopt.
  if (scelta.isEmpty()) {
    return std::nullopt;
  }
  return P(scelta);
}

TimerQt::TimerQt() {
  timer_.setSingleShot(true);
  // The action is moved out and cleared before it runs. This lets it call Avvia to schedule a new
  // action without having that new action wiped afterwards.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto azione = std::move(azione_);
    azione_ = nullptr;
    if (azione) {
      azione();
    }
  });
}

void TimerQt::Avvia(int millisecondi, std::function<void()> azione) {
  // Calling Avvia again replaces any pending action and restarts the countdown.
  azione_ = std::move(azione);
  timer_.start(millisecondi);
}

void TimerQt::Ferma() {
  timer_.stop();
  azione_ = nullptr;
}

// This returns openUrl's result, which is false when the file could not be handed to any program.
bool DocumentiQt::ApriFile(const std::filesystem::path &file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QP(file)));
}

bool DocumentiQt::ApriIndirizzo(const std::string &indirizzo) {
  return QDesktopServices::openUrl(QUrl(Q(indirizzo)));
}

} // namespace borvak::gui
