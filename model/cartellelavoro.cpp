#include "model/cartellelavoro.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include "foundations/cartelle.h"
#include "foundations/errors.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

constexpr const char *kNomeProgramma = "borvak";
constexpr const char *kFileCfg = "Borvak.cfg";
constexpr const char *kFileModello = "DefaultProject";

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

  /// Forgets a folder made by another process (a parent this process was forked from).
  void DimenticaAltrui() {
    if (!cartellaReport.empty() && pidReport != ::getpid()) {
      cartellaReport.clear();
    }
  }
  void RimuoviReport() {
    DimenticaAltrui();
    if (!cartellaReport.empty()) {
      std::error_code ec;
      fs::remove_all(cartellaReport, ec);
      cartellaReport.clear();
    }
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
  return s.cartellaReport;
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
