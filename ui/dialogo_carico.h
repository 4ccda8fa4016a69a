#pragma once
// The two load dialogs: "Carico distribuito - q" and "Carico puntuale - F". The beam editor
// that opens one fills every input and gives it the beam's upper edge and length; the dialog
// keeps the ranges of its inputs (which follow the load system's origin and rotation), checks
// the required inputs on Conferma and asks before dropping edits on Annulla. The dialog keeps
// no loads: the editor reads the confirmed inputs back as a row of its lists.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/campi.h"
#include "ui/toolkit.h"

namespace borvak::ui {

/// One row of an editor's load lists: a load as the user entered it. A concentrated row has
/// xinizio = xfine (its point of application) and k1 = 0.
struct RigaCarico {
  std::string nome;
  double ox = 0;      ///< origin of the load's system along the beam, m
  double oy = 0;      ///< origin across the beam, m
  double alphaxy = 0; ///< rotation of the load's system, degrees
  double xinizio = 0; ///< start, m
  double xfine = 0;   ///< end, m
  double k1 = 0;      ///< slope of the intensity, daN/m²
  double k0 = 0;      ///< constant term of the intensity (daN/m), or the force (daN)
  double theta = 90;  ///< direction, degrees
  std::string categoria;
  std::string durata; ///< as shown: "Permanente", "Lunga durata", …
  friend bool operator==(const RigaCarico &, const RigaCarico &) = default;
};

/// The beam data a dialog needs: the upper edge as a system and the length.
struct DatiTravePerCarico {
  double origineX = 0;  ///< along the beam, m (0)
  double origineY = 0;  ///< across the beam: the depth at end 1, m
  double rotazione = 0; ///< 0 for the flat beam, the slope for the tapered beam, degrees
  double lunghezza = 0; ///< L, m
};

/// The numeric inputs. In the concentrated dialog `zi` is "Z applicazione" and `k0` "Modulo";
/// `zf` and `k1` are not shown.
enum class CampoCarico { ox, oy, alphaxy, zi, zf, k1, k0, theta };
inline constexpr std::size_t kCampiCarico = 8;

/// What the opener hands the dialog before showing it.
struct AperturaCarico {
  std::string titolo; ///< "Inserimento" or "Modifica"
  std::vector<std::string> categorie;
  std::vector<std::string> durate;
  RigaCarico riga; ///< the values to show; categoria and durata chosen by text ignoring case
  DatiTravePerCarico trave;
};

class PresenterCarico {
public:
  PresenterCarico(bool concentrato, IFinestraMessaggi &messaggi, char separatore);

  bool Concentrato() const noexcept { return concentrato_; }
  /// "Carico distribuito - q" or "Carico puntuale - F".
  std::string TitoloFinestra() const;
  const std::string &Titolo() const noexcept { return titolo_; }

  /// Fills every input, the lists and the beam data, then shows the dialog: the system inputs
  /// are enabled when any of them is not 0, otherwise disabled and set to 0; the edit state is
  /// cleared; the focus goes to the name.
  void Apri(const AperturaCarico &apertura);

  // --- inputs ---
  const std::string &Nome() const noexcept { return nome_; }
  /// The name as typed, kept to 50 characters. Refused (false, a message, nothing changed) when
  /// it holds characters the record files cannot store.
  bool ImpostaNome(const std::string &testo);
  const std::string &Testo(CampoCarico c) const { return testi_[Indice(c)]; }
  /// A numeric input as typed: sets the edit state (the ranges follow at once).
  void ImpostaTesto(CampoCarico c, const std::string &testo);
  /// The input is left: a value outside its range is shown clamped.
  void FineModifica(CampoCarico c);
  /// The value of an input read through its range.
  double Valore(CampoCarico c) const;
  /// The range of an input; nothing for the inputs without one.
  std::optional<Intervallo> Limiti(CampoCarico c) const;

  const std::vector<std::string> &Categorie() const noexcept { return categorie_; }
  const std::vector<std::string> &Durate() const noexcept { return durate_; }
  int Categoria() const noexcept { return categoria_; } ///< -1: none chosen
  int Durata() const noexcept { return durata_; }       ///< -1: none chosen
  void ScegliCategoria(int i);
  void ScegliDurata(int i);

  // --- load system ---
  bool SistemaAttivo() const noexcept { return sistema_; }
  /// "YoZ": enables the three system inputs, or disables them and sets them to 0.
  void CommutaSistema();
  /// The preset entries: "estradosso", "intradosso".
  static const std::vector<std::string> &Preimpostazioni();
  int Preimpostazione() const noexcept { return preset_; }
  void ScegliPreimpostazione(int i);
  /// "Imposta": the upper edge (two decimals) or zeros; sets the edit state.
  void Imposta();

  // --- closing ---
  bool Modificato() const noexcept { return modificato_; }
  /// Checks the required inputs and the ranges; on a failure shows "Attenzione: " and the
  /// message, moves the focus and answers false (the dialog stays open).
  bool Conferma();
  /// "Annulla" or the close mark: true when the dialog may close (not confirmed).
  bool Annulla();
  /// The inputs as a row (numbers through their ranges). Meaningful after Conferma.
  RigaCarico Riga() const;

  /// Where the focus goes: a numeric input, or the name, category or duration.
  enum class Fuoco { nome, categoria, durata, campo };
  std::function<void(Fuoco, CampoCarico)> fuoco;
  /// Called after every change of what the dialog shows.
  std::function<void()> aggiornato;

private:
  static std::size_t Indice(CampoCarico c) { return static_cast<std::size_t>(c); }
  double Grezzo(CampoCarico c) const;
  double LunghezzaSistema() const;
  void Scrivi(CampoCarico c, double v, int decimali);
  void Avviso(const std::string &testo, Fuoco f, CampoCarico c = CampoCarico::ox);
  void Notifica();

  bool concentrato_;
  IFinestraMessaggi &messaggi_;
  char separatore_;
  std::string titolo_;
  std::string nome_;
  std::array<std::string, kCampiCarico> testi_;
  std::vector<std::string> categorie_, durate_;
  int categoria_ = -1, durata_ = -1;
  bool sistema_ = false;
  int preset_ = 0;
  bool modificato_ = false;
  DatiTravePerCarico trave_;
};

/// The messages of the load dialogs.
inline constexpr const char *kNomeObbligatorio = "Il campo \"Nome\" è obbligatorio";
inline constexpr const char *kModuloObbligatorio = "Il campo \"Modulo\" è obbligatorio";
inline constexpr const char *kCategoriaObbligatoria = "Il campo \"Categoria\" è obbligatorio";
inline constexpr const char *kDurataObbligatoria = "Il campo \"Durata\" è obbligatorio";
inline constexpr const char *kPosizioneFuoriTrave =
    "Il carico non può stare sulla trave con questa origine del sistema: l'origine lungo la "
    "trave (Ox) lascia troppo poco spazio. Ridurre Ox o la rotazione del sistema.";

} // namespace borvak::ui
