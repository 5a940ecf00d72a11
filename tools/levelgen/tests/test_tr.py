"""Turkish lexicon: which words count as common and which descriptions they get."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from lg import tr  # noqa: E402

V, N = tr.POS_ORDER["v"], tr.POS_ORDER["n"]


class Infinitives(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.aff = os.path.join(self.tmp, "t.aff")
        self.dic = os.path.join(self.tmp, "t.dic")
        with open(self.aff, "w", encoding="utf-8") as f:
            f.write("SET UTF-8\nFLAG num\nSFX 1 N 1\nSFX 1 0 dim .\nSFX 2 N 1\nSFX 2 0 iyor .\n"
                    "SFX 3 N 1\nSFX 3 0 i .\nSFX 4 N 1\nSFX 4 0 de .\n")
        with open(self.dic, "w", encoding="utf-8") as f:
            f.write("4\ngel/1,2\ndil/3,4\nsus/1\nkoş\n")
        self.defs = {w: [(1, V, "Bir fiil", 0)] for w in ("gelmek", "dilmek", "susmak", "koşmak")}

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_a_verb_is_common_through_its_conjugated_forms_only(self):
        ranks = {"geldim": 50, "geliyor": 20, "dili": 3, "dilde": 4, "sustum": 1, "susdim": 70, "koşmak": 90}
        got = tr.infinitive_ranks(self.dic, self.aff, self.defs, ranks)
        # gelmek: two conjugated forms, the commoner one's rank. dilmek: only noun forms (dili,
        # dilde). susmak: one form is not enough. koşmak: the list has the infinitive itself.
        self.assertEqual(got, {"gelmek": 20, "koşmak": 90})


class Forms(unittest.TestCase):
    def test_verb_forms_are_told_from_headwords(self):
        stems = {"bakmak", "patlamak", "verilmek", "bozulmak", "yazmak", "bakır", "kalem"}
        for word, form in [
            ("bakın", True),  # plural imperative
            ("patlayan", True),  # participle after a buffer y
            ("verilmiş", True),
            ("bozulmaz", True),
            ("yazdı", True),
            ("bakır", False),  # a noun that merely starts like bakmak
            ("kalem", False),
            ("yazı", False),
        ]:
            self.assertEqual(tr.conjugated(word, stems), form, word)


class Definitions(unittest.TestCase):
    def test_a_blocked_sense_gives_way_to_the_next(self):
        defs = {"köpek": [(1, N, "Aşağılık kimse için kullanılan bir söz", 9), (2, N, "Evcil bir hayvan türü", 8)]}
        clean = lambda g: "Aşağılık" not in g  # noqa: E731
        self.assertEqual(tr.pick_definition("köpek", defs, {}, clean)[0], "Evcil bir hayvan türü")
        self.assertIsNone(tr.pick_definition("köpek", defs, {}, lambda g: False))

    def test_news_words_rank_after_the_subtitle_list_by_count(self):
        news = {"istihdam": 40, "iktisat": 12, "seyrek": 4, "teneffüs": 4, "ev": 900}
        english = {"teneffüs": ["breathing"], "seyrek": ["sparse"]}
        got = tr.news_ranks(news, english, {"breathing": 3000, "sparse": 10}, {"ev": 5})
        self.assertEqual(got, {"istihdam": tr.NEWS_RANK, "iktisat": tr.NEWS_RANK + 1, "teneffüs": tr.NEWS_RANK + 2})


if __name__ == "__main__":
    unittest.main()
