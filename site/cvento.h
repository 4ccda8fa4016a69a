#pragma once
// Wind pressures on a building with a roof of one or two pitches (NTC 2008 §3.3): reference
// velocity and kinetic pressure of the site, exposure and topography coefficients, pressure
// coefficients of pitches and walls for the building type, and the tangential action on the
// roof. Velocities in m/s, heights in m, pressures in daN/m².
//
// Every pressure exists for wind from the left ("lw") and from the right ("rw") and for two
// pressure types ("c1", "c2"); each case gives a value on the left pitch (fs), the right pitch
// (fd), the left wall (ps) and the right wall (pd). Positive values press, negative values pull.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "site/relazione.h"

namespace borvak {

/// Codes returned by the wind computation (0 is success).
enum CodiceVento : int {
  VENTO_OK = 0,
  VENTO_ZONA_ASSENTE = 100001,      ///< no row of the zone table for the zone
  VENTO_SCELTA_ASSENTE = 100002,    ///< no exposure-choice row for the site
  VENTO_CATEGORIA_ASSENTE = 100003, ///< no row of the exposure categories for the category
  VENTO_HC_NULLO = 100004,          ///< hill height 0 with a hill topography
  VENTO_D_NULLO = 100005,           ///< hill length 0 with a hill topography
  VENTO_CT_NULLO = 100006,          ///< topography coefficient 0 (unknown topography type)
  VENTO_CE_NULLO = 100007,          ///< exposure coefficient 0 (z equal to z0)
  VENTO_TIPO_ASSENTE = 100008,      ///< building type not one of "A" to "H"
  VENTO_PENDENZA = 100009,          ///< a slope above 89°
  VENTO_P_NULLO = 100010,           ///< reference pressure qb·ce·cd is 0
  VENTO_ATTRITO_ASSENTE = 100011,   ///< no friction row with the chosen id
};

/// Topography: the hill situation and the coefficient ct.
struct TCoeffTop {
  std::string tipo; ///< "1" flat site; "A", "B", "C" the hill situations
  double Hc = 0;    ///< height H of the hill, m
  double D = 0;     ///< length D of the hill, m
  double Hp = 0;    ///< height h of the building's position on the slope, m
  double X = 0;     ///< distance x of the building from the crest, m
  double beta = 0;  ///< β (computed)
  double gamma = 0; ///< γ (computed)
  double value = 0; ///< ct (computed)

  friend bool operator==(const TCoeffTop &, const TCoeffTop &) = default;
  void Salva(const std::filesystem::path &file) const;
  /// Reads the keys the file has; the others keep their values.
  void Leggi(const std::filesystem::path &file);
};

/// An exposure category (a row of the exposure categories table).
struct TEspCat {
  std::int32_t cat = 0; ///< category number, 1 to 5
  double kr = 0;
  double z0 = 0;   ///< m
  double zmin = 0; ///< m

  friend bool operator==(const TEspCat &, const TEspCat &) = default;
  void Salva(const std::filesystem::path &file) const;
  void Leggi(const std::filesystem::path &file);
};

/// The pressure coefficients of one case: left and right pitch, left and right wall.
struct TCoeffAerSet {
  double fs = 0;
  double fd = 0;
  double ps = 0;
  double pd = 0;

  friend bool operator==(const TCoeffAerSet &, const TCoeffAerSet &) = default;
  void Salva(const std::filesystem::path &file) const;
  void Leggi(const std::filesystem::path &file);
};

/// The building type and the pressure coefficients of its four cases.
struct TCoeffAer {
  std::string tipo; ///< "A" to "H" (see the building phrases of the report)
  TCoeffAerSet c1_lw;
  TCoeffAerSet c1_rw;
  TCoeffAerSet c2_lw;
  TCoeffAerSet c2_rw;

  friend bool operator==(const TCoeffAer &, const TCoeffAer &) = default;
  /// The type in this file, the four sets in its sub-files c1_lw, c1_rw, c2_lw, c2_rw.
  void Salva(const std::filesystem::path &file) const;
  void Leggi(const std::filesystem::path &file);
};

/// The friction coefficient of the roof surface (a row of the friction table).
struct TCoeffAttr {
  std::int32_t id = 0; ///< row of the friction table: 0 "Liscia", 1 "Scabra", 2 "Molto scabra"
  std::string nome;    ///< at most 255 characters
  double value = 0;

  friend bool operator==(const TCoeffAttr &, const TCoeffAttr &) = default;
  void Salva(const std::filesystem::path &file) const;
  void Leggi(const std::filesystem::path &file);
};

/// The pressures, daN/m².
struct TWndPrs {
  double p = 0; ///< qb·ce·cd
  double p_c1_lw_fs = 0, p_c1_lw_fd = 0, p_c1_lw_ps = 0, p_c1_lw_pd = 0;
  double p_c1_rw_fs = 0, p_c1_rw_fd = 0, p_c1_rw_ps = 0, p_c1_rw_pd = 0;
  double p_c2_lw_fs = 0, p_c2_lw_fd = 0, p_c2_lw_ps = 0, p_c2_lw_pd = 0;
  double p_c2_rw_fs = 0, p_c2_rw_fd = 0, p_c2_rw_ps = 0, p_c2_rw_pd = 0;
  double tan = 0; ///< tangential action qb·ce·cf

  friend bool operator==(const TWndPrs &, const TWndPrs &) = default;
  void Salva(const std::filesystem::path &file) const;
  void Leggi(const std::filesystem::path &file);
};

/// The wind data of a site and the pressures computed from them.
class TCVento {
public:
  std::int32_t zona = 0; ///< wind zone, 1 to 9
  std::int32_t vb0 = 0;  ///< base reference velocity of the zone, m/s (from the zone table)
  std::int32_t a0 = 0;   ///< altitude parameter of the zone, m (from the zone table)
  double ka = 0;         ///< velocity increase per metre above a0, 1/s (from the zone table)
  double alt = 0;        ///< altitude of the site, m
  double hed = 0;        ///< height of the building, m
  double alfasx = 0;     ///< slope of the left pitch, degrees
  double alfadx = 0;     ///< slope of the right pitch, degrees
  bool falde = false;    ///< true: two pitches; false: one pitch (the left one)
  std::string dcost;     ///< distance from the coast, "A" to "E"
  std::string crugter;   ///< terrain roughness class, "A" to "D"
  TCoeffTop ct;
  double ce = 0; ///< exposure coefficient at the building height (computed)
  TEspCat espcat;
  TCoeffAer cp;
  double cd = 0; ///< dynamic coefficient
  TCoeffAttr cf;
  double vref = 0; ///< reference velocity, m/s (computed)
  double qb = 0;   ///< reference kinetic pressure, daN/m² (computed)
  TWndPrs qz;
  bool calcolato = false;          ///< set by a successful computation
  std::vector<std::string> report; ///< the filled text report

  friend bool operator==(const TCVento &, const TCVento &) = default;

  /// The defaults: zone 3 (vb0 27, a0 500, ka 0.02), 58 m, building 3.2 m high, two pitches of
  /// 16.7°, coast "E", roughness "A", flat site, closed building "A", category V, cd 1, smooth
  /// roof. vref, qb and the pressures keep their values; the report is emptied.
  void Reimposta();

  /// Makes target an equal copy.
  void CopiaIn(TCVento &target) const { target = *this; }
  /// Makes target an equal copy, creating it when absent.
  void CopiaIn(std::unique_ptr<TCVento> &target) const;

  /// Writes the main file and its sub-files ct, espcat, cp (with its four sets), cf, qz and
  /// report. Throws IoError.
  void Salva(const std::filesystem::path &file) const;
  /// Reads what Salva wrote, without resetting first: a key a file lacks keeps its value.
  /// Every sub-file must exist. Throws IoError or ConversionError.
  void Leggi(const std::filesystem::path &file);

  /// The whole computation; stops at the first step that fails and returns its code. On
  /// success sets calcolato and rebuilds the report from the template of the report folder.
  /// The tables are read from the data folder; a missing table or template throws IoError.
  int CalcolaCaricoVento();
  /// The same computation without the report: on success `report` is emptied (it described
  /// the previous values) and CompilaRelazioneVento fills it on demand. No template is read.
  int CalcolaSenzaRelazione();
  /// Rebuilds `report` from the template of the report folder with the current values. Throws
  /// IoError when the template is missing, leaving `report` empty.
  void CompilaRelazioneVento();

  /// Pressure coefficients from cp.tipo, the slopes and falde.
  int CalcolaCp();
  /// Topography coefficient at z = hed.
  int CalcolaCt();
  /// Zone data, exposure category, vref, vb0, a0, ka and ce.
  int CalcolaEsposizione();
  /// Replaces cf with the first friction row of its id.
  int CercaAttrito();
};

/// The template of the wind report in the report folder.
inline constexpr const char *kModelloRelazioneVento = "rep_tcvento.txt";

/// The wind placeholders and their texts for `vento`, in replacement order.
std::vector<Segnaposto> SegnapostiVento(const TCVento &vento);
/// The wind report's conditional markers for `vento`: the pitch marker, then the canopy marker.
std::vector<Condizione> CondizioniVento(const TCVento &vento);
/// The phrase of a coast-distance code ("oltre 40 km" for "E"); empty for an unknown code.
std::string FraseDistanzaCosta(const std::string &dcost);
/// The phrase of a building type ("costruzione stagna" for "A"); empty for an unknown type.
std::string FraseTipoEdificio(const std::string &tipo);

} // namespace borvak
