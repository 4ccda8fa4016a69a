/*
 * Computes the snow load on a roof of one or two pitches. First the characteristic value qsk comes
 * from zone and altitude, then each pitch's shape coefficient from its slope and snow guard, then
 * the six loads qc as coefficient × qsk × ct × ce. CalcolaSenzaRelazione runs these three steps in
 * that order and stops at the first code that is not NEVE_OK. The inputs and results are saved to
 * a record file with "qc" and "report" sub-files, and the report text is filled from placeholders.
 */
#include "site/cneve.h"

#include "foundations/cartelle.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

// Self lets one key list serve the const writer in Salva and the loader in Leggi, so both use the
// same keys in the same order.
template <class Self, class V> void DescriviCombinazioni(Self &c, V &v) {
  v.Reale("svsx", c.svsx);
  v.Reale("svdx", c.svdx);
  v.Reale("cvsx2", c.cvsx2);
  v.Reale("cvdx2", c.cvdx2);
  v.Reale("cvsx3", c.cvsx3);
  v.Reale("cvdx3", c.cvdx3);
}

/// The keys of the main file before the "qc" sub-file line.
template <class Self, class V> void DescriviIngressi(Self &n, V &v) {
  v.Intero("zona", n.zona);
  v.Reale("alt", n.alt);
  v.Reale("ce", n.ce);
  v.Reale("ct", n.ct);
  v.Reale("alfasx", n.alfasx);
  v.Reale("alfadx", n.alfadx);
  v.Booleano("falde", n.falde);
  v.Booleano("pnsx", n.pnsx);
  v.Booleano("pndx", n.pndx);
  v.Reale("qsk", n.qsk);
}

/// The keys of the main file after the "qc" sub-file line.
template <class Self, class V> void DescriviRisultati(Self &n, V &v) {
  v.Reale("Qsesx", n.Qsesx);
  v.Reale("Qsedx", n.Qsedx);
  v.Booleano("calcolato", n.calcolato);
}

std::string Fisso3(double x) { return FormatoFisso(x, 3); }

} // namespace

// An unknown zone yields an empty string, which leaves the report's zone placeholder blank.
std::string NomeZonaNeve(std::int32_t zona) {
  switch (zona) {
  case ZONA_I_ALPINA:
    return "I Alpina";
  case ZONA_I_MEDITERRANEA:
    return "I Mediterranea";
  case ZONA_II:
    return "II";
  case ZONA_III:
    return "III";
  default:
    return "";
  }
}

void TCombinazioniNeve::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviCombinazioni(*this, w);
  w.Chiudi();
}

void TCombinazioniNeve::Leggi(const fs::path &file) {
  RecordLoader l;
  DescriviCombinazioni(*this, l);
  l.Leggi(file);
}

// Slopes outside 0..89 give the kPendenzaNonValida sentinel. Between 30 and 60 the coefficient
// falls linearly, so 45 gives 0.8·15/30 = 0.4.
double CoefficienteForma(bool paraneve, double alfa) {
  if (alfa < 0 || alfa > 89) {
    return kPendenzaNonValida;
  }
  if (paraneve || alfa <= 30) {
    return 0.8;
  }
  if (alfa < 60) {
    return 0.8 * (60 - alfa) / 30;
  }
  return 0;
}

// Only the inputs are reset; qsk, mu, qc, the results, calcolato and the report keep their values.
void TCNeve::Reimposta() {
  zona = ZONA_II;
  alt = 58;
  ce = 1;
  ct = 1;
  alfasx = 16.7;
  alfadx = 16.7;
  falde = true;
  pnsx = false;
  pndx = false;
}

// The target is allocated only when empty; otherwise the existing object is overwritten.
void TCNeve::CopiaIn(std::unique_ptr<TCNeve> &target) const {
  if (!target) {
    target = std::make_unique<TCNeve>();
  }
  CopiaIn(*target);
}

void TCNeve::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviIngressi(*this, w);
  // The "qc" line must sit between the inputs and the results, and both sub-files are written only
  // after the main record is closed.
  const fs::path qcFile = w.Sottofile("qc");
  DescriviRisultati(*this, w);
  const fs::path reportFile = w.Sottofile("report");
  w.Chiudi();
  qc.Salva(qcFile);
  ScriviRighe(reportFile, report);
}

void TCNeve::Leggi(const fs::path &file) {
  RecordLoader l;
  DescriviIngressi(*this, l);
  DescriviRisultati(*this, l);
  l.Leggi(file);
  qc.Leggi(NomeSottofile(file, "qc"));
  report = LeggiRighe(NomeSottofile(file, "report"));
}

// A negative altitude returns NEVE_QUOTA and leaves qsk unchanged, as does an unknown zone, which
// still returns NEVE_OK. For zone II at altitude 481, qsk = 85·(1+1) = 170.
int TCNeve::CalcolaQsk() {
  if (alt < 0) {
    return NEVE_QUOTA;
  }
  const double a = alt;
  switch (zona) {
  case ZONA_I_ALPINA:
    qsk = a <= 200 ? 150 : 139 * (1 + (a / 728) * (a / 728));
    break;
  case ZONA_I_MEDITERRANEA:
    qsk = a <= 200 ? 150 : 135 * (1 + (a / 602) * (a / 602));
    break;
  case ZONA_II:
    qsk = a <= 200 ? 100 : 85 * (1 + (a / 481) * (a / 481));
    break;
  case ZONA_III:
    qsk = a <= 200 ? 60 : 51 * (1 + (a / 481) * (a / 481));
    break;
  default:
    break;
  }
  return NEVE_OK;
}

// With the defaults (16.7° on both pitches, no guards), both coefficients are 0.8, and each
// pitch's halved case is 0.4.
int TCNeve::CalcolaCoefficientiForma() {
  const double musx = CoefficienteForma(pnsx, alfasx);
  if (musx == kPendenzaNonValida) {
    return NEVE_PENDENZA;
  }
  if (!falde) {
    mu = TCombinazioniNeve{musx, 0, musx, 0, 0, 0};
    return NEVE_OK;
  }
  const double mudx = CoefficienteForma(pndx, alfadx);
  if (mudx == kPendenzaNonValida) {
    return NEVE_PENDENZA;
  }
  mu = TCombinazioniNeve{musx, mudx, 0.5 * musx, mudx, musx, 0.5 * mudx};
  return NEVE_OK;
}

// With the defaults, svsx = 0.8·100·1·1 = 80. A left pitch of 60° or more without a guard gives
// svsx 0 and NEVE_CARICO_NULLO.
int TCNeve::CalcolaCarichiNeve() {
  const auto carico = [this](double coefficiente) { return coefficiente * qsk * ct * ce; };
  qc.svsx = carico(mu.svsx);
  qc.svdx = carico(mu.svdx);
  qc.cvsx2 = carico(mu.cvsx2);
  qc.cvdx2 = carico(mu.cvdx2);
  qc.cvsx3 = carico(mu.cvsx3);
  qc.cvdx3 = carico(mu.cvdx3);
  return qc.svsx == 0 ? NEVE_CARICO_NULLO : NEVE_OK;
}

int TCNeve::CalcolaCaricoNeve() {
  const int codice = CalcolaSenzaRelazione();
  if (calcolato && codice == NEVE_OK) {
    CompilaRelazioneNeve();
  }
  return codice;
}

void TCNeve::CompilaRelazioneNeve() {
  const auto segnaposti = SegnapostiNeve(*this);
  const auto condizioni = CondizioniNeve(*this);
  CompilaRelazione(CartelleProgramma().report / kModelloRelazioneNeve, segnaposti, condizioni,
                   report);
}

// An early failure returns before calcolato is set, so it keeps its previous value and the old
// report stays.
int TCNeve::CalcolaSenzaRelazione() {
  int codice = CalcolaQsk();
  if (codice != NEVE_OK) {
    return codice;
  }
  codice = CalcolaCoefficientiForma();
  if (codice != NEVE_OK) {
    return codice;
  }
  codice = CalcolaCarichiNeve();
  calcolato = codice == NEVE_OK;
  if (calcolato) {
    report.clear(); // it described the previous values
  }
  return codice;
}

// With a single pitch, only pnsx is consulted.
std::string FraseParaneve(const TCNeve &neve) {
  if (!neve.falde) {
    return neve.pnsx ? "La falda ha il  paraneve" : "La falda non ha il  paraneve";
  }
  if (neve.pnsx && neve.pndx) {
    return "Entrambe le falde hanno il  paraneve";
  }
  if (neve.pnsx) {
    return "La sola falda sinistra ha il  paraneve";
  }
  if (neve.pndx) {
    return "La sola falda destra ha il  paraneve";
  }
  return "Le due falde non hanno il  paraneve";
}

// Qsesx and Qsedx are reported as stored; nothing in this code computes them.
std::vector<Segnaposto> SegnapostiNeve(const TCNeve &neve) {
  return {
      {"$tcneve.zona$", NomeZonaNeve(neve.zona)},
      {"$tcneve.alt$", FormatoFisso(neve.alt, 0)},
      {"$tcneve.ce$", Fisso3(neve.ce)},
      {"$tcneve.ct$", Fisso3(neve.ct)},
      {"$tcneve.alfasx$", Fisso3(neve.alfasx)},
      {"$tcneve.alfadx$", Fisso3(neve.alfadx)},
      {"$tcneve.pnsxdx$", FraseParaneve(neve)},
      {"$tcneve.qsk$", Fisso3(neve.qsk)},
      {"$tcneve.qsesx$", Fisso3(neve.Qsesx)},
      {"$tcneve.qsedx$", Fisso3(neve.Qsedx)},
      {"$tcneve.qc.svsx$", Fisso3(neve.qc.svsx)},
      {"$tcneve.qc.svdx$", Fisso3(neve.qc.svdx)},
      {"$tcneve.qc.cvsx2$", Fisso3(neve.qc.cvsx2)},
      {"$tcneve.qc.cvdx2$", Fisso3(neve.qc.cvdx2)},
      {"$tcneve.qc.cvsx3$", Fisso3(neve.qc.cvsx3)},
      {"$tcneve.qc.cvdx3$", Fisso3(neve.qc.cvdx3)},
  };
}

// Tells the template whether the roof has two pitches.
std::vector<Condizione> CondizioniNeve(const TCNeve &neve) {
  return {{"$if_tcneve_falde$", neve.falde}};
}

} // namespace borvak
