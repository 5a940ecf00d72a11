#!/usr/bin/env python3
"""Compares two runs of the generator level by level.

    compare_levels.py BASE NEW               (every BASE/<lang>/levels.db found in NEW too)
    compare_levels.py BASE.db NEW.db
    compare_levels.py BASE NEW --lang es --clues

A clue edit must leave the levels alone: for every pack level and every daily level, the same
letters and the same words. Prints each level whose letters or words differ, levels only one
run has, and how many clues changed; --clues lists the changed clues too. Exits 1 when any
level differs, 0 when only clues do.
"""

import argparse
import os
import sqlite3
import sys

# (levels table, words table): pack levels, then the daily pool.
TABLES = (("Levels", "Words"), ("DailyLevels", "DailyWords"))


def read_levels(path):
    """{(table, pack, number): (letters, {word: clue})} of one levels.db."""
    if not os.path.isfile(path):
        raise SystemExit("compare_levels: no such database: %s" % path)
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        have = {r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type='table'")}
        levels = {}
        for level_table, word_table in TABLES:
            if level_table not in have or word_table not in have:
                continue
            by_id = {}
            for lid, letters, pack, number in con.execute(
                    "SELECT id, lettersSet, packNumber, levelNumber FROM %s" % level_table):
                key = (level_table, pack, number)
                if key in levels:
                    raise SystemExit("compare_levels: %s holds %s pack %s level %s twice"
                                     % (path, level_table, pack, number))
                levels[key] = (letters, {})
                by_id[lid] = levels[key][1]
            for word, lid, clue in con.execute(
                    "SELECT word, levelID, description FROM %s" % word_table):
                if lid in by_id:
                    by_id[lid][word] = clue
        return levels
    finally:
        con.close()


def compare(base, new):
    """(level differences as lines, clue changes as (word, old, new) per distinct word)."""
    diffs, clues = [], {}
    for key in sorted(set(base) | set(new)):
        table, pack, number = key
        name = "%s pack %s level %s" % (table, pack, number)
        if key not in new:
            diffs.append("%s: only in BASE" % name)
            continue
        if key not in base:
            diffs.append("%s: only in NEW" % name)
            continue
        (old_letters, old_words), (new_letters, new_words) = base[key], new[key]
        if old_letters != new_letters:
            diffs.append("%s: letters %s -> %s" % (name, old_letters, new_letters))
        lost = sorted(set(old_words) - set(new_words))
        gained = sorted(set(new_words) - set(old_words))
        if lost or gained:
            diffs.append("%s: -%s +%s" % (name, " ".join(lost) or "()", " ".join(gained) or "()"))
        for word in set(old_words) & set(new_words):
            if old_words[word] != new_words[word]:
                clues[word] = (old_words[word], new_words[word])
    return diffs, [(w,) + clues[w] for w in sorted(clues)]


def pairs(base, new, langs):
    """(label, base db, new db) to compare: the two files, or every language both runs hold."""
    if os.path.isfile(base) or os.path.isfile(new):
        return [("", base, new)]
    found = langs or sorted(d for d in os.listdir(new)
                            if os.path.isfile(os.path.join(new, d, "levels.db")))
    if not found:
        raise SystemExit("compare_levels: no <lang>/levels.db in %s" % new)
    return [(lang, os.path.join(base, lang, "levels.db"), os.path.join(new, lang, "levels.db"))
            for lang in found]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("base")
    ap.add_argument("new")
    ap.add_argument("--lang", action="append", help="only this language (repeatable)")
    ap.add_argument("--clues", action="store_true", help="list every changed clue")
    args = ap.parse_args(argv)

    changed = False
    for lang, base_db, new_db in pairs(args.base, args.new, args.lang):
        base, new = read_levels(base_db), read_levels(new_db)
        diffs, clues = compare(base, new)
        prefix = lang + ": " if lang else ""
        for line in diffs:
            print(prefix + line)
        if args.clues:
            for word, old, new_clue in clues:
                print("%s%s: %s -> %s" % (prefix, word, old, new_clue))
        print("%s%d levels, %d level differences, %d words with a changed clue"
              % (prefix, len(set(base) | set(new)), len(diffs), len(clues)))
        changed = changed or bool(diffs)
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main())
