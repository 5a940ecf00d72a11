"""The daily pool: levels that a new player's first week of packs does not spoil, in an order
that asks for no word twice in a week, stored beside the packs' tables and checked like them."""

import os
import sqlite3
import sys
import tempfile
import unittest
from unittest import mock

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import check_levels  # noqa: E402
from lg import build, daily, db  # noqa: E402


def lexicon(words):
    return build.Lexicon("en", set(words), {w: build.Entry(i + 1, "Hint number %d" % (i + 1), "authored") for i, w in enumerate(words)})


def level(i, seed, words):
    return build.Level(i, build.shuffled_letters(seed), 1, i, [(w, "Clue of " + w.lower(), "authored") for w in [seed] + words], seed=seed)


# An early pack level (what a new player meets first) and a late one.
EARLY = ["ORANGES", "ORGANS", "GROAN", "RANGE", "SNORE", "OGRES", "ONSET"]
LATE = ["PASTEL", "PLATE", "LEANT"]
FREE = ["PLANTS", "SLANT", "STERN", "PANEL", "ANTLER", "PLANET", "PATENS"]


class DailyPool(unittest.TestCase):
    def test_first_week_words_never_pack_words_last_and_tables_of_their_own(self):
        lex = lexicon(["STRANGER", "PLANTERS", "REPLANTS"] + EARLY + LATE + FREE)
        packs = [level(1, "STRANGER", EARLY), level(2, "REPLANTS", LATE + ["PLANTS"])]
        with mock.patch.object(daily, "FIRST_WEEK_LEVELS", 1):
            pool = daily.pool(lex, packs)
        self.assertEqual([l.seed for l in pool], ["PLANTERS"])
        words = [w for w, _, _ in pool[0].words]
        self.assertFalse(set(words) & set(EARLY + ["STRANGER"]), "a first-week word")
        self.assertEqual(len(words), daily.DAILY_WORDS)
        # Of the words the letters make, those outside every pack come first: the late level's
        # words fill only what is left.
        self.assertEqual(set(words) - set(LATE + ["PLANTS", "REPLANTS"]), set(FREE + ["PLANTERS"]) - {"PLANTS"})
        self.assertEqual((pool[0].id, pool[0].number), (daily.FIRST_ID, 1))

        with tempfile.TemporaryDirectory() as d:
            levels, words_db = os.path.join(d, "levels.db"), os.path.join(d, "words_en.db")
            db.write_levels_db(levels, packs)
            db.write_word_db(words_db, packs, lex.dictionary, "1.0.0")
            daily.write(levels, words_db, pool)
            con = sqlite3.connect(levels)
            self.assertEqual(con.execute("SELECT COUNT(*) FROM Levels").fetchone()[0], 2)
            self.assertEqual(con.execute("SELECT id, packNumber, levelNumber FROM DailyLevels").fetchall(), [(daily.FIRST_ID, 1, 1)])
            con = sqlite3.connect(words_db)
            # The game finds the daily words' clues by level id, as it finds any level's.
            self.assertEqual(
                con.execute("SELECT description FROM Words WHERE levelID = ? AND word = 'PLANTERS'", (daily.FIRST_ID,)).fetchall(),
                [("Hint number 2",)],
            )
            self.assertEqual(sorted(os.listdir(d)), ["levels.db", "words_en.db"])
            con = sqlite3.connect(levels)
            stored = check_levels._daily_levels(con)
            with mock.patch.object(daily, "FIRST_WEEK_LEVELS", 1):
                self.assertEqual(check_levels.check_daily("en", stored, [[w for w, _, _ in l.words] for l in packs]), [])

    def test_no_word_twice_within_a_week_the_turn_to_the_first_place_included(self):
        # Ten candidates; A..E share the word SHARED, the rest share nothing.
        def cand(name, extra):
            return build.Candidate(name, [name] + extra, 1.0, 1.0)

        cands = [cand("A%d" % i, ["SHARED"]) for i in range(3)] + [cand("B%d" % i, []) for i in range(12)]
        order = daily._calendar(cands)
        self.assertTrue(daily.cyclic_ok(order))
        self.assertEqual(sum(1 for c in order if "SHARED" in c.words), 2, "two fit in a ring of 14, a week apart both ways")
        place = [k for k, c in enumerate(order) if "SHARED" in c.words]
        n = len(order)
        self.assertGreaterEqual(min((place[1] - place[0]) % n, (place[0] - place[1]) % n), daily.WEEK)

    def test_the_check_names_a_week_clash_and_a_first_week_word(self):
        pack = [["GROAN", "RANGE"]]
        pool = [(daily.FIRST_ID + i, "PLANTERS", i + 1, [("PLANT", "Grows in soil"), ("STERN" if i else "RANGE", "Clue")]) for i in range(3)]
        errors = check_levels.check_daily("en", pool, pack)
        self.assertIn("Daily level id = %d requires words of the first %d pack levels: RANGE" % (daily.FIRST_ID, daily.FIRST_WEEK_LEVELS), errors)
        self.assertIn("Daily levels 1 and 2 are within a week of each other and share PLANT", errors)
        self.assertIn("Daily levels 1 and 3 are within a week of each other and share PLANT", errors, "the ring's turn")


if __name__ == "__main__":
    unittest.main()
