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


MAX_DESCRIPTION = 80

_PARENS = re.compile(r"\s*\([^()]*\)")
_BRACKETS = re.compile(r"\s*\[[^\[\]]*\]")
_SPACES = re.compile(r"\s+")
_LEAD_NOTE = re.compile(r"^[^;]{0,40}\b(?:sense|usage)\b[^;]{0,20};\s*")
# An English gloss may end before a relative clause and still be a complete noun phrase
# ("A keyboard instrument"), never inside one.
_RELATIVE = (" that ", " which ", " who ", " whose ")


def clean_gloss(text, lang="en", limit=MAX_DESCRIPTION):
    """One short, complete line: examples and parentheticals cut; a long gloss keeps its first
    alternatives or clauses that fit. Returns "" when no complete part fits the limit, so the
    caller takes another sense rather than a clue cut mid-phrase.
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
        # Whole alternatives first; only English also reads well cut after a comma.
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
    if len(t) > limit and lang == "en":
        cuts = [t.find(r) for r in _RELATIVE if 12 <= t.find(r) <= limit]
        if cuts:
            t = t[: max(cuts)]
    if len(t) > limit:
        return ""
    t = t.strip(" ;,:")
    if not t:
        return ""
    return upper(lang, t[0]) + t[1:]


_TOKEN = re.compile(r"[^\W\d_]+", re.UNICODE)


def tokens(text):
    return [m.group(0) for m in _TOKEN.finditer(text)]
