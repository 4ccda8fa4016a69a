#include "site/comuni.h"

#include <algorithm>

#include "foundations/cartelle.h"
#include "foundations/codepage.h"
#include "foundations/errors.h"
#include "foundations/utils.h"
#include "tables/tabella.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

/// Every record of the table; a missing file is an error here, not an empty table.
TComuni_Array LeggiTutti(const fs::path &file) {
  const auto bytes = LeggiFileRecord(file, TComune::kDimensione);
  if (!bytes) {
    throw IoError(file, "Impossibile aprire il file \"" + file.string() + "\".");
  }
  return DecodificaTabella<TComune>(*bytes);
}

std::string MaiuscoloAscii(std::string_view s) {
  std::string out(s);
  for (char &c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

/// The filter test of LeggiComuni: the field cut to the filter's length equals the filter,
/// ASCII letters upper-cased on both sides.
bool PassaFiltro(const std::string &campo, std::string_view filtro) {
  if (filtro.empty()) {
    return true;
  }
  return MaiuscoloAscii(Utf8Left(campo, Utf8Length(filtro))) == MaiuscoloAscii(filtro);
}

/// The field cut to the text's length equals the text, case-sensitive.
bool IniziaCon(const std::string &campo, std::string_view testo) {
  return Utf8Left(campo, Utf8Length(testo)) == testo;
}

void AggiungiSeNuovo(std::vector<std::string> &elenco, const std::string &nome) {
  if (std::find(elenco.begin(), elenco.end(), nome) == elenco.end()) {
    elenco.push_back(nome);
  }
}

} // namespace

fs::path FileComuni() { return CartelleProgramma().data / kFileComuni; }

TComuni_Array LeggiComuni(std::string_view regione, std::string_view provincia,
                          const fs::path &file) {
  TComuni_Array tutti = LeggiTutti(file);
  TComuni_Array scelti;
  for (auto &c : tutti) {
    if (PassaFiltro(c.regione, regione) && PassaFiltro(c.provincia, provincia)) {
      scelti.push_back(std::move(c));
    }
  }
  return scelti;
}

std::vector<std::string> ElencoRegioni(const fs::path &file) {
  std::vector<std::string> elenco;
  for (const auto &c : LeggiTutti(file)) {
    AggiungiSeNuovo(elenco, c.regione);
  }
  return elenco;
}

std::vector<std::string> ElencoProvince(std::string_view regione, const fs::path &file) {
  std::vector<std::string> elenco;
  for (const auto &c : LeggiComuni(regione, "", file)) {
    AggiungiSeNuovo(elenco, c.provincia);
  }
  return elenco;
}

std::vector<std::string> ElencoComuni(std::string_view regione, std::string_view provincia,
                                      const fs::path &file) {
  std::vector<std::string> elenco;
  for (auto &c : LeggiComuni(regione, provincia, file)) {
    elenco.push_back(std::move(c.comune));
  }
  return elenco;
}

TComune CercaComune(std::string_view regione, std::string_view provincia, std::string_view comune,
                    const fs::path &file) {
  TComuni_Array tutti = LeggiTutti(file);
  if (tutti.empty()) {
    throw IoError(file, "Lettura oltre la fine del file \"" + file.string() + "\".");
  }
  for (auto &c : tutti) {
    if (IniziaCon(c.regione, regione) && IniziaCon(c.provincia, provincia) &&
        IniziaCon(c.comune, comune)) {
      return std::move(c);
    }
  }
  return std::move(tutti.back());
}

std::int32_t ZonaNeveComune(std::string_view regione, std::string_view provincia,
                            std::string_view comune, const fs::path &file) {
  return CercaComune(regione, provincia, comune, file).zonaneve;
}

TComuni_Array TrovaComuni(std::string_view regione, std::string_view provincia,
                          std::string_view comune, const fs::path &file) {
  TComuni_Array candidati = LeggiComuni(regione, provincia, file);
  TComuni_Array uguali;
  TComuni_Array prefissi;
  for (auto &c : candidati) {
    if (UgualeNoCase(c.comune, comune)) {
      uguali.push_back(c);
    } else if (UgualeNoCase(Utf8Left(c.comune, Utf8Length(comune)), comune)) {
      prefissi.push_back(c);
    }
  }
  return uguali.empty() ? prefissi : uguali;
}

} // namespace borvak
