"""The daily pool: levels of words the packs do not ask for, stored beside the packs' tables."""

import os
import sqlite3
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from lg import build, daily, db  # noqa: E402


def lexicon(words):
    return build.Lexicon("en", set(words), {w: build.Entry(i + 1, "Clue of " + w.lower(), "authored") for i, w in enumerate(words)})


# Two eight-letter seeds and the words their letters make.
PACK = ["ORANGES", "ORGANS", "GROAN", "RANGE", "SNORE", "OGRES", "ONSET"]
FREE = ["PLANTERS", "PLANTS", "SLANT", "PLATE", "STERN", "PANEL", "LEANT", "ANTLER", "PASTEL"]


class DailyPool(unittest.TestCase):
    def test_no_word_of_a_pack_level_and_ids_of_their_own(self):
        lex = lexicon(PACK + FREE + ["STRANGER"])
        pack = build.Level(1, "ORANGESX", 1, 1, [(w, "", "authored") for w in PACK + ["STRANGER"]], seed="STRANGER")
        pool = daily.pool(lex, [pack])
        self.assertEqual([l.seed for l in pool], ["PLANTERS"])
        words = {w for l in pool for w, _, _ in l.words}
        self.assertFalse(words & set(PACK + ["STRANGER"]))
        self.assertGreaterEqual(len(words), build.MIN_WORDS)
        self.assertEqual((pool[0].id, pool[0].number), (daily.FIRST_ID, 1))

        with tempfile.TemporaryDirectory() as d:
            levels, words_db = os.path.join(d, "levels.db"), os.path.join(d, "words_en.db")
            db.write_levels_db(levels, [pack])
            db.write_word_db(words_db, [pack], lex.dictionary, "1.0.0")
            daily.write(levels, words_db, pool)
            con = sqlite3.connect(levels)
            self.assertEqual(con.execute("SELECT COUNT(*) FROM Levels").fetchone()[0], 1)
            self.assertEqual(con.execute("SELECT id, levelNumber FROM DailyLevels").fetchall(), [(daily.FIRST_ID, 1)])
            con = sqlite3.connect(words_db)
            # The game finds the daily words' clues by level id, as it finds any level's.
            self.assertEqual(
                con.execute("SELECT description FROM Words WHERE levelID = ? AND word = 'PLANTERS'", (daily.FIRST_ID,)).fetchall(),
                [("Clue of planters",)],
            )
            self.assertEqual(sorted(os.listdir(d)), ["levels.db", "words_en.db"])


if __name__ == "__main__":
    unittest.main()
