"""Clue checks, the authored clue tables, and the rules that keep levels varied."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import check_levels  # noqa: E402
from lg import build, checks, clues, variety  # noqa: E402
from lg.blocklist import Blocklist  # noqa: E402


class ClueChecks(unittest.TestCase):
    def test_a_clue_that_gives_the_answer_away(self):
        # (lang, word, clue, named outright, built on the answer)
        cases = [
            ("ru", "ПИТЬ", "Выпить", True, True),
            ("ru", "ДАР", "Подарок", False, True),
            ("tr", "YATIRIM", "Yatırma işi", False, True),
            ("en", "PANTS", "Underpants worn by women", True, True),
            ("en", "SENATORS", "Members of a senate", True, True),
            ("es", "MALO", "De mala calidad", True, True),
            ("tr", "KAL", "Bir yerde kalmayı sürdürmek", False, True),
            ("ru", "КОТ", "Который час", False, False),
            ("ru", "ЛЕС", "Лестница", False, False),
            ("tr", "DEK", "Kadar, değin", False, False),
            ("es", "COMEN", "Toman alimentos", False, False),
            ("en", "RUN", "Move fast on foot", False, False),
        ]
        for lang, word, clue, named, built in cases:
            with self.subTest(word=word):
                self.assertEqual(checks.names_answer(lang, word, clue), named)
                self.assertEqual(checks.gives_away(lang, word, clue), built)

    def test_a_clue_cut_short(self):
        cases = [
            ("tr", "Göz merceğinin saydamlığını yitirerek…", True),
            ("en", "Single-celled or noncellular spherical or", True),
            ("en", "A keyboard instrument (with strings", True),
            ("es", "Parte del cuerpo,", True),
            ("en", "A keyboard instrument", False),
            ("ru", "Выводит буквы на бумаге", False),
        ]
        for lang, clue, cut in cases:
            with self.subTest(clue=clue):
                self.assertEqual(checks.truncated(lang, clue), cut)

    def test_a_clue_in_another_language(self):
        spanish = {"toman", "alimentos", "casa", "de"}
        english = {"take", "food", "house", "of", "casa"}
        cases = [
            ("es", "Toman alimentos", False),
            ("es", "Take food", True),
            ("es", "House of casa", True),
            ("ru", "Дом, house", True),
            ("ru", "Дом и сад", False),
        ]
        for lang, clue, alien in cases:
            with self.subTest(clue=clue):
                self.assertEqual(checks.foreign(lang, clue, spanish.__contains__, english.__contains__), alien)


class AuthoredTables(unittest.TestCase):
    def test_bad_lines_are_named(self):
        lines = [
            "# comment",
            "",
            "CASA\tEdificio para vivir",
            "casa\tlower case key",
            "CASA\tDos veces",
            "PERRO",
            "GATO\tFelino doméstico que maúlla y caza ratones en las casas, los graneros y los patios del campo",
            "SOL\tAstro que…",
        ]
        with self.assertRaises(clues.ClueError) as e:
            clues.parse("es", lines, "clues/es.tsv")
        text = str(e.exception)
        for line in (4, 5, 6, 7, 8):
            self.assertIn("clues/es.tsv:%d:" % line, text)
        self.assertNotIn("clues/es.tsv:3:", text)

    def test_never_lines_and_giveaways(self):
        warnings = []
        lines = ["CASA\tEdificio para vivir\tvivienda", "MALO\tDe mala calidad", "ROMANO\t-", "EX\tAntiguo, ex-", "PREVIO\tAnterior, ex-"]
        table = clues.parse("es", lines, "t", warnings)
        self.assertEqual(sorted(table), ["CASA", "ROMANO"])
        self.assertEqual(table["ROMANO"].text, clues.NEVER)
        self.assertEqual([w.split(" ")[0] for w in warnings], ["t:2:", "t:4:", "t:5:"])

    def test_authored_clues_come_first_and_translations_go(self):
        E = build.Entry
        entries = {
            "CASA": E(10, "Hogar, vivienda", "synonyms"),
            "PERRO": E(20, "Dog", "english"),
            "ROMANO": E(30, "Latino", "synonyms"),
            "GATO": E(40, "Gato pequeño", "synonyms"),
            "SOL": E(50, "Astro rey", "synonyms"),
        }
        lex = build.Lexicon("es", {"CASA", "PERRO", "ROMANO", "GATO", "SOL", "NUEZ", "CUCHILLO"}, entries, ranks={"NUEZ": 900})
        table = clues.parse("es", ["CASA\tEdificio para vivir", "CUCHILLO\tSirve para cortar", "NUEZ\tFruto de cáscara dura", "ROMANO\t-", "ZAPATO\tCalzado"])
        dropped, lost = clues.take(lex, table, Blocklist("es", ["cuchill*"]))
        got = {w: (e.description, e.kind, e.rank) for w, e in lex.entries.items()}
        self.assertEqual(got, {
            "CASA": ("Edificio para vivir", "authored", 10),
            "NUEZ": ("Fruto de cáscara dura", "authored", 900),
            "SOL": ("Astro rey", "synonyms", 50),
        })
        self.assertEqual([w for _, w, _, _ in lost], ["PERRO", "GATO"])
        self.assertEqual(sum(dropped.values()), 2)

    def test_shipped_tables_parse(self):
        for lang in ("en", "es", "ru", "tr"):
            with self.subTest(lang=lang):
                clues.load(lang, warnings=[])


class Variety(unittest.TestCase):
    def test_plural_pairs_by_language(self):
        cases = [
            ("es", ["SALVAJE", "SALVAJES", "SOL", "SOLES", "LUZ", "LUCES", "PAZ"], [("SALVAJE", "SALVAJES")]),
            ("en", ["CITY", "CITIES", "CAT", "CATS", "HORSE", "HORSES"], [("CITY", "CITIES"), ("HORSE", "HORSES")]),
            ("tr", ["KİTAP", "KİTAPLAR", "EV", "EVLER"], [("KİTAP", "KİTAPLAR")]),
            ("ru", ["ГОРА", "ГОРЫ", "КОТ", "КОТЫ"], [("ГОРА", "ГОРЫ")]),
        ]
        for lang, words, pairs in cases:
            with self.subTest(lang=lang):
                self.assertEqual(variety.plural_pairs(lang, words), pairs)

    def test_a_turkish_level_holds_one_form_of_a_stem(self):
        words = ["YAPMADIM", "YAP", "YAPMA", "ADAM", "ADI", "DAM", "AMA", "PAY"]
        entries = {w: build.Entry(i + 1, "clue %d" % i, "definition") for i, w in enumerate(words)}
        lex = build.Lexicon("tr", set(words), entries)
        c = build.make_candidate("YAPMADIM", lex, build.build_index(words))
        self.assertEqual(sorted(c.words), ["ADAM", "ADI", "AMA", "DAM", "PAY", "YAPMADIM"])

    def test_forms_of_one_stem(self):
        cases = [
            ("tr", "YAPMADIM", "YAP", True), ("tr", "EVİNE", "EVE", False),
            ("es", "AYUDARTE", "AYUDAR", True), ("es", "DARLE", "DAR", True), ("es", "DARA", "DAR", False),
            ("ru", "ВОЗЬМИТЕ", "ВОЗЬМИ", True), ("ru", "ДАЙТЕ", "ДАЙ", True), ("ru", "СТАТЕ", "СТА", True), ("ru", "ДАЛИ", "ДАЛ", False),
            ("en", "ATE", "AT", False),
        ]
        for lang, a, b, same in cases:
            with self.subTest(a=a, b=b):
                self.assertEqual(variety.same_stem(lang, a, b), same)
                self.assertEqual(variety.same_stem(lang, b, a), same)

    def test_no_clue_names_another_word_of_its_level(self):
        clue = {"BİRLİKTE": "Beraber", "İLE": "Ve, birlikte", "BİLE": "Dahi", "BİRİ": "Kimse", "TEK": "Yalnız bir",
                "BELKİ": "Olabilir", "İKİ": "Birden sonra", "KİLER": "Erzak odası"}
        entries = {w: build.Entry(i + 1, clue[w], "definition") for i, w in enumerate(clue)}
        lex = build.Lexicon("tr", set(clue), entries)
        c = build.make_candidate("BİRLİKTE", lex, build.build_index(clue))
        self.assertNotIn("İLE", c.words)
        self.assertIn("TEK", c.words, "a short word in a clue gives little away")

    def test_generated_levels_keep_the_rules(self):
        # Every seed holds the same three very common words: without the rules they would be in
        # every level, and the levels would all be alike.
        import random

        rnd = random.Random(3)
        entries = {w: build.Entry(i + 1, "common %d" % i, "definition") for i, w in enumerate(["ABC", "ABD", "ACD"])}
        n = 0
        while len(entries) < 3 + 4 * 300:
            rest = "".join(rnd.sample("EFGHIJKLMNOPQRSTUVWXYZ", 4))
            seed = "ABCD" + rest
            if seed in entries:
                continue
            n += 1
            entries[seed] = build.Entry(100 + n, "seed %d" % n, "definition")
            for k, w in enumerate([rest[:3], rest[1:], "A" + rest[:2]]):
                entries.setdefault(w, build.Entry(200 + n + k, "gloss %d %d" % (n, k), "definition"))
        lex = build.Lexicon("en", set(entries), entries, max_packs=3)
        levels, _ = build.generate(lex)
        self.assertGreater(len(levels), 0)
        table = {l.id: [(w, d) for w, d, _ in l.words] for l in levels}
        self.assertEqual(check_levels.check_rules("en", table), [])

    def test_check_levels_reports_each_broken_rule(self):
        levels = {i: [("SOL", "Astro rey"), ("MAR%s" % chr(65 + i), "Agua salada")] for i in range(1, 14)}
        levels[30] = list(levels[1])
        levels[20] = [("CASA", "Edificio"), ("CASAS", "Edificios"), ("LUZ", "Claridad…"), ("MESA", "Una mesa"), ("PAN", "Food made of flour")]
        errors = check_levels.check_rules("es", levels, {"edificio", "edificios", "claridad", "una", "mesa"}.__contains__, {"food", "made", "of", "flour"}.__contains__)
        text = "\n".join(errors)
        for phrase in ("Word SOL is required in 14 of 15 levels", "id = 1 and id = 30 share 100 %", "requires both CASA and its plural CASAS",
                       "LUZ in level id = 20 is cut short", "MESA in level id = 20 names the answer", "PAN in level id = 20 is not in"):
            self.assertIn(phrase, text)


if __name__ == "__main__":
    unittest.main()
