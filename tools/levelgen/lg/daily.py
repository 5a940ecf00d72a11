"""The daily puzzle's pool: levels built from the words the packs do not use, so that the day's
puzzle never asks for a word the player meets in the packs. Written as the tables "DailyLevels"
and "DailyWords" of levels.db (the conversion tool's source) and as rows of the word database's
"Words" table under ids of their own, so the game finds their clues as it finds any level's."""

import dataclasses
import os
import sqlite3

from . import build
from .text import letters_key

# Ids above every pack level's; a daily level's number is its place in the pool.
FIRST_ID = 100001
POOL_SIZE = 120


def pool(lex, levels, size=POOL_SIZE):
    """Up to `size` levels, most playable first, sharing no word with `levels` or each other's
    letter set."""
    used = {w for l in levels for w, _, _ in l.words}
    used_keys = {letters_key(l.seed or l.letters) for l in levels}
    free = dataclasses.replace(lex, entries={w: e for w, e in lex.entries.items() if w not in used})
    index = build.build_index(free.entries)
    seeds = sorted(
        (w for w, e in free.entries.items() if len(w) == build.LETTERS),
        key=lambda w: (free.entries[w].rank, w),
    )
    cands, seen = [], set(used_keys)
    for seed in seeds:
        key = letters_key(seed)
        if key in seen:
            continue
        seen.add(key)
        c = build.make_candidate(seed, free, index)
        if c:
            c.words = c.words[: build.MAX_WORDS]
            cands.append(c)
    # Own-language clues and common words first; an easy-to-middling size of level.
    cands.sort(key=lambda c: (-round(c.quality, 6), c.seed))
    out = []
    for c in cands[:size]:
        ordered = sorted(c.words, key=lambda w: (len(w), w))
        out.append(
            build.Level(
                id=FIRST_ID + len(out),
                letters=build.shuffled_letters(c.seed),
                pack=0,
                number=len(out) + 1,
                words=[(w, free.entries[w].description, free.entries[w].kind) for w in ordered],
                seed=c.seed,
                difficulty=round(c.difficulty, 3),
            )
        )
    return out


def write(levels_db, word_db, daily):
    """Adds the pool to the finished databases (each copied aside, then renamed into place)."""
    for path, script in ((levels_db, _levels_rows), (word_db, _word_rows)):
        tmp = path + ".daily.tmp"
        with open(path, "rb") as src, open(tmp, "wb") as dst:
            dst.write(src.read())
        con = sqlite3.connect(tmp)
        con.execute("PRAGMA journal_mode=OFF")
        script(con, daily)
        con.commit()
        con.close()
        os.replace(tmp, path)



def _levels_rows(con, daily):
    con.execute("CREATE TABLE DailyLevels (id INTEGER, lettersSet TEXT, levelNumber INTEGER)")
    con.execute("CREATE TABLE DailyWords (word TEXT, levelID INTEGER, description TEXT)")
    con.executemany(
        "INSERT INTO DailyLevels (id, lettersSet, levelNumber) VALUES (?, ?, ?)",
        [(l.id, l.letters, l.number) for l in daily],
    )
    con.executemany(
        "INSERT INTO DailyWords (word, levelID, description) VALUES (?, ?, ?)",
        [(w, l.id, d) for l in daily for w, d, _ in l.words],
    )


def _word_rows(con, daily):
    start = con.execute("SELECT COALESCE(MAX(id), 0) FROM Words").fetchone()[0]
    rows = [(w, l.id, d) for l in daily for w, d, _ in l.words]
    con.executemany(
        "INSERT INTO Words (id, word, levelID, description) VALUES (?, ?, ?, ?)",
        [(start + i + 1,) + r for i, r in enumerate(rows)],
    )
