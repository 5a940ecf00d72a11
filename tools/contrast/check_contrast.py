#!/usr/bin/env python3
"""Text contrast of a screenshot: for every label the game drew (its --label-report), the contrast
ratio between the label's colour and the pixels behind it, as WCAG defines it.

usage: check_contrast.py SHOT.png LABELS.json [--min 4.5]

The background of a label is the colour most of its rectangle shows once the glyph pixels (those
near the text colour) are left out. Prints the lowest ratio and every label below --min; exits 1
when there is one, 2 on unreadable input."""
import json
import struct
import sys
import zlib


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError('only 8-bit RGB or RGBA, not interlaced')
            channels = 3 if ctype == 2 else 4
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        ftype, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def linear(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def label_contrast(shot, label):
    width, height, channels, rows = shot
    x, y, w, h = label['rect']
    text = tuple(round(max(0.0, min(1.0, c)) * 255) for c in label['color'][:3])
    x0, y0 = max(0, int(x)), max(0, int(y))
    x1, y1 = min(width, int(x + w + 0.999)), min(height, int(y + h + 0.999))
    counts, sums, near, seen = {}, {}, [0, 0, 0], 0
    for py in range(y0, y1):
        row = rows[py]
        for px in range(x0, x1):
            p = tuple(row[px * channels:px * channels + 3])
            seen += 1
            if sum(abs(p[i] - text[i]) for i in range(3)) < 96:
                for i in range(3):
                    near[i] += p[i]
                continue  # a glyph pixel, or its edge
            q = (p[0] // 8, p[1] // 8, p[2] // 8)
            counts[q] = counts.get(q, 0) + 1
            s = sums.setdefault(q, [0, 0, 0])
            for i in range(3):
                s[i] += p[i]
    if not seen:
        return None  # off screen
    if not counts:
        behind = tuple(round(v / seen) for v in near)  # all of it is the text's colour: invisible
    else:
        q = max(counts, key=counts.get)
        behind = tuple(round(v / counts[q]) for v in sums[q])
    return ratio(text, behind), behind


def main(argv):
    args = [a for a in argv[1:] if not a.startswith('--')]
    minimum = 4.5
    if '--min' in argv:
        minimum = float(argv[argv.index('--min') + 1])
        args.remove(argv[argv.index('--min') + 1])
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        shot = read_png(args[0])
        with open(args[1], encoding='utf-8') as f:
            labels = json.load(f)
    except (OSError, ValueError, zlib.error, struct.error) as e:
        print(f'check_contrast: {e}', file=sys.stderr)
        return 2
    lowest, failures, measured = None, [], 0
    for label in labels:
        if label['color'][3] < 0.5 or label['rect'][2] < 1 or label['rect'][3] < 1:
            continue  # fading in or out, or empty
        got = label_contrast(shot, label)
        if got is None:
            continue
        measured += 1
        r, behind = got
        lowest = r if lowest is None else min(lowest, r)
        if r < minimum:
            failures.append((r, label['text'], behind))
    print(f'{args[0]}: {measured} labels, lowest contrast {lowest:.2f}:1' if lowest else f'{args[0]}: no labels')
    for r, text, behind in failures:
        print(f'  {r:.2f}:1 below {minimum}: {text!r} on rgb{behind}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
