/*
 * Derives the deck's weight per unit area and moves the deck between objects and files.
 * CalcolaPeso sets `peso` from the composition only for tipologia 1. CopiaIn duplicates the deck
 * into a target it creates when missing. Salva writes the two timber sub-files and then the record
 * file through Descrivi. Leggi reads the record file and then whichever timber sub-files exist.
 */
#include "model/elemento_solaio.h"

#include "foundations/errors.h"
#include "foundations/record.h"

namespace borvak {
namespace fs = std::filesystem;

void TElemento_Solaio::CalcolaPeso() {
  if (tipologia != 1) {
    return;
  }
  // The check comes before the division below, so a zero spacing throws instead of producing an
  // infinite weight.
  if (arca_i == 0) {
    throw MathError("Impossibile calcolare il peso del solaio: l'interasse degli arcarecci è "
                    "nullo.");
  }
  // Purlin share: width·depth·pk over spacing·1e4, e.g. 80·120·5 / (1·1e4) = 4.8.
  const double arcarecci = static_cast<double>(arca_b) * arca_h * arca_leg.pk / (arca_i * 1e4);
  // Thickness in mm divided by 1000, times pk: 25 mm with pk 5 gives 0.125.
  const double assito = assi_s / 1000.0 * assi_leg.pk;
  peso = arcarecci + assito + manto;
}

void TElemento_Solaio::CopiaIn(std::unique_ptr<TElemento_Solaio> &target) const {
  if (!target) {
    target = std::make_unique<TElemento_Solaio>();
  }
  auto &t = *target;
  t.tipologia = tipologia;
  t.assi_leg = assi_leg;
  t.assi_s = assi_s;
  t.assi_b = assi_b;
  t.arca_b = arca_b;
  t.arca_h = arca_h;
  t.arca_i = arca_i;
  t.arca_leg = arca_leg;
  t.corr_b = corr_b;
  t.corr_h = corr_h;
  t.corr_i = corr_i;
  t.manto = manto;
  t.peso = peso;
}

void TElemento_Solaio::Salva(const fs::path &file) const {
  // The timber records live in sub-files without a reference line in the element file.
  assi_leg.Salva(NomeSottofile(file, "assi_leg"));
  arca_leg.Salva(NomeSottofile(file, "arca_leg"));
  RecordWriter w(file);
  Descrivi(*this, w);
  w.Chiudi();
}

void TElemento_Solaio::Leggi(const fs::path &file) {
  RecordLoader l;
  Descrivi(*this, l);
  l.Leggi(file);
  // A missing sub-file leaves that timber record as it was; an error from exists also counts as
  // missing.
  for (const auto &[key, legno] : {std::pair<const char *, TLegno *>{"assi_leg", &assi_leg},
                                   std::pair<const char *, TLegno *>{"arca_leg", &arca_leg}}) {
    const fs::path sub = NomeSottofile(file, key);
    std::error_code ec;
    if (fs::exists(sub, ec)) {
      legno->Leggi(sub);
    }
  }
}

} // namespace borvak
