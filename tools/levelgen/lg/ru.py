"""Russian: hunspell-ru forms, mythes-ru synonyms that fit, English from a strict inversion of Mueller."""

import os
import re

from .build import Entry, Lexicon
from .es import parse_mythes
from .sources import Dictd, english_items, subtitle_ranks, subtlex_counts
from .text import clean_gloss, fold, game_word, tokens
from .tools import dic_roots, hunspell_stems, unmunch_words

LOCALE = "ru_RU"
THESAURUS = "/usr/share/mythes/th_ru_RU_v2.dat"
MAX_SYNONYMS = 3
# SUBTLEX count below which an English headword is too rare to explain a word ("aught").
COMMON_ENGLISH = 1000
MAIN_ENGLISH = 300
# Archaic senses of function words ("an" = if) make no gloss.
NOT_A_GLOSS = frozenset("a an the".split())
# Lemmas outside the subtitle list may fill levels when their main English word is this common;
# they rank after every listed word.
UNLISTED_ENGLISH = 1000
UNLISTED_RANK = 12000
_CYRILLIC = re.compile(r"^[а-я]+$")


def _keep_ru(w):
    """lower-case Cyrillic forms of up to eight letters"""
    return len(w) <= 8 and bool(re.match(r"^[а-яё]+$", w))


def _ru(w):
    return fold("ru", w.strip().lower())


def mueller_senses(text):
    """First groups (text before the first ';') of every numbered sense of a Mueller entry.

    A sense with a usage label (_разг., _тех., _attr.) is specialised and left out.
    """
    groups = []
    current = None
    for line in text.split("\n")[1:]:
        # Transcriptions and homograph numbers (_I, _II) carry no translation.
        line = re.sub(r"\[[^\]]*\]", "", line)
        line = re.sub(r"^(\s*)_[IV]+\b", r"\1", line)
        m = re.match(r"^\s+\d+\)\s*(.*)$", line)
        h = re.match(r"^\s+(?:\d+\.\s*)?((?:_[^\s.]+\.\s*)+)(.*)$", line)
        if m:
            current = [m.group(1)]
            groups.append(current)
        elif h:
            # "_v. (wrote, written) писать": forms in brackets, then maybe the translation.
            rest = re.sub(r"^\([^)]*\)\s*", "", h.group(2).strip())
            current = [rest] if rest else None
            if current:
                groups.append(current)
        elif current is not None and ";" not in " ".join(current) and line.startswith("      "):
            current.append(line.strip())
    out = []
    for g in groups:
        t = " ".join(g)
        t = re.sub(r"\{[^}]*\}", "", t)
        first = t.split(";", 1)[0].strip()
        if not first or "_" in first or first[0].isascii():
            continue
        out.append(first)
    return out


def invert(dictd_list, counts, block_en):
    """Russian lemma -> English headwords whose senses open with it, best first.

    Strict: the Russian word must stand alone as an item of a sense's first group; items with a
    qualifier in brackets or of several words do not count.
    """
    found = {}
    for dictd, first_only in dictd_list:
        for head, text in dictd.all_entries():
            if not head.isalpha() or not head.islower() or not block_en.clean_text(head):
                continue
            senses = mueller_senses(text) if not first_only else [l.strip() for l in text.split("\n")[1:2]]
            for si, group in enumerate(senses):
                items = [_ru(re.sub(r"\([^)]*\)", "", i)) for i in group.split(",")]
                # "лицо, присматривающее за домом" is a phrase, not a list of translations.
                if not all(_CYRILLIC.match(i) for i in items):
                    continue
                for ii, item in enumerate(items):
                    if True:
                        best = found.setdefault(item, {})
                        # The small freedict list only confirms; it never makes a main translation.
                        key = (2, 0) if first_only else (0 if ii == 0 else 1, si)
                        if head not in best or key < best[head]:
                            best[head] = key
    return {ru: {h: k for h, k in heads.items() if h in set(english_items([h]))} for ru, heads in found.items()}


def english_gloss(word, found, thes, counts):
    """English words for a Russian lemma, or [] when the dictionary does not pin them down.

    Main translations first: headwords whose very first sense opens with the word (дом is the
    first thing "house" means). Failing that, a headword that some sense opens with is taken only
    when a synonym of the word leads to it too, so that туман does not become "smoke".
    """
    heads = {h: k for h, k in found.get(word, {}).items() if h not in NOT_A_GLOSS}
    main = sorted((h for h, k in heads.items() if k == (0, 0) and counts.get(h, 0) >= MAIN_ENGLISH), key=lambda h: (-counts.get(h, 0), h))
    if main:
        return main[:1] + [h for h in main[1:2] if counts.get(h, 0) >= COMMON_ENGLISH]
    votes = {}
    for sense in thes.get(word, ()):
        for s in sense:
            s = _ru(s)
            if s == word:
                continue
            for h in found.get(s, {}):
                votes[h] = votes.get(h, 0) + 1
    confirmed = {h for h, k in heads.items() if k == (2, 0)}
    other = [h for h, k in heads.items() if k[0] == 0 and (votes.get(h) or h in confirmed) and counts.get(h, 0) >= COMMON_ENGLISH]
    other.sort(key=lambda h: (-votes.get(h, 0) - (h in confirmed), -counts.get(h, 0), h))
    return other[:1]


def same_word(a, b):
    n = len(os.path.commonprefix([a, b]))
    return n >= 5 or n >= min(len(a), len(b)) - 1


def is_verb(w):
    return w.endswith(("ть", "ться", "ти", "тись", "чь", "чься"))


def fitting_synonyms(word, senses, english, ranks, block):
    mine = english.get(word, [])
    picked = []
    for sense in senses:
        for s in sense:
            s = _ru(s)
            if len(picked) == MAX_SYNONYMS:
                return picked
            if not _CYRILLIC.match(s) or same_word(s, word) or s in picked or block.blocks(s) or s not in ranks:
                continue
            if is_verb(s) != is_verb(word):
                continue
            theirs = english.get(s, [])
            # Each one's main English word is among the other's: they share their main sense.
            if mine and theirs and mine[0] in theirs and theirs[0] in mine:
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
    found = invert([(Dictd("mueller7"), False), (Dictd("freedict-eng-rus"), True)], counts, block_en)
    thes = {}
    for head, senses in parse_mythes(THESAURUS).items():
        thes.setdefault(_ru(head), []).extend(senses)
    english = {}
    for w in sorted(found):
        e = english_gloss(w, found, thes, counts)
        if e:
            english[w] = e
    for w in sorted(lemmas):
        if w not in ranks and w in english and counts.get(english[w][0], 0) >= UNLISTED_ENGLISH:
            ranks[w] = UNLISTED_RANK

    # A lemma that is also a case form of another (пола: "of the floor") is read as that form.
    looked = sorted(w for w in ranks if w in english and w in lemmas)
    stems = hunspell_stems(LOCALE, looked)
    ambiguous = {w for w in looked if any(_ru(s) != w for s in stems.get(w, ()))}

    entries = {}
    for w in sorted(ranks, key=lambda w: (ranks[w], w)):
        if w in ambiguous:
            continue
        gw = game_word("ru", w)
        if not gw or not 3 <= len(gw) <= 8 or w not in lemmas or gw not in dictionary or block.blocks(w):
            continue
        if w not in english:
            continue
        syn = fitting_synonyms(w, thes.get(w, ()), english, ranks, block)
        if syn:
            desc = (", ".join(syn), "synonyms")
        else:
            desc = (", ".join(english[w]), "english")
        g = clean_gloss(desc[0], "ru")
        if g and block.clean_text(g) and block_en.clean_text(g) and not any(same_word(_ru(t), w) for t in tokens(g)):
            entries[gw] = Entry(ranks[w], g, desc[1])
    return Lexicon("ru", dictionary, entries, native_kinds=("synonyms",), max_packs=12, seed_max_rank=UNLISTED_RANK)
