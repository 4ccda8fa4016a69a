#pragma once
// The project data editor (Tframe_edit_progetto): the administrative data of the current
// project, its site and its two pictures, on the pages "Generale" and "Dati Calcolo", and the
// way to the project's snow and wind windows. It has no working copy: its inputs reach the
// project when the main window's Applica calls Salva, and only once every check has passed.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/progetto.h"
#include "ui/campi.h"
#include "ui/contesto.h"
#include "ui/editore.h"
#include "ui/toolkit.h"

namespace borvak::ui {

/// What the project data editor asks of the main window and of the toolkit.
struct ServiziEditoreProgetto {
  /// The main window's picture dialog: the chosen picture, or nothing.
  std::function<std::optional<std::filesystem::path>()> dialogoImmagine;
  /// Whether a picture file can be shown: nothing when it can, else the reason (in Italian).
  /// Decoding belongs to the toolkit; without this check every readable file is taken.
  std::function<std::optional<std::string>(const std::filesystem::path &)> verificaImmagine;
  /// The main window's snow and wind windows for the project.
  std::function<void()> apriNeve, apriVento;
  /// The main window's synchronisation "progetto".
  std::function<void()> sincronizza;
  /// Today's date as "dd/mm/yy" (tests fix it); the local date when not set.
  std::function<std::string()> oggi;
};

class PresenterEditProgetto : public IEditore {
public:
  enum class Pagina { generale, datiCalcolo };
  enum class Campo {
    nome,
    numero,
    sezionale,
    anno,
    dataprogetto,
    descrizione,
    datainiziolavori,
    autorizzazione,
    protocollo,
    proprieta,
    esecutrice,
    committente,
    progettista,
    studio,
    regione,
    provincia,
    comune,
    indirizzo,
    numerocivico,
    cap,
    latitudine,
    longitudine,
    altitudine
  };

  PresenterEditProgetto(Contesto &ctx, Toolkit kit, AperturaEditore apertura,
                        ServiziEditoreProgetto servizi);

  // --- the editor as the main window sees it ---
  TipoEditore Tipo() const override { return TipoEditore::progetto; }
  void Inizializza() override;
  bool Salva() override;
  bool Chiudi() override;
  bool ModificheNonApplicate() const override { return modificato_; }
  void Applicate() override { modificato_ = false; }

  /// Called after every change of what the editor shows.
  std::function<void()> aggiornato;
  /// Shows (true) or hides the wait cursor.
  std::function<void(bool)> cursoreAttesa;

  // --- inputs ---
  /// The text of an input (not the three choice lists).
  const std::string &Testo(Campo campo) const;
  /// A text input changed.
  void CambiaTesto(Campo campo, const std::string &testo);
  /// The choice lists, filled and sorted; the window narrows them with Filtra as the user types.
  const ElencoScelta &Regioni() const noexcept { return regioni_; }
  const ElencoScelta &Province() const noexcept { return province_; }
  const ElencoScelta &Comuni() const noexcept { return comuni_; }
  void ScegliRegione(std::optional<std::size_t> indice);
  void ScegliProvincia(std::optional<std::size_t> indice);
  void ScegliComune(std::optional<std::size_t> indice);
  const TImmagine &Logo() const noexcept { return logo_; }
  const TImmagine &ImmagineRelazione() const noexcept { return immagine_; }

  /// The input carries the "!" mark of a required field that is empty.
  bool Mancante(Campo campo) const;
  /// Altitude, region and province are filled in.
  bool DatiNevePresenti() const;
  bool AltitudinePresente() const;
  bool ProvinciaCambiata() const noexcept { return provinciaCambiata_; }
  bool AltitudineCambiata() const noexcept { return altitudineCambiata_; }
  bool LatitudineCambiata() const noexcept { return latitudineCambiata_; }
  bool LongitudineCambiata() const noexcept { return longitudineCambiata_; }

  // --- commands ---
  void MostraPagina(Pagina pagina);
  /// "Importa..": the coordinates of the chosen municipality's seat.
  void Importa();
  /// "Carica" and "Rimuovi" of the office logo and of the report picture.
  void CaricaLogo() { Carica(logo_); }
  void RimuoviLogo() { Rimuovi(logo_); }
  void CaricaImmagineRelazione() { Carica(immagine_); }
  void RimuoviImmagineRelazione() { Rimuovi(immagine_); }
  /// "Modifica" beside "Carico Neve:" and beside "Carico Vento:".
  void ModificaNeve();
  void ModificaVento();

  /// The page shown and the input to take the focus (set by the commands, read by the window).
  Pagina pagina = Pagina::generale;
  std::optional<Campo> fuoco;

private:
  void Riempi();
  void Cambiato();
  void Notifica();
  void Messaggio(const std::string &testo, const char *pulsante = "Ok");
  /// The checks of Salva in order; the first that fails shows its message, page and input.
  bool Controlla();
  void Carica(TImmagine &immagine);
  void Rimuovi(TImmagine &immagine);
  std::string &Rif(Campo campo);
  std::filesystem::path Tabella() const;
  void RiempiProvince();
  void RiempiComuni();
  void ErroreTabella(const std::exception &e);

  Contesto &ctx_;
  Toolkit kit_;
  std::function<void(bool)> necessitaApplica_;
  ServiziEditoreProgetto servizi_;
  bool collegato_ = false; ///< change handling attached
  bool modificato_ = false;
  bool provinciaCambiata_ = false;
  bool latitudineCambiata_ = false;
  bool longitudineCambiata_ = false;
  bool altitudineCambiata_ = false;

  std::string nome_, numero_, sezionale_, anno_, dataprogetto_, descrizione_, datainiziolavori_,
      autorizzazione_, protocollo_, proprieta_, esecutrice_, committente_, progettista_, studio_,
      indirizzo_, numerocivico_, cap_, latitudine_, longitudine_, altitudine_;
  ElencoScelta regioni_, province_, comuni_;
  TImmagine logo_, immagine_;
};

/// The years the year input takes; 0 stands for no year.
inline constexpr int kAnnoMinimo = 1900;
inline constexpr int kAnnoMassimo = 2100;
/// The largest picture file the editor takes, in bytes.
inline constexpr std::size_t kMassimoFileImmagine = 16u << 20;

inline constexpr const char *kEstendereAgliElementi =
    "Sono stati modificati campi che influiscono sul calcolo, estendere le modifiche agli "
    "elementi ?";
inline constexpr const char *kPrimaIlComune = "Prima è necessario scegliere il comune";
inline constexpr const char *kNeveSenzaDati = "Per poter accedere alla finestra dei carico neve, è "
                                              "necessario riempire i campi altitudine e provincia.";
inline constexpr const char *kVentoSenzaDati =
    "Per poter accedere alla finestra dei carico vento, è necessario riempire il campo "
    "altitudine.";
inline constexpr const char *kVentoAltitudineCambiata =
    "Il campo Altitudine è stato modificato,è necessario salvare prima di effettuare il calcolo.";

/// "dd/mm/yy" to day, month and a four-digit year (00–69 are 2000–2069, 70–99 are 1970–1999);
/// nothing for a text that is not a real date.
struct Data {
  int giorno = 0, mese = 0, anno = 0;
};
std::optional<Data> LeggiData(std::string_view testo);
/// A date as "dd/mm/yy".
std::string ScriviData(const Data &data);

} // namespace borvak::ui
