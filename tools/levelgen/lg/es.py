"""Spanish: hunspell-es forms, mythes-es synonyms checked against apertium, English glosses as fallback."""

import math
import os
import re
from dataclasses import dataclass

from .build import Entry, Lexicon
from .en import PosUse, WordNet
from .sources import Dictd, english_items, require, subtitle_ranks, subtlex_counts
from .text import clean_gloss, fold, game_word, tokens
from . import junk
from .tools import affix_forms, dic_entries, lt_proc

LOCALE = "es_ES"
THESAURUS = "/usr/share/mythes/th_es_ES_v2.dat"
APERTIUM = "/usr/share/apertium/apertium-eng-spa"

# Readings whose English lemma reads as a gloss of the form itself; finite verb forms would
# need a conjugated English verb, so they stay out of levels.
GLOSSABLE = ("n", "adj", "adv", "pr", "cnjcoo", "cnjsub", "ij", "num")
VERBS = ("vblex", "vbser", "vbhaver", "vbmod")
MAX_SYNONYMS = 3
MAX_ENGLISH = 3
# Spanish parts of speech as WordNet's letters; the others are function words and numbers.
WN_POS = {"n": "n", "adj": "a", "adv": "r", "vblex": "v", "vbser": "v", "vbhaver": "v", "vbmod": "v"}
# Trust in a translation by source: every apertium translation of a reading, a freedict sense
# (later senses of an entry, or of the lemma's entry after the form's, a little less), and how
# much more a word both dictionaries give.
APERTIUM_WEIGHT = 1.0
FREEDICT_WEIGHT = 1.0
SENSE_DECAY = 0.8
AGREE = 5.0
# ... and a word that a thesaurus synonym of the Spanish word also translates to.
SUPPORTED = 1.5
PHRASE = 0.1
# A gloss below this many expected uses rests on too little; the word is left out.
MIN_USES = 3.0
# How far (in powers of ten) an English word's count may stray from the Spanish word's before
# its score drops; a Spanish form's count is split among its gender and number forms.
COMMONER_FREE = 0.5
RARER_FREE = 0.5
# Words of the best word's group join it when their score is at most this far (log10) below.
COMPANION = 1.0
# A plural that is used less than this share of its singular marks an uncountable noun.
UNCOUNTABLE = 0.005
# Glosses set by hand where the dictionaries mislead: function words whose common English word
# is a translation of a lesser sense (por: "in", nada: "at all"), and words whose usual sense
# loses to a far commoner English word (hora: "time") or is missing (rodar: "go, film").
SET_GLOSSES = {
    "por": "by, for", "nada": "nothing", "eso": "that", "esto": "this",
    "hora": "hour", "rodar": "roll", "débil": "weak", "menor": "younger, smaller",
    "retiro": "retirement, retreat", "naves": "ships", "cubierto": "covered", "despedir": "dismiss, see off",
    "ama": "owner, housewife",
}
GENERIC = frozenset("be have do get make go take put give set come".split())


# Words with a single vowel, spelt like no inflected Spanish word, that are no abbreviation.
KEEP = frozenset("ZINC HERTZ OHM CROSS SWING CORPS TELL BAH CHIST".split())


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


def wordnet_pos(reading):
    """The WordNet part of speech of a Spanish reading; None for function words and numbers,
    whose English words are weighed by their whole count."""
    return WN_POS.get(tags(reading)[0])


@dataclass
class Group:
    """English words one source gives for one reading of a Spanish word, with the source's trust."""

    pos: object  # WordNet letter or None
    weight: float
    items: list
    apertium: bool = False
    plural: bool = False  # the reading is a plural noun: its English words count as plurals too


def apertium_groups(words, ranks):
    """word -> (reading, its Group) for every glossable reading, and the words to leave out.

    Words are left out when a name reading exists, or when a finite verb reading belongs to a
    verb more common than the word itself (pasa is mostly "passes", not "raisin"). lt-proc lists
    a reading's translations in no order of preference (falso: dud, false), so all weigh alike.
    """
    analyses = lt_proc(os.path.join(APERTIUM, "spa-eng.automorf.bin"), words)
    picks = {}
    skip = set()
    for w, readings in zip(words, analyses):
        rank = ranks.get(w, 10**9)
        verb_wins = any(
            tags(r)[0] in VERBS and "inf" not in tags(r) and ranks.get(lemma_of(r), 10**9) < rank
            for r in readings
            if tags(r)
        )
        if verb_wins or any("np" in tags(r) for r in readings):
            skip.add(w)
        else:
            picks[w] = sorted({r for r in readings if glossable(r) and "+" not in r})
    queries = sorted({r for rs in picks.values() for r in rs})
    bil = dict(zip(queries, lt_proc(os.path.join(APERTIUM, "spa-eng.autobil.bin"), ["^%s$" % q for q in queries], bilingual=True)))
    out = {}
    for w, rs in picks.items():
        groups = [(r, Group(wordnet_pos(r), APERTIUM_WEIGHT, english_of(bil[r]), True, is_plural_noun(r))) for r in rs if bil[r]]
        if groups:
            out[w] = groups
    return out, skip


def english_singulars(words):
    """English plural noun -> its singular, by apertium's English analyser (parents: parent)."""
    words = sorted(set(words))
    out = {}
    for w, rs in zip(words, lt_proc(os.path.join(APERTIUM, "eng-spa.automorf.bin"), words)):
        lemmas = sorted({lemma_of(r) for r in rs if tags(r)[:1] == ["n"] and "pl" in tags(r)})
        if lemmas and not any(tags(r)[:1] == ["n"] and "sg" in tags(r) for r in rs):
            out[w] = lemmas[0]
    return out


def english_plurals(words):
    """English word -> its plural by apertium's English generator, for the words it knows."""
    words = sorted(set(words))
    gen = _generate(os.path.join(APERTIUM, "spa-eng.autogen.bin"), ["^%s<n><pl>$" % w for w in words])
    return {w: g for w, g in zip(words, gen) if g and "#" not in g}


def _generate(binary, items):
    import subprocess

    if not items:
        return []
    text = "\n".join(items) + "\n"
    out = subprocess.run(["lt-proc", "-g", binary], input=text, capture_output=True, text=True, encoding="utf-8", check=True).stdout
    lines = out.split("\n")
    return [lines[i].strip() if i < len(lines) else "" for i in range(len(items))]


def freedict_senses(dictd, word):
    """The English items of each numbered sense of the word's freedict entries. Items within a
    sense are listed alphabetically and senses in no order of use (tela: "bit, lump, piece"
    before "cloth"), so neither order says which is meant."""
    out = []
    for text in dictd.entries(word):
        for line in text.split("\n")[1:]:
            line = line.strip()
            # A capitalised gloss is a name (rusia -> Russia), not a description.
            if not line or line[:1].isupper():
                continue
            items = english_items(clean_gloss(re.sub(r"^\d+\.\s*", "", line)).lower().split(", "))
            if items:
                out.append(items)
    return out


def same_word(a, b):
    """Forms of one lemma look alike (raro, rara, raros): such a "synonym" gives the word away."""
    a, b = fold("es", a.lower()), fold("es", b.lower())
    n = len(os.path.commonprefix([a, b]))
    return n >= 5 or n >= min(len(a), len(b)) - 1


def fitting_synonyms(word, lemma, senses, english, eng_of, ranks, block, second=lambda w: []):
    """Synonyms whose main English translation is the word's own: the check that they fit its
    main sense (a synonym of a lesser sense, tirar: despedir, would mislead)."""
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
            if theirs and english and theirs[0] == english[0].lower() and theirs[0] not in GENERIC:
                # Where the second dictionary knows both, it must agree (almuerzo is no desayuno).
                a, b = set(second(word)), set(second(s))
                if not a or not b or a & b:
                    picked.append(s)
    return picked


class Picker:
    """Picks the English gloss of a Spanish word from its groups: the English word that most
    likely means it. An English word's weight is its count in the reading's part of speech times
    its source's trust, more when both dictionaries give it, and less when it is far commoner or
    rarer than the Spanish word (expected: how often an English word as common as the Spanish
    one is used; None when unknown). "dud" loses to "false", "council" to "advice", "fellow" the
    adjective to "friend" the noun, freedict's "avidity" to "desire"."""

    def __init__(self, use, plurals=None):
        self.use = use
        self.plurals = plurals or {}

    def uses(self, item, pos, plural=False):
        # "parents" is common where "parent" is not.
        if plural and item in self.plurals:
            return self.uses(item, pos) + self.use.counts.get(self.plurals[item], 0)
        words = item.split()
        if len(words) == 1:
            return self.use.uses(item, pos)
        # A phrase ("take out") is no more used than its rarest word, and mostly in other senses.
        return PHRASE * min(self.use.counts.get(w, 0) for w in words)

    def scores(self, groups, expected=None, support=frozenset()):
        """English word -> (score, index of the group it scores best in, expected uses).
        support: English words that the word's thesaurus synonyms translate to."""
        by_source = [{i for g in groups if g.apertium == a for i in g.items} for a in (True, False)]
        both = by_source[0] & by_source[1]
        out = {}
        for k, g in enumerate(groups):
            for item in g.items:
                n = self.uses(item, g.pos, g.plural)
                if n <= 0:
                    continue
                w = g.weight * (AGREE if item in both else 1.0) * (SUPPORTED if item in support else 1.0)
                score = math.log10(n) + math.log10(w)
                if expected:
                    gap = math.log10(n / expected)
                    score -= max(0.0, gap - COMMONER_FREE, -gap - RARER_FREE)
                if item not in out or score > out[item][0]:
                    out[item] = (score, k, n * w)
        return out

    def gloss(self, groups, expected=None, support=frozenset(), giveaway=lambda e: False):
        """(English words, index of their group), or ([], None) when no English word is clear
        enough. The best word comes first, then the words of its group that are nearly as good;
        words that give the Spanish one away (piano, problem) are left out, and when nothing else
        is as good there is no gloss rather than a worse one (falso: "false", not "dud")."""
        sc = self.scores(groups, expected, support)
        if not sc:
            return [], None
        best = min(sc, key=lambda i: (-sc[i][0], i))
        score, k, uses = sc[best]
        if uses < MIN_USES:
            return [], None
        more = sorted((i for i in groups[k].items if i != best and i in sc and sc[i][0] >= score - COMPANION), key=lambda i: (-sc[i][0], i))
        words = [i for i in [best] + more if not giveaway(i)][:MAX_ENGLISH]
        return (words, k) if words else ([], None)


def plural_glosses(words, plurals, counts):
    """English plurals for a plural Spanish noun ("cosas": things); a word whose plural is next to
    unused (advice, horsepower) stays as it is."""
    out = []
    for w in words:
        p = plurals.get(w)
        if p and (" " in w or counts.get(p, 0) >= UNCOUNTABLE * counts.get(w, 0)):
            w = p
        if w not in out:
            out.append(w)
    return out


def is_plural_noun(reading):
    t = tags(reading)
    return bool(t) and t[0] == "n" and "pl" in t


def load(npm, block, cache, block_en=None, family=None):
    from .blocklist import Blocklist

    block_en = block_en or Blocklist.load_levels("en")
    family = family or Blocklist.load_levels("es")
    stems = {}
    for w, stem in affix_forms(LOCALE, cache, _keep_es):
        stems.setdefault(w, set()).add(stem)
    dictionary = set()
    good = set(stems)
    for w in sorted(stems):
        gw = game_word("es", w)
        if gw and len(gw) >= 2 and not block.blocks(w, stems[w]):
            dictionary.add(gw)
    ranks = subtitle_ranks(npm, "spanish")
    thes = parse_mythes(THESAURUS)
    common = sorted(
        (w for w in ranks if w in good and 3 <= len(w) <= 8 and not family.blocks(w, stems[w])), key=lambda w: (ranks[w], w)
    )
    wanted = set(common)
    for w in common:
        for sense in thes.get(w, ()):
            wanted.update(s for s in sense if s.isalpha())
    readings, skip = apertium_groups(sorted(wanted), ranks)
    freedict = Dictd("freedict-spa-eng")
    counts = subtlex_counts(npm)
    wn = WordNet(freq=counts)

    def tagged(word, pos):
        """WordNet's tagged count, also for an inflected form: "means" is mostly the verb."""
        t = wn.tagged(word, pos)
        if t is None and wn.bases(word, pos):
            return sum(wn.tagged(b, pos) for b in wn.bases(word, pos))
        return t

    by_rank = sorted(counts.values(), reverse=True)

    fd_senses = {w: freedict_senses(freedict, w) for w in sorted(wanted | {lemma_of(r) for rs in readings.values() for r, _ in rs})}
    singular = english_singulars({i for senses in fd_senses.values() for items in senses for i in items})

    def groups_of(w):
        """The word's groups, and the reading of each (None for a freedict entry of the form
        that apertium does not analyse). A freedict sense belongs to the readings that share a
        translation with it (igual: "equal, even, level" is the adjective, not the adverb), or
        to every reading when none does."""
        out = list(readings.get(w, ()))
        mine = {r: set(g.items) for r, g in out}
        # The lemma's entry speaks for the form unless the form is feminine and the lemma not
        # (hermanas is no "brother").
        lemmas = sorted({lemma_of(r) for r in mine if "f" not in tags(r) or lemma_of(r).endswith("a")} - {w})
        for k, items in enumerate(fd_senses.get(w, []) + [i for x in lemmas for i in fd_senses.get(x, [])]):
            plain = list(dict.fromkeys(singular.get(i, i) for i in items))
            for r in [r for r in sorted(mine) if mine[r] & set(items + plain)] or sorted(mine) or [None]:
                group = plain if r and is_plural_noun(r) else items
                out.append((r, Group(wordnet_pos(r) if r else None, FREEDICT_WEIGHT * SENSE_DECAY**k, group, False, bool(r) and is_plural_noun(r))))
        for _, g in out:
            g.items = [i for i in english_items(g.items) if block_en.clean_text(i)]
        return out

    def support(w):
        lemmas = {lemma_of(r) for r, _ in readings.get(w, ())} | {w}
        return {i for x in lemmas for sense in thes.get(x, ()) for s in sense for _, g in readings.get(s, ()) for i in g.items}

    all_groups = {w: groups_of(w) for w in sorted(wanted - skip)}
    plurals = english_plurals(i for gs in all_groups.values() for _, g in gs if g.plural for i in g.items)
    picker = Picker(PosUse(counts, tagged), plurals)
    picked = {}
    for w in sorted(wanted - skip):
        expected = by_rank[ranks[w] - 1] if w in ranks and ranks[w] <= len(by_rank) else None
        gs = all_groups[w]
        if w in SET_GLOSSES:
            picked[w] = (SET_GLOSSES[w].split(", "), w, None)
            continue
        # A translation that is the word itself (piano, area) is no description.
        english, k = picker.gloss([g for _, g in gs], expected, support(w), lambda e: same_word(e, w))
        if english:
            picked[w] = (english, lemma_of(gs[k][0]) if gs[k][0] else w, gs[k][0])
    eng_of = {}
    for w, (english, lemma, r) in picked.items():
        eng_of[w] = (plural_glosses(english, plurals, counts) if r and is_plural_noun(r) else english, lemma)

    def second(x):
        return {i for items in freedict_senses(freedict, x) for i in items}

    entries = {}
    for w in common:
        gw = game_word("es", w)
        if not gw or gw in entries or w not in eng_of:
            continue
        english, lemma = eng_of[w]
        # A form's own synonyms only: the lemma's (casa for casas) would not fit the form.
        senses = thes.get(w, ())
        syn = fitting_synonyms(w, lemma, senses, english, eng_of, ranks, family, second)
        desc = (", ".join(syn), "synonyms") if syn else (", ".join(english), "english")
        g = clean_gloss(desc[0], "es")
        if g and family.clean_text(g):
            entries[gw] = Entry(ranks[w], g, desc[1])
    ranked = {}
    for w, r in ranks.items():
        gw = game_word("es", w)
        if gw and r < ranked.get(gw, r + 1):
            ranked[gw] = r
    return Lexicon(
        "es", dictionary, entries, native_kinds=("synonyms",), max_packs=20, ranks=ranked, not_words=junk.abbreviations(dic_entries(LOCALE), "es", dictionary, ranked, KEEP)
    )

