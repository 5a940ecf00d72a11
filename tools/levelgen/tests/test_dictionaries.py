"""The extra-word dictionaries: affix expansion, blocking by stem, English and Turkish spellings."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from lg import affix, en, tr  # noqa: E402
from lg.blocklist import Blocklist  # noqa: E402

RU_AFF = """SET UTF-8
SFX L Y 2
SFX L   сать  шет   [^о]сать
SFX L   сать  шут   [^о]сать
SFX X Y 1
SFX X   0     ы     [^ая]
"""

ES_AFF = """SET UTF-8
FLAG UTF-8
SFX S Y 2
SFX S 0 s [aeo]
SFX S 0 es [ln]
SFX N Y 2
SFX N o illo/S o
SFX N a illa/S a
PFX r Y 1
PFX r 0 re .
SFX R Y 1
SFX R ar ó ar
"""


class Expansion(unittest.TestCase):
    def test_forms_follow_conditions_and_carried_flags(self):
        ru = affix.parse_aff(RU_AFF.splitlines())
        es = affix.parse_aff(ES_AFF.splitlines())
        cases = [
            # A bracket of Cyrillic letters is a set of letters, not of bytes.
            (ru, "писать", "L", {"писать", "пишет", "пишут"}),
            (ru, "носать", "L", {"носать"}),
            (ru, "нож", "X", {"нож", "ножы"}),
            # A suffix that carries flags makes a form that takes them in turn (bolsillo, bolsillos).
            (es, "bolso", "NS", {"bolso", "bolsos", "bolsillo", "bolsillos"}),
            (es, "roda", "N", {"roda", "rodilla", "rodillas"}),
            # Prefix and suffix combine when both allow it.
            (es, "usar", "rR", {"usar", "usó", "reusar", "reusó"}),
        ]
        for rules, stem, flags, want in cases:
            with self.subTest(stem=stem):
                self.assertEqual(affix.forms_of(stem, tuple(flags), rules), want)

    def test_every_form_keeps_its_stem(self):
        es = affix.parse_aff(ES_AFF.splitlines())
        pairs = affix.expand(["bolso/NS", "sal/S", "", "plazo"], es, keep=lambda w: len(w) <= 8)
        self.assertIn(("bolsillo", "bolso"), pairs)
        self.assertIn(("sales", "sal"), pairs)
        self.assertIn(("plazo", "plazo"), pairs)
        self.assertNotIn(("bolsillos", "bolso"), pairs)


class BlockingByStem(unittest.TestCase):
    def test_a_listed_stem_blocks_every_form_of_it(self):
        b = Blocklist("ru", ["сука", "бля*"])
        cases = [
            ("суки", ("сука",), True),
            ("суками", ("сука",), True),
            ("сукно", ("сукно",), False),
            ("блядями", (), True),
            ("бланк", ("бланк",), False),
        ]
        for word, stems, blocked in cases:
            with self.subTest(word=word):
                self.assertEqual(b.blocks(word, stems), blocked)

    def test_english_forms_reach_their_stem_without_wordnet(self):
        class SmallWordNet:
            index = {p: {} for p in en.POS}
            index["a"] = {"spicy": ["1"]}

            def lemmas(self, word):
                return {word}

        cases = [("wops", "wop"), ("gypped", "gyp"), ("whopping", "whop"), ("sluttier", "slutty"), ("dykes", "dyke")]
        for form, stem in cases:
            with self.subTest(form=form):
                self.assertIn(stem, en.stems(form, SmallWordNet()))
        # A word WordNet knows is not read as a form of a listed one (spicy: spic).
        self.assertEqual(en.stems("spicy", SmallWordNet()), set())


class EnglishDictionary(unittest.TestCase):
    def test_abbreviations_and_numerals_are_no_words(self):
        class Numbers:
            index = {p: {} for p in en.POS}
            gloss = {p: {} for p in en.POS}
            proper = {p: set() for p in en.POS}

        wn = Numbers()
        wn.index["n"] = {"xiv": ["1"], "mix": ["2"], "xi": ["1", "3"]}
        wn.index["a"] = {"xiv": ["4"]}
        wn.gloss["n"] = {"1": "the cardinal number that is the sum of ten and four", "2": "a mixture", "3": "the 14th letter of the Greek alphabet"}
        wn.gloss["a"] = {"4": "being one more than thirteen"}
        for word, numeral in [("xiv", True), ("mcm", True), ("mix", False), ("xi", False), ("dim", False), ("civil", False)]:
            with self.subTest(word=word):
                self.assertEqual(en.roman_numeral(word, wn), numeral)
        for word, none in [("mph", True), ("hmm", True), ("nth", True), ("gym", False), ("dry", False), ("cat", False)]:
            with self.subTest(word=word):
                self.assertEqual(en.vowelless(word), none)


class TurkishSpelling(unittest.TestCase):
    def test_a_dropped_circumflex_gives_the_usual_spelling(self):
        for dictionary, usual in [("hükumet", "hükümet"), ("hükumetler", "hükümetler"), ("mahkum", "mahkum"), ("kağıt", "kağıt"), ("uzun", "uzun")]:
            with self.subTest(word=dictionary):
                self.assertEqual(tr.usual_spelling(dictionary), usual)


if __name__ == "__main__":
    unittest.main()
