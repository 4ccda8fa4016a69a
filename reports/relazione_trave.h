#pragma once
// The long and the short calculation report of a flat beam (TRAVEFORM_200, template
// "travepiana.rav") or a tapered beam (TRAVEFORM_100, "traverastremata.rav"): the preparation
// fills the report tables and the report's copy of the results from a verification run, the build
// fills the template with the element's data and writes the two PDF files.
//
// The report files are made inside this running copy's own temporary report folder under names
// that never repeat: "bvtr", the local time as yymmddhhnnss, a counter of the process, then "lr"
// (long) or "sr" (short).

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analisi.h"
#include "engine/calcola_trave.h"
#include "engine/calcresult.h"
#include "engine/risultati.h"
#include "model/elemento_trave.h"
#include "model/progetto.h"
#include "reports/diagrammi.h"
#include "reports/modello.h"
#include "tables/gammaper.h"
#include "tables/kdef.h"
#include "tables/kmod.h"
#include "tables/psiper.h"

namespace borvak {

/// A report that could not be built; the message is Italian and names the file concerned.
class ErroreRelazione : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// What a report reads of a verification run: one plain record, filled from the run by
/// DatiRelazione, so that the builders do not depend on how the engine keeps its results.
struct TDatiRelazione {
  /// The run's result set, or its report copy when it was already prepared (`numerazioneDa1`).
  TcalcResult_set risultati;
  double gammam = 0;                    ///< the timber's partial factor
  std::vector<std::string> descrizioni; ///< one per combination
  std::vector<double> kmodCombinazione; ///< kmod of each combination
  std::vector<int> caricoKmod;          ///< index in `carichi` of the load deciding kmod
  TSetOfLoads carichi;                  ///< the run's loads, with their geometry
  TMatrice coefficienti;                ///< as generated: one row per load, one column per comb.
  std::vector<TGammaPer> gamma;         ///< the partial-factor sets of the run
  std::vector<TPsiper> categorie;       ///< the load categories of the run
  TKmod kmod;
  TKdef kdef;
  double kdefServizio = 0;
  TSezione sezione; ///< the uncharred section functions
  /// The envelopes drawn in the verification section; none: the section has no diagrams.
  std::vector<TDiagrammaInviluppo> diagrammi;
  /// How closely the diagrams close: the largest |V(l)| and |M(l)| over every combination and
  /// the largest |V| and |M| (daN, daN·m). Absent: the judgement has no equilibrium line.
  struct TEquilibrio {
    double V = 0, M = 0, Vmassimo = 0, Mmassimo = 0;
  };
  std::optional<TEquilibrio> equilibrio;
  /// The largest bending moment of the ultimate limit state envelope (design actions, daN·m),
  /// where and in which combination; absent: no comparison with the hand formula.
  std::optional<TDiagrammaInviluppo::Estremo> momentoMassimo;
};

/// The report's record of a run: its results and the run's load categories (the ψ table).
TDatiRelazione DatiRelazione(const TRisultatiVerifica &risultati,
                             std::span<const TPsiper> categorie);
/// The same from the run itself.
TDatiRelazione DatiRelazione(const TCalcoloTrave &calcolo);

/// What differs between the flat and the tapered beam report.
struct TTipoRelazione {
  std::string suffisso;    ///< of the tables and connections: "200" or "100"
  std::string modello;     ///< template file in the report folder
  std::string report;      ///< report of the template
  std::string paginaVer;   ///< the verification page as the long report fills it
  std::string paginaBreve; ///< the page the short report selects
  int righeResistenza = 7; ///< the strength rows before the two deflection rows
  bool rastremata = false;

  static const TTipoRelazione &TravePiana();
  static const TTipoRelazione &TraveRastremata();
};

class TRelazioneTrave {
public:
  explicit TRelazioneTrave(const TTipoRelazione &tipo);
  TRelazioneTrave(const TRelazioneTrave &) = delete;
  TRelazioneTrave &operator=(const TRelazioneTrave &) = delete;

  /// Fills the report tables and the result copy from a run of the element. The run's own
  /// result set is not changed, and preparing again gives the same copy.
  void PreparaDati(const TElemento_Trave &elemento, const TDatiRelazione &dati);
  void PreparaDati(const TElemento_Trave &elemento, const TCalcoloTrave &calcolo) {
    PreparaDati(elemento, DatiRelazione(calcolo));
  }
  /// Writes the long and the short report into `cartella` (by default this copy's temporary
  /// report folder) and sets the element's lrfilename and srfilename. On failure both paths are
  /// emptied and ErroreRelazione names the cause.
  void Costruisci(TElemento_Trave &elemento, const TProgetto &progetto,
                  const std::filesystem::path &cartella = {});
  /// Empties the six report tables (the engine does it after every build).
  void SvuotaTabelle();

  // What the tests read.
  const TcalcResult_set &Risultati() const { return risultati_; }
  const report::TTabellaDati &Gamma() const { return gamma_; }
  const report::TTabellaDati &Categorie() const { return categorie_; }
  const report::TTabellaDati &Sistemi() const { return sistemi_; }
  const report::TTabellaDati &Distribuiti() const { return distribuiti_; }
  const report::TTabellaDati &Concentrati() const { return concentrati_; }
  const report::TTabellaDati &Combinazioni() const { return combinazioni_; }
  /// The filled template (after Costruisci it holds the short report; Riempi fills it again).
  report::TProgettoReport &Progetto() { return progetto_; }
  /// Opens the template and fills it for the long report (every page) or the short one.
  void Riempi(const TElemento_Trave &elemento, const TProgetto &progetto, bool breve);

private:
  void Intestazione(const TElemento_Trave &e, const TProgetto &progetto);
  void Geometria(const TElemento_Trave &e);
  void Materiale(const TElemento_Trave &e);
  void Azioni(const TElemento_Trave &e);
  void Carichi(const TElemento_Trave &e);
  void Coefficienti();
  void CombinazioniSezione();
  void Verifiche(const TElemento_Trave &e, const std::string &pagina);
  void Programma(const TElemento_Trave &e);
  std::string Pagina(const std::string &nome) const { return tipo_.report + "." + nome; }
  report::TComponente &Banda(const std::string &pagina, const std::string &nome);
  void Errore(const std::string &pagina, const std::string &testo);

  const TTipoRelazione &tipo_;
  report::TProgettoReport progetto_;
  report::TTabellaDati gamma_, categorie_, sistemi_, distribuiti_, concentrati_, combinazioni_;
  std::vector<std::string> colonneCoefficienti_;
  TcalcResult_set risultati_;
  std::vector<std::string> descrizioni_;
  TKmod kmod_;
  TKdef kdef_;
  TSezione sezione_;
  double kdefServizio_ = 0;
  TMatrice coefficienti_;
  std::vector<TDiagrammaInviluppo> diagrammi_;
  std::optional<TDatiRelazione::TEquilibrio> equilibrio_;
  std::optional<TDiagrammaInviluppo::Estremo> momentoMassimo_;
  TSetOfLoads carichi_;
  bool preparato_ = false;
};

/// A name "bvtr<yymmddhhnnss>_<n>" that no other report of this process has, in the folder.
std::string NomeRelazione(const std::filesystem::path &cartella);

} // namespace borvak
