"""Short definitions of dictionary words for the game's word review: the "Glossary" table of
the word database. Every text is in the word's own language: the level description where the
language's sources give one (authored clue, native definition or synonyms), and for English a
WordNet gloss of any dictionary word. A word with neither gets no row (the game then shows
none), never a gloss in another language."""

import os
import sqlite3

from .text import clean_gloss

NATIVE_KINDS = ("authored", "definition", "synonyms")


def build(lang, lex, block, wordnet=None):
    """{stored word: definition}. `wordnet` (an lg.en.WordNet) adds glosses of English words."""
    out = {w: e.description for w, e in lex.entries.items() if e.kind in NATIVE_KINDS and e.description}
    if lang == "en":
        if wordnet is None:
            from .en import WordNet

            wordnet = WordNet()
        for w in sorted(lex.extra_words()):
            if w in out:
                continue
            g = english_gloss(w.lower(), wordnet)
            if g and block.clean_text(g):
                out[w] = g
    return out


def english_gloss(word, wordnet):
    """The gloss of the word's most frequent own sense that cleans to one short line; a form of
    another lemma (cats) gets its lemma's sense, which is what the player wants to learn."""
    for _, _, gloss in wordnet.senses(word)[:4]:
        g = clean_gloss(gloss)
        if g:
            return g[:1].upper() + g[1:]
    return None


def write(path, glossary):
    """Adds the table to the finished word database at `path`, replaced atomically."""
    tmp = path + ".glossary.tmp"
    with open(path, "rb") as src, open(tmp, "wb") as dst:
        dst.write(src.read())
    con = sqlite3.connect(tmp)
    con.execute("PRAGMA journal_mode=OFF")
    con.execute("CREATE TABLE Glossary (word TEXT PRIMARY KEY, definition TEXT)")
    con.executemany("INSERT INTO Glossary (word, definition) VALUES (?, ?)", sorted(glossary.items()))
    con.commit()
    con.close()
    os.replace(tmp, path)
