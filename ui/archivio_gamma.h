#pragma once
// The partial factor editor "Permutazioni GAMMA": the standard sets of partial factors and the
// edited project's own sets; and its record dialog. No default list, one change flag, no
// rename question.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tables/gammaper.h"
#include "ui/archivi.h"

namespace borvak::ui {

/// The record dialog of a partial-factor set. The fields hold the texts as typed.
class DialogoGamma {
public:
  enum Campo { nome, gammaG1, gammaG2, gammaQi, gammap, kCampi };
  /// The column headings: Nome, γG1, γG2, γQi, γP.
  static const std::array<const char *, kCampi> &Intestazioni();

  explicit DialogoGamma(IFinestraMessaggi &messaggi);

  /// Opens the dialog; `nomiPresenti` are the names of the standard grid and of the own grid as
  /// they stand in the editor.
  void Apri(ModoArchivio modo, std::string intestazione, const TGammaPer &valori,
            std::string nomeOriginale, std::vector<std::string> nomiPresenti, char separatore);
  /// A change of a field: the name is trimmed and cut to 4 characters (case kept). Any change
  /// marks the dialog modified.
  void Cambia(Campo campo, const std::string &testo);

  bool Conferma();
  bool Annulla();
  TGammaPer Valori() const;

  ModoArchivio modo = ModoArchivio::globale;
  std::string intestazione;
  std::array<std::string, kCampi> testi;
  bool modificato = false;
  std::optional<Campo> fuoco;
  Esito esito = Esito::aperto;

private:
  std::optional<std::pair<std::string, Campo>> Verifica() const;
  IFinestraMessaggi &messaggi_;
  std::string nomeOriginale_;
  std::vector<std::string> nomiPresenti_;
};

/// The partial factor editor.
class EditoreGamma : public EditoreArchivio {
public:
  EditoreGamma(const Contesto &ctx, IFinestraMessaggi &messaggi, ModoArchivio modo,
               std::function<void(DialogoGamma &)> dialogo);

  /// Opening: reads the standard sets and the edited project's own sets, clears the flag.
  void Apri();

  const TGammaPerArray &Standard() const noexcept { return standard_; }
  const TGammaPerArray &Propri() const noexcept { return propri_; }
  std::optional<std::size_t> rigaCorrente;

  void Aggiungi();
  void Modifica(std::size_t riga);
  void Elimina(std::size_t riga);
  bool Conferma();

  bool Modificato() const override { return modificato_; }

  static const std::vector<std::string> &Colonne();
  std::string Cella(const TGammaPer &set, std::size_t colonna) const;

private:
  std::vector<std::string> NomiPresenti() const;
  std::function<void(DialogoGamma &)> mostra_;
  DialogoGamma dialogo_;
  TGammaPerArray standard_;
  TGammaPerArray propri_;
  bool modificato_ = false;
};

} // namespace borvak::ui
