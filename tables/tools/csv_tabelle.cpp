#include "tables/tools/csv_tabelle.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <utility>

#include "foundations/codepage.h"
#include "foundations/record.h"
#include "tables/tabella.h"

namespace borvak::csv {

namespace {

using Colonne = std::initializer_list<std::string_view>;

std::vector<std::string> DividiCampi(std::string_view linea, std::size_t numero) {
  std::vector<std::string> campi;
  std::string campo;
  std::size_t i = 0;
  while (true) {
    campo.clear();
    if (i < linea.size() && linea[i] == '"') {
      ++i;
      while (true) {
        if (i >= linea.size()) {
          throw ErroreCsv(numero, "virgolette non chiuse");
        }
        if (linea[i] == '"') {
          if (i + 1 < linea.size() && linea[i + 1] == '"') {
            campo.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        campo.push_back(linea[i++]);
      }
      if (i < linea.size() && linea[i] != ',') {
        throw ErroreCsv(numero, "testo dopo le virgolette di chiusura");
      }
    } else {
      while (i < linea.size() && linea[i] != ',') {
        if (linea[i] == '"') {
          throw ErroreCsv(numero, "virgolette all'interno di un campo senza virgolette");
        }
        campo.push_back(linea[i++]);
      }
    }
    campi.push_back(campo);
    if (i >= linea.size()) {
      return campi;
    }
    ++i; // the comma
  }
}

/// Typed access to the fields of one row, with errors that name the line and the column.
class Campi {
public:
  Campi(const RigaCsv &riga, Colonne colonne) : riga_(riga), colonne_(colonne) {}

  std::int32_t Intero(std::size_t i) const {
    std::int32_t v = 0;
    if (!ProvaLeggiIntero(Valore(i), v)) {
      Errore(i, "non è un numero intero");
    }
    return v;
  }

  double Reale(std::size_t i) const {
    double v = 0;
    if (!ProvaLeggiReale(Valore(i), v) || !std::isfinite(v)) {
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

  bool Booleano(std::size_t i) const {
    const std::string &v = Valore(i);
    if (v != "TRUE" && v != "FALSE") {
      Errore(i, "deve essere TRUE o FALSE");
    }
    return v == "TRUE";
  }

  /// A text of at most n characters, Windows-1252 representable and free of control codes.
  std::string Testo(std::size_t i, std::size_t n, bool obbligatorio = false) const {
    const std::string &v = Valore(i);
    if (obbligatorio && v.empty()) {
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

  std::size_t Riga() const noexcept { return riga_.riga; }

  [[noreturn]] void Errore(std::size_t i, const std::string &cosa) const {
    throw ErroreCsv(riga_.riga, "colonna \"" + std::string(colonne_.begin()[i]) +
                                    "\": il valore \"" + riga_.campi[i] + "\" " + cosa);
  }

private:
  const std::string &Valore(std::size_t i) const { return riga_.campi[i]; }

  const RigaCsv &riga_;
  Colonne colonne_;
};

/// Checks the header and the column count of every row, then converts each row.
template <class R, class F>
std::vector<R> Converti(std::string_view testo, Colonne colonne, F riga) {
  const auto righe = DividiCsv(testo);
  if (righe.empty()) {
    throw ErroreCsv(0, "manca la riga di intestazione");
  }
  const auto &intestazione = righe.front();
  std::string attese;
  for (const auto c : colonne) {
    attese += (attese.empty() ? "" : ",") + std::string(c);
  }
  bool uguale = intestazione.campi.size() == colonne.size();
  for (std::size_t i = 0; uguale && i < colonne.size(); ++i) {
    uguale = intestazione.campi[i] == colonne.begin()[i];
  }
  if (!uguale) {
    throw ErroreCsv(intestazione.riga, "intestazione diversa da quella attesa: " + attese);
  }
  std::vector<R> records;
  for (std::size_t k = 1; k < righe.size(); ++k) {
    if (righe[k].campi.size() != colonne.size()) {
      throw ErroreCsv(righe[k].riga, "la riga ha " + std::to_string(righe[k].campi.size()) +
                                         " colonne invece di " + std::to_string(colonne.size()));
    }
    records.push_back(riga(Campi(righe[k], colonne)));
  }
  return records;
}

/// Refuses a second row with the same key (a name compared ignoring case, or ids).
template <class K> class Unici {
public:
  void Aggiungi(const K &chiave, std::size_t riga, const std::string &descrizione) {
    if (!visti_.insert(chiave).second) {
      throw ErroreCsv(riga, descrizione + " ripetuto");
    }
  }

private:
  std::set<K> visti_;
};

std::string Maiuscolo(std::string s) {
  for (auto &c : s) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return s;
}

} // namespace

std::vector<RigaCsv> DividiCsv(std::string_view testo) {
  if (testo.starts_with("\xEF\xBB\xBF")) {
    testo.remove_prefix(3);
  }
  std::vector<RigaCsv> righe;
  std::size_t numero = 0;
  std::size_t pos = 0;
  while (pos < testo.size()) {
    auto fine = testo.find('\n', pos);
    if (fine == std::string_view::npos) {
      fine = testo.size();
    }
    std::string_view linea = testo.substr(pos, fine - pos);
    pos = fine + 1;
    ++numero;
    if (!linea.empty() && linea.back() == '\r') {
      linea.remove_suffix(1);
    }
    if (linea.empty() || linea.front() == '#') {
      continue;
    }
    righe.push_back({numero, DividiCampi(linea, numero)});
  }
  return righe;
}

TPsiperArray CategorieDaCsv(std::string_view testo) {
  Unici<std::string> nomi;
  return Converti<TPsiper>(testo, {"nome", "desc", "psi0i", "psi1i", "psi2i", "sisma"},
                           [&](const Campi &c) {
                             TPsiper r;
                             r.nome = c.Testo(0, 2, true);
                             nomi.Aggiungi(Maiuscolo(r.nome), c.Riga(), "nome \"" + r.nome + "\"");
                             r.desc = c.Testo(1, 80);
                             r.psi0i = c.Reale(2, 0, 1);
                             r.psi1i = c.Reale(3, 0, 1);
                             r.psi2i = c.Reale(4, 0, 1);
                             r.sisma = c.Booleano(5);
                             return r;
                           });
}

TGammaPerArray GammaDaCsv(std::string_view testo) {
  Unici<std::string> nomi;
  return Converti<TGammaPer>(
      testo, {"nome", "gammaG1", "gammaG2", "gammaQi", "gammap"}, [&](const Campi &c) {
        TGammaPer r;
        r.nome = c.Testo(0, 4, true);
        nomi.Aggiungi(Maiuscolo(r.nome), c.Riga(), "nome \"" + r.nome + "\"");
        r.gammaG1 = c.Reale(1, 0, 10);
        r.gammaG2 = c.Reale(2, 0, 10);
        r.gammaQi = c.Reale(3, 0, 10);
        r.gammap = c.Reale(4, 0, 10);
        return r;
      });
}

TLegnoArray LegniDaCsv(std::string_view testo) {
  Unici<std::string> classi;
  Unici<std::int32_t> ids;
  return Converti<TLegno>(
      testo,
      {"classe", "id", "fmk", "ft0k", "ft90k", "fc0k", "fc90k", "fvk", "E0m", "E05", "E90m", "Gm",
       "pk", "beta", "gammam", "Kmodid", "Kdefid"},
      [&](const Campi &c) {
        TLegno r;
        r.classe = c.Testo(0, 5, true);
        r.id = c.Intero(1);
        classi.Aggiungi(Maiuscolo(r.classe), c.Riga(), "classe \"" + r.classe + "\"");
        ids.Aggiungi(r.id, c.Riga(), "id " + std::to_string(r.id));
        double *reali[] = {&r.fmk, &r.ft0k, &r.ft90k, &r.fc0k, &r.fc90k, &r.fvk,   &r.E0m,
                           &r.E05, &r.E90m, &r.Gm,    &r.pk,   &r.beta,  &r.gammam};
        for (std::size_t i = 0; i < std::size(reali); ++i) {
          *reali[i] = c.Reale(2 + i);
        }
        r.Kmodid = c.Intero(15);
        r.Kdefid = c.Intero(16);
        return r;
      });
}

TAKmod KmodDaCsv(std::string_view testo) {
  Unici<std::pair<std::int32_t, std::int32_t>> chiavi;
  return Converti<TKmod>(testo,
                         {"id", "classeservizio", "materiale", "riferimento", "permanente", "lunga",
                          "media", "breve", "istantaneo"},
                         [&](const Campi &c) {
                           TKmod r;
                           r.id = c.Intero(0);
                           r.classeservizio = c.Intero(1);
                           if (r.classeservizio < 1 || r.classeservizio > 3) {
                             c.Errore(1, "non è una classe di servizio (1, 2 o 3)");
                           }
                           chiavi.Aggiungi({r.id, r.classeservizio}, c.Riga(),
                                           "materiale " + std::to_string(r.id) +
                                               " in classe di servizio " +
                                               std::to_string(r.classeservizio));
                           r.materiale = c.Testo(2, 50, true);
                           r.riferimento = c.Testo(3, 50);
                           for (std::size_t i = 0; i < r.kmod.size(); ++i) {
                             r.kmod[i] = c.Reale(4 + i, 0, 2);
                           }
                           return r;
                         });
}

TAKdef KdefDaCsv(std::string_view testo) {
  Unici<std::int32_t> ids;
  return Converti<TKdef>(testo, {"id", "materiale", "riferimento", "classe1", "classe2", "classe3"},
                         [&](const Campi &c) {
                           TKdef r;
                           r.id = c.Intero(0);
                           ids.Aggiungi(r.id, c.Riga(), "materiale " + std::to_string(r.id));
                           r.materiale = c.Testo(1, 50, true);
                           r.riferimento = c.Testo(2, 50);
                           for (std::size_t i = 0; i < r.kdef.size(); ++i) {
                             r.kdef[i] = c.Reale(3 + i, 0, 10);
                           }
                           return r;
                         });
}

std::vector<unsigned char> TabellaDaCsv(std::string_view tipo, std::string_view testo) {
  if (tipo == "categorie") {
    const auto records = CategorieDaCsv(testo);
    return CodificaTabella<TPsiper>(records);
  }
  if (tipo == "gamma") {
    const auto records = GammaDaCsv(testo);
    return CodificaTabella<TGammaPer>(records);
  }
  if (tipo == "legni") {
    const auto records = LegniDaCsv(testo);
    return CodificaTabella<TLegno>(records);
  }
  if (tipo == "kmod") {
    const auto records = KmodDaCsv(testo);
    return CodificaTabella<TKmod>(records);
  }
  if (tipo == "kdef") {
    const auto records = KdefDaCsv(testo);
    return CodificaTabella<TKdef>(records);
  }
  throw std::invalid_argument("tipo di tabella sconosciuto: " + std::string(tipo));
}

} // namespace borvak::csv
