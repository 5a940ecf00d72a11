#!/usr/bin/env python3
"""Composes the desktop icon from the mascot's rig parts (data/art/mascot) into one SVG.

The parts sit where the mascot prefab places them (body space: 400 x 420, origin at the feet,
y up); each part's ids get a prefix of their own, since the parts reuse gradient names.
Usage: make_icon.py MASCOT_DIR OUT.svg
"""
import re
import sys
from pathlib import Path

# (file, left, top) in the body picture's own coordinates (y down), back to front.
PARTS = [
    ("sprout.svg", 130, -60),
    ("body.svg", 0, 0),
    ("arm_left.svg", -20, 200),
    ("arm_right.svg", 310, 200),
    ("face_idle.svg", 60, 90),
]
VIEW = (-50, -70, 500, 500)  # square, with the whole rig inside


def part(svg: str, prefix: str, left: int, top: int) -> str:
    svg = re.sub(r"<\?xml[^>]*\?>", "", svg).strip()
    svg = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', svg)
    svg = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", svg)
    svg = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', svg)
    # The part's own size stays; only its place is set.
    return re.sub(r"<svg\b", f'<svg x="{left}" y="{top}"', svg, count=1)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    mascot, out = Path(sys.argv[1]), Path(sys.argv[2])
    body = []
    for i, (name, left, top) in enumerate(PARTS):
        body.append(part((mascot / name).read_text(encoding="utf-8"), f"p{i}_", left, top))
    x, y, w, h = VIEW
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">\n'
            + "\n".join(body) + "\n</svg>\n")
    out.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
