#!/usr/bin/env python3
"""Draws the level maps of the five pack themes as SVG: four pieces per theme (the tall map
picture, top piece first), three art elements per theme and their mini pictures.

    python3 data/art/maps/make_maps.py        (writes the SVGs beside this file)

layout.json holds, per theme, the joints of the trail (x from the left, y from the bottom of
the 1080 x 7680 map; handle dx, dy) and the places of the art elements. The game builds its
level path from the same numbers (src/map/MapThemes.cpp; a test keeps the two in step), so
the trail drawn here is the one the level buttons stand on. Scenery keeps clear of the trail
and of the art places. The same seed always draws the same maps.
"""

import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 1080, 7680
PIECE_H = 1920
PIECES = 4
TRAIL_CLEAR = 150   # scenery keeps this far from the trail's middle line
ART_CLEAR = 190     # and this far from an art element's middle


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


# --- trail geometry ------------------------------------------------------------------------

def control_points(joints):
    pts = []
    for k, (x, y, hx, hy) in enumerate(joints):
        if k > 0:
            pts.append((x - hx, y - hy))
        pts.append((x, y))
        if k < len(joints) - 1:
            pts.append((x + hx, y + hy))
    return pts


def bez(p0, p1, p2, p3, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
            u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])


def samples(pts, n=48):
    out = []
    for c in range((len(pts) - 1) // 3):
        p = pts[3 * c:3 * c + 4]
        out.extend(bez(*p, i / n) for i in range(n))
    out.append(pts[-1])
    return out


def sy(y):
    """Map y (from the bottom) to SVG y (from the top)."""
    return H - y


def trail_d(pts):
    d = "M%s %s" % (f(pts[0][0]), f(sy(pts[0][1])))
    for c in range((len(pts) - 1) // 3):
        a, b, e = pts[3 * c + 1], pts[3 * c + 2], pts[3 * c + 3]
        d += " C%s %s %s %s %s %s" % (f(a[0]), f(sy(a[1])), f(b[0]), f(sy(b[1])), f(e[0]), f(sy(e[1])))
    return d


class Clearance:
    def __init__(self, trail, arts):
        self.trail = trail[::2]
        self.arts = arts

    def trail_distance(self, x, y):
        return min(math.hypot(x - p[0], y - p[1]) for p in self.trail)

    def free(self, x, y, r, trail_clear=TRAIL_CLEAR):
        if self.trail_distance(x, y) < trail_clear + r:
            return False
        return all(math.hypot(x - a[0], y - a[1]) >= ART_CLEAR + r for a in self.arts)


# --- drawing helpers (coordinates are map coordinates, y up) -------------------------------

def ellipse(x, y, rx, ry, fill, opacity=1.0, extra=""):
    op = "" if opacity >= 1 else ' opacity="%s"' % f(opacity)
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (f(x), f(sy(y)), f(rx), f(ry), fill, op, extra)


def circle(x, y, r, fill, opacity=1.0, extra=""):
    op = "" if opacity >= 1 else ' opacity="%s"' % f(opacity)
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (f(x), f(sy(y)), f(r), fill, op, extra)


def poly(points, fill, extra=""):
    return '<path d="M%s Z" fill="%s"%s/>' % (" L".join("%s %s" % (f(px), f(sy(py))) for px, py in points), fill, extra)


def shadow(x, y, rx, ry=None, opacity=0.18):
    return ellipse(x, y, rx, ry if ry else rx * 0.32, "#1E2A10", opacity)


def blob(x, y, r, rnd, n=9, wobble=0.18):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rnd.uniform(-wobble, wobble))
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a) * 0.62))
    # a closed smooth curve through the points (Catmull-Rom as cubic pieces)
    d = "M%s %s" % (f(pts[0][0]), f(sy(pts[0][1])))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(sy(c1[1])), f(c2[0]), f(sy(c2[1])), f(p2[0]), f(sy(p2[1])))
    return d + " Z"


# --- scenery --------------------------------------------------------------------------------

def round_tree(x, y, s, rnd, pal):
    leaf, light, dark, trunk = pal["leaf"], pal["leaf_light"], pal["leaf_dark"], pal["trunk"]
    g = [shadow(x + 6 * s, y - 4 * s, 62 * s, 20 * s, 0.22)]
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
             % (f(x - 10 * s), f(sy(y + 60 * s)), f(20 * s), f(64 * s), f(8 * s), trunk))
    top = y + 100 * s
    for dx, dy, r in ((-34, -10, 44), (34, -8, 42), (0, 22, 52), (-18, -30, 38), (20, -32, 36)):
        g.append(circle(x + dx * s, top + dy * s, r * s, dark))
    for dx, dy, r in ((-30, -4, 38), (30, -2, 36), (0, 26, 46), (-14, -24, 32), (18, -26, 30)):
        g.append(circle(x + dx * s, top + dy * s, r * s, leaf))
    g.append(circle(x - 16 * s, top + 36 * s, 20 * s, light, 0.9))
    g.append(circle(x - 38 * s, top + 6 * s, 14 * s, light, 0.8))
    g.append(circle(x + 14 * s, top + 12 * s, 12 * s, light, 0.6))
    if pal.get("fruit") and rnd.random() < 0.5:
        for dx, dy in ((-20, 8), (22, 18), (6, -14)):
            g.append(circle(x + dx * s, top + dy * s, 6 * s, pal["fruit"]))
    return "".join(g)


def pine_tree(x, y, s, rnd, pal, snow=False):
    leaf, light, dark, trunk = pal["pine"], pal["pine_light"], pal["pine_dark"], pal["trunk"]
    g = [shadow(x + 8 * s, y - 4 * s, 50 * s, 16 * s, 0.24)]
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
             % (f(x - 9 * s), f(sy(y + 34 * s)), f(18 * s), f(40 * s), f(6 * s), trunk))
    layers = ((26, 58, 96), (70, 48, 80), (108, 36, 64))
    for base, half, height in layers:
        b = y + base * s
        g.append(poly([(x - half * s, b), (x + half * s, b), (x, b + height * s)], dark,
                      ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (dark, f(10 * s))))
        g.append(poly([(x - half * s * 0.92, b + 6 * s), (x + half * s * 0.1, b + 6 * s), (x, b + height * s * 0.96)],
                      leaf, ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (leaf, f(6 * s))))
        g.append(poly([(x - half * s * 0.62, b + 14 * s), (x - half * s * 0.3, b + 14 * s), (x - 2 * s, b + height * s * 0.8)],
                      light, ' opacity="0.55"'))
        if snow:
            c = b + height * s
            g.append(poly([(x - half * 0.42 * s, c - height * 0.42 * s), (x, c), (x + half * 0.42 * s, c - height * 0.42 * s),
                           (x + half * 0.2 * s, c - height * 0.34 * s), (x, c - height * 0.4 * s),
                           (x - half * 0.2 * s, c - height * 0.32 * s)], "#FFFFFF",
                          ' stroke="#FFFFFF" stroke-width="%s" stroke-linejoin="round"' % f(4 * s)))
            g.append(ellipse(x, b + 2 * s, half * 0.8 * s, 7 * s, "#FFFFFF", 0.9))
    return "".join(g)


def bush(x, y, s, rnd, pal):
    g = [shadow(x, y - 2 * s, 46 * s, 14 * s, 0.2)]
    for dx, dy, r in ((-24, 12, 26), (22, 12, 24), (0, 24, 30)):
        g.append(circle(x + dx * s, y + dy * s, r * s, pal["leaf_dark"]))
    for dx, dy, r in ((-22, 15, 22), (20, 15, 20), (0, 27, 25)):
        g.append(circle(x + dx * s, y + dy * s, r * s, pal["bush"]))
    g.append(circle(x - 8 * s, y + 36 * s, 10 * s, pal["leaf_light"], 0.85))
    if pal.get("berry"):
        for dx, dy in ((-18, 18), (14, 26), (2, 12), (24, 10)):
            if rnd.random() < 0.7:
                g.append(circle(x + dx * s, y + dy * s, 5 * s, pal["berry"]))
    return "".join(g)


def flower(x, y, r, petal, center="#FFD54A"):
    g = []
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.3
        g.append(circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.78, petal))
    g.append(circle(x, y, r * 0.62, center))
    return "".join(g)


def flower_patch(x, y, s, rnd, pal):
    g = []
    colors = pal["flowers"]
    for _ in range(rnd.randint(4, 7)):
        fx, fy = x + rnd.uniform(-40, 40) * s, y + rnd.uniform(-22, 22) * s
        g.append('<path d="M%s %s q%s %s %s %s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round"/>'
                 % (f(fx), f(sy(fy - 14 * s)), f(-4 * s), f(-8 * s), f(0), f(-16 * s), pal["stem"], f(3 * s)))
        g.append(flower(fx, fy + 2 * s, rnd.uniform(5, 8) * s, rnd.choice(colors)))
    return "".join(g)


def grass_tuft(x, y, s, rnd, pal):
    g = []
    color = pal["tuft"]
    for i in range(5):
        dx = (i - 2) * 7 * s
        h = rnd.uniform(18, 30) * s
        lean = (i - 2) * 5 * s
        g.append('<path d="M%s %s q%s %s %s %s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round"/>'
                 % (f(x + dx), f(sy(y)), f(lean * 0.3), f(-h * 0.6), f(lean), f(-h), color, f(5 * s)))
    return "".join(g)


def rock(x, y, s, rnd, pal, snow=False):
    base, light, dark = pal["rock"], pal["rock_light"], pal["rock_dark"]
    g = [shadow(x + 4 * s, y - 2 * s, 40 * s, 12 * s, 0.22)]
    pts = [(-38, 0), (-30, 26), (-8, 40), (18, 36), (36, 16), (34, 0)]
    g.append(poly([(x + px * s, y + py * s) for px, py in pts], dark, ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (dark, f(6 * s))))
    pts2 = [(-34, 4), (-26, 26), (-6, 36), (16, 32), (30, 14), (10, 6)]
    g.append(poly([(x + px * s, y + py * s) for px, py in pts2], base, ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (base, f(4 * s))))
    g.append(poly([(x - 20 * s, y + 22 * s), (x - 6 * s, y + 32 * s), (x + 8 * s, y + 28 * s), (x - 8 * s, y + 20 * s)], light, ' opacity="0.8"'))
    if snow:
        g.append(poly([(x - 28 * s, y + 24 * s), (x - 8 * s, y + 38 * s), (x + 16 * s, y + 34 * s), (x + 28 * s, y + 18 * s),
                       (x + 10 * s, y + 24 * s), (x - 10 * s, y + 22 * s)], "#FFFFFF",
                      ' stroke="#FFFFFF" stroke-width="%s" stroke-linejoin="round"' % f(6 * s)))
    return "".join(g)


def mushroom(x, y, s, rnd, pal):
    cap, dots = pal["mushroom"], "#FFF6E8"
    g = [shadow(x, y - 2 * s, 24 * s, 7 * s, 0.2)]
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFF1DC"/>' % (f(x - 7 * s), f(sy(y + 24 * s)), f(14 * s), f(26 * s), f(6 * s)))
    g.append('<path d="M%s %s a%s %s 0 0 1 %s 0 Z" fill="%s"/>' % (f(x - 24 * s), f(sy(y + 22 * s)), f(24 * s), f(20 * s), f(48 * s), cap))
    for dx, dy, r in ((-10, 32, 4), (8, 36, 3.5), (14, 26, 3), (-16, 24, 2.5)):
        g.append(circle(x + dx * s, y + dy * s, r * s, dots))
    return "".join(g)


def pond(x, y, s, rnd, pal, frozen=False):
    rim, water, light = pal["pond_rim"], pal["pond"], pal["pond_light"]
    d_outer = blob(x, y, 120 * s, rnd, 10, 0.14)
    g = ['<path d="%s" fill="%s"/>' % (d_outer, rim)]
    g.append('<path d="%s" fill="%s" transform="translate(0 %s) scale(1)"/>' % (blob(x, y + 4 * s, 104 * s, random.Random(rnd.random()), 10, 0.1), water, f(0)))
    g.append(ellipse(x - 30 * s, y + 24 * s, 44 * s, 10 * s, light, 0.55))
    g.append(ellipse(x + 26 * s, y - 14 * s, 26 * s, 6 * s, light, 0.45))
    if frozen:
        for i in range(3):
            ax = x + rnd.uniform(-50, 40) * s
            ay = y + rnd.uniform(-30, 30) * s
            g.append('<path d="M%s %s l%s %s l%s %s" stroke="#FFFFFF" stroke-width="%s" fill="none" stroke-linecap="round" opacity="0.8"/>'
                     % (f(ax), f(sy(ay)), f(18 * s), f(-10 * s), f(14 * s), f(8 * s), f(3 * s)))
    elif pal.get("lily"):
        for _ in range(rnd.randint(2, 3)):
            lx, ly = x + rnd.uniform(-60, 60) * s, y + rnd.uniform(-28, 28) * s
            g.append('<path d="M%s %s m%s 0 a%s %s 0 1 1 %s %s Z" fill="%s"/>'
                     % (f(lx), f(sy(ly)), f(-14 * s), f(14 * s), f(9 * s), f(4 * s), f(-8 * s), pal["lily"]))
            if rnd.random() < 0.5:
                g.append(flower(lx + 4 * s, ly + 2 * s, 4 * s, "#FFB6C8", "#FFE27A"))
    return "".join(g)


def fence(x, y, s, rnd, pal):
    wood, dark = pal["fence"], pal["fence_dark"]
    g = [shadow(x, y - 4 * s, 70 * s, 10 * s, 0.16)]
    for dx in (-56, 0, 56):
        g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (f(x + dx * s - 7 * s), f(sy(y + 52 * s)), f(14 * s), f(56 * s), f(4 * s), dark))
    for hy in (18, 38):
        g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (f(x - 70 * s), f(sy(y + hy * s + 6 * s)), f(140 * s), f(11 * s), f(4 * s), wood))
    return "".join(g)


def log(x, y, s, rnd, pal):
    g = [shadow(x, y - 4 * s, 56 * s, 10 * s, 0.2)]
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (f(x - 50 * s), f(sy(y + 30 * s)), f(96 * s), f(30 * s), f(14 * s), pal["trunk"]))
    g.append(ellipse(x + 46 * s, y + 15 * s, 12 * s, 15 * s, "#E2B887"))
    g.append(ellipse(x + 46 * s, y + 15 * s, 6 * s, 8 * s, "#C48E5A"))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFFFFF" opacity="0.18"/>' % (f(x - 40 * s), f(sy(y + 26 * s)), f(70 * s), f(6 * s), f(3 * s)))
    return "".join(g)


def fern(x, y, s, rnd, pal):
    g = []
    for i, a in enumerate((-60, -30, 0, 30, 60)):
        rad = math.radians(a + 90)
        ex, ey = x + math.cos(rad) * 44 * s, y + math.sin(rad) * 44 * s
        g.append('<path d="M%s %s Q%s %s %s %s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round"/>'
                 % (f(x), f(sy(y)), f((x + ex) / 2 + 6 * s), f(sy((y + ey) / 2 + 8 * s)), f(ex), f(sy(ey)), pal["fern"], f(9 * s)))
    return "".join(g)


def palm(x, y, s, rnd, pal):
    g = [shadow(x + 30 * s, y - 4 * s, 60 * s, 14 * s, 0.2)]
    lean = rnd.choice((-1, 1)) * 26 * s
    top = (x + lean, y + 150 * s)
    g.append('<path d="M%s %s Q%s %s %s %s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round"/>'
             % (f(x), f(sy(y)), f(x + lean * 0.1), f(sy(y + 90 * s)), f(top[0]), f(sy(top[1])), pal["trunk"], f(18 * s)))
    for k in range(5):
        g.append('<path d="M%s %s Q%s %s %s %s" stroke="#FFFFFF" stroke-width="%s" fill="none" opacity="0.25"/>'
                 % (f(x - 8 * s), f(sy(y + (20 + k * 26) * s)), f(x), f(sy(y + (24 + k * 26) * s)), f(x + 8 * s + lean * k / 5), f(sy(y + (22 + k * 26) * s)), f(3 * s)))
    for a in (150, 110, 70, 30, -10, 200):
        rad = math.radians(a)
        ex, ey = top[0] + math.cos(rad) * 90 * s, top[1] + math.sin(rad) * 50 * s - 30 * s
        cx, cy = top[0] + math.cos(rad) * 50 * s, top[1] + math.sin(rad) * 40 * s + 20 * s
        g.append('<path d="M%s %s Q%s %s %s %s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round"/>'
                 % (f(top[0]), f(sy(top[1])), f(cx), f(sy(cy)), f(ex), f(sy(ey)), pal["palm"], f(22 * s)))
        g.append('<path d="M%s %s Q%s %s %s %s" stroke="%s" stroke-width="%s" fill="none" stroke-linecap="round" opacity="0.8"/>'
                 % (f(top[0]), f(sy(top[1])), f(cx), f(sy(cy + 4 * s)), f(ex), f(sy(ey + 2 * s)), pal["palm_light"], f(7 * s)))
    for dx in (-10, 8):
        g.append(circle(top[0] + dx * s, top[1] - 8 * s, 10 * s, "#8A5A32"))
    return "".join(g)


def shell(x, y, s, rnd, pal):
    col = rnd.choice(("#FFC6B0", "#FFE0C2", "#F9B3C6"))
    g = [shadow(x, y - 2 * s, 18 * s, 5 * s, 0.16)]
    g.append('<path d="M%s %s l%s %s a%s %s 0 0 1 %s 0 Z" fill="%s" stroke="#E08E7A" stroke-width="%s" stroke-linejoin="round"/>'
             % (f(x), f(sy(y)), f(-18 * s), f(-18 * s), f(18 * s), f(16 * s), f(36 * s), col, f(2 * s)))
    for dx in (-8, 0, 8):
        g.append('<path d="M%s %s L%s %s" stroke="#E08E7A" stroke-width="%s" stroke-linecap="round"/>' % (f(x), f(sy(y)), f(x + dx * s * 1.6), f(sy(y + 28 * s)), f(2 * s)))
    return "".join(g)


def starfish(x, y, s, rnd, pal):
    pts = []
    rot = rnd.uniform(0, math.pi)
    for i in range(10):
        r = (24 if i % 2 == 0 else 10) * s
        a = rot + math.pi * i / 5
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    col = rnd.choice(("#FF8A5B", "#FF6F7D", "#FFB347"))
    return poly(pts, col, ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (col, f(7 * s))) + "".join(
        circle(x + 10 * s * math.cos(rot + math.pi * i / 2.5), y + 10 * s * math.sin(rot + math.pi * i / 2.5), 2 * s, "#FFE3C8") for i in range(5))


def umbrella(x, y, s, rnd, pal):
    c1, c2 = rnd.choice((("#FF6B6B", "#FFFFFF"), ("#2AA595", "#FFFFFF"), ("#FFB44C", "#FFFFFF")))
    g = [shadow(x + 20 * s, y - 2 * s, 80 * s, 22 * s, 0.16)]
    g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="#B88A5C"/>' % (f(x - 3 * s), f(sy(y + 110 * s)), f(6 * s), f(110 * s)))
    top = y + 110 * s
    for i in range(6):
        a0, a1 = math.pi * i / 6, math.pi * (i + 1) / 6
        pts = [(x, top + 30 * s)] + [(x + 86 * s * math.cos(a), top - 6 * s + 34 * s * math.sin(a)) for a in (a0 + (a1 - a0) * k / 4 for k in range(5))]
        g.append(poly(pts, c1 if i % 2 == 0 else c2))
    g.append(circle(x, top + 32 * s, 5 * s, "#B88A5C"))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (f(x + 14 * s), f(sy(y + 10 * s)), f(60 * s), f(22 * s), f(6 * s), c1))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFFFFF" opacity="0.5"/>' % (f(x + 14 * s), f(sy(y + 4 * s)), f(60 * s), f(7 * s), f(3 * s)))
    return "".join(g)


def sandcastle(x, y, s, rnd, pal):
    sand, dark = "#E9C27E", "#C99A54"
    g = [shadow(x, y - 2 * s, 56 * s, 12 * s, 0.18)]
    for dx, w, h in ((-34, 26, 46), (34, 26, 46), (0, 38, 66)):
        g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                 % (f(x + dx * s - w * s / 2), f(sy(y + h * s)), f(w * s), f(h * s), sand, dark, f(3 * s)))
        for k in range(3):
            g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x + dx * s - w * s / 2 + k * w * s / 2.5), f(sy(y + h * s + 8 * s)), f(w * s / 5), f(8 * s), sand))
    g.append('<path d="M%s %s l0 %s l%s %s Z" fill="#FF6B6B"/>' % (f(x), f(sy(y + 66 * s)), f(-24 * s), f(18 * s), f(6 * s)))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (f(x - 8 * s), f(sy(y + 24 * s)), f(16 * s), f(24 * s), f(8 * s), dark))
    return "".join(g)


def snowman(x, y, s, rnd, pal):
    g = [shadow(x, y - 2 * s, 40 * s, 10 * s, 0.2)]
    g.append(circle(x, y + 28 * s, 30 * s, "#FFFFFF", 1, ' stroke="#C9DDEE" stroke-width="%s"' % f(3 * s)))
    g.append(circle(x, y + 74 * s, 22 * s, "#FFFFFF", 1, ' stroke="#C9DDEE" stroke-width="%s"' % f(3 * s)))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#E83A4A"/>' % (f(x - 22 * s), f(sy(y + 58 * s)), f(44 * s), f(9 * s), f(4 * s)))
    g.append(poly([(x, y + 74 * s), (x + 22 * s, y + 70 * s), (x, y + 68 * s)], "#FF8A3A"))
    for dx in (-8, 8):
        g.append(circle(x + dx * s, y + 80 * s, 3 * s, "#3A3A4A"))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="#3A3A4A"/>' % (f(x - 16 * s), f(sy(y + 104 * s)), f(32 * s), f(8 * s)))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="#3A3A4A"/>' % (f(x - 10 * s), f(sy(y + 124 * s)), f(20 * s), f(22 * s)))
    return "".join(g)


def drift(x, y, s, rnd, pal):
    return ('<path d="%s" fill="#FFFFFF" opacity="0.9"/>' % blob(x, y, 60 * s, rnd, 8, 0.2)) + ellipse(x - 14 * s, y + 10 * s, 30 * s, 6 * s, "#DDEBF6", 0.8)


def crystal(x, y, s, rnd, pal):
    g = [shadow(x, y - 2 * s, 30 * s, 8 * s, 0.18)]
    for dx, h, w, col in ((-14, 40, 12, "#8FD0F0"), (12, 34, 11, "#A9DDF5"), (0, 56, 14, "#6FC0EA")):
        g.append(poly([(x + dx * s - w * s, y), (x + dx * s - w * s, y + h * 0.7 * s), (x + dx * s, y + h * s),
                       (x + dx * s + w * s, y + h * 0.7 * s), (x + dx * s + w * s, y)], col, ' stroke="#4E9CCB" stroke-width="%s" stroke-linejoin="round"' % f(2 * s)))
        g.append(poly([(x + dx * s - w * 0.5 * s, y + 4 * s), (x + dx * s - w * 0.5 * s, y + h * 0.66 * s), (x + dx * s, y + h * 0.9 * s), (x + dx * s, y + 4 * s)], "#FFFFFF", ' opacity="0.45"'))
    return "".join(g)


def lantern(x, y, s, rnd, pal):
    g = ['<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (f(x), f(sy(y + 96 * s)), f(70 * s))]
    g.append(shadow(x, y - 2 * s, 20 * s, 6 * s, 0.3))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#2B2447"/>' % (f(x - 4 * s), f(sy(y + 100 * s)), f(8 * s), f(100 * s), f(3 * s)))
    g.append('<path d="M%s %s q%s 0 %s %s" stroke="#2B2447" stroke-width="%s" fill="none"/>' % (f(x), f(sy(y + 100 * s)), f(24 * s), f(24 * s), f(-12 * s), f(5 * s)))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFD36B" stroke="#2B2447" stroke-width="%s"/>'
             % (f(x + 12 * s), f(sy(y + 88 * s)), f(24 * s), f(30 * s), f(6 * s), f(3 * s)))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFF6CF"/>' % (f(x + 18 * s), f(sy(y + 82 * s)), f(12 * s), f(18 * s), f(4 * s)))
    return "".join(g)


def fireflies(x, y, s, rnd, pal):
    g = []
    for _ in range(rnd.randint(3, 6)):
        fx, fy = x + rnd.uniform(-50, 50) * s, y + rnd.uniform(-30, 50) * s
        r = rnd.uniform(14, 22) * s
        g.append('<circle cx="%s" cy="%s" r="%s" fill="url(#glow)"/>' % (f(fx), f(sy(fy)), f(r)))
        g.append(circle(fx, fy, r * 0.18, "#FFF7C2"))
    return "".join(g)


def glow_mushroom(x, y, s, rnd, pal):
    g = ['<circle cx="%s" cy="%s" r="%s" fill="url(#glowCyan)"/>' % (f(x), f(sy(y + 24 * s)), f(52 * s))]
    for dx, sc in ((-12, 0.8), (12, 1.0)):
        cx = x + dx * s
        g.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#E8F4FF"/>' % (f(cx - 5 * sc * s), f(sy(y + 22 * sc * s)), f(10 * sc * s), f(22 * sc * s), f(4 * s)))
        g.append('<path d="M%s %s a%s %s 0 0 1 %s 0 Z" fill="#7FE3F0"/>' % (f(cx - 18 * sc * s), f(sy(y + 20 * sc * s)), f(18 * sc * s), f(16 * sc * s), f(36 * sc * s)))
        g.append(circle(cx - 6 * sc * s, y + 30 * sc * s, 3 * s, "#FFFFFF", 0.8))
    return "".join(g)


def moon_flower(x, y, s, rnd, pal):
    g = ['<circle cx="%s" cy="%s" r="%s" fill="url(#glowWhite)"/>' % (f(x), f(sy(y + 8 * s)), f(34 * s))]
    g.append('<path d="M%s %s q%s %s %s %s" stroke="#3E8A7A" stroke-width="%s" fill="none"/>' % (f(x), f(sy(y - 20 * s)), f(-6 * s), f(-10 * s), f(0), f(-22 * s), f(3 * s)))
    g.append(flower(x, y + 4 * s, 9 * s, "#E9E4FF", "#FFF2A8"))
    return "".join(g)


def sparkle_star(x, y, s, color="#FFFFFF", opacity=0.8):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(x), f(sy(y + 16 * s)), f(x + 3 * s), f(sy(y + 3 * s)), f(x + 16 * s), f(sy(y)),
        f(x + 3 * s), f(sy(y - 3 * s)), f(x), f(sy(y - 16 * s)),
        f(x - 3 * s), f(sy(y - 3 * s)), f(x - 16 * s), f(sy(y)),
        f(x - 3 * s), f(sy(y + 3 * s)), f(x), f(sy(y + 16 * s)))
    return '<path d="%s" fill="%s" opacity="%s"/>' % (d, color, f(opacity))


# --- themes ---------------------------------------------------------------------------------

THEMES = {
    1: dict(name="meadow", ground_top="#A6DB6B", ground_bottom="#8CCF5C", patch_light="#BDE887", patch_dark="#78BF4E",
            trail_shadow="#5E9A3A", trail_edge="#C8965A", trail="#F2D699", trail_light="#FBE9C0", pebble="#D9B27A",
            leaf="#5DB84A", leaf_light="#93DA6C", leaf_dark="#3F9340", bush="#6CC352", trunk="#8A5A3B", fruit="#FF5E5E",
            berry="#FF6FA0", flowers=["#FF6B8A", "#FFFFFF", "#B47CFF", "#FFD34D", "#FF9E4A"], stem="#3F9340", tuft="#6DBA4B",
            rock="#C9C1B6", rock_light="#E7E1D8", rock_dark="#9D958A", mushroom="#FF5E5E",
            pond="#5EC6EA", pond_rim="#3E9FC6", pond_light="#B8EEFF", lily="#4FAF4A", fence="#D9A56A", fence_dark="#A8743F",
            pine="#3F9A4B", pine_light="#7CCB69", pine_dark="#2F7A3C", fern="#4FA843",
            scenery=[("round_tree", 6), ("bush", 5), ("flower_patch", 6), ("grass_tuft", 6), ("rock", 2), ("mushroom", 1),
                     ("fence", 1), ("pine_tree", 1)], ponds=3),
    2: dict(name="forest", ground_top="#5C9A4A", ground_bottom="#4E8B40", patch_light="#6EAA57", patch_dark="#3E7535",
            trail_shadow="#2E5A28", trail_edge="#8E6238", trail="#D3A76C", trail_light="#E6C48E", pebble="#A97C4A",
            leaf="#3F8E3F", leaf_light="#6DB45A", leaf_dark="#2C6B31", bush="#4B9A45", trunk="#7A4E30", fruit=None,
            berry="#E5484D", flowers=["#FFFFFF", "#FFD34D", "#C9A7FF"], stem="#2C6B31", tuft="#3F8E3F",
            rock="#A9A59A", rock_light="#CFCBC0", rock_dark="#7E7A70", mushroom="#E5484D",
            pond="#3FA7C9", pond_rim="#2B7F9E", pond_light="#98DDF2", lily="#3C9A40", fence="#B8834F", fence_dark="#8A5A30",
            pine="#2F7A3E", pine_light="#5AA75A", pine_dark="#1F5A2E", fern="#5DAF4C",
            scenery=[("pine_tree", 9), ("round_tree", 3), ("mushroom", 3), ("fern", 4), ("log", 1), ("rock", 2), ("bush", 3),
                     ("flower_patch", 1)], ponds=2),
    3: dict(name="beach", ground_top="#F6E0AA", ground_bottom="#F3D596", patch_light="#FBEDC8", patch_dark="#E8C683",
            trail_shadow="#B08454", trail_edge="#9C6B40", trail="#D9A66B", trail_light="#EBC38E", pebble="#8C5E36",
            leaf="#4DB66B", leaf_light="#8EDC8E", leaf_dark="#2F8A55", bush="#59BE72", trunk="#A8774A", fruit=None,
            berry=None, flowers=["#FF6B8A", "#FFD34D"], stem="#2F8A55", tuft="#7CC46A",
            rock="#C8B9A6", rock_light="#E8DCCB", rock_dark="#9C8C78", mushroom="#FF8A5B",
            pond="#63D3E6", pond_rim="#F8EFD6", pond_light="#D2F6FB", lily=None, palm="#3FAE5E", palm_light="#8EDC8E",
            fence="#B8834F", fence_dark="#8A5A30", pine="#3F9A4B", pine_light="#7CCB69", pine_dark="#2F7A3C", fern="#4FA843",
            scenery=[("palm", 4), ("shell", 4), ("starfish", 3), ("umbrella", 1), ("rock", 2), ("sandcastle", 1),
                     ("grass_tuft", 3)], ponds=2, sea=True),
    4: dict(name="snow", ground_top="#EEF6FC", ground_bottom="#E2EEF8", patch_light="#FFFFFF", patch_dark="#CFE1F0",
            trail_shadow="#8FAAC4", trail_edge="#93B0CC", trail="#CADCEC", trail_light="#E6EFF7", pebble="#A9C1D8",
            leaf="#3C7F6E", leaf_light="#6FAF99", leaf_dark="#2A5F54", bush="#3C7F6E", trunk="#7A5A48", fruit=None,
            berry="#E83A4A", flowers=["#FFFFFF"], stem="#2A5F54", tuft="#9DB7CF",
            rock="#A8B6C6", rock_light="#CBD6E2", rock_dark="#7F8EA0", mushroom="#E83A4A",
            pond="#BFE6F5", pond_rim="#8CC6E0", pond_light="#FFFFFF", lily=None, fence="#B8834F", fence_dark="#8A5A30",
            pine="#2F6E60", pine_light="#5A9A88", pine_dark="#214F46", fern="#4FA843",
            scenery=[("snowy_pine", 8), ("snowy_rock", 2), ("snowman", 1), ("drift", 4), ("crystal", 2), ("bush", 1)],
            ponds=2, frozen=True, glade="#B9D2E8"),
    5: dict(name="sunset", ground_top="#4F4390", ground_bottom="#6A4E98", patch_light="#6A5AA8", patch_dark="#3F3678",
            trail_shadow="#2A2250", trail_edge="#D08F4E", trail="#F6C77D", trail_light="#FFE2AA", pebble="#C98A4C",
            leaf="#2F6F86", leaf_light="#5AA7B6", leaf_dark="#21506A", bush="#327A8E", trunk="#4A3550", fruit=None,
            berry="#FFD36B", flowers=["#E9E4FF", "#FFC6E0", "#A8E8FF"], stem="#3E8A7A", tuft="#5C5BA8",
            rock="#6E6A9A", rock_light="#8F8BBD", rock_dark="#4E4A7A", mushroom="#7FE3F0",
            pond="#3A5FA8", pond_rim="#2A3F7A", pond_light="#C8D8FF", lily="#3E8A7A", fence="#B8834F", fence_dark="#8A5A30",
            pine="#265E72", pine_light="#4F93A6", pine_dark="#1A4254", fern="#3E8A7A",
            scenery=[("round_tree", 4), ("pine_tree", 3), ("fireflies", 4), ("lantern", 2), ("glow_mushroom", 3),
                     ("moon_flower", 4), ("bush", 2)], ponds=2, night=True),
}

SCENERY = {
    "round_tree": (round_tree, 70), "pine_tree": (pine_tree, 56), "bush": (bush, 46), "flower_patch": (flower_patch, 40),
    "grass_tuft": (grass_tuft, 22), "rock": (rock, 38), "mushroom": (mushroom, 26), "fence": (fence, 70), "log": (log, 56),
    "fern": (fern, 40), "palm": (palm, 70), "shell": (shell, 22), "starfish": (starfish, 24), "umbrella": (umbrella, 86),
    "sandcastle": (sandcastle, 56), "snowman": (snowman, 40), "drift": (drift, 60), "crystal": (crystal, 34),
    "snowy_pine": (lambda x, y, s, r, p: pine_tree(x, y, s, r, p, snow=True), 56),
    "snowy_rock": (lambda x, y, s, r, p: rock(x, y, s, r, p, snow=True), 38),
    "lantern": (lantern, 30), "fireflies": (fireflies, 50), "glow_mushroom": (glow_mushroom, 30),
    "moon_flower": (moon_flower, 26),
}


def defs(theme):
    return ('<defs>'
            '<linearGradient id="ground" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<radialGradient id="glow"><stop offset="0" stop-color="#FFF3A0" stop-opacity="0.85"/>'
            '<stop offset="0.4" stop-color="#FFD36B" stop-opacity="0.35"/><stop offset="1" stop-color="#FFD36B" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="glowCyan"><stop offset="0" stop-color="#A8F4FF" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#7FE3F0" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="glowWhite"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#E9E4FF" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="glade"><stop offset="0" stop-color="%s" stop-opacity="0.9"/>'
            '<stop offset="0.7" stop-color="%s" stop-opacity="0.6"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            '</defs>' % (H, theme["ground_top"], theme["ground_bottom"], *[theme.get("glade", theme["patch_light"])] * 3))


def sea(theme, rnd):
    """The sea along the right edge of the beach, with a foamy wavy shore."""
    g = []
    pts = []
    y = H + 40
    while y > -60:
        pts.append((900 + rnd.uniform(-18, 18) + 22 * math.sin(y / 260.0), y))
        y -= 120
    def shore(offset):
        d = "M%s %s" % (f(W + 10), f(sy(H + 40)))
        d += " L%s %s" % (f(pts[0][0] + offset), f(sy(pts[0][1])))
        for a, b in zip(pts, pts[1:]):
            mx = (a[0] + b[0]) / 2 + offset + 14
            d += " Q%s %s %s %s" % (f(mx), f(sy((a[1] + b[1]) / 2)), f(b[0] + offset), f(sy(b[1])))
        d += " L%s %s Z" % (f(W + 10), f(sy(pts[-1][1])))
        return d
    g.append('<path d="%s" fill="#FFF8E6"/>' % shore(-26))
    g.append('<path d="%s" fill="#7FDCE8"/>' % shore(-10))
    g.append('<path d="%s" fill="#3FB8D6"/>' % shore(26))
    g.append('<path d="%s" fill="#2E9CC4"/>' % shore(90))
    for _ in range(40):
        wx, wy = rnd.uniform(960, 1070), rnd.uniform(0, H)
        g.append('<path d="M%s %s q%s %s %s 0" stroke="#FFFFFF" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.6"/>'
                 % (f(wx), f(sy(wy)), f(12), f(-10), f(24)))
    return "".join(g)


def trail(theme, pts, rnd, smp):
    d = trail_d(pts)
    g = ['<path d="%s" stroke="%s" stroke-width="150" fill="none" stroke-linecap="round" opacity="0.18" transform="translate(6 10)"/>' % (d, theme["trail_shadow"])]
    g.append('<path d="%s" stroke="%s" stroke-width="128" fill="none" stroke-linecap="round"/>' % (d, theme["trail_edge"]))
    g.append('<path d="%s" stroke="%s" stroke-width="108" fill="none" stroke-linecap="round"/>' % (d, theme["trail"]))
    if theme["name"] == "beach":
        # A boardwalk: the planks are a dashed stroke across the trail.
        g.append('<path d="%s" stroke="%s" stroke-width="108" fill="none" stroke-dasharray="5 29" opacity="0.55"/>' % (d, theme["trail_edge"]))
        g.append('<path d="%s" stroke="%s" stroke-width="8" fill="none" opacity="0.5" transform="translate(0 -40)"/>' % (d, theme["trail_light"]))
    else:
        g.append('<path d="%s" stroke="%s" stroke-width="44" fill="none" stroke-linecap="round" opacity="0.55"/>' % (d, theme["trail_light"]))
        # pebbles along both edges
        for i in range(0, len(smp) - 1, 3):
            (x0, y0), (x1, y1) = smp[i], smp[i + 1]
            dx, dy = x1 - x0, y1 - y0
            n = math.hypot(dx, dy) or 1
            nx, ny = -dy / n, dx / n
            side = 1 if (i // 3) % 2 else -1
            off = rnd.uniform(34, 44) * side
            g.append(ellipse(x0 + nx * off, y0 + ny * off, rnd.uniform(5, 8), rnd.uniform(3.5, 5), theme["pebble"], 0.7))
    return "".join(g)


def ground(theme, rnd, clear):
    g = ['<rect x="0" y="0" width="%d" height="%d" fill="url(#ground)"/>' % (W, H)]
    for _ in range(70):
        x, y = rnd.uniform(-80, W + 80), rnd.uniform(-80, H + 80)
        r = rnd.uniform(80, 220)
        light = rnd.random() < 0.55
        g.append('<path d="%s" fill="%s" opacity="%s"/>' % (blob(x, y, r, rnd, 9, 0.25), theme["patch_light"] if light else theme["patch_dark"],
                                                              f(rnd.uniform(0.25, 0.5))))
    if theme.get("night"):
        for _ in range(120):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            g.append(circle(x, y, rnd.uniform(1.5, 3.5), "#FFFFFF", rnd.uniform(0.2, 0.5)))
    return "".join(g)


def glades(theme, arts):
    g = []
    # A white art on snow needs a shaded glade to stand out.
    glade = theme.get("glade", theme["patch_light"])
    for (x, y) in arts:
        g.append('<ellipse cx="%s" cy="%s" rx="200" ry="130" fill="url(#glade)"/>' % (f(x), f(sy(y - 60))))
        g.append(ellipse(x, y - 96, 150, 36, theme["patch_dark"], 0.35))
        g.append(ellipse(x, y - 100, 128, 28, glade, 0.6))
    return "".join(g)


def place_scenery(theme, rnd, clear):
    items = []
    kinds = []
    for name, weight in theme["scenery"]:
        kinds += [name] * weight
    placed = []
    ponds = []
    # ponds first: the largest things, where there is room
    tries = 0
    while len(ponds) < theme.get("ponds", 0) * PIECES and tries < 4000:
        tries += 1
        x, y = rnd.uniform(140, W - 140), rnd.uniform(260, H - 200)
        if theme.get("sea") and x > 760:
            continue
        s = rnd.uniform(0.75, 1.05)
        if clear.free(x, y, 120 * s) and all(math.hypot(x - px, y - py) > 330 for px, py, _ in ponds):
            ponds.append((x, y, s))
    for x, y, s in ponds:
        items.append((y, pond(x, y, s, rnd, theme, frozen=theme.get("frozen", False))))
        placed.append((x, y, 120 * s))
    tries = 0
    while tries < 9000:
        tries += 1
        x, y = rnd.uniform(20, W - 20), rnd.uniform(-40, H + 40)
        if theme.get("sea") and x > 860:
            continue
        kind = rnd.choice(kinds)
        fn, radius = SCENERY[kind]
        s = rnd.uniform(0.8, 1.2)
        r = radius * s
        if not clear.free(x, y + r * 0.4, r * 0.7):
            continue
        if any(math.hypot(x - px, y - py) < (r + pr) * 0.78 for px, py, pr in placed):
            continue
        placed.append((x, y, r))
        mirror = rnd.random() < 0.5
        art = fn(x, y, s, rnd, theme)
        if mirror:
            art = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (f(2 * x), art)
        items.append((y, art))
    # far ones first: lower things are nearer and overlap the ones behind them
    items.sort(key=lambda it: -it[0])
    return items


def sparkles(theme, rnd):
    if not theme.get("night"):
        return ""
    return "".join(sparkle_star(rnd.uniform(20, W - 20), rnd.uniform(0, H), rnd.uniform(0.5, 1.0), "#FFF3C4", rnd.uniform(0.4, 0.8))
                   for _ in range(40))


def goal_place(layout):
    """Beside the trail's end (the last level), on the side away from the last art element."""
    ex, ey = layout["joints"][-1][:2]
    ax, _ = layout["arts"][-1]
    side = 1 if ex >= ax else -1
    return ex + side * 150, ey + 30


def goal_flag(x, y, theme):
    """The end of the road: a pennant on a pole in a little mound."""
    g = [shadow(x + 10, y - 6, 58, 16, 0.22)]
    g.append(ellipse(x, y, 52, 18, theme["trail_edge"]))
    g.append(ellipse(x, y + 3, 44, 14, theme["trail"]))
    g.append('<rect x="%s" y="%s" width="12" height="190" rx="6" fill="#8A5A3B"/>' % (f(x - 6), f(sy(y + 186))))
    g.append('<rect x="%s" y="%s" width="4" height="180" rx="2" fill="#FFFFFF" opacity="0.3"/>' % (f(x - 4), f(sy(y + 182))))
    top = y + 180
    g.append('<path d="M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" fill="#E8484D" stroke="#B82E3A" stroke-width="4" stroke-linejoin="round"/>'
             % (f(x + 4), f(sy(top)), f(x + 40), f(sy(top + 10)), f(x + 70), f(sy(top - 18)), f(x + 104), f(sy(top - 30)),
                f(x + 70), f(sy(top - 48)), f(x + 40), f(sy(top - 62)), f(x + 4), f(sy(top - 70))))
    g.append(sparkle_star(x + 44, top - 34, 0.9, "#FFE27A", 1.0))
    g.append(circle(x, top + 6, 11, "#FFD34D", 1, ' stroke="#C99A2E" stroke-width="3"'))
    return "".join(g)


def draw_map(number, layout):
    theme = THEMES[number]
    rnd = random.Random(1000 + number)
    pts = control_points(layout["joints"])
    smp = samples(pts)
    arts = [tuple(a) for a in layout["arts"]]
    goal = goal_place(layout)
    clear = Clearance(smp, arts + [goal])
    layers = [ground(theme, rnd, clear)]
    if theme.get("sea"):
        layers.append(sea(theme, rnd))
    layers.append(glades(theme, arts))
    scenery = place_scenery(theme, rnd, clear)
    layers.append(trail(theme, pts, rnd, smp))
    body = "".join(layers)
    # Drawn among the scenery, so trees in front of it overlap it as they do each other.
    scenery.append((goal[1], goal_flag(goal[0], goal[1], theme)))
    scenery.sort(key=lambda it: -it[0])
    return defs(theme), body, scenery, sparkles(theme, rnd)


# --- side tiles: the scenery beside the map in windows wider than the map ------------------

SIDE_W, SIDE_H = 1800, 1920   # map units one tile covers
SIDE_SCALE = 0.5              # drawn at half resolution: it is only the backdrop beside the map


def wrapped(items):
    """Items near the tile's top or bottom edge also drawn one tile higher or lower, so that
    tiles stacked one above the other join without a seam."""
    out = []
    for y, art in items:
        out.append((y, art))
        for dy in (-SIDE_H, SIDE_H):
            if -200 < y + dy < SIDE_H + 200:
                out.append((y + dy, '<g transform="translate(0 %s)">%s</g>' % (f(-dy), art)))
    out.sort(key=lambda it: -it[0])
    return out


def side_svg(number, sea_side=False, mirrored=False):
    """One side tile: the map's left-hand neighbour (its right edge meets the map, shaded), or
    mirrored, the right-hand one. Each is also the outer neighbour of the other, since a mirror
    image joins its original without a seam. The beach's right side is its sea (one tile, no
    shade: the sea meets the map's own sea)."""
    theme = THEMES[number]
    rnd = random.Random(5000 + number + (50 if sea_side else 0))
    g = []
    if sea_side:
        g.append('<rect x="0" y="0" width="%d" height="%d" fill="#2E9CC4"/>' % (SIDE_W, SIDE_H))
        for _ in range(70):
            wx, wy = rnd.uniform(0, SIDE_W - 40), rnd.uniform(0, SIDE_H - 20)
            g.append('<path d="M%s %s q12 -10 24 0" stroke="#FFFFFF" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.5"/>' % (f(wx), f(wy)))
    else:
        g.append('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (SIDE_W, SIDE_H, theme["ground_bottom"]))
        patches = []
        for _ in range(26):
            x, y = rnd.uniform(-80, SIDE_W + 80), rnd.uniform(0, SIDE_H)
            r = rnd.uniform(80, 220)
            light = rnd.random() < 0.55
            d = blob(x, y, r, rnd, 9, 0.25)
            patches.append((y, '<path d="%s" fill="%s" opacity="%s"/>' % (d, theme["patch_light"] if light else theme["patch_dark"], f(rnd.uniform(0.25, 0.5)))))
        # blob() writes SVG y through sy() for the map's height; shift it to the tile's.
        g.extend('<g transform="translate(0 %s)">%s</g>' % (f(SIDE_H - H), art) for _, art in wrapped(patches))
        if theme.get("night"):
            for _ in range(40):
                g.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="%s"/>' % (
                    f(rnd.uniform(0, SIDE_W)), f(rnd.uniform(0, SIDE_H)), f(rnd.uniform(1.5, 3.5)), f(rnd.uniform(0.2, 0.5))))
        kinds = []
        for name, weight in theme["scenery"]:
            kinds += [name] * weight
        placed, items = [], []
        # As sparse as the map itself, whose trail keeps a wide strip clear.
        for _ in range(700):
            x, y = rnd.uniform(20, SIDE_W - 20), rnd.uniform(0, SIDE_H)
            kind = rnd.choice(kinds)
            fn, radius = SCENERY[kind]
            sc = rnd.uniform(0.8, 1.2)
            r = radius * sc
            near = [(px, py, pr) for px, py, pr in placed for dy in (-SIDE_H, 0, SIDE_H) if math.hypot(x - px, y - py - dy) < (r + pr) * 1.3]
            if near:
                continue
            placed.append((x, y, r))
            art = fn(x, y, sc, rnd, theme)
            if rnd.random() < 0.5:
                art = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (f(2 * x), art)
            items.append((y, '<g transform="translate(0 %s)">%s</g>' % (f(SIDE_H - H), art)))
        g.extend(art for _, art in wrapped(items))
    if not sea_side:
        # The edge where the tile meets the map is shaded, so the map reads as the page in front.
        g.append('<rect x="%d" y="0" width="140" height="%d" fill="url(#edge)"/>' % (SIDE_W - 140, SIDE_H))
    if mirrored:
        g = ['<g transform="translate(%d 0) scale(-1 1)">' % SIDE_W] + g + ['</g>']
    head = ('<defs><linearGradient id="edge" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#1E2A10" stop-opacity="0"/><stop offset="1" stop-color="#1E2A10" stop-opacity="0.28"/></linearGradient></defs>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<!-- Level map, theme %d (%s), %s side tile (%d x %d map units). Generated by make_maps.py. -->\n'
            '%s\n%s\n</svg>\n' % (SIDE_W * SIDE_SCALE, SIDE_H * SIDE_SCALE, SIDE_W, SIDE_H, number, theme["name"],
                                    "sea" if sea_side else "right" if mirrored else "left", SIDE_W, SIDE_H, head, "\n".join(g)))


def piece_svg(number, k, drawn):
    head, body, scenery, top = drawn
    y0 = (k - 1) * PIECE_H  # SVG y of the piece's top edge
    keep = [art for (y, art) in scenery if sy(y) > y0 - 260 and sy(y) < y0 + PIECE_H + 120]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 %d %d %d">\n'
            '<!-- Level map, theme %d (%s), piece %d of %d from the top. Generated by make_maps.py. -->\n'
            '%s\n%s\n%s\n%s\n</svg>\n' % (W, PIECE_H, y0, W, PIECE_H, number, THEMES[number]["name"], k, PIECES,
                                          head, body, "\n".join(keep), top))


def main():
    with open(os.path.join(HERE, "layout.json"), encoding="utf-8") as fh:
        layouts = json.load(fh)["themes"]
    import art_pictures
    for number in sorted(THEMES):
        folder = os.path.join(HERE, "theme_%d" % number)
        os.makedirs(folder, exist_ok=True)
        drawn = draw_map(number, layouts[str(number)])
        for k in range(1, PIECES + 1):
            with open(os.path.join(folder, "piece_%d.svg" % k), "w", encoding="utf-8") as fh:
                fh.write(piece_svg(number, k, drawn))
        for name, mirrored in (("side_left", False), ("side_right", True)):
            with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as fh:
                fh.write(side_svg(number, mirrored=mirrored))
        if THEMES[number].get("sea"):
            with open(os.path.join(folder, "side_sea.svg"), "w", encoding="utf-8") as fh:
                fh.write(side_svg(number, sea_side=True))
        for k in range(1, 4):
            for mini in (False, True):
                name = "art_%d%s.svg" % (k, "_mini" if mini else "")
                with open(os.path.join(folder, name), "w", encoding="utf-8") as fh:
                    fh.write(art_pictures.svg(number, k, mini))


if __name__ == "__main__":
    main()
