"""The wind window's pictures: the distance from the coast, the three hill situations of the
topography coefficient and the eight building types of the pressure coefficients."""

from stile import (ACCENT, INK, MUTED, PAPER, TIMBER, WALL, Svg, arrow_head, dimension,
                   hatch_ground)

SEA = "#9cc3e4"
SEA_DARK = "#5b8fbf"
LAND = "#cfe0b4"
LAND_DARK = "#9db67b"
ROOF = "#b5523b"

# The coast picture: five positions side by side, POSITION px each, so that a click at x
# chooses the position x div POSITION.
POSITION = 75
COAST_W, COAST_H = 5 * POSITION, 150
COAST_LABELS = [("A", "2 – 0,5 km", "in mare"), ("B", "0,5 – 0 km", "in mare"),
                ("C", "0 – 10 km", "dalla costa"), ("D", "10 – 40 km", "dalla costa"),
                ("E", "oltre 40 km", "dalla costa")]


def _house(svg, x, ybase, w=18, h=12):
    """A small house standing on (x, ybase)."""
    svg.rect(x - w / 2, ybase - h, w, h, fill=PAPER)
    svg.poly([(x - w / 2 - 2, ybase - h), (x, ybase - h - 9), (x + w / 2 + 2, ybase - h)],
             fill=ROOF)


def coast():
    svg = Svg(COAST_W, COAST_H)
    ground = 104
    # The sea in A and B, the land from the coast on, rising inland.
    svg.rect(0, ground, 2 * POSITION, COAST_H - ground, fill=SEA, stroke="none")
    svg.poly([(2 * POSITION, COAST_H), (2 * POSITION, ground + 6),
              (2 * POSITION + 8, ground - 2), (3 * POSITION, ground - 4),
              (4 * POSITION, ground - 8), (5 * POSITION, ground - 16),
              (5 * POSITION, COAST_H)], fill=LAND, stroke=LAND_DARK)
    for x in range(10, 2 * POSITION - 12, 22):
        svg.path(f"M {x} {ground + 12} q 5 -4 10 0", stroke=SEA_DARK)
    for i, (letter, distance, where) in enumerate(COAST_LABELS):
        x0 = i * POSITION
        if i:
            bottom = 66 if i == 2 else COAST_H - 4
            svg.line(x0, 8, x0, bottom, stroke=MUTED, stroke_dasharray="3 3")
        svg.text(x0 + POSITION / 2, 26, letter, size=16, anchor="middle", weight="bold",
                 fill=ACCENT)
        svg.text(x0 + POSITION / 2, 44, distance, size=10, anchor="middle")
        svg.text(x0 + POSITION / 2, 57, where, size=10, anchor="middle", fill=MUTED)
        svg.area(letter, x0, 0, POSITION, COAST_H)
    _house(svg, 3 * POSITION - 20, ground - 3)
    _house(svg, 4 * POSITION - 28, ground - 6)
    _house(svg, 5 * POSITION - 30, ground - 13)
    # The coast: the boundary between B and C.
    svg.line(2 * POSITION, ground - 18, 2 * POSITION, ground + 6)
    svg.text(2 * POSITION, ground - 24, "costa", size=10, anchor="middle", fill=INK)
    return svg


# Topography: a hill of height H and horizontal length D; A the building on the crest, B on
# the plateau at the distance x from the crest, C on the slope at the height h.

TOPO_W, TOPO_H = 220, 140


def topography(kind):
    svg = Svg(TOPO_W, TOPO_H)
    base, top = 112, 52
    x_foot, x_crest = 30, 120
    if kind == "A":
        outline = [(6, base), (x_foot, base), (x_crest, top), (x_crest + 20, top),
                   (TOPO_W - 14, base), (TOPO_W - 6, base)]
        building = (x_crest + 10, top)
    elif kind == "B":
        outline = [(6, base), (x_foot, base), (x_crest, top), (TOPO_W - 6, top)]
        building = (x_crest + 60, top)
    else:
        outline = [(6, base), (x_foot, base), (x_crest, top), (TOPO_W - 6, top)]
        building = (x_foot + 0.55 * (x_crest - x_foot), base - 0.55 * (base - top))
    svg.poly(outline + [(TOPO_W - 6, TOPO_H - 4), (6, TOPO_H - 4)], fill=LAND,
             stroke="none")
    svg.poly(outline, closed=False, stroke=INK)
    bx, by = building
    _house(svg, bx, by + 1)
    svg.text(10, 20, f"Tipo {kind}", size=12, weight="bold", fill=ACCENT)
    dimension(svg, x_foot, base, x_crest, base, -16, text="D")
    dimension(svg, x_foot - 12, base, x_foot - 12, top, 0.001, text="H", ext_gap=0,
              ext_over=0)
    svg.line(x_foot - 16, top, x_crest - 4, top, stroke=MUTED, stroke_dasharray="3 3")
    if kind == "B":
        dimension(svg, x_crest, top - 12, bx, top - 12, 8, text="x")
    if kind == "C":
        dimension(svg, bx + 22, base, bx + 22, by, -0.001, text="h", ext_gap=0, ext_over=0)
        svg.line(bx, by, bx + 26, by, stroke=MUTED, stroke_dasharray="3 3")
    return svg


# Building types: a cross-section of a gabled building (A to E) or of a canopy (F to H), the
# wind blowing from the left. Openings are gaps in the walls.

AERO_W, AERO_H = 200, 130
AERO_TITLES = {"A": "Stagna", "B": "Non stagna", "C": "Aperta a sx", "D": "Aperta a dx",
               "E": "Aperta a sx e dx", "F": "Pensilina a 1 spiovente",
               "G": "Pensilina a 2 spioventi, displuvio",
               "H": "Pensilina a 2 spioventi, impluvio"}


def _wind(svg, x, y):
    for dy in (-12, 0, 12):
        svg.line(x, y + dy, x + 24, y + dy, stroke=ACCENT)
        arrow_head(svg, x + 28, y + dy, 0, size=6, fill=ACCENT)


def _wall(svg, x, y_top, y_bottom, gaps):
    """A wall from y_top to y_bottom with the gaps (pairs of fractions from the top) left
    open."""
    edges = [0.0] + [v for g in gaps for v in g] + [1.0]
    h = y_bottom - y_top
    for a, b in zip(edges[0::2], edges[1::2]):
        if b > a:
            svg.rect(x - 3, y_top + a * h, 6, (b - a) * h, fill=WALL)


def _under(pts, x):
    """The height of the polyline pts at x."""
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        if x1 <= x <= x2:
            return y1 + (y2 - y1) * (x - x1) / (x2 - x1)
    raise ValueError(x)


def _roof(svg, pts, t=5):
    """A roof of thickness t along the polyline pts (its underside)."""
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        svg.poly([(x1, y1), (x2, y2), (x2, y2 - t), (x1, y1 - t)], fill=ROOF)


def building(kind):
    svg = Svg(AERO_W, AERO_H)
    ground = 112
    hatch_ground(svg, 40, 190, ground)
    _wind(svg, 8, 74)
    left, right, eaves, ridge = 62, 172, 66, 34
    mid = (left + right) / 2
    if kind in "ABCDE":
        big_gap = [(0.18, 0.92)]
        small = [(0.30, 0.42), (0.62, 0.74)]
        gaps = {"A": ([], []), "B": (small, small), "C": (big_gap, []),
                "D": ([], big_gap), "E": (big_gap, big_gap)}[kind]
        svg.rect(left, eaves, right - left, ground - eaves, fill="#f4f6f8", stroke="none")
        _wall(svg, left, eaves, ground, gaps[0])
        _wall(svg, right, eaves, ground, gaps[1])
        _roof(svg, [(left - 8, eaves + 4), (mid, ridge), (right + 8, eaves + 4)])
    else:
        if kind == "F":
            roof = [(left - 12, eaves - 2), (right + 12, eaves + 16)]
            posts = (left, mid, right)
        elif kind == "G":
            roof = [(left - 12, eaves + 12), (mid, ridge + 12), (right + 12, eaves + 12)]
            posts = (left, right)
        else:
            roof = [(left - 12, ridge + 14), (mid, eaves + 6), (right + 12, ridge + 14)]
            posts = (left, mid, right)
        # Posts from the ground up to the underside of the roof.
        for x in posts:
            top = _under(roof, x)
            svg.rect(x - 3, top, 6, ground - top, fill=TIMBER)
        _roof(svg, roof)
    svg.text(8, 18, kind, size=14, weight="bold", fill=ACCENT)
    svg.text(26, 18, AERO_TITLES[kind], size=10, fill=MUTED)
    return svg

