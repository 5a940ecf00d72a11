"""Casing, folding and gloss clean-up shared by every language."""

import re
import unicodedata

ALPHABETS = {
    "en": "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "es": "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ",
    # Ё is folded into Е before anything is stored.
    "ru": "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    "tr": "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ",
}


def upper(lang, s):
    """Upper case as the game shows it; Turkish keeps its dotted and dotless i apart."""
    if lang == "tr":
        s = s.replace("i", "İ").replace("ı", "I")
    return s.upper()


def lower(lang, s):
    if lang == "tr":
        s = s.replace("I", "ı").replace("İ", "i")
    return s.lower()


_ES_FOLD = str.maketrans("áéíóúüÁÉÍÓÚÜ", "aeiouuAEIOUU")


_TR_FOLD = str.maketrans("âîûÂÎÛ", "aiuAİU")


def fold(lang, s):
    """Folds what the letter row cannot show: Spanish accents and diaeresis (ñ stays), Russian ё."""
    if lang == "es":
        return s.translate(_ES_FOLD)
    if lang == "ru":
        return s.replace("ё", "е").replace("Ё", "Е")
    if lang == "tr":
        # The circumflex only marks vowel length (kâğıt); the letter row has plain vowels.
        return s.translate(_TR_FOLD)
    return s


def game_word(lang, s):
    """The stored form of a word: folded, upper case, or None when it has a letter outside the alphabet."""
    w = upper(lang, fold(lang, s.strip()))
    alphabet = ALPHABETS[lang]
    if not w or any(c not in alphabet for c in w):
        return None
    return w


def letters_key(word):
    return "".join(sorted(word))


MAX_DESCRIPTION = 90

_PARENS = re.compile(r"\s*\([^()]*\)")
_BRACKETS = re.compile(r"\s*\[[^\[\]]*\]")
_SPACES = re.compile(r"\s+")
_LEAD_NOTE = re.compile(r"^[^;]{0,40}\b(?:sense|usage)\b[^;]{0,20};\s*")


def clean_gloss(text, lang="en", limit=MAX_DESCRIPTION):
    """One short line: examples and parentheticals cut, trimmed to the limit at a clause or word break.

    Returns "" when nothing sensible is left.
    """
    if not text:
        return ""
    t = unicodedata.normalize("NFC", text)
    t = _SPACES.sub(" ", t).strip()
    # WordNet and many dictionaries put quoted examples after the definition.
    for stop in ('; "', ' "', ": ", "; e.g.", " e.g."):
        i = t.find(stop)
        if i > 0:
            t = t[:i]
    prev = None
    while prev != t:
        prev = t
        t = _PARENS.sub("", t)
        t = _BRACKETS.sub("", t)
    t = t.replace("(", "").replace(")", "")
    # WordNet sometimes opens with a usage note ("primarily temporal sense; ...").
    m = _LEAD_NOTE.match(t)
    if m and len(t) > m.end() + 10:
        t = t[m.end() :]
    t = _SPACES.sub(" ", t).strip(" ;,:-–—")
    if len(t) > limit:
        # Prefer dropping whole alternatives, then clauses, then words. Only English reads
        # well when cut after a comma or before a preposition; head-final Turkish does not.
        for sep in ("; ", ", ") if lang == "en" else ("; ",):
            parts = t.split(sep)
            acc = parts[0]
            for p in parts[1:]:
                if len(acc) + len(sep) + len(p) > limit:
                    break
                acc += sep + p
            if len(acc) <= limit and len(acc) >= 12:
                t = acc
                break
    if len(t) > limit:
        t = _shorten(t, limit, lang == "en")
    t = t.strip(" ;,:")
    if not t:
        return ""
    return upper(lang, t[0]) + t[1:]


# Words before which a long gloss can end and still read as a phrase.
_BREAKS = (" with ", " that ", " which ", " who ", " whose ", " where ", " when ", " used ", " especially ",
           " usually ", " as ", " from ", " for ", " by ", " in ", " on ", " of ", " to ", " and ", " or ", ", ")


def _shorten(t, limit, phrases):
    head = t[: limit + 1]
    best = -1
    for b in _BREAKS if phrases else ():
        i = head.rfind(b)
        if i >= 30 and i > best:
            best = i
    if best > 0:
        out = t[:best].rstrip(" ;,:-")
        # Never end on a dangling little word ("... a", "... the").
        while True:
            last = out.rsplit(" ", 1)
            if len(last) == 2 and last[1].lower() in _DANGLING:
                out = last[0].rstrip(" ;,:-")
            else:
                break
        return out
    cut = t[: limit - 1]
    sp = cut.rfind(" ")
    if sp >= 20:
        cut = cut[:sp]
    return cut.rstrip(" ;,:-") + "…"


_DANGLING = {"a", "an", "the", "of", "or", "and", "to", "in", "on", "by", "for", "with", "as", "at", "its", "their"}

_TOKEN = re.compile(r"[^\W\d_]+", re.UNICODE)


def tokens(text):
    return [m.group(0) for m in _TOKEN.finditer(text)]
