"""Checks every clue must pass: complete, short enough, not giving the answer away, in the
player's language. The generator drops an automatic clue that fails; authored clues are checked
by authored_problems."""

import re
import sys

try:
    import snowballstemmer
except ImportError:  # an interpreter other than Debian's: the package is pure Python
    sys.path.append("/usr/lib/python3/dist-packages")
    import snowballstemmer

from .text import fold, lower, tokens

MAX_CLUE = 80
MAX_WORD = 8

_STEMMERS = {"en": "english", "es": "spanish", "ru": "russian", "tr": "turkish"}
_stemmer_cache = {}

# Little words a complete clue does not end on.
DANGLING = {
    "en": "a an the of or and to in on by for with as at its their from that which who whose than into".split(),
    "es": "a al de del el la los las lo un una unos unas y e o u en con por para que sin sobre su sus como entre".split(),
    "ru": "и или а но в во на с со к ко по от до для о об из за под над при без что как чтобы который которая которое".split(),
    "tr": "ve ile veya ya bir da de ki gibi için olan".split(),
}

# Prefixes a derived word may carry in front of the answer (подарок: дар, выпить: пить).
PREFIXES = {
    "en": "un re dis mis over under out up".split(),
    "es": "des re in im con pre sub sobre entre a en".split(),
    "ru": "пере при про под пре раз рас воз вос вз вс без бес над об обо от ото из ис вы до за на по с со у в во о".split(),
    "tr": [],
}


def stem(lang, word):
    s = _stemmer_cache.get(lang)
    if s is None:
        s = _stemmer_cache[lang] = snowballstemmer.stemmer(_STEMMERS[lang])
    return s.stemWord(word)


def norm(lang, word):
    return fold(lang, lower(lang, word))


def ellipsis(clue):
    return clue.rstrip().endswith(("…", "..."))


def truncated(lang, clue, dangling=True):
    """A clue cut short: an ellipsis, a trailing comma or dash, an open bracket or (dangling) a
    little word at the end ("... played by depressing keys that cause hammers" passes, "... of
    the" not)."""
    t = clue.rstrip()
    if not t or ellipsis(t) or t.endswith((",", ";", ":", "-", "–", "—", "(")):
        return True
    if t.count("(") != t.count(")"):
        return True
    words = tokens(t)
    return dangling and bool(words) and lower(lang, words[-1]) in DANGLING[lang]


def _forms(lang, word, lemmas):
    keys = {norm(lang, word)} | {norm(lang, l) for l in lemmas}
    return keys, keys | {stem(lang, k) for k in keys}


def _variants(lang, token):
    out = [token]
    for p in PREFIXES[lang]:
        if token.startswith(p) and len(token) - len(p) >= 3:
            out.append(token[len(p) :])
    return out


def names_answer(lang, word, clue, lemmas=()):
    """The sure check: a clue word is the answer, one of its lemmas, or the same stem, also behind
    a prefix (выпить for ПИТЬ)."""
    keys, stems = _forms(lang, word, lemmas)
    # The Turkish stemmer folds short stems together (değin and dek both give dek).
    short = 4 if lang == "tr" else 2
    for t in tokens(clue):
        for v in _variants(lang, norm(lang, t)):
            s = stem(lang, v)
            if v in keys or (s in stems and len(s) >= short):
                return True
    return False


def gives_away(lang, word, clue, lemmas=()):
    """names_answer, or a clue word built on the answer: its stem followed by a short ending
    (подарок for ДАР), a longer stem that a clue word starts with (yatırma for YATIRIM), or the
    answer inside a compound (underpants for PANTS)."""
    if names_answer(lang, word, clue, lemmas):
        return True
    keys, stems = _forms(lang, word, lemmas)
    for t in tokens(clue):
        t = norm(lang, t)
        if any(len(k) >= 5 and k in t for k in keys):
            return True
        for v in _variants(lang, t):
            for s in stems:
                # Turkish builds words by suffixes alone: kalmayı is built on KAL.
                if len(s) >= 3 and v.startswith(s) and (len(s) >= 4 or len(v) - len(s) <= 2 or lang == "tr"):
                    return True
    return False


_LATIN = re.compile(r"[A-Za-z]")


def foreign(lang, clue, own=None, english=None):
    """A clue not in the player's language: Latin letters in Russian; elsewhere, more than half of
    its words English words that the language's own dictionary lacks (own, english: word -> bool
    on a lower-case word)."""
    if lang == "ru":
        return bool(_LATIN.search(clue))
    if lang == "en" or own is None or english is None:
        return False
    words = [lower(lang, t) for t in tokens(clue)]
    if not words:
        return True
    # The dictionaries hold words of the game's lengths only; a longer word tells nothing.
    alien = sum(1 for w in words if len(w) <= MAX_WORD and english(w) and not own(w))
    return alien * 2 > len(words)


GIVES_AWAY = "names the answer or its stem"


def problems(lang, word, clue, lemmas=()):
    """What is wrong with an automatic clue, as short phrases."""
    out = []
    if not clue or not clue.strip():
        return ["empty clue"]
    if len(clue) > MAX_CLUE:
        out.append("longer than %d characters" % MAX_CLUE)
    if truncated(lang, clue):
        out.append("cut short or ends on a dangling word")
    if gives_away(lang, word, clue, lemmas):
        out.append(GIVES_AWAY)
    return out


def authored_problems(lang, word, clue):
    """(errors, doubts) of an authored clue. Errors stop the build: empty, too long, ending in an
    ellipsis. Doubts leave the clue out with a warning, as the checks behind them can misread a
    hand-written clue (экс- is a prefix, not a cut): another ending that looks cut short, and a
    clue word that is the answer, a lemma of it or its stem."""
    errors, doubts = [], []
    if not clue.strip():
        errors.append("empty clue")
    if len(clue) > MAX_CLUE:
        errors.append("longer than %d characters" % MAX_CLUE)
    if ellipsis(clue):
        errors.append("ends in an ellipsis")
    elif truncated(lang, clue, dangling=False):
        doubts.append("looks cut short")
    if names_answer(lang, word, clue):
        doubts.append(GIVES_AWAY)
    return errors, doubts
