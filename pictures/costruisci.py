#!/usr/bin/env python3
"""Builds the program's pictures from their drawings.

  costruisci.py elenco
      prints the files the build writes into the image folder, one a line
  costruisci.py svg <svg-folder> <tables-folder>
      writes every picture's SVG source into <svg-folder>
  costruisci.py immagini <svg-folder> <img-folder> <bmp-tool> <fonts.conf>
      renders the SVG sources with rsvg-convert into the image folder (PNG, or BMP through
      <bmp-tool>), copies the SVG files the program loads as they are, and writes the click
      areas of every picture to <img-folder>/aree.txt

Rendering sees only the fonts of <fonts.conf> (DejaVu Sans), so the result does not depend on
the fonts a machine happens to have, and rendering twice gives the same bytes.
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import simboli  # noqa: E402
import tabelle  # noqa: E402
import travi  # noqa: E402
import vento  # noqa: E402

MANIFEST = "aree.txt"


class Picture:
    """One picture: its file in the image folder (PNG, BMP or the SVG drawing itself, by
    extension), its size and the function drawing it, or the name of another picture's
    drawing to render at this size."""

    def __init__(self, name, width, height, draw, drawing=None):
        self.name = name
        self.width = width
        self.height = height
        self.draw = draw
        self.drawing = drawing

    @property
    def stem(self):
        return os.path.splitext(self.name)[0]

    @property
    def source(self):
        return self.drawing or self.stem


def pictures(tables):
    """Every picture, in the order of the contact sheet. tables is the folder of the CSV
    sources of the shipped tables (None when only the names are needed)."""
    p = []
    for tipo, tapered in (("100", True), ("200", False)):
        p.append(Picture(f"elementi/{tipo}_l.bmp", 180, 120,
                         lambda t=tapered: travi.element_picture(180, 120, t)))
        p.append(Picture(f"elementi/{tipo}_t.bmp", 96, 64,
                         lambda t=tapered: travi.element_picture(96, 64, t)))
    for statico in (0, 1):
        p.append(Picture(f"travepiana_2d_{statico}.png", 600, 300,
                         lambda s=statico: travi.flat_scheme(s)))
    p.append(Picture("travepiana_3d.png", 600, 300, travi.flat_3d))
    p.append(Picture("travepiana_carichi.png", 720, 340, travi.flat_loads))
    for statico in (0, 1):
        p.append(Picture(f"traverastremata_2d_{statico}.png", 640, 300,
                         lambda s=statico: travi.tapered_scheme(s)))
    p.append(Picture("traverastremata_3d.png", 640, 300, travi.tapered_3d))
    p.append(Picture("traverastremata_carichi.png", 720, 340, travi.tapered_loads))
    p.append(Picture("kmod.png", tabelle.KMOD_WIDTH, tabelle.KMOD_HEIGHT,
                     lambda: tabelle.kmod_picture(tables)))
    p.append(Picture("kdef.png", tabelle.KDEF_WIDTH, tabelle.KDEF_HEIGHT,
                     lambda: tabelle.kdef_picture(tables)))
    p.append(Picture("vento_costa.png", vento.COAST_W, vento.COAST_H, vento.coast))
    for kind in "ABC":
        p.append(Picture(f"vento_topografia_{kind}.png", vento.TOPO_W, vento.TOPO_H,
                         lambda k=kind: vento.topography(k)))
    for kind in "ABCDEFGH":
        p.append(Picture(f"aero{kind}.bmp", vento.AERO_W, vento.AERO_H,
                         lambda k=kind: vento.building(k)))
    for name, size, colour, mark in simboli.LIGHTS:
        p.append(Picture(f"{name}.png", size, size,
                         lambda s=size, c=colour, m=mark: simboli.light(s, c, m)))
    p.append(Picture("avviso.png", 32, 32, simboli.warning))
    p.append(Picture("prodotto.png", 480, 200, simboli.product))
    p.append(Picture("icona/borvak.svg", 64, 64, simboli.program_icon))
    for size in simboli.ICON_SIZES:
        p.append(Picture(f"icona/borvak-{size}.png", size, size, None, drawing="icona/borvak"))
    for name in simboli.ICONS:
        p.append(Picture(f"icone/{name}.svg", 24, 24, lambda n=name: simboli.icon(n)))
        p.append(Picture(f"icone/{name}.png", 24, 24, None, drawing=f"icone/{name}"))
        p.append(Picture(f"icone/{name}@2x.png", 48, 48, None, drawing=f"icone/{name}"))
    for name in simboli.ICONS:
        p.append(Picture(f"icone/scuro/{name}.svg", 24, 24, lambda n=name: simboli.dark_icon(n)))
        p.append(Picture(f"icone/scuro/{name}.png", 24, 24, None, drawing=f"icone/scuro/{name}"))
        p.append(Picture(f"icone/scuro/{name}@2x.png", 48, 48, None,
                         drawing=f"icone/scuro/{name}"))
    return p


def write_svgs(folder, tables):
    for pic in pictures(tables):
        if pic.draw is None:
            continue
        svg = pic.draw()
        if (svg.width, svg.height) != (pic.width, pic.height):
            raise SystemExit(f"{pic.name}: disegno di {svg.width}x{svg.height}, "
                             f"atteso {pic.width}x{pic.height}")
        path = os.path.join(folder, pic.stem + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.svg())


def areas(svg_path):
    """The click areas of an SVG: (name, x, y, width, height) for every rect of class "area",
    named by its own data-area or by that of its group."""
    out = []

    def walk(node, group):
        name = node.get("data-area", group)
        if node.tag.endswith("rect") and node.get("class") == "area":
            out.append((name, int(float(node.get("x"))), int(float(node.get("y"))),
                        int(float(node.get("width"))), int(float(node.get("height")))))
        for child in node:
            walk(child, name)

    walk(ET.parse(svg_path).getroot(), None)
    return out


def render(svg_folder, img_folder, bmp_tool, fonts_conf):
    env = dict(os.environ, FONTCONFIG_FILE=os.path.abspath(fonts_conf))
    lines = ["# Aree cliccabili delle immagini, in pixel dell'immagine.",
             "# immagine area x y larghezza altezza"]
    with tempfile.TemporaryDirectory() as tmp:
        for pic in pictures(None):
            src = os.path.join(svg_folder, pic.source + ".svg")
            dst = os.path.join(img_folder, pic.name)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if dst.endswith(".svg"):
                with open(src, "rb") as f, open(dst, "wb") as g:
                    g.write(f.read())
                continue
            png = dst if dst.endswith(".png") else os.path.join(tmp, "immagine.png")
            subprocess.run(["rsvg-convert", "-w", str(pic.width), "-h", str(pic.height), "-o",
                            png, src], check=True, env=env)
            if dst.endswith(".bmp"):
                subprocess.run([bmp_tool, png, dst], check=True)
            if pic.drawing is None:
                for name, x, y, w, h in areas(src):
                    lines.append(f"{pic.name} {name} {x} {y} {w} {h}")
    with open(os.path.join(img_folder, MANIFEST), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) == 2 and argv[1] == "elenco":
        for pic in pictures(None):
            print(pic.name)
        print(MANIFEST)
    elif len(argv) == 4 and argv[1] == "svg":
        write_svgs(argv[2], argv[3])
    elif len(argv) == 6 and argv[1] == "immagini":
        render(*argv[2:])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
