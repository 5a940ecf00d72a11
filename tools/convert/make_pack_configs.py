#!/usr/bin/env python3
"""Writes data/config/GameConfigData_<lang>.json: one pack configuration per generated pack.

    make_pack_configs.py SUMMARY_DIR [--config DIR]

SUMMARY_DIR holds <lang>/summary.json as the level generator writes it (its "packs" count is
what the configuration must match). Run it again whenever the generator's pack counts change;
the same counts always give the same files. The themes (map, pictures, art) repeat every
THEMES packs, so pack N of every language looks the same.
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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("summaries")
    p.add_argument("--config", default=os.path.join(here, "..", "..", "data", "config"))
    a = p.parse_args()
    for lang in sorted(os.listdir(a.summaries)):
        path = os.path.join(a.summaries, lang, "summary.json")
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            packs = json.load(f)["packs"]
        # One pack per line: a reviewer sees which pack a change touches.
        entries = [json.dumps({"key": n, "value": pack_config(n)}, ensure_ascii=False) for n in range(1, packs + 1)]
        text = (
            '{\n  "levelsCountInPack": 45,\n  "autoSelectNextWordWithDescription": false,\n'
            '  "packConfigDataDict": [\n    ' + ",\n    ".join(entries) + "\n  ]\n}\n"
        )
        out = os.path.join(a.config, "GameConfigData_%s.json" % lang)
        with open(out + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(out + ".tmp", out)
        print("%s: %d packs" % (out, packs))


if __name__ == "__main__":
    main()
