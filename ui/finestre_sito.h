#pragma once
// The snow and wind windows: each edits one working object (the project's or an element's
// copy), recomputes it after every edit and shows its text report. Opened by the main window
// (mode 1, for the project) or by an element editor (mode 2). The window (gui/) shows the
// presenter's fields, forwards every edit to it and closes when `chiusa` becomes true; `esito`
// then says how.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "site/cneve.h"
#include "site/cvento.h"
#include "site/mappe.h"
#include "site/windtables.h"
#include "ui/main_presenter.h"
#include "ui/toolkit.h"

namespace borvak::ui {

/// Who opened a site window: the main window for the project, or an element editor.
enum class ModoSito { progetto = 1, elemento = 2 };

/// What a site window is told when it opens.
struct AperturaSito {
  std::string titolo;
  ModoSito modo = ModoSito::progetto;
  bool haElementi = false; ///< the project has at least one element
  char separatore = ',';   ///< decimal separator of the numbers shown
};

/// What the snow and wind windows share: the modified and loading flags, the inert confirm
/// button, the closing questions and the slope unit switch.
class PresenterSito {
public:
  PresenterSito(AperturaSito apertura, IFinestraMessaggi &messaggi);
  virtual ~PresenterSito() = default;

  /// Called after every change of what the window shows.
  std::function<void()> aggiornato;

  const std::string &Titolo() const noexcept { return apertura_.titolo; }
  bool ConfermaAttiva() const noexcept { return confermaAttiva_; }
  bool Modificato() const noexcept { return modificato_; }
  const std::vector<std::string> &Relazione() const noexcept { return relazione_; }

  /// Fills the fields from the working object, computes once and leaves the confirm inert.
  void Mostra();
  /// The confirm button: nothing while it is inert; otherwise writes the fields once more and,
  /// for the project with elements, asks whether to apply the data to the elements too.
  void Conferma();
  /// "Annulla", the "x" and Escape: closes at once when nothing was edited, else asks first.
  void Annulla();

  bool chiusa = false;
  EsitoSito esito = EsitoSito::annullato;

  // The slopes of the pitches, shown in degrees or, with the switch, in percent.
  std::string alfasx, alfadx;
  bool InPercentuale() const noexcept { return percentuale_; }
  /// Switches the unit, converting the slopes shown.
  void CambiaUnita(bool percentuale);

protected:
  /// Runs after an edit: sets the modified flag, activates the confirm, recomputes.
  void Modifica();
  void Notifica();
  double GradiSx() const { return Gradi(0); }
  double GradiDx() const { return Gradi(1); }
  /// Shows slopes given in degrees in the unit in force.
  void MostraPendenze(double sx, double dx);

  virtual void Riempi() = 0;
  virtual void Ricalcola() = 0;
  virtual void Scrivi() = 0;
  /// The confirm may become active (the wind window holds it while its data are incomplete).
  virtual bool ConfermaPossibile() const { return true; }

  AperturaSito apertura_;
  IFinestraMessaggi &messaggi_;
  std::vector<std::string> relazione_;
  bool caricamento_ = false;

private:
  double Gradi(int lato) const;
  bool modificato_ = false;
  bool confermaAttiva_ = false;
  bool percentuale_ = false;
  // The slope each field showed last in degrees, kept exact so that switching the unit back and
  // forth does not wear the value down by rounding.
  std::array<std::string, 2> testoMostrato_;
  std::array<double, 2> gradiMostrati_{};
};

/// The snow window.
class PresenterNeve : public PresenterSito {
public:
  PresenterNeve(TCNeve &neve, AperturaSito apertura, IFinestraMessaggi &messaggi);

  // The inputs as the window shows them.
  std::string ce, ct;
  bool falde = true, pnsx = false, pndx = false;

  /// "1 Alpina", "1 Mediterranea", "2" or "3".
  std::string TestoZona() const;
  std::string TestoAltitudine() const;
  /// The right slope and the right snow guards take input only with two pitches.
  bool DestraAttiva() const noexcept { return falde; }
  bool MappaVisibile() const noexcept { return mappa_; }

  enum class Campo { ce, ct, alfasx, alfadx };
  void CambiaTesto(Campo campo, const std::string &testo);
  /// The input lost the focus: it shows the value the object received.
  void FineModifica(Campo campo);
  void CambiaFalde(bool dueFalde);
  void CambiaParaneve(bool destra, bool presenti);
  /// A click on the zone label or the snow map: the zone follows the province.
  void ClicZona();
  /// A click on the header "Zona Climatica": shows or hides the map.
  void ApriChiudiMappa();

private:
  void Riempi() override;
  void Ricalcola() override;
  void Scrivi() override;
  TCNeve &neve_;
  bool mappa_ = true;
};

/// The wind window's sections, in order.
enum class SezioneVento { zona, valori, topografico, aerodinamico, attrito };

/// The wind window.
class PresenterVento : public PresenterSito {
public:
  /// The tables are read from the data folder in force; a missing table is shown in the report
  /// area and leaves its descriptions empty.
  PresenterVento(TCVento &vento, AperturaSito apertura, IFinestraMessaggi &messaggi);

  // Choices as item indices (nothing for no choice).
  std::optional<int> zona;       ///< 0..8: zones 1 to 9
  int costa = 4;                 ///< 0..4: "A" to "E"
  std::optional<int> rugosita;   ///< 0..3: "A" to "D"
  std::optional<int> topografia; ///< 0..3: "A", "B", "C", "1"
  std::optional<int> edificio;   ///< 0..7: "A" to "H"
  std::optional<int> attrito;    ///< 0..2: "Liscia", "Scabra", "Molto scabra"
  // Texts.
  std::string hed, cd, hc, d, hp, x;

  enum class Campo {
    zona,
    hed,
    alfasx,
    alfadx,
    cd,
    rugosita,
    topografia,
    hc,
    d,
    hp,
    x,
    edificio,
    attrito
  };
  enum class Testo { hed, alfasx, alfadx, cd, hc, d, hp, x };

  void CambiaTesto(Testo campo, const std::string &testo);
  /// The input lost the focus: an empty dynamic coefficient becomes "1".
  void FineModifica(Testo campo);
  void CambiaZona(std::optional<int> indice);
  void CambiaCosta(int indice);
  /// The coast track bar: position 1 to 5.
  void CambiaPosizioneCosta(int posizione);
  int PosizioneCosta() const noexcept { return costa + 1; }
  /// A click on the coast picture at `x` of a picture drawn `larghezza` wide: five equal
  /// bands select the positions 1 to 5.
  void ClicCosta(double x, double larghezza);
  void CambiaRugosita(std::optional<int> indice);
  void CambiaTopografia(std::optional<int> indice);
  void CambiaEdificio(std::optional<int> indice);
  void CambiaAttrito(std::optional<int> indice);
  /// A click on the wind map on a pixel of colour `colore`.
  void ClicMappa(TColore colore);
  /// A click on the altitude label.
  void ClicAltitudine();
  /// A click on a section header: that section opens, the others close.
  void ApriSezione(SezioneVento sezione);

  SezioneVento SezioneAperta() const noexcept { return sezione_; }
  /// "!" beside the input: its completeness check fails.
  bool Segno(Campo campo) const;
  /// The traffic light of a section: true for "complete".
  bool SezioneCompleta(SezioneVento sezione) const;
  bool Completo() const;
  bool Abilitato(Testo campo) const;
  std::string DescrizioneZona() const;
  std::string DescrizioneRugosita() const;
  std::string DescrizioneEdificio() const;
  std::string DescrizioneAttrito() const;
  /// The building-type picture of the img folder ("aeroA.bmp"…); empty for no type.
  std::filesystem::path ImmagineEdificio() const;
  std::string TestoAltitudine() const;
  /// The right slope holds text: the roof has two pitches.
  bool DueFalde() const;

private:
  void Riempi() override;
  void Ricalcola() override;
  void Scrivi() override;
  bool ConfermaPossibile() const override { return Completo(); }
  void RegoleTopografia();
  std::string *CampoTesto(Testo campo);

  TCVento &vento_;
  SezioneVento sezione_ = SezioneVento::zona;
  std::vector<TZonaVentoRec> zone_;
  std::vector<TCoeffAttrRec> attriti_;
  std::string erroreTabelle_;
  std::array<bool, 4> abilitati_{true, true, true, true}; // hc, d, hp, x
  std::array<bool, 4> segniTopo_{};                       // hc, d, hp, x
};

// The fixed texts of the site windows.
inline constexpr const char *kApplicareAgliElementi =
    "Applicare le modifiche agli elementi del progetto?";
inline constexpr const char *kAttesaDati = "In attesa dei dati completi per l'elaborazione.";
inline constexpr const char *kZonaDaProvincia =
    "Il campo zona dipende dalla provincia. Per modificarlo è quindi necessario tornare ai dati "
    "generali del progetto";
inline constexpr const char *kAltitudineDaProgetto =
    "Il campo altitudine non può essere modificato da questa finestra. E' necessario modificarlo "
    "nei dati generali del progetto.";

/// The items of the wind window's lists.
inline constexpr std::array<const char *, 5> kCoste = {"A", "B", "C", "D", "E"};
inline constexpr std::array<const char *, 4> kRugosita = {"A", "B", "C", "D"};
inline constexpr std::array<const char *, 4> kTopografie = {"A", "B", "C", "1"};
inline constexpr std::array<const char *, 8> kEdifici = {"A", "B", "C", "D", "E", "F", "G", "H"};
inline constexpr std::array<const char *, 3> kAttriti = {"Liscia", "Scabra", "Molto scabra"};
inline constexpr std::array<const char *, 8> kDescrizioniEdificio = {
    "Stagna",
    "Non stagna",
    "Con una superficie aperta per +del 33% a sx",
    "Con una superficie aperta per +del 33% a dx",
    "Con una superficie aperta per +del 33% a sx e a dx",
    "Pensiline a 1 spiovente",
    "Pensiline a 2 spioventi con displuvio",
    "Pensiline a 2 spioventi con impluvio"};
inline constexpr std::array<const char *, 4> kDescrizioniRugosita = {
    "Aree urbane in cui almeno il 15% della superficie sia coperto da edifici la cui altezza "
    "media superi i 15 m.",
    "Aree urbane (non di classe A), suburbane, industriali e boschive.",
    "Aree con ostacoli (alberi, case, muri, recinzioni, ...); aree con rugosità non "
    "riconducibile alle classi A, B, D.",
    "Aree prive di ostacoli (aperta campagna, aeroporti, aree agricole, pascoli, zone paludose "
    "o sabbiose, superfici innevate o ghiacciate, mare, laghi, ...)."};

/// Gives every element of the project a copy of the project's snow object (neve) and/or wind
/// object (vento). Their results no longer hold: each element becomes "not calculated" and
/// forgets its report files.
void EstendiSitoAgliElementi(TProgetto &progetto, bool neve, bool vento);

} // namespace borvak::ui
