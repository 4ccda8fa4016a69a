#pragma once
// The timber archive editor "Tipi di LEGNO": the standard timber classes, the edited project's
// own classes and the default class of new elements; and its record dialog with the kmod and
// kdef pictures.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tables/legno.h"
#include "ui/archivi.h"

namespace borvak::ui {

/// The record dialog of a timber class. The fields hold the texts as typed.
class DialogoLegno {
public:
  enum Campo {
    classe,
    id,
    fmk,
    ft0k,
    ft90k,
    fc0k,
    fc90k,
    fvk,
    E0m,
    E05,
    E90m,
    Gm,
    pk,
    beta,
    gammam,
    kmod,
    kdef,
    kCampi
  };
  /// The column headings: Classe, Id, fmk … "ρk", "β", "γm", Kmod, Kdef.
  static const std::array<const char *, kCampi> &Intestazioni();
  /// The unit under a heading: "[MPa]", "[Kg/m^3]", "[mm/min]" or empty.
  static const char *Unita(Campo campo);

  explicit DialogoLegno(IFinestraMessaggi &messaggi);

  /// Opens the dialog: heading ("Inserimento" or "Modifica"), the values shown (numbers in
  /// general format), the name the row had (empty for a new row), the editor's default list
  /// for the name check and the materials of the kmod and kdef tables.
  void Apri(ModoArchivio modo, std::string intestazione, const TLegno &valori,
            std::string nomeOriginale, std::vector<std::string> elencoDefault, char separatore,
            std::vector<VoceMateriale> materialiKmod, std::vector<VoceMateriale> materialiKdef);

  /// A change of the class field: trimmed and cut to 5 characters; the dialog becomes modified.
  void CambiaClasse(const std::string &testo);
  /// A change of a numeric field (not the class, Id, Kmod or Kdef); does not mark the dialog
  /// modified.
  void CambiaNumero(Campo campo, const std::string &testo);
  /// A material chosen in the picture or the drop-down of Kmod or Kdef.
  void ScegliMateriale(TabellaK tabella, std::int32_t materiale);
  /// A click in a picture, in image pixels: inside a band the band's material goes into the
  /// field and the answer is true (the picture closes); elsewhere nothing happens.
  bool ClickImmagine(TabellaK tabella, int x, int y);
  /// The drop-down entries of Kmod or Kdef.
  std::vector<VoceMateriale> Materiali(TabellaK tabella) const;

  /// Validates; on success the dialog closes with OK. On failure "Attenzione: " and the text,
  /// and the focus on the field concerned.
  bool Conferma();
  /// "Annulla" and "x": with a modified class name asks "Uscire senza salvare i dati?".
  bool Annulla();

  /// The record of the fields (valid after a successful Conferma).
  TLegno Valori() const;

  ModoArchivio modo = ModoArchivio::globale;
  std::string intestazione;
  std::array<std::string, kCampi> testi;
  bool modificato = false;
  std::optional<Campo> fuoco;
  Esito esito = Esito::aperto;

private:
  /// The first failing check's text and field, if any.
  std::optional<std::pair<std::string, Campo>> Verifica() const;
  IFinestraMessaggi &messaggi_;
  std::string nomeOriginale_;
  std::vector<std::string> elencoDefault_;
  std::vector<VoceMateriale> materialiKmod_, materialiKdef_;
  char separatore_ = ',';
};

/// The timber archive editor.
class EditoreLegni : public EditoreArchivio {
public:
  /// `dialogo` shows the record dialog modally and returns when it has closed.
  EditoreLegni(const Contesto &ctx, IFinestraMessaggi &messaggi, ModoArchivio modo,
               std::function<void(DialogoLegno &)> dialogo);

  /// Opening: reads the standard classes and the edited project's own ones, fills the default
  /// list, selects the project's default (else "GL24H"), clears both flags.
  void Apri();

  const TLegnoArray &Standard() const noexcept { return standard_; }
  const TLegnoArray &Propri() const noexcept { return propri_; }
  /// The default list, sorted.
  const std::vector<std::string> &ElencoDefault() const noexcept { return elenco_; }
  /// The selected item of the default list, if any.
  std::optional<std::size_t> DefaultSelezionato() const noexcept { return selezionato_; }
  /// The default list's text: the selected item, empty without one.
  std::string TestoDefault() const;
  /// The identifier a new class takes.
  std::int32_t ProssimoId() const noexcept { return prossimoId_; }
  /// The own row that is current (after an add, the new row).
  std::optional<std::size_t> rigaCorrente;

  /// A choice in the default list.
  void ScegliDefault(std::size_t indice);
  void Aggiungi();
  void Modifica(std::size_t riga);
  void Elimina(std::size_t riga);
  /// Stores what changed; closes with OK when anything did, with Cancel otherwise. Stays open
  /// when the template cannot be written.
  bool Conferma();

  bool Modificato() const override { return defaultModificato_ || propriModificati_; }
  bool DefaultModificato() const noexcept { return defaultModificato_; }
  bool PropriModificati() const noexcept { return propriModificati_; }

  /// The beams of the edited project that would lose their class if the own row were deleted.
  int TraviCheUsano(std::size_t riga) const;

  /// Grid columns and cell texts (both grids).
  static const std::vector<std::string> &Colonne();
  std::string Cella(const TLegno &legno, std::size_t colonna) const;

private:
  void RicostruisciElenco();
  DialogoLegno &PreparaDialogo(const std::string &intestazione, const TLegno &valori,
                               const std::string &nomeOriginale);
  std::function<void(DialogoLegno &)> mostra_;
  DialogoLegno dialogo_;
  TLegnoArray standard_;
  TLegnoArray propri_;
  std::vector<std::string> elenco_;
  std::optional<std::size_t> selezionato_;
  std::int32_t prossimoId_ = 100;
  bool defaultModificato_ = false;
  bool propriModificati_ = false;
  std::vector<VoceMateriale> materialiKmod_, materialiKdef_;
};

inline constexpr const char *kRinominaLegno =
    "Attenzione, modificando il nome, gli elementi del progetto che sono di questo materiale, "
    "perderanno il settaggio, lascio il nome precedente ?";
inline constexpr const char *kCancellaLegnoProgetto =
    "Attenzione, cancellando il tipo di materiale, gli elementi del progetto ad esso riferiti "
    "perderanno il settaggio, confermi la cancellazione?";
/// The delete question naming how many beams use the class.
std::string TestoCancellaLegnoUsato(const std::string &classe, int travi);

} // namespace borvak::ui
