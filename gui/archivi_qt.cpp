/*
 * Builds the archive editor windows for timber classes, load categories and partial-factor sets
 * over their presenters, and shows them modally. Crea picks the presenter by archive kind and
 * hands it a callback that runs the matching record dialog over the modal window in front.
 * CreaFinestra opens the presenter and wraps its standard and own lists as two grid sources plus a
 * set of command closures. FinestraArchivio sends its buttons and the clicks on the own grid to
 * those closures, and after each edit calls Aggiorna, which resets both models, selects the
 * current row again and refills the default list. The window holds the presenter through a shared
 * pointer, so the closures' references to it stay valid.
 */
#include "gui/archivi_qt.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "gui/archivi_dialoghi_qt.h"
#include "gui/aspetto.h"
#include "gui/finestre_qt.h"
#include "ui/archivio_categorie.h"
#include "ui/archivio_gamma.h"
#include "ui/archivio_legni.h"

namespace borvak::gui {

namespace {

/// The rows of a grid: how many, and the text of a cell.
struct SorgenteGriglia {
  QStringList colonne;
  // Asked each time the model needs its row count, so the grid follows the list's size at that
  // moment.
  std::function<int()> righe;
  // For the tick column only the comparison with "1" is used; the text itself is never shown.
  std::function<QString(int riga, int colonna)> cella;
  int colonnaSpunta = -1; ///< a column shown as a read-only tick box ("1" ticked)
  int colonneTesto = 1;   ///< the first columns hold texts (left), the others numbers (right)
  bool azioni = false;    ///< two more columns: the edit and the delete icon
};

/// A grid's model over a presenter's list; Aggiorna() after every change of the list.
class ModelloArchivio : public QAbstractTableModel {
public:
  // The two icons are built once per model and returned for every row of the action columns.
  ModelloArchivio(SorgenteGriglia s, QObject *padre)
      : QAbstractTableModel(padre), s_(std::move(s)),
        modifica_(Icona("document-edit", QStyle::SP_FileDialogDetailedView)),
        elimina_(Icona("edit-delete", QStyle::SP_TrashIcon)) {}

  // The action columns follow the data columns: with 4 headers, edit is column 4 and delete column
  // 5. Without actions both are -1, which no valid index has.
  int ColonnaModifica() const { return s_.azioni ? static_cast<int>(s_.colonne.size()) : -1; }
  int ColonnaElimina() const { return s_.azioni ? static_cast<int>(s_.colonne.size()) + 1 : -1; }
  // Nothing is changed between the two calls: the rows are read through the source's closures, so
  // the reset only makes the views ask again for the row count and the cells.
  void Aggiorna() {
    beginResetModel();
    endResetModel();
  }

  // A flat table: a valid parent has no children.
  int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : s_.righe(); }
  int columnCount(const QModelIndex &p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(s_.colonne.size()) + (s_.azioni ? 2 : 0);
  }
  QVariant data(const QModelIndex &i, int ruolo) const override {
    if (!i.isValid()) {
      return {};
    }
    // Tested before the tick column and the texts, so cella is never asked for a column beyond the
    // headers.
    if (i.column() == ColonnaModifica() || i.column() == ColonnaElimina()) {
      if (ruolo == Qt::DecorationRole) {
        return i.column() == ColonnaModifica() ? modifica_ : elimina_;
      }
      if (ruolo == Qt::ToolTipRole) {
        return i.column() == ColonnaModifica() ? "Modifica" : "Elimina";
      }
      return {};
    }
    // With colonnaSpunta at -1 no column matches. No ItemIsUserCheckable flag is given, so the box
    // stays read-only.
    if (i.column() == s_.colonnaSpunta) {
      if (ruolo == Qt::CheckStateRole) {
        return s_.cella(i.row(), i.column()) == "1" ? Qt::Checked : Qt::Unchecked;
      }
      return {};
    }
    if (ruolo == Qt::DisplayRole) {
      return s_.cella(i.row(), i.column());
    }
    // Only data columns reach this test. With colonneTesto 2, columns 0 and 1 stay left-aligned
    // and the rest are right-aligned.
    if (ruolo == Qt::TextAlignmentRole && i.column() >= s_.colonneTesto) {
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
  }
  QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override {
    if (ruolo != Qt::DisplayRole) {
      return {};
    }
    if (o == Qt::Vertical) {
      // Rows are numbered from 1 in the vertical header.
      return sezione + 1;
    }
    // The two action columns have no header text.
    return sezione < s_.colonne.size() ? s_.colonne[sezione] : QString();
  }
  Qt::ItemFlags flags(const QModelIndex &i) const override {
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

private:
  SorgenteGriglia s_;
  QIcon modifica_, elimina_;
};

// Keeps the presenter's column order, converting each name with Q.
QStringList Colonne(const std::vector<std::string> &c) {
  QStringList l;
  for (const auto &s : c) {
    l << Q(s);
  }
  return l;
}

/// What an editor window asks of its presenter.
struct Comandi {
  std::function<void()> aggiungi;
  std::function<void(std::size_t)> modifica, elimina;
  /// Nothing while the window stays open; true for OK, false for Cancel.
  std::function<std::optional<bool>()> conferma;
  // Answers whether the window may close; reject() closes it only on true.
  std::function<bool()> annulla;
  // The own-grid row to select after each refresh, if any.
  std::function<std::optional<std::size_t>()> rigaCorrente;
  /// The default list (absent for the partial-factor editor).
  std::function<std::vector<std::string>()> elencoDefault;
  // An index into elencoDefault(); with none the list shows no entry.
  std::function<std::optional<std::size_t>()> defaultSelezionato;
  std::function<void(std::size_t)> scegliDefault;
};

/// The window of an archive editor: header, the two grids, the default list, the buttons.
class FinestraArchivio : public DialogoBorvak {
public:
  FinestraArchivio(QWidget *padre, ui::ModoArchivio modo, const QString &pannello,
                   SorgenteGriglia standard, SorgenteGriglia propri, Comandi comandi,
                   std::shared_ptr<void> presenter)
      : DialogoBorvak(padre, Q(ui::TitoloArchivio(modo)), pannello, Q(ui::TitoloArchivio(modo))),
        c_(std::move(comandi)), presenter_(std::move(presenter)) {
    setObjectName("finestraArchivio");
    // The theme colours are written as six zero-padded hex digits, so 0x00FF00 gives "#00ff00".
    // The ">" rule styles only the labels placed directly in the body, that is the two captions
    // and the default caption.
    const auto tema = ui::Tema(modo);
    Corpo()->setObjectName("corpoArchivio");
    Corpo()->setAttribute(Qt::WA_StyledBackground, true);
    Corpo()->setStyleSheet(QString("#corpoArchivio { background: #%1; }"
                                   "#corpoArchivio > QLabel { color: #%2; font-weight: bold; }")
                               .arg(tema.sfondo, 6, 16, QChar('0'))
                               .arg(tema.testo, 6, 16, QChar('0')));
    auto *layout = new QVBoxLayout(Corpo());
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);

    // The action columns go to the own grid only, whatever the sources asked for.
    standard.azioni = false;
    propri.azioni = true;
    // standard_ must be set before Griglia is called for it, because Griglia compares its model
    // with standard_ to pick a fixed height.
    standard_ = new ModelloArchivio(std::move(standard), this);
    propri_ = new ModelloArchivio(std::move(propri), this);
    layout->addWidget(new QLabel("Valori standard", Corpo()));
    vistaStandard_ = Griglia(standard_, "grigliaStandard");
    layout->addWidget(vistaStandard_);
    layout->addSpacing(6);
    layout->addWidget(new QLabel("Valori personalizzati", Corpo()));
    vistaPropri_ = Griglia(propri_, "grigliaPropri");
    // The stretch factor gives the own grid all the extra height.
    layout->addWidget(vistaPropri_, 1);

    auto *basso = new QHBoxLayout;
    // Empty for the partial-factor editor, so that window gets no default list.
    if (c_.elencoDefault) {
      basso->addWidget(new QLabel("Valore di default:", Corpo()));
      default_ = new QComboBox(Corpo());
      default_->setObjectName("elencoDefault");
      default_->setMinimumContentsLength(8);
      basso->addWidget(default_);
      // Only the user's choices count as a change of the default, not the refills.
      connect(default_, &QComboBox::activated, this, [this](int i) {
        // The guard keeps a negative index from turning into a huge size_t.
        if (i >= 0) {
          c_.scegliDefault(static_cast<std::size_t>(i));
        }
      });
    }
    basso->addStretch(1);
    auto *aggiungi =
        Pulsante("Aggiungi", "archivioAggiungi", Icona("list-add", QStyle::SP_FileDialogNewFolder));
    auto *conferma =
        Pulsante("Conferma", "archivioConferma", Icona("dialog-ok", QStyle::SP_DialogApplyButton));
    auto *annulla = Pulsante("Annulla", "archivioAnnulla",
                             Icona("dialog-cancel", QStyle::SP_DialogCancelButton));
    basso->addWidget(aggiungi);
    basso->addSpacing(16);
    basso->addWidget(conferma);
    basso->addWidget(annulla);
    layout->addLayout(basso);

    // The presenter adds the row, possibly through its record dialog; the grids are then
    // refreshed.
    connect(aggiungi, &QPushButton::clicked, this, [this] {
      c_.aggiungi();
      Aggiorna();
    });
    connect(conferma, &QPushButton::clicked, this, [this] {
      // An empty answer leaves the window open; otherwise the presenter's answer picks Accepted or
      // Rejected.
      if (const auto ok = c_.conferma()) {
        done(*ok ? QDialog::Accepted : QDialog::Rejected);
      }
    });
    // Goes through the reject() override, so the presenter can keep the window open.
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Only the two icon columns act on a single click; a click elsewhere returns before any
    // refresh.
    connect(vistaPropri_, &QTableView::clicked, this, [this](const QModelIndex &i) {
      const auto riga = static_cast<std::size_t>(i.row());
      if (i.column() == propri_->ColonnaModifica()) {
        c_.modifica(riga);
      } else if (i.column() == propri_->ColonnaElimina()) {
        c_.elimina(riga);
      } else {
        return;
      }
      Aggiorna();
    });
    // A double click on a row's values modifies it too.
    connect(vistaPropri_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
      // The own grid always has actions, so ColonnaModifica() is its header count and this test
      // admits the data columns only.
      if (i.column() < propri_->ColonnaModifica()) {
        c_.modifica(static_cast<std::size_t>(i.row()));
        Aggiorna();
      }
    });
    // First fill of the grids and of the default list.
    Aggiorna();
    resize(980, 560);
  }

  // Escape and the window's close button also come here, so the presenter can veto each way of
  // cancelling.
  void reject() override {
    if (c_.annulla()) {
      QDialog::reject();
    }
  }

private:
  QTableView *Griglia(ModelloArchivio *m, const char *nome) {
    auto *v = new QTableView(Corpo());
    v->setObjectName(nome);
    v->setModel(m);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(true);
    // The row height follows the font, with 8 pixels of room.
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 8);
    v->horizontalHeader()->setMinimumSectionSize(36);
    v->horizontalHeader()->setStretchLastSection(false);
    // Five rows of the standard grid visible, at least as many of the own one.
    const int alto = v->horizontalHeader()->sizeHint().height() +
                     5 * v->verticalHeader()->defaultSectionSize() + 2 * v->frameWidth() + 2;
    if (m == standard_) {
      v->setFixedHeight(alto);
    } else {
      v->setMinimumHeight(alto);
    }
    return v;
  }
  QPushButton *Pulsante(const QString &testo, const char *nome, const QIcon &icona) {
    auto *b = new QPushButton(icona, testo, Corpo());
    b->setObjectName(nome);
    return b;
  }
  // The models are reset before the row is selected, because a reset clears the view's selection.
  void Aggiorna() {
    standard_->Aggiorna();
    propri_->Aggiorna();
    for (auto *v : {vistaStandard_, vistaPropri_}) {
      v->resizeColumnsToContents();
    }
    if (const auto r = c_.rigaCorrente()) {
      vistaPropri_->selectRow(static_cast<int>(*r));
    }
    if (default_) {
      // clear() and addItem() do not emit activated, so refilling never tells the presenter of a
      // choice.
      default_->clear();
      for (const auto &n : c_.elencoDefault()) {
        default_->addItem(Q(n));
      }
      const auto s = c_.defaultSelezionato();
      // -1 leaves the list with no current entry.
      default_->setCurrentIndex(s ? static_cast<int>(*s) : -1);
    }
  }

  Comandi c_;
  ModelloArchivio *standard_ = nullptr;
  ModelloArchivio *propri_ = nullptr;
  QTableView *vistaStandard_ = nullptr;
  QTableView *vistaPropri_ = nullptr;
  QComboBox *default_ = nullptr;
  std::shared_ptr<void> presenter_; ///< the editor's presenter, kept as long as the window
};

// The closures hold e and lista by reference, so the grid reads the list as it is at each call.
// Both must outlive the model; the window keeps the presenter for this.
template <class Editore, class Record>
SorgenteGriglia Sorgente(const Editore &e, const std::vector<Record> &lista, int spunta,
                         int testi) {
  return {Colonne(Editore::Colonne()),
          [&lista] { return static_cast<int>(lista.size()); },
          [&e, &lista](int r, int c) {
            return Q(e.Cella(lista[static_cast<std::size_t>(r)], static_cast<std::size_t>(c)));
          },
          spunta,
          testi,
          false};
}

template <class Editore> Comandi ComandiDi(Editore &e) {
  Comandi c;
  c.aggiungi = [&e] { e.Aggiungi(); };
  c.modifica = [&e](std::size_t r) { e.Modifica(r); };
  c.elimina = [&e](std::size_t r) { e.Elimina(r); };
  // A false Conferma() keeps the window open; otherwise the presenter's esito tells OK from
  // Cancel.
  c.conferma = [&e]() -> std::optional<bool> {
    if (!e.Conferma()) {
      return std::nullopt;
    }
    return e.esito == ui::Esito::ok;
  };
  c.annulla = [&e] { return e.Annulla(); };
  c.rigaCorrente = [&e] { return e.rigaCorrente; };
  // Only editors with ElencoDefault() get the three default commands; the others leave them empty,
  // and the window then builds no list.
  if constexpr (requires { e.ElencoDefault(); }) {
    c.elencoDefault = [&e] { return e.ElencoDefault(); };
    c.defaultSelezionato = [&e] { return e.DefaultSelezionato(); };
    c.scegliDefault = [&e](std::size_t i) { e.ScegliDefault(i); };
  }
  return c;
}

// Calls must be paired: each true pushes a wait cursor on the application's override stack, and
// each false pops one.
void CursoreAttesa(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

/// A record dialog is shown over the editor, the modal window in front when it opens.
QWidget *Davanti() { return QApplication::activeModalWidget(); }

/// The window of an editor over its presenter, which it keeps.
template <class Editore>
FinestraArchivio *CreaFinestra(QWidget *padre, std::shared_ptr<Editore> e, const QString &pannello,
                               int spunta = -1, int testi = 1) {
  // Set before Apri(), so it is already in place during the opening.
  e->cursoreAttesa = CursoreAttesa;
  e->Apri();
  // The presenter is passed last as a shared pointer, and the window keeps it for as long as it
  // exists.
  return new FinestraArchivio(padre, e->Modo(), pannello,
                              Sorgente(*e, e->Standard(), spunta, testi),
                              Sorgente(*e, e->Propri(), spunta, testi), ComandiDi(*e), e);
}

FinestraArchivio *Crea(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi,
                       ui::Archivio archivio, ui::ModoArchivio modo) {
  switch (archivio) {
  case ui::Archivio::legni: {
    // Only a pointer to the folders is captured, so ctx must outlive the editor.
    const Cartelle *cartelle = &ctx.cartelle;
    return CreaFinestra(padre,
                        std::make_shared<ui::EditoreLegni>(ctx, messaggi, modo,
                                                           [cartelle](ui::DialogoLegno &d) {
                                                             // The record dialog lives only for this call, and
                                                             // exec() returns after the presenter closes it.
                                                             DialogoLegnoQt w(Davanti(), d,
                                                                              *cartelle);
                                                             w.exec();
                                                           }),
                        "Tipi di LEGNO");
  }
  case ui::Archivio::categorie:
    return CreaFinestra(padre,
                        std::make_shared<ui::EditoreCategorie>(ctx, messaggi, modo,
                                                               [](ui::DialogoCategoria &d) {
                                                                 DialogoCategoriaQt w(Davanti(), d);
                                                                 w.exec();
                                                               }),
                        "Categorie di CARICO", 5, 2);
  case ui::Archivio::gamma:
  // Any other value opens the partial-factor editor.
  default:
    return CreaFinestra(padre,
                        std::make_shared<ui::EditoreGamma>(ctx, messaggi, modo,
                                                           [](ui::DialogoGamma &d) {
                                                             DialogoGammaQt w(Davanti(), d);
                                                             w.exec();
                                                           }),
                        "Permutazioni GAMMA");
  }
}

} // namespace

// The window is deleted when exec() returns; only OK counts as true.
bool MostraArchivio(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi,
                    ui::Archivio archivio, ui::ModoArchivio modo) {
  std::unique_ptr<FinestraArchivio> f(Crea(padre, ctx, messaggi, archivio, modo));
  return f->exec() == QDialog::Accepted;
}

std::vector<std::pair<QString, QWidget *>>
CreaArchiviPerSchermate(QWidget *padre, const ui::Contesto &ctx, ui::IFinestraMessaggi &messaggi) {
  // The editors are shown over sample projects with one own entry of each kind, so that the
  // own grids show a row with its icons; the program's projects are not touched.
  struct Campione {
    // Declared before ctx so both projects are built before the context that refers to them.
    TProgetto corrente, modello;
    ui::Contesto ctx;
    explicit Campione(const ui::Contesto &c)
        : ctx{corrente, modello, c.cfg, c.cartelle, c.separatore} {
      // Both projects get the same sample entries.
      for (TProgetto *p : {&corrente, &modello}) {
        TLegno l;
        try {
          // The last class named GL28H in the standard table is copied, then renamed and given id
          // 100 so it appears as an own class.
          for (const auto &s : LeggiLegniStandard(c.cartelle.data)) {
            if (s.classe == "GL28H") {
              l = s;
            }
          }
        } catch (const std::exception &) {
          // A damaged table: the sample class keeps zeros.
        }
        l.classe = "GL28P";
        l.id = 100;
        p->legni = {l};
        p->psiper = {{"QM", "Macchinari in copertura", 0.7, 0.5, 0.3, true}};
        p->gammaper = {{"A1-P", 1.3, 1.5, 1.5, 1.0}};
        // The defaults come from the program's current project, so the default lists match it.
        p->defleg = c.corrente.defleg;
        p->defpsi = c.corrente.defpsi;
      }
    }
  };
  // Shared, so the sample outlives each window that reads it.
  auto campione = std::make_shared<Campione>(ctx);
  std::vector<std::pair<QString, QWidget *>> f;
  const std::tuple<const char *, ui::Archivio, ui::ModoArchivio> editori[] = {
      {"legni-editore", ui::Archivio::legni, ui::ModoArchivio::progetto},
      {"categorie-editore", ui::Archivio::categorie, ui::ModoArchivio::progetto},
      {"gamma-editore", ui::Archivio::gamma, ui::ModoArchivio::progetto},
      {"legni-editore-globale", ui::Archivio::legni, ui::ModoArchivio::globale}};
  for (const auto &[nome, archivio, modo] : editori) {
    auto *w = Crea(padre, campione->ctx, messaggi, archivio, modo);
    // The empty lambda holds a copy of campione until the window is destroyed, then lets it go
    // with the connection.
    QObject::connect(w, &QObject::destroyed, [campione] {});
    f.emplace_back(nome, w);
  }
  // The record dialogs get the program's own context, not the sample.
  for (auto &d : CreaDialoghiPerSchermate(padre, ctx, messaggi)) {
    f.push_back(std::move(d));
  }
  return f;
}

} // namespace borvak::gui
