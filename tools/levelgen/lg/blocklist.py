"""Family-safe filter: words that never appear in a level or the dictionary, and glosses that mention them."""

import os

from .text import fold, lower, tokens

HERE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "blocklists")


class Blocklist:
    """Lines are lower-case words; a trailing * makes the line a prefix. # starts a comment."""

    def __init__(self, lang, lines):
        self.lang = lang
        self.exact = set()
        self.prefixes = set()
        for raw in lines:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            line = fold(lang, lower(lang, line))
            if line.endswith("*"):
                self.prefixes.add(line[:-1])
            else:
                self.exact.add(line)

    @classmethod
    def load(cls, lang, folder=HERE):
        with open(os.path.join(folder, lang + ".txt"), encoding="utf-8") as f:
            return cls(lang, f)

    def blocks(self, word):
        w = fold(self.lang, lower(self.lang, word))
        return w in self.exact or any(w[:i] in self.prefixes for i in range(1, len(w) + 1))

    def clean_text(self, text):
        return not any(self.blocks(t) for t in tokens(text))
