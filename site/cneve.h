#pragma once
// Snow load on a roof of one or two pitches (NTC 2008 §3.4): the characteristic load on the
// ground qsk from the snow zone and the altitude, the shape coefficient of each pitch from its
// slope and snow guards, and the roof load of each pitch for the undrifted arrangement and the
// two drifted ones. Loads in daN/m², slopes in degrees, altitude in metres.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "site/relazione.h"

namespace borvak {

/// Codes returned by the snow computation (0 is success).
enum CodiceNeve : int {
  NEVE_OK = 0,
  NEVE_CARICO_NULLO = 110001, ///< the undrifted load on the left pitch is 0
  NEVE_QUOTA = 110002,        ///< altitude below 0
  NEVE_PENDENZA = 110003,     ///< a slope that is looked at lies below 0° or above 89°
};

/// Snow zones (the `zona` codes of TCNeve and of the municipality table).
enum ZonaNeve : std::int32_t {
  ZONA_I_ALPINA = 0,
  ZONA_I_MEDITERRANEA = 1,
  ZONA_II = 2,
  ZONA_III = 3,
};

/// The zone's name as the reports print it ("I Alpina", "I Mediterranea", "II", "III"); empty
/// for any other code.
std::string NomeZonaNeve(std::int32_t zona);

/// One value per arrangement and pitch: "sv" undrifted, "cv…2" drifted case I, "cv…3" drifted
/// case II; "sx" the left pitch, "dx" the right one. Holds either loads (daN/m²) or shape
/// coefficients.
struct TCombinazioniNeve {
  double svsx = 0;
  double svdx = 0;
  double cvsx2 = 0;
  double cvdx2 = 0;
  double cvsx3 = 0;
  double cvdx3 = 0;

  friend bool operator==(const TCombinazioniNeve &, const TCombinazioniNeve &) = default;

  void Salva(const std::filesystem::path &file) const;
  /// Reads the keys the file has; the others keep their values.
  void Leggi(const std::filesystem::path &file);
};

/// What CoefficienteForma answers for a slope out of range: the code NEVE_PENDENZA as a number.
inline constexpr double kPendenzaNonValida = 110003.0;

/// The shape coefficient of a pitch: 0.8 with snow guards; without, 0.8 up to 30°, falling
/// linearly to 0 at 60° and 0 beyond. A slope below 0° or above 89° gives kPendenzaNonValida
/// (a marker, not a coefficient).
double CoefficienteForma(bool paraneve, double alfa);

class TCNeve {
public:
  // Inputs.
  std::int32_t zona = 0; ///< ZonaNeve
  double alt = 0;        ///< altitude of the site, m
  double ce = 0;         ///< exposure coefficient Ce
  double ct = 0;         ///< thermal coefficient Ct
  double alfasx = 0;     ///< slope of the left pitch, degrees
  double alfadx = 0;     ///< slope of the right pitch, degrees
  bool falde = false;    ///< true: two pitches; false: the left pitch only
  bool pnsx = false;     ///< the left pitch has snow guards
  bool pndx = false;     ///< the right pitch has snow guards

  // Results.
  double qsk = 0;       ///< characteristic snow load on the ground, daN/m²
  TCombinazioniNeve qc; ///< roof loads per arrangement and pitch, daN/m²
  double Qsesx = 0;     ///< stored and printed, never computed
  double Qsedx = 0;     ///< stored and printed, never computed
  bool calcolato = false;
  std::vector<std::string> report; ///< the filled report of the last successful computation

  /// The shape coefficients of the six arrangements, set by CalcolaCoefficientiForma. Not
  /// stored in the record files.
  TCombinazioniNeve mu;

  friend bool operator==(const TCNeve &, const TCNeve &) = default;

  /// Zone II, 58 m, Ce = Ct = 1, two pitches of 16.7° without snow guards. Results are kept.
  void Reimposta();

  /// Makes `target` an equal copy (inputs, results and report lines).
  void CopiaIn(TCNeve &target) const { target = *this; }
  /// As above, creating the target when it is absent.
  void CopiaIn(std::unique_ptr<TCNeve> &target) const;

  /// Writes the main file and its sub-files "qc" and "report" (NomeSottofile). Throws IoError.
  void Salva(const std::filesystem::path &file) const;
  /// Reads what Salva wrote, without resetting first: a key that a file lacks keeps its value.
  /// The report is replaced by the lines of the report sub-file. Throws IoError, or
  /// ConversionError for a malformed zone.
  void Leggi(const std::filesystem::path &file);

  /// Runs CalcolaQsk, CalcolaCoefficientiForma and CalcolaCarichiNeve, stopping at the first
  /// error, and returns 0 or the code. A failure of the first two steps leaves `qc`,
  /// `calcolato` and `report` as they were; a failure of the third stores its loads and
  /// clears `calcolato`. On success `calcolato` is set and the report is rebuilt from
  /// "rep_tcneve.txt" of the report folder; a missing template throws IoError.
  int CalcolaCaricoNeve();
  /// The same computation without the report: on success `report` is emptied (it described
  /// the previous values) and CompilaRelazioneNeve fills it on demand. No template is read.
  int CalcolaSenzaRelazione();
  /// Rebuilds `report` from "rep_tcneve.txt" of the report folder with the current values.
  /// Throws IoError when the template is missing, leaving `report` empty.
  void CompilaRelazioneNeve();

  /// qsk from the zone and the altitude; NEVE_QUOTA (nothing changed) below 0 m. An unknown
  /// zone leaves qsk as it is and succeeds.
  int CalcolaQsk();
  /// Fills `mu`; NEVE_PENDENZA (and `mu` unchanged) when a slope that is looked at is out of
  /// range. With one pitch the right slope and snow guards are not looked at.
  int CalcolaCoefficientiForma();
  /// qc = mu × qsk × ct × ce for all six values; NEVE_CARICO_NULLO when qc.svsx is 0 (the
  /// values are stored all the same).
  int CalcolaCarichiNeve();
};

/// The template of the snow report in the report folder.
inline constexpr const char *kModelloRelazioneNeve = "rep_tcneve.txt";

/// The snow placeholders and their texts for `neve`, in replacement order.
std::vector<Segnaposto> SegnapostiNeve(const TCNeve &neve);
/// The snow report's conditional markers for `neve`.
std::vector<Condizione> CondizioniNeve(const TCNeve &neve);
/// The sentence about the snow guards used by the report.
std::string FraseParaneve(const TCNeve &neve);

} // namespace borvak
