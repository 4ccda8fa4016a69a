"""The look every picture shares, and a small SVG writer.

One font (DejaVu Sans), one stroke width, the program's colours. Coordinates are image pixels:
every picture's viewBox equals its size, so what the SVG says is what the rendered file has.
"""

import math
from xml.sax.saxutils import escape, quoteattr

FONT = "DejaVu Sans"
STROKE = 1.5  # the one stroke width of every line drawn

# The program's colours.
INK = "#1f2a36"  # outlines, dimension lines, text
MUTED = "#5b6773"  # secondary text, hatching
PAPER = "#ffffff"  # background of the drawings
ACCENT = "#1c5d99"  # the letters that can be clicked, the program's blue
ACCENT_LIGHT = "#dbe7f3"
TIMBER = "#e9cf9f"  # the timber's face
TIMBER_SIDE = "#d4b27a"  # the timber's side in the 3D views
TIMBER_TOP = "#f3e2c0"  # the timber's top in the 3D views
LOAD = "#b03a2e"  # loads
WALL = "#c9ced4"  # walls and supports seen in the 3D views
GREEN = "#2e8b57"
YELLOW = "#e0a800"
RED = "#c0392b"
GRID = "#c4ccd4"  # table rules
BAND_A = "#ffffff"
BAND_B = "#eef3f8"
HEAD = "#dfe7ef"


def fmt(v):
    """A coordinate as SVG text: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(attrs):
    out = []
    for k, v in attrs.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append(f" {k}={quoteattr(str(v))}")
    return "".join(out)


class Svg:
    """An SVG document built element by element, in drawing order."""

    def __init__(self, width, height, background=PAPER):
        self.width = width
        self.height = height
        self.parts = []
        self.depth = 0
        if background:
            self.rect(0, 0, width, height, fill=background, stroke="none")

    def raw(self, text):
        self.parts.append("  " * (self.depth + 1) + text)

    def el(self, tag, **attrs):
        self.raw(f"<{tag}{_attrs(attrs)}/>")

    def open(self, tag, **attrs):
        self.raw(f"<{tag}{_attrs(attrs)}>")
        self.depth += 1

    def close(self, tag):
        self.depth -= 1
        self.raw(f"</{tag}>")

    # Shapes. Lines and outlines default to the ink colour and the one stroke width.
    def line(self, x1, y1, x2, y2, stroke=INK, **kw):
        self.el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke,
                stroke_width=kw.pop("stroke_width", STROKE), stroke_linecap="round", **kw)

    def rect(self, x, y, w, h, fill="none", stroke=INK, **kw):
        if stroke != "none":
            kw.setdefault("stroke_width", STROKE)
        self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h), fill=fill,
                stroke=stroke, **kw)

    def poly(self, pts, fill="none", stroke=INK, closed=True, **kw):
        d = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
        if stroke != "none":
            kw.setdefault("stroke_width", STROKE)
        self.el("polygon" if closed else "polyline", points=d, fill=fill, stroke=stroke,
                stroke_linejoin="round", **kw)

    def circle(self, cx, cy, r, fill="none", stroke=INK, **kw):
        if stroke != "none":
            kw.setdefault("stroke_width", STROKE)
        self.el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, stroke=stroke, **kw)

    def path(self, d, fill="none", stroke=INK, **kw):
        if stroke != "none":
            kw.setdefault("stroke_width", STROKE)
        self.el("path", d=d, fill=fill, stroke=stroke, stroke_linejoin="round",
                stroke_linecap="round", **kw)

    def text(self, x, y, s, size=12, anchor="start", fill=INK, weight=None, style=None, **kw):
        self.raw(f"<text{_attrs(dict(x=float(x), y=float(y), font_family=FONT, font_size=size, text_anchor=anchor, fill=fill, font_weight=weight, font_style=style, **kw))}>"
                 f"{escape(s)}</text>")

    def letter(self, name, x, y, label=None, size=15, anchor="middle", pad=4):
        """A letter that can be clicked: the text and, in the same group, the rectangle that
        the build exports as its click area. The rectangle is sized from DejaVu Sans metrics
        with a margin; a test renders the picture and checks the letter's pixels fall inside."""
        label = label if label is not None else name
        w = text_width(label, size, italic=True)
        if anchor == "middle":
            x0 = x - w / 2
        elif anchor == "end":
            x0 = x - w
        else:
            x0 = x
        top = y - size * 0.80
        bottom = y + size * 0.25
        self.open("g", data_area=name)
        self.rect(math.floor(x0 - pad), math.floor(top - pad),
                  math.ceil(w + 2 * pad + 1), math.ceil(bottom - top + 2 * pad), fill="none",
                  stroke="none", class_="area")
        self.text(x, y, label, size=size, anchor=anchor, fill=ACCENT, weight="bold",
                  style="italic")
        self.close("g")

    def area(self, name, x, y, w, h):
        """A click area that is not a letter (a band of a table, a position of a picture)."""
        self.rect(x, y, w, h, fill="none", stroke="none", class_="area", data_area=name)

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">')
        return "\n".join([head] + self.parts + ["</svg>", ""])


# Advance widths of DejaVu Sans, in thousandths of the font size, for the characters the
# pictures use; enough to size click areas and to fit text, not to typeset.
_WIDTHS = {
    " ": 318, "-": 361, ".": 318, ",": 318, ":": 337, "/": 337, "(": 390, ")": 390,
    "0": 636, "1": 636, "2": 636, "3": 636, "4": 636, "5": 636, "6": 636, "7": 636, "8": 636,
    "9": 636, "α": 659, "θ": 612, "–": 500, "°": 500,
}


def text_width(s, size, italic=False):
    total = 0
    for ch in s:
        if ch in _WIDTHS:
            total += _WIDTHS[ch]
        elif ch.isupper():
            total += 720
        elif ch in "ilj":
            total += 278
        elif ch in "mw":
            total += 900
        else:
            total += 610
    return total * size / 1000.0


# Drawing-office details.

def arrow_head(svg, x, y, angle, size=7, fill=INK):
    """A closed arrowhead whose point is at (x, y), pointing along angle (radians)."""
    a = angle + math.pi
    w = math.radians(16)
    p1 = (x + size * math.cos(a - w), y + size * math.sin(a - w))
    p2 = (x + size * math.cos(a + w), y + size * math.sin(a + w))
    svg.poly([(x, y), p1, p2], fill=fill, stroke="none")


def dimension(svg, x1, y1, x2, y2, offset, letter=None, text=None, ext_gap=3, ext_over=4,
              at=0.5):
    """An aligned dimension between the points (x1, y1) and (x2, y2): extension lines starting
    a small gap off the object and running a little past the dimension line, the dimension line
    offset perpendicular to the measured points (positive to the left of the direction 1→2),
    closed arrowheads on the extension lines, and the clickable letter (or a plain text)
    above the line, centred unless at gives another place along it (0 to 1)."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = uy, -ux  # left normal in screen coordinates (y down)
    s = 1 if offset >= 0 else -1
    a1 = (x1 + nx * offset, y1 + ny * offset)
    a2 = (x2 + nx * offset, y2 + ny * offset)
    for (px, py), (qx, qy) in (((x1, y1), a1), ((x2, y2), a2)):
        svg.line(px + nx * ext_gap * s, py + ny * ext_gap * s, qx + nx * ext_over * s,
                 qy + ny * ext_over * s)
    svg.line(*a1, *a2)
    angle = math.atan2(dy, dx)
    arrow_head(svg, *a1, angle + math.pi)
    arrow_head(svg, *a2, angle)
    mx, my = a1[0] + (a2[0] - a1[0]) * at, a1[1] + (a2[1] - a1[1]) * at
    if abs(ux) < 0.3:
        # Beside a vertical dimension line, on its outer side, read upright.
        out = 1 if nx * s > 0 else -1
        anchor = "start" if out > 0 else "end"
        lx, ly = mx + out * 6, my + 5
    else:
        # Above the dimension line and along it, as a drawing office writes it.
        anchor = "middle"
        up = 1 if ny < 0 else -1
        lx, ly = mx + nx * 5 * up, my + ny * 5 * up
    if letter:
        svg.letter(letter, lx, ly, anchor=anchor)
    elif text:
        turn = math.degrees(math.atan2(dy, dx))
        if turn > 90:
            turn -= 180
        elif turn < -90:
            turn += 180
        rotate = f"rotate({fmt(turn)} {fmt(lx)} {fmt(ly)})" if abs(turn) > 1 and \
            abs(ux) >= 0.3 else None
        svg.text(lx, ly, text, size=11, anchor=anchor, transform=rotate)


def hatch_ground(svg, x1, x2, y, depth=7, step=6):
    """A ground line with the short oblique strokes of a fixed surface below it."""
    svg.line(x1, y, x2, y)
    x = x1 + 2
    while x < x2:
        svg.line(x, y, x - depth * 0.8, y + depth, stroke=MUTED)
        x += step


def pin_support(svg, x, y, size=14):
    """A pinned support (appoggio): a triangle under the point (x, y) on hatched ground."""
    svg.poly([(x, y), (x - size * 0.7, y + size), (x + size * 0.7, y + size)], fill=PAPER)
    hatch_ground(svg, x - size, x + size, y + size)


def roller_support(svg, x, y, size=14):
    """A roller support (carrello): the triangle on two rollers, then the hatched ground."""
    svg.poly([(x, y), (x - size * 0.7, y + size * 0.8), (x + size * 0.7, y + size * 0.8)],
             fill=PAPER)
    r = size * 0.16
    for cx in (x - size * 0.35, x + size * 0.35):
        svg.circle(cx, y + size * 0.8 + r, r, fill=PAPER)
    hatch_ground(svg, x - size, x + size, y + size * 0.8 + 2 * r)
