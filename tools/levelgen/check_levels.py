#!/usr/bin/env python3
"""Runs the level conversion tool's checks on generated level databases.

    check_levels.py DIR        (every DIR/<lang>/levels.db)
    check_levels.py FILE.db --lang ru

Prints each problem in the converter's words and exits 1 when there is any.
"""

import argparse
import os
import re
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lg.text import ALPHABETS  # noqa: E402

MEMBER = {"en": "English", "es": "Spanish", "ru": "Russian", "tr": "Turkish"}
_LATIN = re.compile(r"^[a-zA-Z0-9]*$")


def check_level(lang, level_id, pack, number, letters, words, described):
    """Problems of one level: the converter's checks, then our own alphabet check.

    `described(word)` tells whether the database holds a non-empty description for the word.
    """
    errors = []
    if not pack:
        errors.append("Pack number in BD for level id= %d is not setted " % level_id)
    elif not number:
        errors.append("Level number in BD for level id= %d is not setted " % level_id)
    elif len(letters) != 8:
        errors.append("Letters count in BD for level id = %d is not correct " % level_id)
    elif not words:
        errors.append("Words count in BD for level id = %d is not correct " % level_id)

    seen, dups, unbuildable, wrong = set(), [], [], []
    for w in words:
        if w in seen:
            dups.append(w)
        seen.add(w)
        pool = list(letters)
        for ch in w:
            latin = bool(_LATIN.match(ch))
            if latin if lang == "ru" else not latin:
                wrong.append(ch)
            if ch not in pool:
                unbuildable.append(w)
                break
            pool.remove(ch)
    if dups:
        errors.append("Words have duplicate for level id = %d" % level_id)
        errors += ["word = " + w for w in dups]
    if unbuildable:
        errors.append("Letter set or word is not correct for level id = %d" % level_id)
        errors.append("Not corrected words:")
        errors += ["word = " + w for w in unbuildable]
        if wrong:
            errors.append("Not corrected letters:")
            errors += ["Letter %s is not %s language" % (c, MEMBER[lang]) for c in wrong]
    for w in words:
        if not described(w):
            errors += ["Words not have description", "word = " + w]
            break

    # Stricter than the converter, whose letter pattern only knows Latin letters.
    alphabet = ALPHABETS[lang]
    odd = sorted({c for c in letters + "".join(words) if c not in alphabet})
    if odd:
        errors.append("Level id = %d has letters outside the %s alphabet: %s" % (level_id, MEMBER[lang], " ".join(odd)))
    return errors


def check_db(path, lang):
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    errors = []
    ids = [r[0] for r in con.execute("SELECT id FROM Levels")]
    if not ids:
        errors.append("%s: no levels" % path)
    if len(set(ids)) != len(ids):
        errors.append("%s: level ids are not unique" % path)
    for level_id in ids:
        letters = con.execute("SELECT lettersSet FROM Levels WHERE id = ?", (level_id,)).fetchone()[0] or ""
        pack, number = con.execute(
            "SELECT packNumber, levelNumber FROM Levels WHERE id = ?", (level_id,)
        ).fetchone()
        words = [r[0] for r in con.execute("SELECT word FROM Words WHERE levelID = ?", (level_id,))]

        def described(w):
            rows = con.execute("SELECT description FROM Words WHERE word = ?", (w,)).fetchall()
            return any(isinstance(d, str) and d != "" for (d,) in rows)

        errors += check_level(lang, level_id, pack or 0, number or 0, letters, words, described)
    con.close()
    return errors, len(ids)


def main(argv=None):
    p = argparse.ArgumentParser(description="Checks generated levels as the conversion tool does.")
    p.add_argument("path", help="levelgen output folder, or one levels.db")
    p.add_argument("--lang", choices=sorted(MEMBER), help="language of a single levels.db")
    a = p.parse_args(argv)
    if os.path.isdir(a.path):
        targets = [(os.path.join(a.path, l, "levels.db"), l) for l in sorted(MEMBER) if os.path.exists(os.path.join(a.path, l, "levels.db"))]
        if not targets:
            print("check_levels: no <lang>/levels.db under %s" % a.path)
            return 1
    else:
        if not a.lang:
            p.error("--lang is needed with a single file")
        targets = [(a.path, a.lang)]
    failed = False
    for path, lang in targets:
        errors, count = check_db(path, lang)
        for e in errors:
            print(e)
        print("check_levels %s: %d levels, %d problems" % (lang, count, len(errors)))
        failed = failed or bool(errors)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
