"""Authored clue tables: clues/<lang>.tsv, taken before any automatic clue.

A line is WORD<TAB>clue or WORD<TAB>clue<TAB>note; # starts a comment line. WORD is the stored
form of the word (upper case, folded as the letter row shows it). A clue of "-" keeps the word
out of the levels. A malformed line, a repeated word, or a clue that is empty, too long or ends
in an ellipsis stops the build with the file and line named. A clue that names its answer or
looks cut short otherwise is left out with a warning naming the line: those checks can misread
a hand-written clue, and one such line should not stop everyone's build.
"""

import os
from dataclasses import dataclass

from . import checks
from .text import game_word

HERE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "clues")
NEVER = "-"


@dataclass
class Clue:
    text: str  # NEVER for a word that is never a level word
    line: int


class ClueError(Exception):
    pass


def parse(lang, lines, name="clues", warnings=None):
    """WORD -> Clue; raises ClueError listing every bad line. Clues that name their answer are
    left out and described in warnings (a list), when given."""
    table, errors = {}, []
    for n, raw in enumerate(lines, 1):
        line = raw.rstrip("\n").rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        where = "%s:%d" % (name, n)
        if len(parts) not in (2, 3):
            errors.append("%s: expected WORD<TAB>clue[<TAB>note], got %d fields" % (where, len(parts)))
            continue
        word, clue = parts[0].strip(), parts[1].strip()
        if game_word(lang, word) != word:
            errors.append("%s: %r is not a stored word (upper case, folded, letters of the alphabet only)" % (where, word))
            continue
        if word in table:
            errors.append("%s: %s already has a clue on line %d" % (where, word, table[word].line))
            continue
        if clue != NEVER:
            bad, doubts = checks.authored_problems(lang, word, clue)
            if bad:
                errors.append("%s: %s %r: %s" % (where, word, clue, ", ".join(bad)))
                continue
            if doubts:
                if warnings is not None:
                    warnings.append("%s: %s %r: %s; clue not used" % (where, word, clue, ", ".join(doubts)))
                continue
        table[word] = Clue(clue, n)
    if errors:
        raise ClueError("\n".join(errors))
    return table


def load(lang, folder=HERE, warnings=None):
    """The language's table; an empty one when there is no file."""
    path = os.path.join(folder, lang + ".tsv")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return parse(lang, f, os.path.relpath(path, os.path.dirname(folder)), warnings)


# An authored word outside the frequency lists ranks after every listed word.
UNRANKED = 20000
MIN_LEN, MAX_LEN = 3, 8
# Automatic clues a level may use, by language: the language's own text, never a translation.
NATIVE = {"en": ("definition",), "es": ("synonyms",), "ru": ("synonyms",), "tr": ("definition",)}


def take(lex, table, family, english=None, warnings=None):
    """Puts the authored clues into the lexicon and drops every automatic clue that fails the
    checks or is not in the language; returns {reason: count} of what was dropped, and the
    dropped words as (rank, word, clue, kind), commonest first.

    An authored word becomes a level word when it is in the dictionary and no level blocklist
    holds it; "-" removes a word. english(word) tells an English word, for the language check."""
    from .build import Entry
    from .text import lower

    lang = lex.lang

    def own(w):
        return game_word(lang, w) in lex.dictionary

    dropped, lost = {}, []
    entries = {}
    for w, e in sorted(lex.entries.items()):
        if w in table:
            continue
        reason = None
        if e.kind not in NATIVE[lang]:
            reason = "not in the language"
        elif checks.foreign(lang, e.description, own, english):
            reason = "not in the language"
        else:
            bad = checks.problems(lang, w, e.description, lex.lemmas.get(w, ()))
            reason = bad[0] if bad else None
        if reason:
            dropped[reason] = dropped.get(reason, 0) + 1
            lost.append((e.rank, w, e.description, e.kind))
        else:
            entries[w] = e
    for w, c in sorted(table.items()):
        if c.text == NEVER or not MIN_LEN <= len(w) <= MAX_LEN or w not in lex.dictionary:
            continue
        if checks.foreign(lang, c.text, own, english):
            if warnings is not None:
                warnings.append("clues/%s.tsv:%d: %s %r: not in the language; clue not used" % (lang, c.line, w, c.text))
            continue
        if family.blocks(lower(lang, w), [lower(lang, l) for l in lex.lemmas.get(w, ())]):
            continue
        rank = lex.entries[w].rank if w in lex.entries else lex.ranks.get(w, UNRANKED)
        entries[w] = Entry(rank, c.text, "authored", 1.0)
    lex.entries = entries
    lex.native_kinds = ("authored",) + NATIVE[lang]
    return dropped, sorted(x for x in lost if x[1] not in entries)
