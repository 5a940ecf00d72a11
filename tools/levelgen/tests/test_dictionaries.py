"""The extra-word dictionaries: affix expansion, blocking by stem, English and Turkish spellings,
abbreviations and old words left out, words added."""

import os
import sqlite3
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from lg import affix, db, en, junk, tr  # noqa: E402
from lg.build import Entry, Level, Lexicon  # noqa: E402
from lg.blocklist import Blocklist  # noqa: E402
from lg.text import upper  # noqa: E402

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


class FakeWordNet:
    """WordNet with a few lemmas and no morphology beyond plain -s."""

    def __init__(self, lemmas):
        self.index = {p: {} for p in en.POS}
        self.index["n"] = {w: ["1"] for w in lemmas}
        self.gloss = {p: {} for p in en.POS}
        self.proper = {p: set() for p in en.POS}

    def bases(self, word, pos):
        return [word[:-1]] if word.endswith("s") and word[:-1] in self.index[pos] else []

    def lemmas(self, word):
        return {word} | {b for p in en.POS for b in self.bases(word, p)}


class FakeGcide:
    def __init__(self, entries):
        self.data = entries
        self.index = {w.capitalize(): [0] for w in entries}

    def entries(self, head):
        return list(self.data.get(head.lower(), ())) if head[:1].isupper() else []


class LetterStrings(unittest.TestCase):
    def test_abbreviations_go_and_words_stay(self):
        es_words = {"CLUB", "CLUBS", "DEPORTE", "INCLUSO", "TREN", "TOS", "PLATO", "SOL", "CAMPO"}
        ru_words = {"ВНУК", "ИЗВЕСТИЕ", "ГАЗ", "ОТВЕТ", "ВОТ"}
        cases = [
            ("es", es_words, "DPTO", True),  # no Spanish word starts dp-
            ("es", es_words, "INCL", True),  # nor ends in -ncl
            ("es", es_words, "CFR", True),  # no vowel
            ("es", es_words, "CLUBS", False),  # the plural of a word
            ("es", es_words, "CAMPING", False),  # a loan with two vowels
            ("es", es_words, "TOS", False),  # spelt like a word
            ("ru", ru_words, "ИЗВ", True),
            ("ru", ru_words, "ВНИЗ", False),
        ]
        for lang, words, word, dropped in cases:
            with self.subTest(word=word):
                self.assertEqual(word in junk.letter_strings({word}, words, lang, words), dropped)

    def test_only_bare_dic_lines_can_be_abbreviations(self):
        entries = [("dpto", ""), ("club", "S"), ("tos", ""), ("tos", "S"), ("Madrid", "")]
        bare, inflected = junk.flagless(entries, "es")
        self.assertEqual(bare, {"DPTO"})
        self.assertEqual(inflected, {"CLUB", "TOS"})
        # A word of the frequency list is a word, whatever its letters.
        self.assertEqual(junk.abbreviations(entries, "es", {"DPTO", "CLUB", "TOS"}, {"DPTO"}), set())
        self.assertEqual(junk.abbreviations(entries, "es", {"DPTO", "CLUB", "TOS"}, set()), {"DPTO"})


class EnglishExtraWords(unittest.TestCase):
    def test_old_and_dialect_words_go(self):
        wn = FakeWordNet({"send", "house"})
        gcide = FakeGcide(
            {
                "yestreen": ["Yestreen \\Yes*treen\\, n. Yesterday evening. [Scot.]"],
                "resend": ["Resend \\Re*send\\, v. t. To send back. [Obs.]"],
                "whinge": ["Whinge \\Whinge\\, v. i. To whine. [Prov. Eng.]"],
                "hent": ["Hent \\Hent\\, v. t. To seize. [Obs.]", "Hent \\Hent\\, n. A plan. [Obs.]"],
                "ort": ["Ort \\Ort\\, n. A scrap of food.", "Ort \\Ort\\, v. To leave scraps. [Obs.]"],
            }
        )
        words = {"YESTREEN", "RESEND", "WHINGE", "HENT", "ORT", "HOUSE", "ABAFT"}
        # resend is re+send; whinge is today's word; ort has a sense in use; abaft has no entry here.
        self.assertEqual(en.old_words(words, wn, gcide, {}), {"YESTREEN", "HENT"})
        # A word the subtitles use is in use.
        self.assertEqual(en.old_words(words, wn, gcide, {"yestreen": 50}), {"HENT"})

    def test_british_accented_and_wrongly_blocked_words_come_in(self):
        folder = tempfile.mkdtemp()
        american = os.path.join(folder, "american")
        british = os.path.join(folder, "british")
        with open(american, "w", encoding="utf-8") as f:
            f.write("café\nclub\npimp\npimple\npimples\nmph\nRome\n")
        with open(british, "w", encoding="utf-8") as f:
            f.write("colour\nclub\nsmutty\n")
        old = en.WORDLIST, en.BRITISH
        en.WORDLIST, en.BRITISH = american, british
        try:
            block = Blocklist("en", ["pimp*", "smut*", "!pimple"])
            wn = FakeWordNet({"pimple", "club"})
            more = en.more_words({"CLUB"}, block, wn)
        finally:
            en.WORDLIST, en.BRITISH = old
        self.assertEqual(more, {"CAFE", "COLOUR", "PIMPLE", "PIMPLES"})
        # The level path still blocks it.
        self.assertTrue(block.blocks("pimple"))

    def test_the_word_database_takes_the_extra_words_and_every_level_word(self):
        lex = Lexicon("en", {"CAT", "ACT", "MDSE", "TAC"}, {"CAT": Entry(1, "a pet", "authored")}, not_words={"MDSE", "TAC"}, more_words={"COLOUR"})
        self.assertEqual(lex.extra_words(), {"CAT", "ACT", "COLOUR"})
        path = os.path.join(tempfile.mkdtemp(), "words_en.db")
        level = Level(1, "TACXXXXX", 1, 1, [("TAC", "a level word", "authored")])
        db.write_word_db(path, [level], lex.extra_words(), "1.0.0")
        words = {r[0] for r in sqlite3.connect(path).execute("SELECT word FROM Dictionary")}
        self.assertEqual(words, {"CAT", "ACT", "COLOUR", "TAC"})


class TurkishSpelling(unittest.TestCase):
    def test_a_dropped_circumflex_gives_the_usual_spelling(self):
        for dictionary, usual in [("hükumet", "hükümet"), ("hükumetler", "hükümetler"), ("mahkum", "mahkum"), ("kağıt", "kağıt"), ("uzun", "uzun")]:
            with self.subTest(word=dictionary):
                self.assertEqual(tr.usual_spelling(dictionary), usual)


class TurkishForms(unittest.TestCase):
    def test_everyday_forms_hunspell_lacks_come_in(self):
        lex = {
            "hep": {"IS_ADVERB", "IS_ZM"},
            "oyna": {"CL_FIIL"},
            "önceden": {"IS_ADVERB"},
            "değil": {"IS_ADJ", "IS_CONJ"},
            "her": {"IS_ADJ"},
            "neyse": {"IS_CONJ"},
            "bura": {"CL_ISIM"},
            "ahmet": {"IS_OA"},
            "türk": {"CL_ISIM"},
            "data": {"CL_ISIM"},
            "sinek": {"CL_ISIM"},
        }
        endings = {"iniz", "ınız", "uyor", "mi", "neyse", "da", "ler"}
        cases = [
            ("hepiniz", True),  # a pronoun and a person ending
            ("oynuyor", True),  # oyna drops its a before -uyor
            ("önceden", True),  # a lexicon word
            ("hepınız", False),  # the ending disagrees with the stem's vowel
            ("değilmi", False),  # a particle glued on
            ("herneyse", False),  # a word glued on
            ("ahmet", False),  # a name in the lexicon
            ("türk", False),  # a capitalised stem of the .dic
            ("burda", False),  # a known misspelling
            ("data", False),  # English
            ("sinekler", False),  # hunspell has it already
        ]
        more = tr.more_words(
            [w for w, _ in cases], {"SİNEKLER"}, lex, endings, {"türk"}, {"burda"}, Blocklist("tr", []), foreign={"data"}
        )
        for word, added in cases:
            with self.subTest(word=word):
                self.assertEqual(upper("tr", word) in more, added)


if __name__ == "__main__":
    unittest.main()
