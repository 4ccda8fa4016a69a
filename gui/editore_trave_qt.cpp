/*
 * Builds the Qt views for the beam editor and for its load dialog, and wires each to a presenter
 * that holds all the state. User edits go straight to presenter calls. The presenter calls back
 * through its `aggiornato` and `fuoco` callbacks, and `Aggiorna` then re-reads everything and
 * writes it into the widgets under signal blockers, so a refresh never feeds back into the
 * presenter. The file also holds a clickable picture widget, a widget that draws the result
 * envelopes, the factory that gives the presenter its dialog callbacks, and a routine that opens
 * one beam of each kind and saves screenshots of its pages.
 */
#include "gui/editore_trave_qt.h"
#include "gui/finestre_sito_qt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "foundations/aree_immagine.h"
#include "foundations/cartelle.h"
#include "foundations/numfmt.h"
#include "gui/aspetto.h"
#include "gui/finestre_qt.h"

namespace borvak::gui {

using ui::CampoCarico;
using ui::Ingresso;

namespace {

// Compares before writing so that, when the presenter hands back the text the user just typed, the
// cursor and selection stay where they are. The blocker keeps textChanged and similar signals from
// reaching listeners during the programmatic write.
void Testo(QLineEdit *e, const std::string &t) {
  const QString q = Q(t);
  if (e->text() != q) {
    const QSignalBlocker b(e);
    e->setText(q);
  }
}

// The items are rebuilt only when the list really differs, which keeps the popup and the current
// index stable across refreshes. The blocker spans both the rebuild and the index change, so
// neither reaches the presenter's Scegli* handlers and a refresh cannot start another one.
void Scelte(QComboBox *c, const std::vector<std::string> &voci, int scelta) {
  const QSignalBlocker b(c);
  QStringList l;
  for (const auto &v : voci) {
    l << Q(v);
  }
  bool uguali = c->count() == l.size();
  for (int i = 0; uguali && i < l.size(); ++i) {
    uguali = c->itemText(i) == l[i];
  }
  if (!uguali) {
    c->clear();
    c->addItems(l);
  }
  c->setCurrentIndex(scelta);
}

// Formats with three decimals, then trims trailing zeros and a bare point, then swaps in the
// program's decimal separator. For example, 2.5 becomes "2.500", then "2.5", then "2,5" with a
// comma separator. 3.0 becomes "3.000", then "3.", then "3".
QString Numero(double v) {
  const char sep = SeparatoreDecimale();
  QString s = QString::number(v, 'f', 3);
  while (s.contains('.') && (s.endsWith('0'))) {
    s.chop(1);
  }
  if (s.endsWith('.')) {
    s.chop(1);
  }
  return s.replace('.', QChar(sep));
}

/// A small bold caption for groups of inputs.
QLabel *Titoletto(const QString &t, QWidget *padre) {
  auto *l = new QLabel(t, padre);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

} // namespace

// ------------------------------------------------------------------ clickable picture

class SchemaCliccabile : public QWidget {
public:
  // The Ignored size policy lets the layout size the picture instead of the pixmap forcing its own
  // size. Mouse tracking makes mouseMoveEvent arrive without a pressed button, so the cursor can
  // change over clickable areas.
  explicit SchemaCliccabile(QWidget *padre) : QWidget(padre) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(300, 150);
    setMouseTracking(true);
    try {
      aree_ = AreeImmagini::Leggi(CartelleProgramma().img / kFileAreeImmagini);
    } catch (const std::exception &) {
      // Without the list the picture still shows; its letters do nothing.
    }
  }
  // Receives the name of the area that was clicked. While it is empty, clicks are ignored.
  std::function<void(const std::string &)> clic;

  // Aggiorna calls this on every refresh, so the name check avoids reloading and repainting the
  // same picture each time.
  void Mostra(const std::string &nome) {
    if (nome == nome_) {
      return;
    }
    nome_ = nome;
    pixmap_ = Immagine({nome.c_str()});
    update();
  }

protected:
  /// Where the picture is drawn: as large as fits, never enlarged, centred.
  QRectF Riquadro() const {
    if (pixmap_.isNull()) {
      return {};
    }
    // The scale factor is capped at 1, so the picture can shrink but never grow. For example, a
    // 1200×400 pixmap in a 600×300 widget gives f = min(1, 0.5, 0.75) = 0.5, a 600×200 rectangle,
    // and a top-left corner at (0, 50).
    const double f =
        std::min({1.0, width() / double(pixmap_.width()), height() / double(pixmap_.height())});
    const QSizeF d(pixmap_.width() * f, pixmap_.height() * f);
    return QRectF(QPointF((width() - d.width()) / 2, (height() - d.height()) / 2), d);
  }
  void paintEvent(QPaintEvent *) override {
    QPainter g(this);
    if (pixmap_.isNull()) {
      g.drawText(rect(), Qt::AlignCenter, "Immagine non disponibile");
      return;
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawPixmap(Riquadro(), pixmap_, QRectF(pixmap_.rect()));
  }
  /// The area under a widget point, in image pixels.
  std::optional<std::string> Area(QPointF p) const {
    const QRectF r = Riquadro();
    if (r.isEmpty()) {
      return std::nullopt;
    }
    const int x = static_cast<int>((p.x() - r.x()) * pixmap_.width() / r.width());
    const int y = static_cast<int>((p.y() - r.y()) * pixmap_.height() / r.height());
    return aree_.AreaIn(nome_, x, y);
  }
  // Only presses that land on a named area reach the callback.
  void mousePressEvent(QMouseEvent *e) override {
    if (clic) {
      if (const auto a = Area(e->position())) {
        clic(*a);
      }
    }
  }
  void mouseMoveEvent(QMouseEvent *e) override {
    setCursor(Area(e->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

private:
  AreeImmagini aree_;
  std::string nome_;
  QPixmap pixmap_;
};

// ------------------------------------------------------------------ load dialog

DialogoCaricoQt::DialogoCaricoQt(ui::PresenterCarico &p, QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), p_(p) {
  setObjectName(p.Concentrato() ? "dialogoCaricoF" : "dialogoCaricoQ");
  setWindowTitle(Q(p.TitoloFinestra()));
  setWindowIcon(IconaProgramma());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FasciaTitolo(Q(p.TitoloFinestra()), this, Q(p.Titolo())));
  auto *corpo = new QWidget(this);
  layout->addWidget(corpo, 1);
  auto *griglia = new QGridLayout(corpo);
  griglia->setContentsMargins(14, 12, 14, 8);
  griglia->setHorizontalSpacing(10);
  int riga = 0;
  nome = new QLineEdit(corpo);
  nome->setObjectName("nome");
  nome->setMaxLength(50);
  griglia->addWidget(new QLabel("Nome", corpo), riga, 0);
  griglia->addWidget(nome, riga++, 1, 1, 3);

  // Adds one labelled numeric row and registers the input in campi_ under its field, which is what
  // Aggiorna later iterates. textEdited fires only for user edits, never for setText, so the
  // refresh in Aggiorna does not echo back into ImpostaTesto. FineModifica runs when editing ends,
  // on Enter or on loss of focus.
  const auto campo = [&](CampoCarico c, const QString &etichetta, const QString &unita,
                         const char *oggetto) {
    auto *e = new QLineEdit(corpo);
    e->setObjectName(oggetto);
    e->setAlignment(Qt::AlignRight);
    campi_[c] = e;
    auto *l = new QLabel(etichetta, corpo);
    l->setTextFormat(Qt::RichText);
    griglia->addWidget(l, riga, 0);
    griglia->addWidget(e, riga, 1);
    griglia->addWidget(new QLabel(unita, corpo), riga++, 2);
    connect(e, &QLineEdit::textEdited, this,
            [this, c](const QString &t) { p_.ImpostaTesto(c, S(t)); });
    connect(e, &QLineEdit::editingFinished, this, [this, c] { p_.FineModifica(c); });
  };
  griglia->addWidget(Titoletto("Sistema di riferimento del carico", corpo), riga++, 0, 1, 4);
  // Remembers the first of the three reference-system rows, so the toggle, preset list and Imposta
  // button land in column 3 beside Ox, Oy and αxy.
  const int rigaSistema = riga;
  campo(CampoCarico::ox, "O<sub>x</sub>", "m", "ox");
  campo(CampoCarico::oy, "O<sub>y</sub>", "m", "oy");
  campo(CampoCarico::alphaxy, "α<sub>xy</sub>", "gradi", "alphaxy");
  yoz = new QPushButton("YoZ", corpo);
  yoz->setObjectName("yoz");
  yoz->setCheckable(true);
  yoz->setToolTip("Attiva o disattiva il sistema di riferimento del carico");
  preimpostazione = new QComboBox(corpo);
  for (const auto &v : ui::PresenterCarico::Preimpostazioni()) {
    preimpostazione->addItem(Q(v));
  }
  imposta = new QPushButton("Imposta", corpo);
  imposta->setObjectName("imposta");
  griglia->addWidget(yoz, rigaSistema, 3);
  griglia->addWidget(preimpostazione, rigaSistema + 1, 3);
  griglia->addWidget(imposta, rigaSistema + 2, 3);

  griglia->addWidget(Titoletto("Carico", corpo), riga++, 0, 1, 4);
  // Point loads get an application Z and a modulus, while distributed loads get start and end Z
  // and K1/K0. Both share θ. campi_ therefore holds a different set of keys for each kind of load.
  if (p.Concentrato()) {
    campo(CampoCarico::zi, "Z applicazione", "m", "zapplicazione");
    campo(CampoCarico::k0, "Modulo", "daN", "modulo");
  } else {
    campo(CampoCarico::zi, "Z inizio", "m", "zinizio");
    campo(CampoCarico::zf, "Z fine", "m", "zfine");
    campo(CampoCarico::k1, "K<sub>1</sub>", "daN/m²", "k1");
    campo(CampoCarico::k0, "K<sub>0</sub>", "daN/m", "k0");
  }
  campo(CampoCarico::theta, "θ", "gradi", "theta");
  categoria = new QComboBox(corpo);
  categoria->setObjectName("categoria");
  durata = new QComboBox(corpo);
  durata->setObjectName("durata");
  griglia->addWidget(new QLabel("Categoria", corpo), riga, 0);
  griglia->addWidget(categoria, riga++, 1, 1, 2);
  griglia->addWidget(new QLabel("Durata", corpo), riga, 0);
  griglia->addWidget(durata, riga++, 1, 1, 2);

  auto *comandi = new QHBoxLayout;
  comandi->addStretch(1);
  conferma = new QPushButton("Conferma", corpo);
  conferma->setObjectName("conferma");
  conferma->setDefault(true);
  annulla = new QPushButton("Annulla", corpo);
  annulla->setObjectName("annulla");
  comandi->addWidget(conferma);
  comandi->addWidget(annulla);
  griglia->addLayout(comandi, riga, 0, 1, 4);

  // Unlike the numeric fields, the name is checked on every keystroke. When the presenter refuses
  // the text, the field is put back to the presenter's name.
  connect(nome, &QLineEdit::textEdited, this, [this](const QString &t) {
    if (!p_.ImpostaNome(S(t))) {
      Testo(nome, p_.Nome());
    }
  });
  connect(categoria, &QComboBox::currentIndexChanged, this,
          [this](int i) { p_.ScegliCategoria(i); });
  connect(durata, &QComboBox::currentIndexChanged, this, [this](int i) { p_.ScegliDurata(i); });
  connect(preimpostazione, &QComboBox::currentIndexChanged, this,
          [this](int i) { p_.ScegliPreimpostazione(i); });
  connect(yoz, &QPushButton::clicked, this, [this] { p_.CommutaSistema(); });
  connect(imposta, &QPushButton::clicked, this, [this] { p_.Imposta(); });
  // The dialog closes only when the presenter accepts the data. Otherwise it stays open, and the
  // presenter can move focus to the offending input through `fuoco`.
  connect(conferma, &QPushButton::clicked, this, [this] {
    if (p_.Conferma()) {
      accept();
    }
  });
  connect(annulla, &QPushButton::clicked, this, [this] { reject(); });
  // From here on the presenter drives this dialog: `aggiornato` triggers a full refresh and
  // `fuoco` picks the widget that receives focus.
  p.aggiornato = [this] { Aggiorna(); };
  p.fuoco = [this](ui::PresenterCarico::Fuoco f, CampoCarico c) {
    switch (f) {
    case ui::PresenterCarico::Fuoco::nome:
      nome->setFocus();
      break;
    case ui::PresenterCarico::Fuoco::categoria:
      categoria->setFocus();
      break;
    case ui::PresenterCarico::Fuoco::durata:
      durata->setFocus();
      break;
    case ui::PresenterCarico::Fuoco::campo:
      campi_.at(c)->setFocus();
      break;
    }
  };
  // The first refresh fills every widget from the presenter before the dialog is shown.
  Aggiorna();
  nome->setFocus();
}

// The Annulla button, the Escape key and the window's close button all end up here. If the
// presenter refuses to cancel, the dialog stays open. Otherwise the callbacks are cleared before
// closing, so the presenter stops calling into this dialog.
void DialogoCaricoQt::reject() {
  if (p_.Annulla()) {
    p_.aggiornato = nullptr;
    p_.fuoco = nullptr;
    QDialog::reject();
  }
}

// Rewrites every input from the presenter. The three reference-system fields are read-only while
// the system is off. Each tooltip shows the allowed range, or says that no value is allowed. When
// Limiti returns nothing, the tooltip is left as it was.
void DialogoCaricoQt::Aggiorna() {
  Testo(nome, p_.Nome());
  for (auto &[c, e] : campi_) {
    Testo(e, p_.Testo(c));
    const bool sistema = c == CampoCarico::ox || c == CampoCarico::oy || c == CampoCarico::alphaxy;
    e->setReadOnly(sistema && !p_.SistemaAttivo());
    if (const auto r = p_.Limiti(c)) {
      e->setToolTip(r->Vuoto() ? QString("Nessun valore ammesso con questa origine")
                               : QString("Da %1 a %2").arg(Numero(r->minimo), Numero(r->massimo)));
    }
  }
  Scelte(categoria, p_.Categorie(), p_.Categoria());
  Scelte(durata, p_.Durate(), p_.Durata());
  {
    // Blocks the check change from emitting signals, so the refresh does not toggle the system
    // back through the presenter.
    const QSignalBlocker b(yoz);
    yoz->setChecked(p_.SistemaAttivo());
  }
  preimpostazione->setVisible(p_.SistemaAttivo());
  imposta->setVisible(p_.SistemaAttivo());
  {
    // Blocks the index change so the refresh does not call ScegliPreimpostazione.
    const QSignalBlocker b(preimpostazione);
    preimpostazione->setCurrentIndex(p_.Preimpostazione());
  }
}

// ------------------------------------------------------------------ beam editor

EditoreTraveQt::EditoreTraveQt(ui::PresenterTrave &p, QWidget *padre)
    : QWidget(padre), p_(p), vita_(p.Vita()) {
  // Sets up a header with three exclusive tab buttons, the light indicator and Calcola, above a
  // stack of the three pages. It then registers the presenter callbacks and does a first refresh.
  setObjectName(p.Rastremata() ? "editoreTraveRastremata" : "editoreTravePiana");
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  // Header: the tab buttons, the light and Calcola.
  auto *testa = new QHBoxLayout;
  // A QButtonGroup is exclusive by default, so checking one tab unchecks the other two.
  auto *gruppo = new QButtonGroup(this);
  const auto scheda = [&](const QString &t, ui::Pagina pag, const char *nome) {
    auto *b = new QPushButton(t, this);
    b->setObjectName(nome);
    b->setCheckable(true);
    gruppo->addButton(b);
    testa->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, pag] { p_.MostraPagina(pag); });
    return b;
  };
  schedaRelazione = scheda("Relazione", ui::Pagina::relazione, "schedaRelazione");
  schedaGeometria = scheda("Dati Geometrici", ui::Pagina::geometria, "schedaGeometria");
  schedaCarichi = scheda("Dati Carichi", ui::Pagina::carichi, "schedaCarichi");
  testa->addStretch(1);
  luce = new QLabel(this);
  luce->setObjectName("luce");
  testoLuce = new QLabel(this);
  testoLuce->setObjectName("testoLuce");
  calcola = new QPushButton("Calcola", this);
  calcola->setObjectName("calcola");
  testa->addWidget(luce);
  testa->addWidget(testoLuce);
  testa->addSpacing(12);
  testa->addWidget(calcola);
  layout->addLayout(testa);

  // The pages are added in the order relazione, geometria, carichi. Aggiorna uses the integer
  // value of PaginaCorrente() as the stack index, so this order must match ui::Pagina.
  pagine = new QStackedWidget(this);
  pagine->addWidget(CreaRelazione());
  pagine->addWidget(CreaGeometria());
  pagine->addWidget(CreaCarichi());
  layout->addWidget(pagine, 1);

  connect(calcola, &QPushButton::clicked, this, [this] { p_.Calcola(); });
  p_.aggiornato = [this] { Aggiorna(); };
  // Moves focus to the input and selects its text so it can be retyped. Inputs that have no widget
  // are ignored.
  p_.fuoco = [this](Ingresso i) {
    if (auto it = ingressi_.find(i); it != ingressi_.end()) {
      it->second->setFocus();
      it->second->selectAll();
    }
  };
  // Qt stacks override cursors, so each call with true must be matched by one with false, or the
  // wait cursor stays.
  p_.inCalcolo = [](bool on) {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
  Aggiorna();
}

// The presenter is gone by the time its widget is destroyed (the main window drops the widget
// after closing the editor), so the destructor leaves it alone.
EditoreTraveQt::~EditoreTraveQt() = default;

QWidget *EditoreTraveQt::CreaGeometria() {
  // The picture across the top; below it the section and supports on the left, the timber and
  // the design data on the right, name and description across both.
  auto *pagina = new QWidget(this);
  auto *v = new QVBoxLayout(pagina);
  auto *alto = new QHBoxLayout;
  immagine_ = new SchemaCliccabile(pagina);
  immagine_->setObjectName("immagine");
  immagine_->setMinimumHeight(190);
  immagine_->clic = [this](const std::string &lettera) { p_.Lettera(lettera); };
  alto->addWidget(immagine_, 1);
  auto *comandi = new QVBoxLayout;
  vista = new QPushButton(pagina);
  vista->setObjectName("vista");
  vista->setToolTip("Alterna lo schema quotato e la vista tridimensionale");
  esportaBtl = new QPushButton("Esporta in BTL", pagina);
  esportaBtl->setObjectName("esportaBtl");
  esportaDxf = new QPushButton("Esporta in DXF", pagina);
  esportaDxf->setObjectName("esportaDxf");
  comandi->addWidget(vista);
  comandi->addStretch(1);
  comandi->addWidget(esportaBtl);
  comandi->addWidget(esportaDxf);
  alto->addLayout(comandi);
  v->addLayout(alto, 1);

  auto *dati = new QWidget(pagina);
  auto *griglia = new QGridLayout(dati);
  griglia->setContentsMargins(0, 0, 0, 0);
  griglia->setVerticalSpacing(4);
  griglia->setHorizontalSpacing(6);
  griglia->setColumnMinimumWidth(5, 18);
  v->addWidget(dati, 0);
  // Columns: 0 label, 1 input, 2 unit, 3 hold control, 4 error sign | 6 label, 7 input, 8 unit.
  int rigaS = 0, rigaD = 0;
  // These five inputs go in the right-hand column (columns 6 to 8). Every other numeric input goes
  // on the left (columns 0 to 2).
  const auto destra = [](Ingresso i) {
    return i == Ingresso::pesoSolaio || i == Ingresso::travinter || i == Ingresso::rei ||
           i == Ingresso::maxuist || i == Ingresso::maxufin;
  };
  // The inputs are laid out in the presenter's order, with a separate row counter for each column.
  // A text input spans both columns, at the lower of the two counters, and resets both to the row
  // below it. For example, after three left rows and two right rows it goes at row 3, and both
  // counters become 4.
  for (Ingresso i : p_.Ingressi()) {
    const auto &f = ui::PresenterTrave::Formato(i);
    auto *l = new QLabel(Q(f.etichetta), dati);
    etichette_[i] = l;
    auto *e = new QLineEdit(dati);
    e->setObjectName(QString("ingresso_%1").arg(static_cast<int>(i)));
    ingressi_[i] = e;
    const bool testo = i == Ingresso::nome || i == Ingresso::descrizione;
    if (testo) {
      e->setMaxLength(i == Ingresso::nome ? 128 : 255);
      const int r = std::max(rigaS, rigaD);
      griglia->addWidget(l, r, 0);
      griglia->addWidget(e, r, 1, 1, 8);
      if (i == Ingresso::nome) {
        // The red mark sits in column 9, beside the name. Aggiorna shows it only while the
        // presenter reports the name as invalid.
        erroreNome_ = new QLabel("!", dati);
        erroreNome_->setStyleSheet("color: #c0392b; font-weight: bold;");
        erroreNome_->setToolTip(Q(ui::kNomeNecessario));
        griglia->addWidget(erroreNome_, r, 9);
      }
      rigaS = rigaD = r + 1;
    } else {
      const bool d = destra(i);
      const int c0 = d ? 6 : 0;
      int &riga = d ? rigaD : rigaS;
      e->setAlignment(Qt::AlignRight);
      e->setFixedWidth(80);
      // The unit "L/" is left out of the tooltip and is shown in brackets as its own label. Every
      // other unit is shown as it is.
      e->setToolTip(QString("Da %1 a %2 %3")
                        .arg(Numero(f.intervallo.minimo), Numero(f.intervallo.massimo),
                             f.unita == "L/" ? QString() : Q(f.unita)));
      // Long labels wrap rather than being cut.
      l->setWordWrap(true);
      l->setMinimumWidth(110);
      griglia->addWidget(l, riga, c0);
      griglia->addWidget(e, riga, c0 + 1);
      griglia->addWidget(new QLabel(f.unita == "L/" ? QString("(L/)") : Q(f.unita), dati), riga,
                         c0 + 2);
      // Lock buttons exist only on tapered beams, for H1, H2, alfa and l. Aggiorna checks the one
      // that matches the presenter's derived input.
      if (p_.Rastremata() &&
          (i == Ingresso::H1 || i == Ingresso::H2 || i == Ingresso::alfa || i == Ingresso::l)) {
        auto *b = new QToolButton(dati);
        b->setObjectName(QString("blocca_%1").arg(static_cast<int>(i)));
        b->setCheckable(true);
        b->setToolTip("Il valore calcolato dagli altri tre: premere per calcolare questo");
        blocchi_[i] = b;
        griglia->addWidget(b, riga, 3);
        connect(b, &QToolButton::clicked, this, [this, i] { p_.Blocca(i); });
      }
      ++riga;
    }
    // When the presenter refuses the new text, the input is put back to the presenter's text for
    // that input, so the input never shows a value the presenter does not hold.
    connect(e, &QLineEdit::textEdited, this, [this, e, i](const QString &t) {
      if (!p_.ImpostaTesto(i, S(t))) {
        Testo(e, p_.Testo(i));
      }
    });
    connect(e, &QLineEdit::editingFinished, this, [this, i] { p_.FineModifica(i); });
    // The combos are placed right after the description row. The static scheme goes on the left at
    // rigaS. Setting rigaD to that same row puts the timber type beside it on the right, with the
    // service class on the row below.
    if (i == Ingresso::descrizione) {
      statico = new QComboBox(dati);
      statico->setObjectName("statico");
      for (const auto &sc : ui::PresenterTrave::SchemiStatici()) {
        statico->addItem(Q(sc));
      }
      griglia->addWidget(new QLabel("Schema statico:", dati), rigaS, 0);
      griglia->addWidget(statico, rigaS++, 1, 1, 3);
      legno = new QComboBox(dati);
      legno->setObjectName("legno");
      servizio = new QComboBox(dati);
      servizio->setObjectName("servizio");
      rigaD = rigaS - 1;
      griglia->addWidget(new QLabel("Tipo di legno:", dati), rigaD, 6);
      griglia->addWidget(legno, rigaD++, 7, 1, 2);
      griglia->addWidget(new QLabel("Classe di servizio:", dati), rigaD, 6);
      griglia->addWidget(servizio, rigaD++, 7, 1, 2);
      connect(statico, &QComboBox::currentIndexChanged, this,
              [this](int k) { p_.ScegliStatico(k); });
      connect(legno, &QComboBox::currentIndexChanged, this, [this](int k) { p_.ScegliLegno(k); });
      connect(servizio, &QComboBox::currentIndexChanged, this,
              [this](int k) { p_.ScegliServizio(k); });
    }
  }
  connect(vista, &QPushButton::clicked, this, [this] { p_.CambiaVista(); });
  connect(esportaBtl, &QPushButton::clicked, this, [this] { p_.EsportaBtl(); });
  connect(esportaDxf, &QPushButton::clicked, this, [this] { p_.EsportaDxf(); });
  return pagina;
}

// Builds one load table with its add, edit and delete buttons. The column count must match the
// values AggiornaLista writes. Point loads use 4 + 2 + 3 = 9 columns and distributed loads use 4 +
// 4 + 3 = 11.
QWidget *EditoreTraveQt::CreaLista(bool concentrato) {
  auto *box = new QGroupBox(concentrato ? "Carichi puntuali aggiuntivi - F :"
                                        : "Carichi distribuiti aggiuntivi - q :",
                            this);
  auto *v = new QVBoxLayout(box);
  auto *tabella = new QTableView(box);
  auto *modello = new QStandardItemModel(0, concentrato ? 9 : 11, tabella);
  modello->setHorizontalHeaderLabels(
      concentrato ? QStringList{"Nome", "Ox [m]", "Oy [m]", "αxy [°]", "Z [m]", "Modulo [daN]",
                                "θ [°]", "Categoria", "Durata"}
                  : QStringList{"Nome", "Ox [m]", "Oy [m]", "αxy [°]", "Z inizio [m]", "Z fine [m]",
                                "K1 [daN/m²]", "K0 [daN/m]", "θ [°]", "Categoria", "Durata"});
  tabella->setModel(modello);
  // Cells cannot be edited in place. Changes go through the load dialog, opened by Modifica or by
  // double-clicking a row.
  tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabella->setSelectionMode(QAbstractItemView::SingleSelection);
  tabella->verticalHeader()->hide();
  tabella->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tabella->horizontalHeader()->setStretchLastSection(true);
  tabella->setObjectName(concentrato ? "tabellaF" : "tabellaQ");
  v->addWidget(tabella);
  auto *comandi = new QHBoxLayout;
  auto *aggiungi = new QPushButton("+", box);
  aggiungi->setObjectName(concentrato ? "aggiungiF" : "aggiungiQ");
  aggiungi->setToolTip("Aggiungi un carico");
  auto *modifica = new QPushButton("Modifica", box);
  auto *elimina = new QPushButton("Elimina", box);
  comandi->addWidget(aggiungi);
  comandi->addWidget(modifica);
  comandi->addWidget(elimina);
  comandi->addStretch(1);
  v->addLayout(comandi);
  // Returns the row of the first selected index, or nothing when no row is selected, so Modifica
  // and Elimina do nothing without a selection. The row number is used as the presenter's index,
  // which holds because AggiornaLista writes rows in the presenter's order.
  const auto selezionata = [tabella]() -> std::optional<std::size_t> {
    const auto righe = tabella->selectionModel()->selectedRows();
    if (righe.isEmpty()) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(righe.first().row());
  };
  connect(aggiungi, &QPushButton::clicked, this,
          [this, concentrato] { p_.AggiungiCarico(concentrato); });
  connect(modifica, &QPushButton::clicked, this, [this, concentrato, selezionata] {
    if (const auto r = selezionata()) {
      p_.ModificaCarico(concentrato, *r);
    }
  });
  connect(elimina, &QPushButton::clicked, this, [this, concentrato, selezionata] {
    if (const auto r = selezionata()) {
      p_.EliminaCarico(concentrato, *r);
    }
  });
  connect(tabella, &QTableView::doubleClicked, this, [this, concentrato](const QModelIndex &i) {
    p_.ModificaCarico(concentrato, static_cast<std::size_t>(i.row()));
  });
  // The table and its model are kept so that AggiornaLista can refill the right one.
  if (concentrato) {
    tabellaF = tabella;
    modelloF_ = modello;
  } else {
    tabellaQ = tabella;
    modelloQ_ = modello;
  }
  return box;
}

QWidget *EditoreTraveQt::CreaCarichi() {
  auto *pagina = new QWidget(this);
  auto *v = new QVBoxLayout(pagina);
  auto *alto = new QHBoxLayout;
  auto *sito = new QGroupBox("Azioni del sito", pagina);
  auto *g = new QGridLayout(sito);
  // Index 0 is "Sinistra". The handlers below pass i == 0 to the presenter, so true means left.
  const auto falda = [&](const char *nome) {
    auto *c = new QComboBox(sito);
    c->setObjectName(nome);
    c->addItems({"Sinistra", "Destra"});
    return c;
  };
  auto *neve = new QPushButton("Modifica", sito);
  neve->setObjectName("modificaNeve");
  auto *vento = new QPushButton("Modifica", sito);
  vento->setObjectName("modificaVento");
  auto *sisma = new QPushButton("Modifica", sito);
  // The seismic button is present but always disabled.
  sisma->setEnabled(false);
  sisma->setToolTip("I dati sismici non si modificano dall'elemento");
  faldaNeve = falda("faldaNeve");
  faldaVento = falda("faldaVento");
  righeNeve_ = new QLabel("Associa a falda:", sito);
  righeVento_ = new QLabel("Associa a falda:", sito);
  g->addWidget(new QLabel("Carico Neve:", sito), 0, 0);
  g->addWidget(neve, 0, 1);
  g->addWidget(righeNeve_, 0, 2);
  g->addWidget(faldaNeve, 0, 3);
  g->addWidget(new QLabel("Carico Vento:", sito), 1, 0);
  g->addWidget(vento, 1, 1);
  g->addWidget(righeVento_, 1, 2);
  g->addWidget(faldaVento, 1, 3);
  g->addWidget(new QLabel("Carico Sisma:", sito), 2, 0);
  g->addWidget(sisma, 2, 1);
  g->setColumnStretch(4, 1);
  // Each caption's minimum width is fixed at its preferred width, so the fixed-width group box
  // does not squeeze the text.
  for (QLabel *l : sito->findChildren<QLabel *>()) {
    l->setMinimumWidth(l->sizeHint().width());
  }
  sito->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  alto->addWidget(sito, 0);
  immagineCarichi_ = new SchemaCliccabile(pagina);
  immagineCarichi_->setObjectName("immagineCarichi");
  alto->addWidget(immagineCarichi_, 1);
  v->addLayout(alto);
  // The distributed-load table goes above the point-load table, and both stretch equally.
  v->addWidget(CreaLista(false), 1);
  v->addWidget(CreaLista(true), 1);
  connect(neve, &QPushButton::clicked, this, [this] { p_.ModificaNeve(); });
  connect(vento, &QPushButton::clicked, this, [this] { p_.ModificaVento(); });
  connect(faldaNeve, &QComboBox::currentIndexChanged, this,
          [this](int i) { p_.ScegliFaldaNeve(i == 0); });
  connect(faldaVento, &QComboBox::currentIndexChanged, this,
          [this](int i) { p_.ScegliFaldaVento(i == 0); });
  return pagina;
}

// Builds the report page: a toolbar over a stack of three views. Index 0 is the waiting text, 1 is
// the PDF and 2 is the diagrams, which is the mapping Aggiorna uses at the end.
QWidget *EditoreTraveQt::CreaRelazione() {
  auto *pagina = new QWidget(this);
  auto *v = new QVBoxLayout(pagina);
  auto *comandi = new QHBoxLayout;
  interruttore = new QPushButton(pagina);
  interruttore->setObjectName("interruttore");
  interruttore->setMinimumWidth(160);
  auto *indietro = new QToolButton(pagina);
  indietro->setText("◀");
  indietro->setToolTip("Pagina precedente");
  auto *avanti = new QToolButton(pagina);
  avanti->setText("▶");
  avanti->setToolTip("Pagina successiva");
  pagina_ = new QLabel(pagina);
  auto *meno = new QToolButton(pagina);
  meno->setText("−");
  meno->setToolTip("Riduci");
  auto *piu = new QToolButton(pagina);
  piu->setText("+");
  piu->setToolTip("Ingrandisci");
  auto *adatta = new QToolButton(pagina);
  adatta->setText("Adatta");
  adatta->setToolTip("Adatta la pagina alla larghezza");
  salvaPdf = new QPushButton("Salva PDF…", pagina);
  salvaPdf->setObjectName("salvaPdf");
  mostraDiagrammi = new QPushButton("Diagrammi", pagina);
  mostraDiagrammi->setObjectName("mostraDiagrammi");
  mostraDiagrammi->setCheckable(true);
  mostraDiagrammi->setToolTip("Inviluppi di taglio, sforzo normale, momento e freccia");
  comandi->addWidget(interruttore);
  comandi->addSpacing(16);
  comandi->addWidget(indietro);
  comandi->addWidget(pagina_);
  comandi->addWidget(avanti);
  comandi->addSpacing(16);
  comandi->addWidget(meno);
  comandi->addWidget(piu);
  comandi->addWidget(adatta);
  comandi->addStretch(1);
  comandi->addWidget(mostraDiagrammi);
  comandi->addWidget(salvaPdf);
  v->addLayout(comandi);

  vistaReport = new QStackedWidget(pagina);
  attesa_ = new QPlainTextEdit(vistaReport);
  attesa_->setReadOnly(true);
  attesa_->setObjectName("testoAttesa");
  documento = new QPdfDocument(this);
  pdf = new QPdfView(vistaReport);
  pdf->setObjectName("pdf");
  pdf->setDocument(documento);
  pdf->setPageMode(QPdfView::PageMode::MultiPage);
  pdf->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  diagrammi = new DiagrammiQt(vistaReport);
  vistaReport->addWidget(attesa_);
  vistaReport->addWidget(pdf);
  vistaReport->addWidget(diagrammi);
  v->addWidget(vistaReport, 1);

  // Clamps the target page to the document. With 5 pages, moving forward from index 4 gives
  // clamp(5, 0, 4) = 4, so the view stays put. With no pages the upper bound is max(0, −1) = 0.
  // Aggiorna then refreshes the "Pagina n di m" label.
  const auto vai = [this](int delta) {
    auto *nav = pdf->pageNavigator();
    const int n = documento->pageCount();
    const int k = std::clamp(nav->currentPage() + delta, 0, std::max(0, n - 1));
    nav->jump(k, {}, nav->currentZoom());
    Aggiorna();
  };
  // Leaves fit-to-width mode and scales the current factor, keeping it between 0.25 and 5. For
  // example, eight presses of + from 1.0 would give 1.25⁸ ≈ 5.96, which is held at 5.
  const auto zoom = [this](double f) {
    pdf->setZoomMode(QPdfView::ZoomMode::Custom);
    pdf->setZoomFactor(std::clamp(pdf->zoomFactor() * f, 0.25, 5.0));
  };
  connect(indietro, &QToolButton::clicked, this, [vai] { vai(-1); });
  connect(avanti, &QToolButton::clicked, this, [vai] { vai(1); });
  connect(meno, &QToolButton::clicked, this, [zoom] { zoom(1 / 1.25); });
  connect(piu, &QToolButton::clicked, this, [zoom] { zoom(1.25); });
  connect(adatta, &QToolButton::clicked, this,
          [this] { pdf->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
  connect(pdf->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
          [this] { Aggiorna(); });
  connect(interruttore, &QPushButton::clicked, this, [this] { p_.Interruttore(); });
  connect(salvaPdf, &QPushButton::clicked, this, [this] { p_.SalvaPdf(); });
  // Switching the diagrams on or off only changes which view Aggiorna puts on top of the stack.
  connect(mostraDiagrammi, &QPushButton::toggled, this, [this] { Aggiorna(); });
  return pagina;
}

// Reloads only when the presenter's report path changes, so a refresh does not reset the page or
// the zoom. An empty path closes the document and leaves it empty, which Aggiorna treats as "no
// PDF".
void EditoreTraveQt::CaricaReport() {
  const auto &f = p_.ReportMostrato();
  if (f == caricato_) {
    return;
  }
  caricato_ = f;
  documento->close();
  if (!f.empty()) {
    documento->load(QP(f));
  }
}

// Resizes the model to the presenter's row count and replaces every cell. The numeric columns are
// right-aligned: k > 0 and k < size − 2 leaves out the name and the last two text columns. For
// point loads that is columns 1 to 6 of 9. The selected row is then restored from the presenter.
void EditoreTraveQt::AggiornaLista(bool concentrato) {
  QStandardItemModel *m = concentrato ? modelloF_ : modelloQ_;
  const auto &righe = concentrato ? p_.Concentrati() : p_.Distribuiti();
  m->setRowCount(static_cast<int>(righe.size()));
  int r = 0;
  for (const ui::RigaCarico &c : righe) {
    QStringList v{Q(c.nome), Numero(c.ox), Numero(c.oy), Numero(c.alphaxy)};
    if (concentrato) {
      v << Numero(c.xinizio) << Numero(c.k0);
    } else {
      v << Numero(c.xinizio) << Numero(c.xfine) << Numero(c.k1) << Numero(c.k0);
    }
    v << Numero(c.theta) << Q(c.categoria) << Q(c.durata);
    for (int k = 0; k < v.size(); ++k) {
      auto *item = new QStandardItem(v[k]);
      if (k > 0 && k < v.size() - 2) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      m->setItem(r, k, item);
    }
    ++r;
  }
  QTableView *t = concentrato ? tabellaF : tabellaQ;
  if (const auto s = p_.Selezionato(concentrato)) {
    t->selectRow(static_cast<int>(*s));
  }
}

// The flag drops any call that arrives while a refresh is running, such as one from a signal the
// refresh itself fires. The flag is cleared only at the end of this method.
void EditoreTraveQt::Aggiorna() {
  if (aggiornando_) {
    return;
  }
  aggiornando_ = true;
  // Header.
  QPixmap l = Immagine({p_.ImmagineLuce().c_str()});
  luce->setPixmap(l);
  testoLuce->setText(Q(p_.TestoLuce()));
  calcola->setEnabled(p_.CalcolaAttivo());
  calcola->setToolTip(Q(p_.SuggerimentoCalcola()));
  // The page enum doubles as the stack index and as the choice of tab, so 0, 1 and 2 must stay
  // relazione, geometria and carichi.
  const int pagina = static_cast<int>(p_.PaginaCorrente());
  pagine->setCurrentIndex(pagina);
  (pagina == 0 ? schedaRelazione : pagina == 1 ? schedaGeometria : schedaCarichi)->setChecked(true);

  // Inputs.
  for (auto &[i, e] : ingressi_) {
    Testo(e, p_.Testo(i));
    e->setReadOnly(!p_.Modificabile(i));
    // Read-only inputs are also shaded, so they stand out from the ones the user can edit.
    e->setStyleSheet(p_.Modificabile(i) ? QString() : QString("background: #eef1f4;"));
  }
  for (auto &[i, b] : blocchi_) {
    // Only the lock of the input that is currently derived shows as checked, with the caption
    // "calcolata". The others read "calcola".
    b->setChecked(p_.Derivato() == i);
    b->setText(p_.Derivato() == i ? "calcolata" : "calcola");
  }
  erroreNome_->setVisible(p_.NomeNonValido());
  {
    // Blocks the index change so the refresh does not call ScegliStatico.
    const QSignalBlocker b(statico);
    statico->setCurrentIndex(p_.Statico());
  }
  Scelte(legno, p_.Legni(), p_.Legno());
  Scelte(servizio, p_.Servizi(), p_.Servizio());
  immagine_->Mostra(p_.Immagine());
  vista->setText(Q(p_.DidascaliaVista()));

  // Loads.
  righeNeve_->setVisible(p_.FaldaNeveVisibile());
  faldaNeve->setVisible(p_.FaldaNeveVisibile());
  righeVento_->setVisible(p_.FaldaVentoVisibile());
  faldaVento->setVisible(p_.FaldaVentoVisibile());
  {
    // Blocks both combos so the refresh does not call ScegliFaldaNeve or ScegliFaldaVento.
    const QSignalBlocker b1(faldaNeve), b2(faldaVento);
    faldaNeve->setCurrentIndex(p_.FaldaNeveSinistra() ? 0 : 1);
    faldaVento->setCurrentIndex(p_.FaldaVentoSinistra() ? 0 : 1);
  }
  immagineCarichi_->Mostra(p_.ImmagineCarichi());
  AggiornaLista(false);
  AggiornaLista(true);

  // Report.
  interruttore->setText(Q(p_.DidascaliaInterruttore()));
  interruttore->setEnabled(p_.InterruttoreAttivo());
  // The report must be loaded before conPdf is computed, because the page count comes from the
  // newly loaded document.
  CaricaReport();
  const bool conPdf = !p_.ReportMostrato().empty() && documento->pageCount() > 0;
  diagrammi->Imposta(p_.Risultati());
  // The diagrams win whenever their button is checked. Otherwise the PDF is shown if it has pages,
  // and the waiting text is shown when it has none.
  vistaReport->setCurrentIndex(mostraDiagrammi->isChecked() ? 2 : conPdf ? 1 : 0);
  // The waiting text is rewritten only when it changes, so its scroll position survives repeated
  // refreshes.
  if (!conPdf && attesa_->toPlainText() != Q(p_.TestoAttesa())) {
    attesa_->setPlainText(Q(p_.TestoAttesa()));
  }
  salvaPdf->setEnabled(conPdf);
  // The page navigator counts from 0, so 1 is added to show a page number that starts at 1.
  pagina_->setText(conPdf ? QString("Pagina %1 di %2")
                                .arg(pdf->pageNavigator()->currentPage() + 1)
                                .arg(documento->pageCount())
                          : QString());
  aggiornando_ = false;
}

// ------------------------------------------------------------------ factory

ui::FabbricaEditori FabbricaEditori(const ui::Contesto &ctx, ui::Toolkit kit, QWidget *padre) {
  // Project editors, and openings whose `copia` is empty, get no editor. For beams, the presenter
  // receives the dialog callbacks below and a calculator built from the same context.
  return [ctx, kit, padre](ui::AperturaEditore a) -> std::unique_ptr<ui::IEditore> {
    if (a.tipo == ui::TipoEditore::progetto || !a.copia) {
      return nullptr;
    }
    ui::FinestreTrave f;
    // The element's snow and wind windows: mode 2, never asked about the other elements.
    f.neve = [padre, kit, sep = ctx.separatore](TCNeve &n, const std::string &titolo) {
      return MostraFinestraNeve(padre, n, {titolo, ui::ModoSito::elemento, false, sep},
                                kit.messaggi) != ui::EsitoSito::annullato;
    };
    f.vento = [padre, kit, sep = ctx.separatore](TCVento &v, const std::string &titolo) {
      return MostraFinestraVento(padre, v, {titolo, ui::ModoSito::elemento, false, sep},
                                 kit.messaggi) != ui::EsitoSito::annullato;
    };
    // The dialog lives on the stack for the duration of exec. The presenter's callbacks are
    // cleared afterwards whatever the outcome, because only the cancel path in reject clears them.
    // Without this, the presenter could call into a destroyed dialog after Conferma.
    f.carico = [padre](ui::PresenterCarico &d) {
      DialogoCaricoQt dialogo(d, padre);
      const bool ok = dialogo.exec() == QDialog::Accepted;
      d.aggiornato = nullptr;
      d.fuoco = nullptr;
      return ok;
    };
    return std::make_unique<ui::PresenterTrave>(ctx, kit, std::move(a), std::move(f),
                                                ui::CalcolatoreProgramma(ctx));
  };
}

EditoreTraveQt *EditoreAperto(QWidget *finestra) {
  // The widgets have no meta-object of their own: findChild would match any QWidget.
  for (QWidget *w : finestra->findChildren<QWidget *>()) {
    // Returns the first beam editor found among the descendants, or nullptr when none is open.
    if (auto *e = dynamic_cast<EditoreTraveQt *>(w)) {
      return e;
    }
  }
  return nullptr;
}

// Anything that is not a beam editor view never belongs to an editor.
bool VistaDi(const QWidget *vista, const ui::IEditore *editore) {
  const auto *e = dynamic_cast<const EditoreTraveQt *>(vista);
  return e != nullptr && e->Di(editore);
}

QWidget *VistaEditore(ui::IEditore &editore, QWidget *padre) {
  // Only beam presenters get a view. Any other editor gets nullptr. The new widget is owned by
  // `padre` through Qt parenting.
  if (auto *t = dynamic_cast<ui::PresenterTrave *>(&editore)) {
    return new EditoreTraveQt(*t, padre);
  }
  return nullptr;
}

} // namespace borvak::gui

// ------------------------------------------------------------------ screenshots

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include "gui/finestra_main.h"

namespace borvak::gui {

namespace {
// Runs a nested event loop for the given time, so that pending paints, layouts and timers happen
// before a widget is grabbed.
void Pausa(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
// The result of save is added to a count by the caller, so a successful save counts as 1 and a
// failed one as 0.
bool Foto(QWidget *w, const QString &cartella, const QString &nome) {
  return w->grab().save(cartella + "/" + nome + ".png", "PNG");
}
} // namespace

// Opens the first plain beam and the first tapered beam of the current project and saves a picture
// of each editor page, of the report and of the diagrams. For the first beam opened it also
// captures the load dialogs. Returns how many images were saved.
int SalvaSchermateEditori(FinestraMain &main, const QString &cartella) {
  QDir().mkpath(cartella);
  int salvate = 0;
  auto &p = main.Presenter();
  const auto &elementi = p.Ctx().corrente.elementi;
  bool piana = false, rastremata = false, dialoghi = false;
  for (std::size_t i = 0; i < elementi.size(); ++i) {
    const bool r = elementi[i]->tipo == kTipoTraveRastremata;
    // Each kind is captured once. The flag is set before the editor is known to open, so if the
    // view is missing, no later beam of that kind is tried.
    if ((r && rastremata) || (!r && piana)) {
      continue;
    }
    (r ? rastremata : piana) = true;
    p.SelezionaRiga(i);
    p.ApriElemento(i);
    auto *vista = EditoreAperto(&main);
    if (vista == nullptr) {
      continue;
    }
    ui::PresenterTrave &e = vista->Presenter();
    const QString base = r ? "trave-rastremata-" : "trave-piana-";
    e.MostraPagina(ui::Pagina::geometria);
    Pausa(150);
    salvate += Foto(&main, cartella, base + "geometria-3d");
    e.CambiaVista();
    Pausa(100);
    salvate += Foto(&main, cartella, base + "geometria-schema");
    e.MostraPagina(ui::Pagina::carichi);
    Pausa(100);
    salvate += Foto(&main, cartella, base + "carichi");
    e.MostraPagina(ui::Pagina::relazione);
    Pausa(100);
    salvate += Foto(&main, cartella, base + "relazione-attesa");
    if (!dialoghi) {
      dialoghi = true;
      for (bool concentrato : {false, true}) {
        if (e.Distribuiti().empty() && !concentrato) {
          continue;
        }
        // The timer is armed before the call that follows. If that call opens a modal dialog, the
        // timer fires inside the dialog's event loop, grabs the active modal widget and closes it,
        // which lets the call return.
        QTimer::singleShot(300, [&, concentrato] {
          if (QWidget *m = QApplication::activeModalWidget()) {
            salvate += Foto(m, cartella, concentrato ? "carico-puntuale" : "carico-distribuito");
            m->close();
          }
        });
        // With no point loads, a new one is added instead of editing row 0. Distributed loads are
        // skipped entirely when their list is empty.
        if (concentrato && e.Concentrati().empty()) {
          e.AggiungiCarico(true);
        } else {
          e.ModificaCarico(concentrato, 0);
        }
      }
    }
    // Calcola on the applied beam, then the report view.
    p.Applica();
    e.Calcola();
    Pausa(400);
    // chopped(1) drops the trailing dash, so "trave-piana-" gives "relazione-trave-piana".
    salvate += Foto(&main, cartella, "relazione-" + base.chopped(1));
    vista->mostraDiagrammi->setChecked(true);
    Pausa(150);
    salvate += Foto(&main, cartella, "diagrammi-" + base.chopped(1));
    vista->mostraDiagrammi->setChecked(false);
    p.Applica();
  }
  return salvate;
}

} // namespace borvak::gui

// ------------------------------------------------------------------ diagrams

namespace borvak::gui {

namespace {

// One envelope to draw. min and max point into the TInviluppi passed to Diagrammi, so they are
// valid only while that object lives.
struct Diagramma {
  const char *sigla;
  const char *titolo;
  const char *unita;
  const std::vector<double> *min, *max;
  double scala; ///< from the results' unit to the unit shown
  bool giu;     ///< positive values drawn downwards (moment, deflection)
  QColor colore;
};

// The four diagrams in their band order from top to bottom: shear, axial force, moment and
// deflection. Only the deflection is rescaled.
std::vector<Diagramma> Diagrammi(const TInviluppi &v) {
  return {{"V", "Taglio V", "daN", &v.Vmin, &v.Vmax, 1, false, QColor("#1f77b4")},
          {"N", "Sforzo normale N", "daN", &v.Nmin, &v.Nmax, 1, false, QColor("#2ca02c")},
          {"M", "Momento flettente M", "daN·m", &v.Mmin, &v.Mmax, 1, true, QColor("#d62728")},
          {"f", "Freccia f (combinazioni rare)", "mm", &v.fmin, &v.fmax, 1000, true,
           QColor("#9467bd")}};
}

// Values that would round to zero at the given number of decimals become exactly 0, so that no
// minus sign is printed. With 1 decimal the threshold is 0.05, so −0.03 prints as zero.
QString Num(double v, int decimali) {
  if (std::abs(v) < 0.5 * std::pow(10.0, -decimali)) {
    v = 0; // no "-0,0"
  }
  return QString::number(v, 'f', decimali).replace('.', QChar(SeparatoreDecimale()));
}

/// The envelope value at x, interpolated between samples.
double ValoreA(const std::vector<double> &xs, const std::vector<double> &ys, double x) {
  // lower_bound needs xs in ascending order. Inside the range it gives xs[k−1] < x ≤ xs[k], so the
  // denominator below is positive. Outside the range the nearest end value is returned. For
  // example, xs {0,2,4} and ys {0,10,30} at x = 3 give t = 0.5 and a result of 20.
  if (xs.empty() || ys.size() != xs.size()) {
    return 0;
  }
  const auto it = std::lower_bound(xs.begin(), xs.end(), x);
  if (it == xs.begin()) {
    return ys.front();
  }
  if (it == xs.end()) {
    return ys.back();
  }
  const std::size_t k = static_cast<std::size_t>(it - xs.begin());
  const double t = (x - xs[k - 1]) / (xs[k] - xs[k - 1]);
  return ys[k - 1] + t * (ys[k] - ys[k - 1]);
}

} // namespace

// Auto-fill with a white window colour gives the diagrams a white background. Mouse tracking feeds
// the hover readout.
DiagrammiQt::DiagrammiQt(QWidget *padre) : QWidget(padre) {
  setObjectName("diagrammi");
  setMouseTracking(true);
  setMinimumSize(400, 360);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// Aggiorna calls this on every refresh, so the pointer comparison skips repaints when nothing
// changed. New results clear the hover readout, since it was computed from the old ones.
void DiagrammiQt::Imposta(std::shared_ptr<const TRisultatiVerifica> risultati) {
  if (risultati == r_) {
    return;
  }
  r_ = std::move(risultati);
  x_.reset();
  cursore_.clear();
  update();
}

QRectF DiagrammiQt::AreaGrafici() const {
  // Leaves 70 px on the left for the scale labels, 10 at the top, 20 on the right and 70 below for
  // the beam and the readout, with a floor of 50×100. At the minimum size of 400×360 this gives
  // (70, 10, 310, 280).
  return QRectF(70, 10, std::max(50.0, width() - 90.0), std::max(100.0, height() - 80.0));
}

// Lists x in metres, then the minimum and maximum of each diagram that has data at that abscissa.
// Diagrams in their own unit get 1 decimal and the rescaled deflection gets 2.
QString DiagrammiQt::ValoriIn(double x) const {
  if (!r_) {
    return {};
  }
  const TInviluppi &v = r_->inviluppi;
  QString t = QString("x = %1 m").arg(Num(x, 3));
  for (const Diagramma &d : Diagrammi(v)) {
    if (d.min->empty()) {
      continue;
    }
    t += QString("   %1: %2 … %3 %4")
             .arg(d.sigla)
             .arg(Num(ValoreA(v.x, *d.min, x) * d.scala, d.scala == 1 ? 1 : 2))
             .arg(Num(ValoreA(v.x, *d.max, x) * d.scala, d.scala == 1 ? 1 : 2))
             .arg(d.unita);
  }
  return t;
}

void DiagrammiQt::paintEvent(QPaintEvent *) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  // Without results, abscissae or a positive length there is nothing to scale against, so only a
  // message is drawn.
  if (!r_ || r_->inviluppi.x.empty() || r_->l <= 0) {
    g.setPen(QColor("#5a6b7b"));
    g.drawText(rect(), Qt::AlignCenter,
               "I diagrammi delle sollecitazioni saranno disponibili dopo il calcolo.");
    return;
  }
  const TInviluppi &v = r_->inviluppi;
  const QRectF area = AreaGrafici();
  const double l = r_->l;
  const auto X = [&](double x) { return area.left() + x / l * area.width(); };
  const auto diagrammi = Diagrammi(v);
  // The chart area is split into equal bands, one per diagram. With an area 280 px high, each of
  // the four bands is 70 px.
  const double h = area.height() / diagrammi.size();
  QFont piccolo = font();
  piccolo.setPointSizeF(piccolo.pointSizeF() * 0.85);
  for (std::size_t k = 0; k < diagrammi.size(); ++k) {
    const Diagramma &d = diagrammi[k];
    const QRectF banda(area.left(), area.top() + k * h, area.width(), h);
    g.setPen(Qt::black);
    g.setFont(piccolo);
    g.drawText(QRectF(banda.left(), banda.top(), banda.width(), 14), Qt::AlignLeft,
               QString("%1 [%2]").arg(d.titolo, d.unita));
    const QRectF grafico = banda.adjusted(0, 16, 0, -4);
    if (d.min->empty()) {
      g.setPen(QColor("#8a98a6"));
      g.drawText(grafico, Qt::AlignCenter, "Nessuna combinazione di questa famiglia");
      continue;
    }
    // The range starts at 0, so the zero axis always falls inside the band.
    double lo = 0, hi = 0;
    for (double y : *d.min) {
      lo = std::min(lo, y * d.scala);
      hi = std::max(hi, y * d.scala);
    }
    for (double y : *d.max) {
      lo = std::min(lo, y * d.scala);
      hi = std::max(hi, y * d.scala);
    }
    // A flat diagram would give a zero range and a division by zero in Y, so it gets a range of
    // one unit instead.
    if (hi - lo < 1e-12) {
      hi = lo + 1;
    }
    // Maps a value into the band, flipping direction for diagrams drawn downwards. For example,
    // with lo = −10 and hi = 30, the value 0 gives t = 0.25, which is a quarter of the height up
    // from the bottom, or down from the top when giu is set.
    const auto Y = [&](double y) {
      const double t = (y * d.scala - lo) / (hi - lo);
      return d.giu ? grafico.top() + t * grafico.height() : grafico.bottom() - t * grafico.height();
    };
    // Axis, then the envelope filled between its two lines.
    g.setPen(QPen(QColor("#9aa5b1"), 1));
    g.drawLine(QPointF(grafico.left(), Y(0)), QPointF(grafico.right(), Y(0)));
    // The outline runs along the maximum from left to right and back along the minimum, closing
    // the shaded envelope between them.
    QPolygonF fascia;
    for (std::size_t i = 0; i < v.x.size(); ++i) {
      fascia << QPointF(X(v.x[i]), Y((*d.max)[i]));
    }
    for (std::size_t i = v.x.size(); i-- > 0;) {
      fascia << QPointF(X(v.x[i]), Y((*d.min)[i]));
    }
    QColor riempi = d.colore;
    riempi.setAlpha(40);
    g.setBrush(riempi);
    g.setPen(QPen(d.colore, 1.5));
    g.drawPolygon(fascia);
    g.setBrush(Qt::NoBrush);
    // Scale at the left.
    g.setPen(Qt::black);
    // The top label shows the value mapped to the top edge, which is lo when positives point
    // downwards and hi otherwise. The bottom label shows the opposite end.
    g.drawText(QRectF(0, grafico.top() - 6, area.left() - 6, 12), Qt::AlignRight,
               Num(d.giu ? lo : hi, 1));
    g.drawText(QRectF(0, grafico.bottom() - 6, area.left() - 6, 12), Qt::AlignRight,
               Num(d.giu ? hi : lo, 1));
  }
  // The beam and its supports beneath, with the governing points of the checks.
  const double yb = area.bottom() + 18;
  g.setPen(QPen(QColor("#6b4f2a"), 1));
  g.setBrush(QColor("#e8cfa0"));
  g.drawRect(QRectF(X(0), yb - 5, X(l) - X(0), 10));
  g.setBrush(QColor("#5a6b7b"));
  // A support triangle is drawn at each end of the beam, x = 0 and x = l.
  for (double x : {0.0, l}) {
    QPolygonF t;
    t << QPointF(X(x), yb + 5) << QPointF(X(x) - 7, yb + 17) << QPointF(X(x) + 7, yb + 17);
    g.drawPolygon(t);
  }
  g.setBrush(QColor("#c0392b"));
  g.setPen(Qt::NoPen);
  for (const TRigaVerifica &riga : r_->righe) {
    // Governing points whose abscissa lies outside the beam are not drawn.
    if (riga.ascissa >= 0 && riga.ascissa <= l) {
      g.drawEllipse(QPointF(X(riga.ascissa), yb), 3.5, 3.5);
    }
  }
  g.setPen(Qt::black);
  g.setFont(piccolo);
  g.drawText(QRectF(X(0), yb + 20, X(l) - X(0), 14), Qt::AlignCenter,
             QString("L = %1 m   ● punti determinanti delle verifiche").arg(Num(l, 3)));
  // The pointer's abscissa.
  if (x_) {
    g.setPen(QPen(QColor("#333333"), 1, Qt::DashLine));
    g.drawLine(QPointF(X(*x_), area.top()), QPointF(X(*x_), yb));
    g.drawText(QRectF(area.left(), height() - 18, area.width(), 16), Qt::AlignLeft, cursore_);
  }
}

void DiagrammiQt::mouseMoveEvent(QMouseEvent *e) {
  if (!r_ || r_->l <= 0) {
    return;
  }
  const QRectF area = AreaGrafici();
  const double px = e->position().x();
  if (px < area.left() || px > area.right()) {
    x_.reset();
    cursore_.clear();
  } else {
    // Inverse of X in paintEvent. With the left edge at 70 px, a width of 310 px and l = 5 m, px =
    // 225 gives (155/310)·5 = 2.5 m.
    x_ = (px - area.left()) / area.width() * r_->l;
    cursore_ = ValoriIn(*x_);
    // The governing point under the pointer names its check.
    for (const TRigaVerifica &riga : r_->righe) {
      // The distance is measured in pixels, with a 4 px tolerance, so the hit zone stays the same
      // on screen for any beam length. Only the first matching check is named.
      if (std::abs((riga.ascissa - *x_) / r_->l * area.width()) < 4) {
        cursore_ += "   — " + Q(riga.titolo);
        break;
      }
    }
  }
  setToolTip(cursore_);
  update();
}

// Leaving the widget removes the dashed line and the readout.
void DiagrammiQt::leaveEvent(QEvent *) {
  x_.reset();
  cursore_.clear();
  update();
}

} // namespace borvak::gui
