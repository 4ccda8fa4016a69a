#!/usr/bin/env python3
"""Writes a contact sheet: one PNG showing every picture of the image folder with its name.

  foglio.py <img-folder> <fonts.conf> <sheet.png>

The pictures are shown at their own size (larger ones scaled down to fit a cell), on a light
grey ground so that their own backgrounds and edges show.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import costruisci  # noqa: E402
from stile import INK, MUTED, Svg  # noqa: E402

SHEET_W, MAX_W, MAX_H, GAP, LABEL = 1400, 320, 240, 24, 30


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    img, fonts, out = argv[1:]
    pics = [p for p in costruisci.pictures(None) if not p.name.endswith(".svg")]
    # Rows filled left to right; each row as high as its tallest picture.
    placed, rows, row, x = [], [], [], GAP
    for pic in pics:
        scale = min(1.0, MAX_W / pic.width, MAX_H / pic.height)
        w, h = pic.width * scale, pic.height * scale
        cell = max(w, 190)
        if row and x + cell > SHEET_W - GAP:
            rows.append(row)
            row, x = [], GAP
        row.append((pic, x, cell, w, h))
        x += cell + GAP
    rows.append(row)
    y = GAP
    for row in rows:
        height = max(h for _, _, _, _, h in row)
        for pic, x, cell, w, h in row:
            placed.append((pic, x + (cell - w) / 2, y + height - h, w, h, x + cell / 2,
                           y + height + 16))
        y += height + LABEL + GAP
    svg = Svg(SHEET_W, int(y), background="#eceff2")
    for pic, x, py, w, h, lx, ly in placed:
        if "/scuro/" in pic.name:
            # The icons for dark panels, shown on one.
            svg.rect(x - 8, py - 8, w + 16, h + 16, fill="#4b5663", stroke="none")
        svg.el("image", x=x, y=py, width=w, height=h, href=pic.name,
               preserveAspectRatio="none")
        svg.rect(x - 0.5, py - 0.5, w + 1, h + 1, stroke="#9aa5b1", stroke_width=1)
        svg.text(lx, ly, pic.name, size=10, anchor="middle", fill=INK)
        svg.text(lx, ly + 13, f"{pic.width} × {pic.height}", size=9, anchor="middle",
                 fill=MUTED)
    env = dict(os.environ, FONTCONFIG_FILE=os.path.abspath(fonts))
    # librsvg loads only pictures beside the drawing or below it: the drawing goes into the
    # image folder for the time of the rendering.
    with tempfile.NamedTemporaryFile("w", suffix=".svg", dir=img, encoding="utf-8",
                                     delete=False) as f:
        f.write(svg.svg())
        name = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", out, name], check=True, env=env)
    finally:
        os.remove(name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
