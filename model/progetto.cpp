/*
 * Implements the project model: factory defaults, copies between projects, adding and removing
 * elements, and saving and opening the project file. Salva writes every member into a temporary
 * folder and then packs that folder into the target file: progetto.txt through Descrivi, the
 * pictures, the description, each element with its tapered-beam reports, the three tables, and the
 * snow, wind and seismic objects. Leggi unpacks into another temporary folder and fills a complete
 * copy of the project through LeggiDa. The copy replaces this project only after every member has
 * been read. Report files restored along the way are listed in creati and deleted again if reading
 * fails.
 */
#include "model/progetto.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "foundations/cartelle.h"
#include "foundations/errors.h"
#include "foundations/record.h"
#include "model/cartellelavoro.h"
#include "model/elemento_travepiana.h"
#include "model/elemento_traverastremata.h"
#include "tables/tabella.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

// LeggiDa probes each index below this bound. A gap in the numbering does not stop reading, but an
// element numbered 256 or higher is never loaded.
constexpr std::size_t kMaxElementi = 256; // element files 0 to 255 are read

std::string Quoted(const fs::path &p) { return "\"" + p.string() + "\""; }

// The year of the current day in UTC: system_clock counts from the UTC epoch, and flooring to days
// drops the time of day.
int AnnoCorrente() {
  const std::chrono::year_month_day ymd{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return static_cast<int>(ymd.year());
}

std::string Minuscolo(std::string s) {
  for (char &c : s) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which would be undefined behaviour.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

std::vector<unsigned char> LeggiByte(const fs::path &file) {
  std::error_code ec;
  // With an error code, is_regular_file returns false instead of throwing, so a missing file, a
  // folder or an unreachable path all end in the same IoError.
  if (!fs::is_regular_file(file, ec)) {
    throw IoError(file, "Impossibile aprire il file " + Quoted(file) + ".");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw IoError(file, "Impossibile aprire il file " + Quoted(file) + ".");
  }
  // istreambuf_iterator copies raw bytes with no formatting, so whitespace and zero bytes are
  // kept; the extra parentheses stop the line being parsed as a function declaration.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw IoError(file, "Errore di lettura del file " + Quoted(file) + ".");
  }
  return bytes;
}

// Maps the stored type code to its element class. Any other code gives nullptr, which
// AggiungiElemento turns into an exception and LeggiDa into a skipped file.
std::unique_ptr<TElemento> NuovoElemento(int tipo, const TProgetto &progetto) {
  switch (tipo) {
  case kTipoTraveRastremata:
    return std::make_unique<TElemento_TraveRastremata>(progetto);
  case kTipoTravePiana:
    return std::make_unique<TElemento_Travepiana>(progetto);
  default:
    return nullptr;
  }
}

/// An exact copy of an element of either kind.
std::unique_ptr<TElemento> CloneElemento(const TElemento &e) {
  // Each branch copy-constructs the concrete class, so the clone keeps its dynamic type. The
  // rastremata type is tested first.
  if (const auto *r = dynamic_cast<const TElemento_TraveRastremata *>(&e)) {
    return std::make_unique<TElemento_TraveRastremata>(*r);
  }
  if (const auto *p = dynamic_cast<const TElemento_Travepiana *>(&e)) {
    return std::make_unique<TElemento_Travepiana>(*p);
  }
  throw std::logic_error("Elemento di tipo sconosciuto");
}

// For example, element 3's long report is the member progetto.elementi[3].longreport.pdf; Salva
// writes this name and LeggiDa looks for the same one.
std::string NomeReport(std::size_t i, const char *quale) {
  return "progetto.elementi[" + std::to_string(i) + "]." + quale + ".pdf";
}

/// Copies a report member into this running copy's report folder under a new name and returns
/// that name.
fs::path RipristinaReport(const fs::path &membro, const char *suffisso,
                          std::vector<fs::path> &creati) {
  const fs::path &cartella = CartellaReportTemporanea();
  // mkostemps replaces the six X characters with a unique string and keeps the last 2 characters,
  // the "lr" or "sr" suffix, which is why 2 is passed.
  std::string nome = (cartella / (std::string("bvtrXXXXXX") + suffisso)).string();
  const int fd = ::mkostemps(nome.data(), 2, O_CLOEXEC);
  if (fd < 0) {
    throw IoError(cartella, "Impossibile creare un report temporaneo nella cartella " +
                                Quoted(cartella) + ".");
  }
  ::close(fd);
  // The name is recorded before the copy, so the caller still deletes the reserved file if
  // copy_file fails. copy_file needs overwrite_existing because mkostemps has already created the
  // file.
  creati.emplace_back(nome);
  std::error_code ec;
  fs::copy_file(membro, nome, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    throw IoError(nome, "Impossibile ripristinare il report " + Quoted(membro.filename()) + ".");
  }
  return fs::path(nome);
}

/// The message of an error met while reading the members, without the temporary folder.
std::string SenzaCartella(std::string testo, const fs::path &cartella) {
  // Erases every occurrence of the folder followed by "/", so a message naming tmp/progetto.cn.txt
  // reads just progetto.cn.txt. The search resumes at pos because the rest of the text has shifted
  // left.
  const std::string c = cartella.string() + "/";
  for (auto pos = testo.find(c); pos != std::string::npos; pos = testo.find(c, pos)) {
    testo.erase(pos, c.size());
  }
  return testo;
}

} // namespace

void TImmagine::CaricaDaFile(const fs::path &file) {
  // The extension without its dot, in lower case: "Foto.JPEG" gives "jpeg", which then becomes
  // "jpg". A file with no extension gives an empty string and is refused.
  std::string ext = Minuscolo(file.extension().string());
  if (!ext.empty()) {
    ext.erase(0, 1);
  }
  if (ext == "jpeg") {
    ext = "jpg";
  }
  bool noto = false;
  for (const char *t : kTipiImmagine) {
    noto = noto || ext == t;
  }
  if (!noto) {
    throw IoError(file, "Il file " + Quoted(file) +
                            " non è un'immagine di un formato ammesso (bmp, jpg, gif, ico).");
  }
  // The fields are assigned only after every byte has been read, so a failed read leaves the
  // previous picture intact.
  dati = LeggiByte(file);
  tipo = ext;
}

void TImmagine::SalvaSuFile(const fs::path &file) const {
  // trunc replaces any existing file. The check after close() also catches errors from flushing
  // buffered data.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    throw IoError(file, "Impossibile creare il file " + Quoted(file) + ".");
  }
  out.write(reinterpret_cast<const char *>(dati.data()), static_cast<std::streamsize>(dati.size()));
  out.close();
  if (!out) {
    throw IoError(file, "Errore di scrittura del file " + Quoted(file) + ".");
  }
}

std::string NomeFileElemento(std::size_t i) {
  return "progetto.elementi[" + std::to_string(i) + "].txt";
}

TProgetto::TProgetto() { Reimposta(); }

TProgetto::~TProgetto() = default;

void TProgetto::Reimposta() {
  nome = "Nuovo Progetto";
  numero.clear();
  sezionale.clear();
  anno = AnnoCorrente();
  dataprogetto.clear();
  datainiziolavori.clear();
  autorizzazione.clear();
  protocollo.clear();
  proprieta.clear();
  indirizzo.clear();
  numerocivico.clear();
  provincia = "Prato";
  regione = "Toscana";
  comune = "Prato";
  cap.clear();
  esecutrice.clear();
  committente.clear();
  progettista.clear();
  studio.clear();
  latitudine = 43.8852;
  longitudine = 11.091;
  altitudine = 58;
  alfasx = 16.7;
  alfadx = 16.7;
  falde = true;
  defpsi = "G1";
  defleg = "GL24H";
  // The placeholder ships with the program; without it the pictures are simply empty.
  const fs::path noimg = CartelleProgramma().img / kImmagineVuota;
  try {
    immaginerelazione.CaricaDaFile(noimg);
    // logostudio gets a copy of the same bytes, so both pictures start as the placeholder; if that
    // fails, both are emptied together so neither keeps an older picture.
    logostudio = immaginerelazione;
  } catch (const IoError &) {
    immaginerelazione.Svuota();
    logostudio.Svuota();
  }
  descrizione.clear();
  elementi.clear();
  cn.Reimposta();
  cv.Reimposta();
  cs.Reimposta();
  psiper.clear();
  gammaper.clear();
  legni.clear();
}

void TProgetto::CopiaDatiIn(TProgetto &t) const {
  // Copying into itself does nothing. The target's own element list is never touched.
  if (&t == this) {
    return;
  }
  t.nome = nome;
  t.numero = numero;
  t.sezionale = sezionale;
  t.anno = anno;
  t.dataprogetto = dataprogetto;
  t.datainiziolavori = datainiziolavori;
  t.autorizzazione = autorizzazione;
  t.protocollo = protocollo;
  t.immaginerelazione = immaginerelazione;
  t.proprieta = proprieta;
  t.indirizzo = indirizzo;
  t.numerocivico = numerocivico;
  t.provincia = provincia;
  t.regione = regione;
  t.comune = comune;
  t.cap = cap;
  t.esecutrice = esecutrice;
  t.committente = committente;
  t.progettista = progettista;
  t.studio = studio;
  t.logostudio = logostudio;
  t.latitudine = latitudine;
  t.longitudine = longitudine;
  t.altitudine = altitudine;
  t.descrizione = descrizione;
  t.alfasx = alfasx;
  t.alfadx = alfadx;
  t.falde = falde;
  cn.CopiaIn(t.cn);
  cv.CopiaIn(t.cv);
  t.psiper = psiper;
  t.gammaper = gammaper;
  t.legni = legni;
  t.defpsi = defpsi;
  t.defleg = defleg;
}

// cs is assigned here because CopiaDatiIn leaves it out. The target's elements are discarded and
// replaced by clones, so the two projects never share an element object.
void TProgetto::CopiaCompletaIn(TProgetto &t) const {
  CopiaDatiIn(t);
  t.cs = cs;
  t.elementi.clear();
  for (const auto &e : elementi) {
    t.elementi.push_back(CloneElemento(*e));
  }
}

std::size_t TProgetto::AggiungiElemento(int tipo) {
  // The new element receives a reference to this project. The returned index is the last slot, for
  // example 0 for the first element added.
  auto e = NuovoElemento(tipo, *this);
  if (!e) {
    throw std::invalid_argument("Tipo di elemento sconosciuto: " + std::to_string(tipo) + ".");
  }
  elementi.push_back(std::move(e));
  return elementi.size() - 1;
}

void TProgetto::EliminaElemento(std::size_t index) {
  if (index >= elementi.size()) {
    throw std::out_of_range("Elemento inesistente: " + std::to_string(index) + ".");
  }
  elementi.erase(elementi.begin() + static_cast<std::ptrdiff_t>(index));
}

TElemento_Trave &TProgetto::Trave(std::size_t index) {
  // at() throws out_of_range for a bad index; a reference dynamic_cast throws std::bad_cast for an
  // element that is not a TElemento_Trave.
  return dynamic_cast<TElemento_Trave &>(*elementi.at(index));
}

const TElemento_Trave &TProgetto::Trave(std::size_t index) const {
  return dynamic_cast<const TElemento_Trave &>(*elementi.at(index));
}

TLegnoArray TProgetto::ListaLegni() const {
  // The standard table is read again from the data folder on every call; an empty list sits
  // between it and the project's own classes.
  const TLegnoArray standard = LeggiLegniStandard(CartelleProgramma().data);
  return ComponiListaLegni(standard, {}, legni);
}

void TProgetto::Salva(const fs::path &file) {
  auto avvolgi = [&](const std::string &dettaglio) {
    return IoError(file, "Impossibile salvare il progetto " + Quoted(file) + ": " + dettaglio);
  };
  // Every member goes into this folder first; the target file is touched only by ScriviArchivio,
  // after the whole try block has succeeded.
  CartellaTemporanea tmp("_TMPDIRBV_");
  try {
    RecordWriter w(tmp / "progetto.txt");
    Descrivi(*this, w);
    // A picture is written only when its tipo is one of kTipiImmagine, as the base name plus that
    // kind, for example progetto.logostudio.jpg. An empty picture writes no member.
    for (const auto &[immagine, base] :
         {std::pair<const TImmagine *, const char *>{&immaginerelazione,
                                                     "progetto.immaginerelazione."},
          std::pair<const TImmagine *, const char *>{&logostudio, "progetto.logostudio."}}) {
      for (const char *t : kTipiImmagine) {
        if (immagine->tipo == t) {
          immagine->SalvaSuFile(tmp / (std::string(base) + t));
        }
      }
    }
    ScriviRighe(tmp / "progetto.descrizione.txt", descrizione);
    for (std::size_t i = 0; i < elementi.size(); ++i) {
      elementi[i]->Salva(tmp / NomeFileElemento(i));
      // Only tapered beams carry reports. A report path that is blank or names no regular file is
      // skipped without error.
      if (const auto *r = dynamic_cast<const TElemento_TraveRastremata *>(elementi[i].get())) {
        for (const auto &[percorso, quale] :
             {std::pair<const std::string *, const char *>{&r->lrfilename, "longreport"},
              std::pair<const std::string *, const char *>{&r->srfilename, "shortreport"}}) {
          std::error_code ec;
          if (!percorso->empty() && fs::is_regular_file(*percorso, ec)) {
            fs::copy_file(*percorso, tmp / NomeReport(i, quale),
                          fs::copy_options::overwrite_existing, ec);
            if (ec) {
              throw IoError(*percorso, "impossibile copiare il report " + Quoted(*percorso) + ".");
            }
          }
        }
      }
    }
    ScriviTabella(tmp / "progetto.gammaper.txt", gammaper);
    ScriviTabella(tmp / "progetto.psiper.txt", psiper);
    ScriviTabella(tmp / "progetto.legni.txt", legni);
    cn.Salva(tmp / "progetto.cn.txt");
    cv.Salva(tmp / "progetto.cv.txt");
    cs.Salva(tmp / "progetto.cs.txt");
    w.Testo("tmpdir", CartellaTempSistema().string());
    // The record file is closed inside the try, so a failure while closing is still reported
    // through avvolgi.
    w.Chiudi();
  } catch (const IoError &e) {
    // The temporary folder is stripped from the message, so the user sees only member names.
    throw avvolgi(SenzaCartella(e.what(), tmp.Path()));
  }
  ScriviArchivio(tmp.Path(), file);
}

void TProgetto::LeggiDa(const fs::path &dir, std::vector<fs::path> &creati) {
  std::error_code ec;
  RecordLoader loader;
  // Descrivi binds each key of progetto.txt to a field of this project before the file is read.
  Descrivi(*this, loader);
  loader.Leggi(dir / "progetto.txt");

  for (std::size_t i = 0; i < kMaxElementi; ++i) {
    const fs::path file = dir / NomeFileElemento(i);
    // A missing index is skipped, so the element files need not be numbered without gaps.
    if (!fs::is_regular_file(file, ec)) {
      continue;
    }
    const RecordReader reader(file);
    // Only the first "tipo" line decides the class. With no such line, tipo stays 0, NuovoElemento
    // returns nullptr and the file is skipped.
    int tipo = 0;
    for (const auto &riga : reader.Righe()) {
      if (riga.chiave == "tipo") {
        tipo = reader.Intero<int>(riga);
        break;
      }
    }
    auto e = NuovoElemento(tipo, *this);
    if (!e) {
      continue; // an element of an unknown type is not loaded
    }
    // The element is pushed into the list before Leggi, so the list already owns it if Leggi
    // throws.
    auto &trave = dynamic_cast<TElemento_Trave &>(*e);
    elementi.push_back(std::move(e));
    trave.Leggi(file);
    // A later "tipo" line may not turn the element into the other kind it is not.
    trave.tipo = tipo;
    const bool rastremata = tipo == kTipoTraveRastremata;
    for (const auto &[percorso, quale, suffisso] :
         {std::tuple<std::string *, const char *, const char *>{&trave.lrfilename, "longreport",
                                                                "lr"},
          std::tuple<std::string *, const char *, const char *>{&trave.srfilename, "shortreport",
                                                                "sr"}}) {
      const fs::path membro = dir / NomeReport(i, quale);
      // If a tapered beam has its report member in the archive, the report is copied out under a
      // fresh name and the path is set to it. Otherwise the path read from the element file
      // survives only if InCartellaReportTemporanea accepts it.
      if (rastremata && fs::is_regular_file(membro, ec)) {
        *percorso = RipristinaReport(membro, suffisso, creati).string();
      } else if (!InCartellaReportTemporanea(*percorso)) {
        // A path read from a file is never used to reach anything outside this copy's own
        // report folder.
        percorso->clear();
      }
    }
  }

  descrizione = LeggiRighe(dir / "progetto.descrizione.txt");

  // The first kind found, in kTipiImmagine order, wins. With no member at all, the picture keeps
  // the value copied in from the current project.
  for (const auto &[immagine, base] :
       {std::pair<TImmagine *, const char *>{&logostudio, "progetto.logostudio."},
        std::pair<TImmagine *, const char *>{&immaginerelazione, "progetto.immaginerelazione."}}) {
    for (const char *t : kTipiImmagine) {
      const fs::path f = dir / (std::string(base) + t);
      if (fs::is_regular_file(f, ec)) {
        immagine->dati = LeggiByte(f);
        immagine->tipo = t;
        break;
      }
    }
  }

  cn.Leggi(dir / "progetto.cn.txt");
  cv.Leggi(dir / "progetto.cv.txt");
  cs.Leggi(dir / "progetto.cs.txt");

  LeggiTabella(dir / "progetto.legni.txt", legni, FileMancante::Mantieni);
  LeggiTabella(dir / "progetto.gammaper.txt", gammaper, FileMancante::Mantieni);
  LeggiTabella(dir / "progetto.psiper.txt", psiper, FileMancante::Mantieni);
}

void TProgetto::Leggi(const fs::path &file, const LimitiArchivio &limiti) {
  // The archive is unpacked, within the caller's limits, before any project state is touched.
  CartellaTemporanea tmp("_TMPDIRBV_");
  EstraiArchivio(file, tmp.Path(), limiti);

  // copia skips the defaults and receives this project's full content, so every value the file
  // does not set keeps its current value.
  TProgetto copia{SenzaValori{}};
  CopiaCompletaIn(copia);
  std::vector<fs::path> creati;
  const std::string intestazione = "Il file di progetto " + Quoted(file) + " non è valido: ";
  // A path directly inside the unpack folder that does not exist is reported as a missing member,
  // by file name only. Any other error keeps its own text without the folder path.
  auto dettaglio = [&](const std::exception &e, const fs::path &f) {
    std::error_code ec;
    if (!f.empty() && f.parent_path() == tmp.Path() && !fs::exists(f, ec)) {
      return "manca il file " + Quoted(f.filename()) + ".";
    }
    return SenzaCartella(e.what(), tmp.Path());
  };
  // Removal errors are ignored, so the original error is still the one thrown.
  auto rimuoviCreati = [&] {
    for (const auto &f : creati) {
      std::error_code ec;
      fs::remove(f, ec);
    }
  };
  try {
    copia.LeggiDa(tmp.Path(), creati);
  } catch (const ConversionError &e) {
    rimuoviCreati();
    // ConversionError carries no file to test, so dettaglio gets an empty path and returns the
    // stripped message.
    throw ConversionError(file, e.Key(), intestazione + dettaglio(e, {}));
  } catch (const IoError &e) {
    rimuoviCreati();
    // A member that is missing or malformed, or a failure of this computer (the report folder).
    const bool membro = e.File().parent_path() == tmp.Path();
    throw IoError(
        file, (membro ? intestazione : "Impossibile aprire il progetto " + Quoted(file) + ": ") +
                  dettaglio(e, e.File()));
  } catch (...) {
    rimuoviCreati();
    throw;
  }
  *this = std::move(copia);
}

// A function-local static built with the factory defaults on first call and kept until exit.
TProgetto &ProgettoCorrente() {
  static TProgetto progetto;
  return progetto;
}

// A second, separate static, built the same way on first call.
TProgetto &ProgettoModello() {
  static TProgetto progetto;
  return progetto;
}

bool CaricaProgettoModello(TProgetto &modello) {
  std::error_code ec;
  // The user's template is tried before the config folder's. A failure in Leggi propagates and
  // does not fall through to the next candidate.
  for (const fs::path &f :
       {FileProgettoModello(), CartelleProgramma().config / FileProgettoModello().filename()}) {
    if (fs::is_regular_file(f, ec)) {
      modello.Leggi(f);
      return true;
    }
  }
  return false;
}

void SalvaProgettoModello(TProgetto &modello) {
  const fs::path f = FileProgettoModello();
  std::error_code ec;
  // create_directories reports no error for a folder that already exists, so only a real failure
  // throws.
  fs::create_directories(f.parent_path(), ec);
  if (ec) {
    throw IoError(f, "Impossibile creare la cartella " + Quoted(f.parent_path()) + ".");
  }
  modello.Salva(f);
}

} // namespace borvak
