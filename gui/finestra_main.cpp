/*
 * The program's main window, which builds its menus, toolbar, status bar and a two-page central
 * area and hands every user command to ui::PresenterMain. The presenter reports changes through
 * its `aggiornato` callback, and Aggiorna then re-reads the presenter and `ctx_.corrente` into the
 * widgets. The message, file-dialog and document services, and the secondary windows, come from
 * OpzioniMain when it supplies them and from Qt implementations otherwise. The calls run in this
 * order: construct, then Mostra restores the saved geometry, shows the window and defers the
 * opening of a file or the first activation. Closing asks the presenter unless `termina` has
 * already allowed it.
 */
#include "gui/finestra_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <clocale>

#include "gui/aspetto.h"
#include "gui/finestre_qt.h"

namespace borvak::gui {

namespace {

// The constructor also uses these as the first window size, and DimensioneMinima clamps them to
// the screen before they become the minimum.
constexpr int kLarghezzaMinima = 1024;
constexpr int kAltezzaMinima = 768;

/// The project light: the program's picture when there is one, else a drawn disc.
QPixmap Luce(bool completo) {
  // An empty pixmap means the picture was not found, and the drawn disc takes its place.
  QPixmap p = completo ? Immagine({"luce_progetto_completo.png"})
                       : Immagine({"luce_progetto_incompleto.png"});
  if (!p.isNull()) {
    return p;
  }
  // A 1.5 px pen centred on an ellipse from 1.5 to 14.5 reaches from 0.75 to 15.25, so the disc
  // fits the 16 px square without clipping.
  QPixmap disco(16, 16);
  disco.fill(Qt::transparent);
  QPainter g(&disco);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor("#ffffff"), 1.5));
  g.setBrush(QColor(completo ? "#2e9d4c" : "#d64541"));
  g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  return disco;
}

/// The minimum size, bound by the screen's available size.
QSize DimensioneMinima(const QWidget *w) {
  // An available screen area of 1366×728 gives 1024×728. With no screen at all, the size stays
  // 1024×768.
  QSize m(kLarghezzaMinima, kAltezzaMinima);
  if (const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
    m = m.boundedTo(s->availableGeometry().size());
  }
  return m;
}

// This label shows a value in the project panel: it is read-only, its text can be selected with
// the mouse, and long values wrap.
QLabel *Valore(QWidget *padre) {
  auto *l = new QLabel(padre);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setWordWrap(true);
  return l;
}

} // namespace

FinestraMain::FinestraMain(ui::Contesto ctx, OpzioniMain opzioni)
    : ctx_(ctx), opzioni_(std::move(opzioni)), messaggiQt_(this), dialoghiQt_(this) {
  // QApplication has set the process locale from the environment; the record files and the
  // printf-style formatting beneath them must keep "." whatever the user's language (under
  // it_IT a project read back would lose every decimal number). Qt's own number display goes
  // through QLocale and is not affected.
  std::setlocale(LC_NUMERIC, "C");
  setObjectName("finestraMain");
  setWindowTitle("Borvak");
  setWindowIcon(IconaProgramma());
  // The presenter gets the toolkit and windows built from `opzioni_`. Its callbacks are assigned
  // only after it exists, so it cannot reach Aggiorna while being built.
  presenter_ = std::make_unique<ui::PresenterMain>(ctx_, Kit(), Finestre());
  presenter_->aggiornato = [this] { Aggiorna(); };
  // Qt keeps override cursors on a stack, so each call with true must be matched by one with
  // false, or the wait cursor stays.
  presenter_->cursoreAttesa = [](bool on) {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
  // The presenter reads the current geometry through this callback when it needs to store it.
  presenter_->statoFinestra = [this] { return Posizione(); };
  // The flag lets closeEvent accept this close without asking RichiestaChiusura a second time.
  presenter_->termina = [this] {
    chiusuraConsentita_ = true;
    close();
  };

  CreaAzioni();

  // Page 0 is the "no project" message and page 1 the working area, and Aggiorna picks between
  // them with ProgettoAperto.
  pagine_ = new QStackedWidget(this);
  auto *vuota = new QLabel(pagine_);
  vuota->setObjectName("nessunProgetto");
  vuota->setAlignment(Qt::AlignCenter);
  vuota->setText("<p style='font-size:15pt; color:#5a6b7b'>Nessun progetto aperto</p>"
                 "<p style='color:#5a6b7b'>Creare un nuovo progetto (Ctrl+N) o aprirne uno "
                 "salvato (Ctrl+A).</p>");
  pagine_->addWidget(vuota);

  // The editor area sits on the left and the project and element panels are stacked on the right.
  // The elements panel takes the spare height because of its stretch of 1.
  auto *divisore = new QSplitter(Qt::Horizontal, pagine_);
  // Neither side can be collapsed, so the right column always keeps its 340 px minimum.
  divisore->setChildrenCollapsible(false);
  divisore->addWidget(CreaAreaEditor());
  auto *destra = new QWidget(divisore);
  auto *colonna = new QVBoxLayout(destra);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(8);
  colonna->addWidget(CreaPannelloProgetto());
  colonna->addWidget(CreaPannelloElementi(), 1);
  destra->setMinimumWidth(340);
  divisore->addWidget(destra);
  // When the window is resized, the extra width is shared 3:2. The initial split is 620 and 400
  // px.
  divisore->setStretchFactor(0, 3);
  divisore->setStretchFactor(1, 2);
  divisore->setSizes({620, 400});
  pagine_->addWidget(divisore);
  setCentralWidget(pagine_);

  // The fixed name sits at the left, the file path fills the middle, and the permanent label keeps
  // the modification state at the far right.
  auto *primo = new QLabel("Borvak", this);
  statusBar()->addWidget(primo);
  statoFile_ = new QLabel(this);
  statusBar()->addWidget(statoFile_, 1);
  statoModifiche_ = new QLabel(this);
  statusBar()->addPermanentWidget(statoModifiche_);

  setMinimumSize(DimensioneMinima(this));
  resize(kLarghezzaMinima, kAltezzaMinima);
  // This first call fills the widgets from the presenter's initial state.
  Aggiorna();
}

FinestraMain::~FinestraMain() = default;

// Each of the three services is the caller's substitute from OpzioniMain when one is set, else the
// window's own Qt member. The casts give both branches of each conditional the same interface
// reference type.
ui::Toolkit FinestraMain::Kit() {
  return ui::Toolkit{
      opzioni_.messaggi ? *opzioni_.messaggi : static_cast<ui::IFinestraMessaggi &>(messaggiQt_),
      opzioni_.dialoghi ? *opzioni_.dialoghi : static_cast<ui::IDialoghiFile &>(dialoghiQt_),
      opzioni_.documenti ? *opzioni_.documenti : static_cast<ui::IApriDocumenti &>(documentiQt_)};
}

// The function starts from the caller's substitutes and fills in only the callbacks left empty, so
// a substitute set in `opzioni_.sostituti` always wins.
ui::FinestreMain FinestraMain::Finestre() {
  ui::FinestreMain f = opzioni_.sostituti;
  if (!f.avvio) {
    f.avvio = [this] {
      // The start window runs modally: exec blocks until it closes, and then its choice goes back
      // to the presenter.
      FinestraAvvio avvio(
          this, ctx_, Kit().messaggi, [this] { return presenter_->DialogoApri(); },
          [this] {
            MostraImpostazioni(this, ctx_, Kit(), [this] { return presenter_->DialogoImmagine(); });
          });
      avvio.exec();
      return avvio.Scelta();
    };
  }
  if (!f.sceltaElemento) {
    f.sceltaElemento = [this] { return ScegliTipoElemento(this, ctx_.cartelle); };
  }
  if (!f.archivio) {
    f.archivio = [this](ui::Archivio a) {
      // The enum's integer value indexes this array, so the titles must stay in the order of the
      // ui::Archivio values.
      const char *titoli[] = {"Categorie di Carico", "Combinazioni di Gamma", "Database Legni"};
      MostraSegnaposto(this, titoli[static_cast<int>(a)]);
      // The placeholder changes nothing, so the callback reports false.
      return false;
    };
  }
  if (!f.contatti) {
    f.contatti = [this] { MostraContatti(this, opzioni_.email, Kit()); };
  }
  if (!f.informazioni) {
    f.informazioni = [this] { MostraInformazioni(this); };
  }
  return f;
}

void FinestraMain::CreaAzioni() {
  // The helper builds a window-owned action from a theme icon name with a QStyle fallback, and
  // gives it an object name so findChild can reach it.
  auto azione = [this](const QString &testo, const char *icona, QStyle::StandardPixmap riserva,
                       const char *nome) {
    auto *a = new QAction(Icona(icona, riserva), testo, this);
    a->setObjectName(nome);
    return a;
  };
  // The lambdas below hold this raw pointer. The window owns the presenter, and each connection
  // uses `this` as its context.
  auto *p = presenter_.get();
  azioneNuovo = azione("Nuovo Progetto", "document-new", QStyle::SP_FileIcon, "azioneNuovo");
  azioneNuovo->setShortcut(QKeySequence("Ctrl+N"));
  connect(azioneNuovo, &QAction::triggered, this, [p] { p->Nuovo(); });
  azioneApri =
      azione("Apri Progetto...", "document-open", QStyle::SP_DialogOpenButton, "azioneApri");
  // Ctrl+A, and the platform's own Open shortcut where it differs.
  QList<QKeySequence> apri{QKeySequence("Ctrl+A")};
  // Ctrl+A always comes first, and the platform's Open bindings follow without duplicates. Where
  // Open is Ctrl+O, for example, the list becomes Ctrl+A, Ctrl+O.
  for (const auto &k : QKeySequence::keyBindings(QKeySequence::Open)) {
    if (!apri.contains(k)) {
      apri << k;
    }
  }
  azioneApri->setShortcuts(apri);
  connect(azioneApri, &QAction::triggered, this, [p] { p->ApriConDialogo(); });
  azioneSalva = azione("Salva", "document-save", QStyle::SP_DialogSaveButton, "azioneSalva");
  azioneSalva->setShortcut(QKeySequence("Ctrl+S"));
  connect(azioneSalva, &QAction::triggered, this, [p] { p->Salva(); });
  azioneSalvaConNome = azione("Salva con nome...", "document-save-as", QStyle::SP_DialogSaveButton,
                              "azioneSalvaConNome");
  connect(azioneSalvaConNome, &QAction::triggered, this, [p] { p->SalvaConNome(); });
  azioneChiudi =
      azione("Chiudi Progetto", "window-close", QStyle::SP_DialogCloseButton, "azioneChiudi");
  connect(azioneChiudi, &QAction::triggered, this, [p] { p->ChiudiProgetto(); });
  azioneUscita = azione("Uscita", "application-exit", QStyle::SP_DialogCloseButton, "azioneUscita");
  connect(azioneUscita, &QAction::triggered, this, [p] { p->Uscita(); });

  QMenu *file = menuBar()->addMenu("&File");
  file->addAction(azioneNuovo);
  file->addAction(azioneApri);
  // The submenu is rebuilt each time it is about to show, so it lists the presenter's latest
  // entries.
  menuRecenti = file->addMenu("Progetti &Recenti...");
  menuRecenti->setObjectName("menuRecenti");
  connect(menuRecenti, &QMenu::aboutToShow, this, [this] { AggiornaRecenti(); });
  // This first build sets the submenu's contents and its enabled state before it is ever shown.
  AggiornaRecenti();
  file->addSeparator();
  file->addAction(azioneSalva);
  file->addAction(azioneSalvaConNome);
  file->addAction(azioneChiudi);
  file->addSeparator();
  file->addAction(azioneUscita);

  menuProgetto = menuBar()->addMenu("&Progetto");
  menuProgetto->setObjectName("menuProgetto");
  const std::pair<const char *, ui::Archivio> archivi[] = {
      {"Categorie di &Carico", ui::Archivio::categorie},
      {"Combinazioni di &Gamma", ui::Archivio::gamma},
      {"Database &Legni", ui::Archivio::legni}};
  // Each entry's archive value is copied into the lambda's own capture, so every action opens the
  // archive it was created for.
  for (const auto &[testo, archivio] : archivi) {
    connect(menuProgetto->addAction(testo), &QAction::triggered, this,
            [p, a = archivio] { p->ApriArchivio(a); });
  }

  QMenu *aiuto = menuBar()->addMenu("&Aiuto");
  connect(aiuto->addAction(Icona("help-contents", QStyle::SP_DialogHelpButton), "&Guida"),
          &QAction::triggered, this, [p] { p->Guida(); });
  azioneSitoWeb =
      aiuto->addAction(Icona("applications-internet", QStyle::SP_DriveNetIcon), "Visita sito &Web");
  // The entry is hidden when no website was configured. The address is read from `opzioni_` each
  // time the action is triggered.
  azioneSitoWeb->setVisible(!opzioni_.sitoWeb.empty());
  connect(azioneSitoWeb, &QAction::triggered, this,
          [this] { presenter_->SitoWeb(opzioni_.sitoWeb); });
  aiuto->addSeparator();
  connect(aiuto->addAction(Icona("mail-send", QStyle::SP_DialogYesButton), "&Contatti"),
          &QAction::triggered, this, [p] { p->Contatti(); });
  connect(aiuto->addAction(Icona("help-about", QStyle::SP_MessageBoxInformation), "&Informazioni"),
          &QAction::triggered, this, [p] { p->Informazioni(); });

  QToolBar *barra = addToolBar("Progetto");
  barra->setObjectName("barraStrumenti");
  barra->setMovable(false);
  barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  barra->setIconSize(QSize(24, 24));
  // These are the same QAction objects the File menu uses, so Aggiorna's enabling reaches both
  // places. The icon text and tooltip give the toolbar its longer labels.
  const std::pair<QAction *, const char *> voci[] = {
      {azioneNuovo, "Nuovo Progetto"},
      {azioneApri, "Apri Progetto"},
      {azioneSalva, "Salva Progetto"},
      {azioneSalvaConNome, "Salva Progetto con nome"},
      {azioneChiudi, "Chiudi Progetto"}};
  for (const auto &[a, testo] : voci) {
    a->setIconText(testo);
    a->setToolTip(testo);
    barra->addAction(a);
  }
}

// The one tab holds a placeholder label, and the tab's corner carries Applica and Chiudi. Aggiorna
// sets the tab's title, its text and whether the tabs are visible at all.
QWidget *FinestraMain::CreaAreaEditor() {
  areaEditor_ = new QWidget(this);
  auto *layout = new QVBoxLayout(areaEditor_);
  layout->setContentsMargins(8, 8, 0, 8);
  schede_ = new QTabWidget(areaEditor_);
  schede_->setObjectName("schedaEditor");
  auto *pagina = new QWidget(schede_);
  auto *lp = new QVBoxLayout(pagina);
  testoEditor_ = new QLabel(pagina);
  testoEditor_->setObjectName("segnapostoEditor");
  testoEditor_->setAlignment(Qt::AlignCenter);
  testoEditor_->setWordWrap(true);
  lp->addWidget(testoEditor_);
  schede_->addTab(pagina, QString());
  auto *comandi = new QWidget(schede_);
  auto *lc = new QHBoxLayout(comandi);
  lc->setContentsMargins(0, 0, 4, 2);
  pulsanteApplica =
      new QPushButton(Icona("dialog-ok-apply", QStyle::SP_DialogApplyButton), "Applica", comandi);
  pulsanteApplica->setObjectName("pulsanteApplica");
  pulsanteChiudiEditore =
      new QPushButton(Icona("window-close", QStyle::SP_DialogCloseButton), "Chiudi", comandi);
  pulsanteChiudiEditore->setObjectName("pulsanteChiudiEditore");
  lc->addWidget(pulsanteApplica);
  lc->addWidget(pulsanteChiudiEditore);
  schede_->setCornerWidget(comandi, Qt::TopRightCorner);
  layout->addWidget(schede_);
  auto *p = presenter_.get();
  connect(pulsanteApplica, &QPushButton::clicked, this, [p] { p->Applica(); });
  connect(pulsanteChiudiEditore, &QPushButton::clicked, this, [p] { p->ChiudiEditore(); });
  return areaEditor_;
}

QWidget *FinestraMain::CreaPannelloProgetto() {
  auto *pannello = new QWidget(this);
  pannello->setObjectName("pannelloProgetto");
  auto *layout = new QVBoxLayout(pannello);
  layout->setContentsMargins(0, 8, 8, 0);
  layout->setSpacing(0);
  auto *fascia = FasciaTitolo("Progetto", pannello);
  luce_ = new QLabel(fascia);
  luce_->setObjectName("luceProgetto");
  // This relies on FasciaTitolo giving the strip a QVBoxLayout. Turning that layout left-to-right
  // and adding a stretch pushes the light to the right end.
  auto *colonnaFascia = static_cast<QVBoxLayout *>(fascia->layout());
  colonnaFascia->setDirection(QBoxLayout::LeftToRight);
  colonnaFascia->addStretch(1);
  colonnaFascia->addWidget(luce_);
  layout->addWidget(fascia);

  auto *corpo = new QWidget(pannello);
  corpo->setObjectName("corpoProgetto");
  // A plain QWidget paints its style-sheet border only with this attribute set. Leaving out the
  // top border joins the body to the title strip above it.
  corpo->setAttribute(Qt::WA_StyledBackground, true);
  corpo->setStyleSheet("#corpoProgetto { border: 1px solid #c5ced8; border-top: none; }");
  auto *form = new QFormLayout(corpo);
  form->setLabelAlignment(Qt::AlignRight);
  form->setContentsMargins(12, 10, 12, 10);
  campoNome_ = Valore(corpo);
  QFont f = campoNome_->font();
  f.setBold(true);
  campoNome_->setFont(f);
  campoNumero_ = Valore(corpo);
  campoSezionale_ = Valore(corpo);
  campoAnno_ = Valore(corpo);
  campoData_ = Valore(corpo);
  // The description is read-only and limited to 64 px of height, so long texts scroll rather than
  // grow the panel.
  campoDescrizione_ = new QPlainTextEdit(corpo);
  campoDescrizione_->setReadOnly(true);
  campoDescrizione_->setMaximumHeight(64);
  form->addRow("Nome:", campoNome_);
  form->addRow("Numero:", campoNumero_);
  form->addRow("Sezionale:", campoSezionale_);
  form->addRow("Anno:", campoAnno_);
  form->addRow("Data progetto:", campoData_);
  form->addRow("Descrizione:", campoDescrizione_);
  auto *modifica =
      new QPushButton(Icona("document-edit", QStyle::SP_FileDialogDetailedView), "Modifica", corpo);
  modifica->setObjectName("pulsanteModifica");
  auto *riga = new QHBoxLayout;
  riga->addStretch(1);
  riga->addWidget(modifica);
  form->addRow(riga);
  layout->addWidget(corpo);
  auto *p = presenter_.get();
  connect(modifica, &QPushButton::clicked, this, [p] { p->ApriEditoreProgetto(); });
  return pannello;
}

QWidget *FinestraMain::CreaPannelloElementi() {
  auto *pannello = new QWidget(this);
  auto *layout = new QVBoxLayout(pannello);
  layout->setContentsMargins(0, 0, 8, 8);
  layout->setSpacing(0);
  layout->addWidget(FasciaTitolo("Elementi", pannello));
  auto *corpo = new QWidget(pannello);
  corpo->setObjectName("corpoElementi");
  corpo->setAttribute(Qt::WA_StyledBackground, true);
  corpo->setStyleSheet("#corpoElementi { border: 1px solid #c5ced8; border-top: none; }");
  auto *lc = new QVBoxLayout(corpo);
  lc->setContentsMargins(8, 8, 8, 8);
  auto *comandi = new QHBoxLayout;
  pulsanteNuovoElemento = new QPushButton(Icona("list-add", QStyle::SP_FileIcon), "Nuovo", corpo);
  pulsanteNuovoElemento->setObjectName("pulsanteNuovoElemento");
  pulsanteDuplica = new QPushButton(Icona("edit-copy", QStyle::SP_FileLinkIcon), "Duplica", corpo);
  pulsanteDuplica->setObjectName("pulsanteDuplica");
  pulsanteCancella = new QPushButton(Icona("edit-delete", QStyle::SP_TrashIcon), "Cancella", corpo);
  pulsanteCancella->setObjectName("pulsanteCancella");
  comandi->addWidget(pulsanteNuovoElemento);
  comandi->addWidget(pulsanteDuplica);
  comandi->addWidget(pulsanteCancella);
  comandi->addStretch(1);
  lc->addLayout(comandi);
  // The model belongs to the window. AggiornaElenco fills it, and the list view only displays it.
  modello = new QStandardItemModel(this);
  elenco = new QListView(corpo);
  elenco->setObjectName("elencoElementi");
  elenco->setModel(modello);
  elenco->setIconSize(QSize(96, 64));
  elenco->setSpacing(1);
  elenco->setUniformItemSizes(true);
  elenco->setWordWrap(true);
  elenco->setEditTriggers(QAbstractItemView::NoEditTriggers);
  elenco->setSelectionMode(QAbstractItemView::SingleSelection);
  // The list never takes keyboard focus, so every command reaches it through the mouse.
  elenco->setFocusPolicy(Qt::NoFocus); // the list ignores keys
  elenco->setContextMenuPolicy(Qt::CustomContextMenu);
  lc->addWidget(elenco, 1);
  layout->addWidget(corpo, 1);

  auto *p = presenter_.get();
  connect(pulsanteNuovoElemento, &QPushButton::clicked, this, [p] { p->NuovoElemento(); });
  connect(pulsanteDuplica, &QPushButton::clicked, this, [p] { p->DuplicaElemento(); });
  connect(pulsanteCancella, &QPushButton::clicked, this, [p] { p->EliminaElemento(); });
  // The row is selected before it is opened, so the presenter knows the current row when the
  // editor opens.
  connect(elenco, &QListView::clicked, this, [p](const QModelIndex &i) {
    p->SelezionaRiga(static_cast<std::size_t>(i.row()));
    p->ApriElemento(static_cast<std::size_t>(i.row()));
  });
  connect(elenco, &QListView::customContextMenuRequested, this,
          [this](const QPoint &pos) { MenuRiga(pos); });
  return pannello;
}

void FinestraMain::MenuRiga(const QPoint &pos) {
  // A right click outside every row shows no menu.
  const QModelIndex i = elenco->indexAt(pos);
  if (!i.isValid()) {
    return;
  }
  const auto riga = static_cast<std::size_t>(i.row());
  // Selecting the row first makes DuplicaCancellaAttivi answer for the row under the pointer.
  presenter_->SelezionaRiga(riga);
  QMenu menu(this);
  auto *p = presenter_.get();
  connect(menu.addAction("Apri"), &QAction::triggered, this, [p, riga] { p->ApriElemento(riga); });
  auto *duplica = menu.addAction("Duplica");
  auto *cancella = menu.addAction("Cancella");
  duplica->setEnabled(p->DuplicaCancellaAttivi());
  cancella->setEnabled(p->DuplicaCancellaAttivi());
  connect(duplica, &QAction::triggered, this, [p] { p->DuplicaElemento(); });
  connect(cancella, &QAction::triggered, this, [p] { p->EliminaElemento(); });
  // The list is a scroll area, so the position arrives in viewport coordinates and is mapped from
  // the viewport. The menu runs modally here.
  menu.exec(elenco->viewport()->mapToGlobal(pos));
}

void FinestraMain::AggiornaRecenti() {
  // The menu is emptied first so that repeated shows never pile up entries. Each action is named
  // "recente" followed by its number.
  menuRecenti->clear();
  const auto voci = presenter_->VociRecenti();
  for (const auto &[n, testo] : voci) {
    auto *a = menuRecenti->addAction(SenzaMnemonici(Q(testo)));
    a->setObjectName("recente" + QString::number(n));
    connect(a, &QAction::triggered, this, [this, n = n] { presenter_->ApriRecente(n); });
  }
  // With no recent projects the submenu is disabled.
  menuRecenti->setEnabled(!voci.empty());
}

void FinestraMain::AggiornaElenco() {
  const auto righe = presenter_->Righe();
  // The model is rebuilt only when the count, or any row's name, description or type, differs from
  // the cached `righe_`, so ordinary updates do not reload every picture.
  bool uguali = righe.size() == righe_.size();
  for (std::size_t i = 0; uguali && i < righe.size(); ++i) {
    uguali = righe[i].nome == righe_[i].nome && righe[i].descrizione == righe_[i].descrizione &&
             righe[i].tipo == righe_[i].tipo;
  }
  if (!uguali) {
    modello->clear();
    for (const auto &r : righe) {
      // The picture is looked up in three steps: the file as given, then the same path with a .png
      // extension (a "trave.bmp" would be looked up as "trave.png"), then the style's generic file
      // icon at 48 px.
      QPixmap figura = ImmagineFile(r.immagine);
      if (figura.isNull()) {
        figura = ImmagineFile(std::filesystem::path(r.immagine).replace_extension(".png"));
      }
      if (figura.isNull()) {
        figura = style()->standardIcon(QStyle::SP_FileIcon).pixmap(48, 48);
      }
      auto *item = new QStandardItem(QIcon(figura), Q(r.nome) + "\n" + Q(r.descrizione));
      item->setToolTip(Q(r.descrizione));
      // A height of 66 px fits the 64 px icon size set on the list, with uniform item sizes.
      item->setSizeHint(QSize(0, 66));
      modello->appendRow(item);
    }
    righe_ = righe;
  }
  // The list is hidden when the project has no elements.
  elenco->setVisible(!righe.empty());
  const auto sel = presenter_->RigaSelezionata();
  // A selection that lies past the model's rows is treated as no selection.
  if (sel && static_cast<int>(*sel) < modello->rowCount()) {
    elenco->setCurrentIndex(modello->index(static_cast<int>(*sel), 0));
  } else {
    elenco->clearSelection();
  }
}

void FinestraMain::Aggiorna() {
  // The guard skips calls that arrive before the presenter and the actions exist.
  if (!presenter_ || !azioneSalva) {
    return;
  }
  auto &p = *presenter_;
  setWindowTitle(Q(p.Titolo()));
  const bool aperto = p.ProgettoAperto();
  pagine_->setCurrentIndex(aperto ? 1 : 0);
  azioneSalva->setEnabled(p.VociFileAttive());
  azioneSalvaConNome->setEnabled(p.VociFileAttive());
  azioneChiudi->setEnabled(p.VociFileAttive());
  menuProgetto->setEnabled(p.MenuProgettoAttivo());
  // The hint appears only when a project is open but the menu is disabled. The tooltip copies the
  // status tip, so both are empty otherwise.
  menuProgetto->menuAction()->setStatusTip(
      aperto && !p.MenuProgettoAttivo() ? ui::kSuggerimentoMenuProgetto : "");
  menuProgetto->menuAction()->setToolTip(menuProgetto->menuAction()->statusTip());

  const TProgetto &prj = ctx_.corrente;
  campoNome_->setText(Q(prj.nome));
  campoNumero_->setText(Q(prj.numero));
  campoSezionale_->setText(Q(prj.sezionale));
  campoAnno_->setText(QString::number(prj.anno));
  campoData_->setText(Q(prj.dataprogetto));
  QStringList righe;
  for (const auto &r : prj.descrizione) {
    righe << Q(r);
  }
  // The text is reset only when it really changed, because setPlainText would move the view back
  // to the top.
  if (campoDescrizione_->toPlainText() != righe.join('\n')) {
    campoDescrizione_->setPlainText(righe.join('\n'));
  }
  luce_->setPixmap(Luce(p.ProgettoCompleto()));
  luce_->setToolTip(p.ProgettoCompleto() ? "Dati del progetto completi"
                                         : "Mancano nome, numero, sezionale o data del progetto");

  AggiornaElenco();
  pulsanteNuovoElemento->setEnabled(aperto);
  pulsanteDuplica->setEnabled(p.DuplicaCancellaAttivi());
  pulsanteCancella->setEnabled(p.DuplicaCancellaAttivi());

  const ui::IEditore *editore = p.Editore();
  // With no editor open, the whole tab area is hidden.
  schede_->setVisible(editore != nullptr);
  if (editore) {
    schede_->setTabText(0, SenzaMnemonici(Q(p.TitoloScheda())));
    const bool progetto = editore->Tipo() == ui::TipoEditore::progetto;
    // The tab title is HTML-escaped because it goes into rich text. The project editor gets a
    // fixed heading instead.
    testoEditor_->setText(
        QString("<p style='font-size:13pt'>%1</p><p style='color:#5a6b7b'>L'editor di questo "
                "%2 sarà disponibile in una prossima versione di Borvak.</p>")
            .arg(progetto ? "Dati del progetto"
                          : SenzaMnemonici(Q(p.TitoloScheda())).toHtmlEscaped(),
                 progetto ? "progetto" : "elemento"));
  }
  pulsanteApplica->setEnabled(p.ApplicaAttivo());

  statoFile_->setText(p.FileCorrente().empty() ? QString() : QP(p.FileCorrente()));
  // Pending changes take priority over the plain "modified" state.
  statoModifiche_->setText(p.ModificheInSospeso() ? "Modifiche da applicare"
                           : p.Modificato()       ? "Modificato"
                                                  : QString());
}

void FinestraMain::ApplicaPosizione(const TStatoFinestra &stato) {
  const QSize minima = DimensioneMinima(this);
  setMinimumSize(minima);
  // The saved size is raised to the minimum and then capped by the primary screen's available
  // area. For example, 800×600 with a 1024×768 minimum becomes 1024×768, and 3000×2000 on a
  // 1920×1040 area becomes 1920×1040.
  QRect r(0, 0, std::max(stato.larghezza, minima.width()),
          std::max(stato.altezza, minima.height()));
  const QScreen *schermo = QGuiApplication::primaryScreen();
  const QRect disponibile = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
  r.setSize(r.size().boundedTo(disponibile.size()).expandedTo(minima));
  if (stato.alto && stato.sinistra) {
    r.moveTo(*stato.sinistra, *stato.alto);
    // The saved place must still lie on a screen: a monitor may have gone since.
    bool visibile = false;
    for (const QScreen *s : QGuiApplication::screens()) {
      const QRect a = s->availableGeometry();
      // A screen accepts the saved place only if at least 100×50 px of the window overlap it and
      // the middle of the top edge lies on it, so the title bar can still be reached.
      if (a.intersected(r).width() >= 100 && a.intersected(r).height() >= 50 &&
          a.contains(QPoint(r.center().x(), r.top()))) {
        visibile = true;
        break;
      }
    }
    if (!visibile) {
      // Without a usable saved place, the window is centred on the primary screen.
      r.moveCenter(disponibile.center());
    }
  } else {
    r.moveCenter(disponibile.center());
  }
  resize(r.size());
  move(r.topLeft());
  // The window is maximised after its normal geometry is set, so leaving the maximised state
  // returns to that geometry.
  if (stato.massimizzata) {
    setWindowState(windowState() | Qt::WindowMaximized);
  }
}

TStatoFinestra FinestraMain::Posizione() const {
  TStatoFinestra s;
  // When maximised, the function reports the normal geometry, so the saved size is the one to
  // restore. The position comes from pos(), the same frame position that move() sets in
  // ApplicaPosizione.
  const QRect g = isMaximized() ? normalGeometry() : geometry();
  s.larghezza = g.width();
  s.altezza = g.height();
  s.alto = pos().y();
  s.sinistra = pos().x();
  s.massimizzata = isMaximized();
  return s;
}

void FinestraMain::Mostra(const std::optional<std::filesystem::path> &progetto) {
  // The saved geometry is applied before show, so the window appears in its place without a
  // visible jump.
  ApplicaPosizione(presenter_->Avvio());
  show();
  // Zero-delay deferral lets the window show and the event loop run before a project is opened or
  // the first-activation steps start. The path is captured by value.
  QTimer::singleShot(0, this, [this, progetto] {
    if (progetto) {
      presenter_->ApriFile(*progetto);
    } else {
      presenter_->PrimaAttivazione();
    }
  });
}

void FinestraMain::closeEvent(QCloseEvent *e) {
  // When closing was not already allowed, the presenter decides, and the close is ignored if it
  // refuses.
  if (chiusuraConsentita_ || presenter_->RichiestaChiusura()) {
    e->accept();
  } else {
    e->ignore();
  }
}

} // namespace borvak::gui
