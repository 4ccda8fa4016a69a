/*
 * Holds the steps the flat and the tapered beam share. InizializzaTrave resets the shared fields,
 * takes the project's wind and snow and picks the timber class. SincronizzaLegno refreshes that
 * class from the project's list. CopiaTraveIn copies the shared fields. SalvaSottofile and
 * LeggiSottofile handle the sub-files kept beside each subclass's record file.
 */
#include "model/elemento_trave.h"

#include <system_error>

#include "foundations/cartelle.h"
#include "foundations/codepage.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "model/progetto.h"

namespace borvak {
namespace fs = std::filesystem;

void TElemento_Trave::InizializzaTrave(const TProgetto &progetto) {
  versione = 1;
  statico = 0;
  l = 10;
  Bbase = 200;
  la = 300;
  lb = 300;
  servizio = 1;
  travinter = 2;
  faldasxv = true;
  faldasxn = true;
  stato = kStatoNonCalcolata;
  maxuist = 300;
  maxufin = 200;
  rei = 30;
  lrfilename.clear();
  srfilename.clear();
  // CalcolaBaricentro is virtual and uses the section the subclass has already set, so it must run
  // after that.
  CalcolaBaricentro();
  progetto.cv.CopiaIn(cv);
  progetto.cn.CopiaIn(cn);

  // Only five characters are kept, the width the record gives "legno.Classe"; an empty project
  // default falls back to "GL24H".
  const std::string voluto = progetto.defleg.empty() ? "GL24H" : Utf8Left(progetto.defleg, 5);
  const TLegnoArray lista = progetto.ListaLegni();
  const TLegno *scelto = ScegliLegnoNuovoElemento(lista, voluto);
  // A null pick means the list offered nothing, so the error names the program's timber table.
  if (scelto == nullptr) {
    const fs::path tabella = CartelleProgramma().data / kFileLegni;
    throw IoError(tabella, "Nessuna classe di legno disponibile: la tabella \"" + tabella.string() +
                               "\" manca o è vuota e il progetto non ha classi proprie.");
  }
  legno = *scelto;
}

bool TElemento_Trave::SincronizzaLegno(const TProgetto &progetto) {
  const TLegnoArray lista = progetto.ListaLegni();
  // The qualified name calls the free function rather than recursing into this member.
  return ::borvak::SincronizzaLegno(lista, legno.classe, legno);
}

void TElemento_Trave::CopiaTraveIn(TElemento_Trave &t) const {
  t.id = id;
  t.tipo = tipo;
  t.versione = versione;
  t.nome = nome;
  t.descrizione = descrizione;
  t.statico = statico;
  t.l = l;
  t.Bbase = Bbase;
  t.la = la;
  t.lb = lb;
  cn.CopiaIn(t.cn);
  cv.CopiaIn(t.cv);
  loads.CopiaIn(t.loads);
  t.legno = legno;
  t.servizio = servizio;
  t.sol = sol;
  t.travinter = travinter;
  t.faldasxv = faldasxv;
  t.faldasxn = faldasxn;
  t.stato = stato;
  t.maxuist = maxuist;
  t.maxufin = maxufin;
  t.G = G;
  t.rei = rei;
  t.lrfilename = lrfilename;
  t.srfilename = srfilename;
}

void TElemento_Trave::SalvaSottofile(const fs::path &file) const {
  cn.Salva(NomeSottofile(file, "cn"));
  cv.Salva(NomeSottofile(file, "cv"));
  // Writing fills a blank soil type in the object; the beam's own object stays as it was made.
  TCSisma sisma = cs;
  sisma.Salva(NomeSottofile(file, "cs"));
  loads.Salva(NomeSottofile(file, "loads"));
  sol.Salva(NomeSottofile(file, "sol"));
}

void TElemento_Trave::LeggiSottofile(const fs::path &file) {
  // "cn" and "cv" are always read. "loads" and "sol" keep their current values when their sub-file
  // is absent, and an error from exists counts as absent.
  cn.Leggi(NomeSottofile(file, "cn"));
  cv.Leggi(NomeSottofile(file, "cv"));
  std::error_code ec;
  if (const fs::path f = NomeSottofile(file, "loads"); fs::exists(f, ec)) {
    loads.Leggi(f);
  }
  if (const fs::path f = NomeSottofile(file, "sol"); fs::exists(f, ec)) {
    sol.Leggi(f);
  }
}

} // namespace borvak
