"""Rules that keep a language's levels varied; shared by the generator and check_levels.py."""

# No word is required in more than this share of the levels ...
MAX_WORD_SHARE = 0.08
# ... no two levels share this share of the smaller one's words ...
MAX_OVERLAP = 0.7
# ... and no level asks for a word and its plural, unless the singular is this short (SOL, SOLES).
SHORT_SINGULAR = 3


def plural_forms(lang, word):
    """The plurals a stored singular may have in the language (regular patterns only)."""
    w = word
    if lang == "en":
        out = {w + "S", w + "ES"}
        if w.endswith("Y"):
            out.add(w[:-1] + "IES")
        if w.endswith("F"):
            out.add(w[:-1] + "VES")
        if w.endswith("FE"):
            out.add(w[:-2] + "VES")
        return out
    if lang == "es":
        out = {w + "S", w + "ES"}
        if w.endswith("Z"):
            out.add(w[:-1] + "CES")
        return out
    if lang == "ru":
        out = {w + "Ы", w + "И", w + "А", w + "Я"}
        if w[-1:] in "АЯЬЙО":
            out |= {w[:-1] + e for e in ("Ы", "И", "А", "Я")}
        return out
    if lang == "tr":
        return {w + "LAR", w + "LER"}
    return set()


def suffixed(word, base):
    """word is base with a suffix of up to five letters (Turkish YAPMA, OLDUĞU on YAP, OLDU)."""
    return len(base) >= 3 and word != base and word.startswith(base) and len(word) - len(base) <= 5


_CLITICS = ("LO", "LA", "LE", "LOS", "LAS", "LES", "ME", "TE", "SE", "NOS")


def same_stem(lang, a, b):
    """Two forms a level should not both ask for: Turkish suffixes on one stem, a Spanish form
    and the same form with a pronoun attached (DAR, DARLE), a Russian imperative and its plural
    (ДАЙ, ДАЙТЕ)."""
    for x, y in ((a, b), (b, a)):
        if lang == "tr" and suffixed(x, y):
            return True
        if lang == "es" and len(y) >= 3 and any(x == y + c for c in _CLITICS):
            return True
        if lang == "ru" and len(y) >= 3 and x == y + "ТЕ":
            return True
    return False


def plural_pairs(lang, words):
    """(singular, plural) pairs among the words, singulars longer than SHORT_SINGULAR only."""
    have = set(words)
    return sorted((w, p) for w in have if len(w) > SHORT_SINGULAR for p in plural_forms(lang, w) if p in have and p != w)


def overlap(a, b):
    """Share of the smaller level's words that the other level also requires."""
    a, b = set(a), set(b)
    return len(a & b) / max(min(len(a), len(b)), 1)


def max_uses(levels):
    """How many levels one word may be required in."""
    return max(1, int(MAX_WORD_SHARE * levels))
