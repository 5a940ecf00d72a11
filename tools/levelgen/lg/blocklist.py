"""Word filters: words that are never words of the game, and everyday words no level requires.

blocklists/<lang>.txt holds profanity, slurs and sexual terms: they are neither level words nor
extra words. blocklists/<lang>-levels.txt holds everyday words a family game does not ask for
(insults, bodily and sexual words, drugs, violence, death): they still count as extra words.
Both are compared with a form and with its stems, so one line covers every inflected form.
"""

import os

from .text import fold, lower, tokens

HERE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "blocklists")


class Blocklist:
    """Lines are lower-case words; a trailing * makes the line a prefix; a leading ! names a word
    a prefix line catches by accident (pimple under pimp*), which counts as an extra word though
    no level asks for it. # starts a comment."""

    def __init__(self, lang, lines):
        self.lang = lang
        self.exact = set()
        self.prefixes = set()
        self.allowed = set()
        for raw in lines:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            line = fold(lang, lower(lang, line))
            if line.startswith("!"):
                self.allowed.add(line[1:])
            elif line.endswith("*"):
                self.prefixes.add(line[:-1])
            else:
                self.exact.add(line)

    @classmethod
    def load(cls, lang, folder=HERE):
        """The words that are never words of the game."""
        with open(os.path.join(folder, lang + ".txt"), encoding="utf-8") as f:
            return cls(lang, f)

    @classmethod
    def load_levels(cls, lang, folder=HERE):
        """Everything a level must not require: the words of load() and the everyday ones."""
        out = cls.load(lang, folder)
        with open(os.path.join(folder, lang + "-levels.txt"), encoding="utf-8") as f:
            more = cls(lang, f)
        out.exact |= more.exact
        out.prefixes |= more.prefixes
        return out

    def blocks(self, word, stems=()):
        """True when the word or one of its stems (the lemmas it is a form of) is listed."""
        for x in (word,) + tuple(stems):
            w = fold(self.lang, lower(self.lang, x))
            if w in self.exact or any(w[:i] in self.prefixes for i in range(1, len(w) + 1)):
                return True
        return False

    def clean_text(self, text):
        return not any(self.blocks(t) for t in tokens(text))
