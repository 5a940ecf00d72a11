#!/usr/bin/env python3
"""Writes a language's GameConfigData_<lang>.json: one pack configuration per generated pack.

    make_pack_configs.py SUMMARY OUT

SUMMARY is the language's summary.json as the level generator writes it; its "packs" count is
what the configuration must match, so the build runs this after every generation. The same
count always gives the same file. The authored values live here: themes (map, pictures, art)
repeat every THEMES packs, so pack N of every language looks the same; rewards grow slowly.
"""

import argparse
import json
import os

THEMES = 5
STARS = [30, 60, 90]  # percent of the level's words found, one per star
ART_LEVELS = (15, 30, 45)
MAP_PIECES = 4


def pack_config(number):
    theme = (number - 1) % THEMES + 1
    base = "maps/theme_%d" % theme
    return {
        "levelConfigData": {"percentageOfWordsInTaskForStarReceived": STARS},
        "rewardCompleteType": "Hint",
        "rewardCount": min(3 + (number - 1) // 4, 8),
        "id": theme,
        "nameKey": "kPackName_%d" % number,
        "artConfigs": [
            {"key": "art_%d_%d" % (theme, k + 1), "levelNumber": level, "miniImgAddress": "%s/art_%d_mini" % (base, k + 1)}
            for k, level in enumerate(ART_LEVELS)
        ],
        "pieceOfMapAddresses": ["%s/piece_%d" % (base, k + 1) for k in range(MAP_PIECES)],
        "gameSceneBackgroundImgAddress": "backgrounds/game_theme_%d" % theme,
        "iconImgAddress": "packs/icon_theme_%d" % theme,
        "darkSmallIconImgAddress": "packs/icon_small_dark_theme_%d" % theme,
        "lightSmallIconImgAddress": "packs/icon_small_light_theme_%d" % theme,
    }


def write_config(summary_path, out):
    with open(summary_path, encoding="utf-8") as f:
        packs = json.load(f)["packs"]
    # One pack per line: a reviewer sees which pack a change touches.
    entries = [json.dumps({"key": n, "value": pack_config(n)}, ensure_ascii=False) for n in range(1, packs + 1)]
    text = (
        '{\n  "levelsCountInPack": 45,\n  "autoSelectNextWordWithDescription": false,\n'
        '  "packConfigDataDict": [\n    ' + ",\n    ".join(entries) + "\n  ]\n}\n"
    )
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".tmp", out)
    return packs


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("summary", help="a language's summary.json")
    p.add_argument("out", help="the GameConfigData_<lang>.json to write")
    a = p.parse_args()
    packs = write_config(a.summary, a.out)
    print("%s: %d packs" % (a.out, packs))


if __name__ == "__main__":
    main()
