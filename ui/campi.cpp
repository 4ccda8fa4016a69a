/*
 * Helpers for typed fields: trimming, reading and showing numbers with either decimal separator,
 * clamping to a range, checking that text can be encoded, and accent- and case-folding.
 * ElencoScelta is a choice list kept sorted by folded text. It holds the items in voci_, an
 * optional selected index indice_, and valore_, which is either the selected item's text or free
 * text with no index. Imposta, SelezionaInizio and ImpostaValoreLibero each reset the selection
 * before acting.
 */
#include "ui/campi.h"

#include <algorithm>
#include <utility>

#include "foundations/codepage.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"

namespace borvak::ui {

// Trims spaces, tabs, CR and LF at both ends. A text that is entirely blank gives an empty string.
std::string Spoglia(std::string_view testo) {
  const auto inizio = testo.find_first_not_of(" \t\r\n");
  if (inizio == std::string_view::npos) {
    return {};
  }
  const auto fine = testo.find_last_not_of(" \t\r\n");
  return std::string(testo.substr(inizio, fine - inizio + 1));
}

// Each comma becomes a dot before parsing, so "1,5" and "1.5" both read as 1.5. A blank or
// unparsable text gives an empty optional.
std::optional<double> LeggiNumero(std::string_view testo) {
  std::string t = Spoglia(testo);
  if (t.empty()) {
    return std::nullopt;
  }
  std::replace(t.begin(), t.end(), ',', '.');
  double v = 0;
  if (!ProvaLeggiReale(t, v)) {
    return std::nullopt;
  }
  return v;
}

// FormatoFisso formats the value, and its decimal separator is replaced by the one requested.
// Unless fissi is set, trailing zeros and then a bare separator are removed. For example, 3.0 with
// 2 decimals becomes "3", and 2.5 with ',' becomes "2,5".
std::string MostraNumero(double valore, char separatore, int decimali, bool fissi) {
  std::string t = FormatoFisso(valore, decimali);
  const char globale = SeparatoreDecimale();
  const auto punto = t.find(globale);
  if (punto != std::string::npos) {
    t[punto] = separatore;
  }
  if (punto != std::string::npos && !fissi) {
    while (t.back() == '0') {
      t.pop_back();
    }
    if (t.back() == separatore) {
      t.pop_back();
    }
  }
  // A result made only of '-', '0' and the separator loses its minus sign, so a negative value
  // that rounds to zero is shown unsigned.
  if (t.find_first_not_of(std::string("-0") + separatore) == std::string::npos &&
      t.front() == '-') {
    t.erase(0, 1);
  }
  return t;
}

double Limita(double valore, Intervallo r) {
  // An empty range, or a value below the minimum, gives the minimum; a value above the maximum
  // gives the maximum. For example, [0, 10] turns -3 into 0 and 12 into 10.
  if (r.Vuoto() || valore < r.minimo) {
    return r.minimo;
  }
  return valore > r.massimo ? r.massimo : valore;
}

bool TestoCodificabile(std::string_view testo) {
  // The text converts to CP-1252 and back. It counts as encodable only when the round trip returns
  // exactly the same text.
  return Cp1252ToUtf8(Utf8ToCp1252(testo)) == testo;
}

std::string Piega(std::string_view testo) {
  // The accented letters of Italian names in UTF-8 (two bytes, lead byte 0xC3) and the plain
  // letter each stands for.
  static constexpr std::pair<unsigned char, char> kAccentate[] = {
      {0xA0, 'a'}, {0xA1, 'a'}, {0xA2, 'a'}, {0xA4, 'a'}, {0x80, 'a'}, {0x81, 'a'},
      {0xA8, 'e'}, {0xA9, 'e'}, {0xAA, 'e'}, {0xAB, 'e'}, {0x88, 'e'}, {0x89, 'e'},
      {0xAC, 'i'}, {0xAD, 'i'}, {0xAE, 'i'}, {0xAF, 'i'}, {0x8C, 'i'}, {0x8D, 'i'},
      {0xB2, 'o'}, {0xB3, 'o'}, {0xB4, 'o'}, {0xB6, 'o'}, {0x92, 'o'}, {0x93, 'o'},
      {0xB9, 'u'}, {0xBA, 'u'}, {0xBB, 'u'}, {0xBC, 'u'}, {0x99, 'u'}, {0x9A, 'u'}};
  std::string r;
  r.reserve(testo.size());
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const auto c = static_cast<unsigned char>(testo[i]);
    // A lead byte that is the last byte, or whose next byte is not in the table, is copied like
    // any other byte.
    if (c == 0xC3 && i + 1 < testo.size()) {
      const auto s = static_cast<unsigned char>(testo[i + 1]);
      const auto *trovata = std::find_if(std::begin(kAccentate), std::end(kAccentate),
                                         [s](const auto &a) { return a.first == s; });
      if (trovata != std::end(kAccentate)) {
        r.push_back(trovata->second);
        ++i;
        continue;
      }
    }
    // Only ASCII A to Z are lower-cased; every other byte passes through unchanged.
    r.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
  }
  return r;
}

void ElencoScelta::Imposta(std::vector<std::string> voci) {
  voci_ = std::move(voci);
  // Items are ordered by folded text, and items with equal folded text are ordered by their raw
  // text.
  std::stable_sort(voci_.begin(), voci_.end(), [](const std::string &a, const std::string &b) {
    const std::string pa = Piega(a), pb = Piega(b);
    return pa != pb ? pa < pb : a < b;
  });
  indice_.reset();
  valore_.clear();
}

std::vector<std::string> ElencoScelta::Filtra(std::string_view testo) const {
  // An empty or blank filter keeps every item; otherwise it keeps the items whose folded text
  // contains the folded filter.
  const std::string cercato = Piega(Spoglia(testo));
  std::vector<std::string> r;
  for (const auto &v : voci_) {
    if (cercato.empty() || Piega(v).find(cercato) != std::string::npos) {
      r.push_back(v);
    }
  }
  return r;
}

bool ElencoScelta::SelezionaInizio(std::string_view inizio, bool ignoraMaiuscole) {
  // The selection is cleared first, so a failed search leaves nothing selected and no value.
  indice_.reset();
  valore_.clear();
  if (inizio.empty()) {
    return false;
  }
  // The first item whose start matches is chosen. Without ignoraMaiuscole the comparison is exact
  // on raw bytes.
  const std::string cercato = ignoraMaiuscole ? Piega(inizio) : std::string(inizio);
  for (std::size_t i = 0; i < voci_.size(); ++i) {
    const std::string voce = ignoraMaiuscole ? Piega(voci_[i]) : voci_[i];
    if (voce.compare(0, cercato.size(), cercato) == 0) {
      Seleziona(i);
      return true;
    }
  }
  return false;
}

void ElencoScelta::Seleziona(std::optional<std::size_t> indice) {
  // An empty or out-of-range index clears both the index and the value.
  if (indice && *indice < voci_.size()) {
    indice_ = indice;
    valore_ = voci_[*indice];
  } else {
    indice_.reset();
    valore_.clear();
  }
}

bool ElencoScelta::SelezionaTesto(std::string_view testo) {
  // The whole trimmed text must equal an item once both are folded, and the first such item is
  // selected. When nothing matches, the current selection is left as it was.
  const std::string cercato = Piega(Spoglia(testo));
  for (std::size_t i = 0; i < voci_.size(); ++i) {
    if (Piega(voci_[i]) == cercato) {
      Seleziona(i);
      return true;
    }
  }
  return false;
}

void ElencoScelta::ImpostaValoreLibero(std::string testo) {
  // A free value never carries an index, even if it equals an item.
  indice_.reset();
  valore_ = std::move(testo);
}

} // namespace borvak::ui
