/*
 * Builds the project data editor as a tab widget over PresenterEditProgetto, together with the
 * picture check and the factory that wires the presenter to the main window. As each input is
 * created it is recorded in Parti under its Campo. User edits reach the presenter through
 * CambiaTesto or the choice and command methods, and Aggiorna walks the same maps to push the
 * presenter's state back: texts, dates, lists, "!" marks, pictures, page and focus. The writes in
 * Aggiorna block signals or compare first, so a refresh never echoes back into the presenter.
 * Pictures are capped at kLatoMassimo pixels a side both when a file is checked and when stored
 * bytes are decoded.
 */
#include "gui/edit_progetto_qt.h"

#include <QBuffer>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

#include "gui/aspetto.h"
#include "gui/campi_qt.h"
#include "gui/finestre_sito_qt.h"

namespace borvak::gui {

namespace {

// The cap applies to width and height separately. It is checked against the size in the picture's
// header before decoding, so a small file that declares a huge picture is refused without being
// decoded.
constexpr int kLatoMassimo = 10000;

/// A picture decoded from its bytes, refused when larger than the cap.
QPixmap DaBytes(const TImmagine &immagine) {
  if (immagine.Vuota()) {
    return {};
  }
  QByteArray dati(reinterpret_cast<const char *>(immagine.dati.data()),
                  static_cast<qsizetype>(immagine.dati.size()));
  QBuffer buffer(&dati);
  QImageReader r(&buffer);
  // size() reads only the header. Here a size the reader cannot report refuses the picture,
  // whereas VerificaImmagine lets such a file through to a full read.
  const QSize s = r.size();
  if (!s.isValid() || s.width() > kLatoMassimo || s.height() > kLatoMassimo) {
    return {};
  }
  return QPixmap::fromImage(r.read());
}

} // namespace

std::optional<std::string> VerificaImmagine(const std::filesystem::path &file) {
  QImageReader r(QP(file));
  // canRead is false when no image format recognises the file.
  if (!r.canRead()) {
    return std::string("il file non è un'immagine leggibile");
  }
  const QSize s = r.size();
  // A size that the header does not report passes this test, and the full read below decides
  // instead.
  if (s.isValid() && (s.width() > kLatoMassimo || s.height() > kLatoMassimo)) {
    return "l'immagine supera " + std::to_string(kLatoMassimo) + " × " +
           std::to_string(kLatoMassimo) + " pixel";
  }
  // read() decodes the whole picture; a null result means damaged data, and the reader's
  // errorString becomes part of the reason.
  if (r.read().isNull()) {
    return "il file non è un'immagine leggibile (" + S(r.errorString()) + ")";
  }
  return std::nullopt;
}

std::unique_ptr<ui::PresenterEditProgetto> CreaEditoreProgetto(ui::AperturaEditore apertura,
                                                               ui::Contesto &ctx, ui::Toolkit kit,
                                                               ui::PresenterMain &main,
                                                               QWidget *finestra) {
  ui::ServiziEditoreProgetto s;
  // These lambdas hold main by reference, so the returned presenter must not outlive the main
  // presenter.
  s.dialogoImmagine = [&main] { return main.DialogoImmagine(); };
  s.verificaImmagine = VerificaImmagine;
  // The separator is copied by value so the snow and wind lambdas do not keep a reference to ctx.
  const char separatore = ctx.separatore;
  s.apriNeve = [&main, finestra, kit, separatore] {
    // ApriNeve calls back with the snow data, title and elements flag. The window opens in project
    // mode, parented to finestra, and reports through the kit's messages; apriVento below does the
    // same for wind.
    main.ApriNeve([&](TCNeve &neve, const std::string &titolo, bool elementi) {
      return MostraFinestraNeve(
          finestra, neve, {titolo, ui::ModoSito::progetto, elementi, separatore}, kit.messaggi);
    });
  };
  s.apriVento = [&main, finestra, kit, separatore] {
    main.ApriVento([&](TCVento &vento, const std::string &titolo, bool elementi) {
      return MostraFinestraVento(
          finestra, vento, {titolo, ui::ModoSito::progetto, elementi, separatore}, kit.messaggi);
    });
  };
  s.sincronizza = [&main] { main.Sincronizza(ui::Sincronizzazione::progetto); };
  auto e = std::make_unique<ui::PresenterEditProgetto>(ctx, kit, std::move(apertura), std::move(s));
  // The wait-cursor hook is set after construction, since the services struct does not carry it.
  e->cursoreAttesa = CursoreAttesa;
  return e;
}

// testi holds only line edits, which Aggiorna refreshes as text. widget holds every input and is
// used for focus and the red background. segni holds only the fields wrapped by conSegno, and only
// those are asked about in Mancante.
struct EditorProgettoQt::Parti {
  std::map<ui::PresenterEditProgetto::Campo, QLineEdit *> testi;
  std::map<ui::PresenterEditProgetto::Campo, QWidget *> widget;
  std::map<ui::PresenterEditProgetto::Campo, QLabel *> segni;
  QPlainTextEdit *descrizione = nullptr;
  QDateEdit *dataprogetto = nullptr, *datainiziolavori = nullptr;
  SceltaFiltrabile *regione = nullptr, *provincia = nullptr, *comune = nullptr;
  QLabel *logo = nullptr, *immagine = nullptr, *provinciaCalcolo = nullptr;
};

EditorProgettoQt::EditorProgettoQt(ui::PresenterEditProgetto &presenter, QWidget *padre)
    : QWidget(padre), p_(presenter), parti_(std::make_shared<Parti>()) {
  using C = ui::PresenterEditProgetto::Campo;
  setObjectName("editorProgetto");
  auto &parti = *parti_;
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pagine_ = new QTabWidget(this);
  pagine_->setObjectName("pagineProgetto");
  pagine_->setDocumentMode(true);
  layout->addWidget(pagine_);

  // Registers a line edit in testi and widget; a maximum of 0 leaves Qt's default length.
  const auto testo = [&](QWidget *padreW, C c, const char *nome, int massimo = 0) {
    auto *e = new QLineEdit(padreW);
    e->setObjectName(nome);
    if (massimo) {
      e->setMaxLength(massimo);
    }
    parti.testi[c] = e;
    parti.widget[c] = e;
    // textEdited fires only on user edits, not on setText, so refreshes from Aggiorna never reach
    // CambiaTesto.
    connect(e, &QLineEdit::textEdited, this,
            [this, c](const QString &t) { p_.CambiaTesto(c, S(t)); });
    return e;
  };
  // An input with the "!" of a required field.
  const auto conSegno = [&](QWidget *campo, C c) {
    // The wrapper takes the field's place under its parent, and the field is moved into it.
    auto *w = new QWidget(campo->parentWidget());
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    campo->setParent(w);
    // Narrow line edits, such as CampoNumero at 140 px, keep their width and a stretch after the
    // mark fills the row. Wider inputs, such as combos or line edits with no width limit, take the
    // stretch themselves, so the "!" always sits right beside the field.
    l->addWidget(campo, qobject_cast<QLineEdit *>(campo) && campo->maximumWidth() < 1000 ? 0 : 1);
    auto *s = SegnoErrore(w);
    QSizePolicy sp = s->sizePolicy();
    // The hidden mark keeps its space, so showing or hiding it does not shift the inputs.
    sp.setRetainSizeWhenHidden(true);
    s->setSizePolicy(sp);
    l->addWidget(s);
    if (campo->maximumWidth() < 1000) {
      l->addStretch(1);
    }
    parti.segni[c] = s;
    return w;
  };
  const auto data = [&](QWidget *padreW, C c, const char *nome) {
    auto *d = new QDateEdit(padreW);
    d->setObjectName(nome);
    d->setDisplayFormat("dd/MM/yy");
    d->setCalendarPopup(true);
    d->setMaximumWidth(120);
    // The range spans exactly 100 years, so each two-digit year in the dd/MM/yy format stands for
    // one year only.
    d->setDateRange(QDate(1970, 1, 1), QDate(2069, 12, 31));
    parti.widget[c] = d;
    // dateChanged also fires on setDate, which is why Aggiorna blocks signals while setting dates.
    // The date reaches the presenter as text through ScriviData, like the other fields.
    connect(d, &QDateEdit::dateChanged, this, [this, c](const QDate &q) {
      p_.CambiaTesto(c, ui::ScriviData({q.day(), q.month(), q.year()}));
    });
    return d;
  };
  // Builds the picture frame with Carica and Rimuovi buttons that call the given presenter
  // members. The frame's pointer is written through the reference into Parti, where Aggiorna finds
  // it.
  const auto immagine = [&](QWidget *padreW, QFormLayout *form, const char *etichetta,
                            QLabel *&vista, const char *nome,
                            void (ui::PresenterEditProgetto::*carica)(),
                            void (ui::PresenterEditProgetto::*rimuovi)()) {
    vista = new QLabel(padreW);
    vista->setObjectName(nome);
    // Aggiorna scales pictures to fit 146 × 80 inside this bordered frame.
    vista->setFixedSize(150, 84);
    vista->setAlignment(Qt::AlignCenter);
    vista->setStyleSheet("border: 1px solid #c5ced8; background: white; color: #8a96a3;");
    auto *c = new QPushButton("Carica", padreW);
    auto *r = new QPushButton("Rimuovi", padreW);
    auto *riga = new QHBoxLayout;
    riga->addWidget(vista);
    auto *comandi = new QVBoxLayout;
    comandi->addWidget(c);
    comandi->addWidget(r);
    comandi->addStretch(1);
    riga->addLayout(comandi);
    riga->addStretch(1);
    form->addRow(etichetta, riga);
    connect(c, &QPushButton::clicked, this, [this, carica] { (p_.*carica)(); });
    connect(r, &QPushButton::clicked, this, [this, rimuovi] { (p_.*rimuovi)(); });
  };

  // ---- Generale
  auto *scorri = new QScrollArea(pagine_);
  // A resizable widget makes the page follow the scroll area's width; scrolling happens only
  // vertically when the window is short.
  scorri->setWidgetResizable(true);
  scorri->setFrameShape(QFrame::NoFrame);
  auto *generale = new QWidget(scorri);
  scorri->setWidget(generale);
  auto *griglia = new QGridLayout(generale);
  griglia->setContentsMargins(10, 10, 10, 10);
  griglia->setHorizontalSpacing(18);

  auto *gProgetto = new QGroupBox("Progetto", generale);
  auto *f1 = new QFormLayout(gProgetto);
  f1->setLabelAlignment(Qt::AlignRight);
  // The project name is limited to 32 characters and carries the "!" mark.
  f1->addRow("Nome Progetto:", conSegno(testo(gProgetto, C::nome, "campoNome", 32), C::nome));
  auto *rigaNumero = new QHBoxLayout;
  rigaNumero->addWidget(testo(gProgetto, C::numero, "campoNumero"));
  rigaNumero->addWidget(new QLabel("Sezionale:", gProgetto));
  rigaNumero->addWidget(testo(gProgetto, C::sezionale, "campoSezionale"));
  f1->addRow("N.ro:", rigaNumero);
  auto *anno = testo(gProgetto, C::anno, "campoAnno", 4);
  // The validator accepts 0 to kAnnoMassimo, and the 4-character limit set above keeps the input
  // to four digits.
  anno->setValidator(new QIntValidator(0, ui::kAnnoMassimo, anno));
  anno->setToolTip("Anno del progetto (1900 - 2100); vuoto o 0: nessuno");
  anno->setMaximumWidth(80);
  parti.dataprogetto = data(gProgetto, C::dataprogetto, "campoDataProgetto");
  auto *rigaAnno = new QHBoxLayout;
  rigaAnno->addWidget(anno);
  rigaAnno->addWidget(new QLabel("Data Progetto:", gProgetto));
  rigaAnno->addWidget(parti.dataprogetto);
  rigaAnno->addStretch(1);
  f1->addRow("Anno:", rigaAnno);
  parti.descrizione = new QPlainTextEdit(gProgetto);
  parti.descrizione->setObjectName("campoDescrizione");
  parti.descrizione->setMaximumHeight(70);
  parti.widget[C::descrizione] = parti.descrizione;
  // QPlainTextEdit has no signal for user edits only: textChanged also fires on setPlainText, so
  // Aggiorna blocks it while writing.
  connect(parti.descrizione, &QPlainTextEdit::textChanged, this,
          [this] { p_.CambiaTesto(C::descrizione, S(parti_->descrizione->toPlainText())); });
  f1->addRow("Descrizione:", parti.descrizione);
  parti.datainiziolavori = data(gProgetto, C::datainiziolavori, "campoDataInizioLavori");
  f1->addRow("Data Inizio Lavori:", parti.datainiziolavori);
  f1->addRow("Autorizzazione:", testo(gProgetto, C::autorizzazione, "campoAutorizzazione"));
  f1->addRow("Protocollo:", testo(gProgetto, C::protocollo, "campoProtocollo"));
  griglia->addWidget(gProgetto, 0, 0);

  auto *gPersone = new QGroupBox("Soggetti", generale);
  auto *f2 = new QFormLayout(gPersone);
  f2->setLabelAlignment(Qt::AlignRight);
  f2->addRow("Proprietà Immobile:", testo(gPersone, C::proprieta, "campoProprieta"));
  f2->addRow("Ditta Esecutrice:", testo(gPersone, C::esecutrice, "campoEsecutrice"));
  f2->addRow("Committente:", testo(gPersone, C::committente, "campoCommittente"));
  f2->addRow("Progettista:", testo(gPersone, C::progettista, "campoProgettista"));
  f2->addRow("Studio Progettazione:", testo(gPersone, C::studio, "campoStudio"));
  griglia->addWidget(gPersone, 2, 0);

  auto *gLuogo = new QGroupBox("Ubicazione", generale);
  auto *f3 = new QFormLayout(gLuogo);
  f3->setLabelAlignment(Qt::AlignRight);
  parti.regione = new SceltaFiltrabile(gLuogo, "sceltaRegione");
  parti.provincia = new SceltaFiltrabile(gLuogo, "sceltaProvincia");
  parti.comune = new SceltaFiltrabile(gLuogo, "sceltaComune");
  parti.widget[C::regione] = parti.regione;
  parti.widget[C::provincia] = parti.provincia;
  parti.widget[C::comune] = parti.comune;
  // Only Regione and Provincia carry a mark; Comune is never highlighted as missing.
  f3->addRow("Regione:", conSegno(parti.regione, C::regione));
  f3->addRow("Provincia:", conSegno(parti.provincia, C::provincia));
  f3->addRow("Comune:", parti.comune);
  auto *rigaVia = new QHBoxLayout;
  rigaVia->addWidget(new QLabel("via/piazza", gLuogo));
  rigaVia->addWidget(testo(gLuogo, C::indirizzo, "campoIndirizzo"), 1);
  rigaVia->addWidget(new QLabel("n.", gLuogo));
  auto *civico = testo(gLuogo, C::numerocivico, "campoNumeroCivico");
  civico->setMaximumWidth(60);
  rigaVia->addWidget(civico);
  f3->addRow("Indirizzo Immobile:", rigaVia);
  auto *cap = testo(gLuogo, C::cap, "campoCap", 5);
  cap->setMaximumWidth(80);
  f3->addRow("CAP:", cap);
  griglia->addWidget(gLuogo, 1, 0);

  auto *gImmagini = new QGroupBox("Immagini", generale);
  auto *f4 = new QFormLayout(gImmagini);
  f4->setLabelAlignment(Qt::AlignRight);
  immagine(gImmagini, f4, "Logo Studio Prog.ne:", parti.logo, "immagineLogo",
           &ui::PresenterEditProgetto::CaricaLogo, &ui::PresenterEditProgetto::RimuoviLogo);
  immagine(gImmagini, f4, "Immagine Relazione:", parti.immagine, "immagineRelazione",
           &ui::PresenterEditProgetto::CaricaImmagineRelazione,
           &ui::PresenterEditProgetto::RimuoviImmagineRelazione);
  griglia->addWidget(gImmagini, 3, 0);
  griglia->setRowStretch(4, 1);
  pagine_->addTab(scorri, "Generale");

  // ---- Dati Calcolo
  auto *calcolo = new QWidget(pagine_);
  auto *lc = new QVBoxLayout(calcolo);
  lc->setContentsMargins(10, 10, 10, 10);
  auto *gSito = new QGroupBox("Sito", calcolo);
  auto *fs = new QFormLayout(gSito);
  fs->setLabelAlignment(Qt::AlignRight);
  // A read-only echo of the province chosen on the Generale page, shown in bold by Aggiorna.
  parti.provinciaCalcolo = new QLabel(gSito);
  parti.provinciaCalcolo->setObjectName("provinciaCalcolo");
  fs->addRow("Provincia:", parti.provinciaCalcolo);
  // Numeric inputs are registered like testo's line edits and always wrapped with a mark.
  const auto numero = [&](C c, const char *nome, const QString &suggerimento) {
    auto *e = CampoNumero(gSito, nome, suggerimento);
    parti.testi[c] = e;
    parti.widget[c] = e;
    connect(e, &QLineEdit::textEdited, this,
            [this, c](const QString &t) { p_.CambiaTesto(c, S(t)); });
    return conSegno(e, c);
  };
  fs->addRow("Latitudine:", numero(C::latitudine, "campoLatitudine", "Gradi nord"));
  fs->addRow("Longitudine:", numero(C::longitudine, "campoLongitudine", "Gradi est"));
  fs->addRow("Altitudine s.l.m.:",
             numero(C::altitudine, "campoAltitudine", "Metri sul livello del mare"));
  auto *pannelloImporta = new QWidget(gSito);
  pannelloImporta->setToolTip(
      "Importa la latitudine e la longitudine della casa comunale del comune scelto");
  auto *li = new QHBoxLayout(pannelloImporta);
  li->setContentsMargins(0, 0, 0, 0);
  auto *importa = new QPushButton("Importa..", pannelloImporta);
  importa->setObjectName("pulsanteImporta");
  importa->setToolTip(pannelloImporta->toolTip());
  li->addWidget(importa);
  li->addStretch(1);
  // A row with an empty label puts the button under the inputs' column.
  fs->addRow(QString(), pannelloImporta);
  lc->addWidget(gSito);

  auto *gAzioni = new QGroupBox("Azioni", calcolo);
  auto *fa = new QFormLayout(gAzioni);
  fa->setLabelAlignment(Qt::AlignRight);
  auto *neve = new QPushButton("Modifica", gAzioni);
  neve->setObjectName("pulsanteNeve");
  auto *vento = new QPushButton("Modifica", gAzioni);
  vento->setObjectName("pulsanteVento");
  const auto comando = [&](QPushButton *b) {
    auto *riga = new QHBoxLayout;
    riga->addWidget(b);
    riga->addStretch(1);
    return riga;
  };
  fa->addRow("Carico Neve:", comando(neve));
  fa->addRow("Carico Vento:", comando(vento));
  fa->addRow("Sisma:", new QLabel(gAzioni));
  lc->addWidget(gAzioni);
  lc->addStretch(1);
  pagine_->addTab(calcolo, "Dati Calcolo");

  // The indices passed are those of the presenter's Voci lists, which SceltaFiltrabile loads in
  // order.
  parti.regione->scelta = [this](std::optional<std::size_t> i) { p_.ScegliRegione(i); };
  parti.provincia->scelta = [this](std::optional<std::size_t> i) { p_.ScegliProvincia(i); };
  parti.comune->scelta = [this](std::optional<std::size_t> i) { p_.ScegliComune(i); };
  connect(importa, &QPushButton::clicked, this, [this] { p_.Importa(); });
  connect(neve, &QPushButton::clicked, this, [this] { p_.ModificaNeve(); });
  connect(vento, &QPushButton::clicked, this, [this] { p_.ModificaVento(); });
  // Tab 0 is Generale and any other is Dati Calcolo. Aggiorna sets the tab with signals blocked,
  // so only the user's tab changes are reported here.
  connect(pagine_, &QTabWidget::currentChanged, this, [this](int i) {
    p_.MostraPagina(i == 0 ? ui::PresenterEditProgetto::Pagina::generale
                           : ui::PresenterEditProgetto::Pagina::datiCalcolo);
  });
  // Fills the widgets from the presenter's state once they all exist.
  Aggiorna();
}

void EditorProgettoQt::Aggiorna() {
  using C = ui::PresenterEditProgetto::Campo;
  auto &parti = *parti_;
  // Covers both the plain text inputs and the numeric ones, since both are in testi.
  for (const auto &[c, e] : parti.testi) {
    ImpostaTesto(e, p_.Testo(c));
  }
  const QString descrizione = Q(p_.Testo(C::descrizione));
  if (parti.descrizione->toPlainText() != descrizione) {
    const QSignalBlocker b(parti.descrizione);
    parti.descrizione->setPlainText(descrizione);
  }
  for (auto [d, c] : {std::pair{parti.dataprogetto, C::dataprogetto},
                      std::pair{parti.datainiziolavori, C::datainiziolavori}}) {
    // When LeggiData cannot read the stored text, the widget keeps the date it already shows.
    if (const auto data = ui::LeggiData(p_.Testo(c))) {
      const QSignalBlocker b(d);
      d->setDate(QDate(data->anno, data->mese, data->giorno));
    }
  }
  parti.regione->Mostra(p_.Regioni());
  parti.provincia->Mostra(p_.Province());
  parti.comune->Mostra(p_.Comuni());
  // The text is escaped before being wrapped in bold, so a name holding "<" or "&" shows as
  // written.
  parti.provinciaCalcolo->setText("<b>" + Q(p_.Testo(C::provincia)).toHtmlEscaped() + "</b>");
  for (const auto &[c, s] : parti.segni) {
    const bool manca = p_.Mancante(c);
    s->setVisible(manca);
    if (auto *w = parti.widget[c]) {
      // The rule names the widget's class so it styles that widget and not its children.
      // SceltaFiltrabile declares no Q_OBJECT, so its class name is "QComboBox" and the rule
      // becomes "QComboBox { background: #fde2e1; }".
      w->setStyleSheet(
          manca ? QString("%1 { background: #fde2e1; }").arg(w->metaObject()->className())
                : QString());
    }
  }
  for (auto [vista, img] :
       {std::pair{parti.logo, &p_.Logo()}, std::pair{parti.immagine, &p_.ImmagineRelazione()}}) {
    // Empty, oversized and undecodable bytes all give a null pixmap and show the placeholder text.
    const QPixmap p = DaBytes(*img);
    if (p.isNull()) {
      vista->setPixmap({});
      vista->setText("(nessuna immagine)");
    } else {
      // The aspect ratio is kept: a 1000 × 500 picture becomes 146 × 73.
      vista->setPixmap(p.scaled(146, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
  }
  {
    // Blocking keeps the tab change from calling MostraPagina back into the presenter.
    const QSignalBlocker b(pagine_);
    pagine_->setCurrentIndex(p_.pagina == ui::PresenterEditProgetto::Pagina::generale ? 0 : 1);
  }
  // Focus is a one-shot request: it is cleared after use so later refreshes do not move the focus
  // again.
  if (p_.fuoco) {
    if (QWidget *w = parti.widget[*p_.fuoco]) {
      w->setFocus();
    }
    p_.fuoco.reset();
  }
}

} // namespace borvak::gui
