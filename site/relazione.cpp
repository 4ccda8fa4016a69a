#include "site/relazione.h"

#include "foundations/record.h"

namespace borvak {

void SostituisciTutto(std::string &riga, std::string_view da, std::string_view a) {
  if (da.empty()) {
    return;
  }
  std::size_t pos = riga.find(da);
  while (pos != std::string::npos) {
    riga.replace(pos, da.size(), a);
    pos = riga.find(da, pos + a.size());
  }
}

void CompilaRelazione(const std::filesystem::path &modello, std::span<const Segnaposto> segnaposti,
                      std::span<const Condizione> condizioni, std::vector<std::string> &report) {
  report.clear();
  std::vector<std::string> righe = LeggiRighe(modello);
  for (auto &riga : righe) {
    for (const auto &s : segnaposti) {
      SostituisciTutto(riga, s.segnaposto, s.testo);
    }
    report.push_back(std::move(riga));
  }

  for (std::size_t i = report.size(); i-- > 0;) {
    std::string &riga = report[i];
    for (const auto &c : condizioni) {
      if (!riga.starts_with(c.marcatore)) {
        continue;
      }
      if (!c.mantieni) {
        report.erase(report.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      riga.erase(0, c.marcatore.size());
    }
  }
}

std::string RigaErrore(int codice) { return "Errore " + std::to_string(codice); }

} // namespace borvak
