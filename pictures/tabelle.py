"""The pictures of the kmod and kdef tables, drawn from the shipped tables' CSV sources.

The timber record dialog picks a material by a click on these pictures: a click at x >= 342
and y >= 37 chooses the material whose band holds y. The bands are fixed (below); material i
fills band i, one row per material, with its values for every service class side by side, so
that a material fits its band whatever the number of its service classes.
"""

import csv
import os

from stile import (BAND_A, BAND_B, GRID, HEAD, INK, MUTED, Svg, text_width)

X_AREA = 342
TOP = 37
# Upper bounds (exclusive) of the bands of materials 0 to 9; the first band starts at TOP.
KMOD_BANDS = [93, 150, 169, 207, 245, 283, 340, 359, 397, 454]
KDEF_BANDS = [55, 74, 131, 150, 169, 207, 245, 302, 378, 416]
KMOD_HEIGHT = 455
KDEF_HEIGHT = 417
MATERIALS = 10

DURATIONS = ["perm.", "lunga", "media", "breve", "istant."]
KMOD_COL = 38
KDEF_COL = 86
KMOD_WIDTH = X_AREA + 15 * KMOD_COL + 8
KDEF_WIDTH = X_AREA + 3 * KDEF_COL + 8


def _rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines))


def read_kmod(tables):
    """{material id: (name, reference, {service class: [5 values]})} of the kmod source."""
    out = {}
    for r in _rows(os.path.join(tables, "kmod.csv")):
        m = int(r["id"])
        name, ref, classes = out.setdefault(m, (r["materiale"], r["riferimento"], {}))
        classes[int(r["classeservizio"])] = [float(r[k]) for k in
                                             ("permanente", "lunga", "media", "breve",
                                              "istantaneo")]
    return out


def read_kdef(tables):
    """{material id: (name, reference, [3 values])} of the kdef source."""
    return {int(r["id"]): (r["materiale"], r["riferimento"],
                           [float(r[k]) for k in ("classe1", "classe2", "classe3")])
            for r in _rows(os.path.join(tables, "kdef.csv"))}


def number(v):
    """A value as the table shows it: two decimals with the decimal comma; a material not
    allowed (0) shows a dash."""
    return "–" if v == 0 else f"{v:.2f}".replace(".", ",")


def _bands(bands):
    starts = [TOP] + bands[:-1]
    return list(zip(starts, bands))


def _frame(svg, width, height, bands, title, source):
    """Header, band backgrounds and rules, the click areas. Each band is filled from its first
    row to its last with one of two alternating colours, a rule on its first row."""
    svg.rect(0, 0, width, TOP, fill=HEAD, stroke="none")
    for i, (y0, y1) in enumerate(_bands(bands)):
        bottom = height if i == len(bands) - 1 else y1
        svg.rect(0, y0, width, bottom - y0, fill=BAND_A if i % 2 == 0 else BAND_B,
                 stroke="none")
        svg.rect(0, y0, width, 1, fill=GRID, stroke="none")
        svg.area(str(i), X_AREA, y0, width - X_AREA, y1 - y0)
    svg.rect(X_AREA, 0, 1, height, fill=GRID, stroke="none")
    svg.text(8, 15, title, size=11, weight="bold")
    svg.text(8, 31, source, size=10, fill=MUTED)


def _material(svg, m, name, ref, y0, y1):
    """The material's name and reference in the left column of its band."""
    yc = (y0 + y1) / 2
    if y1 - y0 >= 36:
        svg.text(8, yc - 2, name, size=11, data_nome=m)
        svg.text(8, yc + 12, ref, size=10, fill=MUTED)
    else:
        svg.text(8, yc + 4, name, size=11, data_nome=m)
        x = 8 + text_width(name, 11) + 8
        for size in (9, 8):
            if x + text_width(ref, size) <= X_AREA - 6:
                svg.text(x, yc + 4, ref, size=size, fill=MUTED)
                break


def kmod_picture(tables):
    data = read_kmod(tables)
    svg = Svg(KMOD_WIDTH, KMOD_HEIGHT)
    _frame(svg, KMOD_WIDTH, KMOD_HEIGHT, KMOD_BANDS, "kmod – Materiale e riferimento",
           "Valori: EN 1995-1-1, prospetto 3.1 (NTC 2008, tab. 4.4.IV)")
    for c in range(3):
        x = X_AREA + c * 5 * KMOD_COL
        if c:
            svg.rect(x, 0, 1, KMOD_HEIGHT, fill=GRID, stroke="none")
        svg.text(x + 5 * KMOD_COL / 2, 15, f"Classe di servizio {c + 1}", size=11,
                 anchor="middle", weight="bold")
        for d, label in enumerate(DURATIONS):
            svg.text(x + (d + 0.5) * KMOD_COL, 31, label, size=9, anchor="middle",
                     fill=MUTED)
    for m, (y0, y1) in enumerate(_bands(KMOD_BANDS)):
        name, ref, classes = data[m]
        _material(svg, m, name, ref, y0, y1)
        for c in range(3):
            values = classes.get(c + 1)
            for d in range(5):
                x = X_AREA + (c * 5 + d + 0.5) * KMOD_COL
                text = number(values[d]) if values else "–"
                svg.text(x, (y0 + y1) / 2 + 4, text, size=11, anchor="middle",
                         fill=INK if values else MUTED, data_materiale=m, data_classe=c + 1,
                         data_durata=d)
    return svg


def kdef_picture(tables):
    data = read_kdef(tables)
    svg = Svg(KDEF_WIDTH, KDEF_HEIGHT)
    _frame(svg, KDEF_WIDTH, KDEF_HEIGHT, KDEF_BANDS, "kdef – Materiale e riferimento",
           "Valori: EN 1995-1-1, prospetto 3.2 (NTC 2008, tab. 4.4.V)")
    svg.text(X_AREA + 3 * KDEF_COL / 2, 15, "Classe di servizio", size=11, anchor="middle",
             weight="bold")
    for c in range(3):
        svg.text(X_AREA + (c + 0.5) * KDEF_COL, 31, str(c + 1), size=10, anchor="middle",
                 fill=MUTED)
    for m, (y0, y1) in enumerate(_bands(KDEF_BANDS)):
        name, ref, values = data[m]
        _material(svg, m, name, ref, y0, y1)
        for c in range(3):
            svg.text(X_AREA + (c + 0.5) * KDEF_COL, (y0 + y1) / 2 + 4, number(values[c]),
                     size=11, anchor="middle", fill=INK if values[c] else MUTED,
                     data_materiale=m, data_classe=c + 1)
    return svg
