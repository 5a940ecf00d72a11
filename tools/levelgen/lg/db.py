"""Writes the level database (read by the conversion tool) and the game's word database."""

import os
import sqlite3

WORD_DB_COMMON_NAME = "words"


def word_db_name(lang):
    return "%s_%s.db" % (WORD_DB_COMMON_NAME, lang)


def _fresh(path):
    tmp = path + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    con = sqlite3.connect(tmp)
    # No journal and no WAL: the file is built once and renamed into place, so a crash leaves
    # the previous file, and the bytes depend only on what is inserted.
    con.execute("PRAGMA journal_mode=OFF")
    con.execute("PRAGMA synchronous=OFF")
    return con, tmp


def _finish(con, tmp, path):
    con.commit()
    con.close()
    os.replace(tmp, path)


def write_levels_db(path, levels):
    con, tmp = _fresh(path)
    con.execute("CREATE TABLE Levels (id INTEGER, lettersSet TEXT, packNumber INTEGER, levelNumber INTEGER)")
    con.execute("CREATE TABLE Words (word TEXT, levelID INTEGER, description TEXT)")
    con.executemany(
        "INSERT INTO Levels (id, lettersSet, packNumber, levelNumber) VALUES (?, ?, ?, ?)",
        [(l.id, l.letters, l.pack, l.number) for l in levels],
    )
    con.executemany(
        "INSERT INTO Words (word, levelID, description) VALUES (?, ?, ?)",
        [(w, l.id, d) for l in levels for w, d, _ in l.words],
    )
    con.execute("CREATE INDEX Words_levelID ON Words (levelID)")
    con.execute("CREATE INDEX Words_word ON Words (word)")
    _finish(con, tmp, path)


def write_word_db(path, levels, dictionary, version):
    con, tmp = _fresh(path)
    con.execute("CREATE TABLE Words (id INTEGER PRIMARY KEY, word TEXT, levelID INTEGER, description TEXT)")
    con.execute("CREATE TABLE Dictionary (id INTEGER PRIMARY KEY, word TEXT)")
    con.execute("CREATE TABLE Settings (name TEXT PRIMARY KEY, value TEXT)")
    rows = [(w, l.id, d) for l in levels for w, d, _ in l.words]
    con.executemany(
        "INSERT INTO Words (id, word, levelID, description) VALUES (?, ?, ?, ?)",
        [(i + 1,) + r for i, r in enumerate(rows)],
    )
    words = sorted(set(dictionary) | {w for l in levels for w, _, _ in l.words})
    con.executemany(
        "INSERT INTO Dictionary (id, word) VALUES (?, ?)", [(i + 1, w) for i, w in enumerate(words)]
    )
    con.execute("INSERT INTO Settings (name, value) VALUES (?, ?)", ("versionDB", version))
    # The game looks descriptions up by level and word, and extra words by word alone.
    con.execute("CREATE INDEX Words_level_word ON Words (levelID, word)")
    con.execute("CREATE INDEX Dictionary_word ON Dictionary (word)")
    _finish(con, tmp, path)
