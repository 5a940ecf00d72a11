"""Entries of the word sources that no player takes for a word: abbreviations and letter strings
(изв, dpto, cfr, mdse). They are left out of the extra words only; the level words never
depended on them."""

from .text import game_word

VOWELS = {"en": "AEIOUY", "es": "AEIOUY", "ru": "АЕЁИОУЫЭЮЯ", "tr": "AEIİOÖUÜ"}


def edges(word, vowels):
    """The letters before the first vowel and after the last one; None for a word with no vowel."""
    first = next((i for i, c in enumerate(word) if c in vowels), None)
    if first is None:
        return None
    last = max(i for i, c in enumerate(word) if c in vowels)
    return word[:first], word[last + 1 :]


def shapes(words, vowels):
    """The word starts and word ends (consonant runs) that real words of the language have."""
    starts, ends = set(), set()
    for w in words:
        e = edges(w, vowels)
        if e:
            starts.add(e[0])
            ends.add(e[1])
    return starts, ends


def letter_strings(candidates, reference, lang, words=frozenset()):
    """The candidates that read as an abbreviation or a string of letters: no vowel, or at most
    one vowel with a start or an end that no word of `reference` has (dpto, incl, изв, mdse).

    candidates: stored words that nothing else vouches for (not inflected by the dictionary, not
    in a frequency list); reference: stored words that are surely words (they inflect), whose
    starts and ends are the language's. A plural of a word (clubs, items) is a word, and so is a
    loan with two vowels or more (camping, biceps), whatever its letters."""
    vowels = VOWELS[lang]
    starts, ends = shapes(reference, vowels)
    out = set()
    for w in candidates:
        e = edges(w, vowels)
        if e is None:
            out.add(w)
            continue
        if sum(c in vowels for c in w) > 1 or (w.endswith("S") and w[:-1] in words):
            continue
        if e[0] not in starts or e[1] not in ends:
            out.add(w)
    return out


def flagless(entries, lang):
    """(stored words of .dic lines without affix flags, stored words of lines with some): an
    abbreviation is never inflected, so only the first can be one."""
    bare, inflected = set(), set()
    for stem, flags in entries:
        if not stem.islower():
            continue
        gw = game_word(lang, stem)
        if gw:
            (inflected if flags else bare).add(gw)
    return bare - inflected, inflected


def abbreviations(entries, lang, dictionary, ranked, keep=frozenset()):
    """The abbreviations of a hunspell dictionary (dpto, cfr, изв): bare .dic lines, in no
    frequency list (`ranked`: stored words), spelt as no inflected word is. `keep`: words the
    rule would take for one."""
    bare, inflected = flagless(entries, lang)
    candidates = {w for w in bare if w in dictionary and w not in ranked}
    return letter_strings(candidates, inflected, lang, dictionary) - set(keep)
