#!/usr/bin/python3
"""Writes the DXF drawing templates of the data folder: resources/data/103.bvtb (flat beam) and
resources/data/102.bvtb (tapered beam).

Run by hand after changing the drawing (Debian's python3-ezdxf):

    /usr/bin/python3 scripts/modelli-dxf.py

ezdxf writes a complete AutoCAD 2000 drawing (tables, blocks, objects, handles) in millimetres.
Every beam-dependent value is first written as a marker number and then turned into the
placeholder line that the export replaces: the point coordinates "$BV_Xnn" / "$BV_Ynn", the
bearing length "$BV_LBD" and the angle "$BV_ALFA180". Texts are written as placeholders
directly ("$BV_L", "$BV_LA", ...). The result is checked: every marker replaced, no marker left.

The points (see model/esporta_dxf.h), with B the width, L the span, a, b the bearing lengths:
  side view      beam outline (X4,0) (X25,0) (X25,Y10) (X4,Y8)
  supports       masonry pillars X3..X11 and X18..X26, from y -300 (Y0) to 0 (Y4),
                 courses at Y1, Y2, Y3, joints at the bearing points, axes at X7 and X22
  cross-section  (X0,0)..(X2,Y9): the section A-A at mid-span (X12), with its width and depth
  dimensions     H1 on X30 (text X28, Y16) and H2 on X29 (text X27, Y15) beside the beam; below
                 the supports, on fixed rows: the bearing lengths (X4..X10, X19..X25), the
                 distance between the bearing centres (X7..X22) and the span (X4..X25)
  slope          (tapered beam) the horizontal from the deep end (X17..X25 on Y10) and the arc
                 from 180 to 180 + alfa degrees around (X25, Y10); the value in the title block
"""

import io
import pathlib
import re
import sys

import ezdxf

DATA = pathlib.Path(__file__).resolve().parent.parent / "resources" / "data"

# Marker numbers: X[i] = 900000000 + i, Y[i] = 800000000 + i, then the two values.
MARCATORI = {}
for _i in range(31):
    MARCATORI[repr(900000000.0 + _i)] = "$BV_X%02d" % _i
for _i in range(17):
    MARCATORI[repr(800000000.0 + _i)] = "$BV_Y%02d" % _i
LBD = 700000001.0
ALFA180 = 700000002.0
MARCATORI[repr(LBD)] = "$BV_LBD"
MARCATORI[repr(ALFA180)] = "$BV_ALFA180"


def X(i):
    return 900000000.0 + i


def Y(i):
    return 800000000.0 + i


ALTEZZA_QUOTE = 60.0  # dimension texts, mm
ALTEZZA_TITOLO = 70.0
ALTEZZA_CARTIGLIO = 45.0
# Dimension texts carry the code "\A1;" (vertical centring), which some CAD programs apply to
# the text's insertion point: they are therefore always centred on their point, which lies half
# a text height plus a gap off the dimension line.
SCOSTAMENTO_TESTO = 50.0
# Rows of the horizontal dimensions below the supports (which end at y -300).
RIGA_APPOGGI = -420.0  # bearing lengths
RIGA_INTERASSE = -560.0  # distance between the bearing centres
RIGA_LUCE = -700.0  # span
INIZIO_RICHIAMI = -330.0  # extension lines start below the supports
FONDO_ASSI = -600.0
QUOTA_SEZIONE = -150.0  # the width and depth dimensions of the section, beside it
CARTIGLIO_ALTO, CARTIGLIO_BASSO = -820.0, -1200.0

# MTEXT attachment points
IN_ALTO_A_SINISTRA, IN_ALTO_AL_CENTRO, IN_ALTO_A_DESTRA = 1, 2, 3
IN_MEZZO_AL_CENTRO, IN_MEZZO_A_DESTRA = 5, 6
IN_BASSO_AL_CENTRO = 8


def nuovo_disegno():
    doc = ezdxf.new("R2000", setup=["linetypes"])
    h = doc.header
    h["$INSUNITS"] = 4  # millimetres
    h["$MEASUREMENT"] = 1  # metric
    h["$LUNITS"] = 2
    h["$AUNITS"] = 0
    h["$LTSCALE"] = 15.0
    h["$LWDISPLAY"] = 1
    h["$TEXTSIZE"] = ALTEZZA_QUOTE
    strati = [
        ("TRAVE", 7, 50, "Continuous", "Trave in legno"),
        ("APPOGGI", 8, 25, "Continuous", "Appoggi in muratura"),
        ("SEZIONE", 7, 50, "Continuous", "Sezione trasversale"),
        ("QUOTE", 5, 18, "Continuous", "Quote"),
        ("ASSI", 1, 18, "CENTER", "Assi degli appoggi e traccia della sezione"),
        ("CARTIGLIO", 7, 25, "Continuous", "Cartiglio"),
    ]
    for nome, colore, spessore, tratto, _descrizione in strati:
        doc.layers.add(nome, color=colore, linetype=tratto, lineweight=spessore)
    # The dimension tick: an oblique stroke on the dimension line and a short stub of the
    # extension line, drawn on layer 0 so that it takes the layer of its insert.
    tick = doc.blocks.new(name="BV_TICK")
    tick.add_line((-25, -25), (25, 25))
    tick.add_line((0, -40), (0, 40))
    return doc


def linea(msp, p, q, strato):
    msp.add_line(p, q, dxfattribs={"layer": strato})


def poligono(msp, punti, strato):
    msp.add_lwpolyline(punti, close=True, dxfattribs={"layer": strato})


def testo(msp, contenuto, punto, altezza, attacco, strato="QUOTE", verticale=False,
          larghezza=None):
    attr = {
        "layer": strato,
        "char_height": altezza,
        "insert": punto,
        "attachment_point": attacco,
        "style": "Standard",
    }
    if verticale:
        attr["text_direction"] = (0, 1, 0)
    if larghezza is not None:
        attr["width"] = larghezza
    msp.add_mtext(contenuto, dxfattribs=attr)


def tacca(msp, punto, rotazione=0.0):
    msp.add_blockref("BV_TICK", punto, dxfattribs={"layer": "QUOTE", "rotation": rotazione})


def quota(msp, p, q, rotazione=0.0):
    """A dimension line from p to q with its ticks."""
    linea(msp, p, q, "QUOTE")
    tacca(msp, p, rotazione)
    tacca(msp, q, rotazione)


def appoggio(msp, sx, dx, a_giunti, b_giunti):
    """A masonry pillar from x sx to dx, y -300 to 0: outline, courses and staggered joints."""
    poligono(msp, [(X(sx), Y(0)), (X(dx), Y(0)), (X(dx), Y(4)), (X(sx), Y(4))], "APPOGGI")
    for r in (1, 2, 3):
        linea(msp, (X(sx), Y(r)), (X(dx), Y(r)), "APPOGGI")
    corsi = [(0, 1, a_giunti), (1, 2, b_giunti), (2, 3, a_giunti), (3, 4, b_giunti)]
    for basso, alto, giunti in corsi:
        for g in giunti:
            linea(msp, (X(g), Y(basso)), (X(g), Y(alto)), "APPOGGI")


def quota_orizzontale(msp, x1, x2, riga, testo_quota, xt, larghezza=None):
    """A horizontal dimension on a row below the supports, its text centred above it at xt."""
    quota(msp, (X(x1), riga), (X(x2), riga))
    testo(msp, testo_quota, (X(xt), riga + SCOSTAMENTO_TESTO), ALTEZZA_QUOTE, IN_MEZZO_AL_CENTRO,
          larghezza=larghezza)


def richiamo(msp, x, fino_a):
    """An extension line from below the supports down to a dimension row."""
    linea(msp, (X(x), INIZIO_RICHIAMI), (X(x), fino_a), "QUOTE")


def disegno(rastremata):
    doc = nuovo_disegno()
    msp = doc.modelspace()

    # Side view: the beam, its top edge from (X4, Y8) to (X25, Y10).
    poligono(msp, [(X(4), Y(4)), (X(25), Y(4)), (X(25), Y(10)), (X(4), Y(8))], "TRAVE")

    # Supports: the bearing of length a from X4 to X10 on a pillar twice as wide, centred on the
    # bearing centre X7; the same at end 2 (X19..X25 on X18..X26, centre X22).
    appoggio(msp, 3, 11, (5, 9), (4, 7, 10))
    appoggio(msp, 18, 26, (20, 24), (19, 22, 25))
    # The axes reach the row of the distance between the bearing centres, with a gap for the
    # texts of the bearing lengths centred on them.
    for asse in (7, 22):
        linea(msp, (X(asse), Y(4)), (X(asse), INIZIO_RICHIAMI), "ASSI")
        linea(msp, (X(asse), RIGA_APPOGGI + 10.0), (X(asse), FONDO_ASSI), "ASSI")

    # Section A-A at mid-span: its trace on the side view and the section itself.
    linea(msp, (X(12), QUOTA_SEZIONE), (X(12), Y(11)), "ASSI")
    testo(msp, "A", (X(12), Y(11)), ALTEZZA_QUOTE, IN_BASSO_AL_CENTRO, "SEZIONE")
    testo(msp, "A", (X(12), QUOTA_SEZIONE), ALTEZZA_QUOTE, IN_ALTO_AL_CENTRO, "SEZIONE")
    poligono(msp, [(X(0), Y(4)), (X(2), Y(4)), (X(2), Y(9)), (X(0), Y(9))], "SEZIONE")
    linea(msp, (X(0), Y(4)), (X(2), Y(9)), "SEZIONE")
    linea(msp, (X(0), Y(9)), (X(2), Y(4)), "SEZIONE")
    testo(msp, "SEZIONE A-A", (X(1), Y(0)), ALTEZZA_QUOTE, IN_ALTO_AL_CENTRO, "SEZIONE")

    # Width of the section, below it.
    quota(msp, (X(0), QUOTA_SEZIONE), (X(2), QUOTA_SEZIONE))
    linea(msp, (X(0), -30.0), (X(0), QUOTA_SEZIONE), "QUOTE")
    linea(msp, (X(2), -30.0), (X(2), QUOTA_SEZIONE), "QUOTE")
    testo(msp, "$BV_BBASE", (X(1), QUOTA_SEZIONE + SCOSTAMENTO_TESTO), ALTEZZA_QUOTE,
          IN_MEZZO_AL_CENTRO)

    # Depth of the section, on its left.
    quota(msp, (QUOTA_SEZIONE, Y(4)), (QUOTA_SEZIONE, Y(9)), 90.0)
    linea(msp, (-30.0, Y(4)), (QUOTA_SEZIONE, Y(4)), "QUOTE")
    linea(msp, (-30.0, Y(9)), (QUOTA_SEZIONE, Y(9)), "QUOTE")
    testo(msp, "$BV_HMEZZ", (QUOTA_SEZIONE - SCOSTAMENTO_TESTO, Y(16)), ALTEZZA_QUOTE,
          IN_MEZZO_AL_CENTRO, verticale=True)

    # Depths at the ends, beside the beam: the texts 55 mm off the lines.
    quota(msp, (X(30), Y(4)), (X(30), Y(8)), 90.0)
    linea(msp, (X(4), Y(4)), (X(30), Y(4)), "QUOTE")
    linea(msp, (X(4), Y(8)), (X(30), Y(8)), "QUOTE")
    testo(msp, "$BV_H1", (X(28), Y(16)), ALTEZZA_QUOTE, IN_MEZZO_AL_CENTRO, verticale=True)
    quota(msp, (X(29), Y(4)), (X(29), Y(10)), 90.0)
    linea(msp, (X(25), Y(4)), (X(29), Y(4)), "QUOTE")
    linea(msp, (X(25), Y(10)), (X(29), Y(10)), "QUOTE")
    testo(msp, "$BV_H2", (X(27), Y(15)), ALTEZZA_QUOTE, IN_MEZZO_AL_CENTRO, verticale=True)

    # Below the supports: the bearing lengths, the distance between the bearing centres (on the
    # support axes) and the span.
    quota_orizzontale(msp, 4, 10, RIGA_APPOGGI, "$BV_LA", 7)
    quota_orizzontale(msp, 19, 25, RIGA_APPOGGI, "$BV_LB", 22, larghezza=LBD)
    quota_orizzontale(msp, 7, 22, RIGA_INTERASSE, "$BV_INTAPP", 12)
    quota_orizzontale(msp, 4, 25, RIGA_LUCE, "$BV_L", 12)
    richiamo(msp, 4, RIGA_LUCE)
    richiamo(msp, 10, RIGA_APPOGGI)
    richiamo(msp, 19, RIGA_APPOGGI)
    richiamo(msp, 25, RIGA_LUCE)

    # Slope of the top edge, at the deep end: the horizontal and the arc from it to the edge.
    if rastremata:
        linea(msp, (X(17), Y(10)), (X(25), Y(10)), "QUOTE")
        msp.add_arc((X(25), Y(10)), 600.0, 180.0, ALFA180, dxfattribs={"layer": "QUOTE"})

    # Title block under the drawing.
    poligono(msp, [(X(4), CARTIGLIO_ALTO), (X(26), CARTIGLIO_ALTO), (X(26), CARTIGLIO_BASSO),
                   (X(4), CARTIGLIO_BASSO)], "CARTIGLIO")
    titolo = "TRAVE A SEMPLICE RASTREMAZIONE" if rastremata else "TRAVE PIANA"
    righe = [
        (titolo, ALTEZZA_TITOLO),
        ("Prospetto e sezione A-A in mezzeria - misure in mm", ALTEZZA_CARTIGLIO),
        ("$BV_COPYRIGHT", ALTEZZA_CARTIGLIO),
        ("$BV_VER", ALTEZZA_CARTIGLIO),
    ]
    y = CARTIGLIO_ALTO - 40.0
    for contenuto, altezza in righe:
        testo(msp, contenuto, (X(7), y), altezza, IN_ALTO_A_SINISTRA, "CARTIGLIO")
        y -= altezza + 30.0
    if rastremata:
        testo(msp, "Pendenza del lembo superiore", (X(25), CARTIGLIO_ALTO - 220.0),
              ALTEZZA_CARTIGLIO, IN_ALTO_A_DESTRA, "CARTIGLIO")
        testo(msp, "$BV_ALFA", (X(25), CARTIGLIO_ALTO - 320.0), ALTEZZA_QUOTE,
              IN_MEZZO_A_DESTRA, "CARTIGLIO")

    # Open on the beam: centred on mid-span, the view as tall as the drawing is wide.
    doc.set_modelspace_vport(X(25), (X(12), -300.0))
    return doc


# Header values that change at every run of ezdxf, fixed so that the templates are
# reproducible.
FISSI = {
    "$TDCREATE": "2455055.0",
    "$TDUCREATE": "2455055.0",
    "$TDUPDATE": "2455055.0",
    "$TDUUPDATE": "2455055.0",
    "$TDINDWG": "0.0",
    "$TDUSRTIMER": "0.0",
    "$FINGERPRINTGUID": "{6B0C1A52-8E0D-4C1B-9F0A-20090811B0A1}",
    "$VERSIONGUID": "{6B0C1A52-8E0D-4C1B-9F0A-20090811B0A2}",
}


def righe_modello(doc):
    flusso = io.StringIO()
    doc.write(flusso)
    righe = flusso.getvalue().split("\n")
    if righe and righe[-1] == "":
        righe.pop()
    usati = set()
    for i, riga in enumerate(righe):
        if riga in MARCATORI:
            righe[i] = MARCATORI[riga]
            usati.add(righe[i])
        elif riga in FISSI and i + 2 < len(righe) and righe[i - 1].strip() == "9":
            righe[i + 2] = FISSI[riga]
        elif re.fullmatch(r"\d+\.\d+\.\d+ @ \S+", riga):
            # ezdxf's own stamp of the time of writing
            righe[i] = riga.split(" @ ")[0] + " @ 2009-08-11T00:00:00+00:00"
    for riga in righe:
        if riga.startswith(("90000", "80000", "70000")):
            sys.exit("marcatore non sostituito: " + riga)
    return righe, usati


def main():
    for nome, rastremata in (("103.bvtb", False), ("102.bvtb", True)):
        righe, usati = righe_modello(disegno(rastremata))
        testo_modello = "\n".join(righe) + "\n"
        (DATA / nome).write_bytes(testo_modello.encode("cp1252"))
        print("%s: %d righe, segnaposto %s" % (nome, len(righe), " ".join(sorted(usati))))


if __name__ == "__main__":
    main()
