"""Small pictures: the lights, the warning sign of the message window, the toolbar icons used
when the desktop's icon theme lacks them, the program icon and the product picture."""

from stile import (ACCENT, GREEN, INK, MUTED, PAPER, RED, TIMBER, TIMBER_SIDE, TIMBER_TOP,
                   YELLOW, Svg, fmt)

WHITE = "#ffffff"


def _tick(svg, cx, cy, r, colour=WHITE):
    k = r / 8
    svg.path(f"M {fmt(cx - 4 * k)} {fmt(cy + 0.2 * k)} L {fmt(cx - 1.2 * k)} {fmt(cy + 3 * k)} "
             f"L {fmt(cx + 4.2 * k)} {fmt(cy - 3 * k)}", stroke=colour,
             stroke_width=1.5)


def _bang(svg, cx, cy, r, colour=WHITE):
    """An exclamation mark drawn, not typeset."""
    k = r / 8
    svg.rect(cx - 1 * k, cy - 5 * k, 2 * k, 6.2 * k, fill=colour, stroke="none", rx=fmt(k))
    svg.circle(cx, cy + 3.6 * k, 1.15 * k, fill=colour, stroke="none")


def _cross(svg, cx, cy, r, colour=WHITE):
    k = r / 8
    svg.line(cx - 3 * k, cy - 3 * k, cx + 3 * k, cy + 3 * k, stroke=colour)
    svg.line(cx + 3 * k, cy - 3 * k, cx - 3 * k, cy + 3 * k, stroke=colour)


def _dots(svg, cx, cy, r, colour=INK):
    k = r / 8
    for dx in (-3.2, 0, 3.2):
        svg.circle(cx + dx * k, cy, 1.2 * k, fill=colour, stroke="none")


def light(size, colour, mark):
    """A round light of the given colour with a mark, so that it reads without the colour too:
    a tick for complete or verified, an exclamation mark for an error or missing data, a cross
    for a failed verification, three dots for a beam not yet calculated."""
    svg = Svg(size, size, background=None)
    c = size / 2
    r = size / 2 - 1.25
    svg.circle(c, c, r, fill=colour, stroke=INK)
    inner = r * 0.95
    {"tick": _tick, "bang": _bang, "cross": _cross,
     "dots": _dots}[mark](svg, c, c, inner, INK if colour == YELLOW else WHITE)
    return svg


LIGHTS = [
    # name, size, colour, mark
    ("luce_sezione_completa", 16, GREEN, "tick"),
    ("luce_sezione_errore", 16, RED, "bang"),
    ("luce_progetto_completo", 20, GREEN, "tick"),
    ("luce_progetto_incompleto", 20, YELLOW, "bang"),
    ("luce_trave_verde", 24, GREEN, "tick"),
    ("luce_trave_gialla", 24, YELLOW, "dots"),
    ("luce_trave_rossa", 24, RED, "cross"),
]


def warning(size=32):
    svg = Svg(size, size, background=None)
    k = size / 32
    svg.path(f"M {fmt(16 * k)} {fmt(2.5 * k)} L {fmt(30 * k)} {fmt(28.5 * k)} "
             f"L {fmt(2 * k)} {fmt(28.5 * k)} Z", fill=YELLOW, stroke=INK)
    _bang(svg, 16 * k, 18 * k, 10 * k, INK)
    return svg


# Toolbar icons, 24 px, for the freedesktop names the windows ask the icon theme for.

def _page(svg, fold=6):
    svg.path(f"M 5.75 2.75 H {fmt(18.25 - fold)} L 18.25 {fmt(2.75 + fold)} V 21.25 H 5.75 Z",
             fill=PAPER)
    svg.path(f"M {fmt(18.25 - fold)} 2.75 V {fmt(2.75 + fold)} H 18.25")


def _plus(svg, cx, cy, r, colour=ACCENT):
    svg.line(cx - r, cy, cx + r, cy, stroke=colour)
    svg.line(cx, cy - r, cx, cy + r, stroke=colour)


def _pencil(svg, x, y, length=13):
    """A pencil lying at 45 degrees, its point at (x, y)."""
    k = length / 13
    svg.path(f"M {fmt(x)} {fmt(y)} l {fmt(1 * k)} {fmt(-3.5 * k)} l {fmt(9 * k)} {fmt(-9 * k)} "
             f"l {fmt(2.5 * k)} {fmt(2.5 * k)} l {fmt(-9 * k)} {fmt(9 * k)} Z", fill=YELLOW)
    svg.line(x + 1 * k, y - 3.5 * k, x + 3.5 * k, y - 1 * k)


def _floppy(svg):
    svg.path("M 3.75 3.75 H 17.5 L 20.25 6.5 V 20.25 H 3.75 Z", fill=ACCENT)
    svg.rect(7.25, 3.75, 9, 5.5, fill=PAPER)
    svg.rect(6.75, 13, 10.5, 7.25, fill=PAPER)


def icon(name):
    svg = Svg(24, 24, background=None)
    if name == "document-new":
        _page(svg)
        _plus(svg, 12, 14, 3.5)
    elif name == "document-open":
        svg.path("M 2.75 6.25 V 19.25 H 18.75 V 8.75 H 11 L 9 6.25 Z", fill=TIMBER_TOP)
        svg.path("M 2.75 19.25 L 6 11.25 H 21.5 L 18.75 19.25 Z", fill=TIMBER)
    elif name == "document-save":
        _floppy(svg)
    elif name == "document-save-as":
        _floppy(svg)
        _pencil(svg, 10.5, 22, 12)
    elif name == "window-close":
        svg.line(6, 6, 18, 18, stroke=INK)
        svg.line(18, 6, 6, 18, stroke=INK)
    elif name == "list-add":
        _plus(svg, 12, 12, 7.5, colour=GREEN)
    elif name == "document-edit":
        _page(svg)
        _pencil(svg, 7, 20, 13)
    elif name == "edit-delete":
        svg.rect(4.25, 5.25, 15.5, 2.5, fill=MUTED)
        svg.rect(9.25, 2.75, 5.5, 2.5, fill=PAPER)
        svg.path("M 5.75 7.75 L 7 21.25 H 17 L 18.25 7.75", fill=PAPER)
        for x in (9.5, 12, 14.5):
            svg.line(x, 10.5, x, 18.5, stroke=RED)
    else:
        raise ValueError(name)
    return svg


class _Recoloured:
    """A drawing with some colours swapped, for the dark panels."""

    def __init__(self, svg, swaps):
        self.width, self.height = svg.width, svg.height
        self._svg, self._swaps = svg, swaps

    def svg(self):
        text = self._svg.svg()
        for old, new in self._swaps.items():
            text = text.replace(f'"{old}"', f'"{new}"')
        return text


# The archive editors show their buttons on a dark grey panel in the project mode: the icons
# there draw their outlines light and their paper dark.
DARK_INK = "#e3e8ee"
DARK_PAPER = "#4b5663"


def dark_icon(name):
    return _Recoloured(icon(name), {INK: DARK_INK, PAPER: DARK_PAPER})


ICONS = ["document-new", "document-open", "document-save", "document-save-as", "window-close",
         "list-add", "document-edit", "edit-delete"]


# The program icon: a tapered timber beam on two supports, on the program's blue.

def _emblem(svg):
    """The program's emblem in a 64-unit square."""
    svg.rect(2, 2, 60, 60, fill=ACCENT, stroke="none", rx="13")
    # The beam in oblique view: front face, top, end.
    front = [(10, 34), (50, 24), (50, 40), (10, 40)]
    top = [(10, 34), (50, 24), (56, 19), (16, 29)]
    end = [(50, 24), (56, 19), (56, 35), (50, 40)]
    svg.poly(top, fill=TIMBER_TOP, stroke=INK)
    svg.poly(end, fill=TIMBER_SIDE, stroke=INK)
    svg.poly(front, fill=TIMBER, stroke=INK)
    for x in (15, 45):
        svg.poly([(x, 40), (x - 5, 49), (x + 5, 49)], fill=WHITE, stroke="none")
    svg.rect(7, 50, 50, 2.5, fill=WHITE, stroke="none", rx="1")


def program_icon():
    svg = Svg(64, 64, background=None)
    _emblem(svg)
    return svg


def product():
    svg = Svg(480, 200)
    svg.open("g", transform="translate(28 36) scale(2)")
    _emblem(svg)
    svg.close("g")
    svg.text(182, 92, "Borvak", size=52, weight="bold", fill=INK)
    svg.rect(184, 106, 270, 2, fill=ACCENT, stroke="none")
    svg.text(184, 132, "Progetto e verifica di travi in legno", size=15, fill=INK)
    svg.text(184, 154, "NTC 2008 · EN 1995-1-1 · EN 1995-1-2", size=12, fill=MUTED)
    return svg


ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
