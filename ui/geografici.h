#pragma once
// "Valori di Default Globali" (the geographic data of the template project): the region,
// province and municipality, postcode, coordinates and altitude that new projects start from.
// Confirming writes them into the template and saves it as "DefaultProject".

#include <functional>
#include <string>

#include "ui/campi.h"
#include "ui/contesto.h"
#include "ui/toolkit.h"

namespace borvak::ui {

class PresenterGeografici {
public:
  PresenterGeografici(Contesto &ctx, IFinestraMessaggi &messaggi);

  /// Called after every change of what the window shows.
  std::function<void()> aggiornato;
  /// Shows (true) or hides the wait cursor.
  std::function<void(bool)> cursoreAttesa;

  /// Fills the lists and the inputs from the template and chooses its place in the lists.
  void Mostra();
  /// A region chosen: its provinces, and every municipality of the region.
  void ScegliRegione(std::optional<std::size_t> indice);
  /// A province chosen: its municipalities.
  void ScegliProvincia(std::optional<std::size_t> indice);
  void ScegliComune(std::optional<std::size_t> indice);
  enum class Campo { cap, latitudine, longitudine, altitudine };
  void CambiaTesto(Campo campo, const std::string &testo);
  /// Writes the data into the template and saves it; the window closes once it is saved.
  void Conferma();
  /// "Annulla" and the "x".
  void Annulla();

  ElencoScelta regioni, province, comuni;
  std::string cap, latitudine, longitudine, altitudine;
  bool modificato = false;
  bool chiusa = false;

private:
  void Notifica();
  void Attesa(bool on);
  Contesto &ctx_;
  IFinestraMessaggi &messaggi_;
  bool mostrando_ = false;
};

} // namespace borvak::ui
