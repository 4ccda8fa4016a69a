#pragma once
// A banded report template and the operations that fill it. The template is our own XML:
//
//   <progettoreport>
//     <parametro nome="header" valore="testo iniziale"/>      named text parameters
//     <pagina_globale nome="GlobalPage1">                     fonts, header and footer bands
//       <font nome="Error" famiglia="DejaVu Sans" punti="9" grassetto="1" colore="#C00000"/>
//       <intestazione altezza="0.8"> …components… </intestazione>
//       <piede altezza="0.4"> …components… </piede>
//     </pagina_globale>
//     <report nome="Travepiana" pagina_globale="GlobalPage1">
//       <pagina nome="Geo">                                    one page: a new sheet
//         <regione nome="region1" x="0.6" larghezza="7.07">   bands flow top to bottom
//           <banda nome="band1" altezza="0.3"> …components… </banda>
//           <databanda nome="databand1" altezza="0.2"> … </databanda>  one copy per row
//         </regione>
//       </pagina>
//     </report>
//   </progettoreport>
//
// Components of a band: <testo> (its text may show parameters as {nome}), <datatesto> and
// <datamemo> (a field of the band's data view, a parameter "Param.nome" or an expression of
// both joined by +), <linea>, <rettangolo>, <immagine>, <disegno> (drawn by the caller).
// Positions and sizes are in inches from the band's top-left corner; a text's font names a
// <font> component. A text with acapo="1" wraps inside its width and the band grows with it;
// lines with allunga="1" stretch with the band. A data band may hold a <testata>: a heading band
// printed before its first row, kept on the same page, and not printed when it has no rows. The
// header and footer may show {#pagina} and
// {#pagine}: the page number and the number of pages.
//
// Names compare without regard to case. Qualified names go from a report or a global page down
// through the components: "Travepiana.Geo", "GlobalPage1.userlogo".

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/documento.h"

namespace borvak::report {

/// A report template that cannot be read: missing, malformed or of another format. The message
/// is Italian and names the file.
class ErroreModello : public std::runtime_error {
public:
  ErroreModello(const std::filesystem::path &file, const std::string &messaggio)
      : std::runtime_error(messaggio), file_(file) {}
  const std::filesystem::path &File() const noexcept { return file_; }

private:
  std::filesystem::path file_;
};

/// An in-memory table: named columns, each with a maximum length in characters (0: none), and
/// rows of texts. Rows longer than a column's length are cut to it.
class TTabellaDati {
public:
  struct TColonna {
    std::string nome;
    std::size_t lunghezza = 0;
  };
  TTabellaDati() = default;
  explicit TTabellaDati(std::vector<TColonna> colonne) : colonne_(std::move(colonne)) {}

  const std::vector<TColonna> &Colonne() const { return colonne_; }
  /// The index of a column by name, ignoring case.
  std::optional<std::size_t> Colonna(std::string_view nome) const;
  std::size_t Righe() const { return righe_.size(); }
  const std::string &Cella(std::size_t riga, std::size_t colonna) const {
    return righe_[riga][colonna];
  }
  /// Appends a row: one text per column (missing ones are empty), each cut to its length.
  void Aggiungi(std::vector<std::string> riga);
  void Svuota() { righe_.clear(); }

private:
  std::vector<TColonna> colonne_;
  std::vector<std::vector<std::string>> righe_;
};

enum class TTipoComponente {
  Report,
  PaginaGlobale,
  Pagina,
  Intestazione,
  Piede,
  Regione,
  Banda,
  DataBanda,
  Testo,
  DataTesto,
  DataMemo,
  Linea,
  Rettangolo,
  Immagine,
  Font,
  Disegno,
  Testata, ///< a data band's heading, printed before its first row when it has rows
};

/// One element of a drawing, in inches from the drawing's top-left corner.
struct TTratto {
  enum class Tipo { Linea, Poligono, Testo } tipo = Tipo::Linea;
  std::vector<TPuntoDoc> punti; ///< Linea: a polyline; Poligono: closed; Testo: the anchor
  double spessore = 0.5;        ///< points
  std::uint32_t colore = 0x000000;
  std::optional<std::uint32_t> riempimento;
  bool tratteggio = false;
  std::string testo; ///< Testo: centred, left or right of the anchor, its top at the anchor
  TFont font;
  TAllinea allinea = TAllinea::Sinistra;
};

/// A component of the template. Geometry in inches, relative to the enclosing band (to the
/// region for a band: only its height counts).
struct TComponente {
  TTipoComponente tipo = TTipoComponente::Testo;
  std::string nome;
  TComponente *genitore = nullptr;
  std::vector<std::unique_ptr<TComponente>> figli;

  double x = 0, y = 0, larghezza = 0, altezza = 0;
  double x2 = 0, y2 = 0; ///< a line's end
  bool visibile = true;
  bool aCapo = false;   ///< a text wraps inside its width
  bool allunga = false; ///< a line stretches with its band
  TAllinea allinea = TAllinea::Sinistra;

  std::string testo;         ///< a text's text; a data text's field or expression
  std::string nomeFont;      ///< the font component a text uses
  std::optional<TFont> font; ///< a font of its own (given by DaiFont), or a font component's
  double spessore = 0.5;     ///< lines and borders, points
  std::uint32_t colore = 0x000000;
  std::optional<std::uint32_t> riempimento;

  std::string dataView; ///< a data band's or data text's data view
  std::string masterDataView, masterKey;
  std::shared_ptr<const TPixel> immagine;
  std::vector<TTratto> disegno;

  /// The first descendant with this name, ignoring case, depth first.
  TComponente *Trova(std::string_view nome);
  const TComponente *Trova(std::string_view nome) const;
};

/// A named data view on a data connection.
struct TDataView {
  std::string nome;
  std::string connessione;
  std::vector<std::string> campi;
};

/// A template opened in memory, its parameters, data views and the report to execute.
class TProgettoReport {
public:
  /// Sets the template file (the project is closed first).
  void ImpostaFile(const std::filesystem::path &file);
  const std::filesystem::path &File() const { return file_; }
  /// Reads the template from disk, dropping every change made in memory. Throws ErroreModello
  /// naming the file when it is missing or malformed.
  void Apri();
  /// Drops the template from memory (no effect when closed).
  void Chiudi();
  bool Aperto() const { return aperto_; }

  /// Registers a data connection: a named table kept by the caller. Connections survive
  /// opening and closing.
  void Collega(const std::string &connessione, const TTabellaDati *tabella);

  /// A component by qualified name ("Report.Pagina.componente", "GlobalPage1.userlogo"); null
  /// when there is none.
  TComponente *Trova(std::string_view nomeQualificato);
  /// A component among the descendants of `dentro`; null when there is none.
  TComponente *TrovaIn(TComponente &dentro, std::string_view nome);
  /// As Trova, but throws ErroreModello naming the template and the component when absent.
  TComponente &Componente(std::string_view nomeQualificato);
  TComponente &ComponenteIn(TComponente &dentro, std::string_view nome);

  void ImpostaParametro(const std::string &nome, std::string valore);
  /// The parameter's value: the one set, else the template's own; empty when unknown.
  std::string Parametro(const std::string &nome) const;

  /// Creates a data view on a connection with its fields taken from the connection's columns.
  void CreaDataView(const std::string &nome, const std::string &connessione);
  /// Binds a data band to a data view, with its master data view and key.
  void LegaBanda(TComponente &banda, const std::string &dataView,
                 const std::string &masterDataView = {}, const std::string &masterKey = {});
  /// Binds a data text or data memo to a field of a data view.
  void LegaCampo(TComponente &dataTesto, const std::string &dataView, const std::string &campo);
  /// Gives a data text a field expression: terms joined by +, each 'text' (the closing quote may
  /// be missing at the end), Param.name or a field of its data view.
  void EspressioneCampo(TComponente &dataTesto, const std::string &espressione);
  /// Creates a data text or a text in a band at (left, top) with a width, all in inches.
  TComponente &CreaDataTesto(TComponente &banda, const std::string &nome, double x, double y,
                             double larghezza, const std::string &dataView,
                             const std::string &campo, const TFont &font);
  TComponente &CreaTesto(TComponente &banda, const std::string &nome, double x, double y,
                         double larghezza, const std::string &testo, const TFont &font);
  /// Invisible and of height zero.
  static void NascondiBanda(TComponente &banda);
  /// The font of a component: its own, else its font component's, else the template's default.
  TFont FontDi(const TComponente &c) const;
  /// Gives a text the font of a font component (qualified name).
  void DaiFont(TComponente &testo, std::string_view fontComponente);
  /// Shows a picture in an image component, or hides it (null).
  static void ImpostaImmagine(TComponente &immagine, std::shared_ptr<const TPixel> pixel);

  /// Selects the report to execute and its pages (by default every page, in template order).
  void SelezionaReport(std::string_view nome);
  /// Replaces the selected report's page list with these pages (qualified names).
  void ImpostaPagine(const std::vector<std::string> &pagine);

  /// Lays the selected report out into pages.
  TDocumento Impagina() const;
  /// Lays out and writes the selected report as a PDF file; the file is replaced only once the
  /// new one is complete. Throws IoError naming the file.
  void Esegui(const std::filesystem::path &pdf) const;

  // What the layout reads.
  const TComponente *PaginaGlobale() const;
  const std::vector<const TComponente *> &PagineSelezionate() const { return pagine_; }
  const TTabellaDati *TabellaDi(const std::string &dataView) const;
  const TDataView *DataView(const std::string &nome) const;

private:
  void ControllaAperto() const;

  std::filesystem::path file_;
  bool aperto_ = false;
  std::unique_ptr<TComponente> radice_;
  std::map<std::string, TFont> font_; ///< the font components by lower-case name
  std::optional<TFont> fontNormale_;  ///< the font component "Normale", the default
  std::map<std::string, std::string> parametriModello_;
  std::map<std::string, std::string> parametri_;
  std::map<std::string, const TTabellaDati *> connessioni_;
  std::vector<TDataView> dataView_;
  const TComponente *report_ = nullptr;
  std::vector<const TComponente *> pagine_;
};

/// Lower-case copy for comparing names (ASCII letters only: names are ASCII).
std::string Minuscolo(std::string_view s);
/// Equal ignoring ASCII case.
bool UgualeNoCase(std::string_view a, std::string_view b);

} // namespace borvak::report
