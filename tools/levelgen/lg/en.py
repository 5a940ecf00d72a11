"""English: words from wamerican-large, glosses from WordNet 3.0 (GCIDE as fallback), SUBTLEX counts."""

import os
import re
import unicodedata

from . import checks, junk
from .build import Entry, Lexicon
from .sources import Dictd, require, subtlex_counts
from .text import clean_gloss, game_word, tokens

WORDLIST = "/usr/share/dict/american-english-large"
# British spellings (colour, centre, dreamt) count as extra words too.
BRITISH = "/usr/share/dict/british-english-large"
WORDNET = "/usr/share/wordnet"
POS = ("n", "v", "a", "r")
POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
SS_TYPE = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}

# WordNet's own detachment rules (morphy), used to reach the lemma of an inflected form.
MORPHY = {
    "n": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"), ("men", "man"), ("ies", "y")],
    "v": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""), ("ing", "e"), ("ing", "")],
    "a": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "r": [],
}

# Level words must be at least this common in SUBTLEX (rank by count); seeds may be a little rarer.
# Closed-class words that morphy's rules would misread as inflections (his -> hi).
NO_MORPHY = frozenset("his hers its ours yours theirs this thus us yes less unless news bus gas plus lens always perhaps".split())

# SUBTLEX splits "ain't" and "couldn't" into pieces that would otherwise look like common words.
CONTRACTION_PARTS = (
    "ain aren couldn didn doesn hadn hasn haven isn mustn needn shouldn wasn weren wouldn ll ve re"
).split()


LEVEL_MAX_RANK = 16000
SEED_MAX_RANK = 16000


class WordNet:
    def __init__(self, folder=WORDNET, freq=None):
        # Corpus counts keep morphy honest: "his" is no plural of "hi", and "reeves" is mostly a
        # name, not the plural of "reeve". A lemma reached by a rule must be about as common.
        self.freq = freq or {}
        require(os.path.join(folder, "data.noun"), "WordNet (wordnet-base)")
        self.index = {p: {} for p in POS}
        self.gloss = {p: {} for p in POS}
        self.proper = {p: set() for p in POS}
        self.exc = {p: {} for p in POS}
        for p in POS:
            with open(os.path.join(folder, "index." + POS_FILES[p]), encoding="utf-8") as f:
                for line in f:
                    if line.startswith(" "):
                        continue
                    parts = line.split()
                    lemma = parts[0]
                    synset_cnt = int(parts[2])
                    self.index[p][lemma] = parts[-synset_cnt:]
            with open(os.path.join(folder, "data." + POS_FILES[p]), encoding="utf-8") as f:
                for line in f:
                    if line.startswith(" "):
                        continue
                    head, _, gloss = line.partition(" | ")
                    fields = head.split()
                    off = fields[0]
                    self.gloss[p][off] = gloss.strip()
                    n = int(fields[3], 16)
                    for i in range(n):
                        word = fields[4 + 2 * i]
                        if word[:1].isupper():
                            self.proper[p].add((off, word.lower()))
            with open(os.path.join(folder, POS_FILES[p] + ".exc"), encoding="utf-8") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 2:
                        self.exc[p].setdefault(parts[0], []).extend(parts[1:])
        self.counts = {}
        with open(os.path.join(folder, "cntlist.rev"), encoding="utf-8") as f:
            for line in f:
                key, sense_no, cnt = line.split()
                lemma, _, rest = key.partition("%")
                pos = SS_TYPE[rest[0]]
                k = (lemma, pos, int(sense_no))
                self.counts[k] = self.counts.get(k, 0) + int(cnt)

    def tagged(self, word, pos):
        """The word's tagged count in the part of speech, None when WordNet has no such word there."""
        if word not in self.index[pos]:
            return None
        return sum(self.counts.get((word, pos, i + 1), 0) for i in range(len(self.index[pos][word])))

    def bases(self, word, pos):
        out = []
        for b in self.exc[pos].get(word, ()):
            if b in self.index[pos] and b not in out:
                out.append(b)
        for suf, rep in MORPHY[pos]:
            if word.endswith(suf) and len(word) > len(suf):
                b = word[: len(word) - len(suf)] + rep
                if b in self.index[pos] and b not in out and word not in NO_MORPHY and self._plausible(word, b):
                    out.append(b)
        return out

    def _plausible(self, word, base):
        if not self.freq:
            return True
        return self.freq.get(base, 0) * 4 >= self.freq.get(word, 0)

    def senses(self, word):
        """Senses of the word and of its lemmas, most frequent first (tagged counts)."""
        out = []
        for order, p in enumerate(POS):
            lemmas = [(word, 1)] if word in self.index[p] else []
            lemmas += [(b, 0) for b in self.bases(word, p) if b != word]
            for lemma, own in lemmas:
                for i, off in enumerate(self.index[p][lemma]):
                    if (off, lemma) in self.proper[p]:
                        continue
                    cnt = self.counts.get((lemma, p, i + 1), 0)
                    out.append(((-cnt, -own, i, order), lemma, p, off))
        out.sort()
        return [(lemma, -key[0], self.gloss[p][off]) for key, lemma, p, off in out]

    def lemmas(self, word):
        out = {word}
        for p in POS:
            out.update(self.bases(word, p))
        return out


_GCIDE_SOURCE = re.compile(r"^\s*\[(?:1913 Webster|PJC|WordNet|Webster)[^\]]*\]")


# A word with senses as a function word keeps some of its use for them.
MAX_CONTENT = 0.95


class PosUse:
    """How often an English word is used in a part of speech: its SUBTLEX count split by WordNet's
    tagged counts. counts: SUBTLEX counts; tagged(word, pos): WordNet's tagged count, None when
    WordNet has no such word; closed: word -> the function-word classes it also has (preposition,
    conjunction, ...), which WordNet lacks; typical: how much of a plain content word's use WordNet
    tags, to tell how much of such a word's use is left for its function-word classes."""

    def __init__(self, counts, tagged, closed=None, typical=0.0):
        self.counts = counts
        self.tagged = tagged
        self.closed = closed or {}
        self.typical = typical

    def tagged_total(self, word):
        known = [p for p in "nvar" if self.tagged(word, p) is not None]
        return sum(self.tagged(word, p) for p in known), known

    def uses(self, word, pos):
        """pos: a WordNet letter, a function-word class, or None for the word's whole content use.
        Of a word that is also a function word, WordNet's parts of speech get as much as its
        tagged count would make of a plain content word ("but": little, "only": all), the rest
        goes to the others."""
        total = self.counts.get(word, 0)
        all_tagged, known = self.tagged_total(word)
        if not known:
            return float(total)
        closed = self.closed.get(word, ())
        content = 1.0
        if closed and total and self.typical:
            content = min(MAX_CONTENT, all_tagged / total / self.typical)
            if pos in closed:
                return total * (1.0 - content) / len(closed)
        if pos is None:
            return total * content
        # A part of speech WordNet lacks ("yes" as an adverb) gets what an untagged one would.
        tagged = self.tagged(word, pos) if pos in known else 0
        return total * content * (tagged + 1) / (all_tagged + len(known) + (pos not in known))


def _gcide_body(text):
    """The first definition paragraph: the first line outside the headword's brackets that starts
    like a sentence or a numbered sense, up to its source marker."""
    depth = 0
    lines = text.split("\n")
    for i, line in enumerate(lines):
        stripped = line.strip()
        if i > 0 and depth == 0 and re.match(r"^(?:1\.\s+)?[A-Z]", stripped):
            body = []
            for nxt in lines[i:]:
                if not nxt.strip() or _GCIDE_SOURCE.match(nxt):
                    break
                body.append(nxt.strip())
            return "\n".join(lines[:i]), re.sub(r"^1\.\s+", "", " ".join(body))
        for ch in line:
            if ch in "[(":
                depth += 1
            elif ch in ")]":
                depth = max(depth - 1, 0)
    return text, ""


def gcide_definition(entries, headword):
    """The first definition of the GCIDE entry for the headword that has a usable one; the longest
    entry first, since a word's main entry outgrows its rare homographs (thus: frankincense)."""
    for text in sorted(entries, key=lambda t: (-len(t), t)):
        # The index also points at entries that only mention the word (Our -> I).
        if not text.lower().startswith(headword.lower() + " "):
            continue
        header, t = _gcide_body(text)
        # WordNet covers nouns, so a noun it lacks is an odd homograph (ouch: a bezel).
        if re.search(r"(?<![a-z])n\.", header) and not re.search(r"\b(pron|prep|conj|adv|interj)\.", header):
            continue
        # Old, dialect and poetic senses are no help to a player.
        if not t or re.search(r"\b(Obs|Archaic|Poetic|Prov|Scot|Dial)\b", t):
            continue
        t = re.sub(r"\{([^{}]*)\}", r"\1", t)
        # Usage notes ("-- used as ...") and examples ("; as, our country") follow the definition.
        t = re.split(r"\s--|;\s*as,|,\s*as,", t, 1)[0]
        m = re.search(r"\.\s", t + " ")
        if m:
            t = t[: m.start()]
        t = clean_gloss(t)
        if len(tokens(t)) >= 3 and not re.search(r"\d", t) and not re.match(r"^(As an? |See |Same as|Originally|Or |Also )", t):
            return t
    return ""


def describe(word, wn, gcide, block, names=frozenset()):
    """Description of a lower-case English word, or None: no complete gloss that keeps the answer
    out, an unsafe common sense, or a word read mostly as a form of another lemma (youngest,
    cats), whose lemma's gloss would not fit it."""
    forms = wn.lemmas(word)
    senses = wn.senses(word)
    if senses and senses[0][0] != word:
        return None
    top = None
    for lemma, count, gloss in [s for s in senses if s[0] == word][:4]:
        g = clean_gloss(gloss)
        if not g:
            continue
        if not block.clean_text(g):
            # A common sense that is not family-safe: the word stays out of levels.
            return None
        if top is None:
            top = count
        elif count * 4 < top:
            break
        # A gloss that names the word gives it away; a nearly as frequent sense may not.
        if not checks.gives_away("en", word, g, forms):
            return g, 1.0
    if senses:
        return None
    for head in (word, word.capitalize()):
        g = gcide_definition(gcide.entries(head), word)
        if g and block.clean_text(g) and not checks.gives_away("en", word, g, forms):
            return g, 1.0
    return None


_ROMAN = re.compile(r"^m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$")


def roman_numeral(word, wn):
    """A roman numeral (xiv, mcm) that WordNet knows as nothing but a number; mix and dim stay."""
    if not word or not _ROMAN.match(word):
        return False
    glosses = [wn.gloss[p][off] for p in POS for off in wn.index[p].get(word, ()) if (off, word) not in wn.proper[p]]
    return all(_NUMERIC.search(g) for g in glosses)


_NUMERIC = re.compile(r"\bnumber\b|numeral|^being \w+ (?:more|less) than|quantity consisting|product of")


def vowelless(word):
    """Abbreviations (mph, nth, bldg) and interjections (hmm, brr) have no vowel letter."""
    return not re.search(r"[aeiouy]", word)


def stems(word, wn):
    """The lemmas a form may belong to: WordNet's, and plain inflection rules for the words
    WordNet lacks, so that a listed word blocks its plural and its -ed, -ing and -er forms."""
    out = set(wn.lemmas(word))
    # A word WordNet knows has its lemmas there: spicy is no form of spic.
    if len(out) > 1 or any(word in wn.index[p] for p in POS):
        out.discard(word)
        return out
    for suf, rep in (("s", ""), ("es", ""), ("ies", "y"), ("ed", ""), ("ed", "e"), ("ing", ""), ("ing", "e"),
                     ("er", ""), ("ers", ""), ("y", ""), ("ier", "y"), ("iest", "y")):
        if word.endswith(suf) and len(word) - len(suf) >= 2:
            base = word[: len(word) - len(suf)] + rep
            out.add(base)
            if len(base) >= 3 and base[-1] == base[-2] and base[-1] not in "aeiouls":
                out.add(base[:-1])  # doubled consonant: whopping, gypped
    out.discard(word)
    return out


# A word used more often than this in the subtitles is a word, whatever its letters (ahoy, nah).
JUNK_MAX_COUNT = 5


def known(word, wn):
    """Whether WordNet has the word or a lemma it is a form of, other than as a name."""
    for w in {word} | stems(word, wn):
        if any((off, lemma) not in wn.proper[p] for p in POS for lemma in [w] + wn.bases(w, p) for off in wn.index[p].get(lemma, ())):
            return True
    return False


_OLD = re.compile(r"\[(?:Obs|Archaic|Scot|Prov\. Eng|Dial|North of Eng)[^\]]*\]|\b(?:Obs|Scot|Dial)\.")
# Words GCIDE knows only in an old or dialect sense that are in use today.
KEEP_OLD = frozenset(
    "WHINGE WHINGER GODHEAD KNICKER POMANDER CADDIS FERULA PATEN MAUNDY OLIO TRUG SKERRY STRATH COLLATOR CURATION "
    "HARDILY ITERABLE LABILITY STATISM STATIST SORTABLE ADJOINT".split()
)
# Abbreviations with the vowels of a word, which no rule tells from one, and French words the
# lists carry with their accents (très, père).
NOT_WORDS = frozenset("AEQ AET ARCHAEOL PREV TRES PERE".split())


def old_words(dictionary, wn, gcide, counts):
    """Archaic and dialect words (yestreen, whilom, hae): WordNet lacks them, the subtitles hardly
    use them, and every GCIDE entry of theirs is marked obsolete, archaic or dialect. A re- or un-
    word built on a known one (resend) is today's word, whatever GCIDE says of an old homograph."""
    out = set()
    for w in dictionary:
        low = w.lower()
        if counts.get(low, 0) > JUNK_MAX_COUNT or w in KEEP_OLD or known(low, wn):
            continue
        if any(low.startswith(p) and known(low[len(p) :], wn) for p in ("re", "un")):
            continue
        entries = [e for e in gcide.entries(low.capitalize()) + gcide.entries(low) if e.lower().startswith(low + " ")]
        if entries and all(_OLD.search(e[:400]) for e in entries):
            out.add(w)
    return out


# Spelt like letter strings, but words.
KEEP_STRINGS = frozenset("PSHAW PWNED PWNING PZAZZ".split())


def letter_strings(dictionary, wn, counts):
    """The abbreviations of the word list (mdse, refl, archt): words no dictionary knows and the
    subtitles hardly use, spelt as no WordNet word is."""
    reference = {w.upper() for p in POS for w in wn.index[p] if w.isalpha()}
    candidates = {w for w in dictionary if counts.get(w.lower(), 0) <= JUNK_MAX_COUNT and w not in reference and not known(w.lower(), wn)}
    return junk.letter_strings(candidates, reference, "en", dictionary) - KEEP_STRINGS


def plain(word):
    """The word without its accents: café is typed CAFE, mañana MANANA."""
    return "".join(c for c in unicodedata.normalize("NFD", word) if not unicodedata.combining(c))


def more_words(dictionary, block, wn):
    """Real words the level path's word list leaves out, as extra words only: British spellings,
    words written with accents, and words a prefix line of the blocklist catches by accident
    (pimple under pimp*; its `!` lines). Filtered as the word list is."""
    out = set()
    for path, what in ((WORDLIST, "wamerican-large"), (BRITISH, "wbritish-large")):
        with open(require(path, what), encoding="utf-8") as f:
            for line in f:
                w = plain(line.strip())
                gw = game_word("en", w) if w.isalpha() and w.islower() and 2 <= len(w) <= 8 else None
                if not gw or gw in dictionary:
                    continue
                forms = stems(w, wn)
                if ({w} | forms) & block.allowed or not (block.blocks(w, forms) or vowelless(w) or roman_numeral(w, wn)):
                    out.add(gw)
    return out


def load(npm, block, cache=None, family=None):
    from .blocklist import Blocklist

    family = family or Blocklist.load_levels("en")
    dictionary = set()
    # Capitalised entries are names; a word that is also a name gets its counts from the name.
    names = set()
    with open(require(WORDLIST, "wamerican-large"), encoding="utf-8") as f:
        for line in f:
            w = line.strip()
            if w[:1].isupper() and w[1:].islower():
                names.add(w.lower())
            # Lower-case entries only: capitalised ones are names, apostrophes are possessives.
            if not w or not w.isalpha() or not w.islower() or not 2 <= len(w) <= 8:
                continue
            gw = game_word("en", w)
            if gw:
                dictionary.add(gw)
    counts = subtlex_counts(npm)
    for frag in CONTRACTION_PARTS:
        counts.pop(frag, None)
    wn = WordNet(freq=counts)
    gcide = Dictd("gcide")
    ranked = sorted(counts.items(), key=lambda kv: (-kv[1], kv[0]))
    rank = {w: i + 1 for i, (w, _) in enumerate(ranked)}

    dictionary = {
        w for w in dictionary
        if not block.blocks(w.lower(), stems(w.lower(), wn)) and not vowelless(w.lower()) and not roman_numeral(w.lower(), wn)
    }
    more = more_words(dictionary, block, wn)
    everything = dictionary | more
    junk_words = letter_strings(everything, wn, counts) | old_words(everything, wn, gcide, counts) | NOT_WORDS
    entries = {}
    for gw in sorted(dictionary):
        w = gw.lower()
        r = rank.get(w)
        if len(gw) < 3 or r is None or r > LEVEL_MAX_RANK or family.blocks(w, stems(w, wn)):
            continue
        d = describe(w, wn, gcide, family, names)
        if d:
            entries[gw] = Entry(r, d[0], "definition", d[1])
    ranked = {gw: r for w, r in rank.items() for gw in [game_word("en", w)] if gw}
    lemmas = {gw: {l.upper() for l in wn.lemmas(gw.lower())} for gw in entries}
    return Lexicon(
        "en",
        dictionary,
        entries,
        native_kinds=("definition",),
        max_packs=30,
        seed_max_rank=SEED_MAX_RANK,
        ranks=ranked,
        lemmas=lemmas,
        not_words=junk_words,
        more_words=more - junk_words,
    )
