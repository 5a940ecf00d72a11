"""Language-independent part: from a lexicon of described common words to ordered packs of levels."""

import itertools
import math
import random
from collections import defaultdict
from dataclasses import dataclass, field

from .text import letters_key

LETTERS = 8
MIN_WORD_LEN = 3
MIN_WORDS = 6
MAX_WORDS = 15
PACK_SIZE = 45

KINDS = ("definition", "synonyms", "english")


@dataclass
class Entry:
    rank: int  # 1 = most common
    description: str
    kind: str  # one of KINDS
    score: float = 1.0  # how good the description is, 0..1


@dataclass
class Lexicon:
    lang: str
    dictionary: set  # every word that counts as real, for the extra-word check
    entries: dict  # word -> Entry: the words a level may hold
    # Kinds that read as the language's own text; a level made only of them is preferred.
    native_kinds: tuple = ("definition", "synonyms")
    max_packs: int = 40
    # Seeds must be at least this common (rank); level words only need an entry.
    seed_max_rank: int = 10**9


@dataclass
class Level:
    id: int
    letters: str
    pack: int
    number: int
    words: list  # [(word, description, kind)] in board order
    seed: str = ""
    difficulty: float = 0.0


@dataclass
class Candidate:
    seed: str
    words: list
    quality: float
    difficulty: float


def build_index(words):
    index = defaultdict(list)
    for w in words:
        index[letters_key(w)].append(w)
    return index


def sub_keys(letters, min_len=MIN_WORD_LEN):
    """Every distinct sub-multiset of the letters, as sorted keys."""
    s = sorted(letters)
    keys = set()
    for r in range(min_len, len(s) + 1):
        for combo in itertools.combinations(s, r):
            keys.add("".join(combo))
    return keys


def words_of(letters, index, min_len=MIN_WORD_LEN):
    out = []
    for k in sub_keys(letters, min_len):
        out.extend(index.get(k, ()))
    return out


def rarity(rank):
    return math.log10(max(rank, 1))


def make_candidate(seed, lex, index):
    found = [w for w in words_of(seed, index) if w != seed]
    found.sort(key=lambda w: (lex.entries[w].rank, w))
    chosen = [seed]
    said = {lex.entries[seed].description}
    for w in found:
        if len(chosen) == MAX_WORDS:
            break
        # Two words of one level with the same text (see, sees) tell the player nothing new.
        d = lex.entries[w].description
        if d not in said:
            chosen.append(w)
            said.add(d)
    if len(chosen) < MIN_WORDS:
        return None
    return score(seed, chosen, lex)


def score(seed, chosen, lex):
    """chosen: the seed first, then the other words, most common first."""
    entries = [lex.entries[w] for w in chosen]
    native = sum(1 for e in entries if e.kind in lex.native_kinds) / len(entries)
    mean_rarity = sum(rarity(e.rank) for e in entries) / len(entries)
    mean_len = sum(len(w) for w in chosen) / len(chosen)
    mean_score = sum(e.score for e in entries) / len(entries)
    # Own-language descriptions matter most, then how good they are and how common the words.
    quality = 2.0 * native + 1.5 * mean_score - 0.25 * mean_rarity
    # Fewer and shorter words first, rarer words later.
    difficulty = len(chosen) + 2.0 * (mean_len - MIN_WORD_LEN) + 0.8 * mean_rarity
    return Candidate(seed, list(chosen), quality, difficulty)


def ramp(cands, lex):
    """Caps the word count of each level by its place, so that it grows from MIN_WORDS to MAX_WORDS
    over the whole run; a level keeps its seed and its most common words."""
    n = len(cands)
    out = []
    for i, c in enumerate(cands):
        cap = MIN_WORDS + (MAX_WORDS - MIN_WORDS) * i // max(n - 1, 1)
        out.append(score(c.seed, c.words[:cap], lex) if len(c.words) > cap else c)
    out.sort(key=lambda c: (c.difficulty, c.seed))
    return out


def shuffled_letters(seed):
    """A fixed, seed-derived order of the letters that does not spell the seed."""
    rnd = random.Random("letterbloom:" + seed)
    letters = list(seed)
    for _ in range(20):
        rnd.shuffle(letters)
        if "".join(letters) != seed:
            break
    return "".join(letters)


def generate(lex):
    index = build_index(lex.entries)
    seeds = sorted(
        (w for w, e in lex.entries.items() if len(w) == LETTERS and e.rank <= lex.seed_max_rank),
        key=lambda w: (lex.entries[w].rank, w),
    )
    seen = set()
    cands = []
    for seed in seeds:
        key = letters_key(seed)
        if key in seen:
            continue
        seen.add(key)
        c = make_candidate(seed, lex, index)
        if c:
            cands.append(c)
    packs = min(len(cands) // PACK_SIZE, lex.max_packs)
    best = sorted(cands, key=lambda c: (-c.quality, c.seed))[: packs * PACK_SIZE]
    best.sort(key=lambda c: (c.difficulty, c.seed))
    best = ramp(best, lex)
    levels = []
    for i, c in enumerate(best):
        ordered = sorted(c.words, key=lambda w: (len(w), w))
        words = [(w, lex.entries[w].description, lex.entries[w].kind) for w in ordered]
        levels.append(
            Level(
                id=i + 1,
                letters=shuffled_letters(c.seed),
                pack=i // PACK_SIZE + 1,
                number=i % PACK_SIZE + 1,
                words=words,
                seed=c.seed,
                difficulty=round(c.difficulty, 3),
            )
        )
    return levels, len(cands)


def summary(lex, levels, candidates, version):
    counts = [len(l.words) for l in levels]
    unique = {}
    for l in levels:
        for w, _, kind in l.words:
            unique[w] = kind
    kinds = {k: 0 for k in KINDS}
    for kind in unique.values():
        kinds[kind] += 1
    n = max(len(unique), 1)
    return {
        "language": lex.lang,
        "versionDB": version,
        "levels": len(levels),
        "packs": len({l.pack for l in levels}),
        "candidateLevels": candidates,
        "wordsPerLevel": {
            "min": min(counts) if counts else 0,
            "avg": round(sum(counts) / len(counts), 2) if counts else 0,
            "max": max(counts) if counts else 0,
        },
        "uniqueLevelWords": len(unique),
        "dictionaryWords": len(lex.dictionary),
        "descriptionKinds": {k: round(v / n, 4) for k, v in kinds.items()},
    }
