#pragma once
// What the three archive editors share: timber classes, load categories and partial-factor sets.
// Each shows the standard table (read-only) and the edited project's own entries, which the user
// adds, modifies and deletes through a record dialog; "Conferma" writes the own entries (and the
// default, where the editor has one) back into the edited project.
//
// Two modes. The global mode edits the template of new projects and writes it at once to
// "DefaultProject" (an atomic save: the old file stays whole when the new one cannot be written,
// and then the template in memory goes back to what it was and the editor stays open with its
// edits). The project mode edits the current project in memory; the main window then refreshes
// its open editor and marks the project modified.
//
// A record dialog is run by the editor through a function that shows it modally and returns
// when it closes; the dialog's presenter holds the fields as typed and its result. Tests script
// that function.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/progetto.h"
#include "ui/contesto.h"
#include "ui/editore.h"
#include "ui/toolkit.h"

namespace borvak::ui {

/// Which project an archive editor edits.
enum class ModoArchivio {
  globale = 0, ///< the template, saved at once as "DefaultProject"
  progetto = 1 ///< the current project, in memory
};

/// "Valori di Default Globali" or "Valori di Default Progetto Corrente".
std::string TitoloArchivio(ModoArchivio modo);

/// The colours of an editor and of its dialogs: white panel and dark labels in the global mode,
/// dark grey panel and light labels in the project mode.
struct TemaArchivio {
  std::uint32_t sfondo;       ///< panel, 0xRRGGBB
  std::uint32_t testo;        ///< labels
  std::uint32_t intestazioni; ///< column headings of the record dialogs
};
TemaArchivio Tema(ModoArchivio modo);

/// The project the editor works on: the template (global) or the current project.
TProgetto &ProgettoArchivio(const Contesto &ctx, ModoArchivio modo);

// ------------------------------------------------------------------ typed text

/// The text without leading and trailing blanks (spaces, tabs, line breaks).
std::string Rifila(std::string_view testo);

/// Upper case of ASCII and Latin-1 letters; every other character unchanged.
std::string Maiuscolo(std::string_view testo);

/// A number typed by the user: "," and "." both stand for the decimal separator, blanks around
/// it are ignored. Nothing for an empty text, a text that is not wholly one finite number, or a
/// text with more than one separator.
std::optional<double> NumeroDigitato(std::string_view testo);

/// A number as the dialogs show it: general format with the given decimal separator.
std::string NumeroMostrato(double valore, char separatore);

/// Whether every character of the text can be stored in a table file (Windows-1252).
bool CodificabileCp1252(std::string_view testo);

/// The message of a name that a table file cannot hold, for the field named.
std::string TestoNonCodificabile(std::string_view campo);

// ------------------------------------------------------------------ timber identifiers

/// The identifier of a new own timber class: one more than the largest own identifier; 100
/// for an empty list or when that sum is 0 or less; when it would exceed the largest int32, the
/// smallest identifier from 100 up that no own class has.
std::int32_t ProssimoIdLegno(std::span<const TLegno> propri);

// ------------------------------------------------------------------ kmod and kdef pictures

/// The two table pictures of the timber record dialog.
enum class TabellaK { kmod, kdef };

/// The picture file in the image folder ("kmod.png", "kdef.png").
const char *FileImmagineK(TabellaK tabella);
/// The window title: "Kmod" or "Kdef".
const char *TitoloImmagineK(TabellaK tabella);

/// The material band under a pixel of the picture (image pixels, not logical ones): the
/// clickable area starts at x 342 and y 37; the ten bands (0 to 9) are fixed y ranges, their
/// upper bounds excluded. Nothing outside them.
std::optional<int> BandaK(TabellaK tabella, int x, int y);

/// One material of the kmod or kdef table, as the drop-downs of the dialog list it.
struct VoceMateriale {
  std::int32_t id = 0;
  std::string descrizione; ///< "id - materiale"
  bool operator==(const VoceMateriale &) const = default;
};

/// Every material of the standard kmod (or kdef) table of a data folder, by identifier in
/// table order, each once. Empty when the table is missing or damaged.
std::vector<VoceMateriale> MaterialiK(TabellaK tabella, const std::filesystem::path &cartellaDati);

/// The materials offered for a field holding `corrente`: the table's, plus the current value
/// when the table lacks it ("id - non presente in tabella"), in identifier order.
std::vector<VoceMateriale> VociMateriale(const std::vector<VoceMateriale> &materiali,
                                         std::int32_t corrente);

// ------------------------------------------------------------------ shared behaviour

/// How an editor or a dialog closed.
enum class Esito { aperto, ok, annullato };

inline constexpr const char *kConfermiCancellazione = "Confermi la cancellazione?";
inline constexpr const char *kAttenzione = "Attenzione: ";

/// The state and closing rules every archive editor has: the mode, the edited project, the
/// result, the closing question while edits are pending and the saving of the template.
class EditoreArchivio {
public:
  EditoreArchivio(const Contesto &ctx, IFinestraMessaggi &messaggi, ModoArchivio modo);
  virtual ~EditoreArchivio() = default;

  ModoArchivio Modo() const noexcept { return modo_; }
  std::string Titolo() const { return TitoloArchivio(modo_); }
  TemaArchivio Colori() const { return Tema(modo_); }

  /// "Annulla", the "x" label and any other way of closing but "Conferma": with pending edits
  /// it asks "Uscire senza salvare i dati?"; "Cancella" keeps the window open. Nothing is
  /// stored. True when the window closes.
  bool Annulla();

  /// True while edits are pending.
  virtual bool Modificato() const = 0;

  Esito esito = Esito::aperto;
  /// Shows (true) or hides the busy cursor.
  std::function<void(bool)> cursoreAttesa;

protected:
  TProgetto &Progetto() const { return progetto_; }
  IFinestraMessaggi &Messaggi() const { return messaggi_; }
  const Contesto &Ctx() const { return ctx_; }
  /// In the global mode writes the template; on failure calls `ripristina`, tells the user and
  /// answers false. Always true in the project mode.
  bool SalvaModello(const std::function<void()> &ripristina);
  void Attesa(bool on) const;

private:
  const Contesto &ctx_;
  IFinestraMessaggi &messaggi_;
  ModoArchivio modo_;
  TProgetto &progetto_;
};

/// The message of a template that could not be written.
inline constexpr const char *kModelloNonSalvato =
    "Impossibile salvare i valori di default globali (DefaultProject); le modifiche non sono "
    "state memorizzate.\n";

/// The name-taken rule of the timber and category editors: a name equal, ignoring case, to
/// `originale` is accepted; otherwise it is taken when it occurs, ignoring case, anywhere in the
/// items of `elenco` joined with line breaks (so the first letters of a name are taken too).
bool NomePresenteInElenco(std::string_view nome, std::string_view originale,
                          const std::vector<std::string> &elenco);

/// The default list of an editor: the names sorted alphabetically, ignoring case; equal names
/// keep their order.
std::vector<std::string> OrdinaElenco(std::vector<std::string> nomi);

} // namespace borvak::ui
