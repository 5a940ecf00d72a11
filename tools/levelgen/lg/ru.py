"""Russian: hunspell-ru forms, English from a weighted inversion of Mueller, mythes-ru synonyms that share it."""

import math
import os
import re
from dataclasses import dataclass

from .build import Entry, Lexicon
from .en import PosUse, WordNet
from .es import parse_mythes
from .sources import Dictd, english_items, english_vocabulary, subtitle_ranks, subtlex_counts
from .text import clean_gloss, fold, game_word, tokens
from . import junk
from .tools import affix_forms, dic_entries, hunspell_stems

LOCALE = "ru_RU"
THESAURUS = "/usr/share/mythes/th_ru_RU_v2.dat"
MAX_SYNONYMS = 3
# Archaic senses of function words ("an" = if) make no gloss.
NOT_A_GLOSS = frozenset("a an the".split())
# How much a Mueller sense weighs against the one before it, a translation against the one
# before it within a sense, and a later homograph (yard the court after yard the measure).
SENSE_DECAY = 0.35
ITEM_DECAY = 0.4
HOMOGRAPH_DECAY = 0.5
PHRASE_HEAD = 0.3
# How much a perfective trusts the gloss of its imperfective partner.
PARTNER = 0.5
# The gloss of a word is the English word most often meant by it: the English word's count in
# the sense's part of speech times the share of its Mueller entry that the word takes. A gloss
# below this many expected uses rests on too little to be trusted, and the word is left out.
MIN_USES = 3.0
# ... and one whose English word has it only as a passing translation ("fail": покинуть).
MIN_SHARE = 0.01
# ... or in a part of speech the English word is rarely used in: "plane" seldom means парить.
USUAL_POS = 0.2
# A second English word joins when it is about as often meant and the word is a main
# translation of both (мир: world, peace).
SECOND_SHARE = 0.6
MAIN_SHARE = 0.3
# The small freedict list agrees with Mueller on this pair.
CONFIRMED = 1.5
# A sense that also holds a thesaurus synonym of the word is the word's sense.
SUPPORTED = 1.5
# How much the English word's count weighs in a gloss's score against its share of the entry, and
# how far (in powers of ten) its count may stray from a Russian word's before the score drops.
COUNT_WEIGHT = 1.0
MISMATCH = 1.0
# A Russian lemma's count is split among its case forms, so its English word may be commoner.
COMMONER_FREE = 0.5
RARER_FREE = 0.5
# Lemmas outside the subtitle list may fill levels when their gloss is this well attested; they
# rank after every listed word.
UNLISTED_USES = 60.0
UNLISTED_RANK = 12000
_CYRILLIC = re.compile(r"^[а-я]+$")
# Function words whose English entries order their parts of speech by grammar, not by use, and
# that WordNet has no counts for ("that" opens with так as an adverb, "where" with туда as a
# conjunction): their glosses are set here.
FUNCTION_GLOSSES = {
    "так": "so", "туда": "there", "против": "against", "около": "near", "недалеко": "near",
    "лишь": "only", "тоже": "too", "только": "only", "после": "after",
    # Personal pronouns: the dictionary's "it" for она and он follows grammatical gender.
    "он": "he", "она": "she", "оно": "it", "они": "they", "мы": "we", "вы": "you", "ты": "you", "я": "I",
}
# hunspell-ru lists the case forms of personal pronouns as stems of their own; they are no
# dictionary forms to describe.
PRONOUN_FORMS = frozenset(
    "меня мне мной мною тебя тебе тобой тобою его ему им ним него нему нем нём ее её ей ею ней нее неё нею "
    "нас нам нами вас вам вами их ими них ними себя себе собой собою".split()
)


# Words with a single vowel, spelt like no inflected Russian word, that are no abbreviation.
KEEP = frozenset("ВДРЫЗГ ВОЙСК ВСКОЛЬЗЬ СОЛНЦ СОПЛ ТЬФУ ТПРУ ФИЖМ ЧЕРСТВ".split())


def _keep_ru(w):
    """lower-case Cyrillic forms of up to eight letters"""
    return len(w) <= 8 and bool(re.match(r"^[а-яё]+$", w))


def _ru(w):
    return fold("ru", w.strip().lower())


# Mueller's part-of-speech labels as WordNet's letters; numerals read as WordNet's adjectives.
# Prepositions, pronouns, conjunctions and the like have no WordNet part of speech (None).
WN_POS = {"n": "n", "v": "v", "a": "a", "adv": "r", "num": "a", "n-card": "a", "n-ord": "a"}
CLOSED_POS = frozenset("prep pron cj int interj predic".split())
# Latin labels that only say how a word is used in a sentence; every other label (_разг., _тех.,
# _pl., _attr.) marks a specialised sense.
GRAMMAR_LABELS = frozenset(
    "inter rel conj emph refl pass p-p pres-p p comp sup indef obj inf predic demonstr poss pers recipr neg sg impers imp invar subj pres m f".split()
)
_ROMAN = {"I": 0, "II": 1, "III": 2, "IV": 3, "V": 4, "VI": 5}
_HOMOGRAPH = re.compile(r"^\s*_(VI|V|IV|III|II|I)\b")
_BLOCK = re.compile(r"^\s*\d+\.\s")
_SENSE = re.compile(r"^\s*(\d+)\)\s*")
_LABEL = re.compile(r"^\s*_([^\s.]+)\.\s*")
# An adjective and a noun: -ие only after the letters that end adjective stems (русские), not
# a verbal noun's -ние (прекращение огня).
_NOUN_PHRASE = re.compile(r"^[а-я]+(ый|ий|ой|ая|яя|ое|ее|ые|[кгхжшчщ]ие) [а-я]+$")
# A comma may also open a clause ("тот, кто вычисляет", "без того, чтобы", "лицо, присматривающее
# за домом"): then the group is one phrase, not a list of translations.
_CLAUSE = re.compile(r"^(кто|кого|кому|кем|ком|что|чего|чему|чем|котор\S*|где|куда|откуда|когда|чтобы|если|как|\S+(щ|вш)(ий|ая|ее|ие|ийся|аяся|ееся|иеся))( |$)")


@dataclass
class Sense:
    pos: object  # WordNet letter, a closed-class label, or None before any label
    homograph: int  # 0 for the first (or only) homograph
    number: int  # 0 for the first sense of its part of speech
    text: str

    def translations(self, nouns=None):
        return translations(self.text, nouns)


def mueller_senses(text):
    """The numbered senses of a Mueller entry, labelled ones too, each with its part of speech.

    Only markers are trusted: the indentation of homographs and part-of-speech blocks varies.
    """
    senses = []
    pos, hom, current = None, 0, None
    lines = text.split("\n")[1:]
    for i, line in enumerate(lines):
        line = re.sub(r"\[[^\]]*\]", "", line)
        header = i == 0
        m = _HOMOGRAPH.match(line)
        if m:
            hom, pos, header = _ROMAN[m.group(1)], None, True
            line = line[m.end() :]
        m = _BLOCK.match(line)
        if m:
            header = True
            line = line[m.end() :]
        m = _SENSE.match(line)
        if m:
            current = Sense(pos, hom, int(m.group(1)) - 1, line[m.end() :].strip())
            senses.append(current)
        elif header:
            # "2. _v. (wrote, written) писать": the labels set the part of speech; text after
            # them is the block's only sense.
            rest = line
            while True:
                lm = _LABEL.match(rest)
                if not lm:
                    break
                label = lm.group(1)
                if label in WN_POS:
                    pos = WN_POS[label]
                elif label in CLOSED_POS:
                    pos = label
                else:
                    break
                rest = rest[lm.end() :]
            rest = re.sub(r"^\s*\([^)]*\)", "", rest).strip()
            current = Sense(pos, hom, 0, rest) if rest else None
            if current:
                senses.append(current)
        elif current is not None and line.strip():
            current.text += " " + line.strip()
    return senses


def _strip_parens(t):
    prev = None
    while prev != t:
        prev, t = t, re.sub(r"\([^()]*\)", "", t)
    return t


def translations(text, nouns=None):
    """The translations a sense opens with: its groups (split at ';') of items (split at ','),
    up to the first example, label or cross-reference. An item is (word, weight): weight 1 for a
    translation of one word, PHRASE_HEAD for the noun of an adjective and noun (when nouns, a
    set of Russian nouns, holds it); other phrases are left out. A sense with a usage label is
    specialised and has none.
    """
    t = re.sub(r"\{[^}]*\}", "", text)
    while True:
        m = _LABEL.match(t)
        if not m:
            break
        if m.group(1) not in GRAMMAR_LABELS:
            return []
        t = t[m.end() :]
    groups = []
    for g in t.split(";"):
        # "(употр. как _pl.) люди" is a grammar note; "(_разг.)" a specialised use.
        if any(re.match(r"\s*_[а-я]", p) for p in re.findall(r"\(([^()]*)\)", g)):
            break
        g = _strip_parens(g)
        if "_" in g or re.search(r"[A-Za-z=]", g) or not g.strip():
            break
        items = [_ru(i).strip("?!.… ") for i in g.split(",")]
        if any(_CLAUSE.match(i) for i in items[1:]):
            break
        group = []
        for i in items:
            if _CYRILLIC.match(i):
                group.append((i, 1.0))
            elif _NOUN_PHRASE.match(i) and (nouns is None or i.split()[1] in nouns):
                # "утренний завтрак" still says завтрак, if less surely.
                group.append((i.split()[1], PHRASE_HEAD))
        groups.append(group)
    return groups


_BRITISH = ((r"(..)our", r"\1or"), (r"(..)tre$", r"\1ter"), (r"(..)tres$", r"\1ters"), (r"yse$", "yze"), (r"ence$", "ense"))


def american(head, vocabulary):
    """Mueller spells the British way; counts and WordNet spell the American way (colour: color)."""
    if head in vocabulary:
        return head
    for a, b in _BRITISH:
        am = re.sub(a, b, head)
        if am != head and am in vocabulary:
            return am
    return head


def entry_shares(senses, nouns=None):
    """Russian word -> part of speech -> (share, other words of its senses): the share of the
    entry's senses of that part of speech that the word takes, earlier senses and earlier
    translations weighing more."""
    weights = [SENSE_DECAY**s.number * HOMOGRAPH_DECAY**s.homograph for s in senses]
    totals = {}
    for s, w in zip(senses, weights):
        totals[s.pos] = totals.get(s.pos, 0.0) + w
    shares = {}
    for s, w in zip(senses, weights):
        items = [i for g in s.translations(nouns) for i in g]
        # A phrase head neither takes a place among the translations nor pushes the next one back.
        places, k = [], 0
        for _, weight in items:
            places.append(k)
            k += weight == 1.0
        norm = sum(ITEM_DECAY**j for j in range(max(k, 1)))
        words = {i for i, _ in items}
        for (item, weight), k in zip(items, places):
            share, beside = shares.setdefault(item, {}).get(s.pos, (0.0, set()))
            beside.update(words - {item})
            shares[item][s.pos] = (share + w / totals[s.pos] * weight * ITEM_DECAY**k / norm, beside)
    return shares


def freedict_pairs(dictd):
    """(Russian, English) pairs of freedict-eng-rus: too small and loose to give a gloss, it can
    only back one that Mueller gives."""
    pairs = set()
    for head, text in dictd.all_entries():
        for line in text.split("\n")[1:]:
            line = re.sub(r"^\s*\d+\.\s*", "", line)
            for item in _strip_parens(line).split(","):
                item = _ru(item)
                if _CYRILLIC.match(item):
                    pairs.add((item, head))
    return pairs


class Inversion:
    """Mueller read from the Russian side.

    shares: Russian word -> English headword -> part of speech -> share of the English entry;
    beside: (Russian, English) -> the other Russian words of the senses that hold the pair;
    closed: English headword -> the parts of speech it has among pronoun, preposition,
    conjunction and the like; main: (Russian, English) pairs where the Russian word translates
    the English word's first sense of a part of speech.
    """

    def __init__(self, shares=None, beside=None, closed=None, main=()):
        self.shares = shares or {}
        self.beside = beside or {}
        self.closed = closed or {}
        self.main = set(main)

    @classmethod
    def of(cls, dictd, nouns=None):
        vocabulary = english_vocabulary()
        inv = cls()
        for head, text in dictd.all_entries():
            if not head.isalpha() or not head.islower():
                continue
            head = american(head, vocabulary)
            if head in NOT_A_GLOSS or not english_items([head]):
                continue
            senses = mueller_senses(text)
            closed = {s.pos for s in senses if s.pos in CLOSED_POS}
            if closed:
                inv.closed.setdefault(head, set()).update(closed)
            for s in senses:
                if s.number == 0 and s.homograph == 0:
                    inv.main.update((i, head) for g in s.translations(nouns) for i, w in g if w == 1.0)
            for ru, by_pos in entry_shares(senses, nouns).items():
                mine = inv.shares.setdefault(ru, {}).setdefault(head, {})
                for pos, (share, beside) in by_pos.items():
                    mine[pos] = max(mine.get(pos, 0.0), share)
                    inv.beside.setdefault((ru, head), set()).update(beside)
        return inv


# English words this common and known to WordNet tell how much of a content word's use WordNet tags.
TYPICAL_MIN_COUNT = 500
# English parts of speech a Russian word may be glossed with, by its hunspell class.
RU_TO_EN = {"v": {"v"}, "a": {"a", None, "pron"}, "n": {"n", None, "pron"}, "x": {"n", "a", "r", None} | CLOSED_POS}


class Glosser:
    """Picks the English gloss of a Russian word from an Inversion.

    counts: SUBTLEX counts; tagged(word, pos): WordNet's tagged count of the word in a part of
    speech, None when WordNet has no such word; classes: Russian word -> hunspell classes (v, a,
    n, x); confirmed: (Russian, English) pairs the second dictionary gives too; thesaurus:
    Russian word -> its synonyms; perfective: the perfective verbs.
    """

    def __init__(self, inversion, counts, tagged, classes=None, confirmed=frozenset(), thesaurus=None, perfective=()):
        self.inv = inversion
        self.perfective = set(perfective)
        self.counts = counts
        self.classes = classes or {}
        self.confirmed = confirmed
        self.thesaurus = thesaurus or {}
        self.use = PosUse(counts, tagged, inversion.closed)
        ratios = sorted(
            self.use.tagged_total(h)[0] / counts[h]
            for h in {h for heads in inversion.shares.values() for h in heads}
            if counts.get(h, 0) >= TYPICAL_MIN_COUNT and h not in inversion.closed and self.use.tagged_total(h)[1]
        )
        self.use.typical = ratios[len(ratios) // 2] if ratios else 0.0

    def uses(self, head, pos):
        return self.use.uses(head, pos)

    def candidates(self, word, expected=None):
        """The word's own candidates and, a little lower, those of its imperfective partner:
        Mueller translates English verbs with imperfectives (бросать, получать), so a
        perfective (бросить, получить) is known mostly through its partner."""
        out = {c[1]: c for c in self._candidates(word, expected)}
        for partner in imperfectives(word) if word in self.perfective else ():
            if partner in self.inv.shares:
                for score, head, share, uses, usual in self._candidates(partner, expected, self.classes.get(word)):
                    c = (score + math.log10(PARTNER), head, share * PARTNER, uses * PARTNER, usual)
                    if head not in out or c > out[head]:
                        out[head] = c
        return sorted(out.values(), key=lambda c: (-c[0], c[1]))

    def _candidates(self, word, expected=None, classes=None):
        """(score, English word, share, uses, usual) for every English headword that translates
        the word, best first; expected: how often an English word as common as the Russian one is
        used, None when unknown.

        uses is the English word's count in the sense's part of speech times the share of its
        entry that the word takes: how often the English word means the Russian one. The score
        marks down English words far commoner or rarer than the Russian word, as translations
        tend to be about as common as their originals, and marks up a sense that also holds a
        synonym of the word. usual is the share of the English word's count in that part of speech.
        """
        classes = classes or self.classes.get(word)
        allowed = set().union(*(RU_TO_EN[c] for c in classes)) if classes else None
        synonyms = self.thesaurus.get(word, set())
        out = []
        for head, by_pos in self.inv.shares.get(word, {}).items():
            best = None
            for pos, share in by_pos.items():
                if allowed is not None and pos not in allowed:
                    continue
                count = self.uses(head, pos)
                if count <= 0:
                    continue
                score = COUNT_WEIGHT * math.log10(count) + math.log10(share)
                if expected:
                    gap = math.log10(count / expected)
                    score -= MISMATCH * max(0.0, gap - COMMONER_FREE, -gap - RARER_FREE)
                if (word, head) in self.confirmed:
                    score += math.log10(CONFIRMED)
                if synonyms & self.inv.beside.get((word, head), set()):
                    score += math.log10(SUPPORTED)
                total = self.counts.get(head, 0)
                cand = (score, share, count * share, count / total if total and head not in self.inv.closed else 1.0)
                if best is None or cand > best:
                    best = cand
            if best:
                out.append((best[0], head) + best[1:])
        out.sort(key=lambda c: (-c[0], c[1]))
        return out

    def gloss(self, word, expected=None):
        """English words for a Russian lemma, or [] when the dictionaries do not pin them down.

        Of the English headwords whose Mueller entry translates the word, the best is the one
        that most likely means it: "chance" lists шанс in its fourth sense and "hazard" in its
        first, yet шанс is "chance" far more often than "hazard" is шанс.
        """
        cands = self.candidates(word, expected)
        if not cands or cands[0][3] < MIN_USES or cands[0][2] < MIN_SHARE or cands[0][4] < USUAL_POS:
            return []
        best = [cands[0][1]]
        if len(cands) > 1:
            score, head, share = cands[1][:3]
            if score >= cands[0][0] + math.log10(SECOND_SHARE) and share >= MAIN_SHARE and cands[0][2] >= MAIN_SHARE:
                best.append(head)
        return best


# Stem-final consonants of a perfective in -ить and what they become in the imperfective
# (посетить: посещать, выразить: выражать, купить: покупать is another pattern).
_ALTERNATIONS = (("", ""), ("т", "щ"), ("т", "ч"), ("д", "жд"), ("д", "ж"), ("з", "ж"), ("с", "ш"), ("ст", "щ"),
                 ("б", "бл"), ("п", "пл"), ("в", "вл"), ("м", "мл"), ("ф", "фл"))


def imperfectives(verb):
    """Imperfectives that a perfective verb may be paired with by suffix: бросить бросать,
    посетить посещать, отыскать отыскивать, дать давать. Which of them exist is the caller's to
    check."""
    reflexive = verb.endswith(("ся", "сь"))
    stem, tail = (verb[:-2], verb[-2:]) if reflexive else (verb, "")
    out = []
    if stem.endswith("ить"):
        base = stem[:-3]
        for a, b in _ALTERNATIONS:
            if base.endswith(a):
                root = base[: len(base) - len(a)] + b
                out += [root + "ать", root + "ять"]
    elif stem.endswith(("ать", "ять")):
        base = stem[:-3]
        out += [base + "ивать", base + "ывать", stem[:-2] + "вать"]
    return [v + tail for v in dict.fromkeys(out) if v + tail != verb]


def perfectives(entries):
    """Verbs hunspell-ru inflects as perfectives: future forms (flag R) and no present
    participles (flag P). весить is no perfective of вешать."""
    return {_ru(w) for w, flags in entries if "R" in flags and "P" not in flags and "L" in flags}


def russian_classes(entries):
    """Lemma -> its word classes by hunspell-ru's flags: v(erb), a(djective), n(oun), x (no
    endings: adverbs, prepositions, indeclinable nouns)."""
    out = {}
    for w, flags in entries:
        if not w[:1].islower():
            continue
        w = _ru(w)
        if "L" in flags or is_verb(w) and not flags:
            c = "v"
        elif "A" in flags:
            c = "a"
        elif flags == "B":
            continue  # imperatives listed on their own
        elif flags:
            c = "n"
        else:
            c = "x"
        out.setdefault(w, set()).add(c)
    return out


def same_word(a, b):
    n = len(os.path.commonprefix([a, b]))
    return n >= 5 or n >= min(len(a), len(b)) - 1


def is_verb(w):
    return w.endswith(("ть", "ться", "ти", "тись", "чь", "чься"))


def fitting_synonyms(word, senses, english, beside, ranks, block):
    """Thesaurus synonyms that stand beside the word in a sense of its English gloss and have
    that gloss too: the thesaurus alone mixes in broader and looser words (отец: родитель,
    платье: одежда), and an English word may cover two Russian ones (artist: художник, артист)."""
    mine = english.get(word, [])
    picked = []
    for sense in senses:
        for s in sense:
            s = _ru(s)
            if len(picked) == MAX_SYNONYMS:
                return picked
            if s not in beside or same_word(s, word) or s in picked or block.blocks(s) or s not in ranks:
                continue
            theirs = english.get(s, [])
            if mine and theirs and theirs[0] == mine[0]:
                picked.append(s)
    return picked


def load(npm, block, cache, block_en=None, family=None):
    from .blocklist import Blocklist

    block_en = block_en or Blocklist.load_levels("en")
    family = family or Blocklist.load_levels("ru")
    stems = {}
    for w, stem in affix_forms(LOCALE, cache, _keep_ru):
        stems.setdefault(w, set()).add(stem)
    dictionary = set()
    for w in sorted(stems):
        gw = game_word("ru", w)
        if gw and len(gw) >= 2 and not block.blocks(w, stems[w]):
            dictionary.add(gw)
    dic = dic_entries(LOCALE)
    # Level words are lemmas: a gloss describes the dictionary form, not a case or a tense.
    lemmas = {_ru(r) for r, _ in dic if r[:1].islower()}
    classes = russian_classes(dic)
    ranks = {}
    for w, r in subtitle_ranks(npm, "russian").items():
        w = _ru(w)
        if w not in ranks or r < ranks[w]:
            ranks[w] = r
    counts = subtlex_counts(npm)
    thes = {}
    for head, senses in parse_mythes(THESAURUS).items():
        thes.setdefault(_ru(head), []).extend(senses)
    wn = WordNet(freq=counts)
    glosser = Glosser(
        Inversion.of(Dictd("mueller7"), {w for w, c in classes.items() if "n" in c}),
        counts,
        wn.tagged,
        classes,
        freedict_pairs(Dictd("freedict-eng-rus")),
        {w: {_ru(x) for sense in senses for x in sense} for w, senses in thes.items()},
        perfectives(dic),
    )
    by_rank = sorted(counts.values(), reverse=True)

    def expected(w):
        return by_rank[min(ranks.get(w, UNLISTED_RANK), len(by_rank)) - 1]

    english = {}
    uses = {}
    for w in sorted(glosser.inv.shares):
        cands = glosser.candidates(w, expected(w))
        e = [FUNCTION_GLOSSES[w]] if w in FUNCTION_GLOSSES else glosser.gloss(w, expected(w))
        if e and cands:
            english[w] = e
            uses[w] = cands[0][3]
    inv = glosser.inv
    for w in sorted(lemmas):
        # A rare word is only trusted with a main translation: "thief" gives нагар in its second sense.
        if w not in ranks and w in english and uses[w] >= UNLISTED_USES:
            if any((v, english[w][0]) in inv.main for v in [w] + imperfectives(w) * (w in glosser.perfective)):
                ranks[w] = UNLISTED_RANK

    # A lemma that is also a case form of another (пола: "of the floor") is read as that form.
    looked = sorted(w for w in ranks if w in english and w in lemmas)
    stems = hunspell_stems(LOCALE, looked)
    ambiguous = {
        w for w in looked if any(_ru(s) != w and ranks.get(_ru(s), UNLISTED_RANK) < ranks[w] for s in stems.get(w, ()))
    }

    entries = {}
    for w in sorted(ranks, key=lambda w: (ranks[w], w)):
        if w in ambiguous or w in PRONOUN_FORMS:
            continue
        gw = game_word("ru", w)
        if not gw or not 3 <= len(gw) <= 8 or w not in lemmas or gw not in dictionary or family.blocks(w, stems.get(w, ())):
            continue
        if w not in english:
            continue
        syn = fitting_synonyms(w, thes.get(w, ()), english, inv.beside.get((w, english[w][0]), set()), ranks, family)
        if syn:
            desc = (", ".join(syn), "synonyms")
        else:
            desc = (", ".join(english[w]), "english")
        g = clean_gloss(desc[0], "ru")
        if g and family.clean_text(g) and block_en.clean_text(g) and not any(same_word(_ru(t), w) for t in tokens(g)):
            entries[gw] = Entry(ranks[w], g, desc[1])
    ranked = {}
    for w, r in ranks.items():
        gw = game_word("ru", w)
        if gw and r < ranked.get(gw, r + 1):
            ranked[gw] = r
    not_words = junk.abbreviations(dic, "ru", dictionary, ranked, KEEP)
    return Lexicon(
        "ru", dictionary, entries, native_kinds=("synonyms",), max_packs=12, seed_max_rank=UNLISTED_RANK, ranks=ranked, not_words=not_words
    )
