#!/usr/bin/env python3
"""Whether the board's cell colours stay apart for colour-blind players: every palette of
src/settings/BoardPalette.cpp, as drawn (the tint times the cream of the box picture) and as seen
with protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, severity 1),
compared pair by pair with CIEDE2000; and the letter's contrast on every cell that shows one.

usage: check_cvd.py [BoardPalette.cpp] [--min-delta 20] [--min-text 4.5] [--palette NAME]

Prints, per palette, the smallest colour difference per vision and the pair that gives it, and
the lowest letter contrast; exits 1 when a palette checked is below a minimum, 2 on bad input.
Without --palette every colour-blind palette is held to the minimums and the others are only
reported (their found and hinted boxes may share a colour)."""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_contrast import linear, ratio  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, '..', '..', 'src', 'settings', 'BoardPalette.cpp')

# Linear-RGB matrices of full dichromacy.
VISIONS = {
    'normal': None,
    'protanopia': ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    'deuteranopia': ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    'tritanopia': ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
STATES = ('closed', 'selected', 'hinted', 'found')
COLUMNS = STATES + ('tile',)  # the letter set's tiles: only their letters' contrast counts
LETTERED = ('selected', 'hinted', 'found', 'tile')  # a selected word paints its open letters too
# The box and tile pictures are cream (data/art/panel.svg, tile.svg); the renderer multiplies
# the tint into them.
BOX = (0xFF, 0xF8, 0xED)
# The letters as the themes draw the board's ink: as authored, light at night, white on a black
# plate in high contrast (a plate needs no check).
LETTER = {'Light': (0x5C, 0x3A, 0x22), 'Dark': (0xED, 0xE8, 0xDE)}

ROW = re.compile(r'\{\s*Theme::(\w+)\s*,\s*(true|false)' + r'\s*,\s*0x([0-9A-Fa-f]{6})' * 5 + r'\s*\}')


def read_palettes(path):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    palettes = []
    for m in ROW.finditer(text):
        theme, blind = m.group(1), m.group(2) == 'true'
        colours = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in m.groups()[2:]]
        palettes.append((f"{theme.lower()}{'_colour_blind' if blind else ''}", theme, blind, dict(zip(COLUMNS, colours))))
    if not palettes:
        raise ValueError(f'{path}: no palette rows')
    return palettes


def drawn(tint):
    # The night palettes pass no theme filter, but every tint still multiplies the picture.
    return tuple(round(t * b / 255) for t, b in zip(tint, BOX))


def simulate(rgb, matrix):
    lin = [linear(v) for v in rgb]
    if matrix:
        lin = [max(0.0, min(1.0, sum(m * c for m, c in zip(row, lin)))) for row in matrix]
    return lin


def lab(lin):
    x = 0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = 0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x / 0.95047), f(y), f(z / 1.08883)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(p, q):
    L1, a1, b1 = p
    L2, a2, b2 = q
    C1, C2 = math.hypot(a1, b1), math.hypot(a2, b2)
    Cm = (C1 + C2) / 2
    G = 0.5 * (1 - math.sqrt(Cm ** 7 / (Cm ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + G), a2 * (1 + G)
    C1p, C2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360
    h2p = math.degrees(math.atan2(b2, a2p)) % 360
    dLp, dCp = L2 - L1, C2p - C1p
    dh = 0.0 if C1p * C2p == 0 else (h2p - h1p if abs(h2p - h1p) <= 180 else h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360)
    dHp = 2 * math.sqrt(C1p * C2p) * math.sin(math.radians(dh / 2))
    Lm, Cmp = (L1 + L2) / 2, (C1p + C2p) / 2
    if C1p * C2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    T = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    SL = 1 + 0.015 * (Lm - 50) ** 2 / math.sqrt(20 + (Lm - 50) ** 2)
    SC, SH = 1 + 0.045 * Cmp, 1 + 0.015 * Cmp * T
    RT = (-2 * math.sqrt(Cmp ** 7 / (Cmp ** 7 + 25 ** 7))
          * math.sin(math.radians(60 * math.exp(-(((hm - 275) / 25) ** 2)))))
    return math.sqrt((dLp / SL) ** 2 + (dCp / SC) ** 2 + (dHp / SH) ** 2 + RT * (dCp / SC) * (dHp / SH))


def check(palette):
    """(smallest difference and its pair per vision, lowest letter contrast and its state)."""
    _, theme, _, tints = palette
    shown = {s: drawn(tints[s]) for s in COLUMNS}
    differences = {}
    for vision, matrix in VISIONS.items():
        seen = {s: lab(simulate(shown[s], matrix)) for s in STATES}
        differences[vision] = min((ciede2000(seen[a], seen[b]), a, b)
                                  for i, a in enumerate(STATES) for b in STATES[i + 1:])
    letter = LETTER.get(theme)
    text = min((ratio(letter, shown[s]), s) for s in LETTERED) if letter else None
    return differences, text


def option(argv, name, default):
    return argv[argv.index(name) + 1] if name in argv else default


def main(argv):
    min_delta = float(option(argv, '--min-delta', '20'))
    min_text = float(option(argv, '--min-text', '4.5'))
    only = option(argv, '--palette', None)
    values = {option(argv, n, None) for n in ('--min-delta', '--min-text', '--palette')}
    args = [a for a in argv[1:] if not a.startswith('--') and a not in values]
    try:
        palettes = read_palettes(args[0] if args else SOURCE)
    except (OSError, ValueError) as e:
        print(f'check_cvd: {e}', file=sys.stderr)
        return 2
    if only and only not in [p[0] for p in palettes]:
        print(f'check_cvd: no palette {only}', file=sys.stderr)
        return 2
    failed = False
    for palette in palettes:
        name, _, blind, _ = palette
        if only and name != only:
            continue
        held = name == only or (not only and blind)
        differences, text = check(palette)
        line = ', '.join(f'{v} {d:.1f} ({a}/{b})' for v, (d, a, b) in differences.items())
        letters = f'; letters {text[0]:.2f}:1 on {text[1]}' if text else ''
        print(f'{name}: smallest CIEDE2000 difference: {line}{letters}')
        if held:
            worst = min(d for d, _, _ in differences.values())
            if worst < min_delta:
                print(f'  below {min_delta}: {worst:.1f}')
                failed = True
            if text and text[0] < min_text:
                print(f'  letters below {min_text}:1 on {text[1]}')
                failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
