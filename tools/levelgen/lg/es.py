"""Spanish: hunspell-es forms, mythes-es synonyms checked against apertium, English glosses as fallback."""

import os
import re

from .build import Entry, Lexicon
from .sources import Dictd, english_items, require, subtitle_ranks
from .text import clean_gloss, fold, game_word, tokens
from .tools import lt_proc, unmunch_words

LOCALE = "es_ES"
THESAURUS = "/usr/share/mythes/th_es_ES_v2.dat"
APERTIUM = "/usr/share/apertium/apertium-eng-spa"

# Readings whose English lemma reads as a gloss of the form itself; finite verb forms would
# need a conjugated English verb, so they stay out of levels.
GLOSSABLE = ("n", "adj", "adv", "pr", "cnjcoo", "cnjsub", "ij", "num")
VERBS = ("vblex", "vbser", "vbhaver", "vbmod")
# An infinitive is read as the verb (saber: "know", not "knowledge"); adjectives before nouns.
POS_ORDER = {p: i for i, p in enumerate(VERBS + ("adj", "n", "adv", "pr", "num", "cnjcoo", "cnjsub", "ij"))}
MAX_SYNONYMS = 3
GENERIC = frozenset("be have do get make go take put give set come".split())


def _keep_es(w):
    """lower-case forms of up to eight letters"""
    return w.islower() and w.isalpha() and len(w) <= 8


def parse_mythes(path, encoding=None):
    """headword -> list of senses, each a list of synonyms, in file order."""
    with open(require(path, "mythes thesaurus"), "rb") as f:
        raw = f.read()
    first, _, rest = raw.partition(b"\n")
    enc = encoding or first.decode("ascii", "replace").strip().lstrip("\ufeff") or "utf-8"
    enc = {"ISO8859-1": "latin-1", "KOI8-R": "koi8_r"}.get(enc, enc)
    lines = rest.decode(enc, "replace").split("\n")
    out = {}
    i = 0
    while i < len(lines):
        head, _, n = lines[i].partition("|")
        i += 1
        if not n.strip().isdigit():
            continue
        senses = []
        for line in lines[i : i + int(n)]:
            parts = line.split("|")
            marker = parts[0]
            # Russian marks antonyms and loose relations; only true synonyms describe a word.
            if "антоним" in marker or "сходный" in marker or "родовое" in marker or "видовое" in marker:
                continue
            senses.append([p.strip() for p in parts[1:] if p.strip()])
        i += int(n)
        out.setdefault(head.strip(), []).extend(senses)
    return out


def tags(reading):
    return re.findall(r"<([^>]+)>", reading)


def lemma_of(reading):
    return reading.split("<", 1)[0]


def glossable(reading):
    t = tags(reading)
    if not t:
        return False
    if t[0] in VERBS:
        return "inf" in t
    return t[0] in GLOSSABLE


def english_of(readings_bil):
    """English lemmas of a bilingual lookup, in order, without duplicates."""
    out = []
    for r in readings_bil:
        e = lemma_of(r).replace("#", "").replace("_", " ").strip()
        if e and e not in out:
            out.append(e)
    return out


def apertium_english(words, block_en, ranks):
    """word -> (English glosses of its glossable reading, that reading's lemma).

    Words are left out when a name reading exists, or when a finite verb reading belongs to a
    verb more common than the word itself (pasa is mostly "passes", not "raisin").
    """
    analyses = lt_proc(os.path.join(APERTIUM, "spa-eng.automorf.bin"), words)
    picks = []
    skip = set()
    for w, readings in zip(words, analyses):
        pick = None
        rank = ranks.get(w, 10**9)
        verb_wins = any(
            tags(r)[0] in VERBS and "inf" not in tags(r) and ranks.get(lemma_of(r), 10**9) < rank
            for r in readings
            if tags(r)
        )
        named = any("np" in tags(r) for r in readings)
        if verb_wins or named:
            skip.add(w)
        else:
            good = [r for r in readings if glossable(r) and "+" not in r]
            good.sort(key=lambda r: (POS_ORDER.get(tags(r)[0], 99), r))
            pick = good[0] if good else None
        picks.append(pick)
    queries = ["^%s$" % p for p in picks if p]
    bil = lt_proc(os.path.join(APERTIUM, "spa-eng.autobil.bin"), queries, bilingual=True)
    # A Spanish plural noun reads best as an English plural ("cosas" -> "things").
    plural_q = []
    for p, b in zip([p for p in picks if p], bil):
        t = tags(p)
        plural_q.append([r for r in b if t[0] == "n" and "pl" in t] if b else [])
    flat = ["^%s$" % r for rs in plural_q for r in rs]
    gen = _generate(os.path.join(APERTIUM, "spa-eng.autogen.bin"), flat)
    out = {}
    j = k = 0
    for w, p in zip(words, picks):
        if not p:
            continue
        eng = english_of(bil[j])
        if plural_q[j]:
            forms = []
            for r in plural_q[j]:
                g = gen[k]
                k += 1
                forms.append(g if g and not g.startswith("#") else lemma_of(r))
            eng = [e for e in dict.fromkeys(f.replace("_", " ") for f in forms)]
        j += 1
        eng = [e for e in english_items(eng) if block_en.clean_text(e)]
        if eng:
            out[w] = (eng, lemma_of(p))
    return out, skip


def _generate(binary, items):
    import subprocess

    if not items:
        return []
    text = "\n".join(items) + "\n"
    out = subprocess.run(["lt-proc", "-g", binary], input=text, capture_output=True, text=True, encoding="utf-8", check=True).stdout
    lines = out.split("\n")
    return [lines[i].strip() if i < len(lines) else "" for i in range(len(items))]


def freedict_items(dictd, word):
    """English items of the first sense of the word's freedict entry, [] when there is none."""
    for text in dictd.entries(word):
        lines = [l.strip() for l in text.split("\n")[1:] if l.strip()]
        # A capitalised gloss is a name (rusia -> Russia), not a description.
        if lines and not lines[0][:1].isupper():
            items = english_items(clean_gloss(re.sub(r"^\d+\.\s*", "", lines[0])).lower().split(", "))
            if items:
                return items
    return []


def freedict_gloss(dictd, word):
    items = freedict_items(dictd, word)
    return clean_gloss(", ".join(items[:3])) if items else ""


def same_word(a, b):
    """Forms of one lemma look alike (raro, rara, raros): such a "synonym" gives the word away."""
    a, b = fold("es", a.lower()), fold("es", b.lower())
    n = len(os.path.commonprefix([a, b]))
    return n >= 5 or n >= min(len(a), len(b)) - 1


def fitting_synonyms(word, lemma, senses, english, eng_of, ranks, block, second=lambda w: []):
    """Synonyms that share an English translation with the word: the check that they fit its sense."""
    mine = {e.lower() for e in english}
    picked = []
    for sense in senses:
        for s in sense:
            if len(picked) == MAX_SYNONYMS:
                return picked
            if " " in s or not s.isalpha() or not s.islower():
                continue
            if same_word(s, word) or same_word(s, lemma) or any(fold("es", s) == fold("es", p) for p in picked):
                continue
            if block.blocks(s) or s not in ranks:
                continue
            theirs = [e.lower() for e in eng_of.get(s, ((), None))[0]]
            # Each one's main translation is among the other's: the two share their main sense.
            # A verb as broad as "be" or "have" joins words that are no synonyms (ser, estar).
            if theirs and english and english[0].lower() in theirs and theirs[0] in mine and theirs[0] not in GENERIC:
                # Where the second dictionary knows both, it must agree (almuerzo is no desayuno).
                a, b = set(second(word)), set(second(s))
                if not a or not b or a & b:
                    picked.append(s)
    return picked


def load(npm, block, cache, block_en=None):
    from .blocklist import Blocklist

    block_en = block_en or Blocklist.load("en")
    forms = unmunch_words(LOCALE, cache, _keep_es)
    dictionary = set()
    good = set(forms)
    for w in forms:
        gw = game_word("es", w)
        if gw and len(gw) >= 2 and not block.blocks(w):
            dictionary.add(gw)
    ranks = subtitle_ranks(npm, "spanish")
    thes = parse_mythes(THESAURUS)
    common = sorted((w for w in ranks if w in good and 3 <= len(w) <= 8 and not block.blocks(w)), key=lambda w: (ranks[w], w))
    wanted = set(common)
    for w in common:
        for sense in thes.get(w, ()):
            wanted.update(s for s in sense if s.isalpha())
    eng_of, skip = apertium_english(sorted(wanted), block_en, ranks)
    freedict = Dictd("freedict-spa-eng")

    entries = {}
    for w in common:
        gw = game_word("es", w)
        if not gw or gw in entries or w in skip:
            continue
        eng = eng_of.get(w)
        desc = None
        if eng:
            lemma = eng[1]
            senses = thes.get(w) or thes.get(lemma, ())
            second = freedict_items(freedict, w)
            mine = eng[0]
            if second and not {e.lower() for e in mine} & set(second):
                # The two dictionaries disagree (almuerzo: "breakfast" against "lunch"); the
                # direct entry of the smaller one is the safer reading.
                mine = second
            syn = fitting_synonyms(w, lemma, senses, mine, eng_of, ranks, block, lambda x: freedict_items(freedict, x))
            # A translation that is the word itself (piano, area) is no description.
            english = [e for e in mine if not same_word(e, w)]
            if syn:
                desc = (", ".join(syn), "synonyms")
            elif english:
                desc = (clean_gloss(", ".join(english[:3])), "english")
        if desc is None:
            g = freedict_gloss(freedict, w)
            if g and block_en.clean_text(g) and not any(same_word(t, w) for t in tokens(g)):
                desc = (g, "english")
        if desc and desc[0] and all(block.clean_text(t) for t in tokens(desc[0])):
            entries[gw] = Entry(ranks[w], clean_gloss(desc[0], "es"), desc[1])
    return Lexicon("es", dictionary, entries, native_kinds=("synonyms",), max_packs=20)
