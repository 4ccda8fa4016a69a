/*
 * Reads an XML report template into a tree of TComponente objects and lets the caller look up,
 * bind and edit those components before layout. TProgettoReport::Apri walks the top-level elements
 * and hands each report or global page to Lettore, which builds the tree recursively and uses
 * PuoContenere to reject elements placed where they may not go. After loading, Apri collects the
 * font components into a map and selects the first report. Lookups, parameters, data views and
 * connections all compare names without regard to ASCII case, mostly by lower-casing map keys with
 * Minuscolo. Most operations require an open template, checked by ControllaAperto, while
 * connections registered with Collega survive closing.
 */
#include "reports/modello.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <pugixml.hpp>

namespace borvak::report {

std::string Minuscolo(std::string_view s) {
  std::string r(s);
  for (char &c : r) {
    // Only ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through
    // untouched.
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return r;
}

bool UgualeNoCase(std::string_view a, std::string_view b) {
  // Texts of different byte lengths can never match, so the loop below may index both views
  // safely.
  if (a.size() != b.size()) {
    return false;
  }
  const auto basso = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (basso(a[i]) != basso(b[i])) {
      return false;
    }
  }
  return true;
}

namespace {

/// The first n characters (not bytes) of a UTF-8 text.
std::string TagliaCaratteri(const std::string &s, std::size_t n) {
  std::size_t caratteri = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Only bytes that start a character are counted; UTF-8 continuation bytes have the form
    // 10xxxxxx. For "àbc" and n=1, the bytes are C3 A0 62 63: the lead C3 makes the count 1, A0 is
    // skipped, and at lead 62 the count equals n, so the result is the first two bytes, "à".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (caratteri == n) {
        return s.substr(0, i);
      }
      ++caratteri;
    }
  }
  // Reached when the text has at most n characters; n=0 on a non-empty text returns empty at the
  // first byte instead.
  return s;
}

struct TipoXml {
  const char *elemento;
  TTipoComponente tipo;
};
// Maps each element name the template may use to its component type; Lettore::Componente searches
// it linearly by exact, case-sensitive name.
constexpr TipoXml kTipi[] = {
    {"report", TTipoComponente::Report},
    {"pagina_globale", TTipoComponente::PaginaGlobale},
    {"pagina", TTipoComponente::Pagina},
    {"intestazione", TTipoComponente::Intestazione},
    {"piede", TTipoComponente::Piede},
    {"regione", TTipoComponente::Regione},
    {"banda", TTipoComponente::Banda},
    {"databanda", TTipoComponente::DataBanda},
    {"testo", TTipoComponente::Testo},
    {"datatesto", TTipoComponente::DataTesto},
    {"datamemo", TTipoComponente::DataMemo},
    {"linea", TTipoComponente::Linea},
    {"rettangolo", TTipoComponente::Rettangolo},
    {"immagine", TTipoComponente::Immagine},
    {"font", TTipoComponente::Font},
    {"disegno", TTipoComponente::Disegno},
    {"testata", TTipoComponente::Testata},
};

/// Which components may hold which: the tree the layout understands.
bool PuoContenere(TTipoComponente genitore, TTipoComponente figlio) {
  using T = TTipoComponente;
  switch (genitore) {
  case T::Report:
    return figlio == T::Pagina;
  case T::PaginaGlobale:
    // Fonts are accepted only here, so every font component lives under a global page.
    return figlio == T::Font || figlio == T::Intestazione || figlio == T::Piede;
  case T::Pagina:
    return figlio == T::Regione;
  case T::Regione:
    return figlio == T::Banda || figlio == T::DataBanda;
  // A data band takes a heading band in addition to everything an ordinary band takes, hence the
  // fall through.
  case T::DataBanda:
    if (figlio == T::Testata) {
      return true;
    }
    [[fallthrough]];
  case T::Intestazione:
  case T::Piede:
  case T::Banda:
  case T::Testata:
    return figlio == T::Testo || figlio == T::DataTesto || figlio == T::DataMemo ||
           figlio == T::Linea || figlio == T::Rettangolo || figlio == T::Immagine ||
           figlio == T::Disegno;
  // Leaf components such as texts, lines and fonts take no children, so any nested element is
  // rejected.
  default:
    return false;
  }
}

// Builds components from pugixml nodes and remembers the template path only to put it in its error
// messages.
class Lettore {
public:
  explicit Lettore(const std::filesystem::path &file) : file_(file) {}

  // Every reading error ends here, so a malformed template always surfaces as ErroreModello naming
  // the file.
  [[noreturn]] void Errore(const std::string &causa) const {
    throw ErroreModello(file_, "Modello di relazione \"" + file_.string() +
                                   "\" non valido: " + causa + ".");
  }

  // A missing attribute yields the default, but a present one must be a number in full. "1.5"
  // gives 1.5, while "1.5in", " 1", an empty value, infinities and values beyond ±1e6 all throw.
  double Numero(const pugi::xml_node &n, const char *attributo, double predefinito) const {
    const pugi::xml_attribute a = n.attribute(attributo);
    if (!a) {
      return predefinito;
    }
    const char *s = a.value();
    const char *fine = s + std::strlen(s);
    double v = 0;
    const auto [p, ec] = std::from_chars(s, fine, v);
    // std::from_chars neither skips leading spaces nor accepts trailing text, and p != fine
    // catches a number that stops early.
    if (ec != std::errc() || p != fine || !std::isfinite(v) || std::abs(v) > 1e6) {
      Errore(std::string("il valore \"") + s + "\" di " + attributo + " in <" + n.name() +
             " nome=\"" + n.attribute("nome").value() + "\"> non è un numero");
    }
    return v;
  }

  std::uint32_t Colore(const pugi::xml_node &n, const char *attributo,
                       std::uint32_t predefinito) const {
    const pugi::xml_attribute a = n.attribute(attributo);
    if (!a) {
      return predefinito;
    }
    const std::string s = a.value();
    std::uint32_t v = 0;
    // Exactly '#' plus six hexadecimal digits are accepted, in either case. "#C00000" gives
    // 0xC00000, while "C00000" or "#C000" throws.
    if (s.size() != 7 || s[0] != '#' ||
        std::from_chars(s.data() + 1, s.data() + 7, v, 16).ptr != s.data() + 7) {
      Errore("il colore \"" + s + "\" in <" + n.name() + "> non è nella forma #RRGGBB");
    }
    return v;
  }

  // Recursive: each child element becomes a component whose genitore points at this one. The
  // pointer stays valid as figli grows, because each component lives on the heap behind its own
  // unique_ptr.
  std::unique_ptr<TComponente> Componente(const pugi::xml_node &n, TTipoComponente tipo,
                                          TComponente *genitore) const {
    auto c = std::make_unique<TComponente>();
    c->tipo = tipo;
    c->genitore = genitore;
    c->nome = n.attribute("nome").value();
    c->x = Numero(n, "x", 0);
    c->y = Numero(n, "y", 0);
    c->larghezza = Numero(n, "larghezza", 0);
    c->altezza = Numero(n, "altezza", 0);
    // A line takes its start from x1/y1 instead of x/y. A missing end defaults to the start,
    // giving a line of zero length.
    if (tipo == TTipoComponente::Linea) {
      c->x = Numero(n, "x1", 0);
      c->y = Numero(n, "y1", 0);
      c->x2 = Numero(n, "x2", c->x);
      c->y2 = Numero(n, "y2", c->y);
    }
    c->visibile = n.attribute("visibile").as_bool(true);
    // Wrapping is on by default only for a data memo; other text components must ask for it.
    c->aCapo = n.attribute("acapo").as_bool(tipo == TTipoComponente::DataMemo);
    c->allunga = n.attribute("allunga").as_bool(false);
    const std::string allinea = n.attribute("allinea").value();
    c->allinea = allinea == "centro"   ? TAllinea::Centro
                 : allinea == "destra" ? TAllinea::Destra
                                       : TAllinea::Sinistra;
    c->nomeFont = n.attribute("font").value();
    c->spessore = Numero(n, "spessore", 0.5);
    c->colore = Colore(n, "colore", 0x000000);
    // The fill is set only when the attribute is present, so its absence leaves the optional
    // empty, meaning no fill, rather than white.
    if (n.attribute("riempimento")) {
      c->riempimento = Colore(n, "riempimento", 0xFFFFFF);
    }
    c->dataView = n.attribute("dataview").value();
    // The meaning of testo depends on the type: the title of a report, the element's own text
    // content for a text, and the field or expression for data components.
    if (tipo == TTipoComponente::Report) {
      c->testo = n.attribute("titolo").value();
    } else if (tipo == TTipoComponente::Testo) {
      c->testo = n.text().get();
    } else if (tipo == TTipoComponente::DataTesto || tipo == TTipoComponente::DataMemo) {
      c->testo = n.attribute("campo").value();
    } else if (tipo == TTipoComponente::Font) {
      TFont f;
      f.famiglia = n.attribute("famiglia").as_string("DejaVu Sans");
      f.punti = Numero(n, "punti", 9);
      f.grassetto = n.attribute("grassetto").as_bool(false);
      f.corsivo = n.attribute("corsivo").as_bool(false);
      f.colore = Colore(n, "colore", 0x000000);
      // The size must lie in (0, 200] points, checked after Numero has already bounded it.
      if (f.punti <= 0 || f.punti > 200) {
        Errore("la dimensione del font \"" + c->nome + "\" non è valida");
      }
      c->font = f;
    }
    for (const pugi::xml_node &figlio : n.children()) {
      // Text, comment and other non-element nodes between children are ignored.
      if (figlio.type() != pugi::node_element) {
        continue;
      }
      const TipoXml *t = std::find_if(std::begin(kTipi), std::end(kTipi), [&](const TipoXml &k) {
        return std::strcmp(k.elemento, figlio.name()) == 0;
      });
      // An unknown element name and a known element in the wrong parent raise the same error.
      if (t == std::end(kTipi) || !PuoContenere(tipo, t->tipo)) {
        Errore(std::string("l'elemento <") + figlio.name() + "> non può stare in <" + n.name() +
               ">");
      }
      c->figli.push_back(Componente(figlio, t->tipo, c.get()));
    }
    return c;
  }

private:
  std::filesystem::path file_;
};

// Depth-first in preorder: each child is tested before its own descendants, so the nearest match
// along the earliest branch wins over a deeper one elsewhere.
TComponente *TrovaDiscendente(TComponente &c, std::string_view nome) {
  for (const auto &f : c.figli) {
    if (UgualeNoCase(f->nome, nome)) {
      return f.get();
    }
    if (TComponente *t = TrovaDiscendente(*f, nome)) {
      return t;
    }
  }
  return nullptr;
}

} // namespace

std::optional<std::size_t> TTabellaDati::Colonna(std::string_view nome) const {
  for (std::size_t i = 0; i < colonne_.size(); ++i) {
    // With duplicate column names, the first one is returned.
    if (UgualeNoCase(colonne_[i].nome, nome)) {
      return i;
    }
  }
  return std::nullopt;
}

void TTabellaDati::Aggiungi(std::vector<std::string> riga) {
  // Pads a short row with empty texts and drops cells beyond the last column, so every stored row
  // has exactly one cell per column.
  riga.resize(colonne_.size());
  for (std::size_t i = 0; i < riga.size(); ++i) {
    // A length of 0 means the column is not cut.
    if (colonne_[i].lunghezza > 0) {
      riga[i] = TagliaCaratteri(riga[i], colonne_[i].lunghezza);
    }
  }
  righe_.push_back(std::move(riga));
}

TComponente *TComponente::Trova(std::string_view n) { return TrovaDiscendente(*this, n); }
const TComponente *TComponente::Trova(std::string_view n) const {
  // The const_cast only lets the const overload share the search; TrovaDiscendente does not modify
  // the tree.
  return TrovaDiscendente(const_cast<TComponente &>(*this), n);
}

void TProgettoReport::ImpostaFile(const std::filesystem::path &file) {
  // Closing first drops the tree read from the previous file, so no component of it can be mixed
  // with the new path.
  Chiudi();
  file_ = file;
}

void TProgettoReport::Apri() {
  // Because the project is closed before reading and aperto_ is set only at the end, any error
  // thrown below leaves it closed.
  Chiudi();
  pugi::xml_document doc;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) {
    throw ErroreModello(file_, "Il modello di relazione \"" + file_.string() + "\" non esiste.");
  }
  const pugi::xml_parse_result esito = doc.load_file(file_.c_str());
  Lettore lettore(file_);
  if (!esito) {
    lettore.Errore(std::string("XML malformato (") + esito.description() + ", posizione " +
                   std::to_string(esito.offset) + ")");
  }
  // Only a root element named progettoreport is accepted; any other root ends in an error.
  const pugi::xml_node radice = doc.child("progettoreport");
  if (!radice) {
    lettore.Errore("manca l'elemento <progettoreport>");
  }
  // The synthetic root has no name and is never returned by Trova; reports and global pages are
  // its children.
  auto r = std::make_unique<TComponente>();
  r->tipo = TTipoComponente::Report;
  r->nome = "";
  std::map<std::string, std::string> parametri;
  for (const pugi::xml_node &n : radice.children()) {
    if (n.type() != pugi::node_element) {
      continue;
    }
    const std::string nome = n.name();
    if (nome == "parametro") {
      // Parameter names are stored lower-cased, and a repeated name keeps the last value.
      parametri[Minuscolo(n.attribute("nome").value())] = n.attribute("valore").value();
    } else if (nome == "report") {
      r->figli.push_back(lettore.Componente(n, TTipoComponente::Report, r.get()));
    } else if (nome == "pagina_globale") {
      r->figli.push_back(lettore.Componente(n, TTipoComponente::PaginaGlobale, r.get()));
    } else {
      lettore.Errore("l'elemento <" + nome + "> non può stare in <progettoreport>");
    }
  }
  radice_ = std::move(r);
  parametriModello_ = std::move(parametri);
  // The fonts, looked up for every text laid out.
  std::vector<const TComponente *> pila{radice_.get()};
  while (!pila.empty()) {
    const TComponente *c = pila.back();
    pila.pop_back();
    if (c->tipo == TTipoComponente::Font && c->font) {
      // emplace keeps the first font seen for a name. Since this stack visits later siblings
      // first, which duplicate wins follows that order.
      font_.emplace(Minuscolo(c->nome), *c->font);
    }
    for (const auto &f : c->figli) {
      pila.push_back(f.get());
    }
  }
  // A font component named "Normale", in any case, becomes the default used by FontDi.
  if (const auto i = font_.find("normale"); i != font_.end()) {
    fontNormale_ = i->second;
  }
  aperto_ = true;
  // The template opens with its first report selected, together with all of that report's pages.
  for (const auto &f : radice_->figli) {
    if (f->tipo == TTipoComponente::Report) {
      SelezionaReport(f->nome);
      break;
    }
  }
}

void TProgettoReport::Chiudi() {
  // Connections and the file path survive closing; everything read from the template or derived
  // from it is dropped.
  aperto_ = false;
  radice_.reset();
  parametriModello_.clear();
  parametri_.clear();
  font_.clear();
  fontNormale_.reset();
  dataView_.clear();
  report_ = nullptr;
  pagine_.clear();
}

void TProgettoReport::ControllaAperto() const {
  if (!aperto_) {
    throw ErroreModello(file_, "Il modello di relazione \"" + file_.string() + "\" non è aperto.");
  }
}

void TProgettoReport::Collega(const std::string &connessione, const TTabellaDati *tabella) {
  // A later call with the same name, in any case, replaces the earlier table.
  connessioni_[Minuscolo(connessione)] = tabella;
}

TComponente *TProgettoReport::Trova(std::string_view nomeQualificato) {
  ControllaAperto();
  TComponente *c = radice_.get();
  std::string_view resto = nomeQualificato;
  bool primo = true;
  // The first part is matched against reports and global pages before any deeper component, and
  // each later part searches the descendants of the previous match. "Travepiana.Geo" finds the
  // report Travepiana, then Geo anywhere beneath it.
  while (c != nullptr && !resto.empty()) {
    const std::size_t punto = resto.find('.');
    const std::string_view parte = resto.substr(0, punto);
    resto = punto == std::string_view::npos ? std::string_view{} : resto.substr(punto + 1);
    if (primo) {
      TComponente *trovato = nullptr;
      for (const auto &f : c->figli) {
        if (UgualeNoCase(f->nome, parte)) {
          trovato = f.get();
          break;
        }
      }
      c = trovato != nullptr ? trovato : TrovaDiscendente(*c, parte);
      primo = false;
    } else {
      c = TrovaDiscendente(*c, parte);
    }
  }
  // An empty name never leaves the root, and it yields null rather than the synthetic root.
  return c == radice_.get() ? nullptr : c;
}

TComponente *TProgettoReport::TrovaIn(TComponente &dentro, std::string_view nome) {
  return TrovaDiscendente(dentro, nome);
}

TComponente &TProgettoReport::Componente(std::string_view nomeQualificato) {
  if (TComponente *c = Trova(nomeQualificato)) {
    return *c;
  }
  throw ErroreModello(file_, "Il modello di relazione \"" + file_.string() +
                                 "\" non contiene il componente " + std::string(nomeQualificato) +
                                 ".");
}

TComponente &TProgettoReport::ComponenteIn(TComponente &dentro, std::string_view nome) {
  if (TComponente *c = TrovaIn(dentro, nome)) {
    return *c;
  }
  throw ErroreModello(file_, "Il modello di relazione \"" + file_.string() +
                                 "\" non contiene il componente " + dentro.nome + "." +
                                 std::string(nome) + ".");
}

void TProgettoReport::ImpostaParametro(const std::string &nome, std::string valore) {
  parametri_[Minuscolo(nome)] = std::move(valore);
}

std::string TProgettoReport::Parametro(const std::string &nome) const {
  // A value set by the caller overrides the template's own. An unknown name and a parameter with
  // an empty value both yield an empty string.
  const std::string chiave = Minuscolo(nome);
  if (const auto i = parametri_.find(chiave); i != parametri_.end()) {
    return i->second;
  }
  if (const auto i = parametriModello_.find(chiave); i != parametriModello_.end()) {
    return i->second;
  }
  return {};
}

void TProgettoReport::CreaDataView(const std::string &nome, const std::string &connessione) {
  ControllaAperto();
  const auto i = connessioni_.find(Minuscolo(connessione));
  // A connection registered with a null table counts as unknown.
  if (i == connessioni_.end() || i->second == nullptr) {
    throw ErroreModello(file_, "Connessione dati \"" + connessione + "\" sconosciuta.");
  }
  TDataView dv{nome, connessione, {}};
  // The field list is a snapshot of the columns at this moment; later changes to the table are not
  // reflected.
  for (const auto &col : i->second->Colonne()) {
    dv.campi.push_back(col.nome);
  }
  // A view of the same name is removed before the new one is appended, so a replaced view moves to
  // the end. Pointers obtained from DataView stay valid only until the next CreaDataView or
  // Chiudi.
  std::erase_if(dataView_, [&](const TDataView &d) { return UgualeNoCase(d.nome, nome); });
  dataView_.push_back(std::move(dv));
}

const TDataView *TProgettoReport::DataView(const std::string &nome) const {
  for (const TDataView &d : dataView_) {
    if (UgualeNoCase(d.nome, nome)) {
      return &d;
    }
  }
  return nullptr;
}

const TTabellaDati *TProgettoReport::TabellaDi(const std::string &dataView) const {
  const TDataView *dv = DataView(dataView);
  if (dv == nullptr) {
    return nullptr;
  }
  const auto i = connessioni_.find(Minuscolo(dv->connessione));
  // Yields null when the view is unknown, when its connection was never registered, or when the
  // connection was registered with a null table.
  return i == connessioni_.end() ? nullptr : i->second;
}

void TProgettoReport::LegaBanda(TComponente &banda, const std::string &dataView,
                                const std::string &masterDataView, const std::string &masterKey) {
  // The names are stored as given; they are not checked against existing data views.
  banda.dataView = dataView;
  banda.masterDataView = masterDataView;
  banda.masterKey = masterKey;
}

void TProgettoReport::LegaCampo(TComponente &dataTesto, const std::string &dataView,
                                const std::string &campo) {
  dataTesto.dataView = dataView;
  dataTesto.testo = campo;
}

void TProgettoReport::EspressioneCampo(TComponente &dataTesto, const std::string &espressione) {
  dataTesto.testo = espressione;
}

TComponente &TProgettoReport::CreaDataTesto(TComponente &banda, const std::string &nome, double x,
                                            double y, double larghezza, const std::string &dataView,
                                            const std::string &campo, const TFont &font) {
  // The new component keeps the defaults of TComponente for everything not passed in, such as no
  // wrapping and left alignment. Its own font makes FontDi ignore any font component.
  auto c = std::make_unique<TComponente>();
  c->tipo = TTipoComponente::DataTesto;
  c->nome = nome;
  c->genitore = &banda;
  c->x = x;
  c->y = y;
  c->larghezza = larghezza;
  c->dataView = dataView;
  c->testo = campo;
  c->font = font;
  banda.figli.push_back(std::move(c));
  // Returning a reference into figli is sound because the component lives behind its own
  // unique_ptr; pushing more children does not move it.
  return *banda.figli.back();
}

TComponente &TProgettoReport::CreaTesto(TComponente &banda, const std::string &nome, double x,
                                        double y, double larghezza, const std::string &testo,
                                        const TFont &font) {
  // Reuses the data-text construction with no view or field, then turns the component into a plain
  // text.
  TComponente &c = CreaDataTesto(banda, nome, x, y, larghezza, {}, {}, font);
  c.tipo = TTipoComponente::Testo;
  c.testo = testo;
  return c;
}

void TProgettoReport::NascondiBanda(TComponente &banda) {
  banda.visibile = false;
  // The height is also zeroed, so a hidden band takes no space in the region.
  banda.altezza = 0;
}

TFont TProgettoReport::FontDi(const TComponente &c) const {
  if (c.font) {
    return *c.font;
  }
  if (!c.nomeFont.empty()) {
    if (const auto i = font_.find(Minuscolo(c.nomeFont)); i != font_.end()) {
      return i->second;
    }
  }
  // Falls back from the component's own font to its named font component, then to the "Normale"
  // component, and finally to a default-constructed TFont.
  return fontNormale_ ? *fontNormale_ : TFont{};
}

void TProgettoReport::DaiFont(TComponente &testo, std::string_view fontComponente) {
  const TComponente &f = Componente(fontComponente);
  if (f.tipo != TTipoComponente::Font || !f.font) {
    throw ErroreModello(file_, "Il componente " + std::string(fontComponente) + " del modello \"" +
                                   file_.string() + "\" non è un font.");
  }
  // The font value is copied into the text, so later changes to the font component do not reach
  // it.
  testo.font = f.font;
}

void TProgettoReport::ImpostaImmagine(TComponente &immagine, std::shared_ptr<const TPixel> pixel) {
  // A null picture hides the component rather than leaving it visible and empty.
  immagine.visibile = pixel != nullptr;
  immagine.immagine = std::move(pixel);
}

void TProgettoReport::SelezionaReport(std::string_view nome) {
  ControllaAperto();
  // Cleared first so that, on failure, no report stays selected. With duplicate names, the loop
  // keeps the last match.
  report_ = nullptr;
  for (const auto &f : radice_->figli) {
    if (f->tipo == TTipoComponente::Report && UgualeNoCase(f->nome, nome)) {
      report_ = f.get();
    }
  }
  if (report_ == nullptr) {
    throw ErroreModello(file_, "Il modello di relazione \"" + file_.string() +
                                   "\" non contiene il report " + std::string(nome) + ".");
  }
  pagine_.clear();
  // Under PuoContenere a report holds only pages, so this default list is every page in template
  // order.
  for (const auto &p : report_->figli) {
    pagine_.push_back(p.get());
  }
}

void TProgettoReport::ImpostaPagine(const std::vector<std::string> &pagine) {
  ControllaAperto();
  std::vector<const TComponente *> nuove;
  for (const std::string &nome : pagine) {
    // Every name is resolved and checked before anything changes, so one bad name leaves the
    // current page list intact.
    const TComponente &p = Componente(nome);
    if (p.tipo != TTipoComponente::Pagina) {
      throw ErroreModello(file_, "Il componente " + nome + " del modello \"" + file_.string() +
                                     "\" non è una pagina.");
    }
    nuove.push_back(&p);
  }
  pagine_ = std::move(nuove);
}

const TComponente *TProgettoReport::PaginaGlobale() const {
  // Unlike most members this does not throw when closed; it just finds no global page and returns
  // null.
  if (!radice_) {
    return nullptr;
  }
  for (const auto &f : radice_->figli) {
    if (f->tipo == TTipoComponente::PaginaGlobale) {
      return f.get();
    }
  }
  return nullptr;
}

} // namespace borvak::report
