/*
 * Holds what the archive editors share. It picks the title, the colours and the edited project by
 * mode. It has text helpers that trim, upper-case ASCII and Latin-1 letters, read and show typed
 * numbers, and test Windows-1252 storage. It picks the next own timber identifier, maps picture
 * pixels to material bands and builds the material drop-down lists. It also holds the closing and
 * template-saving rules of the EditoreArchivio base. The mode chosen at construction fixes which
 * project the editor references and whether SalvaModello writes anything.
 */
#include "ui/archivi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <set>

#include "foundations/codepage.h"
#include "foundations/numfmt.h"
#include "foundations/utils.h"
#include "tables/kdef.h"
#include "tables/kmod.h"

namespace borvak::ui {

std::string TitoloArchivio(ModoArchivio modo) {
  return std::string("Valori di Default ") +
         (modo == ModoArchivio::globale ? "Globali" : "Progetto Corrente");
}

TemaArchivio Tema(ModoArchivio modo) {
  if (modo == ModoArchivio::globale) {
    return {0xFFFFFF, 0x202020, 0x1F4E79};
  }
  return {0x3A3A3A, 0xF2F2F2, 0xBFD7EA};
}

TProgetto &ProgettoArchivio(const Contesto &ctx, ModoArchivio modo) {
  // The editor keeps this reference for its whole life, so whatever it writes lands in the chosen
  // project directly.
  return modo == ModoArchivio::globale ? ctx.modello : ctx.corrente;
}

// ------------------------------------------------------------------ typed text

namespace {
bool Spazio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v'; }

char32_t Maiuscola(char32_t c) {
  // Latin-1 lower-case letters sit 32 above their capitals, e.g. 0xE0 'à' becomes 0xC0 'À'; 0xF7
  // is the division sign, not a letter; 0xFF 'ÿ' stays because its capital lies outside Latin-1.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
    return c - 32;
  }
  return c;
}
} // namespace

std::string Rifila(std::string_view testo) {
  std::size_t a = 0;
  std::size_t b = testo.size();
  // Only these ASCII blanks are removed, e.g. "\t Q1 \r\n" gives "Q1"; a non-breaking space stays.
  while (a < b && Spazio(testo[a])) {
    ++a;
  }
  while (b > a && Spazio(testo[b - 1])) {
    --b;
  }
  return std::string(testo.substr(a, b - a));
}

std::string Maiuscolo(std::string_view testo) {
  std::string out;
  out.reserve(testo.size());
  ForEachCodePoint(testo, [&](char32_t cp, std::size_t pos, std::size_t len) {
    // A real U+FFFD takes three bytes in UTF-8, so a one-byte U+FFFD can only be a replacement,
    // and the original byte is copied instead.
    if (cp == 0xFFFD && len == 1) {
      out.append(testo.substr(pos, len)); // a malformed byte stays as it was
    } else {
      AppendUtf8(out, Maiuscola(cp));
    }
  });
  return out;
}

std::optional<double> NumeroDigitato(std::string_view testo) {
  std::string t = Rifila(testo);
  // A single leading '+' is dropped because std::from_chars does not accept one, e.g. "+2,5"
  // becomes "2,5".
  if (!t.empty() && t.front() == '+') {
    t.erase(0, 1);
  }
  if (t.empty()) {
    return std::nullopt;
  }
  // std::from_chars ignores the locale and reads only '.', so "2,5" becomes "2.5" here.
  std::replace(t.begin(), t.end(), ',', '.');
  // After the swap a text such as "1,2.3" holds two dots and is rejected.
  if (std::count(t.begin(), t.end(), '.') > 1) {
    return std::nullopt;
  }
  // Only digits, one separator, a sign and an exponent: no "inf", "nan" or hexadecimal.
  for (char c : t) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  double v = 0;
  const auto [fine, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end check rejects partial reads, e.g. "1-2" would stop after "1"; "1e400" fails with an
  // out-of-range error.
  if (ec != std::errc() || fine != t.data() + t.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

std::string NumeroMostrato(double valore, char separatore) {
  std::string s = FormatoGenerale(valore);
  const char attuale = SeparatoreDecimale();
  if (attuale != separatore) {
    // Every occurrence of the separator that SeparatoreDecimale reports is swapped for the wanted
    // one, e.g. "0.7" becomes "0,7".
    std::replace(s.begin(), s.end(), attuale, separatore);
  }
  return s;
}

bool CodificabileCp1252(std::string_view testo) {
  // A character the conversion cannot carry does not come back unchanged, so the round trip
  // differs, e.g. a 'ψ'.
  return Cp1252ToUtf8(Utf8ToCp1252(testo)) == testo;
}

std::string TestoNonCodificabile(std::string_view campo) {
  return "Il campo \"" + std::string(campo) +
         "\" contiene caratteri che non possono essere memorizzati";
}

// ------------------------------------------------------------------ timber identifiers

std::int32_t ProssimoIdLegno(std::span<const TLegno> propri) {
  constexpr std::int32_t kPrimo = 100;
  if (propri.empty()) {
    return kPrimo;
  }
  // The maximum is kept in 64 bits so that adding 1 to an identifier of 2147483647 cannot
  // overflow.
  std::int64_t massimo = std::numeric_limits<std::int64_t>::min();
  for (const auto &l : propri) {
    massimo = std::max<std::int64_t>(massimo, l.id);
  }
  const std::int64_t prossimo = massimo + 1;
  // Reached only when every identifier is negative, e.g. {-3} gives -2, so 100 is used; a largest
  // identifier of 0 yields 1.
  if (prossimo <= 0) {
    return kPrimo;
  }
  if (prossimo <= std::numeric_limits<std::int32_t>::max()) {
    return static_cast<std::int32_t>(prossimo);
  }
  // The largest identifier is taken: the smallest free one from 100 up.
  std::set<std::int32_t> usati;
  for (const auto &l : propri) {
    usati.insert(l.id);
  }
  std::int32_t id = kPrimo;
  // Walks the sorted identifiers from 100 while they are consecutive, e.g. {100, 101, 103,
  // 2147483647} stops at 102.
  for (auto it = usati.lower_bound(kPrimo); it != usati.end() && *it == id; ++it) {
    if (id == std::numeric_limits<std::int32_t>::max()) {
      return kPrimo; // every identifier from 100 up is taken: cannot happen in practice
    }
    ++id;
  }
  return id;
}

// ------------------------------------------------------------------ kmod and kdef pictures

namespace {
// The clickable area starts at this pixel of the picture; no right edge is checked.
constexpr int kXArea = 342;
constexpr int kYArea = 37;
// Upper bounds (excluded) of the bands of materials 0 to 9; the first starts at kYArea.
constexpr std::array<int, 10> kBandeKmod = {93, 150, 169, 207, 245, 283, 340, 359, 397, 454};
constexpr std::array<int, 10> kBandeKdef = {55, 74, 131, 150, 169, 207, 245, 302, 378, 416};
} // namespace

const char *FileImmagineK(TabellaK tabella) {
  return tabella == TabellaK::kmod ? "kmod.png" : "kdef.png";
}

const char *TitoloImmagineK(TabellaK tabella) {
  return tabella == TabellaK::kmod ? "Kmod" : "Kdef";
}

// The first band whose upper bound exceeds y wins, e.g. kmod y 100: 100 ≥ 93 and 100 < 150, so
// band 1; y 454 or more gives nothing.
std::optional<int> BandaK(TabellaK tabella, int x, int y) {
  if (x < kXArea || y < kYArea) {
    return std::nullopt;
  }
  const auto &bande = tabella == TabellaK::kmod ? kBandeKmod : kBandeKdef;
  for (std::size_t i = 0; i < bande.size(); ++i) {
    if (y < bande[i]) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

namespace {
template <class Righe> std::vector<VoceMateriale> Voci(const Righe &righe) {
  std::vector<VoceMateriale> voci;
  std::set<std::int32_t> visti;
  for (const auto &r : righe) {
    // Only the first row of each identifier makes an entry, so repeated identifiers show once with
    // the first row's material name.
    if (visti.insert(r.id).second) {
      voci.push_back({r.id, std::to_string(r.id) + " - " + r.materiale});
    }
  }
  return voci;
}
} // namespace

std::vector<VoceMateriale> MaterialiK(TabellaK tabella, const std::filesystem::path &cartellaDati) {
  try {
    if (tabella == TabellaK::kmod) {
      return Voci(TCKmod::Standard(cartellaDati).Righe());
    }
    TCKdef kdef;
    kdef.LeggiStandard(cartellaDati);
    return Voci(kdef.Righe());
  } catch (const std::exception &) {
    // Any exception from reading the table yields an empty list instead of reaching the dialog.
    return {}; // a damaged table: the pictures still offer the materials 0 to 9
  }
}

std::vector<VoceMateriale> VociMateriale(const std::vector<VoceMateriale> &materiali,
                                         std::int32_t corrente) {
  std::vector<VoceMateriale> voci = materiali;
  const bool presente = std::any_of(voci.begin(), voci.end(),
                                    [&](const VoceMateriale &v) { return v.id == corrente; });
  if (!presente) {
    // The value held by the field is always offered, even if the table lacks it.
    voci.push_back({corrente, std::to_string(corrente) + " - non presente in tabella"});
  }
  // The stable sort keeps table order among equal identifiers.
  std::stable_sort(voci.begin(), voci.end(),
                   [](const VoceMateriale &a, const VoceMateriale &b) { return a.id < b.id; });
  return voci;
}

// ------------------------------------------------------------------ shared behaviour

EditoreArchivio::EditoreArchivio(const Contesto &ctx, IFinestraMessaggi &messaggi,
                                 ModoArchivio modo)
    : ctx_(ctx), messaggi_(messaggi), modo_(modo), progetto_(ProgettoArchivio(ctx, modo)) {}

bool EditoreArchivio::Annulla() {
  // With no pending edits the window closes without asking; only the "Sì" answer closes it when
  // edits are pending.
  if (Modificato() && messaggi_.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                       "Cancella") != Risposta::conferma) {
    return false;
  }
  esito = Esito::annullato;
  return true;
}

void EditoreArchivio::Attesa(bool on) const {
  // An editor with no cursor function set simply skips the busy cursor.
  if (cursoreAttesa) {
    cursoreAttesa(on);
  }
}

bool EditoreArchivio::SalvaModello(const std::function<void()> &ripristina) {
  if (modo_ != ModoArchivio::globale) {
    // The project mode writes nothing here; the edits already sit in the current project.
    return true;
  }
  Attesa(true);
  try {
    SalvaProgettoModello(progetto_);
  } catch (const std::exception &e) {
    Attesa(false);
    // Runs before the message so the template in memory is back to its earlier state while the
    // editor keeps its edits for another try.
    ripristina();
    messaggi_.Chiedi(std::string(kModelloNonSalvato) + e.what(), "Ok", TipoMessaggio::allerta);
    return false;
  }
  Attesa(false);
  return true;
}

bool NomePresenteInElenco(std::string_view nome, std::string_view originale,
                          const std::vector<std::string> &elenco) {
  if (UgualeNoCase(nome, originale)) {
    // Keeping the record's own name (case aside) always passes.
    return false;
  }
  std::string unito;
  for (std::size_t i = 0; i < elenco.size(); ++i) {
    if (i > 0) {
      unito += "\r\n";
    }
    unito += elenco[i];
  }
  // A substring search on the joined list, e.g. "q" is found in "Q1\r\nQ2", so it counts as taken.
  return Maiuscolo(unito).find(Maiuscolo(nome)) != std::string::npos;
}

std::vector<std::string> OrdinaElenco(std::vector<std::string> nomi) {
  std::stable_sort(nomi.begin(), nomi.end(), [](const std::string &a, const std::string &b) {
    // Compares upper-cased copies, so "g1" and "G1" tie and keep their input order.
    return Maiuscolo(a) < Maiuscolo(b);
  });
  return nomi;
}

} // namespace borvak::ui
