#include "site/tools/csv_vento.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "foundations/codepage.h"
#include "foundations/record.h"
#include "foundations/utils.h"
#include "tables/tabella.h"
#include "tables/tools/csv_tabelle.h"

namespace borvak::csv {

namespace {

using Colonne = std::initializer_list<std::string_view>;

/// Typed access to the fields of one row, with errors naming the line and the column.
class Campi {
public:
  Campi(const RigaCsv &riga, Colonne colonne) : riga_(riga), colonne_(colonne) {}

  std::int32_t Intero(std::size_t i, std::int32_t min, std::int32_t max) const {
    std::int32_t v = 0;
    if (!ProvaLeggiIntero(riga_.campi[i], v)) {
      Errore(i, "non è un numero intero");
    }
    if (v < min || v > max) {
      Errore(i, "è fuori dall'intervallo da " + std::to_string(min) + " a " + std::to_string(max));
    }
    return v;
  }

  double Reale(std::size_t i) const {
    double v = 0;
    if (!ProvaLeggiReale(riga_.campi[i], v) || !std::isfinite(v)) {
      Errore(i, "non è un numero");
    }
    return v;
  }

  double Reale(std::size_t i, double min, double max) const {
    const double v = Reale(i);
    if (v < min || v > max) {
      Errore(i, "è fuori dall'intervallo da " + ScriviReale(min) + " a " + ScriviReale(max));
    }
    return v;
  }

  /// A text of at most n characters that Windows-1252 can hold, without control codes.
  std::string Testo(std::size_t i, std::size_t n) const {
    const std::string &v = riga_.campi[i];
    if (v.empty()) {
      Errore(i, "è vuoto");
    }
    if (Cp1252ToUtf8(Utf8ToCp1252(v)) != v) {
      Errore(i, "contiene caratteri che la tabella non può rappresentare");
    }
    for (const char c : v) {
      if (static_cast<unsigned char>(c) < 32) {
        Errore(i, "contiene caratteri di controllo");
      }
    }
    if (Utf8Length(v) > n) {
      Errore(i, "supera i " + std::to_string(n) + " caratteri del campo");
    }
    return v;
  }

  /// One of the letters of `ammessi`.
  std::string Lettera(std::size_t i, std::string_view ammessi) const {
    const std::string &v = riga_.campi[i];
    if (v.size() != 1 || ammessi.find(v[0]) == std::string_view::npos) {
      Errore(i, "non è una delle lettere " + std::string(ammessi));
    }
    return v;
  }

  std::size_t Riga() const noexcept { return riga_.riga; }

  [[noreturn]] void Errore(std::size_t i, const std::string &cosa) const {
    throw ErroreCsv(riga_.riga, "colonna \"" + std::string(colonne_.begin()[i]) +
                                    "\": il valore \"" + riga_.campi[i] + "\" " + cosa);
  }

private:
  const RigaCsv &riga_;
  Colonne colonne_;
};

/// Checks the header and the column count of every row, then converts each row.
template <class R, class F>
std::vector<R> Converti(std::string_view testo, Colonne colonne, F converti) {
  const auto righe = DividiCsv(testo);
  if (righe.empty()) {
    throw ErroreCsv(0, "manca la riga di intestazione");
  }
  std::string attese;
  for (const auto c : colonne) {
    attese += (attese.empty() ? "" : ",") + std::string(c);
  }
  const auto &intestazione = righe.front();
  if (!std::equal(intestazione.campi.begin(), intestazione.campi.end(), colonne.begin(),
                  colonne.end())) {
    throw ErroreCsv(intestazione.riga, "intestazione diversa da quella attesa: " + attese);
  }
  std::vector<R> records;
  for (std::size_t k = 1; k < righe.size(); ++k) {
    if (righe[k].campi.size() != colonne.size()) {
      throw ErroreCsv(righe[k].riga, "la riga ha " + std::to_string(righe[k].campi.size()) +
                                         " colonne invece di " + std::to_string(colonne.size()));
    }
    records.push_back(converti(Campi(righe[k], colonne)));
  }
  if (records.empty()) {
    throw ErroreCsv(0, "la tabella non ha righe");
  }
  return records;
}

template <class K>
void Unico(std::set<K> &visti, const K &chiave, std::size_t riga, const std::string &descrizione) {
  if (!visti.insert(chiave).second) {
    throw ErroreCsv(riga, descrizione + " ripetuto");
  }
}

std::string Maiuscolo(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return s;
}

} // namespace

std::vector<TZonaVentoRec> ZoneVentoDaCsv(std::string_view testo) {
  std::set<std::int32_t> zone;
  return Converti<TZonaVentoRec>(testo, {"zona", "descrizione", "vb0", "a0", "ka"},
                                 [&](const Campi &c) {
                                   TZonaVentoRec r;
                                   r.zona = c.Intero(0, 1, 9);
                                   Unico(zone, r.zona, c.Riga(), "zona " + std::to_string(r.zona));
                                   r.descrizione = c.Testo(1, 255);
                                   r.vb0 = c.Reale(2, 1, 100);
                                   r.a0 = c.Reale(3, 0, 9000);
                                   r.ka = c.Reale(4, 0, 1);
                                   return r;
                                 });
}

std::vector<TEspCatSceltaRec> SceltaEspCatDaCsv(std::string_view testo) {
  // Bands of each (zone, roughness, coast), to check that they chain without gaps or overlaps.
  std::map<std::tuple<std::int32_t, std::string, std::string>,
           std::vector<std::pair<TEspCatSceltaRec, std::size_t>>>
      fasce;
  auto records = Converti<TEspCatSceltaRec>(
      testo, {"zona", "rugosita", "costa", "quota_min", "quota_max", "categoria"},
      [&](const Campi &c) {
        TEspCatSceltaRec r;
        r.zona = c.Intero(0, 1, 9);
        r.rugosita = c.Lettera(1, "ABCD");
        r.costa = c.Lettera(2, "ABCDE");
        r.quotaMin = c.Reale(3);
        r.quotaMax = c.Reale(4);
        if (!(r.quotaMin < r.quotaMax)) {
          c.Errore(4, "non è maggiore di quota_min");
        }
        r.cat = c.Intero(5, 0, 5);
        fasce[{r.zona, r.rugosita, r.costa}].emplace_back(r, c.Riga());
        return r;
      });
  for (auto &[chiave, righe] : fasce) {
    std::sort(righe.begin(), righe.end(),
              [](const auto &a, const auto &b) { return a.first.quotaMin < b.first.quotaMin; });
    for (std::size_t i = 1; i < righe.size(); ++i) {
      if (righe[i].first.quotaMin != righe[i - 1].first.quotaMax) {
        throw ErroreCsv(righe[i].second,
                        "la fascia di altitudine non comincia dove finisce quella precedente "
                        "della stessa zona, classe di rugosità e distanza dalla costa (riga " +
                            std::to_string(righe[i - 1].second) + ")");
      }
    }
  }
  return records;
}

std::vector<TEspCatRec> EspCatDaCsv(std::string_view testo) {
  std::set<std::int32_t> categorie;
  return Converti<TEspCatRec>(testo, {"categoria", "kr", "z0", "zmin"}, [&](const Campi &c) {
    TEspCatRec r;
    r.espcat.cat = c.Intero(0, 1, 5);
    Unico(categorie, r.espcat.cat, c.Riga(), "categoria " + std::to_string(r.espcat.cat));
    r.espcat.kr = c.Reale(1);
    r.espcat.z0 = c.Reale(2);
    r.espcat.zmin = c.Reale(3);
    if (!(r.espcat.z0 > 0 && r.espcat.zmin > r.espcat.z0)) {
      c.Errore(3, "deve superare z0, che deve essere positivo");
    }
    return r;
  });
}

std::vector<TCoeffAttrRec> AttritoDaCsv(std::string_view testo) {
  std::set<std::int32_t> ids;
  std::set<std::string> nomi;
  return Converti<TCoeffAttrRec>(testo, {"id", "nome", "valore"}, [&](const Campi &c) {
    TCoeffAttrRec r;
    r.cf.id = c.Intero(0, 0, 2147483647);
    Unico(ids, r.cf.id, c.Riga(), "id " + std::to_string(r.cf.id));
    r.cf.nome = c.Testo(1, 255);
    Unico(nomi, Maiuscolo(r.cf.nome), c.Riga(), "nome \"" + r.cf.nome + "\"");
    r.cf.value = c.Reale(2);
    return r;
  });
}

std::vector<unsigned char> TabellaVentoDaCsv(std::string_view tipo, std::string_view testo) {
  if (tipo == "zone") {
    return CodificaTabella<TZonaVentoRec>(ZoneVentoDaCsv(testo));
  }
  if (tipo == "scelta") {
    return CodificaTabella<TEspCatSceltaRec>(SceltaEspCatDaCsv(testo));
  }
  if (tipo == "categorie") {
    return CodificaTabella<TEspCatRec>(EspCatDaCsv(testo));
  }
  if (tipo == "attrito") {
    return CodificaTabella<TCoeffAttrRec>(AttritoDaCsv(testo));
  }
  throw std::invalid_argument("tipo di tabella del vento sconosciuto: " + std::string(tipo));
}

} // namespace borvak::csv
