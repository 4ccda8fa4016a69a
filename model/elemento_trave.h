#pragma once
// What the two beams of a project share: the simply supported timber beam of rectangular
// section with its supports, timber class, service class, deflection limits, fire requirement,
// the snow and wind data it receives from the project, its loads, the floor it carries and the
// paths of its last reports. The flat beam (TElemento_Travepiana) adds the constant depth H,
// the tapered beam (TElemento_TraveRastremata) the end depths H1, H2 and the slope alfa; each
// stores its section keys in the middle of the shared ones.

#include <filesystem>
#include <string>

#include "foundations/funzionelineare.h"
#include "foundations/setofloads.h"
#include "model/elemento.h"
#include "model/elemento_solaio.h"
#include "site/cneve.h"
#include "site/csisma.h"
#include "site/cvento.h"
#include "tables/legno.h"

namespace borvak {

class TProgetto;

/// Verification states of a beam (`stato`).
inline constexpr int kStatoVerificata = 0;    ///< "Trave verificata"
inline constexpr int kStatoNonCalcolata = 1;  ///< "Trave non calcolata"
inline constexpr int kStatoNonVerificata = 2; ///< "Trave non verificata"

class TElemento_Trave : public TElemento {
public:
  int statico = 0;      ///< 0 pin at end 1, roller at end 2; 1 the reverse
  double l = 10;        ///< span, m
  int Bbase = 200;      ///< section width, mm
  int la = 300;         ///< bearing length at end 1, mm
  int lb = 300;         ///< bearing length at end 2, mm
  TCNeve cn;            ///< snow action of the beam's roof, a copy of the project's
  TCVento cv;           ///< wind action, a copy of the project's
  TCSisma cs;           ///< seismic object: written with the beam, never read, copied or filled
  TSetOfLoads loads;    ///< the loads entered by the user
  TLegno legno;         ///< full copy of the beam's timber class record
  int servizio = 1;     ///< service class, 1 to 3
  TElemento_Solaio sol; ///< the roof or floor the beam carries
  double travinter = 2; ///< spacing of the beams, m
  bool faldasxv = true; ///< under the left pitch for wind
  bool faldasxn = true; ///< under the left pitch for snow
  int stato = kStatoNonCalcolata;
  int maxuist = 300;      ///< instantaneous deflection limit, span / value
  int maxufin = 200;      ///< final deflection limit, span / value
  TPunto G;               ///< centroid of the side view, m
  int rei = 30;           ///< required fire resistance, min
  std::string lrfilename; ///< path of the last long report
  std::string srfilename; ///< path of the last short report

  /// The centroid G of the side view from the span and the section.
  virtual void CalcolaBaricentro() = 0;

  /// Brings the timber record up to date from the project's timber list by the record's class
  /// name: the first class equal to it ignoring case gives the id, every real and both table
  /// ids; the class name stays. False, and nothing changed, when no class matches.
  bool SincronizzaLegno(const TProgetto &progetto);

protected:
  TElemento_Trave() = default;
  TElemento_Trave(const TElemento_Trave &) = default;
  TElemento_Trave &operator=(const TElemento_Trave &) = default;

  /// The shared steps of Inizializza once the subclass has set its type, names and section:
  /// the shared defaults, CalcolaBaricentro, copies of the project's wind and snow, the timber
  /// pick. Throws IoError when the project's timber list is empty.
  void InizializzaTrave(const TProgetto &progetto);

  /// Copies every shared field into the target except the seismic object.
  void CopiaTraveIn(TElemento_Trave &target) const;

  /// The keys from `id` to `Bbase`, in file order.
  template <class Self, class V> static void DescriviTesta(Self &self, V &v) {
    v.Intero("id", self.id);
    v.Intero("tipo", self.tipo);
    v.Intero("versione", self.versione);
    v.Testo("nome", self.nome);
    v.Testo("descrizione", self.descrizione);
    v.Intero("statico", self.statico);
    v.Reale("l", self.l);
    v.Intero("Bbase", self.Bbase);
  }

  /// The keys from `la` to `srfilename`, in file order.
  template <class Self, class V> static void DescriviCoda(Self &self, V &v) {
    v.Intero("la", self.la);
    v.Intero("lb", self.lb);
    v.Intero("maxufin", self.maxufin);
    v.Intero("maxuist", self.maxuist);
    v.Reale("travinter", self.travinter);
    v.Intero("servizio", self.servizio);
    v.BooleanoNoCase("faldasxv", self.faldasxv);
    v.BooleanoNoCase("faldasxn", self.faldasxn);
    v.Intero("rei", self.rei);
    v.Intero("stato", self.stato);
    v.Testo("legno.Classe", self.legno.classe, 5);
    v.Intero("legno.id", self.legno.id);
    v.Reale("legno.fmk", self.legno.fmk);
    v.Reale("legno.ft0k", self.legno.ft0k);
    v.Reale("legno.ft90k", self.legno.ft90k);
    v.Reale("legno.fc0k", self.legno.fc0k);
    v.Reale("legno.fc90k", self.legno.fc90k);
    v.Reale("legno.fvk", self.legno.fvk);
    v.Reale("legno.E0m", self.legno.E0m);
    v.Reale("legno.E05", self.legno.E05);
    v.Reale("legno.E90m", self.legno.E90m);
    v.Reale("legno.Gm", self.legno.Gm);
    v.Reale("legno.pk", self.legno.pk);
    v.Reale("G.X", self.G.X);
    v.Reale("G.Y", self.G.Y);
    v.Testo("lrfilename", self.lrfilename);
    v.Testo("srfilename", self.srfilename);
  }

  /// Writes the sub-files "cn", "cv", "cs", "loads" and "sol" of the element file, with no
  /// line in it.
  void SalvaSottofile(const std::filesystem::path &file) const;
  /// Reads the "cn" and "cv" sub-files (they must exist), then "loads" and "sol" when they
  /// exist. "cs" is not read.
  void LeggiSottofile(const std::filesystem::path &file);
};

} // namespace borvak
