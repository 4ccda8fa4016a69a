/*
 * Answers queries over the municipality table by reading the whole file again on each call.
 * LeggiTutti is the only path to the file. LeggiComuni applies the case-insensitive prefix
 * filters, and ElencoProvince, ElencoComuni and TrovaComuni are built on its result. CercaComune
 * uses its own case-sensitive prefix test and falls back on the last record. TrovaComuni ranks
 * matches into three tiers using the PiegaNome folding. No state is kept between calls.
 */
#include "site/comuni.h"

#include <algorithm>
#include <iterator>
#include <utility>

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
  // An empty result means the file could not be read at all; a readable file with no records
  // decodes to an empty array and is not an error here.
  const auto bytes = LeggiFileRecord(file, TComune::kDimensione);
  if (!bytes) {
    throw IoError(file, "Impossibile aprire il file \"" + file.string() + "\".");
  }
  return DecodificaTabella<TComune>(*bytes);
}

// Only the bytes a–z change, so the bytes of a UTF-8 letter such as "è" pass through and "è" never
// matches "È".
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
  // The cut counts characters, not bytes: filter "lom" cuts "Lombardia" to "Lom", and "LOM" equals
  // "LOM". A field shorter than the filter is compared whole and so fails.
  return MaiuscoloAscii(Utf8Left(campo, Utf8Length(filtro))) == MaiuscoloAscii(filtro);
}

/// The field cut to the text's length equals the text, case-sensitive.
bool IniziaCon(const std::string &campo, std::string_view testo) {
  // An empty text matches every field; "lom" does not match "Lombardia".
  return Utf8Left(campo, Utf8Length(testo)) == testo;
}

void AggiungiSeNuovo(std::vector<std::string> &elenco, const std::string &nome) {
  // The linear search keeps the first occurrence and its position, giving order of first
  // appearance.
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
  // The empty province filter lets every province of the matching regions through.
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
  // Checked here because the fallback below takes back(), which an empty array cannot give.
  if (tutti.empty()) {
    throw IoError(file, "Lettura oltre la fine del file \"" + file.string() + "\".");
  }
  for (auto &c : tutti) {
    if (IniziaCon(c.regione, regione) && IniziaCon(c.provincia, provincia) &&
        IniziaCon(c.comune, comune)) {
      return std::move(c);
    }
  }
  // No match is not an error: the caller gets the last record and, through ZonaNeveComune, its
  // snow zone.
  return std::move(tutti.back());
}

std::int32_t ZonaNeveComune(std::string_view regione, std::string_view provincia,
                            std::string_view comune, const fs::path &file) {
  return CercaComune(regione, provincia, comune, file).zonaneve;
}

std::string PiegaNome(std::string_view nome) {
  // Lower case, and the accented Latin letters of Italian and of the other languages of the
  // municipality names as their base letters.
  static constexpr std::pair<char32_t, char> kLettere[] = {
      {U'à', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'ä', 'a'}, {U'ã', 'a'}, {U'å', 'a'}, {U'À', 'a'},
      {U'Á', 'a'}, {U'Â', 'a'}, {U'Ä', 'a'}, {U'è', 'e'}, {U'é', 'e'}, {U'ê', 'e'}, {U'ë', 'e'},
      {U'È', 'e'}, {U'É', 'e'}, {U'Ê', 'e'}, {U'Ë', 'e'}, {U'ì', 'i'}, {U'í', 'i'}, {U'î', 'i'},
      {U'ï', 'i'}, {U'Ì', 'i'}, {U'Í', 'i'}, {U'Î', 'i'}, {U'ò', 'o'}, {U'ó', 'o'}, {U'ô', 'o'},
      {U'ö', 'o'}, {U'õ', 'o'}, {U'Ò', 'o'}, {U'Ó', 'o'}, {U'Ô', 'o'}, {U'Ö', 'o'}, {U'ù', 'u'},
      {U'ú', 'u'}, {U'û', 'u'}, {U'ü', 'u'}, {U'Ù', 'u'}, {U'Ú', 'u'}, {U'Û', 'u'}, {U'Ü', 'u'},
      {U'ç', 'c'}, {U'Ç', 'c'}, {U'ñ', 'n'}, {U'Ñ', 'n'}, {U'š', 's'}, {U'Š', 's'}, {U'ž', 'z'},
      {U'Ž', 'z'}, {U'č', 'c'}, {U'Č', 'c'}};
  std::string out;
  out.reserve(nome.size());
  for (std::size_t i = 0; i < nome.size();) {
    const auto c = static_cast<unsigned char>(nome[i]);
    if (c < 0x80) {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
      ++i;
      continue;
    }
    // A two-byte character: every letter of the table is one.
    if ((c & 0xE0) == 0xC0 && i + 1 < nome.size()) {
      const char32_t cp =
          (static_cast<char32_t>(c & 0x1F) << 6) | (static_cast<unsigned char>(nome[i + 1]) & 0x3F);
      const auto it = std::find_if(std::begin(kLettere), std::end(kLettere),
                                   [&](const auto &l) { return l.first == cp; });
      if (it != std::end(kLettere)) {
        out.push_back(it->second);
        i += 2;
        continue;
      }
    }
    // Unlisted characters are copied one byte per pass; their continuation bytes fail the
    // lead-byte test and are copied the same way, so the character survives whole.
    out.push_back(static_cast<char>(c));
    ++i;
  }
  return out;
}

TComuni_Array TrovaComuni(std::string_view regione, std::string_view provincia,
                          std::string_view comune, const fs::path &file) {
  TComuni_Array candidati = LeggiComuni(regione, provincia, file);
  TComuni_Array uguali;
  TComuni_Array senzaAccenti;
  TComuni_Array prefissi;
  const std::string piegato = PiegaNome(comune);
  for (auto &c : candidati) {
    const std::string nome = PiegaNome(c.comune);
    // Each record lands in at most one tier, and the first test is made on the unfolded names.
    if (UgualeNoCase(c.comune, comune)) {
      uguali.push_back(c);
    } else if (nome == piegato) {
      senzaAccenti.push_back(c);
    } else if (nome.starts_with(piegato)) {
      prefissi.push_back(c);
    }
  }
  // An earlier tier shadows the later ones: one exact match hides every accent-free and prefix
  // match. An empty `comune` is a prefix of every folded name, so the prefix tier then holds every
  // candidate not caught earlier.
  return !uguali.empty() ? uguali : (!senzaAccenti.empty() ? senzaAccenti : prefissi);
}

} // namespace borvak
