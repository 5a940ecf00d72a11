"""The daily puzzle's pool: one level a calendar day, the same for every player, built so that
it never spoils the packs a player is in that week. Written as the tables "DailyLevels" and
"DailyWords" of levels.db (the conversion tool's source) and as rows of the word database's
"Words" table under ids of their own, so the game finds their clues as it finds any level's.

The rules, the same for every player since they depend on the content alone:
- a daily level never requires a word that the first FIRST_WEEK_LEVELS pack levels require
  (what a new player can reach in a first week), and is no copy of any pack level: not its
  letter set, not 70 % of its words;
- it prefers words no pack level requires at all: of the words its letters make those outside
  every pack come first, and a level with fewer pack words ranks before one with more;
- the pool's order is the calendar's: the game plays place (day number mod pool size), and no
  required word comes back within WEEK consecutive places, the turn from the last place to the
  first included, so a week of daily puzzles never asks for a word twice;
- the generator's own variety rules hold among the daily levels (a word's share, overlap,
  plurals), and every clue is one the lexicon kept, so it passed the clue checks."""

import dataclasses
import os
import sqlite3

from . import build, variety
from .text import letters_key

# Ids above every pack level's; a daily level's number is its place in the pool.
FIRST_ID = 100001
# A year of days; a smaller language's pool repeats sooner.
POOL_SIZE = 366
WEEK = 7
# About a week of play for a new player (three packs of 45 and a few).
FIRST_WEEK_LEVELS = 140
# A daily level is a middling one: enough words to take a few minutes, never a pack's longest.
DAILY_WORDS = 10
# How much a share of pack words lowers a candidate against the others (quality is about 0..3.5).
PACK_WORD_PENALTY = 1.5


def pool(lex, levels, size=POOL_SIZE):
    """Up to `size` daily levels in calendar order (see the module's rules)."""
    ordered_levels = sorted(levels, key=lambda l: l.id)
    early = {w for l in ordered_levels[:FIRST_WEEK_LEVELS] for w, _, _ in l.words}
    in_packs = {w for l in levels for w, _, _ in l.words}
    early_keys = {letters_key(l.seed or l.letters) for l in ordered_levels[:FIRST_WEEK_LEVELS]}
    holders = {}  # word -> the word lists of the pack levels that require it
    for l in levels:
        mine = [w for w, _, _ in l.words]
        for w in mine:
            holders.setdefault(w, []).append(mine)
    free = dataclasses.replace(lex, entries={w: e for w, e in lex.entries.items() if w not in early})
    index = build.build_index(free.entries)
    seeds = sorted(
        (w for w, e in free.entries.items() if len(w) == build.LETTERS),
        key=lambda w: (free.entries[w].rank, w),
    )
    cands, seen = [], set(early_keys)
    for seed in seeds:
        key = letters_key(seed)
        if key in seen:
            continue
        seen.add(key)
        c = build.make_candidate(seed, free, index)
        if not c:
            continue
        # Words outside every pack first, each group most common first (make_candidate's order).
        rest = sorted(c.words[1:], key=lambda w: w in in_packs)
        c.words = [c.seed] + rest[: DAILY_WORDS - 1]
        c = build.score(c.seed, c.words, free)
        if any(variety.overlap(c.words, other) >= variety.MAX_OVERLAP for w in c.words for other in holders.get(w, ())):
            continue
        share = sum(1 for w in c.words if w in in_packs) / len(c.words)
        cands.append((round(c.quality - PACK_WORD_PENALTY * share, 6), c))
    cands.sort(key=lambda qc: (-qc[0], qc[1].seed))
    chosen = _varied([c for _, c in cands], size)
    order = _calendar(chosen)
    out = []
    for c in order:
        words = sorted(c.words, key=lambda w: (len(w), w))
        out.append(
            build.Level(
                id=FIRST_ID + len(out),
                letters=build.shuffled_letters(c.seed),
                pack=0,
                number=len(out) + 1,
                words=[(w, free.entries[w].description, free.entries[w].kind) for w in words],
                seed=c.seed,
                difficulty=round(c.difficulty, 3),
            )
        )
    return out


def _varied(cands, size):
    """The best candidates that keep the variety rules among themselves, at most `size`. A
    word's share is of the pool's real size, so a pool that came out smaller is chosen again
    under its own, smaller cap until the cap and the size agree."""
    while True:
        placed = _greedy(cands, size, variety.max_uses(size))
        if len(placed) == size or not placed:
            return placed
        size = len(placed)


def _greedy(cands, size, limit):
    uses, placed = {}, []
    for c in cands:
        if len(placed) >= size:
            break
        if any(uses.get(w, 0) >= limit for w in c.words):
            continue
        if any(variety.overlap(c.words, p.words) >= variety.MAX_OVERLAP for p in placed):
            continue
        placed.append(c)
        for w in c.words:
            uses[w] = uses.get(w, 0) + 1
    return placed


def week_clash(a, b):
    return bool(set(a.words) & set(b.words))


def _calendar(cands):
    """The candidates in an order where no word comes back within WEEK places, cyclically:
    each place takes the best candidate left that clashes with none of the WEEK - 1 before it;
    one that fits nowhere is left out, and so are the last places until the turn to the first
    place keeps the rule too."""
    left = list(cands)
    order = []
    while left:
        recent = order[-(WEEK - 1):]
        for k, c in enumerate(left):
            if not any(week_clash(c, r) for r in recent):
                order.append(left.pop(k))
                break
        else:
            # Nothing fits after the recent places: the rest cannot be placed.
            break
    while len(order) > WEEK and not cyclic_ok(order):
        order.pop()
    return order if cyclic_ok(order) else []


def cyclic_ok(order):
    """No two levels within WEEK places of each other share a required word, the pool read as a
    ring (day n and day n + len plays the same level)."""
    n = len(order)
    if n < WEEK:
        return all(not week_clash(order[i], order[j]) for i in range(n) for j in range(i + 1, n))
    for i in range(n):
        for d in range(1, WEEK):
            if week_clash(order[i], order[(i + d) % n]):
                return False
    return True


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
    # The pool is one pack of its own to the conversion tool: pack 1, levels in calendar order.
    con.execute("CREATE TABLE DailyLevels (id INTEGER, lettersSet TEXT, packNumber INTEGER, levelNumber INTEGER)")
    con.execute("CREATE TABLE DailyWords (word TEXT, levelID INTEGER, description TEXT)")
    con.executemany(
        "INSERT INTO DailyLevels (id, lettersSet, packNumber, levelNumber) VALUES (?, ?, 1, ?)",
        [(l.id, l.letters, l.number) for l in daily],
    )
    con.executemany(
        "INSERT INTO DailyWords (word, levelID, description) VALUES (?, ?, ?)",
        [(w, l.id, d) for l in daily for w, d, _ in l.words],
    )
    con.execute("CREATE INDEX DailyWords_levelID ON DailyWords (levelID)")
    con.execute("CREATE INDEX DailyWords_word ON DailyWords (word)")


def _word_rows(con, daily):
    start = con.execute("SELECT COALESCE(MAX(id), 0) FROM Words").fetchone()[0]
    rows = [(w, l.id, d) for l in daily for w, d, _ in l.words]
    con.executemany(
        "INSERT INTO Words (id, word, levelID, description) VALUES (?, ?, ?, ?)",
        [(start + i + 1,) + r for i, r in enumerate(rows)],
    )
