"""Russian: hunspell-ru forms, mythes-ru synonyms that fit, English from a strict inversion of Mueller."""

import math
import os
import re

from .build import Entry, Lexicon
from .en import WordNet
from .es import parse_mythes
from .sources import Dictd, english_items, subtitle_ranks, subtlex_counts
from .text import clean_gloss, fold, game_word, tokens
from .tools import dic_roots, hunspell_stems, unmunch_words

LOCALE = "ru_RU"
THESAURUS = "/usr/share/mythes/th_ru_RU_v2.dat"
MAX_SYNONYMS = 3
# SUBTLEX count below which an English headword is too rare to explain a word ("aught").
# WordNet tagged count an English word needs in the part of speech of the sense.
MIN_TAGGED = 2
# SUBTLEX count a function word needs (WordNet has no pronouns or conjunctions).
CLOSED_CLASS = 20000
# Archaic senses of function words ("an" = if) make no gloss.
NOT_A_GLOSS = frozenset("a an the".split())
# Lemmas outside the subtitle list may fill levels when their English word is this common (tagged);
# they rank after every listed word.
UNLISTED_TAGGED = 15
UNLISTED_RANK = 12000
_CYRILLIC = re.compile(r"^[а-я]+$")


def _keep_ru(w):
    """lower-case Cyrillic forms of up to eight letters"""
    return len(w) <= 8 and bool(re.match(r"^[а-яё]+$", w))


def _ru(w):
    return fold("ru", w.strip().lower())


WN_POS = {"n": "n", "v": "v", "a": "a", "adv": "r"}


def mueller_senses(text, with_pos=False):
    """First groups (text before the first ';') of every numbered sense of a Mueller entry.

    A sense with a usage label (_разг., _тех., _attr.) is specialised and left out.
    """
    groups = []
    current = None
    pos = None
    # Senses of a later homograph (_II, _III: "blow" the flower after "blow" the wind) never
    # count as first senses.
    later = 0
    for line in text.split("\n")[1:]:
        # Transcriptions and homograph numbers (_I, _II) carry no translation.
        line = re.sub(r"\[[^\]]*\]", "", line)
        hom = re.match(r"^\s*_([IV]+)\b", line)
        if hom:
            later = 0 if hom.group(1) == "I" else 100
        line = re.sub(r"^(\s*)_[IV]+\b", r"\1", line)
        m = re.match(r"^\s+(\d+)\)\s*(.*)$", line)
        h = re.match(r"^\s+(?:\d+\.\s*)?((?:_[^\s.]+\.\s*)+)(.*)$", line)
        if m:
            current = [m.group(2)]
            groups.append((pos, later + int(m.group(1)) - 1, current))
        elif h:
            labels = re.findall(r"_([^\s.]+)\.", h.group(1))
            if any(l in WN_POS or l in ("prep", "pron", "cj", "num", "int") for l in labels):
                pos = next((WN_POS[l] for l in labels if l in WN_POS), None)
            # "_v. (wrote, written) писать": forms in brackets, then maybe the translation.
            rest = re.sub(r"^\([^)]*\)\s*", "", h.group(2).strip())
            current = [rest] if rest else None
            if current:
                groups.append((pos, later, current))
        elif current is not None and ";" not in " ".join(current) and line.startswith("      "):
            current.append(line.strip())
    out = []
    for gpos, number, g in groups:
        t = " ".join(g)
        t = re.sub(r"\{[^}]*\}", "", t)
        first = t.split(";", 1)[0].strip()
        if not first or "_" in first or first[0].isascii():
            continue
        out.append((gpos, number, first) if with_pos else first)
    return out


def invert(dictd_list, counts, block_en):
    """Russian lemma -> English headwords whose senses open with it, best first.

    Strict: the Russian word must stand alone as an item of a sense's first group; items with a
    qualifier in brackets or of several words do not count.
    """
    found = {}
    together = {}
    for dictd, first_only in dictd_list:
        for head, text in dictd.all_entries():
            if not head.isalpha() or not head.islower() or not block_en.clean_text(head):
                continue
            if first_only:
                senses = [(None, 0, l.strip()) for l in text.split("\n")[1:2]]
            else:
                senses = mueller_senses(text, with_pos=True)
            # The sense number counts within a part of speech: "run" opens its verb senses
            # with бежать as surely as its noun senses with бег.
            for pos, si, group in senses:
                items = [_ru(re.sub(r"\([^)]*\)", "", i)) for i in group.split(",")]
                # "лицо, присматривающее за домом" is a phrase, not a list of translations.
                if not all(_CYRILLIC.match(i) for i in items):
                    continue
                if not first_only and len(items) > 1 and si == 0:
                    together.setdefault(head, []).append(items)
                for ii, item in enumerate(items):
                    if True:
                        best = found.setdefault(item, {})
                        # The small freedict list only confirms; it never makes a main translation.
                        key = (2, 0) if first_only else (0 if ii == 0 else 1, si)
                        if head not in best or key < best[head][0]:
                            best[head] = (key, pos)
    out = {ru: {h: kp for h, kp in heads.items() if english_items([h])} for ru, heads in found.items()}
    return out, together


def english_gloss(word, found, counts, tagged):
    """English words for a Russian lemma, or [] when the dictionaries do not pin them down.

    Candidates are headwords one of whose senses opens with the word. The best is a main
    translation (the headword's very first sense opens with it: дом for "house") of an English
    word common in that part of speech (WordNet's tagged counts: "fell" is no common noun, so
    гора stays "mountain"), backed where possible by a synonym or the second dictionary.
    Closed-class words, which WordNet lacks, need a main translation that is very common.
    """
    heads = {h: kp for h, kp in found.get(word, {}).items() if h not in NOT_A_GLOSS}
    confirmed = {h for h, (k, _) in heads.items() if k == (2, 0)}
    want = russian_pos(word)

    def common(h):
        return tagged(h, heads[h][1])

    def weight(h):
        return 4 * (heads[h][0] == (0, 0)) + 2 * (h in confirmed) + 2 * math.log10(common(h) + 1)

    def usual(h):
        # The sense's part of speech must be a usual one for the English word: "nose" and "plane"
        # are rarely verbs, so доносить and парить get no gloss from them.
        pos = heads[h][1]
        return pos is None or common(h) * 5 >= tagged(h, None)

    pool = [
        h
        for h, (k, pos) in heads.items()
        if (k == (0, 0) or h in confirmed) and common(h) >= MIN_TAGGED and (want is None or pos in (None, want)) and usual(h)
    ]
    if not pool:
        closed = [h for h, (k, _) in heads.items() if k == (0, 0) and tagged(h, None) == 0 and counts.get(h, 0) >= CLOSED_CLASS]
        closed.sort(key=lambda h: (-counts.get(h, 0), h))
        return closed[:1]
    pool.sort(key=lambda h: (-weight(h), h))
    best = pool[:1]
    # A second word only when it is another main translation about as common (мир: world, peace).
    best += [h for h in pool[1:2] if heads[h][0] == (0, 0) and common(h) * 2 >= common(best[0])]
    return best


def russian_pos(word):
    """The part of speech where the ending tells it for sure: infinitives and long adjectives."""
    if is_verb(word):
        return "v"
    if word.endswith(("ый", "ий", "ой")) and len(word) > 4:
        return "a"
    return None


def same_word(a, b):
    n = len(os.path.commonprefix([a, b]))
    return n >= 5 or n >= min(len(a), len(b)) - 1


def is_verb(w):
    return w.endswith(("ть", "ться", "ти", "тись", "чь", "чься"))


def fitting_synonyms(word, senses, heads, together, ranks, block):
    """Thesaurus synonyms that also stand beside the word in the very translation that gave it
    its English gloss ("house: дом, жилище"); the thesaurus alone mixes in looser senses."""
    beside = set()
    for h in heads[:1]:
        for items in together.get(h, ()):
            if word in items:
                beside.update(items)
    picked = []
    for sense in senses:
        for s in sense:
            s = _ru(s)
            if len(picked) == MAX_SYNONYMS:
                return picked
            if s not in beside or same_word(s, word) or s in picked or block.blocks(s) or s not in ranks:
                continue
            picked.append(s)
    return picked


def load(npm, block, cache, block_en=None):
    from .blocklist import Blocklist

    block_en = block_en or Blocklist.load("en")
    forms = unmunch_words(LOCALE, cache, _keep_ru)
    dictionary = set()
    for w in forms:
        gw = game_word("ru", w)
        if gw and len(gw) >= 2 and not block.blocks(w):
            dictionary.add(gw)
    # Level words are lemmas: a gloss describes the dictionary form, not a case or a tense.
    lemmas = {_ru(r) for r in dic_roots(LOCALE) if r[:1].islower()}
    ranks = {}
    for w, r in subtitle_ranks(npm, "russian").items():
        w = _ru(w)
        if w not in ranks or r < ranks[w]:
            ranks[w] = r
    counts = subtlex_counts(npm)
    found, together = invert([(Dictd("mueller7"), False), (Dictd("freedict-eng-rus"), True)], counts, block_en)
    thes = {}
    for head, senses in parse_mythes(THESAURUS).items():
        thes.setdefault(_ru(head), []).extend(senses)
    wn = WordNet(freq=counts)

    def tagged(h, pos):
        poses = [pos] if pos else ("n", "v", "a", "r")
        return sum(wn.counts.get((h, p, i + 1), 0) for p in poses for i in range(len(wn.index[p].get(h, ()))))

    english = {}
    for w in sorted(found):
        e = english_gloss(w, found, counts, tagged)
        if e:
            english[w] = e
    for w in sorted(lemmas):
        if w not in ranks and w in english and tagged(english[w][0], None) >= UNLISTED_TAGGED:
            ranks[w] = UNLISTED_RANK

    # A lemma that is also a case form of another (пола: "of the floor") is read as that form.
    looked = sorted(w for w in ranks if w in english and w in lemmas)
    stems = hunspell_stems(LOCALE, looked)
    ambiguous = {
        w for w in looked if any(_ru(s) != w and ranks.get(_ru(s), UNLISTED_RANK) < ranks[w] for s in stems.get(w, ()))
    }

    entries = {}
    for w in sorted(ranks, key=lambda w: (ranks[w], w)):
        if w in ambiguous:
            continue
        gw = game_word("ru", w)
        if not gw or not 3 <= len(gw) <= 8 or w not in lemmas or gw not in dictionary or block.blocks(w):
            continue
        if w not in english:
            continue
        syn = fitting_synonyms(w, thes.get(w, ()), english[w], together, ranks, block)
        if syn:
            desc = (", ".join(syn), "synonyms")
        else:
            desc = (", ".join(english[w]), "english")
        g = clean_gloss(desc[0], "ru")
        if g and block.clean_text(g) and block_en.clean_text(g) and not any(same_word(_ru(t), w) for t in tokens(g)):
            entries[gw] = Entry(ranks[w], g, desc[1])
    return Lexicon("ru", dictionary, entries, native_kinds=("synonyms",), max_packs=12, seed_max_rank=UNLISTED_RANK)
