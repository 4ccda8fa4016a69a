#pragma once
// A project: one design job for one building site. Its administrative data, the site data the
// actions depend on, a description and two pictures for the reports, the site's snow, wind and
// seismic objects, the user's own load categories, partial-factor sets and timber classes, and
// the list of structural elements.
//
// A project is saved as one file (archivio.h): the project and every object in it are written
// as record files into a fresh temporary folder, packed and compressed. Opening unpacks into a
// fresh temporary folder and reads the record files into a copy of the project, which takes the
// project's place only when everything has been read: a failed open leaves the project exactly
// as it was. Fields that the file does not set keep their values.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/archivio.h"
#include "model/elemento.h"
#include "site/cneve.h"
#include "site/csisma.h"
#include "site/cvento.h"
#include "tables/gammaper.h"
#include "tables/legno.h"
#include "tables/psiper.h"

namespace borvak {

class TElemento_Trave;

/// A picture kept as the bytes of its file and its kind; nothing here decodes it.
struct TImmagine {
  std::string tipo; ///< "bmp", "jpg", "gif" or "ico"; empty for no picture
  std::vector<unsigned char> dati;

  friend bool operator==(const TImmagine &, const TImmagine &) = default;

  bool Vuota() const noexcept { return tipo.empty(); }
  /// Empties the picture.
  void Svuota() {
    tipo.clear();
    dati.clear();
  }
  /// Loads a picture file; its kind comes from the extension, ignoring case (".jpeg" is "jpg").
  /// Throws IoError for a file that cannot be read or an extension of another kind.
  void CaricaDaFile(const std::filesystem::path &file);
  /// Writes the bytes to a file. Throws IoError.
  void SalvaSuFile(const std::filesystem::path &file) const;
};

/// The kinds of picture a project keeps, in the order they are looked for.
inline constexpr const char *kTipiImmagine[] = {"bmp", "jpg", "gif", "ico"};

/// The placeholder picture of the img folder.
inline constexpr const char *kImmagineVuota = "noimg.bmp";

class TProgetto {
public:
  std::string nome = "Nuovo Progetto";
  std::string numero;
  std::string sezionale;
  int anno = 0; ///< the current year after Reimposta
  std::string dataprogetto;
  std::string datainiziolavori;
  std::string autorizzazione;
  std::string protocollo;
  TImmagine immaginerelazione; ///< the picture printed in the reports
  std::string proprieta;
  std::string indirizzo;
  std::string numerocivico;
  std::string provincia = "Prato";
  std::string regione = "Toscana";
  std::string comune = "Prato";
  std::string cap;
  std::string esecutrice;
  std::string committente;
  std::string progettista;
  std::string studio;
  TImmagine logostudio;        ///< the logo of the design office
  double latitudine = 43.8852; ///< degrees north (the default site: Prato)
  double longitudine = 11.091; ///< degrees east
  double altitudine = 58;
  std::vector<std::string> descrizione; ///< free description, one text per line
  std::vector<std::unique_ptr<TElemento>> elementi;
  double alfasx = 16.7;
  double alfadx = 16.7;
  bool falde = true;
  TCNeve cn;
  TCVento cv;
  TCSisma cs;
  TPsiperArray psiper;          ///< load categories added by the user
  TGammaPerArray gammaper;      ///< partial-factor sets added by the user
  TLegnoArray legni;            ///< timber classes added by the user
  std::string defpsi = "G1";    ///< default load category of new loads (2 characters)
  std::string defleg = "GL24H"; ///< default timber class of new elements

  /// A project with the factory defaults (Reimposta).
  TProgetto();
  TProgetto(TProgetto &&) noexcept = default;
  TProgetto &operator=(TProgetto &&) noexcept = default;
  TProgetto(const TProgetto &) = delete;
  TProgetto &operator=(const TProgetto &) = delete;
  ~TProgetto();

  /// The factory defaults: the fields of the table, both pictures from the img folder's
  /// "noimg.bmp" (left empty when that file is missing), no description and no elements, the
  /// snow and wind objects reset, the three arrays emptied. The seismic object keeps its data.
  void Reimposta();

  /// Copies every field except the element list into the target: texts and numbers, both
  /// pictures and the description by content, snow and wind deeply, the three arrays record by
  /// record. The seismic object is not copied.
  void CopiaDatiIn(TProgetto &target) const;

  /// Appends a new element made for this project: a tapered beam for 100, a flat beam for 200.
  /// Returns its index. Throws std::invalid_argument for any other code, IoError when the
  /// timber list is empty.
  std::size_t AggiungiElemento(int tipo);
  /// Destroys the element at the index and closes the gap. Throws std::out_of_range.
  void EliminaElemento(std::size_t index);
  /// Destroys every element.
  void SvuotaElementi() { elementi.clear(); }

  /// The beam at the index (both element kinds are beams). Throws std::out_of_range.
  TElemento_Trave &Trave(std::size_t index);
  const TElemento_Trave &Trave(std::size_t index) const;

  /// The working timber list: the standard table of the data folder, then the project's own
  /// classes. Throws IoError when the standard table is damaged.
  TLegnoArray ListaLegni() const;

  /// Writes the project file (see archivio.h): the old file is replaced only by a complete new
  /// one. A blank soil type of the seismic object becomes "-". Throws IoError naming the file.
  void Salva(const std::filesystem::path &file);

  /// Reads a project file over this project; the elements read are appended to the list. The
  /// tapered beams' report members are restored into this running copy's temporary report
  /// folder under new names, which become the beams' report paths; a report path that names
  /// nothing inside that folder is emptied. On any failure (IoError or ConversionError naming
  /// the file, in Italian) the project is left exactly as it was.
  void Leggi(const std::filesystem::path &file, const LimitiArchivio &limiti = {});

  /// The keys of "progetto.txt" in file order (without "tmpdir", which is only written).
  template <class Self, class V> static void Descrivi(Self &self, V &v) {
    v.Testo("nome", self.nome);
    v.Testo("numero", self.numero);
    v.Testo("sezionale", self.sezionale);
    v.Intero("anno", self.anno);
    v.Testo("dataprogetto", self.dataprogetto);
    v.Testo("datainiziolavori", self.datainiziolavori);
    v.Testo("autorizzazione", self.autorizzazione);
    v.Testo("protocollo", self.protocollo);
    v.Testo("proprieta", self.proprieta);
    v.Testo("indirizzo", self.indirizzo);
    v.Testo("numerocivico", self.numerocivico);
    v.Testo("provincia", self.provincia);
    v.Testo("regione", self.regione);
    v.Testo("comune", self.comune);
    v.Testo("cap", self.cap);
    v.Testo("esecutrice", self.esecutrice);
    v.Testo("committente", self.committente);
    v.Testo("progettista", self.progettista);
    v.Testo("studio", self.studio);
    v.Reale("latitudine", self.latitudine);
    v.Reale("longitudine", self.longitudine);
    v.Reale("altitudine", self.altitudine);
    v.Reale("alfasx", self.alfasx);
    v.Reale("alfadx", self.alfadx);
    v.Booleano("falde", self.falde);
    v.Testo("defpsi", self.defpsi, 2);
    v.Testo("defleg", self.defleg);
  }

private:
  struct SenzaValori {};
  explicit TProgetto(SenzaValori) {}
  /// A complete copy: the data, the seismic object and copies of every element.
  void CopiaCompletaIn(TProgetto &target) const;
  void LeggiDa(const std::filesystem::path &cartella, std::vector<std::filesystem::path> &creati);
};

/// The member name of element i: "progetto.elementi[i].txt".
std::string NomeFileElemento(std::size_t i);

/// The project the user works on, for the whole run.
TProgetto &ProgettoCorrente();
/// The template of new projects, for the whole run.
TProgetto &ProgettoModello();

/// Reads the template project "DefaultProject" into `modello` when one exists: the user's
/// (FileProgettoModello) or else the one of the program's config folder. False when there is
/// none. Throws as TProgetto::Leggi, leaving `modello` as it was.
bool CaricaProgettoModello(TProgetto &modello);

/// Writes `modello` to FileProgettoModello(), making its folder when needed. Throws IoError.
void SalvaProgettoModello(TProgetto &modello);

} // namespace borvak
