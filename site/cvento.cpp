/*
 * Computes the wind pressures on a roof of one or two pitches and stores the inputs, results and
 * report in record files. CalcolaSenzaRelazione runs CalcolaCp, CalcolaCt and CalcolaEsposizione
 * in that order, stopping at the first non-zero code. CalcolaCt must come before
 * CalcolaEsposizione, because the exposure coefficient uses ct.value. The run then derives qb and
 * the sixteen pressures from the stored coefficients and looks up the friction coefficient.
 * CalcolaEsposizione reads three wind tables from disk on every call and overwrites vb0, a0, ka,
 * espcat, vref and ce with table-derived values. Saving writes the main file first, then its
 * sub-files; the report is filled from a template with SegnapostiVento and CondizioniVento.
 */
#include "site/cvento.h"

#include <cmath>

#include "foundations/cartelle.h"
#include "foundations/codepage.h"
#include "foundations/numfmt.h"
#include "foundations/record.h"
#include "foundations/utils.h"
#include "site/windtables.h"

namespace borvak {
namespace fs = std::filesystem;

namespace {

// A character key takes the first character of its value; an empty value leaves the field as
// it was, like a key the file lacks.
void LeggiCarattere(const RecordReader &reader, std::string_view key, std::string &target) {
  // Every matching non-empty line overwrites the target, so the last one in the file wins.
  for (const auto &riga : reader.Righe()) {
    if (riga.chiave == key && !riga.valore.empty()) {
      // Utf8Left keeps one whole character, which may span several bytes.
      target = Utf8Left(riga.valore, 1);
    }
  }
}

// The slope-dependent coefficient of the closed and open buildings: h above 60°, the line
// 0.03·α − k from 20° (excluded) to 60°, l from 0° to 20°. A slope below 0° takes l too, the
// value of a flat pitch.
double CoeffFalda(double alfa, double h, double k, double l) {
  // The pieces join where they meet for the arguments used below. Case A with h 0.8, k 1, l −0.4:
  // 20° gives −0.4, 30° gives 0.03·30 − 1 = −0.1, and 60° gives 0.8, equal to h.
  if (alfa > 60) {
    return h;
  }
  if (alfa > 20) {
    return 0.03 * alfa - k;
  }
  return l;
}

double SinPendenza(double alfa) { return std::sin(GradiInRadianti(alfa)); }

// The keys of the sub-objects' files, in file order, for both writing and reading.

/// The reals of the topography coefficient, after its character key "tipo".
template <class Self, class V> void DescriviCoeffTop(Self &t, V &v) {
  // The character key "tipo" is written and read apart from these reals, before them.
  v.Reale("Hc", t.Hc);
  v.Reale("D", t.D);
  v.Reale("Hp", t.Hp);
  v.Reale("X", t.X);
  v.Reale("beta", t.beta);
  v.Reale("gamma", t.gamma);
  v.Reale("value", t.value);
}

template <class Self, class V> void DescriviEspCat(Self &e, V &v) {
  v.Intero("cat", e.cat);
  v.Reale("kr", e.kr);
  v.Reale("z0", e.z0);
  v.Reale("zmin", e.zmin);
}

template <class Self, class V> void DescriviCoeffAerSet(Self &c, V &v) {
  v.Reale("fs", c.fs);
  v.Reale("fd", c.fd);
  v.Reale("ps", c.ps);
  v.Reale("pd", c.pd);
}

template <class Self, class V> void DescriviCoeffAttr(Self &c, V &v) {
  v.Intero("id", c.id);
  v.Testo("nome", c.nome, 255);
  v.Reale("value", c.value);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Sub-objects

void TCoeffTop::Salva(const fs::path &file) const {
  RecordWriter w(file);
  w.Testo("tipo", tipo);
  DescriviCoeffTop(*this, w);
  w.Chiudi();
}

void TCoeffTop::Leggi(const fs::path &file) {
  // One reader supplies both the character key and the reals, so the file is opened once.
  const RecordReader reader(file);
  LeggiCarattere(reader, "tipo", tipo);
  RecordLoader l;
  DescriviCoeffTop(*this, l);
  l.Applica(reader);
}

void TEspCat::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviEspCat(*this, w);
  w.Chiudi();
}

void TEspCat::Leggi(const fs::path &file) {
  RecordLoader l;
  DescriviEspCat(*this, l);
  l.Leggi(file);
}

void TCoeffAerSet::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviCoeffAerSet(*this, w);
  w.Chiudi();
}

void TCoeffAerSet::Leggi(const fs::path &file) {
  RecordLoader l;
  DescriviCoeffAerSet(*this, l);
  l.Leggi(file);
}

void TCoeffAer::Salva(const fs::path &file) const {
  RecordWriter w(file);
  w.Testo("tipo", tipo);
  w.Chiudi();
  // The four sets' sub-file names come from NomeSottofile both here and in Leggi, not from the
  // writer's Sottofile.
  c1_lw.Salva(NomeSottofile(file, "c1_lw"));
  c1_rw.Salva(NomeSottofile(file, "c1_rw"));
  c2_lw.Salva(NomeSottofile(file, "c2_lw"));
  c2_rw.Salva(NomeSottofile(file, "c2_rw"));
}

void TCoeffAer::Leggi(const fs::path &file) {
  // The main file carries only "tipo"; all four coefficient sets are read from their own
  // sub-files.
  LeggiCarattere(RecordReader(file), "tipo", tipo);
  c1_lw.Leggi(NomeSottofile(file, "c1_lw"));
  c1_rw.Leggi(NomeSottofile(file, "c1_rw"));
  c2_lw.Leggi(NomeSottofile(file, "c2_lw"));
  c2_rw.Leggi(NomeSottofile(file, "c2_rw"));
}

void TCoeffAttr::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviCoeffAttr(*this, w);
  w.Chiudi();
}

void TCoeffAttr::Leggi(const fs::path &file) {
  RecordLoader l;
  DescriviCoeffAttr(*this, l);
  l.Leggi(file);
}

namespace {
// The pressures in their file order.
template <class Self, class V> void DescriviPressioni(Self &q, V &v) {
  v.Reale("p", q.p);
  v.Reale("p_c1_lw_fs", q.p_c1_lw_fs);
  v.Reale("p_c1_lw_fd", q.p_c1_lw_fd);
  v.Reale("p_c1_lw_ps", q.p_c1_lw_ps);
  v.Reale("p_c1_lw_pd", q.p_c1_lw_pd);
  v.Reale("p_c1_rw_fs", q.p_c1_rw_fs);
  v.Reale("p_c1_rw_fd", q.p_c1_rw_fd);
  v.Reale("p_c1_rw_ps", q.p_c1_rw_ps);
  v.Reale("p_c1_rw_pd", q.p_c1_rw_pd);
  v.Reale("p_c2_lw_fs", q.p_c2_lw_fs);
  v.Reale("p_c2_lw_fd", q.p_c2_lw_fd);
  v.Reale("p_c2_lw_ps", q.p_c2_lw_ps);
  v.Reale("p_c2_lw_pd", q.p_c2_lw_pd);
  v.Reale("p_c2_rw_fs", q.p_c2_rw_fs);
  v.Reale("p_c2_rw_fd", q.p_c2_rw_fd);
  v.Reale("p_c2_rw_ps", q.p_c2_rw_ps);
  v.Reale("p_c2_rw_pd", q.p_c2_rw_pd);
  v.Reale("tan", q.tan);
}
} // namespace

void TWndPrs::Salva(const fs::path &file) const {
  RecordWriter w(file);
  DescriviPressioni(*this, w);
  w.Chiudi();
}

void TWndPrs::Leggi(const fs::path &file) {
  RecordLoader l;
  DescriviPressioni(*this, l);
  l.Leggi(file);
}

// ---------------------------------------------------------------------------------------------
// TCVento: state and files

void TCVento::Reimposta() {
  // Inputs only: vref, qb, cp's sets and qz keep their values, while calcolato is cleared and the
  // report emptied.
  zona = 3;
  vb0 = 27;
  a0 = 500;
  ka = 0.02;
  alt = 58;
  hed = 3.2;
  alfasx = 16.7;
  alfadx = 16.7;
  falde = true;
  dcost = "E";
  crugter = "A";
  ct.tipo = "1";
  ct.value = 1;
  ce = 1;
  espcat = TEspCat{5, 0.23, 0.7, 12};
  cp.tipo = "A";
  cd = 1;
  cf = TCoeffAttr{0, "Liscia", 0.01};
  calcolato = false;
  report.clear();
}

void TCVento::CopiaIn(std::unique_ptr<TCVento> &target) const {
  if (!target) {
    target = std::make_unique<TCVento>();
  }
  CopiaIn(*target);
}

void TCVento::Salva(const fs::path &file) const {
  RecordWriter w(file);
  w.Intero("zona", zona);
  w.Intero("vb0", vb0);
  w.Intero("a0", a0);
  w.Reale("ka", ka);
  w.Reale("alt", alt);
  w.Reale("hed", hed);
  w.Reale("alfasx", alfasx);
  w.Reale("alfadx", alfadx);
  w.Booleano("falde", falde);
  w.Testo("dcost", dcost);
  w.Testo("crugter", crugter);
  // Each Sottofile call stands between the keys, so the sub-file's line falls at that spot in the
  // main file. The sub-files themselves are written after Chiudi.
  const fs::path ctFile = w.Sottofile("ct");
  w.Reale("ce", ce);
  const fs::path espcatFile = w.Sottofile("espcat");
  const fs::path cpFile = w.Sottofile("cp");
  w.Reale("cd", cd);
  const fs::path cfFile = w.Sottofile("cf");
  w.Reale("vref", vref);
  w.Reale("qb", qb);
  const fs::path qzFile = w.Sottofile("qz");
  w.Booleano("calcolato", calcolato);
  const fs::path reportFile = w.Sottofile("report");
  w.Chiudi();
  ct.Salva(ctFile);
  espcat.Salva(espcatFile);
  cp.Salva(cpFile);
  cf.Salva(cfFile);
  qz.Salva(qzFile);
  ScriviRighe(reportFile, report);
}

void TCVento::Leggi(const fs::path &file) {
  const RecordReader reader(file);
  // Nothing is reset before reading; an empty or absent character key leaves its field as it was.
  LeggiCarattere(reader, "dcost", dcost);
  LeggiCarattere(reader, "crugter", crugter);
  RecordLoader l;
  l.Intero("zona", zona);
  l.Intero("vb0", vb0);
  l.Intero("a0", a0);
  l.Reale("ka", ka);
  l.Reale("alt", alt);
  l.Reale("hed", hed);
  l.Reale("alfasx", alfasx);
  l.Reale("alfadx", alfadx);
  l.Booleano("falde", falde);
  l.Reale("ce", ce);
  l.Reale("cd", cd);
  l.Reale("vref", vref);
  l.Reale("qb", qb);
  l.Booleano("calcolato", calcolato);
  l.Applica(reader);
  ct.Leggi(NomeSottofile(file, "ct"));
  espcat.Leggi(NomeSottofile(file, "espcat"));
  cp.Leggi(NomeSottofile(file, "cp"));
  cf.Leggi(NomeSottofile(file, "cf"));
  qz.Leggi(NomeSottofile(file, "qz"));
  // The report is replaced wholesale by the lines of its sub-file.
  report = LeggiRighe(NomeSottofile(file, "report"));
}

// ---------------------------------------------------------------------------------------------
// TCVento: computation

int TCVento::CalcolaCp() {
  // Only a single letter A–H selects coefficients. Any other type leaves the four sets as they
  // were, yet still goes through the one-pitch zeroing and the slope check below.
  const bool valido = cp.tipo.size() == 1 && cp.tipo[0] >= 'A' && cp.tipo[0] <= 'H';
  if (valido) {
    TCoeffAerSet lw1, rw1, lw2, rw2;
    switch (cp.tipo[0]) {
    case 'A':
      // With the default 16.7° the left pitch's value is −0.4 (slope up to 20°); at 45° it becomes
      // 0.03·45 − 1 = 0.35. lw1 takes the left slope in its first value, rw1 the right slope in
      // its second.
      lw1 = {CoeffFalda(alfasx, 0.8, 1, -0.4), -0.4, 0.8, -0.4};
      rw1 = {-0.4, CoeffFalda(alfadx, 0.8, 1, -0.4), -0.4, 0.8};
      lw2 = lw1;
      rw2 = rw1;
      break;
    case 'B':
      // Types B and E have a distinct second case; every other type copies the first case into the
      // second.
      lw1 = {CoeffFalda(alfasx, 1, 0.8, -0.2), -0.2, 1, -0.2};
      rw1 = {-0.2, CoeffFalda(alfadx, 1, 0.8, -0.2), -0.2, 1};
      lw2 = {CoeffFalda(alfasx, 0.6, 1.2, -0.6), -0.6, 0.6, -0.6};
      rw2 = {-0.6, CoeffFalda(alfadx, 0.6, 1.2, -0.6), -0.6, 0.6};
      break;
    case 'C':
      lw1 = {CoeffFalda(alfasx, 0, 1.8, -1.2), -1.2, 0.6, -1.2};
      rw1 = {-0.9, CoeffFalda(alfadx, 0.3, 1.5, -0.9), -0.9, 1.3};
      lw2 = lw1;
      rw2 = rw1;
      break;
    case 'D':
      lw1 = {CoeffFalda(alfasx, 1.3, 1.5, 0.1), 0.1, 1.3, -0.6};
      rw1 = {-1.2, CoeffFalda(alfadx, 0, 1.8, 0.4), -1.2, 0.6};
      lw2 = lw1;
      rw2 = rw1;
      break;
    case 'E':
      lw1 = {CoeffFalda(alfasx, 0.6, 1.2, -0.6), -0.6, 1.2, -1.2};
      rw1 = {-0.6, CoeffFalda(alfadx, 0.6, 1.2, -0.6), -1.2, 1.2};
      lw2 = {CoeffFalda(alfasx, 1, 0.8, -0.2), -0.2, 1.2, -1.2};
      rw2 = {-0.2, CoeffFalda(alfadx, 1, 0.8, -0.2), -1.2, 1.2};
      break;
    case 'F': // canopy with one pitch: only the left slope counts
      // For 40° this gives 1.2 and −1.2; up to 35° it gives 0.8 and −0.8.
      lw1 = {alfasx <= 35 ? 0.8 : 1.2, 0, 0, 0};
      rw1 = {alfasx <= 35 ? -0.8 : -1.2, 0, 0, 0};
      lw2 = lw1;
      rw2 = rw1;
      break;
    case 'G': // two pitches meeting at a ridge
      // At 30°, sin = 0.5, so 0.6·(1 + 0.5) = 0.9.
      lw1 = {0.6 * (1 + SinPendenza(alfasx)), -0.6, 0, 0};
      rw1 = {-0.6, 0.6 * (1 + SinPendenza(alfadx)), 0, 0};
      lw2 = lw1;
      rw2 = rw1;
      break;
    default: // 'H', two pitches meeting in a valley
      lw1 = {-0.6 * (1 + SinPendenza(alfasx)), 0.6, 0, 0};
      rw1 = {0.6, -0.6 * (1 + SinPendenza(alfadx)), 0, 0};
      lw2 = lw1;
      rw2 = rw1;
      break;
    }
    cp.c1_lw = lw1;
    cp.c1_rw = rw1;
    cp.c2_lw = lw2;
    cp.c2_rw = rw2;
  }
  // With one pitch, the second value of all four sets is zeroed after they are filled, and also
  // when the type was invalid.
  if (!falde) {
    cp.c1_lw.fd = 0;
    cp.c1_rw.fd = 0;
    cp.c2_lw.fd = 0;
    cp.c2_rw.fd = 0;
  }
  // The sets are stored before this check, so a slope above 89° returns the code with new
  // coefficients already in place. Slopes below 0° are not checked here.
  if (alfasx > 89 || alfadx > 89) {
    return VENTO_PENDENZA;
  }
  return valido ? VENTO_OK : VENTO_TIPO_ASSENTE;
}

int TCVento::CalcolaCt() {
  const double z = hed;
  // Zeroed first, so a type other than "1", "A", "B" or "C" ends at 0 and returns VENTO_CT_NULLO.
  // The early returns for a zero Hc or D also leave it at 0.
  ct.value = 0;
  if (ct.tipo == "1") {
    ct.Hc = 0;
    ct.D = 0;
    ct.Hp = 0;
    ct.X = 0;
    ct.beta = 0;
    ct.gamma = 0;
    ct.value = 1;
  } else {
    if (ct.Hc == 0) {
      return VENTO_HC_NULLO;
    }
    if (ct.D == 0) {
      return VENTO_D_NULLO;
    }
    const double H = ct.Hc;
    const double zH = z / H;
    // With hed 3.2 and Hc 10, z/H = 0.32 and beta is 0.5; with Hc 2, z/H = 1.6 and beta is 0.8 −
    // 0.64 = 0.16.
    if (zH <= 0.75) {
      ct.beta = 0.5;
    } else if (zH <= 2) {
      ct.beta = 0.8 - 0.4 * z / H;
    } else {
      ct.beta = 0;
    }
    const double HD = H / ct.D;
    // With Hc 10 and D 50, H/D = 0.2 and gamma is (0.2 − 0.1)/0.2 = 0.5.
    if (HD <= 0.1) {
      ct.gamma = 0;
    } else if (HD <= 0.3) {
      ct.gamma = (H / ct.D - 0.1) / 0.2;
    } else {
      ct.gamma = 1;
    }
    if (ct.tipo == "A") {
      ct.value = 1 + ct.beta * ct.gamma;
    } else if (ct.tipo == "B") {
      ct.value = 1 + ct.beta * ct.gamma * (1 - 0.1 * ct.X / H);
      // Only type B is clamped at 1; types A and C cannot fall below 1 when beta, gamma and Hp are
      // non-negative.
      if (ct.value < 1) {
        ct.value = 1;
      }
    } else if (ct.tipo == "C") {
      ct.value = 1 + ct.beta * ct.gamma * ct.Hp / H;
    }
  }
  return ct.value == 0 ? VENTO_CT_NULLO : VENTO_OK;
}

int TCVento::CalcolaEsposizione() {
  // The tables are read from disk on each call. A missing zone, choice or category stops the run
  // with its code before any field changes.
  const auto zonaRec = CercaZona(LeggiTabellaVento<TZonaVentoRec>(kFileZoneVento), zona);
  if (!zonaRec) {
    return VENTO_ZONA_ASSENTE;
  }
  const auto scelta = CercaScelta(LeggiTabellaVento<TEspCatSceltaRec>(kFileSceltaEspCat), zona,
                                  crugter, dcost, alt);
  if (!scelta) {
    return VENTO_SCELTA_ASSENTE;
  }
  // A category of 0 in the choice table is taken as category 1.
  const std::int32_t categoria = scelta->cat == 0 ? 1 : scelta->cat;
  const auto catRec = CercaCategoria(LeggiTabellaVento<TEspCatRec>(kFileEspCat), categoria);
  if (!catRec) {
    return VENTO_CATEGORIA_ASSENTE;
  }
  // Zone vb0 27, a0 500, ka 0.02 and alt 800 give vref = 27 + 0.02·300 = 33; at or below a0, vref
  // is vb0.
  vref = alt > zonaRec->a0 ? zonaRec->vb0 + zonaRec->ka * (alt - zonaRec->a0) : zonaRec->vb0;
  // A height below the category's zmin is raised to zmin.
  const double z = hed >= catRec->zmin ? hed : catRec->zmin;
  espcat = *catRec;
  // The table's vb0 and a0 are cast to integers, dropping any fraction.
  vb0 = static_cast<std::int32_t>(zonaRec->vb0);
  a0 = static_cast<std::int32_t>(zonaRec->a0);
  ka = zonaRec->ka;
  const double lnz = std::log(z / espcat.z0);
  // ce = kr²·ct·ln(z/z0)·(7 + ct·ln(z/z0)). Take kr 0.23, z0 0.7, zmin 12, hed 3.2 and ct 1: z
  // becomes 12 and ln(12/0.7) ≈ 2.842, so ce ≈ 0.0529·2.842·9.842 ≈ 1.479.
  ce = espcat.kr * espcat.kr * ct.value * lnz * (7 + ct.value * lnz);
  return ce == 0 ? VENTO_CE_NULLO : VENTO_OK;
}

int TCVento::CercaAttrito() {
  const auto rec = CercaAttritoId(LeggiTabellaVento<TCoeffAttrRec>(kFileAttrito), cf.id);
  if (!rec) {
    return VENTO_ATTRITO_ASSENTE;
  }
  // The whole table record replaces cf, its name as well as its value.
  cf = *rec;
  return VENTO_OK;
}

int TCVento::CalcolaSenzaRelazione() {
  if (const int r = CalcolaCp(); r != VENTO_OK) {
    return r;
  }
  if (const int r = CalcolaCt(); r != VENTO_OK) {
    return r;
  }
  if (const int r = CalcolaEsposizione(); r != VENTO_OK) {
    return r;
  }
  // qb = vref²·0.0625; vref 27 gives 729·0.0625 = 45.5625.
  qb = vref * vref * 0.625 / 10;
  qz.p = qb * ce * cd;
  qz.p_c1_lw_fs = qz.p * cp.c1_lw.fs;
  qz.p_c1_lw_fd = qz.p * cp.c1_lw.fd;
  qz.p_c1_lw_ps = qz.p * cp.c1_lw.ps;
  qz.p_c1_lw_pd = qz.p * cp.c1_lw.pd;
  qz.p_c1_rw_fs = qz.p * cp.c1_rw.fs;
  qz.p_c1_rw_fd = qz.p * cp.c1_rw.fd;
  qz.p_c1_rw_ps = qz.p * cp.c1_rw.ps;
  qz.p_c1_rw_pd = qz.p * cp.c1_rw.pd;
  qz.p_c2_lw_fs = qz.p * cp.c2_lw.fs;
  qz.p_c2_lw_fd = qz.p * cp.c2_lw.fd;
  qz.p_c2_lw_ps = qz.p * cp.c2_lw.ps;
  qz.p_c2_lw_pd = qz.p * cp.c2_lw.pd;
  qz.p_c2_rw_fs = qz.p * cp.c2_rw.fs;
  qz.p_c2_rw_fd = qz.p * cp.c2_rw.fd;
  qz.p_c2_rw_ps = qz.p * cp.c2_rw.ps;
  qz.p_c2_rw_pd = qz.p * cp.c2_rw.pd;
  // The test comes after all sixteen products are stored, so a zero p still leaves them written,
  // and calcolato stays as it was.
  if (qz.p == 0) {
    return VENTO_P_NULLO;
  }
  if (const int r = CercaAttrito(); r != VENTO_OK) {
    return r;
  }
  // The tangential term uses the friction coefficient and omits cd.
  qz.tan = qb * ce * cf.value;
  calcolato = true;
  report.clear(); // it described the previous values
  return VENTO_OK;
}

int TCVento::CalcolaCaricoVento() {
  // The report is rebuilt only on success; a failure keeps the previous lines.
  const int codice = CalcolaSenzaRelazione();
  if (codice == VENTO_OK) {
    CompilaRelazioneVento();
  }
  return codice;
}

void TCVento::CompilaRelazioneVento() {
  CompilaRelazione(CartelleProgramma().report / kModelloRelazioneVento, SegnapostiVento(*this),
                   CondizioniVento(*this), report);
}

// ---------------------------------------------------------------------------------------------
// Report

std::string FraseDistanzaCosta(const std::string &dcost) {
  // Letters outside A–E give an empty phrase, which the report prints as nothing.
  if (dcost == "A") {
    return "compresa fra 2 km e 0,5 km in mare";
  }
  if (dcost == "B") {
    return "compresa fra 0,5 km e 0 km in mare";
  }
  if (dcost == "C") {
    return "compresa fra 0 km e 10 km";
  }
  if (dcost == "D") {
    return "compresa fra 10 km e 40 km";
  }
  if (dcost == "E") {
    return "oltre 40 km";
  }
  return "";
}

std::string FraseTipoEdificio(const std::string &tipo) {
  if (tipo == "A") {
    return "costruzione stagna";
  }
  if (tipo == "B") {
    return "costruzione non stagna";
  }
  if (tipo == "C") {
    return "costruzione con una superficie aperta per più del 33% sul lato sinistro";
  }
  if (tipo == "D") {
    return "costruzione con una superficie aperta per più del 33% sul lato destro";
  }
  if (tipo == "E") {
    return "costruzione con una superficie aperta per più del 33% su entrambi i lati";
  }
  if (tipo == "F") {
    return "pensilina a uno spiovente";
  }
  if (tipo == "G") {
    return "pensilina a due spioventi displuvio";
  }
  if (tipo == "H") {
    return "pensilina a due spioventi impluvio";
  }
  return "";
}

std::vector<Segnaposto> SegnapostiVento(const TCVento &v) {
  // f3 prints three fixed decimals and g the general format; integer fields such as a0 are printed
  // through f3 as well.
  const auto f3 = [](double x) { return FormatoFisso(x, 3); };
  const auto g = [](double x) { return FormatoGenerale(x); };
  return {
      {"$tcvento.vb0$", FormatoIntero(v.vb0)},
      {"$tcvento.a0$", f3(v.a0)},
      {"$tcvento.ka$", f3(v.ka)},
      {"$tcvento.espcat.cat$", FormatoIntero(v.espcat.cat)},
      {"$tcvento.espcat.kr$", g(v.espcat.kr)},
      {"$tcvento.espcat.z0$", g(v.espcat.z0)},
      {"$tcvento.espcat.zmin$", g(v.espcat.zmin)},
      {"$tcvento.zona$", FormatoIntero(v.zona)},
      {"$tcvento.alt$", g(v.alt)},
      {"$tcvento.hed$", g(v.hed)},
      {"$tcvento.vref$", g(v.vref)},
      {"$tcvento.crugter$", v.crugter},
      {"$tcvento.dcost$", FraseDistanzaCosta(v.dcost)},
      {"$tcvento.ct.tipo$", v.ct.tipo},
      {"$tcvento.ct.value$", g(v.ct.value)},
      {"$tcvento.ce$", f3(v.ce)},
      {"$tcvento.qb$", g(v.qb)},
      {"$tcvento.alfasx$", f3(v.alfasx)},
      {"$tcvento.alfadx$", f3(v.alfadx)},
      {"$tcvento.cp.tipo$", FraseTipoEdificio(v.cp.tipo)},
      {"$tcvento.cp.c1_lw.ps$", f3(v.cp.c1_lw.ps)},
      {"$tcvento.cp.c1_lw.pd$", f3(v.cp.c1_lw.pd)},
      {"$tcvento.cp.c1_lw.fs$", f3(v.cp.c1_lw.fs)},
      {"$tcvento.cp.c1_lw.fd$", f3(v.cp.c1_lw.fd)},
      {"$tcvento.cp.c1_rw.ps$", f3(v.cp.c1_rw.ps)},
      {"$tcvento.cp.c1_rw.pd$", f3(v.cp.c1_rw.pd)},
      {"$tcvento.cp.c1_rw.fs$", f3(v.cp.c1_rw.fs)},
      {"$tcvento.cp.c1_rw.fd$", f3(v.cp.c1_rw.fd)},
      {"$tcvento.cp.c2_lw.ps$", f3(v.cp.c2_lw.ps)},
      {"$tcvento.cp.c2_lw.pd$", f3(v.cp.c2_lw.pd)},
      {"$tcvento.cp.c2_lw.fs$", f3(v.cp.c2_lw.fs)},
      {"$tcvento.cp.c2_lw.fd$", f3(v.cp.c2_lw.fd)},
      {"$tcvento.cp.c2_rw.ps$", f3(v.cp.c2_rw.ps)},
      {"$tcvento.cp.c2_rw.pd$", f3(v.cp.c2_rw.pd)},
      {"$tcvento.cp.c2_rw.fs$", f3(v.cp.c2_rw.fs)},
      {"$tcvento.cp.c2_rw.fd$", f3(v.cp.c2_rw.fd)},
      {"$tcvento.cf.value$", g(v.cf.value)},
      {"$tcvento.qz.p$", f3(v.qz.p)},
      {"$tcvento.qz.p_c1_lw_fs$", f3(v.qz.p_c1_lw_fs)},
      {"$tcvento.qz.p_c1_lw_fd$", f3(v.qz.p_c1_lw_fd)},
      {"$tcvento.qz.p_c1_lw_ps$", f3(v.qz.p_c1_lw_ps)},
      {"$tcvento.qz.p_c1_lw_pd$", f3(v.qz.p_c1_lw_pd)},
      {"$tcvento.qz.p_c1_rw_fs$", f3(v.qz.p_c1_rw_fs)},
      {"$tcvento.qz.p_c1_rw_fd$", f3(v.qz.p_c1_rw_fd)},
      {"$tcvento.qz.p_c1_rw_ps$", f3(v.qz.p_c1_rw_ps)},
      {"$tcvento.qz.p_c1_rw_pd$", f3(v.qz.p_c1_rw_pd)},
      {"$tcvento.qz.p_c2_lw_fs$", f3(v.qz.p_c2_lw_fs)},
      {"$tcvento.qz.p_c2_lw_fd$", f3(v.qz.p_c2_lw_fd)},
      {"$tcvento.qz.p_c2_lw_ps$", f3(v.qz.p_c2_lw_ps)},
      {"$tcvento.qz.p_c2_lw_pd$", f3(v.qz.p_c2_lw_pd)},
      {"$tcvento.qz.p_c2_rw_fs$", f3(v.qz.p_c2_rw_fs)},
      {"$tcvento.qz.p_c2_rw_fd$", f3(v.qz.p_c2_rw_fd)},
      {"$tcvento.qz.p_c2_rw_ps$", f3(v.qz.p_c2_rw_ps)},
      {"$tcvento.qz.p_c2_rw_pd$", f3(v.qz.p_c2_rw_pd)},
      {"$tcvento.qz.tan$", f3(v.qz.tan)},
  };
}

std::vector<Condizione> CondizioniVento(const TCVento &v) {
  // Types F, G and H are the canopies; any other type, including an invalid one, counts as a
  // building.
  const bool pensilina = v.cp.tipo == "F" || v.cp.tipo == "G" || v.cp.tipo == "H";
  return {
      {"$if_tcvento_falde$", v.falde},
      {"$if_notpensiline$", !pensilina},
  };
}

} // namespace borvak
