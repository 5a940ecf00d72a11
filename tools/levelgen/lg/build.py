"""Language-independent part: from a lexicon of described common words to ordered packs of levels."""

import itertools
import math
import random
from collections import defaultdict
from dataclasses import dataclass, field

from . import variety
from .text import game_word, letters_key, tokens

LETTERS = 8
MIN_WORD_LEN = 3
MIN_WORDS = 6
MAX_WORDS = 15
PACK_SIZE = 45

KINDS = ("authored", "definition", "synonyms", "english")


@dataclass
class Entry:
    rank: int  # 1 = most common
    description: str
    kind: str  # one of KINDS
    score: float = 1.0  # how good the description is, 0..1
    words: frozenset = None  # the clue's words as stored words, filled on first use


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
    ranks: dict = field(default_factory=dict)  # stored word -> frequency rank, for every ranked word
    lemmas: dict = field(default_factory=dict)  # stored word -> lemmas it is a form of (upper case)
    # Only the extra-word check reads these: the level words are picked from `dictionary` alone,
    # so the levels stay what they are while the accepted words get better.
    not_words: set = field(default_factory=set)  # dictionary entries no player takes for a word (dpto)
    more_words: set = field(default_factory=set)  # real words the dictionary lacks (hepiniz)

    def extra_words(self):
        """Every word that counts as an extra word."""
        return (self.dictionary - self.not_words) | self.more_words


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


NAMED_MIN = 4


def clue_words(lex, word):
    """The longer words of a word's clue, stored the way level words are (upper case, folded)."""
    e = lex.entries[word]
    if e.words is None:
        # Three-letter words (THE, YOU, İLE) are in clues everywhere and give little away.
        e.words = frozenset(w for w in (game_word(lex.lang, t) for t in tokens(e.description)) if w and len(w) >= NAMED_MIN)
    return e.words


def make_candidate(seed, lex, index):
    """Every word the seed's letters make, the seed first, then the most common; a word's plural
    goes when the word is there, and of two words with the same clue only the commoner stays."""
    found = [w for w in words_of(seed, index) if w != seed]
    found.sort(key=lambda w: (lex.entries[w].rank, w))
    chosen = [seed]
    said = {lex.entries[seed].description}
    named = set(clue_words(lex, seed))
    for w in found:
        # Two words of one level with the same text (see, sees) tell the player nothing new,
        # and a clue that names another word of the level gives that one away.
        d = lex.entries[w].description
        mine = clue_words(lex, w)
        if d not in said and w not in named and not any(k in mine for k in chosen):
            chosen.append(w)
            said.add(d)
            named.update(mine)
    # Of a word and its plural the plural goes, unless it is the seed.
    gone = {single if plural == seed else plural for single, plural in variety.plural_pairs(lex.lang, chosen)}
    chosen = [chosen[0]] + [w for w in chosen[1:] if w not in gone]
    if lex.lang in ("tr", "es", "ru"):
        # One form a level of a stem that takes suffixes (YAP, YAPMA, YAPMADIM), pronouns
        # (AYUDAR, AYUDARTE) or the plural imperative (ВОЗЬМИ, ВОЗЬМИТЕ).
        kept = [seed]
        for w in chosen[1:]:
            if not any(variety.same_stem(lex.lang, w, k) for k in kept):
                kept.append(w)
        chosen = kept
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


# Pack 1 holds the fewest words a level has, and words this common (or the commonest there are).
GENTLE_RANK = 1500
# A level may hold a few words fewer than its place asks for when no candidate has as many.
SLACK = 3
# How far down the list of candidates a place looks for one with its full word count.
WINDOW = 40


def ease(c, lex):
    """How hard a candidate is at its easiest (its seed and most common words): rarity first,
    the seed's as much as all the others' (it is the word a player finds last), then length."""
    head = c.words[:MIN_WORDS]
    others = sum(rarity(lex.entries[w].rank) for w in head[1:]) / max(len(head) - 1, 1)
    return (
        0.5 * rarity(lex.entries[c.seed].rank) + 0.5 * others + 0.3 * sum(len(w) for w in head) / len(head),
        c.seed,
    )


def assign(cands, lex, count):
    """Fills count places in order of difficulty, each from the easiest candidate left that keeps
    the rules: no word in more than its share of the levels, no level too like an earlier one.
    The first pack takes only very common words and the fewest words; after it the word count
    grows evenly to MAX_WORDS. Returns [(candidate, words)]."""
    limit = variety.max_uses(count)
    uses = defaultdict(int)
    holders = defaultdict(list)  # word -> indexes of the placed levels that require it
    placed = []

    def fits(words):
        seen = set()
        for w in words:
            for k in holders[w]:
                if k not in seen:
                    seen.add(k)
                    if variety.overlap(words, placed[k][1]) >= variety.MAX_OVERLAP:
                        return False
        return True

    def place(c, words):
        for w in words:
            uses[w] += 1
            holders[w].append(len(placed))
        placed.append((c, words))

    pool = sorted(cands, key=lambda c: ease(c, lex))
    gentle = min(PACK_SIZE, count)

    def head(c):
        return [c.seed] + [w for w in c.words[1:] if uses[w] < limit][: MIN_WORDS - 1]

    # Pack 1: the candidates whose rarest word of their commonest six is the most common, each
    # with those six words; a language with few such seeds goes as far down the list as it must.
    def rarest(c):
        return max(lex.entries[w].rank for w in c.words[:MIN_WORDS])

    first = sorted(cands, key=lambda c: (max(rarest(c), GENTLE_RANK),) + ease(c, lex))
    taken = set()
    for c in first:
        if len(placed) >= gentle:
            break
        words = head(c)
        if uses[c.seed] < limit and len(words) == MIN_WORDS and fits(words):
            place(c, words)
            taken.add(c.seed)
    left = [c for c in pool if c.seed not in taken]
    start = len(placed)
    rest = count - start
    while len(placed) < count and left:
        cap = MIN_WORDS + (MAX_WORDS - MIN_WORDS) * (len(placed) - start) // max(rest - 1, 1)
        # The easiest of the next few candidates that has the full count, else the first that
        # has nearly as many. Caps only grow and uses only add up, so a candidate that fails
        # now never fits later and goes.
        best, gone = None, set()
        for k, c in enumerate(left[:WINDOW]):
            free = [w for w in c.words[1:] if uses[w] < limit]
            words = [c.seed] + free[: cap - 1]
            if not fits(words):
                # Too like a placed level: words no level has yet go first.
                words = [c.seed] + sorted(free, key=lambda w: (uses[w] > 0, lex.entries[w].rank, w))[: cap - 1]
            if uses[c.seed] >= limit or len(words) < max(MIN_WORDS, cap - SLACK) or not fits(words):
                gone.add(k)
                continue
            if best is None or (len(words) == cap and len(best[1]) < cap):
                best = (k, words)
                if len(words) == cap:
                    break
        if best:
            place(left[best[0]], best[1])
            gone.add(best[0])
        left = [c for k, c in enumerate(left) if k not in gone]
    return placed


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
    placed = []
    # Fewer levels may not keep the rules that more would (a word's share has a smaller cap).
    while packs > 0:
        placed = assign(cands, lex, packs * PACK_SIZE)
        if len(placed) == packs * PACK_SIZE:
            break
        packs = min(len(placed) // PACK_SIZE, packs - 1)
        placed = []
    levels = []
    for i, (c, chosen) in enumerate(placed):
        ordered = sorted(chosen, key=lambda w: (len(w), w))
        words = [(w, lex.entries[w].description, lex.entries[w].kind) for w in ordered]
        levels.append(
            Level(
                id=i + 1,
                letters=shuffled_letters(c.seed),
                pack=i // PACK_SIZE + 1,
                number=i % PACK_SIZE + 1,
                words=words,
                seed=c.seed,
                difficulty=round(score(c.seed, chosen, lex).difficulty, 3),
            )
        )
    return levels, len(cands)


def shuffled_letters(seed):
    """A fixed, seed-derived order of the letters that does not spell the seed."""
    rnd = random.Random("letterbloom:" + seed)
    letters = list(seed)
    for _ in range(20):
        rnd.shuffle(letters)
        if "".join(letters) != seed:
            break
    return "".join(letters)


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
        "dictionaryWords": len(lex.extra_words()),
        "descriptionKinds": {k: round(v / n, 4) for k, v in kinds.items()},
    }
