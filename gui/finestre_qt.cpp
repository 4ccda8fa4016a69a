/*
 * Builds the program's secondary Qt dialogs and the functions that show them modally. Each dialog
 * derives from DialogoBorvak, which stacks a title band over an empty body widget that the
 * subclass fills through Corpo(). The dialogs with logic (start screen, program settings, company
 * data, contacts) own a ui presenter. Button and edit signals go to that presenter, and the dialog
 * reads its `chiusa` flag afterwards to decide whether to really close, so a refused confirm or
 * cancel leaves the window open. The Mostra* functions build a dialog on the stack and block in
 * exec(). CreaFinestrePerSchermate builds one of each without showing it.
 */
#include "gui/finestre_qt.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/aspetto.h"
#include "ui/elenco_viti.h"

namespace borvak::gui {

DialogoBorvak::DialogoBorvak(QWidget *padre, const QString &titolo, const QString &intestazione,
                             const QString &sottotitolo)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(titolo);
  setWindowIcon(IconaProgramma());
  auto *layout = new QVBoxLayout(this);
  // Zero margins and spacing let the title band span the whole width; each subclass sets its own
  // margins on the body layout.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FasciaTitolo(intestazione, this, sottotitolo));
  corpo_ = new QWidget(this);
  // The stretch factor of 1 gives the body all height left over after the title band.
  layout->addWidget(corpo_, 1);
}

namespace {

/// A semi-transparent window while another is open over it.
struct Velato {
  // RAII guard: the window is dimmed to 60% opacity for the guard's lifetime and restored to full
  // opacity when it is destroyed, including when the wrapped call throws.
  explicit Velato(QWidget *w) : w_(w) { w_->setWindowOpacity(0.6); }
  ~Velato() { w_->setWindowOpacity(1.0); }
  QWidget *w_;
};

// Adds a button with the given role to the box and gives it an object name, so tests can find it
// by that name.
QPushButton *PulsanteDialogo(QDialogButtonBox *box, const QString &testo,
                             QDialogButtonBox::ButtonRole ruolo, const char *nome) {
  auto *b = box->addButton(testo, ruolo);
  b->setObjectName(nome);
  return b;
}

} // namespace

// ---------------------------------------------------------------- start screen

FinestraAvvio::FinestraAvvio(QWidget *padre, const ui::Contesto &ctx,
                             ui::IFinestraMessaggi &messaggi,
                             std::function<std::optional<std::filesystem::path>()> dialogoApri,
                             std::function<void()> impostazioni)
    : DialogoBorvak(padre, "Borvak", "Borvak",
                    "Travi in legno secondo NTC 2008 ed EN 1995-1-1 / 1-2"),
      presenter_(ctx, messaggi, std::move(dialogoApri), {}) {
  setObjectName("finestraAvvio");
  // Every widget below is parented to the body, so the base class layout positions the whole page
  // under the title band.
  auto *pagina = new QVBoxLayout(Corpo());
  pagina->setContentsMargins(20, 16, 20, 16);
  pagina->setSpacing(12);
  // The product picture, when the program has one.
  const QPixmap p = Immagine({"prodotto.png"});
  // A missing image gives a null pixmap, and then no picture row is added at all.
  if (!p.isNull()) {
    auto *figura = new QLabel(Corpo());
    figura->setObjectName("figuraAvvio");
    figura->setPixmap(p);
    figura->setAlignment(Qt::AlignHCenter);
    pagina->addWidget(figura);
  }
  auto *layout = new QHBoxLayout;
  layout->setSpacing(20);
  pagina->addLayout(layout, 1);

  auto *colonna = new QVBoxLayout;
  colonna->setSpacing(6);
  auto *nuovo = new QCommandLinkButton("Nuovo Progetto", "Crea nuovo progetto", Corpo());
  nuovo->setObjectName("avvioNuovo");
  auto *apri = new QCommandLinkButton("Apri Progetto...", "Carica progetto salvato", Corpo());
  apri->setObjectName("avvioApri");
  colonna->addWidget(nuovo);
  colonna->addWidget(apri);
  auto *destra = new QVBoxLayout;

  auto *gruppo = new QGroupBox("Apri Progetto recente:", Corpo());
  auto *lr = new QVBoxLayout(gruppo);
  lr->setSpacing(2);
  // With no recent projects the group shows a single disabled label instead of buttons.
  if (presenter_.NessunProgetto()) {
    auto *nessuno = new QLabel("Nessun progetto", gruppo);
    nessuno->setObjectName("nessunProgettoRecente");
    nessuno->setEnabled(false);
    lr->addWidget(nessuno);
  } else {
    const auto righe = presenter_.Righe();
    // Makes five buttons, named avvioRecente1 to avvioRecente5, from presenter rows 0 to 4; n
    // stays 1-based because the presenter's Recente() takes that number.
    for (int n = 1; n <= 5; ++n) {
      const auto &r = righe[static_cast<std::size_t>(n - 1)];
      auto *b = new QPushButton(SenzaMnemonici(Q(r.testo)), gruppo);
      b->setObjectName("avvioRecente" + QString::number(n));
      b->setFlat(true);
      b->setStyleSheet("text-align: left; padding: 3px 6px;");
      // Inactive rows still get a button, but it is disabled and has no tooltip; active rows show
      // the full stored path of the same slot from the configuration as tooltip.
      b->setEnabled(r.attiva);
      if (r.attiva) {
        b->setToolTip(Q(ctx.cfg.prj_recentproject[static_cast<std::size_t>(n - 1)]));
      }
      lr->addWidget(b);
      // Each action first informs the presenter and then calls Dopo(), which closes the dialog
      // only if the presenter marked itself closed.
      connect(b, &QPushButton::clicked, this, [this, n] {
        presenter_.Recente(n);
        Dopo();
      });
    }
  }
  destra->addWidget(gruppo);
  destra->addStretch(1);
  colonna->addStretch(1);

  auto *impostazioniB = new QPushButton(Icona("preferences-system", QStyle::SP_FileDialogInfoView),
                                        "Modifica le impostazioni del programma", Corpo());
  impostazioniB->setObjectName("avvioImpostazioni");
  auto *esci = new QCommandLinkButton("Chiudi Programma", "Esci dall'applicazione", Corpo());
  esci->setObjectName("avvioEsci");
  colonna->addWidget(esci);
  auto *basso = new QHBoxLayout;
  basso->addWidget(impostazioniB);
  basso->addStretch(1);
  destra->addLayout(basso);
  layout->addLayout(colonna, 1);
  layout->addLayout(destra, 1);

  connect(nuovo, &QPushButton::clicked, this, [this] {
    presenter_.Nuovo();
    Dopo();
  });
  connect(apri, &QPushButton::clicked, this, [this] {
    presenter_.Apri();
    Dopo();
  });
  connect(esci, &QPushButton::clicked, this, [this] {
    presenter_.Esci();
    Dopo();
  });
  connect(impostazioniB, &QPushButton::clicked, this, [this, impostazioni] {
    // An empty callback makes the settings button do nothing. Otherwise the start screen is dimmed
    // while the settings window is open.
    if (impostazioni) {
      Velato v(this);
      impostazioni();
    }
  });
  setMinimumWidth(560);
}

// Accepts only once the presenter reports itself closed, so an aborted open or a refused exit
// leaves the start screen showing.
void FinestraAvvio::Dopo() {
  if (presenter_.chiusa) {
    accept();
  }
}

// Escape and the title bar close button arrive here; the presenter is told first, and the dialog
// is then rejected without checking `chiusa`.
void FinestraAvvio::reject() {
  presenter_.Chiudi();
  QDialog::reject();
}

// ---------------------------------------------------------------- element type chooser

namespace {

class SceltaElemento : public DialogoBorvak {
public:
  SceltaElemento(QWidget *padre, const Cartelle &cartelle)
      : DialogoBorvak(padre, "Nuovo elemento", ui::kSelezionaElemento) {
    setObjectName("sceltaElemento");
    auto *layout = new QHBoxLayout(Corpo());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    // One tool button per entry of ui::kTipiElemento; its object name holds the numeric type, such
    // as tipo3 for type 3.
    for (const auto &voce : ui::kTipiElemento) {
      auto *b = new QToolButton(Corpo());
      b->setObjectName("tipo" + QString::number(voce.tipo));
      b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      b->setAutoRaise(true);
      QPixmap p = ImmagineFile(cartelle.imgElementi / voce.immagine);
      // Image lookup falls back twice: the listed file, then the same name with a .png extension,
      // then a standard file icon at 64×64.
      if (p.isNull()) {
        p = ImmagineFile(
            std::filesystem::path(cartelle.imgElementi / voce.immagine).replace_extension(".png"));
      }
      if (p.isNull()) {
        p = style()->standardIcon(QStyle::SP_FileIcon).pixmap(64, 64);
      }
      b->setIcon(QIcon(p));
      b->setIconSize(QSize(180, 120));
      b->setText(voce.didascalia);
      b->setMinimumSize(220, 170);
      layout->addWidget(b);
      // The type is copied into the lambda, so each button stores its own value in `tipo` before
      // accepting.
      connect(b, &QToolButton::clicked, this, [this, t = voce.tipo] {
        tipo = t;
        accept();
      });
    }
  }
  // Stays empty unless a type button was clicked.
  std::optional<int> tipo;
};

} // namespace

std::optional<int> ScegliTipoElemento(QWidget *padre, const Cartelle &cartelle) {
  SceltaElemento d(padre, cartelle);
  // Any exit other than a type button, such as Escape or closing the window, yields no type.
  if (d.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return d.tipo;
}

// ---------------------------------------------------------------- program settings

namespace {

class SettaggiProgramma : public DialogoBorvak {
public:
  SettaggiProgramma(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit)
      : DialogoBorvak(padre, "Valori di Default Globali", "Valori di Default Globali",
                      "Impostazioni generali del programma"),
        p_(ctx, kit.messaggi, kit.dialoghi) {
    setObjectName("settaggiProgramma");
    // The presenter loads its values before the fields are created, so the edits start from
    // p_.nome and p_.cartella.
    p_.Mostra();
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(20, 16, 20, 12);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    nome_ = new QLineEdit(Q(p_.nome), Corpo());
    nome_->setObjectName("nomeDefault");
    cartella_ = new QLineEdit(Q(p_.cartella), Corpo());
    cartella_->setObjectName("cartellaProgetti");
    cartella_->setMinimumWidth(360);
    auto *sfoglia = new QPushButton("Sfoglia...", Corpo());
    auto *riga = new QHBoxLayout;
    riga->addWidget(cartella_, 1);
    riga->addWidget(sfoglia);
    form->addRow("Nome Progetto default:", nome_);
    form->addRow("Cartella Progetti:", riga);
    layout->addLayout(form);
    layout->addStretch(1);
    auto *box = new QDialogButtonBox(Corpo());
    auto *conferma =
        PulsanteDialogo(box, "Conferma", QDialogButtonBox::AcceptRole, "pulsanteConferma");
    PulsanteDialogo(box, "Annulla", QDialogButtonBox::RejectRole, "pulsanteAnnulla");
    conferma->setDefault(true);
    layout->addWidget(box);
    // Clears the change flag once the fields are filled, so a dialog the user has not touched
    // counts as unmodified.
    p_.modificato = false;
    // textEdited fires only for user typing, not for setText, so each keystroke reaches the
    // presenter while programmatic updates do not loop back.
    connect(nome_, &QLineEdit::textEdited, this, [this](const QString &t) { p_.CambiaNome(S(t)); });
    connect(cartella_, &QLineEdit::textEdited, this,
            [this](const QString &t) { p_.CambiaCartella(S(t)); });
    connect(sfoglia, &QPushButton::clicked, this, [this] {
      p_.ScegliCartella();
      // The presenter already holds the chosen folder, and setText here does not emit textEdited,
      // so CambiaCartella is not called a second time.
      cartella_->setText(Q(p_.cartella));
    });
    // Conferma may refuse. It can then ask for focus on the folder field through fuocoCartella,
    // which is cleared once used, and the dialog stays open while `chiusa` is false.
    connect(box, &QDialogButtonBox::accepted, this, [this] {
      p_.Conferma();
      if (p_.fuocoCartella) {
        cartella_->setFocus();
        p_.fuocoCartella = false;
      }
      if (p_.chiusa) {
        QDialog::accept();
      }
    });
    connect(box, &QDialogButtonBox::rejected, this, [this] { reject(); });
    setMinimumWidth(620);
  }

protected:
  // Escape and the Annulla button both pass through Annulla(), which may keep the dialog open, for
  // example to ask about unsaved changes.
  void reject() override {
    p_.Annulla();
    if (p_.chiusa) {
      QDialog::reject();
    }
  }
  void closeEvent(QCloseEvent *e) override {
    p_.Annulla();
    // Ignoring the event keeps the window open when the presenter did not close.
    p_.chiusa ? e->accept() : e->ignore();
  }

private:
  ui::PresenterSettaggiProgramma p_;
  QLineEdit *nome_;
  QLineEdit *cartella_;
};

class DatiAzienda : public DialogoBorvak {
public:
  DatiAzienda(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit,
              std::function<std::optional<std::filesystem::path>()> dialogoImmagine)
      : DialogoBorvak(padre, "Valori di Default Globali", "Dati Azienda",
                      "Valori di default dei nuovi progetti"),
        p_(ctx, kit.messaggi, std::move(dialogoImmagine)) {
    setObjectName("datiAzienda");
    p_.Mostra();
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(20, 16, 20, 12);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // Each field writes straight into the presenter's own string, which is captured by reference,
    // and then calls Cambia(). The reference stays valid because p_ lives as long as this dialog
    // and its connections.
    auto campo = [&](const char *etichetta, std::string &valore) {
      auto *e = new QLineEdit(Q(valore), Corpo());
      e->setMinimumWidth(340);
      form->addRow(etichetta, e);
      connect(e, &QLineEdit::textEdited, this, [this, &valore](const QString &t) {
        valore = S(t);
        p_.Cambia();
      });
    };
    campo("Ditta Esecutrice:", p_.esecutrice);
    campo("Committente:", p_.committente);
    campo("Progettista:", p_.progettista);
    campo("Studio Progettazione:", p_.studio);
    logo_ = new QLabel(Corpo());
    logo_->setFixedSize(160, 90);
    logo_->setAlignment(Qt::AlignCenter);
    logo_->setStyleSheet("border: 1px solid #c5ced8; background: white;");
    auto *carica = new QPushButton("Carica", Corpo());
    auto *riga = new QHBoxLayout;
    riga->addWidget(logo_);
    riga->addWidget(carica, 0, Qt::AlignBottom);
    riga->addStretch(1);
    form->addRow("Logo Studio Prog.ne:", riga);
    layout->addLayout(form);
    auto *box = new QDialogButtonBox(Corpo());
    PulsanteDialogo(box, "Conferma", QDialogButtonBox::AcceptRole, "pulsanteConferma")
        ->setDefault(true);
    PulsanteDialogo(box, "Annulla", QDialogButtonBox::RejectRole, "pulsanteAnnulla");
    layout->addWidget(box);
    // Called before any load so the label shows either the stored logo or the placeholder text
    // from the start.
    MostraLogo();
    connect(carica, &QPushButton::clicked, this, [this] {
      p_.CaricaLogo();
      MostraLogo();
    });
    // Both buttons close only when the presenter sets `chiusa`; the Annulla button uses Annulla()
    // while Escape and reject() use ChiudiAltrimenti().
    connect(box, &QDialogButtonBox::accepted, this, [this] {
      p_.Conferma();
      if (p_.chiusa) {
        QDialog::accept();
      }
    });
    connect(box, &QDialogButtonBox::rejected, this, [this] {
      p_.Annulla();
      if (p_.chiusa) {
        QDialog::reject();
      }
    });
  }

protected:
  void reject() override {
    p_.ChiudiAltrimenti();
    if (p_.chiusa) {
      QDialog::reject();
    }
  }
  void closeEvent(QCloseEvent *e) override {
    p_.Annulla();
    p_.chiusa ? e->accept() : e->ignore();
  }

private:
  void MostraLogo() {
    QPixmap p;
    // Decoding is attempted only for non-empty data under 16 MiB (16u << 20 = 16,777,216 bytes),
    // which also keeps the size within the uint cast.
    if (!p_.logo.Vuota() && p_.logo.dati.size() < (16u << 20)) {
      p.loadFromData(p_.logo.dati.data(), static_cast<uint>(p_.logo.dati.size()));
    }
    // Bad or oversized data leaves p null and shows the placeholder text instead of an image.
    if (p.isNull()) {
      logo_->setText("(nessun logo)");
    } else {
      // Scaled to 156×86 so the image fits inside the 160×90 framed label, with its aspect ratio
      // kept.
      logo_->setPixmap(p.scaled(156, 86, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
  }
  ui::PresenterDatiAzienda p_;
  QLabel *logo_;
};

} // namespace

void MostraSettaggiProgramma(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit) {
  SettaggiProgramma d(padre, ctx, kit);
  d.exec();
}

void MostraDatiAzienda(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit,
                       std::function<std::optional<std::filesystem::path>()> dialogoImmagine) {
  DatiAzienda d(padre, ctx, kit, std::move(dialogoImmagine));
  d.exec();
}

// ---------------------------------------------------------------- settings hub

namespace {

class Impostazioni : public DialogoBorvak {
public:
  Impostazioni(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit,
               std::function<std::optional<std::filesystem::path>()> dialogoImmagine)
      : DialogoBorvak(padre, "Impostazioni", "Impostazioni",
                      "Valori di default, archivi dei materiali e dati sui carichi") {
    setObjectName("impostazioni");
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(10);
    // Creates a titled group box, appends it to the page and returns the box's inner layout, where
    // entries are added.
    auto gruppo = [&](const char *titolo) {
      auto *g = new QGroupBox(titolo, Corpo());
      auto *l = new QVBoxLayout(g);
      l->setSpacing(2);
      layout->addWidget(g);
      return l;
    };
    // Adds a flat, left-aligned entry button. With `vela` true, the hub is dimmed while the
    // action's nested dialog is open.
    auto voce = [&](QVBoxLayout *l, const char *testo, std::function<void()> azione,
                    bool vela = true) {
      auto *b = new QPushButton(testo, Corpo());
      b->setFlat(true);
      b->setStyleSheet("text-align: left; padding: 4px 8px;");
      l->addWidget(b);
      connect(b, &QPushButton::clicked, this, [this, azione, vela] {
        if (vela) {
          Velato v(this);
          azione();
        } else {
          azione();
        }
      });
    };
    auto *g1 = gruppo("Impostazioni dei valori di default...");
    // The program settings entry passes false, so the hub keeps full opacity while that dialog is
    // open.
    voce(
        g1, "Generici del programma...",
        [this, kit, &ctx] { MostraSettaggiProgramma(this, ctx, kit); }, false);
    voce(g1, "Dati geografici...", [this] { MostraSegnaposto(this, "Dati geografici"); });
    voce(g1, "Dati azienda...", [this, kit, &ctx, dialogoImmagine] {
      MostraDatiAzienda(this, ctx, kit, dialogoImmagine);
    });
    auto *g2 = gruppo("Gestione archivi dei materiali...");
    voce(g2, "Archivio connettori...", [this, &ctx] { MostraElencoViti(this, ctx); });
    voce(g2, "Archivio classi di legno...",
         [this] { MostraSegnaposto(this, "Archivio classi di legno"); });
    auto *g3 = gruppo("Impostazioni dei dati sui carichi...");
    voce(g3, "Combinazioni di gamma...",
         [this] { MostraSegnaposto(this, "Combinazioni di gamma"); });
    voce(g3, "Categorie di carico...", [this] { MostraSegnaposto(this, "Categorie di carico"); });
    auto *chiudi = new QPushButton("Chiudi impostazioni", Corpo());
    chiudi->setObjectName("chiudiImpostazioni");
    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(chiudi);
    layout->addLayout(riga);
    // The hub has no state of its own, so closing it simply accepts.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(460);
  }
};

} // namespace

void MostraImpostazioni(QWidget *padre, ui::Contesto &ctx, ui::Toolkit kit,
                        std::function<std::optional<std::filesystem::path>()> dialogoImmagine) {
  Impostazioni d(padre, ctx, kit, std::move(dialogoImmagine));
  d.exec();
}

// ---------------------------------------------------------------- connector list

namespace {

/// The connector table as a read-only grid model.
class ModelloViti : public QAbstractTableModel {
public:
  explicit ModelloViti(ui::ElencoViti elenco, QObject *padre)
      : QAbstractTableModel(padre), elenco_(std::move(elenco)) {}
  // A flat table: valid parent indexes have no children, so rows and columns are only counted for
  // the root.
  int rowCount(const QModelIndex &genitore = {}) const override {
    return genitore.isValid() ? 0 : static_cast<int>(elenco_.righe.size());
  }
  int columnCount(const QModelIndex &genitore = {}) const override {
    return genitore.isValid() ? 0 : static_cast<int>(std::size(ui::kColonneViti));
  }
  QVariant data(const QModelIndex &i, int ruolo) const override {
    if (!i.isValid()) {
      return {};
    }
    // The column's format decides alignment: text columns align left and every other format aligns
    // right.
    const auto formato = ui::kColonneViti[i.column()].formato;
    if (ruolo == Qt::DisplayRole) {
      return Q(
          elenco_.righe[static_cast<std::size_t>(i.row())][static_cast<std::size_t>(i.column())]);
    }
    if (ruolo == Qt::TextAlignmentRole) {
      return formato == ui::FormatoColonna::testo ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
  }
  QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override {
    // Only horizontal display headers come from ui::kColonneViti, bounds-checked against the
    // column count; all other requests fall back to the base class.
    if (ruolo == Qt::DisplayRole && o == Qt::Horizontal && sezione >= 0 &&
        sezione < columnCount()) {
      return QString(ui::kColonneViti[sezione].nome);
    }
    return QAbstractTableModel::headerData(sezione, o, ruolo);
  }
  Qt::ItemFlags flags(const QModelIndex &i) const override {
    // Cells are selectable but never editable.
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }
  const std::string &Errore() const { return elenco_.errore; }

private:
  ui::ElencoViti elenco_;
};

class ElencoVitiQt : public DialogoBorvak {
public:
  ElencoVitiQt(QWidget *padre, const ui::Contesto &ctx)
      : DialogoBorvak(padre, "Borvak - Elenco connettori", "Elenco connettori",
                      "Valori indicativi: verificarli con la Valutazione Tecnica Europea (ETA) "
                      "del produttore prima dell'uso") {
    setObjectName("elencoViti");
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(12, 12, 12, 12);
    // The model reads the file under the data folder using the context's separator, and it is
    // parented to the dialog, so it is destroyed with it.
    auto *modello = new ModelloViti(
        ui::LeggiElencoViti(ctx.cartelle.data / ui::kFileViti, ctx.separatore), this);
    // A read error is shown in red above the table, and the table is still added with whatever
    // rows were read.
    if (!modello->Errore().empty()) {
      auto *errore = new QLabel(Q(modello->Errore()), Corpo());
      errore->setObjectName("erroreViti");
      errore->setWordWrap(true);
      errore->setStyleSheet("color: #b03a2e;");
      layout->addWidget(errore);
    }
    auto *tabella = new QTableView(Corpo());
    tabella->setObjectName("tabellaViti");
    tabella->setModel(modello);
    tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabella->setSelectionMode(QAbstractItemView::SingleSelection);
    tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabella->setAlternatingRowColors(true);
    tabella->verticalHeader()->hide();
    tabella->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns are first sized to their contents while resizing is interactive, then the last
    // column stretches to fill the remaining width.
    tabella->resizeColumnsToContents();
    tabella->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(tabella, 1);
    auto *nota = new QLabel("Nk: resistenza a trazione caratteristica [kN]; Mk: momento di "
                            "snervamento caratteristico [N·m]; Vk: resistenza a taglio "
                            "caratteristica [kN]; sez: diametro [mm]; lun: lunghezza [mm]; "
                            "pz100: prezzo indicativo per 100 pezzi [€].",
                            Corpo());
    nota->setWordWrap(true);
    nota->setStyleSheet("color: #5a6b7b;");
    layout->addWidget(nota);
    resize(1220, 540);
  }
};

} // namespace

void MostraElencoViti(QWidget *padre, const ui::Contesto &ctx) {
  ElencoVitiQt d(padre, ctx);
  d.exec();
}

// ---------------------------------------------------------------- contacts, information

namespace {

class Contatti : public DialogoBorvak {
public:
  Contatti(QWidget *padre, const std::string &email, ui::Toolkit kit)
      : DialogoBorvak(padre, "Contatti", "Contatti"), p_(email, kit.messaggi, kit.documenti) {
    setObjectName("contatti");
    auto *layout = new QHBoxLayout(Corpo());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    auto *figura = new QLabel(Corpo());
    figura->setPixmap(IconaProgramma().pixmap(96, 96));
    layout->addWidget(figura, 0, Qt::AlignTop);
    auto *form = new QFormLayout;
    QLabel *indirizzo;
    // With no configured address the label is disabled text and not a link, so nothing can trigger
    // ScriviEmail.
    if (email.empty()) {
      indirizzo = new QLabel("(non configurato in questa installazione)", Corpo());
      indirizzo->setEnabled(false);
    } else {
      // The address is HTML-escaped before being placed in the rich-text link. The href is only
      // '#', so the click handler ignores it and asks the presenter to write the e-mail.
      indirizzo = new QLabel(QString("<a href='#'>%1</a>").arg(Q(email).toHtmlEscaped()), Corpo());
      connect(indirizzo, &QLabel::linkActivated, this, [this] { p_.ScriviEmail(); });
    }
    indirizzo->setObjectName("indirizzoEmail");
    form->addRow("E-mail assistenza:", indirizzo);
    layout->addLayout(form, 1);
    setMinimumWidth(460);
  }

private:
  ui::PresenterContatti p_;
};

class Informazioni : public DialogoBorvak {
public:
  explicit Informazioni(QWidget *padre) : DialogoBorvak(padre, "Informazioni", "Informazioni") {
    setObjectName("informazioni");
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto *figura = new QLabel(Corpo());
    const QPixmap p = Immagine({"prodotto.png"});
    // Falls back to the program icon at 96×96 when the product image is missing.
    figura->setPixmap(p.isNull() ? IconaProgramma().pixmap(96, 96) : p);
    figura->setAlignment(Qt::AlignHCenter);
    layout->addWidget(figura);
    auto *testo = new QLabel(
        QString("<p align='center'><b>Borvak</b> &mdash; %1</p>").arg(ui::kVersione), Corpo());
    testo->setObjectName("versione");
    layout->addWidget(testo);
  }
};

} // namespace

void MostraContatti(QWidget *padre, const std::string &email, ui::Toolkit kit) {
  Contatti d(padre, email, kit);
  d.exec();
}

void MostraInformazioni(QWidget *padre) {
  Informazioni d(padre);
  d.exec();
}

// A generic dialog that shows only a notice and a Chiudi button; the button's reject role is wired
// to close it.
void MostraSegnaposto(QWidget *padre, const QString &titolo) {
  DialogoBorvak d(padre, titolo, titolo);
  auto *layout = new QVBoxLayout(d.Corpo());
  layout->setContentsMargins(20, 20, 20, 12);
  layout->addWidget(new QLabel("Questa finestra sarà disponibile in una prossima versione di "
                               "Borvak.",
                               d.Corpo()));
  auto *box = new QDialogButtonBox(d.Corpo());
  PulsanteDialogo(box, "Chiudi", QDialogButtonBox::RejectRole, "pulsanteChiudi");
  QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  layout->addWidget(box);
  d.exec();
}

// Builds one instance of each dialog without showing it and pairs it with a short key. Each is
// created with new and parented to `padre`. Empty callbacks are passed where the constructors take
// them, so in these instances the buttons that depend on those callbacks do nothing.
std::vector<std::pair<QString, QWidget *>> CreaFinestrePerSchermate(QWidget *padre,
                                                                    ui::Contesto &ctx,
                                                                    ui::Toolkit kit,
                                                                    const std::string &email) {
  std::vector<std::pair<QString, QWidget *>> f;
  f.emplace_back("avvio", new FinestraAvvio(padre, ctx, kit.messaggi, {}, {}));
  f.emplace_back("scelta_elemento", new SceltaElemento(padre, ctx.cartelle));
  f.emplace_back("impostazioni", new Impostazioni(padre, ctx, kit, {}));
  f.emplace_back("settaggi_programma", new SettaggiProgramma(padre, ctx, kit));
  f.emplace_back("dati_azienda", new DatiAzienda(padre, ctx, kit, {}));
  f.emplace_back("elenco_connettori", new ElencoVitiQt(padre, ctx));
  f.emplace_back("contatti", new Contatti(padre, email, kit));
  f.emplace_back("informazioni", new Informazioni(padre));
  return f;
}

} // namespace borvak::gui
