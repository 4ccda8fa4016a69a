/*
 * Builds a beam run's two reports and copies a finished report elsewhere. CreaRelazioni picks one
 * of two long-lived builders by the element's type, prepares it from the run's results and load
 * categories, then builds. The builder's tables are emptied whether the build succeeds or throws.
 * CopiaRelazione writes through a temporary file and renames it into place only once the copy has
 * succeeded.
 */
#include "reports/verifica_relazione.h"

#include <unistd.h>

#include "foundations/errors.h"
#include "model/elemento.h"
#include "reports/relazione_trave.h"

namespace borvak {

void CreaRelazioni(TElemento_Trave &elemento, const TRisultatiVerifica &risultati,
                   std::span<const TPsiper> categorie, const TProgetto &progetto) {
  // One builder per beam type for the whole program, as its tables live between runs.
  static TRelazioneTrave piana(TTipoRelazione::TravePiana());
  static TRelazioneTrave rastremata(TTipoRelazione::TraveRastremata());
  // Only kTipoTraveRastremata selects the tapered builder; every other type gets the flat one.
  TRelazioneTrave &r = elemento.tipo == kTipoTraveRastremata ? rastremata : piana;
  r.PreparaDati(elemento, DatiRelazione(risultati, categorie));
  // The tables are emptied on both paths so the next run starts from empty tables, and the rethrow
  // keeps the original ErroreRelazione.
  try {
    r.Costruisci(elemento, progetto);
  } catch (...) {
    r.SvuotaTabelle();
    throw;
  }
  r.SvuotaTabelle();
}

void CopiaRelazione(const std::filesystem::path &origine,
                    const std::filesystem::path &destinazione) {
  std::filesystem::path temporaneo = destinazione;
  // The process id in the name keeps two running copies from writing the same temporary file.
  temporaneo += ".tmp-" + std::to_string(::getpid());
  std::error_code ec;
  std::filesystem::copy_file(origine, temporaneo, std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (!ec) {
    std::filesystem::rename(temporaneo, destinazione, ec);
  }
  // On a failed copy or rename, the partial file is removed and that removal's own error is
  // ignored, so IoError reports the first cause.
  if (ec) {
    std::error_code ignora;
    std::filesystem::remove(temporaneo, ignora);
    throw IoError(destinazione, "Impossibile scrivere la relazione \"" + destinazione.string() +
                                    "\": " + ec.message() + ".");
  }
}

} // namespace borvak
