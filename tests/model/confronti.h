/*
 * Builds beams whose stored fields all differ from their defaults, and compares two beams field by
 * field with gtest expectations so that save, read and copy tests can check a round trip. Modifica
 * fills a beam, using Carico for its two loads and Classe for both timber records. ExpectSameTrave
 * then checks each field, handing the floor to ExpectSameSolaio and, for a reread beam, the timber
 * to ExpectSameLegnoMemorizzato. The seismic object and the section depths H, H1, H2 and alfa are
 * not compared here, so each test checks those itself.
 */
#pragma once
// Beams filled with values other than the defaults, and field-by-field comparisons.

#include <string>

#include <gtest/gtest.h>

#include "cartella_programma.h"
#include "model/elemento_trave.h"

namespace borvak::test {

// Every load gets the same second coefficient 0.5, duration, acronym and manual flag; only the
// ends, the first coefficient and the category differ, and the name is built from the category.
inline TCarico Carico(double zi, double zf, double f0, const std::string &cat) {
  TCarico c;
  c.Zi = zi;
  c.Zf = zf;
  c.F = TFunzioneLineare{f0, 0.5};
  c.cat = cat;
  c.durata = "media durata";
  c.nome = "Carico " + cat;
  c.acronimo = "M01";
  c.manuale = true;
  return c;
}

/// Gives every stored field of a beam a value different from its default.
inline void Modifica(TElemento_Trave &t) {
  t.id = 17;
  t.versione = 3;
  t.nome = "Trave di colmo àè";
  t.descrizione = "Sopra il soggiorno";
  t.statico = 1;
  t.l = 6.25;
  t.Bbase = 160;
  t.la = 120;
  t.lb = 140;
  t.maxufin = 250;
  t.maxuist = 400;
  t.travinter = 0.6;
  t.servizio = 2;
  t.faldasxv = false;
  t.faldasxn = false;
  t.rei = 60;
  t.stato = kStatoNonVerificata;
  // The same record as the fifth entry of LegniStandard, so a beam built from it can match the
  // program's table.
  t.legno = Classe("GL28H", 5, 28, 410);
  t.G = {3.125, 0.1875};
  t.lrfilename = "/var/tmp/bvtr2405lr";
  t.srfilename = "/var/tmp/bvtr2405sr";
  t.cn.zona = 3;
  t.cn.alt = 350;
  t.cn.qsk = 120.5;
  t.cn.qc.svsx = 96.4;
  t.cn.report = {"Neve", "qsk = 120.5"};
  t.cv.zona = 4;
  t.cv.hed = 7.5;
  t.cv.qb = 45.5;
  t.cv.report = {"Vento"};
  // Two loads: one over the whole 6.25 span, and one with Zi equal to Zf at 2.
  t.loads.Aggiungi(Carico(0, 6.25, 150, "QA"));
  t.loads.Aggiungi(Carico(2, 2, 300, "G2"));
  t.sol.tipologia = 1;
  t.sol.arca_b = 80;
  t.sol.arca_h = 120;
  t.sol.arca_i = 0.8;
  t.sol.arca_leg = Classe("C24", 2, 24, 420);
  t.sol.manto = 45;
  t.sol.peso = 130.5;
}

inline void ExpectSameSolaio(const TElemento_Solaio &a, const TElemento_Solaio &b) {
  EXPECT_EQ(a.tipologia, b.tipologia);
  EXPECT_EQ(a.assi_leg, b.assi_leg);
  EXPECT_EQ(a.assi_s, b.assi_s);
  EXPECT_EQ(a.assi_b, b.assi_b);
  EXPECT_EQ(a.arca_b, b.arca_b);
  EXPECT_EQ(a.arca_h, b.arca_h);
  EXPECT_EQ(a.arca_i, b.arca_i);
  EXPECT_EQ(a.arca_leg, b.arca_leg);
  EXPECT_EQ(a.corr_b, b.corr_b);
  EXPECT_EQ(a.corr_h, b.corr_h);
  EXPECT_EQ(a.corr_i, b.corr_i);
  EXPECT_EQ(a.manto, b.manto);
  EXPECT_EQ(a.peso, b.peso);
}

/// The timber fields an element file stores: all but beta, gammam, Kmodid and Kdefid.
inline void ExpectSameLegnoMemorizzato(const TLegno &a, const TLegno &b) {
  // Copying b's four unstored fields into a copy of a lets one equality check compare only what
  // the file keeps; a difference in those four can never fail.
  TLegno x = a;
  x.beta = b.beta;
  x.gammam = b.gammam;
  x.Kmodid = b.Kmodid;
  x.Kdefid = b.Kdefid;
  EXPECT_EQ(x, b);
}

/// Every field but the seismic object; with `riletto`, the timber record as a file keeps it.
inline void ExpectSameTrave(const TElemento_Trave &a, const TElemento_Trave &b,
                            bool riletto = false) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.tipo, b.tipo);
  EXPECT_EQ(a.versione, b.versione);
  EXPECT_EQ(a.nome, b.nome);
  EXPECT_EQ(a.descrizione, b.descrizione);
  EXPECT_EQ(a.statico, b.statico);
  EXPECT_EQ(a.l, b.l);
  EXPECT_EQ(a.Bbase, b.Bbase);
  EXPECT_EQ(a.la, b.la);
  EXPECT_EQ(a.lb, b.lb);
  EXPECT_EQ(a.cn, b.cn);
  EXPECT_EQ(a.cv, b.cv);
  EXPECT_EQ(a.loads, b.loads);
  // A reread beam does not get beta, gammam, Kmodid and Kdefid from its file, so only the stored
  // timber fields can be expected to match.
  if (riletto) {
    ExpectSameLegnoMemorizzato(a.legno, b.legno);
  } else {
    EXPECT_EQ(a.legno, b.legno);
  }
  EXPECT_EQ(a.servizio, b.servizio);
  ExpectSameSolaio(a.sol, b.sol);
  EXPECT_EQ(a.travinter, b.travinter);
  EXPECT_EQ(a.faldasxv, b.faldasxv);
  EXPECT_EQ(a.faldasxn, b.faldasxn);
  EXPECT_EQ(a.stato, b.stato);
  EXPECT_EQ(a.maxuist, b.maxuist);
  EXPECT_EQ(a.maxufin, b.maxufin);
  EXPECT_EQ(a.G, b.G);
  EXPECT_EQ(a.rei, b.rei);
  EXPECT_EQ(a.lrfilename, b.lrfilename);
  EXPECT_EQ(a.srfilename, b.srfilename);
}

} // namespace borvak::test
