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
from stile import FONT, INK, Svg  # noqa: E402

CELL_W, CELL_H, PIC_W, PIC_H, COLUMNS = 340, 250, 320, 215, 4


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    img, fonts, out = argv[1:]
    pics = [p for p in costruisci.pictures(None) if not p.name.endswith(".svg")]
    rows = (len(pics) + COLUMNS - 1) // COLUMNS
    svg = Svg(CELL_W * COLUMNS + 20, CELL_H * rows + 20, background="#eceff2")
    svg.raw('<defs><style>text { font-family: "%s"; }</style></defs>' % FONT)
    for i, pic in enumerate(pics):
        cx = 10 + (i % COLUMNS) * CELL_W
        cy = 10 + (i // COLUMNS) * CELL_H
        scale = min(1.0, PIC_W / pic.width, PIC_H / pic.height)
        w, h = pic.width * scale, pic.height * scale
        x = cx + (CELL_W - w) / 2
        y = cy + (PIC_H - h) / 2
        svg.el("image", x=x, y=y, width=w, height=h, href=pic.name,
               preserveAspectRatio="none")
        svg.rect(x - 0.5, y - 0.5, w + 1, h + 1, stroke="#9aa5b1", stroke_width=1)
        svg.text(cx + CELL_W / 2, cy + PIC_H + 20, f"{pic.name}  ({pic.width}×{pic.height})",
                 size=11, anchor="middle", fill=INK)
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
