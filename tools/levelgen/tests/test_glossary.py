"""The word review's glossary: native texts only, English filled from WordNet, stored as a table."""

import os
import sqlite3
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from lg import build, glossary  # noqa: E402


class Block:
    def __init__(self, words):
        self.words = words

    def clean_text(self, text):
        return not any(w in text.lower().split() for w in self.words)


class FakeWordNet:
    def __init__(self, glosses):
        self.glosses = glosses

    def senses(self, word):
        return [(word, 1, g) for g in self.glosses.get(word, [])]


def lexicon(lang, entries, dictionary):
    return build.Lexicon(lang, set(dictionary), {w: build.Entry(1, d, k) for w, (d, k) in entries.items()})


class Glossary(unittest.TestCase):
    def test_only_texts_in_the_words_language(self):
        lex = lexicon(
            "es",
            {"GATO": ("Felino doméstico", "authored"), "PERRO": ("Dog", "english"), "MESA": ("Tabla, tablero", "synonyms")},
            ["GATO", "PERRO", "MESA", "SILLA"],
        )
        self.assertEqual(glossary.build("es", lex, Block([])), {"GATO": "Felino doméstico", "MESA": "Tabla, tablero"})

    def test_english_dictionary_words_get_a_wordnet_gloss_unless_it_is_unsafe(self):
        lex = lexicon("en", {"CAT": ("A small pet", "authored")}, ["CAT", "BLOOM", "ZZZ", "RUDE"])
        wn = FakeWordNet({"cat": ["feline"], "bloom": ["produce or yield flowers"], "rude": ["a badword here"]})
        self.assertEqual(
            glossary.build("en", lex, Block(["badword"]), wn),
            {"CAT": "A small pet", "BLOOM": "Produce or yield flowers"},
        )

    def test_the_table_is_added_to_the_finished_database(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "words_en.db")
            con = sqlite3.connect(path)
            con.execute("CREATE TABLE Dictionary (id INTEGER PRIMARY KEY, word TEXT)")
            con.execute("INSERT INTO Dictionary (word) VALUES ('CAT')")
            con.commit()
            con.close()
            glossary.write(path, {"CAT": "Feline"})
            con = sqlite3.connect(path)
            self.assertEqual(con.execute("SELECT word FROM Dictionary").fetchall(), [("CAT",)])
            self.assertEqual(con.execute("SELECT word, definition FROM Glossary").fetchall(), [("CAT", "Feline")])
            con.close()
            self.assertEqual(os.listdir(d), ["words_en.db"])


if __name__ == "__main__":
    unittest.main()
