#!/usr/bin/env python3
"""The contrast check on small pictures: a label on its own colour of background, drawn as the
game draws it (glyph pixels in the text colour, antialiased edges), measured as WCAG does."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

CHECK = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'contrast', 'check_contrast.py')


def png(width, height, pixel):
    raw = b''.join(b'\x00' + b''.join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def shot(text_rgb, back_rgb, edge=True):
    """A 60 x 30 picture: a 40 x 16 label at (10, 7) whose every other column is a glyph stroke,
    with a half-blended edge pixel beside each stroke."""
    def pixel(x, y):
        if 10 <= x < 50 and 7 <= y < 23:
            if x % 4 == 0:
                return text_rgb
            if edge and x % 4 == 1:
                return tuple((a + b) // 2 for a, b in zip(text_rgb, back_rgb))
        return back_rgb
    return png(60, 30, pixel)


def run(cases, minimum=None):
    with tempfile.TemporaryDirectory() as d:
        results = []
        for i, (text_rgb, back_rgb) in enumerate(cases):
            image, report = os.path.join(d, f'{i}.png'), os.path.join(d, f'{i}.json')
            with open(image, 'wb') as f:
                f.write(shot(text_rgb, back_rgb))
            with open(report, 'w') as f:
                json.dump([{'text': 'Play', 'rect': [10, 7, 40, 16], 'color': [c / 255 for c in text_rgb] + [1]}], f)
            args = [sys.executable, CHECK, image, report] + (['--min', str(minimum)] if minimum else [])
            results.append(subprocess.run(args, capture_output=True, text=True))
        return results


class ContrastCheck(unittest.TestCase):
    def test_passes_and_fails_by_the_ratio_of_text_to_what_is_behind(self):
        # text, background, passes at 4.5
        table = [
            ((255, 255, 255), (0, 0, 0), True),        # 21:1
            ((0, 0, 0), (255, 255, 255), True),
            ((118, 118, 118), (255, 255, 255), True),  # 4.54:1, just above
            ((130, 130, 130), (255, 255, 255), False), # 3.9:1
            ((255, 255, 255), (252, 180, 76), False),  # white on the orange button, 1.8:1
            ((119, 119, 119), (119, 119, 119), False), # invisible
        ]
        results = run([(t, b) for t, b, _ in table])
        for (t, b, ok), r in zip(table, results):
            self.assertEqual(r.returncode, 0 if ok else 1, f'{t} on {b}: {r.stdout}')
            if not ok:
                self.assertIn("'Play'", r.stdout)

    def test_a_lower_minimum_lets_the_light_theme_pass(self):
        [r] = run([((130, 130, 130), (255, 255, 255))], minimum=3.0)
        self.assertEqual(r.returncode, 0, r.stdout)

    def test_unreadable_input_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as d:
            bad = os.path.join(d, 'bad.png')
            with open(bad, 'wb') as f:
                f.write(b'not a picture')
            with open(os.path.join(d, 'l.json'), 'w') as f:
                f.write('[]')
            r = subprocess.run([sys.executable, CHECK, bad, os.path.join(d, 'l.json')], capture_output=True, text=True)
            self.assertEqual(r.returncode, 2)


if __name__ == '__main__':
    unittest.main()
