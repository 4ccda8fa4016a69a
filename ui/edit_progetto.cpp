/*
 * Presents the project editor. Inizializza copies the current project into text fields and three
 * chained choice lists: region, then province, then municipality, read from the municipality table
 * in the data folder. User edits change only these copies. Each edit goes through Cambiato, which
 * marks the editor modified and tells the opener an apply is needed. Province, coordinate and
 * altitude edits are also tracked, because they gate the snow and wind windows and the question
 * about extending the site to the elements. Salva checks every field with Controlla before writing
 * the copies back, and Chiudi asks before dropping unapplied edits.
 */
#include "ui/edit_progetto.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <exception>
#include <system_error>
#include <utility>

#include "foundations/numfmt.h"
#include "site/comuni.h"
#include "ui/finestre_sito.h"

namespace borvak::ui {
namespace fs = std::filesystem;

namespace {

/// The first `n` characters of a UTF-8 text.
std::string PrimiCaratteri(const std::string &s, std::size_t n) {
  // A character starts at each byte that is not a continuation byte (10xxxxxx), and the text is
  // cut where character n+1 starts. For "Forlì" and n = 4 the cut falls before the two bytes of
  // "ì", giving "Forl"; a text of n characters or fewer comes back whole.
  std::size_t caratteri = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (caratteri == n) {
        return s.substr(0, i);
      }
      ++caratteri;
    }
  }
  return s;
}

std::string OggiLocale() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r is the POSIX form. tm_mon counts from 0 and tm_year from 1900, hence the
  // corrections.
  localtime_r(&t, &tm);
  return ScriviData({tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900});
}

std::optional<int> Intero(std::string_view testo) {
  const std::string t = Spoglia(testo);
  int v = 0;
  // The whole trimmed text must be the number, so "12a", an empty text or a value beyond the int
  // range all give nothing.
  const auto [fine, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || fine != t.data() + t.size()) {
    return std::nullopt;
  }
  return v;
}

// Splits on "\n" and drops one "\r" at the end of each line. "a\r\nb\n" gives "a", "b" and a last
// empty line, and an empty text gives no lines at all.
std::vector<std::string> Righe(const std::string &testo) {
  std::vector<std::string> righe;
  if (testo.empty()) {
    return righe;
  }
  std::size_t inizio = 0;
  while (true) {
    const auto fine = testo.find('\n', inizio);
    std::string riga = testo.substr(inizio, fine == std::string::npos ? fine : fine - inizio);
    if (!riga.empty() && riga.back() == '\r') {
      riga.pop_back();
    }
    righe.push_back(std::move(riga));
    if (fine == std::string::npos) {
      return righe;
    }
    inizio = fine + 1;
  }
}

} // namespace

std::optional<Data> LeggiData(std::string_view testo) {
  const std::string t = Spoglia(testo);
  // Only the exact form gg/mm/aa, after trimming, is read; "1/2/24" or "01/02/2024" is refused.
  if (t.size() != 8 || t[2] != '/' || t[5] != '/') {
    return std::nullopt;
  }
  const auto g = Intero(t.substr(0, 2)), m = Intero(t.substr(3, 2)), a = Intero(t.substr(6, 2));
  if (!g || !m || !a || *m < 1 || *m > 12 || *g < 1 || *a < 0) {
    return std::nullopt;
  }
  // Two-digit years below 70 fall in the 2000s and the rest in the 1900s: "05" is 2005 and "85" is
  // 1985.
  const int anno = *a < 70 ? 2000 + *a : 1900 + *a;
  static constexpr int kGiorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 is a leap year and 1900 is not, so "29/02/00" is accepted.
  const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
  const int massimo = kGiorni[*m - 1] + (*m == 2 && bisestile ? 1 : 0);
  if (*g > massimo) {
    return std::nullopt;
  }
  return Data{*g, *m, anno};
}

std::string ScriviData(const Data &data) {
  auto due = [](int v) {
    // Only the last two digits are written, brought into 0–99 even for a negative value: 2024
    // gives "24" and -1 gives "99".
    v = ((v % 100) + 100) % 100;
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  };
  return due(data.giorno) + "/" + due(data.mese) + "/" + due(data.anno);
}

PresenterEditProgetto::PresenterEditProgetto(Contesto &ctx, Toolkit kit, AperturaEditore apertura,
                                             ServiziEditoreProgetto servizi)
    : ctx_(ctx), kit_(kit), necessitaApplica_(std::move(apertura.necessitaApplica)),
      servizi_(std::move(servizi)) {
  // Without a clock service the editor uses the local date.
  if (!servizi_.oggi) {
    servizi_.oggi = OggiLocale;
  }
}

// ---------------------------------------------------------------- helpers

void PresenterEditProgetto::Notifica() {
  if (aggiornato) {
    aggiornato();
  }
}

void PresenterEditProgetto::Messaggio(const std::string &testo, const char *pulsante) {
  kit_.messaggi.Chiedi(testo, pulsante);
}

fs::path PresenterEditProgetto::Tabella() const { return ctx_.cartelle.data / kFileComuni; }

void PresenterEditProgetto::ErroreTabella(const std::exception &e) {
  kit_.messaggi.Chiedi(std::string("Impossibile leggere l'archivio dei comuni.\n") + e.what(), "Ok",
                       TipoMessaggio::allerta);
}

// The three site fields have no text of their own here, since they live in the choice lists;
// CambiaTesto never writes them.
std::string &PresenterEditProgetto::Rif(Campo campo) {
  switch (campo) {
  case Campo::nome:
    return nome_;
  case Campo::numero:
    return numero_;
  case Campo::sezionale:
    return sezionale_;
  case Campo::anno:
    return anno_;
  case Campo::dataprogetto:
    return dataprogetto_;
  case Campo::descrizione:
    return descrizione_;
  case Campo::datainiziolavori:
    return datainiziolavori_;
  case Campo::autorizzazione:
    return autorizzazione_;
  case Campo::protocollo:
    return protocollo_;
  case Campo::proprieta:
    return proprieta_;
  case Campo::esecutrice:
    return esecutrice_;
  case Campo::committente:
    return committente_;
  case Campo::progettista:
    return progettista_;
  case Campo::studio:
    return studio_;
  case Campo::indirizzo:
    return indirizzo_;
  case Campo::numerocivico:
    return numerocivico_;
  case Campo::cap:
    return cap_;
  case Campo::latitudine:
    return latitudine_;
  case Campo::longitudine:
    return longitudine_;
  case Campo::altitudine:
    return altitudine_;
  case Campo::regione:
  case Campo::provincia:
  case Campo::comune:
    break;
  }
  // Those fields answer a shared string that is emptied on each call, so a caller gets "" and not
  // a value left from before.
  static std::string nessuno;
  nessuno.clear();
  return nessuno;
}

const std::string &PresenterEditProgetto::Testo(Campo campo) const {
  switch (campo) {
  case Campo::regione:
    return regioni_.Valore();
  case Campo::provincia:
    return province_.Valore();
  case Campo::comune:
    return comuni_.Valore();
  default:
    // Rif does not change the presenter, so casting away const only reuses its field lookup.
    return const_cast<PresenterEditProgetto *>(this)->Rif(campo);
  }
}

bool PresenterEditProgetto::Mancante(Campo campo) const {
  switch (campo) {
  case Campo::nome:
  case Campo::latitudine:
  case Campo::longitudine:
  case Campo::altitudine:
  case Campo::regione:
  case Campo::provincia:
    // A text of blanks counts as missing, and fields not listed are never reported as missing.
    return Spoglia(Testo(campo)).empty();
  default:
    return false;
  }
}

bool PresenterEditProgetto::DatiNevePresenti() const {
  return !Mancante(Campo::altitudine) && !Mancante(Campo::regione) && !Mancante(Campo::provincia);
}

bool PresenterEditProgetto::AltitudinePresente() const { return !Mancante(Campo::altitudine); }

// ---------------------------------------------------------------- fill

void PresenterEditProgetto::RiempiProvince() {
  // Without a region the province list is empty, and Imposta also drops the chosen province. A
  // table read that throws is left to the caller, and then the list keeps its items because the
  // call never happens.
  province_.Imposta(regioni_.Vuoto() ? std::vector<std::string>{}
                                     : ElencoProvince(regioni_.Valore(), Tabella()));
}

void PresenterEditProgetto::RiempiComuni() {
  // Municipalities depend on both the region and the province.
  comuni_.Imposta(province_.Vuoto()
                      ? std::vector<std::string>{}
                      : ElencoComuni(regioni_.Valore(), province_.Valore(), Tabella()));
}

void PresenterEditProgetto::Riempi() {
  const TProgetto &p = ctx_.corrente;
  // The site lists first: a stored name the table does not hold (a project made with another
  // table) is kept as the list's value, so applying the editor never loses it.
  const auto scegli = [](ElencoScelta &elenco, const std::string &valore) {
    if (!elenco.SelezionaInizio(valore, true) && !valore.empty()) {
      elenco.ImpostaValoreLibero(valore);
    }
  };
  try {
    // The order matters: each list is filled from the choice made in the one before.
    regioni_.Imposta(ElencoRegioni(Tabella()));
    scegli(regioni_, p.regione);
    RiempiProvince();
    scegli(province_, p.provincia);
    RiempiComuni();
    scegli(comuni_, p.comune);
  } catch (const std::exception &e) {
    // On a table error all three stored names are kept as free values, so applying writes them
    // back unchanged.
    ErroreTabella(e);
    regioni_.ImpostaValoreLibero(p.regione);
    province_.ImpostaValoreLibero(p.provincia);
    comuni_.ImpostaValoreLibero(p.comune);
  }
  const char sep = ctx_.separatore;
  nome_ = p.nome;
  numero_ = p.numero;
  sezionale_ = p.sezionale;
  anno_ = std::to_string(p.anno);
  descrizione_.clear();
  // The description lines are joined with "\n", and Salva splits them again with Righe.
  for (std::size_t i = 0; i < p.descrizione.size(); ++i) {
    descrizione_ += (i ? "\n" : "") + p.descrizione[i];
  }
  autorizzazione_ = p.autorizzazione;
  protocollo_ = p.protocollo;
  proprieta_ = p.proprieta;
  esecutrice_ = p.esecutrice;
  committente_ = p.committente;
  progettista_ = p.progettista;
  studio_ = p.studio;
  indirizzo_ = p.indirizzo;
  numerocivico_ = p.numerocivico;
  cap_ = p.cap;
  // Coordinates show up to 10 decimals and the altitude shows as a whole number, all with the
  // shown separator.
  latitudine_ = MostraNumero(p.latitudine, sep, 10);
  longitudine_ = MostraNumero(p.longitudine, sep, 10);
  altitudine_ = MostraNumero(p.altitudine, sep, 0);
  // An empty date shows today's date, so Controlla finds a valid date even for a project that had
  // none.
  dataprogetto_ = p.dataprogetto.empty() ? servizi_.oggi() : p.dataprogetto;
  datainiziolavori_ = p.datainiziolavori.empty() ? servizi_.oggi() : p.datainiziolavori;
  logo_ = p.logostudio;
  immagine_ = p.immaginerelazione;
}

void PresenterEditProgetto::Inizializza() {
  if (cursoreAttesa) {
    cursoreAttesa(true);
  }
  // While collegato_ is false, Cambiato records nothing and CambiaTesto tracks no site change, so
  // filling is not an edit.
  collegato_ = false;
  Riempi();
  collegato_ = true;
  // The flags are cleared after filling, so the editor opens unmodified on the general page with
  // no focus request.
  modificato_ = provinciaCambiata_ = latitudineCambiata_ = longitudineCambiata_ =
      altitudineCambiata_ = false;
  pagina = Pagina::generale;
  fuoco.reset();
  if (cursoreAttesa) {
    cursoreAttesa(false);
  }
  Notifica();
}

// ---------------------------------------------------------------- changes

void PresenterEditProgetto::Cambiato() {
  // Changes made while unlinked, during Riempi, are not edits.
  if (!collegato_) {
    return;
  }
  modificato_ = true;
  // Tells the opener that an apply is pending, when it asked to know.
  if (necessitaApplica_) {
    necessitaApplica_(true);
  }
  Notifica();
}

void PresenterEditProgetto::CambiaTesto(Campo campo, const std::string &testo) {
  if (campo == Campo::regione || campo == Campo::provincia || campo == Campo::comune) {
    return;
  }
  // The name is kept to 32 characters, counted as UTF-8 characters and not bytes.
  Rif(campo) = campo == Campo::nome ? PrimiCaratteri(testo, 32) : testo;
  if (collegato_) {
    // These flags only rise here; Salva and Chiudi clear them.
    latitudineCambiata_ |= campo == Campo::latitudine;
    longitudineCambiata_ |= campo == Campo::longitudine;
    altitudineCambiata_ |= campo == Campo::altitudine;
  }
  Cambiato();
}

void PresenterEditProgetto::ScegliRegione(std::optional<std::size_t> indice) {
  regioni_.Seleziona(indice);
  try {
    RiempiProvince();
  } catch (const std::exception &e) {
    ErroreTabella(e);
  }
  // Choosing a region picks its first province, or none for an empty list, and that in turn picks
  // the first municipality, so every choice here ends in ScegliComune.
  ScegliProvincia(province_.Voci().empty() ? std::nullopt : std::optional<std::size_t>(0));
}

void PresenterEditProgetto::ScegliProvincia(std::optional<std::size_t> indice) {
  province_.Seleziona(indice);
  try {
    RiempiComuni();
  } catch (const std::exception &e) {
    ErroreTabella(e);
  }
  if (collegato_) {
    // Any province choice counts, including the one a region change makes and a choice of the same
    // province again.
    provinciaCambiata_ = true;
  }
  ScegliComune(comuni_.Voci().empty() ? std::nullopt : std::optional<std::size_t>(0));
}

void PresenterEditProgetto::ScegliComune(std::optional<std::size_t> indice) {
  comuni_.Seleziona(indice);
  // The coordinates belonged to the municipality left.
  latitudine_.clear();
  longitudine_.clear();
  // Each choice counts as an edit, even of the item already chosen.
  Cambiato();
}

// ---------------------------------------------------------------- commands

void PresenterEditProgetto::MostraPagina(Pagina p) {
  pagina = p;
  fuoco.reset();
  Notifica();
}

void PresenterEditProgetto::Importa() {
  // Coordinates are looked up by municipality, so one must be chosen first, and the user is sent
  // to that input.
  if (comuni_.Vuoto()) {
    Messaggio(kPrimaIlComune, "OK");
    pagina = Pagina::generale;
    fuoco = Campo::comune;
    Notifica();
    return;
  }
  TComune c;
  try {
    c = CercaComune(regioni_.Valore(), province_.Valore(), comuni_.Valore(), Tabella());
  } catch (const std::exception &e) {
    ErroreTabella(e);
    return;
  }
  // The look-up answers the table's last record when nothing matches: those coordinates
  // belong to another place and are not taken.
  const auto inizia = [](const std::string &campo, const std::string &cercato) {
    // A record matches when each of its three names starts with the chosen one.
    return campo.compare(0, cercato.size(), cercato) == 0;
  };
  if (!inizia(c.regione, regioni_.Valore()) || !inizia(c.provincia, province_.Valore()) ||
      !inizia(c.comune, comuni_.Valore())) {
    Messaggio("Il comune \"" + comuni_.Valore() +
              "\" non è presente nell'archivio dei comuni: latitudine e longitudine vanno "
              "inserite a mano.");
    return;
  }
  // Four decimals, with the formatter's separator swapped for the one shown to people.
  const auto quattroDecimali = [this](double v) {
    std::string t = FormatoF(v, 15, 4);
    for (char &ch : t) {
      if (ch == SeparatoreDecimale()) {
        ch = ctx_.separatore;
      }
    }
    return t;
  };
  // Written through CambiaTesto, so the coordinates count as changed site data and as an edit.
  CambiaTesto(Campo::latitudine, quattroDecimali(c.latitudine));
  CambiaTesto(Campo::longitudine, quattroDecimali(c.longitudine));
}

void PresenterEditProgetto::Carica(TImmagine &immagine) {
  if (!servizi_.dialogoImmagine) {
    return;
  }
  // When no file is chosen, nothing happens.
  const auto file = servizi_.dialogoImmagine();
  if (!file) {
    return;
  }
  const std::string nome = "\"" + file->filename().string() + "\"";
  std::error_code ec;
  // A file whose size cannot be read is refused before any loading.
  const auto dimensione = fs::file_size(*file, ec);
  if (ec) {
    Messaggio("Impossibile leggere l'immagine " + nome + ".");
    return;
  }
  if (dimensione > kMassimoFileImmagine) {
    Messaggio("L'immagine " + nome + " è troppo grande: sono ammessi file fino a " +
              std::to_string(kMassimoFileImmagine >> 20) + " MB.");
    return;
  }
  if (servizi_.verificaImmagine) {
    if (const auto errore = servizi_.verificaImmagine(*file)) {
      Messaggio("Impossibile usare l'immagine " + nome + ": " + *errore);
      return;
    }
  }
  // The file is loaded into a new picture, so a failure leaves the current one untouched.
  TImmagine nuova;
  try {
    nuova.CaricaDaFile(*file);
  } catch (const std::exception &e) {
    Messaggio("Impossibile leggere l'immagine " + nome + ".\n" + e.what());
    return;
  }
  immagine = std::move(nuova);
  Cambiato();
}

void PresenterEditProgetto::Rimuovi(TImmagine &immagine) {
  TImmagine vuota;
  try {
    // Removing sets the placeholder picture from the img folder, when it can be read, and counts
    // as an edit.
    vuota.CaricaDaFile(ctx_.cartelle.img / kImmagineVuota);
  } catch (const std::exception &) {
    // Without the placeholder the picture is simply empty: the reports show none either way.
    vuota.Svuota();
  }
  immagine = std::move(vuota);
  Cambiato();
}

void PresenterEditProgetto::ModificaNeve() {
  // A changed province or altitude must be applied first, and the message names the changed
  // fields.
  if (altitudineCambiata_ || provinciaCambiata_) {
    const bool entrambi = altitudineCambiata_ && provinciaCambiata_;
    const std::string soggetto = entrambi             ? " Provincia e Altitudine"
                                 : provinciaCambiata_ ? " Provincia"
                                                      : "Altitudine";
    const std::string verbo = entrambi ? "sono stati modificati" : "è stato modificato";
    Messaggio("Il campo " + soggetto + " " + verbo +
              ", è necessario salvare prima di effettuare il calcolo.");
    return;
  }
  // The snow window needs altitude, region and province.
  if (!DatiNevePresenti()) {
    Messaggio(kNeveSenzaDati);
    return;
  }
  if (servizi_.apriNeve) {
    servizi_.apriNeve();
  }
}

void PresenterEditProgetto::ModificaVento() {
  // The wind window needs only the altitude, and asks for an apply first when the altitude
  // changed.
  if (altitudineCambiata_) {
    Messaggio(kVentoAltitudineCambiata);
    return;
  }
  if (!AltitudinePresente()) {
    Messaggio(kVentoSenzaDati);
    return;
  }
  if (servizi_.apriVento) {
    servizi_.apriVento();
  }
}

// ---------------------------------------------------------------- apply and close

bool PresenterEditProgetto::Controlla() {
  // Each failure shows its message, moves to the page and input at fault and stops, so the order
  // of the checks decides which one the user sees.
  const auto ferma = [this](const std::string &testo, Pagina p, Campo c) {
    Messaggio(testo);
    pagina = p;
    fuoco = c;
    Notifica();
    return false;
  };
  if (Spoglia(nome_).empty()) {
    return ferma("Il campo Nome è obbligatorio", Pagina::generale, Campo::nome);
  }
  // A missing province focuses the region list, where the chain of choices starts.
  if (province_.Vuoto()) {
    return ferma("Il campo Provincia è obbligatorio", Pagina::generale, Campo::regione);
  }
  const struct {
    Campo campo;
    const char *nome;
  } numeri[] = {{Campo::latitudine, "Latitudine"},
                {Campo::longitudine, "Longitudine"},
                {Campo::altitudine, "Altitudine"}};
  for (const auto &n : numeri) {
    const std::string &t = Testo(n.campo);
    if (Spoglia(t).empty()) {
      return ferma(std::string("Il campo ") + n.nome + " è obbligatorio", Pagina::datiCalcolo,
                   n.campo);
    }
    // Numbers may use "," or "." as separator, and Salva relies on these texts being readable.
    if (!LeggiNumero(t)) {
      return ferma(std::string("Il campo ") + n.nome + " deve contenere un numero",
                   Pagina::datiCalcolo, n.campo);
    }
  }
  // Any integer passes here, and so does an empty year; Salva brings the year into the allowed
  // range.
  if (!Spoglia(anno_).empty() && !Intero(anno_)) {
    return ferma("Il campo Anno deve contenere un anno (da " + std::to_string(kAnnoMinimo) + " a " +
                     std::to_string(kAnnoMassimo) + ")",
                 Pagina::generale, Campo::anno);
  }
  if (!LeggiData(dataprogetto_)) {
    return ferma("Il campo Data Progetto deve contenere una data (gg/mm/aa)", Pagina::generale,
                 Campo::dataprogetto);
  }
  if (!LeggiData(datainiziolavori_)) {
    return ferma("Il campo Data Inizio Lavori deve contenere una data (gg/mm/aa)", Pagina::generale,
                 Campo::datainiziolavori);
  }
  return true;
}

bool PresenterEditProgetto::Salva() {
  // Every check runs before anything is written: a refused apply leaves the project whole.
  if (!Controlla()) {
    return false;
  }
  TProgetto &p = ctx_.corrente;
  const bool sitoCambiato =
      provinciaCambiata_ || latitudineCambiata_ || longitudineCambiata_ || altitudineCambiata_;
  // The question is asked only when site data changed and the project has elements; answering "No"
  // still applies the editor.
  const bool estendi = sitoCambiato && !p.elementi.empty() &&
                       kit_.messaggi.Chiedi(kEstendereAgliElementi, "Si", TipoMessaggio::normale,
                                            "No") == Risposta::conferma;

  p.nome = nome_;
  p.provincia = province_.Valore();
  // Controlla has just read these three texts as numbers, so the optionals hold values.
  p.latitudine = *LeggiNumero(latitudine_);
  p.longitudine = *LeggiNumero(longitudine_);
  // The altitude is stored as a whole number, so 123,6 becomes 124.
  p.altitudine = std::round(*LeggiNumero(altitudine_));
  // The year stays within the years a project can have; 0 is no year.
  int anno = Intero(anno_).value_or(0);
  if (anno != 0) {
    // A typed year outside the range moves to the nearer bound, while an empty or unreadable year
    // stays 0.
    anno = std::clamp(anno, kAnnoMinimo, kAnnoMassimo);
  }
  // The field is rewritten so the editor shows the year actually stored.
  anno_ = std::to_string(anno);
  p.anno = anno;
  p.autorizzazione = autorizzazione_;
  p.cap = cap_;
  p.committente = committente_;
  p.comune = comuni_.Valore();
  p.datainiziolavori = Spoglia(datainiziolavori_);
  p.dataprogetto = Spoglia(dataprogetto_);
  // The description is split back into lines, with each trailing "\r" dropped.
  p.descrizione = Righe(descrizione_);
  p.esecutrice = esecutrice_;
  p.indirizzo = indirizzo_;
  p.numero = numero_;
  p.numerocivico = numerocivico_;
  p.progettista = progettista_;
  p.proprieta = proprieta_;
  p.protocollo = protocollo_;
  p.regione = regioni_.Valore();
  p.sezionale = sezionale_;
  p.studio = studio_;
  p.logostudio = logo_;
  p.immaginerelazione = immagine_;

  if (servizi_.sincronizza) {
    // The sync service runs once the project holds the new values.
    servizi_.sincronizza();
  }
  // After an apply nothing is pending, so the next snow or wind request no longer asks for an
  // apply.
  modificato_ = provinciaCambiata_ = latitudineCambiata_ = longitudineCambiata_ =
      altitudineCambiata_ = false;
  if (estendi) {
    // The site goes to the elements only after the project itself holds it.
    EstendiSitoAgliElementi(p, true, true);
  }
  Notifica();
  return true;
}

bool PresenterEditProgetto::Chiudi() {
  // Asks only when something changed since the last apply, and any answer other than "Sì" keeps
  // the editor open.
  if (modificato_ && kit_.messaggi.Chiedi(kUscireSenzaSalvare, "Sì", TipoMessaggio::normale,
                                          "Cancella") != Risposta::conferma) {
    return false;
  }
  // Closing drops the pending flags even without an apply.
  modificato_ = provinciaCambiata_ = latitudineCambiata_ = longitudineCambiata_ =
      altitudineCambiata_ = false;
  return true;
}

} // namespace borvak::ui
