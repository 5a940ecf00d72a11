"""A hunspell affix expander: every form a .dic/.aff pair makes, each with the stem it comes from.

unmunch (hunspell-tools) reads affix conditions byte by byte, so a bracket of Cyrillic letters
never matches (пишет, дает are lost), and it writes a form made with a suffix that carries
further flags with the flags still attached (bolsillo/S), so those forms and their plurals are
lost too. The forms made here are candidates; hunspell itself decides which are words.
"""

import re
from dataclasses import dataclass


@dataclass
class Affix:
    strip: str
    add: str
    flags: tuple  # continuation flags: the affixes the made form takes in turn
    cond: object  # compiled pattern or None (".")


@dataclass
class AffixSet:
    flag_mode: str  # "char" (one character per flag), "long" (two) or "num" (comma-separated numbers)
    prefixes: dict  # flag -> (cross product allowed, [Affix])
    suffixes: dict


def split_flags(text, mode):
    if not text:
        return ()
    if mode == "num":
        return tuple(f for f in text.split(",") if f)
    if mode == "long":
        return tuple(text[i : i + 2] for i in range(0, len(text), 2))
    return tuple(text)


def condition(text, suffix):
    """A hunspell condition ([aeiou]n, [^y]o, .) as a pattern on the end (or start) of a stem."""
    if text == ".":
        return None
    return re.compile(("(?:%s)$" if suffix else "^(?:%s)") % text)


def parse_aff(lines):
    mode = "char"
    prefixes, suffixes = {}, {}
    for line in lines:
        p = line.split()
        if len(p) >= 2 and p[0] == "FLAG":
            mode = {"long": "long", "num": "num"}.get(p[1], "char")
        if len(p) < 4 or p[0] not in ("PFX", "SFX"):
            continue
        table = suffixes if p[0] == "SFX" else prefixes
        if len(p) == 4 and p[3].isdigit() and p[1] not in table:
            table[p[1]] = (p[2] == "Y", [])
            continue
        if len(p) < 5 or p[1] not in table:
            continue
        add, _, cont = p[3].partition("/")
        table[p[1]][1].append(
            Affix("" if p[2] == "0" else p[2], "" if add == "0" else add, split_flags(cont, mode), condition(p[4], p[0] == "SFX"))
        )
    return AffixSet(mode, prefixes, suffixes)


def _suffixed(word, affix):
    if affix.strip and not word.endswith(affix.strip):
        return None
    if affix.cond and not affix.cond.search(word):
        return None
    return word[: len(word) - len(affix.strip)] + affix.add


def _prefixed(word, affix):
    if affix.strip and not word.startswith(affix.strip):
        return None
    if affix.cond and not affix.cond.search(word):
        return None
    return affix.add + word[len(affix.strip) :]


def forms_of(stem, flags, affixes):
    """Every form of one dictionary line: suffixes (and the suffixes they carry), prefixes, and
    prefix with suffix where both allow it."""
    out = {stem}
    crossable = {stem}
    for f in flags:
        cross, rules = affixes.suffixes.get(f, (False, ()))
        for a in rules:
            w = _suffixed(stem, a)
            if w is None:
                continue
            out.add(w)
            if cross:
                crossable.add(w)
            for g in a.flags:
                c2, more = affixes.suffixes.get(g, (False, ()))
                for b in more:
                    w2 = _suffixed(w, b)
                    if w2 is not None:
                        out.add(w2)
                        if cross and c2:
                            crossable.add(w2)
    for f in flags:
        cross, rules = affixes.prefixes.get(f, (False, ()))
        for a in rules:
            for w in crossable if cross else (stem,):
                p = _prefixed(w, a)
                if p is not None:
                    out.add(p)
    return out


def expand(dic_lines, affixes, keep=lambda w: True):
    """(form, stem) for every form keep() wants; dic_lines: the .dic without its count line."""
    pairs = set()
    for line in dic_lines:
        line = line.strip()
        if not line:
            continue
        stem, _, flags = line.partition("/")
        stem = stem.strip()
        flags = flags.split()[0] if flags.split() else ""
        for w in forms_of(stem, split_flags(flags, affixes.flag_mode), affixes):
            if keep(w):
                pairs.add((w, stem))
    return sorted(pairs)
