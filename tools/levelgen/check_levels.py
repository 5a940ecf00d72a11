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

from lg import checks, variety  # noqa: E402
from lg.text import ALPHABETS, game_word  # noqa: E402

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


def check_rules(lang, levels, own=None, english=None):
    """Our content rules over all levels of a language: levels maps id -> [(word, description)].
    own(word), english(word): whether a lower-case word is in the language's dictionary, in
    English; without them only Russian clues are checked for their language."""
    errors = []
    uses = {}
    for words in levels.values():
        for w, _ in words:
            uses[w] = uses.get(w, 0) + 1
    limit = variety.max_uses(len(levels))
    for w, n in sorted(uses.items()):
        if n > limit:
            errors.append("Word %s is required in %d of %d levels (more than %d %%)" % (w, n, len(levels), round(100 * variety.MAX_WORD_SHARE)))
    holders = {}
    for level_id in sorted(levels):
        mine = [w for w, _ in levels[level_id]]
        seen = set()
        for w in mine:
            for other in holders.get(w, ()):
                if other in seen:
                    continue
                seen.add(other)
                o = variety.overlap(mine, [x for x, _ in levels[other]])
                if o >= variety.MAX_OVERLAP:
                    errors.append("Levels id = %d and id = %d share %d %% of their words" % (other, level_id, round(100 * o)))
        for w in mine:
            holders.setdefault(w, []).append(level_id)
        for single, plural in variety.plural_pairs(lang, mine):
            errors.append("Level id = %d requires both %s and its plural %s" % (level_id, single, plural))
        for w, d in levels[level_id]:
            d = d or ""
            if d and checks.truncated(lang, d, dangling=False):
                errors.append("Description of %s in level id = %d is cut short: %s" % (w, level_id, d))
            if d and checks.names_answer(lang, w, d):
                errors.append("Description of %s in level id = %d names the answer: %s" % (w, level_id, d))
            if d and checks.foreign(lang, d, own, english):
                errors.append("Description of %s in level id = %d is not in the level's language: %s" % (w, level_id, d))
    return errors


def _word_checks(path, lang):
    """own(word) and english(word) from the language's word database beside the level database."""
    words_db = os.path.join(os.path.dirname(path), "words_%s.db" % lang)
    if lang in ("en", "ru") or not os.path.exists(words_db):
        return None, None
    from lg.sources import english_vocabulary

    con = sqlite3.connect("file:%s?mode=ro" % words_db, uri=True)
    known = {r[0] for r in con.execute("SELECT word FROM Dictionary")}
    con.close()
    english = english_vocabulary()
    return (lambda w: game_word(lang, w) in known), (lambda w: w in english)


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
    levels = {}
    for level_id, word, description in con.execute("SELECT levelID, word, description FROM Words ORDER BY rowid"):
        levels.setdefault(level_id, []).append((word, description))
    daily = _daily_levels(con)
    pack_order = [[w for w, _ in levels[i]] for i in sorted(levels)]
    con.close()
    own_english = _word_checks(path, lang)
    errors += check_rules(lang, levels, *own_english)
    if daily is not None:
        errors += check_daily(lang, daily, pack_order, *own_english)
    return errors, len(ids)


def _daily_levels(con):
    """The daily pool as [(id, letters, number, [(word, description)])] in calendar order, or
    None when the database has none."""
    if not con.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'DailyLevels'").fetchone():
        return None
    out = []
    for level_id, letters, number in con.execute("SELECT id, lettersSet, levelNumber FROM DailyLevels ORDER BY levelNumber"):
        words = con.execute("SELECT word, description FROM DailyWords WHERE levelID = ? ORDER BY rowid", (level_id,)).fetchall()
        out.append((level_id, letters or "", number or 0, words))
    return out


def check_daily(lang, daily, pack_levels, own=None, english=None):
    """The daily pool's rules (lg/daily.py) on top of every level check: pack_levels are the
    pack levels' word lists in id order."""
    from lg import daily as pool_rules

    errors = []
    if not daily:
        return ["The daily pool is empty"]
    numbers = [n for _, _, n, _ in daily]
    if numbers != list(range(1, len(daily) + 1)):
        errors.append("Daily levels are not numbered 1 to %d in order" % len(daily))
    early = {w for words in pack_levels[: pool_rules.FIRST_WEEK_LEVELS] for w in words}
    for level_id, letters, number, words in daily:
        described = dict(words)
        errors += check_level(lang, level_id, 1, number, letters, [w for w, _ in words], lambda w: bool(described.get(w)))
        met = sorted(w for w, _ in words if w in early)
        if met:
            errors.append("Daily level id = %d requires words of the first %d pack levels: %s" % (level_id, pool_rules.FIRST_WEEK_LEVELS, " ".join(met)))
    # The game plays place (day mod pool size): the turn from the last place to the first is
    # a week like any other.
    n = len(daily)
    pairs = {tuple(sorted((i, (i + d) % n))) for i in range(n) for d in range(1, min(pool_rules.WEEK, n))}
    for i, j in sorted(pairs):
        shared = sorted({w for w, _ in daily[i][3]} & {w for w, _ in daily[j][3]})
        if shared:
            errors.append("Daily levels %d and %d are within a week of each other and share %s" % (daily[i][2], daily[j][2], " ".join(shared)))
    errors += check_rules(lang, {level_id: words for level_id, _, _, words in daily}, own, english)
    return errors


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
