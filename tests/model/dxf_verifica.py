"""Reads exported DXF drawings back with ezdxf and checks them.

    python3 dxf_verifica.py ATTESE.json

ATTESE.json is a list of drawings, each an object with:
  "file"     the DXF file;
  "poligoni" (optional) {layer: [outline, ...]}: closed outlines, each a list of [x, y] points,
             that the layer must hold as LWPOLYLINEs with exactly those vertices in that order;
  "testi"    (optional) texts that must be among the MTEXT contents.

The checks run under the locale of the environment (an Italian one in a test). Every drawing
must load with ezdxf's strict reader, pass its audit with no error and no fix,
declare AutoCAD 2000 or later, millimetres ($INSUNITS 4) and metric measurement ($MEASUREMENT
1). Exit status 0 when every check holds; otherwise each failure is printed and the status is 1.
"""

import json
import locale
import sys

import ezdxf
from ezdxf import recover

TOLLERANZA = 1e-6
VERSIONI = ("AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032")


def uguali(p, q):
    return abs(p[0] - q[0]) <= TOLLERANZA and abs(p[1] - q[1]) <= TOLLERANZA


def verifica(attesa):
    errori = []
    nome = attesa["file"]

    # The recovering reader reports structural faults that the strict one would repair silently.
    _, auditor = recover.readfile(nome)
    for e in auditor.errors:
        errori.append("%s: errore di struttura: %s" % (nome, e.message))

    doc = ezdxf.readfile(nome)
    auditor = doc.audit()
    for e in auditor.errors:
        errori.append("%s: errore di audit: %s" % (nome, e.message))
    for f in auditor.fixes:
        errori.append("%s: correzione di audit: %s" % (nome, f.message))

    if doc.dxfversion not in VERSIONI:
        errori.append("%s: versione %s" % (nome, doc.dxfversion))
    if doc.header.get("$INSUNITS") != 4:
        errori.append("%s: $INSUNITS %r" % (nome, doc.header.get("$INSUNITS")))
    if doc.header.get("$MEASUREMENT") != 1:
        errori.append("%s: $MEASUREMENT %r" % (nome, doc.header.get("$MEASUREMENT")))

    msp = doc.modelspace()
    for layer, contorni in attesa.get("poligoni", {}).items():
        trovati = [
            [(v[0], v[1]) for v in p.get_points("xy")]
            for p in msp.query('LWPOLYLINE[layer=="%s"]' % layer)
            if p.closed
        ]
        for contorno in contorni:
            if not any(
                len(t) == len(contorno) and all(uguali(a, b) for a, b in zip(t, contorno))
                for t in trovati
            ):
                errori.append(
                    "%s: nessun contorno chiuso %s sul layer %s; trovati %s"
                    % (nome, contorno, layer, trovati)
                )

    testi = [m.text for m in msp.query("MTEXT")]
    for t in attesa.get("testi", []):
        if t not in testi:
            errori.append("%s: manca il testo %r tra %r" % (nome, t, testi))
    return errori


def main():
    # Under the user's locale, as a CAD program on the user's machine would run.
    locale.setlocale(locale.LC_ALL, "")
    with open(sys.argv[1], encoding="utf-8") as f:
        attese = json.load(f)
    errori = []
    for attesa in attese:
        try:
            errori += verifica(attesa)
        except Exception as e:  # a file that does not even load
            errori.append("%s: %s: %s" % (attesa["file"], type(e).__name__, e))
    for e in errori:
        print(e)
    print("%d disegni, %d errori" % (len(attese), len(errori)))
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
