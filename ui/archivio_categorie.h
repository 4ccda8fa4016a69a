#pragma once
// The load category editor "Categorie di CARICO": the standard load categories, the edited
// project's own categories and the default category of new loads; and its record dialog
// "Permutazioni PSI".

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tables/psiper.h"
#include "ui/archivi.h"

namespace borvak::ui {

/// The record dialog of a load category. The fields hold the texts as typed.
class DialogoCategoria {
public:
  enum Campo { nome, descrizione, psi0, psi1, psi2, kCampi };
  /// The column headings: Nome, Descrizione, ψ0i, ψ1i, ψ2i (then the tick box "Sisma").
  static const std::array<const char *, kCampi> &Intestazioni();

  explicit DialogoCategoria(IFinestraMessaggi &messaggi);

  void Apri(ModoArchivio modo, std::string intestazione, const TPsiper &valori,
            std::string nomeOriginale, std::vector<std::string> elencoDefault, char separatore);
  /// A change of a field: the name is trimmed and cut to 2 characters (case kept). Any change
  /// marks the dialog modified.
  void Cambia(Campo campo, const std::string &testo);
  void CambiaSisma(bool valore);

  bool Conferma();
  bool Annulla();
  TPsiper Valori() const;

  ModoArchivio modo = ModoArchivio::globale;
  std::string intestazione;
  std::array<std::string, kCampi> testi;
  bool sisma = false;
  bool modificato = false;
  std::optional<Campo> fuoco;
  Esito esito = Esito::aperto;

private:
  std::optional<std::pair<std::string, Campo>> Verifica() const;
  IFinestraMessaggi &messaggi_;
  std::string nomeOriginale_;
  std::vector<std::string> elencoDefault_;
};

/// The load category editor.
class EditoreCategorie : public EditoreArchivio {
public:
  EditoreCategorie(const Contesto &ctx, IFinestraMessaggi &messaggi, ModoArchivio modo,
                   std::function<void(DialogoCategoria &)> dialogo);

  /// Opening: reads the standard categories and the edited project's own ones, fills the
  /// default list, selects the project's default (else the list's first item), clears the flags.
  void Apri();

  const TPsiperArray &Standard() const noexcept { return standard_; }
  const TPsiperArray &Propri() const noexcept { return propri_; }
  const std::vector<std::string> &ElencoDefault() const noexcept { return elenco_; }
  std::optional<std::size_t> DefaultSelezionato() const noexcept { return selezionato_; }
  std::string TestoDefault() const;
  std::optional<std::size_t> rigaCorrente;

  void ScegliDefault(std::size_t indice);
  void Aggiungi();
  void Modifica(std::size_t riga);
  void Elimina(std::size_t riga);
  bool Conferma();

  bool Modificato() const override { return defaultModificato_ || propriModificati_; }
  bool DefaultModificato() const noexcept { return defaultModificato_; }
  bool PropriModificati() const noexcept { return propriModificati_; }

  /// The loads of the edited project's beams that would be left without a category if the own
  /// row were deleted.
  int CarichiCheUsano(std::size_t riga) const;

  /// Grid columns and cell texts; the last column ("Sisma") is a tick box: "1" or "0".
  static const std::vector<std::string> &Colonne();
  std::string Cella(const TPsiper &categoria, std::size_t colonna) const;

private:
  void RicostruisciElenco();
  std::function<void(DialogoCategoria &)> mostra_;
  DialogoCategoria dialogo_;
  TPsiperArray standard_;
  TPsiperArray propri_;
  std::vector<std::string> elenco_;
  std::optional<std::size_t> selezionato_;
  bool defaultModificato_ = false;
  bool propriModificati_ = false;
};

inline constexpr const char *kRinominaCategoria =
    "Attenzione, cambiando il nome della categoria, i carichi presenti nel progetto di questa "
    "categoria verranno persi. Mantengo il nome precedente ?";
inline constexpr const char *kCancellaCategoriaProgetto =
    "Attenzione, se nel progetto sono presenti carichi di questa categoria, verranno eliminati, "
    "confermi la cancellazione?";
/// The delete question naming how many loads use the category.
std::string TestoCancellaCategoriaUsata(const std::string &nome, int carichi);

} // namespace borvak::ui
