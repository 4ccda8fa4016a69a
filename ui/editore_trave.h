#pragma once
// The two beam editors: the flat beam (type 200) and the tapered beam (type 100). Each edits a
// private working copy of its element on three pages ("Relazione", "Dati Geometrici", "Dati
// Carichi"), runs the verification on it, shows the state as a three-colour light and the
// reports, opens the snow and wind windows and the load dialogs, and exports BTL and DXF. The
// main window's Applica copies the working copy back into the project.
//
// The tapered editor keeps its two depths, its slope and its length consistent: one of the four
// is derived from the other three whenever the focus leaves one of them. A derivation whose
// result falls outside its input's range is refused and the last consistent values come back.
//
// Every change that alters the results (an input, a load, the snow or wind data, the pitch)
// marks the beam "Trave non calcolata" and deletes its report files, but only files inside this
// running copy's own temporary report folder: a path read from a project file or carried by a
// duplicated element never leads to a user's file being deleted.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/risultati.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "ui/campi.h"
#include "ui/contesto.h"
#include "ui/dialogo_carico.h"
#include "ui/editore.h"
#include "ui/finestre_sito.h"
#include "ui/toolkit.h"

namespace borvak::ui {

/// The inputs of the page "Dati Geometrici". `H` belongs to the flat beam, `H1`, `H2` and
/// `alfa` to the tapered beam.
enum class Ingresso {
  nome,
  descrizione,
  H,
  H1,
  H2,
  alfa,
  l,
  Bbase,
  la,
  lb,
  pesoSolaio,
  travinter,
  rei,
  maxuist,
  maxufin
};

/// What a numeric input accepts and how it shows its value.
struct FormatoIngresso {
  std::string etichetta;
  std::string unita;
  Intervallo intervallo;
  int decimali = 0; ///< 0: a whole number
};

enum class Pagina { relazione, geometria, carichi };

/// The windows a beam editor opens, each modal. The program installs them; tests script them.
struct FinestreTrave {
  /// The distributed or concentrated load dialog, already filled by the editor; true when it
  /// closed confirmed.
  std::function<bool(PresenterCarico &)> carico;
  /// The snow window for an element's snow object (opened from an element), with its title;
  /// true when confirmed, the object then holding the window's values.
  std::function<bool(TCNeve &, const std::string &)> neve;
  /// The wind window, likewise.
  std::function<bool(TCVento &, const std::string &)> vento;
};

/// Runs the verification of a beam on the working copy: sets its state and its report paths and
/// answers the run's results (null when the caller has none). Throws (with an Italian message
/// naming the cause) when the run cannot be made.
using Calcolatore = std::function<std::shared_ptr<const TRisultatiVerifica>(TElemento_Trave &)>;

/// A run that computed its results but could not write its reports: the results stand (the
/// beam's state is the run's), the report paths are empty and the message says why.
class ErroreSoloRelazioni : public std::runtime_error {
public:
  ErroreSoloRelazioni(std::shared_ptr<const TRisultatiVerifica> r, const std::string &causa)
      : std::runtime_error(causa), risultati(std::move(r)) {}
  std::shared_ptr<const TRisultatiVerifica> risultati;
};

/// The verification and the reports of the program: the engine run of the beam's kind on the
/// project's tables, then its long and short PDF reports in this copy's report folder. Throws
/// ErroreSoloRelazioni when only the reports failed.
Calcolatore CalcolatoreProgramma(const Contesto &contesto);

class PresenterTrave : public IEditore {
public:
  /// `apertura.copia` must be a flat or tapered beam.
  PresenterTrave(const Contesto &contesto, Toolkit toolkit, AperturaEditore apertura,
                 FinestreTrave finestre, Calcolatore calcolatore);
  ~PresenterTrave() override;

  // --- the main window's side ---
  TipoEditore Tipo() const override;
  void Inizializza() override;
  bool Salva() override;
  bool Chiudi() override;
  bool ModificheNonApplicate() const override { return nonApplicate_; }
  void Applicate() override;
  TElemento *Elemento() override { return trave_; }
  TElemento_Trave &Trave() { return *trave_; }
  bool Rastremata() const noexcept { return rastremata_ != nullptr; }
  /// Expires when the editor is destroyed: a window holding on to it can tell.
  std::weak_ptr<const int> Vita() const { return vita_; }

  // --- hooks of the window ---
  std::function<void()> aggiornato;    ///< after every change of what the editor shows
  std::function<void(Ingresso)> fuoco; ///< the focus moves to an input
  /// True while a calculation runs (busy cursor and the "calcolo in corso" notice), false
  /// when it ends.
  std::function<void(bool)> inCalcolo;

  // --- inputs of "Dati Geometrici" ---
  /// The inputs of this beam kind, in screen order.
  std::vector<Ingresso> Ingressi() const;
  static const FormatoIngresso &Formato(Ingresso i);
  const std::string &Testo(Ingresso i) const;
  /// A text typed into an input: runs the change handling. Refused (false, a message, nothing
  /// changed) for a name or description with characters the record files cannot store.
  bool ImpostaTesto(Ingresso i, const std::string &testo);
  /// The focus leaves an input: a clamped value is shown at once; the tapered beam's linking
  /// runs for its depths, slope and length.
  void FineModifica(Ingresso i);
  /// A numeric input's value read through its range.
  double Valore(Ingresso i) const;
  bool Modificabile(Ingresso i) const;
  /// The name is blank: its input shows the error sign (checked when the name is left).
  bool NomeNonValido() const;

  const std::vector<std::string> &Legni() const noexcept { return legni_; }
  int Legno() const noexcept { return legno_; }
  /// Another timber: the service-class list follows, its first entry chosen.
  void ScegliLegno(int i);
  const std::vector<std::string> &Servizi() const noexcept { return servizi_; }
  int Servizio() const noexcept { return servizio_; }
  void ScegliServizio(int i);
  static const std::vector<std::string> &SchemiStatici();
  int Statico() const noexcept { return statico_; }
  void ScegliStatico(int i);

  // --- the tapered beam's linking ---
  /// The derived one of H1, H2, alfa and l (alfa when the editor opens).
  Ingresso Derivato() const noexcept { return derivato_; }
  /// The hold control of an input: it becomes the derived one and the focus moves on.
  void Blocca(Ingresso i);

  // --- "Dati Carichi" ---
  bool FaldaNeveVisibile() const;
  bool FaldaVentoVisibile() const;
  bool FaldaNeveSinistra() const noexcept { return faldaNeveSx_; }
  bool FaldaVentoSinistra() const noexcept { return faldaVentoSx_; }
  void ScegliFaldaNeve(bool sinistra);
  void ScegliFaldaVento(bool sinistra);
  void ModificaNeve();
  void ModificaVento();

  const std::vector<RigaCarico> &Distribuiti() const noexcept { return distribuiti_; }
  const std::vector<RigaCarico> &Concentrati() const noexcept { return concentrati_; }
  std::optional<std::size_t> Selezionato(bool concentrato) const {
    return concentrato ? selConcentrato_ : selDistribuito_;
  }
  void AggiungiCarico(bool concentrato);
  void ModificaCarico(bool concentrato, std::size_t riga);
  void EliminaCarico(bool concentrato, std::size_t riga);
  /// The dialogs the editor fills and opens (the window shows them through FinestreTrave).
  PresenterCarico &DialogoCarico(bool concentrato) { return concentrato ? dialogoF_ : dialogoQ_; }
  /// The category and duration lists of the load dialogs.
  const std::vector<std::string> &Categorie() const noexcept { return categorie_; }
  static const std::vector<std::string> &Durate();

  // --- header, light and report ---
  int Stato() const;
  std::string TestoLuce() const;
  /// The light's picture: "luce_trave_verde.png", "…_gialla.png", "…_rossa.png".
  std::string ImmagineLuce() const;
  bool CalcolaAttivo() const noexcept { return !pendente_; }
  std::string SuggerimentoCalcola() const;
  void Calcola();
  Pagina PaginaCorrente() const noexcept { return pagina_; }
  void MostraPagina(Pagina p);
  bool InterruttoreAttivo() const;
  /// "Relazione Completa" while the short report is shown, "Relazione Breve" while the long
  /// one is.
  std::string DidascaliaInterruttore() const;
  void Interruttore();
  /// The PDF the report view shows; empty with the text area instead.
  const std::filesystem::path &ReportMostrato() const noexcept { return report_; }
  /// The results of the last Calcola, for the diagrams; null before it and after any change
  /// that alters them.
  const std::shared_ptr<const TRisultatiVerifica> &Risultati() const noexcept { return risultati_; }
  /// The text area shown while the beam is not calculated.
  const std::string &TestoAttesa() const noexcept { return testoAttesa_; }

  /// "Salva PDF…": copies the report shown to a file the user chooses (written beside it and
  /// renamed over it once complete).
  void SalvaPdf();

  // --- exports ---
  void EsportaBtl();
  void EsportaDxf();

  // --- pictures ---
  bool Vista3D() const noexcept { return vista3D_; }
  /// "2D" on the three-dimensional view, "3D" on the scheme.
  std::string DidascaliaVista() const { return vista3D_ ? "2D" : "3D"; }
  void CambiaVista();
  /// The picture of the page "Dati Geometrici": the scheme of the static scheme or the 3D view.
  std::string Immagine() const;
  /// The picture of the page "Dati Carichi".
  std::string ImmagineCarichi() const;
  /// A letter of the scheme clicked ("B", "h", "h1", "h2", "alfa", "L", "L1", "L2"): the input
  /// that takes the focus, when it is editable.
  std::optional<Ingresso> Lettera(const std::string &lettera);

private:
  void Riempi();
  void Scrivi();
  void Modifica();
  void Segna();
  void Pendente(bool flag);
  void ImpostaNumero(Ingresso i, double v);
  void RiempiServizi();
  void RiempiCarichi();
  void Collega();
  bool CollegaEsegui();
  void MostraReport();
  void Notifica();
  void Allerta(const std::string &testo);
  void Esporta(bool btl);
  AperturaCarico AperturaDialogo(const std::string &titolo, const RigaCarico &riga) const;
  std::vector<RigaCarico> &Lista(bool concentrato) {
    return concentrato ? concentrati_ : distribuiti_;
  }

  Contesto ctx_;
  Toolkit kit_;
  FinestreTrave finestre_;
  Calcolatore calcolatore_;
  std::unique_ptr<TElemento> copia_;
  TElemento_Trave *trave_ = nullptr;
  TElemento_Travepiana *piana_ = nullptr;
  TElemento_TraveRastremata *rastremata_ = nullptr;
  std::function<void(bool)> necessitaApplica_;

  std::map<Ingresso, std::string> testi_;
  /// The values the editor wrote into inputs, with the text they were shown as.
  std::map<Ingresso, std::pair<std::string, double>> esatti_;
  TLegnoArray listaLegni_;
  std::vector<std::string> legni_, servizi_, categorie_;
  int legno_ = -1, servizio_ = -1, statico_ = 0;
  bool faldaNeveSx_ = true, faldaVentoSx_ = true;
  std::vector<RigaCarico> distribuiti_, concentrati_;
  std::optional<std::size_t> selDistribuito_, selConcentrato_;
  PresenterCarico dialogoQ_, dialogoF_;

  bool caricamento_ = false;
  bool nonApplicate_ = false;
  bool pendente_ = false;
  Pagina pagina_ = Pagina::geometria;
  bool breve_ = true; ///< the switch reads "Relazione Completa": the short report is shown
  std::filesystem::path report_;
  std::shared_ptr<const TRisultatiVerifica> risultati_;
  std::string testoAttesa_;
  bool vista3D_ = true;

  Ingresso derivato_ = Ingresso::alfa;
  std::shared_ptr<const int> vita_ = std::make_shared<const int>(0);
  struct Coerenti {
    double h1 = 0, h2 = 0, alfa = 0, l = 0;
  } coerenti_; ///< the last consistent depths, slope and length of the tapered beam
};

/// The fixed texts of the beam editors.
inline constexpr const char *kNomeNecessario = "Il campo nome è necessario";
inline constexpr const char *kSuggerimentoApplicare =
    "Applicare le modifiche per abiltare il calcolo";
inline constexpr const char *kConfermaCancellazione = "Confermi la cancellazione?";
inline constexpr const char *kFileEsistente = "Il file esiste già sovrascriverlo";
inline constexpr const char *kDomandaAltezze =
    "Attenzione, la differenza delle altezze è troppo piccola per considerare la trave "
    "rastremata, quale altezza modifico?";

} // namespace borvak::ui
