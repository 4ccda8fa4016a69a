"""The beam pictures: the element pictures, the dimensioned schemes with their clickable
letters, the three-dimensional views and the pictures that explain the load inputs."""

import math

from stile import (ACCENT, INK, LOAD, MUTED, TIMBER, TIMBER_SIDE, TIMBER_TOP, WALL, Svg,
                   arrow_head, dimension, fmt, pin_support, roller_support)

# Oblique projection of the 3D views: the beam's width drawn up and to the right.
_DEPTH_ANGLE = math.radians(32)


def _depth(d):
    return d * math.cos(_DEPTH_ANGLE), -d * math.sin(_DEPTH_ANGLE)


def _prism(svg, front, depth, top_idx=(0, 1), fill_front=TIMBER):
    """A prism in oblique view: the front face (a polygon listed clockwise from its top left
    corner), pushed back by depth; the top face along the edge top_idx and the right end face
    along the polygon's right edge are drawn."""
    ox, oy = _depth(depth)
    back = [(x + ox, y + oy) for x, y in front]
    i, j = top_idx
    svg.poly([front[i], front[j], back[j], back[i]], fill=TIMBER_TOP)
    # The right end: the edge from the top right corner downwards.
    svg.poly([front[j], front[j + 1], back[j + 1], back[j]], fill=TIMBER_SIDE)
    svg.poly(front, fill=fill_front)


def _pier(svg, x, y, w, h, depth):
    """A masonry pier under a beam end, in oblique view."""
    front = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    ox, oy = _depth(depth)
    svg.poly([front[0], front[1], (front[1][0] + ox, front[1][1] + oy),
              (front[0][0] + ox, front[0][1] + oy)], fill="#dde1e6")
    svg.poly([front[1], front[2], (front[2][0] + ox, front[2][1] + oy),
              (front[1][0] + ox, front[1][1] + oy)], fill="#b7bec6")
    svg.poly(front, fill=WALL)


def beam_3d(svg, x0, x1, ybot, h1, h2, depth, pier_w, pier_h, lamella=None):
    """A beam on two piers in oblique view; h1 and h2 are the depths at the two ends. With
    lamella, the glued laminations show on the front face, that far apart, parallel to the
    bottom edge and cut by the sloped top."""
    _pier(svg, x0, ybot, pier_w, pier_h, depth)
    _pier(svg, x1 - pier_w, ybot, pier_w, pier_h, depth)
    front = [(x0, ybot - h1), (x1, ybot - h2), (x1, ybot), (x0, ybot)]
    _prism(svg, front, depth)
    if lamella:
        y = ybot - lamella
        while y > ybot - max(h1, h2) + 3:
            # The top edge is at ybot - h1 at x0 and ybot - h2 at x1.
            height = ybot - y
            start = x0 if height < h1 - 3 else x0 + (height - h1 + 3) / (h2 - h1) * (x1 - x0)
            svg.line(start, y, x1, y, stroke=TIMBER_SIDE)
            if height < h2 - 3:
                ox, oy = _depth(depth)
                svg.line(x1, y, x1 + ox, y + oy, stroke="#bf9a5f")
            y -= lamella
        svg.poly(front, fill="none")
        ox, oy = _depth(depth)
        svg.poly([(x1, ybot - h2), (x1, ybot), (x1 + ox, ybot + oy), (x1 + ox, ybot - h2 + oy)],
                 fill="none")


# Element pictures: the chooser's large ones and the list's rows.

def element_picture(w, h, tapered):
    svg = Svg(w, h)
    m = w * 0.1
    x0, x1 = m, w - m - w * 0.14
    ybot = h * 0.62
    h1 = h * 0.16
    h2 = h * 0.34 if tapered else h1
    beam_3d(svg, x0, x1, ybot, h1, h2, w * 0.14, w * 0.06, h * 0.2,
            lamella=6 if w >= 150 else None)
    return svg


# The dimensioned schemes.

def _caption(svg, title, subtitle):
    svg.text(16, 24, title, size=13, weight="bold")
    svg.text(16, 42, subtitle, size=11, fill=MUTED)


def _supports(svg, statico, xa, xb, y):
    """Support 1 at xa and support 2 at xb: scheme 0 is pin then roller ("appoggio -
    carrello"), scheme 1 roller then pin ("carrello - appoggio")."""
    first, second = (pin_support, roller_support) if statico == 0 else (roller_support,
                                                                         pin_support)
    first(svg, xa, y, size=17)
    second(svg, xb, y, size=17)
    for x, n in ((xa, "1"), (xb, "2")):
        svg.text(x, y + 39, n, size=11, anchor="middle", fill=MUTED)


def _bearings(svg, x0, x1, ybot, lw):
    """The bearing plates under the two ends; returns the centres of the supports."""
    for x in (x0, x1 - lw):
        svg.rect(x, ybot, lw, 5, fill=WALL)
    return x0 + lw / 2, x1 - lw / 2


SCHEME_NAMES = {0: "appoggio - carrello", 1: "carrello - appoggio"}


def flat_scheme(statico):
    svg = Svg(600, 300)
    _caption(svg, "Trave piana", "Schema statico: " + SCHEME_NAMES[statico])
    x0, x1, ytop, hpx, lw = 60, 400, 110, 40, 34
    ybot = ytop + hpx
    svg.rect(x0, ytop, x1 - x0, hpx, fill=TIMBER)
    xa, xb = _bearings(svg, x0, x1, ybot, lw)
    _supports(svg, statico, xa, xb, ybot + 5)
    dimension(svg, x0, ybot + 5, x0 + lw, ybot + 5, -66, letter="L1")
    dimension(svg, x1 - lw, ybot + 5, x1, ybot + 5, -66, letter="L2")
    dimension(svg, x0, ybot + 5, x1, ybot + 5, -104, letter="L")
    svg.text((x0 + x1) / 2, ytop - 14, "Prospetto", size=11, anchor="middle", fill=MUTED)
    # The cross-section beside the elevation, at the same depth.
    sx, bpx = 480, 30
    svg.rect(sx, ytop, bpx, hpx, fill=TIMBER)
    svg.text(sx + bpx / 2, ytop - 14, "Sezione", size=11, anchor="middle", fill=MUTED)
    dimension(svg, sx + bpx, ytop, sx + bpx, ybot, 22, letter="h")
    dimension(svg, sx, ybot, sx + bpx, ybot, -28, letter="B")
    return svg


def tapered_scheme(statico):
    svg = Svg(640, 300)
    _caption(svg, "Trave a semplice rastremazione", "Schema statico: " + SCHEME_NAMES[statico])
    x0, x1, ybot, h1, h2, lw = 70, 400, 170, 34, 78, 34
    top1, top2 = (x0, ybot - h1), (x1, ybot - h2)
    svg.poly([top1, top2, (x1, ybot), (x0, ybot)], fill=TIMBER)
    xa, xb = _bearings(svg, x0, x1, ybot, lw)
    _supports(svg, statico, xa, xb, ybot + 5)
    dimension(svg, x0, ybot + 5, x0 + lw, ybot + 5, -66, letter="L1")
    dimension(svg, x1 - lw, ybot + 5, x1, ybot + 5, -66, letter="L2")
    dimension(svg, x0, ybot + 5, x1, ybot + 5, -104, letter="L")
    dimension(svg, x0, ybot, x0, ybot - h1, 22, letter="h1")
    dimension(svg, x1, ybot - h2, x1, ybot, 22, letter="h2")
    # The slope, marked at both ends against a horizontal reference line.
    alfa = math.atan2(h2 - h1, x1 - x0)
    r = 70
    ca, sa = math.cos(alfa), math.sin(alfa)
    svg.line(top1[0], top1[1], top1[0] + r + 10, top1[1], stroke=MUTED,
             stroke_dasharray="5 3")
    svg.path(f"M {fmt(top1[0] + r)} {fmt(top1[1])} A {r} {r} 0 0 0 "
             f"{fmt(top1[0] + r * ca)} {fmt(top1[1] - r * sa)}")
    svg.letter("alfa", top1[0] + r * ca + 10, top1[1] - r * sa - 8, label="α")
    svg.line(top2[0], top2[1], top2[0] - r - 10, top2[1], stroke=MUTED,
             stroke_dasharray="5 3")
    svg.path(f"M {fmt(top2[0] - r)} {fmt(top2[1])} A {r} {r} 0 0 1 "
             f"{fmt(top2[0] - r * ca)} {fmt(top2[1] + r * sa)}")
    svg.letter("alfa", top2[0] - r / 2, top2[1] - 8, label="α")
    svg.text((x0 + x1) / 2, ybot - h2 - 16, "Prospetto", size=11, anchor="middle", fill=MUTED)
    # The two end sections.
    bpx = 30
    for n, (sx, hpx) in enumerate(((468, h1), (560, h2)), start=1):
        svg.rect(sx, ybot - hpx, bpx, hpx, fill=TIMBER)
        svg.text(sx + bpx / 2, ybot - h2 - 16, f"Sezione {n}", size=11, anchor="middle",
                 fill=MUTED)
        dimension(svg, sx, ybot, sx + bpx, ybot, -28, letter="B")
    return svg


def flat_3d():
    svg = Svg(600, 300)
    _caption(svg, "Trave piana", "Vista tridimensionale")
    beam_3d(svg, 70, 470, 190, 44, 44, 70, 44, 70, lamella=9)
    return svg


def tapered_3d():
    svg = Svg(640, 300)
    _caption(svg, "Trave a semplice rastremazione", "Vista tridimensionale")
    beam_3d(svg, 70, 500, 200, 40, 100, 70, 44, 70, lamella=9)
    return svg


# The pictures explaining the load inputs: the global system SYS0 of the beam, a load system
# SYS1 given by its origin (Ox, Oy) and rotation αxy, a distributed load from "Z inizio" to
# "Z fine" with the intensity K0 + K1·z, and the direction θ measured from the x axis of SYS1.

def _axes(svg, x, y, rot, name, length=44, colour=INK):
    c, s = math.cos(rot), math.sin(rot)
    ex, ey = x + length * c, y - length * s
    svg.line(x, y, ex, ey, stroke=colour)
    arrow_head(svg, ex, ey, math.atan2(ey - y, ex - x), fill=colour)
    fx, fy = x - length * 0.75 * s, y - length * 0.75 * c
    svg.line(x, y, fx, fy, stroke=colour)
    arrow_head(svg, fx, fy, math.atan2(fy - y, fx - x), fill=colour)
    svg.text(ex + 6 * c, ey - 6 * s + 4, "x", size=12, fill=colour, style="italic")
    svg.text(fx - 12, fy + 4, "y", size=12, fill=colour, style="italic")
    svg.circle(x, y, 2.5, fill=colour, stroke="none")
    svg.text(x - 8, y + 16, name, size=11, anchor="end", fill=colour, weight="bold")


def _load_picture(title, tapered):
    svg = Svg(720, 340)
    _caption(svg, title, "Dati dei carichi: sistema di riferimento, posizione e direzione")
    x0, x1, ybot = 90, 670, 310 if tapered else 306
    h1, h2 = (36, 92) if tapered else (34, 34)
    svg.poly([(x0, ybot - h1), (x1, ybot - h2), (x1, ybot), (x0, ybot)], fill=TIMBER)
    _axes(svg, x0, ybot, 0.0, "SYS0", colour=INK)
    # SYS1: the upper edge of the tapered beam, a raised inclined system over the flat one.
    if tapered:
        ox, oy = x0, ybot - h1
        rot = math.atan2(h2 - h1, x1 - x0)
    else:
        ox, oy = x0 + 70, 170
        rot = math.radians(10)
    c, s = math.cos(rot), math.sin(rot)
    svg.line(ox, oy, ox + 560 * c, oy - 560 * s, stroke=MUTED, stroke_dasharray="6 3")
    _axes(svg, ox, oy, rot, "SYS1", colour=ACCENT)
    # Ox and Oy, the origin of SYS1 in SYS0; αxy, its rotation.
    if not tapered:
        svg.line(x0, ybot - h1 - 3, x0, oy - 18, stroke=MUTED, stroke_dasharray="3 3")
        dimension(svg, x0, oy - 14, ox, oy - 14, 0.001, text="Ox", ext_gap=0, ext_over=0)
        dimension(svg, x0 - 30, ybot, x0 - 30, oy, 0.001, text="Oy", ext_gap=0, ext_over=0)
        svg.line(x0 - 34, oy, ox - 4, oy, stroke=MUTED, stroke_dasharray="3 3")
    else:
        svg.text(x1, 70, "SYS1 sul bordo superiore: Ox = 0, Oy = h1, αxy = α", size=11,
                 anchor="end", fill=ACCENT)
    r = 70
    svg.line(ox, oy, ox + r + 6, oy, stroke=MUTED, stroke_dasharray="3 3")
    svg.path(f"M {fmt(ox + r)} {fmt(oy)} A {r} {r} 0 0 0 {fmt(ox + r * c)} "
             f"{fmt(oy - r * s)}", stroke=ACCENT)
    svg.text(ox + r + 10, oy + 4, "αxy", size=11, fill=ACCENT)
    # The distributed load along SYS1's x axis, at the direction θ.
    zi, zf, k0, k1 = 140, 330, 20, 0.12
    theta = math.radians(80)
    dx, dy = math.cos(rot + theta), -math.sin(rot + theta)

    def on_axis(z):
        return ox + z * c, oy - z * s

    tops = []
    n = 9
    for i in range(n + 1):
        z = zi + (zf - zi) * i / n
        bx, by = on_axis(z)
        q = k0 + k1 * (z - zi)
        tx, ty = bx + dx * q, by + dy * q
        tops.append((tx, ty))
        svg.line(tx, ty, bx + dx * 3, by + dy * 3, stroke=LOAD)
        arrow_head(svg, bx, by, math.atan2(-dy, -dx), size=6, fill=LOAD)
    svg.poly(tops, closed=False, stroke=LOAD)
    bf = on_axis(zf)
    svg.text(tops[0][0] - 6, tops[0][1] + 4, "K0", size=11, anchor="end", fill=LOAD)
    svg.text(tops[-1][0] - 8, tops[-1][1] - 6, "K0 + K1·(Z fine − Z inizio)", size=11,
             anchor="end", fill=LOAD)
    # θ at the end of the load, from the x axis of SYS1 to the line of action.
    r = 26
    svg.path(f"M {fmt(bf[0] + r * c)} {fmt(bf[1] - r * s)} A {r} {r} 0 0 0 "
             f"{fmt(bf[0] + r * dx)} {fmt(bf[1] + r * dy)}", stroke=LOAD)
    svg.text(bf[0] + 24, bf[1] - 20, "θ", size=12, fill=LOAD)
    # A concentrated load F ("Modulo") at "Z applicazione", at the same direction.
    za = 430
    ax, ay = on_axis(za)
    svg.line(ax + dx * 56, ay + dy * 56, ax + dx * 3, ay + dy * 3, stroke=LOAD)
    arrow_head(svg, ax, ay, math.atan2(-dy, -dx), size=8, fill=LOAD)
    svg.text(ax + dx * 56 + 6, ay + dy * 56 + 4, "F (Modulo)", size=11, fill=LOAD)
    # Z inizio, Z fine and Z applicazione, measured along SYS1's x axis from its origin.
    offsets = (74, 100, 126) if tapered else (-34, -60, -86)
    for z, name, off, at in zip((zi, zf, za), ("Z inizio", "Z fine", "Z applicazione"),
                                offsets, (0.5, 0.6, 0.85)):
        px, py = on_axis(z)
        dimension(svg, ox, oy, px, py, off, text=name, at=at)
    return svg


def flat_loads():
    return _load_picture("Trave piana", tapered=False)


def tapered_loads():
    return _load_picture("Trave a semplice rastremazione", tapered=True)

