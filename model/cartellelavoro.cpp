#include "model/cartellelavoro.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include "foundations/cartelle.h"
#include "foundations/errors.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

constexpr const char *kNomeProgramma = "borvak";
constexpr const char *kFileCfg = "Borvak.cfg";
constexpr const char *kFileModello = "DefaultProject";
/// The file inside a report folder that its running copy keeps locked (flock) while it lives.
constexpr const char *kFileBlocco = ".lock";

/// An absolute folder from a variable, or nothing when it is unset, empty or relative.
std::optional<fs::path> Variabile(const LeggiAmbiente &ambiente, const char *nome) {
  const char *v = ambiente ? ambiente(nome) : nullptr;
  if (v == nullptr || *v == '\0') {
    return std::nullopt;
  }
  fs::path p(v);
  if (!p.is_absolute()) {
    return std::nullopt;
  }
  return p;
}

/// $VAR, else home/sotto, else nothing.
std::optional<fs::path> CartellaXdg(const LeggiAmbiente &ambiente, const char *nome,
                                    const std::optional<fs::path> &home, const char *sotto) {
  if (auto v = Variabile(ambiente, nome)) {
    return v;
  }
  if (home) {
    return *home / sotto;
  }
  return std::nullopt;
}

fs::path CasaUtente() {
  struct passwd pw {};
  struct passwd *res = nullptr;
  char buf[4096];
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &res) == 0 && res != nullptr &&
      res->pw_dir != nullptr) {
    return fs::path(res->pw_dir);
  }
  return {};
}

struct Stato {
  std::optional<CartelleLavoro> impostate; ///< set by a test
  fs::path calcolatePer;                   ///< program folder the computed layout belongs to
  CartelleLavoro calcolate;
  fs::path cartellaReport; ///< this copy's report folder, once made
  pid_t pidReport = 0;     ///< the process that made it
  int blocco = -1;         ///< the open, locked lock file of that folder

  void ChiudiBlocco() {
    if (blocco >= 0) {
      ::close(blocco); // the lock goes with the last descriptor of the process that made it
      blocco = -1;
    }
  }
  /// Forgets a folder made by another process (a parent this process was forked from). The
  /// inherited descriptor is closed without unlocking: the parent keeps its lock.
  void DimenticaAltrui() {
    if (!cartellaReport.empty() && pidReport != ::getpid()) {
      cartellaReport.clear();
      ChiudiBlocco();
    }
  }
  void RimuoviReport() {
    DimenticaAltrui();
    if (!cartellaReport.empty()) {
      std::error_code ec;
      fs::remove_all(cartellaReport, ec);
      cartellaReport.clear();
    }
    ChiudiBlocco();
  }
  ~Stato() { RimuoviReport(); }
};

Stato &StatoCartelle() {
  static Stato stato;
  return stato;
}

} // namespace

CartelleLavoro CalcolaCartelleLavoro(const fs::path &programma, bool programmaScrivibile,
                                     const LeggiAmbiente &ambiente, const fs::path &casa) {
  CartelleLavoro c;
  if (programmaScrivibile) {
    c.fileConfigurazione = programma / kFileCfg;
    c.config = programma / "config";
    c.reportTemporanei = programma / "report" / "tmprep";
    return c;
  }
  c.cartelleUtente = true;
  std::optional<fs::path> home = Variabile(ambiente, "HOME");
  if (!home && !casa.empty() && casa.is_absolute()) {
    home = casa;
  }
  // Without any user folder the configuration stays where it was; writing it will then fail
  // with a message naming the file.
  const auto cfg = CartellaXdg(ambiente, "XDG_CONFIG_HOME", home, ".config");
  c.fileConfigurazione = cfg ? *cfg / kNomeProgramma / kFileCfg : programma / kFileCfg;
  const auto dati = CartellaXdg(ambiente, "XDG_DATA_HOME", home, ".local/share");
  c.config = dati ? *dati / kNomeProgramma / "config" : programma / "config";
  std::optional<fs::path> tmp = Variabile(ambiente, "XDG_RUNTIME_DIR");
  if (!tmp) {
    tmp = CartellaXdg(ambiente, "XDG_CACHE_HOME", home, ".cache");
  }
  if (tmp) {
    c.reportTemporanei = *tmp / kNomeProgramma / "report" / "tmprep";
  }
  return c;
}

bool CartellaScrivibile(const fs::path &cartella) {
  return ::access(cartella.c_str(), W_OK | X_OK) == 0;
}

const CartelleLavoro &CartelleDiLavoro() {
  auto &s = StatoCartelle();
  if (s.impostate) {
    return *s.impostate;
  }
  const fs::path &programma = CartelleProgramma().programma;
  if (s.calcolatePer != programma || s.calcolate.fileConfigurazione.empty()) {
    s.RimuoviReport();
    s.calcolate =
        CalcolaCartelleLavoro(programma, CartellaScrivibile(programma), &std::getenv, CasaUtente());
    s.calcolatePer = programma;
  }
  return s.calcolate;
}

void ImpostaCartelleLavoro(const CartelleLavoro &cartelle) {
  auto &s = StatoCartelle();
  s.RimuoviReport();
  s.impostate = cartelle;
}

void RipristinaCartelleLavoro() {
  auto &s = StatoCartelle();
  s.RimuoviReport();
  s.impostate.reset();
  s.calcolatePer.clear();
}

fs::path FileProgettoModello() { return CartelleDiLavoro().config / kFileModello; }

const fs::path &CartellaReportTemporanea() {
  const CartelleLavoro &c = CartelleDiLavoro(); // may drop a folder of an older layout
  auto &s = StatoCartelle();
  s.DimenticaAltrui();
  if (!s.cartellaReport.empty()) {
    return s.cartellaReport;
  }
  fs::path modello;
  if (c.reportTemporanei.empty()) {
    std::error_code ec;
    modello = fs::temp_directory_path(ec) / "borvak-tmprep-XXXXXX";
  } else {
    std::error_code ec;
    fs::create_directories(c.reportTemporanei, ec);
    if (ec) {
      throw IoError(c.reportTemporanei, "Impossibile creare la cartella dei report temporanei \"" +
                                            c.reportTemporanei.string() + "\": " + ec.message() +
                                            ".");
    }
    modello = c.reportTemporanei / (std::to_string(::getpid()) + "-XXXXXX");
  }
  std::string nome = modello.string();
  if (::mkdtemp(nome.data()) == nullptr) {
    throw IoError(modello.parent_path(),
                  "Impossibile creare la cartella dei report temporanei in \"" +
                      modello.parent_path().string() + "\".");
  }
  s.cartellaReport = fs::path(nome);
  s.pidReport = ::getpid();
  s.blocco = BloccaCartella(s.cartellaReport);
  return s.cartellaReport;
}

namespace {

/// The process id a report folder is named after ("<pid>-XXXXXX"), or 0.
pid_t PidDellaCartella(const std::string &nome) {
  const auto trattino = nome.find('-');
  if (trattino == std::string::npos || trattino == 0 || trattino > 10) {
    return 0;
  }
  long long pid = 0;
  for (std::size_t i = 0; i < trattino; ++i) {
    if (nome[i] < '0' || nome[i] > '9') {
      return 0;
    }
    pid = pid * 10 + (nome[i] - '0');
  }
  return pid > 0 && pid < 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

bool ProcessoVivo(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

} // namespace

int BloccaCartella(const fs::path &cartella) {
  // The lock file is locked under a provisional name and only then given its name, so no other
  // copy ever sees it unlocked while its owner lives.
  const fs::path provvisorio = cartella / ".lock.nuovo";
  const int fd =
      ::open(provvisorio.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      ::rename(provvisorio.c_str(), (cartella / kFileBlocco).c_str()) != 0) {
    ::close(fd);
    ::unlink(provvisorio.c_str());
    return -1;
  }
  return fd;
}

std::size_t RimuoviReportAbbandonati() {
  const CartelleLavoro &c = CartelleDiLavoro();
  auto &s = StatoCartelle();
  s.DimenticaAltrui();
  if (c.reportTemporanei.empty()) {
    return 0;
  }
  std::error_code ec;
  fs::directory_iterator it(c.reportTemporanei, ec);
  if (ec) {
    return 0;
  }
  std::vector<fs::path> abbandonate;
  for (const auto &voce : it) {
    const fs::path cartella = voce.path();
    if (!voce.is_directory(ec) || voce.is_symlink(ec) || cartella == s.cartellaReport) {
      continue;
    }
    const pid_t pid = PidDellaCartella(cartella.filename().string());
    if (pid == 0) {
      continue; // not a report folder of this program
    }
    const int fd = ::open((cartella / kFileBlocco).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    bool libera;
    if (fd >= 0) {
      // Nobody holds the lock: the copy that made the folder has ended.
      libera = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      if (libera) {
        abbandonate.push_back(cartella);
      }
      ::close(fd);
      continue;
    }
    // No lock file: a folder of a copy that ended before locking it, or of one making it right
    // now; only the first has no running process.
    libera = errno == ENOENT && !ProcessoVivo(pid);
    if (libera) {
      abbandonate.push_back(cartella);
    }
  }
  std::size_t rimosse = 0;
  for (const auto &cartella : abbandonate) {
    if (fs::remove_all(cartella, ec) > 0 && !ec) {
      ++rimosse;
    }
  }
  return rimosse;
}

void RimuoviCartellaReportTemporanea() { StatoCartelle().RimuoviReport(); }

bool InCartellaReportTemporanea(const fs::path &file) {
  auto &s = StatoCartelle();
  s.DimenticaAltrui();
  const fs::path &cartella = s.cartellaReport;
  if (cartella.empty() || file.empty()) {
    return false;
  }
  std::error_code ec;
  const fs::path f = fs::absolute(file, ec).lexically_normal();
  if (ec) {
    return false;
  }
  const fs::path base = fs::absolute(cartella, ec).lexically_normal();
  if (ec) {
    return false;
  }
  const fs::path rel = f.lexically_relative(base);
  if (rel.empty() || rel == ".") {
    return false;
  }
  const auto first = *rel.begin();
  return first != "..";
}

} // namespace borvak
