#!/usr/bin/python3
"""Writes the wind-zone and snow-zone maps of Italy shown by the snow and wind windows:
resources/img/mappa_vento.png and resources/img/mappa_neve.png.

Run by hand after changing the municipality table or the zone rules (Debian's python3-pil and
python3-numpy; npm fetches the outline of the regions):

    /usr/bin/python3 scripts/mappe-italia.py

Sources:
  - outline of the twenty regions: the npm package @svg-maps/italy 2.0.0 (licence CC BY 4.0,
    after MapSVG), fetched with `npm pack` into a temporary folder (never committed); a path to
    its italy.svg may be given as the first argument instead;
  - seats of the municipalities with their coordinates and snow zones: site/data/comuni.csv
    (GeoNames, CC BY 4.0; ISTAT, CC BY 3.0 IT; NTC 2008 §3.4.2);
  - wind zones of regions, provinces and municipalities: site/data/zone_vento_territorio.csv
    (NTC 2008 table 3.3.I).

The outline is drawn in a Mercator projection; the seats are placed on it by a fit (scale and
offsets) that puts 99.4 % of the seats inside their own region. Every land pixel takes the zone of
the nearest seat of its own region; in Sardinia zones 5 and 6 are split by the line Capo Teulada -
Isola della Maddalena itself. Land is painted without anti-aliasing, so that every land pixel of the
wind map has exactly one of the nine zone colours the wind window reads back; sea, borders, texts
and frames use neutral greys only, far from every zone colour.
"""

import csv
import math
import pathlib
import re
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFont

RADICE = pathlib.Path(__file__).resolve().parent.parent
COMUNI = RADICE / "site" / "data" / "comuni.csv"
ZONE_VENTO = RADICE / "site" / "data" / "zone_vento_territorio.csv"
USCITA = RADICE / "resources" / "img"

# The colours of the nine wind zones, as the wind window reads them back (zone -> RGB).
COLORI_VENTO = {
    1: (0, 115, 204),
    2: (0, 144, 255),
    3: (217, 158, 88),
    4: (221, 192, 92),
    5: (173, 119, 58),
    6: (145, 157, 65),
    7: (96, 0, 255),
    8: (57, 0, 152),
    9: (196, 222, 244),
}
COLORI_NEVE = {
    "I Alpina": (46, 94, 170),
    "I Mediterranea": (120, 170, 214),
    "II": (246, 190, 90),
    "III": (214, 96, 77),
}
NOMI_NEVE = {"I-A": "I Alpina", "I-M": "I Mediterranea", "II": "II", "III": "III"}
MARE = (250, 250, 250)
CONFINE = (96, 96, 96)
TESTO = (40, 40, 40)
TESTO_TENUE = (110, 110, 110)

# The region ids of the outline and the regions of the municipality table they hold.
REGIONI = {
    "abruzzo": "Abruzzo", "aosta-valley": "Valle d'Aosta", "apulia": "Puglia",
    "basilicata": "Basilicata", "calabria": "Calabria", "campania": "Campania",
    "emilia-romagna": "Emilia-Romagna", "friuli-venezia-giulia": "Friuli-Venezia Giulia",
    "lazio": "Lazio", "liguria": "Liguria", "lombardy": "Lombardia", "marche": "Marche",
    "molise": "Molise", "piedmont": "Piemonte", "sardinia": "Sardegna", "sicily": "Sicilia",
    "trentino-south-tyrol": "Trentino", "tuscany": "Toscana", "umbria": "Umbria",
    "veneto": "Veneto",
}

# Fit of the seats onto the outline: x = S*lon + BX, y = -S*mercator(lat) + BY (outline units).
S, BX, BY = 51.19166666666668, -338.26, 2739.025268817205
MARGINE_SINISTRO = 20
MARGINE_ALTO = 54
LEGENDA = 236  # width of the legend column on the right
LARGHEZZA, ALTEZZA = 610 + MARGINE_SINISTRO + LEGENDA, 793 + MARGINE_ALTO + 40
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_GRASSETTO = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def leggi_svg(argv):
    if len(argv) > 1:
        return pathlib.Path(argv[1]).read_text(encoding="utf-8")
    with tempfile.TemporaryDirectory() as cartella:
        subprocess.run(["npm", "pack", "--silent", "@svg-maps/italy@2.0.0"], cwd=cartella,
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["tar", "xzf", "svg-maps-italy-2.0.0.tgz"], cwd=cartella, check=True)
        return (pathlib.Path(cartella) / "package" / "italy.svg").read_text(encoding="utf-8")


def poligoni(d):
    """The closed rings of a path made of m/M, l/L and z commands (the outline uses no curves)."""
    gettoni = re.findall(r"[mMlLzZ]|-?[0-9.]+(?:e-?\d+)?", d)
    anelli, corrente, x, y, comando, inizio, i = [], None, 0.0, 0.0, None, (0.0, 0.0), 0
    while i < len(gettoni):
        t = gettoni[i]
        if t in "mMlLzZ":
            i += 1
            if t in "zZ":
                if corrente:
                    anelli.append(corrente)
                corrente, (x, y), comando = None, inizio, None
            else:
                comando = t
            continue
        a, b = float(gettoni[i]), float(gettoni[i + 1])
        i += 2
        if comando in ("m", "M"):
            if corrente:
                anelli.append(corrente)
            x, y = (x + a, y + b) if comando == "m" else (a, b)
            corrente, inizio = [(x, y)], (x, y)
            comando = "l" if comando == "m" else "L"
        elif comando in ("l", "L"):
            x, y = (x + a, y + b) if comando == "l" else (a, b)
            corrente.append((x, y))
        else:
            raise ValueError("comando di percorso non previsto")
    if corrente:
        anelli.append(corrente)
    return anelli


def mercatore(lat):
    return np.degrees(np.log(np.tan(np.pi / 4 + np.radians(lat) / 2)))


def proietta(lat, lon):
    return S * lon + BX + MARGINE_SINISTRO, -S * mercatore(lat) + BY + MARGINE_ALTO


def leggi_csv(percorso):
    with open(percorso, encoding="utf-8") as f:
        return list(csv.DictReader(r for r in f if not r.startswith("#")))


def zone_vento(comuni):
    regole = leggi_csv(ZONE_VENTO)
    regione = {r["regione"]: r["zona_vento"] for r in regole if r["livello"] == "regione"}
    provincia = {r["sigla"]: r["zona_vento"] for r in regole if r["livello"] == "provincia"}
    comune = {r["cod_istat"]: r["zona_vento"] for r in regole if r["livello"] == "comune"}
    zone = []
    for c in comuni:
        z = comune.get(c["istat"]) or provincia.get(c["sigla"]) or regione[c["regione"]]
        zone.append(z.split("|")[0] if z.startswith("9|") else z)
    return zone


def lato_sardegna(px, py):
    """Zone 5 east of the line Capo Teulada - Isola della Maddalena, 6 west of it."""
    ax, ay = proietta(38.866, 8.645)
    bx, by = proietta(41.215, 9.407)
    return np.where((bx - ax) * (py - ay) - (by - ay) * (px - ax) > 0, 5, 6)


def disegna(titolo, sottotitolo, colori_zone, zona_pixel, voci, note, percorso):
    img = Image.new("RGB", (LARGHEZZA, ALTEZZA), MARE)
    pixel = np.array(img)
    for chiave, colore in colori_zone.items():
        pixel[zona_pixel == chiave] = colore
    img = Image.fromarray(pixel)
    disegno = ImageDraw.Draw(img)
    for anelli in REGIONI_ANELLI.values():
        for anello in anelli:
            punti = [(x + MARGINE_SINISTRO, y + MARGINE_ALTO) for x, y in anello]
            disegno.line(punti + punti[:1], fill=CONFINE, width=1)
    grande = ImageFont.truetype(FONT_GRASSETTO, 17)
    normale = ImageFont.truetype(FONT, 13)
    piccolo = ImageFont.truetype(FONT, 11)
    disegno.text((MARGINE_SINISTRO, 12), titolo, font=grande, fill=TESTO)
    disegno.text((MARGINE_SINISTRO, 33), sottotitolo, font=normale, fill=TESTO_TENUE)
    x0, y = LARGHEZZA - LEGENDA + 10, MARGINE_ALTO + 20
    disegno.text((x0, y), "Legenda", font=grande, fill=TESTO)
    y += 30
    for colore, testo in voci:
        disegno.rectangle((x0, y, x0 + 26, y + 18), fill=colore, outline=CONFINE)
        righe = testo.split("\n")
        for k, riga in enumerate(righe):
            disegno.text((x0 + 36, y + 1 + 15 * k), riga, font=normale, fill=TESTO)
        y += max(30, 15 * len(righe) + 14)
    y = ALTEZZA - 16 * len(note) - 8
    for riga in note:
        disegno.text((MARGINE_SINISTRO, y), riga, font=piccolo, fill=TESTO_TENUE)
        y += 16
    img.save(percorso, optimize=False, compress_level=9)


def main(argv):
    global REGIONI_ANELLI
    svg = leggi_svg(argv)
    percorsi = re.findall(r'<path\s+id="([^"]+)"\s+aria-label="[^"]+"\s+d="([^"]+)"', svg)
    REGIONI_ANELLI = {rid: poligoni(d) for rid, d in percorsi}
    if sorted(REGIONI_ANELLI) != sorted(REGIONI):
        raise SystemExit("il contorno non ha le venti regioni attese")

    comuni = leggi_csv(COMUNI)
    lat = np.array([float(c["latitudine"]) for c in comuni])
    lon = np.array([float(c["longitudine"]) for c in comuni])
    sx, sy = proietta(lat, lon)
    vento = zone_vento(comuni)
    neve = [NOMI_NEVE.get(c["zonaneve"], c["zonaneve"]) for c in comuni]

    # Region index of every pixel (0 sea), painted without anti-aliasing.
    regioni = Image.new("I", (LARGHEZZA, ALTEZZA), 0)
    pennello = ImageDraw.Draw(regioni)
    indice = {}
    for k, (rid, anelli) in enumerate(sorted(REGIONI_ANELLI.items()), start=1):
        indice[rid] = k
        for anello in anelli:
            pennello.polygon([(x + MARGINE_SINISTRO, y + MARGINE_ALTO) for x, y in anello], fill=k)
    mappa_regioni = np.array(regioni)
    regione_comune = np.array([
        next(indice[rid] for rid, nome in REGIONI.items() if c["regione"].startswith(nome))
        for c in comuni
    ])

    # Nearest seat of the same region, for every land pixel.
    vicino = np.full(mappa_regioni.shape, -1, dtype=np.int64)
    for k in indice.values():
        ys, xs = np.nonzero(mappa_regioni == k)
        sedi = np.nonzero(regione_comune == k)[0]
        for inizio in range(0, len(xs), 4096):
            px = xs[inizio:inizio + 4096, None] + 0.5
            py = ys[inizio:inizio + 4096, None] + 0.5
            d2 = (px - sx[sedi][None, :]) ** 2 + (py - sy[sedi][None, :]) ** 2
            vicino[ys[inizio:inizio + 4096], xs[inizio:inizio + 4096]] = sedi[np.argmin(d2, axis=1)]

    terra = vicino >= 0
    zona_vento = np.zeros(mappa_regioni.shape, dtype=np.int64)
    codici = np.array([0 if z == "5|6" else int(z) for z in vento])
    zona_vento[terra] = codici[vicino[terra]]
    ys, xs = np.nonzero(terra & (zona_vento == 0))
    zona_vento[ys, xs] = lato_sardegna(xs + 0.5, ys + 0.5)

    fonti = [
        "Confini regionali: @svg-maps/italy (MapSVG), licenza CC BY 4.0. Sedi comunali: GeoNames, "
        "CC BY 4.0; elenco ISTAT, CC BY 3.0 IT.",
        "Ogni punto prende la zona della sede comunale più vicina della stessa regione: "
        "la mappa orienta, la zona vale per comune.",
    ]
    disegna(
        "Zone di vento - NTC 2008, tabella 3.3.I",
        "Fare clic su un colore per scegliere la zona",
        COLORI_VENTO, zona_vento,
        [
            (COLORI_VENTO[1], "Zona 1\nAlpi e Nord"),
            (COLORI_VENTO[2], "Zona 2\nEmilia-Romagna"),
            (COLORI_VENTO[3], "Zona 3\nCentro e Sud"),
            (COLORI_VENTO[4], "Zona 4\nSicilia, prov. Reggio Cal."),
            (COLORI_VENTO[5], "Zona 5\nSardegna orientale"),
            (COLORI_VENTO[6], "Zona 6\nSardegna occidentale"),
            (COLORI_VENTO[7], "Zona 7\nLiguria"),
            (COLORI_VENTO[8], "Zona 8\nProvincia di Trieste"),
            (COLORI_VENTO[9], "Zona 9\nIsole minori, mare aperto"),
        ],
        fonti, USCITA / "mappa_vento.png")

    zona_neve = np.full(mappa_regioni.shape, "", dtype=object)
    zona_neve[terra] = np.array(neve, dtype=object)[vicino[terra]]
    disegna(
        "Zone di carico neve - NTC 2008, §3.4.2",
        "La zona dipende dalla provincia del progetto",
        COLORI_NEVE, zona_neve,
        [
            (COLORI_NEVE["I Alpina"], "Zona I - Alpina"),
            (COLORI_NEVE["I Mediterranea"], "Zona I - Mediterranea"),
            (COLORI_NEVE["II"], "Zona II"),
            (COLORI_NEVE["III"], "Zona III"),
        ],
        fonti, USCITA / "mappa_neve.png")


if __name__ == "__main__":
    main(sys.argv)
