/*
 * Fills a text report from a template: every placeholder is replaced first, then conditional
 * markers at line starts either drop a line or are cut off it. The marker pass runs over the
 * already-substituted lines, so a placeholder's text that begins with a marker is handled like a
 * marker written in the template. Error codes of the snow and wind computations are also turned
 * into report lines.
 */
#include "site/relazione.h"

#include "foundations/record.h"

namespace borvak {

void SostituisciTutto(std::string &riga, std::string_view da, std::string_view a) {
  // An empty pattern would match at every position, so it is ignored.
  if (da.empty()) {
    return;
  }
  std::size_t pos = riga.find(da);
  while (pos != std::string::npos) {
    riga.replace(pos, da.size(), a);
    // The search resumes after the inserted text, so with da "x" and a "xx" the line "x" becomes
    // "xx" instead of growing without end.
    pos = riga.find(da, pos + a.size());
  }
}

void CompilaRelazione(const std::filesystem::path &modello, std::span<const Segnaposto> segnaposti,
                      std::span<const Condizione> condizioni, std::vector<std::string> &report) {
  // Cleared before reading, so a template that cannot be read leaves an empty report.
  report.clear();
  std::vector<std::string> righe = LeggiRighe(modello);
  for (auto &riga : righe) {
    for (const auto &s : segnaposti) {
      SostituisciTutto(riga, s.segnaposto, s.testo);
    }
    report.push_back(std::move(riga));
  }

  // Walking backwards keeps the indexes of lines not yet visited valid after an erase; the
  // condition also handles an empty report.
  for (std::size_t i = report.size(); i-- > 0;) {
    std::string &riga = report[i];
    for (const auto &c : condizioni) {
      if (!riga.starts_with(c.marcatore)) {
        continue;
      }
      if (!c.mantieni) {
        report.erase(report.begin() + static_cast<std::ptrdiff_t>(i));
        // riga refers to the erased line, so no further marker may be tried on it.
        break;
      }
      // Later markers are tried on the shortened line, but earlier ones are not tried again, so
      // the order of condizioni matters.
      riga.erase(0, c.marcatore.size());
    }
  }
}

std::string RigaErrore(int codice) { return "Errore " + std::to_string(codice); }

std::string SignificatoErrore(int codice) {
  // The wind codes match the values of CodiceVento.
  switch (codice) {
  case 110001:
    return "carico da neve nullo sulla falda sinistra";
  case 110002:
    return "altitudine del sito negativa";
  case 110003:
    return "pendenza della falda fuori dal campo da 0 a 89°";
  case 100001:
    return "zona di vento assente dalla tabella delle zone";
  case 100002:
    return "nessuna riga della scelta della categoria di esposizione per il sito";
  case 100003:
    return "categoria di esposizione assente dalla tabella";
  case 100004:
    return "altezza del rilievo nulla con la costruzione su un rilievo";
  case 100005:
    return "lunghezza del rilievo nulla con la costruzione su un rilievo";
  case 100006:
    return "coefficiente di topografia nullo (situazione topografica sconosciuta)";
  case 100007:
    return "coefficiente di esposizione nullo (quota uguale a z0)";
  case 100008:
    return "tipologia della costruzione diversa da A, B, C, D, E, F, G, H";
  case 100009:
    return "pendenza della falda oltre 89°";
  case 100010:
    return "pressione di riferimento qb·ce·cd nulla";
  case 100011:
    return "nessun coefficiente d'attrito per la superficie scelta";
  default:
    return "codice sconosciuto";
  }
}

std::string RigaErroreSpiegata(int codice) {
  return RigaErrore(codice) + ": " + SignificatoErrore(codice);
}

} // namespace borvak
