/*
 * Builds the BTL machining list of a beam as text lines and hands them to ScriviRigheSostituendo.
 * RigheBtl rejects other beam kinds and bad geometry before formatting anything. It then lays out
 * a fixed header and part block where only the project, the export data, the dimensions and the
 * designation vary; a tapered beam adds a longitudinal-cut process carrying its slope. The export
 * data are a parameter of their own, filled by Correnti by default, so the lines depend only on
 * the arguments given.
 */
#include "model/esporta_btl.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

#include "foundations/numfmt.h"
#include "foundations/record.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "model/geometria.h"
#include "model/progetto.h"

namespace borvak {
namespace {

/// The pattern "00000000": the value rounded to an integer, with leading zeros to at least
/// eight digits (after the sign of a negative value).
std::string OttoCifre(double value) {
  // With 0 decimals FormatoFisso rounds. The sign is taken off so the zeros go between it and the
  // digits: -26 gives "-00000026" and 12345 gives "00012345". Nine or more digits stay as they
  // are.
  std::string cifre = FormatoFisso(value, 0);
  std::string segno;
  if (!cifre.empty() && cifre.front() == '-') {
    segno = "-";
    cifre.erase(0, 1);
  }
  if (cifre.size() < 8) {
    cifre.insert(0, 8 - cifre.size(), '0');
  }
  return segno + cifre;
}

/// A value between double quotes. A quote inside it would close the value early and a line
/// break would split the line: they become "'" and a blank.
std::string TraVirgolette(const std::string &testo) {
  std::string out = "\"";
  for (const char c : testo) {
    if (c == '"') {
      out += '\'';
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Two-digit date and time fields: 7 gives "07", 12 stays "12".
std::string Due(int n) {
  const std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

} // namespace

DatiEsportazione DatiEsportazione::Correnti() {
  DatiEsportazione d;
  const std::time_t adesso = std::time(nullptr);
  std::tm locale{};
  // localtime_r fills this local struct instead of the shared static buffer that std::localtime
  // returns.
  localtime_r(&adesso, &locale);
  d.data = std::to_string(locale.tm_year + 1900) + "-" + Due(locale.tm_mon + 1) + "-" +
           Due(locale.tm_mday);
  d.ora = Due(locale.tm_hour) + ":" + Due(locale.tm_min) + ":" + Due(locale.tm_sec);

  std::array<char, 256> host{};
  // One byte less than the buffer is passed, so the zeroed last byte still ends a truncated name.
  // On failure computer stays empty.
  if (gethostname(host.data(), host.size() - 1) == 0) {
    d.computer = host.data();
  }
  // The effective user's account name comes first, the USER variable second; with neither, utente
  // stays empty.
  if (const passwd *pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) {
    d.utente = pw->pw_name;
  } else if (const char *user = std::getenv("USER")) {
    d.utente = user;
  }
  return d;
}

std::vector<std::string> RigheBtl(const TElemento_Trave &trave, const TProgetto &progetto,
                                  const DatiEsportazione &dati) {
  // Both casts are kept because later lines choose the height, the designation and the extra
  // process from whichever succeeded.
  const auto *piana = dynamic_cast<const TElemento_Travepiana *>(&trave);
  const auto *rastremata = dynamic_cast<const TElemento_TraveRastremata *>(&trave);
  if (piana == nullptr && rastremata == nullptr) {
    throw std::invalid_argument("Esportazione BTL: tipo di trave non previsto.");
  }
  // Geometry is checked before any line is built, so a bad beam yields ErroreGeometria and no
  // lines.
  ControllaGeometria(trave);
  // The tapered beam's HEIGHT is its depth at end 2.
  const int altezza = piana != nullptr ? piana->H : rastremata->H2;

  // LENGTH converts the span from metres to mm: l = 10 gives "00010000". HEIGHT and WIDTH are
  // already in mm.
  std::vector<std::string> r = {
      "VERSION: \"BTL V10.0\"",
      "BUILD: \"10000\"",
      "[GENERAL]",
      "PROJECTNUMBER: " + TraVirgolette(progetto.numero),
      "PROJECTNAME: " + TraVirgolette(progetto.nome),
      "PROJECTPART: \"cuttings\"",
      "LISTNAME: \"cutting_example\"",
      "CUSTOMER: \" \"",
      "ARCHITECT: \" \"",
      "EDITOR: \" \"",
      "EXPORTDATE: " + TraVirgolette(dati.data),
      "EXPORTTIME: " + TraVirgolette(dati.ora),
      // The closing quote before the parenthesis is what the machines have always received.
      "EXPORTRELEASE: \"Borvak v1.0 (20090811\")",
      "LANGUAGE: \"it\"",
      "SCALEUNIT: 1",
      "COMPUTERNAME: " + TraVirgolette(dati.computer),
      "USER: " + TraVirgolette(dati.utente),
      "[PART]",
      "SINGLEMEMBERNUMBER: 2",
      "ASSEMBLYNUMBER: \" \"",
      "ORDERNUMBER: 0",
      piana != nullptr ? "DESIGNATION: \"Trave piana\"" : "DESIGNATION: \"Trave rastremata\"",
      "STOREY: \"Wand-1\"",
      "GROUP: \"EG\"",
      "ANNOTATION: \" \"",
      "MATERIAL: \"NH S10\"",
      "TIMBERGRADE: \" \"",
      "QUALITYGRADE: \" \"",
      "PACKAGE: \" \"",
      "COUNT: 1",
      "LENGTH: " + OttoCifre(trave.l * 1000),
      "HEIGHT: " + OttoCifre(altezza),
      "WIDTH: " + OttoCifre(trave.Bbase),
      "TRANSFORMATION: OX:00000000 OY:00000000 OZ:00028000 XX:00000079 XY:00000021 "
      "XZ:00000057 YX:00000-26 YY:00000097 YZ:00000000",
  };
  if (rastremata != nullptr) {
    // P07 carries the slope in hundredths of a degree: the default 1.72 gives "00000172".
    r.push_back("PROCESSKEY: 2-010-1 $_LÄNGSSCHNITT");
    r.push_back("PROCESSPARAMETERS: P01:00000000 P02:00000000 P03:00000000 P06:00000000 P07:" +
                OttoCifre(rastremata->alfa * 100));
  }
  return r;
}

void EsportaBtl(const TElemento_Trave &trave, const std::filesystem::path &file,
                const TProgetto &progetto, const DatiEsportazione &dati) {
  // Every line is built before the file is touched, so a kind or geometry error leaves any
  // existing file alone.
  ScriviRigheSostituendo(file, RigheBtl(trave, progetto, dati));
}

} // namespace borvak
