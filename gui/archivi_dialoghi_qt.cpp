/*
 * Qt views for editing one record of the timber, load-category and partial-factor archives. There
 * is also a window that shows a kmod or kdef table picture and reacts to clicks, and a builder of
 * sample dialogs for screenshots. Each editing dialog holds a reference to a ui presenter that
 * owns the field texts. Every user edit is forwarded to it, and Riscrivi shows any text it
 * normalised. Conferma asks it to validate and focuses the field it names, and reject closes only
 * when it agrees. Field widgets sit in campi_ in the order of the presenter's Campo values, so an
 * index from the presenter selects its widget.
 */
#include "gui/archivi_dialoghi_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "gui/archivi_qt.h"
#include "gui/aspetto.h"

namespace borvak::gui {

// Maps a widget point to a pixel of an image drawn scaled into area: area 200×100 at the origin
// and image 400×200 turn (50.5, 20) into (101, 40). Floor makes points left of or above the area
// negative; an empty area gives (-1, -1) without dividing by zero.
QPoint PixelImmagine(QPointF punto, QRectF area, QSize immagine) {
  if (area.width() <= 0 || area.height() <= 0) {
    return {-1, -1};
  }
  const double x = (punto.x() - area.left()) * immagine.width() / area.width();
  const double y = (punto.y() - area.top()) * immagine.height() / area.height();
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

namespace {

// Six hexadecimal digits padded with zeros after '#', so 0x00FF00 gives #00ff00.
QString Colore(std::uint32_t c) { return QString("#%1").arg(c, 6, 16, QChar('0')); }

/// The theme of the mode on a dialog's body: panel, labels and column headings.
void Tema(QWidget *corpo, ui::ModoArchivio modo) {
  const auto t = ui::Tema(modo);
  // The object name scopes the style sheet to this body and the labels inside it;
  // WA_StyledBackground lets a plain QWidget paint the background the sheet sets.
  corpo->setObjectName("corpoRecord");
  corpo->setAttribute(Qt::WA_StyledBackground, true);
  // The heading colour reaches only labels whose ruolo property is intestazione, the property
  // Etichetta sets for headings.
  corpo->setStyleSheet(QString("#corpoRecord { background: %1; }"
                               "#corpoRecord QLabel { color: %2; }"
                               "#corpoRecord QLabel[ruolo=\"intestazione\"] { color: %3; "
                               "font-weight: bold; }")
                           .arg(Colore(t.sfondo), Colore(t.testo), Colore(t.intestazioni)));
}

QLabel *Etichetta(const QString &testo, QWidget *padre, bool intestazione) {
  auto *l = new QLabel(testo, padre);
  l->setAlignment(Qt::AlignCenter);
  if (intestazione) {
    l->setProperty("ruolo", "intestazione");
  }
  return l;
}

QLineEdit *Campo(const QString &testo, QWidget *padre, const QString &nome, int larghezza) {
  auto *e = new QLineEdit(testo, padre);
  e->setObjectName(nome);
  e->setMinimumWidth(larghezza);
  return e;
}

/// "Conferma" and "Annulla" under the fields.
QDialogButtonBox *Pulsanti(QWidget *padre) {
  auto *box = new QDialogButtonBox(padre);
  // The same buttons, with the same pictures, as the editor's.
  auto *ok = box->addButton("Conferma", QDialogButtonBox::AcceptRole);
  ok->setObjectName("recordConferma");
  ok->setIcon(Icona("dialog-ok", QStyle::SP_DialogApplyButton));
  // Being the default, Conferma is pressed by Enter.
  ok->setDefault(true);
  auto *annulla = box->addButton("Annulla", QDialogButtonBox::RejectRole);
  annulla->setObjectName("recordAnnulla");
  annulla->setIcon(Icona("dialog-cancel", QStyle::SP_DialogCancelButton));
  return box;
}

/// Puts a field's text back when the presenter changed it (trimmed, cut), keeping the cursor.
void Riscrivi(QLineEdit *e, const std::string &testo) {
  const QString t = Q(testo);
  // Only a changed text is set, because setText moves the cursor to the end; the old position is
  // restored, clamped to the new length (cursor 12 in a text cut to 10 lands at 10). setText does
  // not emit textEdited, so this never loops back into the presenter.
  if (e->text() != t) {
    const int pos = std::min<int>(e->cursorPosition(), static_cast<int>(t.size()));
    e->setText(t);
    e->setCursorPosition(pos);
  }
}

} // namespace

// ------------------------------------------------------------------ pictures

TabellaCliccabile::TabellaCliccabile(QPixmap immagine, std::function<bool(int, int)> clic,
                                     std::function<bool(int, int)> attiva, QWidget *padre)
    : QWidget(padre), immagine_(std::move(immagine)), clic_(std::move(clic)),
      attiva_(std::move(attiva)) {
  // Tracking delivers mouseMoveEvent without a pressed button, which the hand cursor needs.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Device-independent size, so a picture with a device pixel ratio of 2 is hinted at half its pixel
// size.
QSize TabellaCliccabile::sizeHint() const { return immagine_.deviceIndependentSize().toSize(); }

QRectF TabellaCliccabile::Area() const {
  const QSizeF naturale = immagine_.deviceIndependentSize();
  if (naturale.isEmpty()) {
    return {};
  }
  // At its size, or smaller to fit the widget, keeping its proportions.
  const double scala = std::min({1.0, width() / naturale.width(), height() / naturale.height()});
  return {QPointF(0, 0), naturale * scala};
}

void TabellaCliccabile::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The source is the whole pixmap in device pixels, drawn into the scaled area.
  p.drawPixmap(Area(), immagine_, QRectF(QPointF(0, 0), immagine_.size()));
}

void TabellaCliccabile::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) {
    return;
  }
  // Callbacks receive coordinates in the pixmap's device pixels, matching immagine_.size(); what
  // clic_ returns is ignored here and handled by the callback itself.
  const QPoint px = PixelImmagine(e->position(), Area(), immagine_.size());
  // Clicks outside the drawn area are dropped, since their pixel would lie outside the picture.
  if (Area().contains(e->position())) {
    clic_(px.x(), px.y());
  }
}

void TabellaCliccabile::mouseMoveEvent(QMouseEvent *e) {
  const QPoint px = PixelImmagine(e->position(), Area(), immagine_.size());
  // The hand shows only over pixels that attiva_ reports as active.
  const bool mano = Area().contains(e->position()) && attiva_(px.x(), px.y());
  setCursor(mano ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

FinestraImmagineK::FinestraImmagineK(QWidget *padre, ui::TabellaK tabella, const Cartelle &cartelle,
                                     std::function<bool(int, int)> clic)
    : DialogoBorvak(padre, ui::TitoloImmagineK(tabella), ui::TitoloImmagineK(tabella),
                    "Fare clic sulla riga del materiale; gli altri materiali sono nell'elenco "
                    "accanto al campo") {
  setObjectName(tabella == ui::TabellaK::kmod ? "immagineKmod" : "immagineKdef");
  auto *layout = new QVBoxLayout(Corpo());
  layout->setContentsMargins(8, 8, 8, 8);
  const QPixmap p = ImmagineFile(cartelle.img / ui::FileImmagineK(tabella));
  // Without the picture the window explains where to choose instead, and no clickable widget is
  // created.
  if (p.isNull()) {
    layout->addWidget(
        new QLabel(QString("Immagine non disponibile (%1): scegliere il materiale dall'elenco.")
                       .arg(ui::FileImmagineK(tabella)),
                   Corpo()));
  } else {
    auto *immagine = new TabellaCliccabile(
        p,
        [this, clic](int x, int y) {
          // A click the caller accepts closes the window as accepted; any other click leaves it
          // open.
          if (clic(x, y)) {
            accept();
            return true;
          }
          return false;
        },
        [tabella](int x, int y) { return ui::BandaK(tabella, x, y).has_value(); }, Corpo());
    immagine->setObjectName("immagineCliccabile");
    layout->addWidget(immagine);
  }
  auto *box = new QDialogButtonBox(Corpo());
  box->addButton("Chiudi", QDialogButtonBox::RejectRole)->setObjectName("immagineChiudi");
  // Chiudi has the reject role, so closing goes through reject.
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);
}

// ------------------------------------------------------------------ timber

DialogoLegnoQt::DialogoLegnoQt(QWidget *padre, ui::DialogoLegno &d, const Cartelle &cartelle)
    : DialogoBorvak(padre, Q(ui::TitoloArchivio(d.modo)), "Tipi di LEGNO", Q(d.intestazione)),
      d_(d), cartelle_(cartelle) {
  using C = ui::DialogoLegno::Campo;
  setObjectName("recordLegno");
  Tema(Corpo(), d.modo);
  auto *layout = new QVBoxLayout(Corpo());
  layout->setContentsMargins(14, 12, 14, 10);
  // Row 0 holds headings, row 1 the fields and row 2 the units; column c is the field of Campo
  // value c.
  auto *griglia = new QGridLayout;
  griglia->setHorizontalSpacing(4);
  const auto &titoli = ui::DialogoLegno::Intestazioni();
  for (int c = 0; c < C::kCampi; ++c) {
    const auto campo = static_cast<C>(c);
    griglia->addWidget(Etichetta(QString::fromUtf8(titoli[campo]), Corpo(), true), 0, c);
    griglia->addWidget(Etichetta(ui::DialogoLegno::Unita(campo), Corpo(), false), 2, c);
    const QString nome = QString("campo_") + ui::EditoreLegni::Colonne()[campo].c_str();
    // kmod and kdef get a read-only identifier, a menu of materials and a button that opens the
    // table picture.
    if (campo == C::kmod || campo == C::kdef) {
      // The material's identifier (read-only), the list of every material of the table and
      // the picture of the table.
      const auto tabella = campo == C::kmod ? ui::TabellaK::kmod : ui::TabellaK::kdef;
      const bool km = campo == C::kmod;
      auto *id = Campo(Q(d.testi[campo]), Corpo(), nome, 32);
      id->setReadOnly(true);
      id->setAlignment(Qt::AlignRight);
      auto *elenco = new QToolButton(Corpo());
      elenco->setObjectName(km ? "elencoKmod" : "elencoKdef");
      elenco->setArrowType(Qt::DownArrow);
      elenco->setPopupMode(QToolButton::InstantPopup);
      elenco->setToolTip("Scegli il materiale dall'elenco");
      elenco->setMenu(new QMenu(elenco));
      auto *aiuto = new QToolButton(Corpo());
      aiuto->setText("?");
      aiuto->setObjectName(km ? "aiutoKmod" : "aiutoKdef");
      aiuto->setToolTip(km ? "Tabella dei valori di kmod" : "Tabella dei valori di kdef");
      auto *riga = new QHBoxLayout;
      riga->setSpacing(2);
      riga->addWidget(id, 1);
      riga->addWidget(elenco);
      riga->addWidget(aiuto);
      griglia->addLayout(riga, 1, c);
      // Pushed at the same position as any other field, keeping campi_ indexed by Campo.
      campi_.push_back(id);
      // Slot 0 holds the kmod menu and slot 1 the kdef menu; AggiornaMateriali reads them the same
      // way.
      menu_[km ? 0 : 1] = elenco->menu();
      // A chosen action carries the material's id in its data; once the presenter records it,
      // identifiers and menus are rebuilt.
      connect(elenco->menu(), &QMenu::triggered, this, [this, tabella](QAction *a) {
        d_.ScegliMateriale(tabella, a->data().toInt());
        AggiornaMateriali();
      });
      connect(aiuto, &QToolButton::clicked, this, [this, tabella] { ApriImmagine(tabella); });
      // Skips the generic field code below, since this row's layout is already in the grid.
      continue;
    }
    auto *e = Campo(Q(d.testi[campo]), Corpo(), nome, campo == C::classe ? 64 : 56);
    campi_.push_back(e);
    griglia->addWidget(e, 1, c);
    if (campo == C::id) {
      e->setReadOnly(true);
      e->setAlignment(Qt::AlignRight);
    } else if (campo == C::classe) {
      // Class edits go through the presenter and back, so a trimmed or cut class shows at once.
      connect(e, &QLineEdit::textEdited, this, [this, e](const QString &t) {
        d_.CambiaClasse(S(t));
        Riscrivi(e, d_.testi[ui::DialogoLegno::classe]);
      });
    } else {
      e->setAlignment(Qt::AlignRight);
      // Numbers are forwarded as typed and never rewritten in the field.
      connect(e, &QLineEdit::textEdited, this,
              [this, campo](const QString &t) { d_.CambiaNumero(campo, S(t)); });
    }
  }
  layout->addLayout(griglia);
  // Fills the identifiers and menus before first display; it needs both identifier fields and both
  // menus already created.
  AggiornaMateriali();
  auto *box = Pulsanti(Corpo());
  connect(box, &QDialogButtonBox::accepted, this, [this] { Conferma(); });
  connect(box, &QDialogButtonBox::rejected, this, &DialogoLegnoQt::reject);
  layout->addWidget(box);
  // Valid because every field, kmod and kdef included, was pushed in Campo order.
  campi_[C::classe]->setFocus();
}

void DialogoLegnoQt::AggiornaMateriali() {
  using C = ui::DialogoLegno::Campo;
  for (const auto &[campo, tabella] :
       {std::pair{C::kmod, ui::TabellaK::kmod}, std::pair{C::kdef, ui::TabellaK::kdef}}) {
    // campi_[campo] is the identifier field created for kmod or kdef.
    auto *id = static_cast<QLineEdit *>(campi_[campo]);
    id->setText(Q(d_.testi[campo]));
    QMenu *menu = menu_[campo == C::kmod ? 0 : 1];
    // Cleared first, so the menu lists exactly the presenter's current materials.
    menu->clear();
    // atoi reads a non-numeric text as 0; then no material is checked unless one has id 0.
    const int corrente = std::atoi(d_.testi[campo].c_str());
    for (const auto &v : d_.Materiali(tabella)) {
      QAction *a = menu->addAction(Q(v.descrizione));
      a->setData(v.id);
      a->setCheckable(true);
      a->setChecked(v.id == corrente);
      if (v.id == corrente) {
        id->setToolTip(Q(v.descrizione));
      }
    }
  }
}

void DialogoLegnoQt::ApriImmagine(ui::TabellaK tabella) {
  // Clicks go to the presenter's ClickImmagine; a true result closes the window as accepted.
  FinestraImmagineK f(this, tabella, cartelle_,
                      [this, tabella](int x, int y) { return d_.ClickImmagine(tabella, x, y); });
  f.exec();
  // Refreshed whatever the outcome, since an accepted click may have changed the material.
  AggiornaMateriali();
}

void DialogoLegnoQt::Conferma() {
  // On refusal the presenter may name a field in fuoco, which is an index into campi_.
  if (d_.Conferma()) {
    accept();
  } else if (d_.fuoco) {
    campi_[*d_.fuoco]->setFocus();
  }
}

void DialogoLegnoQt::reject() {
  // Escape and Annulla both call reject; the dialog closes only when the presenter's Annulla
  // returns true.
  if (d_.Annulla()) {
    QDialog::reject();
  }
}

// ------------------------------------------------------------------ load categories

DialogoCategoriaQt::DialogoCategoriaQt(QWidget *padre, ui::DialogoCategoria &d)
    : DialogoBorvak(padre, Q(ui::TitoloArchivio(d.modo)), "Permutazioni PSI", Q(d.intestazione)),
      d_(d) {
  using C = ui::DialogoCategoria::Campo;
  setObjectName("recordCategoria");
  Tema(Corpo(), d.modo);
  auto *layout = new QVBoxLayout(Corpo());
  layout->setContentsMargins(14, 12, 14, 10);
  auto *griglia = new QGridLayout;
  const auto &titoli = ui::DialogoCategoria::Intestazioni();
  // Object names in Campo order, indexed by c.
  const char *nomi[] = {"campoNome", "campoDescrizione", "campoPsi0", "campoPsi1", "campoPsi2"};
  for (int c = 0; c < C::kCampi; ++c) {
    const auto campo = static_cast<C>(c);
    griglia->addWidget(Etichetta(QString::fromUtf8(titoli[campo]), Corpo(), true), 0, c);
    auto *e = Campo(Q(d.testi[campo]), Corpo(), nomi[c],
                    campo == C::descrizione ? 380 : (campo == C::nome ? 40 : 56));
    if (campo != C::nome && campo != C::descrizione) {
      e->setAlignment(Qt::AlignRight);
    }
    griglia->addWidget(e, 1, c);
    campi_.push_back(e);
    connect(e, &QLineEdit::textEdited, this, [this, e, campo](const QString &t) {
      d_.Cambia(campo, S(t));
      Riscrivi(e, d_.testi[campo]);
    });
  }
  // The seismic check box takes the column after the last field and is not stored in campi_.
  griglia->addWidget(Etichetta("Sisma", Corpo(), true), 0, C::kCampi);
  auto *sisma = new QCheckBox(Corpo());
  sisma->setObjectName("campoSisma");
  sisma->setChecked(d.sisma);
  griglia->addWidget(sisma, 1, C::kCampi, Qt::AlignCenter);
  // Connected after setChecked, so the initial value is not sent back to the presenter through
  // toggled.
  connect(sisma, &QCheckBox::toggled, this, [this](bool v) { d_.CambiaSisma(v); });
  // Only the description column grows when the dialog widens.
  griglia->setColumnStretch(C::descrizione, 1);
  layout->addLayout(griglia);
  auto *box = Pulsanti(Corpo());
  connect(box, &QDialogButtonBox::accepted, this, [this] { Conferma(); });
  connect(box, &QDialogButtonBox::rejected, this, &DialogoCategoriaQt::reject);
  layout->addWidget(box);
  campi_[C::nome]->setFocus();
}

void DialogoCategoriaQt::Conferma() {
  if (d_.Conferma()) {
    accept();
  } else if (d_.fuoco) {
    campi_[*d_.fuoco]->setFocus();
  }
}

void DialogoCategoriaQt::reject() {
  if (d_.Annulla()) {
    QDialog::reject();
  }
}

// ------------------------------------------------------------------ partial factors

DialogoGammaQt::DialogoGammaQt(QWidget *padre, ui::DialogoGamma &d)
    : DialogoBorvak(padre, Q(ui::TitoloArchivio(d.modo)), "Permutazioni GAMMA", Q(d.intestazione)),
      d_(d) {
  using C = ui::DialogoGamma::Campo;
  setObjectName("recordGamma");
  Tema(Corpo(), d.modo);
  auto *layout = new QVBoxLayout(Corpo());
  layout->setContentsMargins(14, 12, 14, 10);
  auto *griglia = new QGridLayout;
  const auto &titoli = ui::DialogoGamma::Intestazioni();
  // Object names in Campo order; every field shares the width 64.
  const char *nomi[] = {"campoNome", "campoG1", "campoG2", "campoQi", "campoP"};
  for (int c = 0; c < C::kCampi; ++c) {
    const auto campo = static_cast<C>(c);
    griglia->addWidget(Etichetta(QString::fromUtf8(titoli[campo]), Corpo(), true), 0, c);
    auto *e = Campo(Q(d.testi[campo]), Corpo(), nomi[c], 64);
    if (campo != C::nome) {
      e->setAlignment(Qt::AlignRight);
    }
    griglia->addWidget(e, 1, c);
    campi_.push_back(e);
    connect(e, &QLineEdit::textEdited, this, [this, e, campo](const QString &t) {
      d_.Cambia(campo, S(t));
      Riscrivi(e, d_.testi[campo]);
    });
  }
  layout->addLayout(griglia);
  auto *box = Pulsanti(Corpo());
  connect(box, &QDialogButtonBox::accepted, this, [this] { Conferma(); });
  connect(box, &QDialogButtonBox::rejected, this, &DialogoGammaQt::reject);
  layout->addWidget(box);
  campi_[C::nome]->setFocus();
}

void DialogoGammaQt::Conferma() {
  if (d_.Conferma()) {
    accept();
  } else if (d_.fuoco) {
    campi_[*d_.fuoco]->setFocus();
  }
}

void DialogoGammaQt::reject() {
  if (d_.Annulla()) {
    QDialog::reject();
  }
}

// ------------------------------------------------------------------ screenshots

std::vector<std::pair<QString, QWidget *>>
CreaDialoghiPerSchermate(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi) {
  std::vector<std::pair<QString, QWidget *>> f;
  const auto materialiKmod = ui::MaterialiK(ui::TabellaK::kmod, ctx.cartelle.data);
  const auto materialiKdef = ui::MaterialiK(ui::TabellaK::kdef, ctx.cartelle.data);

  // Each presenter lives in a shared_ptr stored in the dialog's proprio, because the dialog keeps
  // only a reference to it.
  auto legno = std::make_shared<ui::DialogoLegno>(messaggi);
  TLegno gl28;
  // The last GL28H among the standard timbers is copied, then renamed GL28P with id 100 to look
  // like a project record.
  try {
    for (const auto &l : LeggiLegniStandard(ctx.cartelle.data)) {
      if (l.classe == "GL28H") {
        gl28 = l;
      }
    }
  } catch (const std::exception &) {
    // A damaged table: the dialog is shown with zeros.
  }
  gl28.classe = "GL28P";
  gl28.id = 100;
  legno->Apri(ui::ModoArchivio::progetto, "Modifica", gl28, "GL28P", {}, ctx.separatore,
              materialiKmod, materialiKdef);
  auto *dl = new DialogoLegnoQt(padre, *legno, ctx.cartelle);
  dl->proprio = legno;
  f.emplace_back("legni-record", dl);

  auto categoria = std::make_shared<ui::DialogoCategoria>(messaggi);
  categoria->Apri(ui::ModoArchivio::progetto, "Inserimento",
                  TPsiper{"QM", "Macchinari in copertura", 0.7, 0.5, 0.3, true}, "", {},
                  ctx.separatore);
  auto *dc = new DialogoCategoriaQt(padre, *categoria);
  dc->proprio = categoria;
  f.emplace_back("categorie-record", dc);

  auto gamma = std::make_shared<ui::DialogoGamma>(messaggi);
  gamma->Apri(ui::ModoArchivio::globale, "Inserimento", TGammaPer{"A1-P", 1.3, 1.5, 1.5, 1.0}, "",
              {}, ctx.separatore);
  auto *dg = new DialogoGammaQt(padre, *gamma);
  dg->proprio = gamma;
  f.emplace_back("gamma-record", dg);

  // Callbacks that always refuse keep the picture windows open whatever is clicked.
  f.emplace_back("kmod", new FinestraImmagineK(padre, ui::TabellaK::kmod, ctx.cartelle,
                                               [](int, int) { return false; }));
  f.emplace_back("kdef", new FinestraImmagineK(padre, ui::TabellaK::kdef, ctx.cartelle,
                                               [](int, int) { return false; }));
  // Each widget is paired with its screenshot name and parented to padre.
  return f;
}

} // namespace borvak::gui
