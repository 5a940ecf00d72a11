#!/usr/bin/env python3
"""Builds the level database, the word database, a summary and a report for each language.

    levelgen.py --out DIR [--lang en|es|ru|tr ...] [--npm DIR] [--cache DIR]

writes DIR/<lang>/levels.db, DIR/<lang>/words_<lang>.db, DIR/<lang>/summary.json and
DIR/<lang>/report.json with its readable DIR/<lang>/report.md. The same inputs always give
byte-identical files.
"""

import argparse
import importlib
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lg import build, clues, db, report  # noqa: E402
from lg.blocklist import Blocklist  # noqa: E402
from lg import daily, glossary  # noqa: E402
from lg.sources import english_vocabulary  # noqa: E402

LANGS = ("en", "es", "ru", "tr")
# Shown in the settings screen; bump when the generated content changes on purpose.
VERSION_DB = "1.3.0"


def write_text(path, text):
    """Written beside and renamed into place, so a stopped run never leaves half a file."""
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def run(lang, out, npm, cache):
    start = time.monotonic()
    warnings = []
    try:
        table = clues.load(lang, warnings=warnings)
    except clues.ClueError as e:
        raise SystemExit("levelgen: bad authored clues\n%s" % e)
    for w in warnings:
        print("levelgen: warning: " + w, flush=True)
    block = Blocklist.load(lang)
    family = Blocklist.load_levels(lang)
    source = importlib.import_module("lg." + lang)
    lex = source.load(npm, block, cache, family=family)
    english = english_vocabulary()
    late = []
    dropped, lost = clues.take(lex, table, family, lambda w: w in english, late)
    for w in late:
        print("levelgen: warning: " + w, flush=True)
    warnings += late
    levels, candidates = build.generate(lex)
    folder = os.path.join(out, lang)
    os.makedirs(folder, exist_ok=True)
    db.write_levels_db(os.path.join(folder, "levels.db"), levels)
    db.write_word_db(os.path.join(folder, db.word_db_name(lang)), levels, lex.extra_words(), VERSION_DB)
    glossary.write(os.path.join(folder, db.word_db_name(lang)), glossary.build(lang, lex, block))
    pool = daily.pool(lex, levels)
    daily.write(os.path.join(folder, "levels.db"), os.path.join(folder, db.word_db_name(lang)), pool)
    info = build.summary(lex, levels, candidates, VERSION_DB)
    info["dailyLevels"] = len(pool)
    write_text(os.path.join(folder, "summary.json"), json.dumps(info, ensure_ascii=False, indent=2, sort_keys=True) + "\n")
    rep = report.make(lex, levels, dropped, warnings, [w for _, w, _, _ in lost])
    write_text(os.path.join(folder, "report.json"), json.dumps(rep, ensure_ascii=False, indent=2, sort_keys=True) + "\n")
    write_text(os.path.join(folder, "report.md"), report.markdown(rep))
    took = time.monotonic() - start
    print(
        "levelgen %s: %d levels in %d packs, %s words per level, %d daily levels, %.1f s"
        % (lang, info["levels"], info["packs"], info["wordsPerLevel"]["avg"], info["dailyLevels"], took),
        flush=True,
    )
    return info


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--out", required=True, help="output folder")
    p.add_argument("--lang", action="append", choices=LANGS, help="language (repeatable; default all)")
    p.add_argument("--npm", default=os.path.join(repo, "build", "deps", "npm", "node_modules"), help="npm node_modules folder")
    p.add_argument("--cache", help="cache of expensive expansions (default OUT/.cache)")
    a = p.parse_args(argv)
    cache = a.cache or os.path.join(a.out, ".cache")
    os.makedirs(cache, exist_ok=True)
    for lang in a.lang or LANGS:
        run(lang, a.out, a.npm, cache)
    return 0


if __name__ == "__main__":
    sys.exit(main())
