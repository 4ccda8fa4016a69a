#include "site/tools/comuni_csv.h"

#include <array>

#include "foundations/codepage.h"
#include "foundations/record.h"
#include "site/cneve.h"
#include "tables/tools/csv_tabelle.h"

namespace borvak::csv {

namespace {

constexpr std::array<std::string_view, 11> kColonne = {
    "istat",       "regione",    "provincia", "sigla",     "comune", "latitudine",
    "longitudine", "altitudine", "zonaneve",  "geonameid", "sede"};

std::string Riga(std::size_t riga) { return "riga " + std::to_string(riga) + ": "; }

std::string Testo(const RigaCsv &r, std::size_t col, std::size_t massimo) {
  const std::string &v = r.campi[col];
  if (v.empty()) {
    throw ErroreCsv(r.riga, Riga(r.riga) + "la colonna " + std::string(kColonne[col]) + " è vuota");
  }
  if (Utf8Length(v) > massimo) {
    throw ErroreCsv(r.riga, Riga(r.riga) + std::string(kColonne[col]) + " \"" + v + "\" supera " +
                                std::to_string(massimo) + " caratteri");
  }
  if (Cp1252ToUtf8(Utf8ToCp1252(v)) != v) {
    throw ErroreCsv(r.riga, Riga(r.riga) + std::string(kColonne[col]) + " \"" + v +
                                "\" contiene caratteri che Windows-1252 non rappresenta");
  }
  return v;
}

double Reale(const RigaCsv &r, std::size_t col) {
  double v = 0;
  if (!ProvaLeggiReale(r.campi[col], v)) {
    throw ErroreCsv(r.riga, Riga(r.riga) + std::string(kColonne[col]) + " \"" + r.campi[col] +
                                "\" non è un numero");
  }
  return v;
}

std::int32_t Intero(const RigaCsv &r, std::size_t col) {
  std::int32_t v = 0;
  if (!ProvaLeggiIntero(r.campi[col], v)) {
    throw ErroreCsv(r.riga, Riga(r.riga) + std::string(kColonne[col]) + " \"" + r.campi[col] +
                                "\" non è un numero intero");
  }
  return v;
}

std::int32_t Zona(const RigaCsv &r, std::size_t col) {
  for (std::int32_t z = ZONA_I_ALPINA; z <= ZONA_III; ++z) {
    if (r.campi[col] == NomeZonaNeve(z)) {
      return z;
    }
  }
  throw ErroreCsv(r.riga, Riga(r.riga) + "zona neve sconosciuta \"" + r.campi[col] + "\"");
}

} // namespace

TComuni_Array ComuniDaCsv(std::string_view testo) {
  const std::vector<RigaCsv> righe = DividiCsv(testo);
  if (righe.empty()) {
    throw ErroreCsv(0, "manca l'intestazione delle colonne");
  }
  const RigaCsv &intestazione = righe.front();
  if (!std::equal(intestazione.campi.begin(), intestazione.campi.end(), kColonne.begin(),
                  kColonne.end())) {
    throw ErroreCsv(intestazione.riga,
                    Riga(intestazione.riga) + "intestazione diversa dalle colonne attese");
  }
  TComuni_Array comuni;
  for (std::size_t i = 1; i < righe.size(); ++i) {
    const RigaCsv &r = righe[i];
    if (r.campi.size() != kColonne.size()) {
      throw ErroreCsv(r.riga, Riga(r.riga) + std::to_string(r.campi.size()) +
                                  " colonne invece di " + std::to_string(kColonne.size()));
    }
    TComune c;
    c.istat = Intero(r, 0);
    c.regione = Testo(r, 1, 31);
    c.provincia = Testo(r, 2, 35);
    c.comune = Testo(r, 4, 55);
    c.latitudine = Reale(r, 5);
    c.longitudine = Reale(r, 6);
    c.altitudine = Intero(r, 7);
    c.zonaneve = Zona(r, 8);
    comuni.push_back(std::move(c));
  }
  return comuni;
}

} // namespace borvak::csv
