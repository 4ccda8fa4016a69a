#pragma once
// The editors hosted by the main window, as the main window sees them: the project data editor
// and the two beam editors. Each works on a private copy of what it edits; the main window's
// Applica writes the copy back.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/elemento.h"
#include "ui/toolkit.h"

namespace borvak::ui {

enum class TipoEditore { progetto, travePiana, traveRastremata };

class IEditore {
public:
  virtual ~IEditore() = default;
  virtual TipoEditore Tipo() const = 0;
  /// Loads the fields from the working copy.
  virtual void Inizializza() = 0;
  /// Writes the fields back into the working copy; false when they are not valid (then nothing
  /// is applied).
  virtual bool Salva() = 0;
  /// Asks whether the editor may close: with unapplied edits it asks "Uscire senza salvare i
  /// dati?" and refuses on "Cancella".
  virtual bool Chiudi() = 0;
  /// True while the editor holds edits that are not applied.
  virtual bool ModificheNonApplicate() const = 0;
  /// Forgets the unapplied edits once they have been applied.
  virtual void Applicate() = 0;
  /// The working copy of an element editor; null for the project editor.
  virtual TElemento *Elemento() { return nullptr; }
};

/// What the main window hands an editor it opens.
struct AperturaEditore {
  TipoEditore tipo;
  std::optional<std::size_t> posizione; ///< the element's place in the project (beam editors)
  std::unique_ptr<TElemento> copia;     ///< a copy of that element (beam editors)
  /// Raises (true) or clears (false) the main window's pending-edits state.
  std::function<void(bool)> necessitaApplica;
};

/// Makes the editor for a request. The program installs one per editor kind as they are built.
using FabbricaEditori = std::function<std::unique_ptr<IEditore>(AperturaEditore)>;

/// An editor with no fields of its own: it keeps the working copy it was given, so the whole
/// open / apply / close cycle runs before the real editors plug in, and it asks the closing
/// question when told that it holds edits (SegnaModifica).
class EditoreSegnaposto : public IEditore {
public:
  EditoreSegnaposto(AperturaEditore apertura, IFinestraMessaggi &messaggi);
  TipoEditore Tipo() const override { return tipo_; }
  void Inizializza() override {}
  bool Salva() override { return true; }
  bool Chiudi() override;
  bool ModificheNonApplicate() const override { return modificato_; }
  void Applicate() override { modificato_ = false; }
  TElemento *Elemento() override { return copia_.get(); }
  /// A change of a field: raises the unapplied state and the main window's pending edits.
  void SegnaModifica();

private:
  TipoEditore tipo_;
  std::unique_ptr<TElemento> copia_;
  std::function<void(bool)> necessitaApplica_;
  IFinestraMessaggi &messaggi_;
  bool modificato_ = false;
};

/// The question every editor asks before closing with unapplied edits.
inline constexpr const char *kUscireSenzaSalvare = "Uscire senza salvare i dati?";

} // namespace borvak::ui
