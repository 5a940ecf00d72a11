#!/usr/bin/env python3
"""The board palettes' colour-blindness check on small palette tables: a palette apart for normal
vision but not for a dichromat fails, a safe one passes, and a table it can not read is an error."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'contrast', 'check_cvd.py')


def run(rows, *args):
    with tempfile.TemporaryDirectory() as d:
        source = os.path.join(d, 'BoardPalette.cpp')
        with open(source, 'w') as f:
            f.write('constexpr Row kPalettes[] = {\n' + ''.join(f'    {r},\n' for r in rows) + '};\n')
        return subprocess.run([sys.executable, CHECK, source, *args], capture_output=True, text=True)


class CvdCheck(unittest.TestCase):
    def test_a_palette_is_held_to_every_dichromacy(self):
        # closed, selected, hinted, found, tile
        table = [
            # red against green of the same lightness: plain to most, one colour to a deuteranope
            ('{Theme::Light, true, 0xD0D0D0, 0xE07060, 0x80A860, 0xFFFFFF, 0xFFFFFF}', False, 'deuteranopia'),
            # blue against green: apart for red-green blindness, merged by tritanopia
            ('{Theme::Light, true, 0x808080, 0xFFB23C, 0x8FB8F0, 0x90C8A8, 0xFFFFFF}', False, 'tritanopia'),
            # apart in lightness as well as hue: safe
            ('{Theme::Light, true, 0x8C857E, 0xFFB23C, 0x80BDF0, 0xFFFFFF, 0xFFFFFF}', True, None),
        ]
        for row, ok, vision in table:
            r = run([row])
            self.assertEqual(r.returncode, 0 if ok else 1, f'{row}: {r.stdout}')
            if vision:
                worst = min(r.stdout.split(': smallest CIEDE2000 difference: ')[1].split(', ')[1:],
                            key=lambda part: float(part.split()[1]))
                self.assertTrue(worst.startswith(vision), r.stdout)

    def test_dark_letters_on_a_dark_box_fail_and_plain_palettes_are_only_reported(self):
        r = run(['{Theme::Dark, true, 0x8A909C, 0xC89030, 0x1B5F96, 0x25262C, 0x5E6270}'])
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn('letters below', r.stdout)
        r = run(['{Theme::Light, false, 0xF0CEAA, 0xFFC470, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}'])
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn('hinted/found', r.stdout)

    def test_a_table_without_rows_is_an_error_not_a_pass(self):
        r = run([])
        self.assertEqual(r.returncode, 2, r.stdout + r.stderr)


if __name__ == '__main__':
    unittest.main()
