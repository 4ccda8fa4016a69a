#pragma once
// The main window's logic: the one current project and its commands (new, open, open recent,
// save, save as, close, exit), the modified and pending-edits states, the element list, the one
// open editor and its apply / close cycle, the recent list and the synchronisation of the site
// data. The window (gui/) draws what this presenter holds and forwards the user's commands; every
// question goes through the message window.
//
// The project is never lost on the way: a command that replaces or leaves the project first asks
// the open editor to close (it may refuse) and then, when the project is modified, asks whether
// to save it, going on after "Sì" only when the file was written; an open reads into a fresh
// project that takes the current one's place only when the whole file was read.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/programmacfg.h"
#include "ui/contesto.h"
#include "ui/editore.h"
#include "ui/toolkit.h"

namespace borvak::ui {

/// What the start screen returns.
struct SceltaAvvio {
  enum class Tipo { nessuna, nuovo, apri, apriRecente, esci };
  Tipo tipo = Tipo::nessuna;
  std::filesystem::path file; ///< the file chosen in the open dialog (apri)
  int numero = 0;             ///< the recent entry, 1 to 5 (apriRecente)
};

/// The archive editors of the menu Progetto.
enum class Archivio { categorie, gamma, legni };

/// The windows the main window opens, each modal; the program installs them, tests script them.
struct FinestreMain {
  std::function<SceltaAvvio()> avvio;                 ///< the start screen
  std::function<std::optional<int>()> sceltaElemento; ///< the element type chooser: 100 or 200
  std::function<bool(Archivio)> archivio;             ///< an archive editor in project mode; OK?
  std::function<void()> contatti;
  std::function<void()> informazioni;
};

/// One row of the element list.
struct RigaElemento {
  int id = 0;
  int tipo = 0;
  int versione = 0;
  std::string nome;               ///< up to 100 characters
  std::string descrizione;        ///< up to 150 characters
  std::filesystem::path immagine; ///< img/elementi/<tipo>_t.bmp
};

/// The directions of the site-data synchronisation.
enum class Sincronizzazione { progetto, neve, vento };

/// How a snow or wind window closed.
enum class EsitoSito { annullato, confermato, confermatoSuElementi };

class PresenterMain {
public:
  PresenterMain(Contesto contesto, Toolkit toolkit, FinestreMain finestre,
                FabbricaEditori fabbrica = {});
  ~PresenterMain();

  // --- hooks of the window ---
  /// Called after every change of what the window shows.
  std::function<void()> aggiornato;
  /// Shows (true) or hides the wait cursor around long work.
  std::function<void(bool)> cursoreAttesa;
  /// The window's placement, collected when the settings are written.
  std::function<TStatoFinestra()> statoFinestra;
  /// Ends the program (after Uscita from the menu or the start screen).
  std::function<void()> termina;

  // --- start-up and exit ---
  /// The window is first shown: reads the template "DefaultProject" and the settings; returns
  /// the placement the window takes.
  TStatoFinestra Avvio();
  /// The window's first activation: the start procedure, then no pending edits.
  void PrimaAttivazione();
  /// Menu "Uscita": the project is left as Chiudi leaves it, the settings are written and the
  /// program ends (termina). False when the user stopped it.
  bool Uscita();
  /// The frame's close button: as Uscita, but the window closes itself when this answers true.
  bool RichiestaChiusura();

  // --- project commands ---
  void Nuovo();
  void ApriConDialogo();
  /// Recent entry n (1 to 5).
  void ApriRecente(int n);
  /// Saves; true when the file was written.
  bool Salva();
  bool SalvaConNome();
  void ChiudiProgetto();
  /// The open dialog (starting in the projects folder); the chosen file, or nothing.
  std::optional<std::filesystem::path> DialogoApri();
  /// Reads `file` as the current project; on success it becomes the current file and the first
  /// recent entry. On failure an alert names the cause and nothing changes.
  bool ApriFile(const std::filesystem::path &file);

  // --- elements and editors ---
  void SelezionaRiga(std::optional<std::size_t> riga);
  void NuovoElemento();
  void DuplicaElemento();
  void EliminaElemento();
  /// Click on a row or "Apri" of its menu.
  void ApriElemento(std::size_t posizione);
  /// "Modifica" of the project panel.
  void ApriEditoreProgetto();
  void Applica();
  /// "Chiudi" of the editor tab. False when the editor refused.
  bool ChiudiEditore();
  /// An archive editor of the menu Progetto.
  void ApriArchivio(Archivio archivio);
  /// The open editor's necessita_applica.
  void NecessitaApplica(bool flag);

  // --- site data ---
  void Sincronizza(Sincronizzazione direzione);
  /// The snow (neve true) or wind window asked for by the project data editor. `finestra`
  /// receives a copy of the project's object, the caption and whether the project has elements,
  /// and edits the copy.
  void ApriNeve(const std::function<EsitoSito(TCNeve &, const std::string &, bool)> &finestra);
  void ApriVento(const std::function<EsitoSito(TCVento &, const std::string &, bool)> &finestra);

  // --- help menu ---
  void Guida();
  void SitoWeb(const std::string &indirizzo);
  void Contatti();
  void Informazioni();

  // --- what the window shows ---
  std::string Titolo() const;
  const std::filesystem::path &FileCorrente() const noexcept { return file_; }
  bool ProgettoAperto() const noexcept { return aperto_; }
  /// The project differs from its file (or the open editor holds unapplied edits).
  bool Modificato() const;
  bool ModificheInSospeso() const noexcept { return pendenti_; }
  /// Salva, Salva con nome and Chiudi Progetto are active.
  bool VociFileAttive() const noexcept { return aperto_; }
  /// The menu Progetto is active (not while edits are pending).
  bool MenuProgettoAttivo() const noexcept { return aperto_ && !pendenti_; }
  bool ApplicaAttivo() const noexcept { return pendenti_; }
  bool DuplicaCancellaAttivi() const;
  /// The complete light: nome, numero, sezionale and dataprogetto all set.
  bool ProgettoCompleto() const;
  std::vector<RigaElemento> Righe() const;
  std::optional<std::size_t> RigaSelezionata() const noexcept { return selezionata_; }
  std::optional<std::size_t> ElementoAperto() const noexcept { return elementoAperto_; }
  const IEditore *Editore() const noexcept { return editore_.get(); }
  IEditore *Editore() noexcept { return editore_.get(); }
  const std::string &TitoloScheda() const noexcept { return titoloScheda_; }
  /// The captions of the recent submenu: "n: name" for each set entry n, in order.
  std::vector<std::pair<int, std::string>> VociRecenti() const;
  /// The folder the file dialogs start in: prj_path when it exists, else "progetti", else the
  /// program folder.
  std::filesystem::path CartellaProgetti() const;
  /// The name a never-saved project is proposed under: progetto.borvak, progetto(1).borvak, …
  std::filesystem::path NomeProposto() const;
  /// The picture dialog of the project data editor and the company data window: the chosen
  /// picture (.jpg, .jpeg, .gif, .bmp), which also becomes the image folder; or nothing.
  std::optional<std::filesystem::path> DialogoImmagine();

  const Contesto &Ctx() const noexcept { return ctx_; }
  Toolkit &Kit() noexcept { return kit_; }

private:
  bool LasciaProgetto();
  bool ControlloModifiche();
  void RestaModificato();
  bool ApriEditore(TipoEditore tipo, std::optional<std::size_t> posizione);
  std::optional<std::filesystem::path> DialogoSalva();
  bool Scrivi(const std::filesystem::path &file, bool nuovoNome);
  void AggiornaRecenti(const std::filesystem::path &file);
  void ScriviImpostazioni();
  void ProceduraAvvio();
  bool RifiutaSeInSospeso();
  void Notifica();
  void Allerta(const std::string &testo);
  void Attesa(bool on);

  Contesto ctx_;
  Toolkit kit_;
  FinestreMain finestre_;
  FabbricaEditori fabbrica_;
  std::filesystem::path file_;
  std::filesystem::path cartellaImmagini_;
  bool aperto_ = false;
  bool modificato_ = false;
  bool pendenti_ = false;
  bool scartate_ = false; ///< the last modified-check was answered "No"
  std::unique_ptr<IEditore> editore_;
  std::optional<std::size_t> elementoAperto_;
  std::optional<std::size_t> selezionata_;
  std::string titoloScheda_;
};

/// The fixed texts of the main window.
inline constexpr const char *kSalvareModifiche =
    "Il progetto è stato modificato. Salvare le modifiche?";
inline constexpr const char *kApplicareModifiche =
    "Attenzione, prima è necessario applicare le modifiche";
inline constexpr const char *kFileNonTrovato = "Impossibile trovare il file selezionato";
inline constexpr const char *kConfermaEliminazione =
    "Confermi l'eliminazione dell'elemento selezionato?";
inline constexpr const char *kProgettoSalvato = "\nProgetto Salvato";
inline constexpr const char *kSuggerimentoMenuProgetto =
    "Per accedere al menù Progetto è necessario applicare le modifiche";

/// A copy of an element (either beam kind) made for `progetto`.
std::unique_ptr<TElemento> CopiaElemento(const TElemento &elemento, const TProgetto &progetto);
/// Copies `da` into `a`, an element of the same kind.
void CopiaElementoIn(const TElemento &da, TElemento &a);

} // namespace borvak::ui
