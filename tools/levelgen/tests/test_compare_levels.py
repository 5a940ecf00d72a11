"""The level compare: a clue edit passes, any change to a level's letters or words fails."""

import contextlib
import io
import os
import sqlite3
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import compare_levels  # noqa: E402

# One pack level and one daily level; ids differ between runs on purpose (levels are matched by
# table, pack and number, not by id).
BASE = {
    "Levels": [(1, "AMORSTEX", 1, 1, {"AMOR": "Cariño", "ROMA": "Capital de Italia"})],
    "DailyLevels": [(100001, "CASTILLO", 1, 1, {"CASA": "Hogar", "SILO": "Granero"})],
}


def write(path, levels):
    con = sqlite3.connect(path)
    for table, words in (("Levels", "Words"), ("DailyLevels", "DailyWords")):
        con.execute("CREATE TABLE %s (id INTEGER, lettersSet TEXT, packNumber INTEGER, levelNumber INTEGER)" % table)
        con.execute("CREATE TABLE %s (word TEXT, levelID INTEGER, description TEXT)" % words)
        for lid, letters, pack, number, clues in levels.get(table, []):
            con.execute("INSERT INTO %s VALUES (?, ?, ?, ?)" % table, (lid, letters, pack, number))
            con.executemany("INSERT INTO %s VALUES (?, ?, ?)" % words, [(w, lid, c) for w, c in clues.items()])
    con.commit()
    con.close()


def edited(**changes):
    """BASE with the daily level replaced by `changes` applied to its fields."""
    lid, letters, pack, number, clues = BASE["DailyLevels"][0]
    fields = dict(id=lid + 7, letters=letters, number=number, clues=dict(clues))
    fields.update(changes)
    return {"Levels": BASE["Levels"],
            "DailyLevels": [(fields["id"], fields["letters"], pack, fields["number"], fields["clues"])]}


class CompareLevels(unittest.TestCase):
    def run_compare(self, new_levels, *flags):
        with tempfile.TemporaryDirectory() as tmp:
            base, new = os.path.join(tmp, "base.db"), os.path.join(tmp, "new.db")
            write(base, BASE)
            write(new, new_levels)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                rc = compare_levels.main([base, new] + list(flags))
            return rc, out.getvalue()

    def test_clue_edits_pass_and_are_counted(self):
        rc, out = self.run_compare(edited(clues={"CASA": "Vivienda", "SILO": "Granero"}), "--clues")
        self.assertEqual(rc, 0, out)
        self.assertIn("0 level differences, 1 words with a changed clue", out)
        self.assertIn("CASA: Hogar -> Vivienda", out)

    def test_level_changes_fail_and_are_named(self):
        cases = [
            ("a word swapped", edited(clues={"CASA": "Hogar", "LOSA": "Baldosa"}), "-SILO +LOSA"),
            ("a word lost", edited(clues={"CASA": "Hogar"}), "-SILO +()"),
            ("letters reshuffled", edited(letters="OLLITSAC"), "letters CASTILLO -> OLLITSAC"),
            ("level moved", edited(number=2), "DailyLevels pack 1 level 1: only in BASE"),
        ]
        for name, new_levels, line in cases:
            with self.subTest(name):
                rc, out = self.run_compare(new_levels)
                self.assertEqual(rc, 1, out)
                self.assertIn(line, out)
                self.assertNotIn("Levels pack 1 level 1:", out.replace("DailyLevels", ""))


if __name__ == "__main__":
    unittest.main()
