"""Turkish: hunspell-tr forms (expanded here), Turkish WordNet definitions, English from freedict as fallback."""

import os
import re
import xml.etree.ElementTree as ET

from .build import Entry, Lexicon
from .sources import Dictd, english_items, require, subtitle_ranks, subtlex_counts
from . import checks
from .text import ALPHABETS, clean_gloss, game_word, lower, tokens, upper
from . import junk
from .tools import cached_lines, dic_aff, dic_entries

LOCALE = "tr_TR"
LOWER_ALPHABET = None
# A sense further down than this is rarely the one a player thinks of.
MAX_SENSE = 5
# A sense with this many relations is one the wordnet treats as central.
WELL_KNOWN = 5
FIRST_SENSE_BONUS = 10
POS_ORDER = {"n": 0, "a": 1, "v": 2, "b": 3}


def _lower_alphabet():
    return {lower("tr", c) for c in ALPHABETS["tr"]} | set("âîû")


def suffix_rules(aff_path):
    """flag -> [(strip, add, condition)]; hunspell-tr's numeric flags are plain suffixes."""
    rules = {}
    with open(aff_path, encoding="utf-8") as f:
        for line in f:
            p = line.split()
            if len(p) >= 5 and p[0] == "SFX":
                strip = "" if p[2] == "0" else p[2]
                add = "" if p[3] == "0" else p[3].split("/", 1)[0]
                cond = None if p[4] == "." else re.compile("(?:%s)$" % p[4])
                rules.setdefault(p[1], []).append((strip, add, cond))
    return rules


def _dic_forms(dic_path, rules, letters):
    """(stem, forms of the stem) for every stem of the dictionary spelt in the given letters."""
    with open(dic_path, encoding="utf-8") as f:
        next(f)
        for line in f:
            stem, _, flags = line.strip().partition("/")
            if not stem or not all(c in letters for c in stem):
                continue
            forms = []
            for flag in flags.split(","):
                for strip, add, cond in rules.get(flag, ()):
                    if cond and not cond.search(stem):
                        continue
                    if strip and not stem.endswith(strip):
                        continue
                    forms.append(stem[: len(stem) - len(strip)] + add)
            yield stem, forms


def expand(dic_path, aff_path, max_len=8):
    """Every form of the dictionary with its stem: its numeric flags are plain suffixes (strip 0,
    condition .), so a form is a stem plus one suffix. Names (capitalised stems) are left out."""
    stems, forms = [], set()
    for stem, made in _dic_forms(dic_path, suffix_rules(aff_path), _lower_alphabet()):
        stems.append(stem)
        forms.update((w, stem) for w in [stem] + made if len(w) <= max_len)
    return stems, sorted(forms)


_VOWELS = "aeıioöuü"
# Loans spelt like no inflected Turkish word that are words (the crawl, gneiss).
KEEP = frozenset("KRAVL GNAYS".split())
# hunspell-tr writes a long û as a plain u (hükumet, sükunet) where the usual spelling has ü.
_LONG_U = re.compile(r"(?<=[üö][^aeıioöuü])u(?=[^aeıioöuü]+[ei])|(?<=[üö][^aeıioöuü]{2})u(?=[^aeıioöuü]+[ei])")


def usual_spelling(word):
    """The spelling people write for a dictionary word whose circumflex was dropped: hükumet is
    written hükümet. Other words are returned as they are."""
    return _LONG_U.sub("ü", word)


# A verb root needs this many conjugated forms among the common words before its infinitive
# counts as common. Only endings a noun cannot take are counted (tense, mood, negation), so the
# noun dil (tongue: dili, dilde) does not make the rare verb dilmek (to slice) common.
VERB_FORMS = 2
CONJUGATED = re.compile(
    "(?:[ıiuü]?yor|[dt][ıiuü]|y?[ae]c[ae][kğ]|m[ıiuü]ş|m[ae]l[ıi]|m[ae]z|m[ae]d[ıi]|m[ae]y|[ae]r[ıi]m|[ıiuü]r[ıiuü]m)"
)


def infinitive_ranks(dic_path, aff_path, defs, ranks):
    """infinitive -> rank, for the wordnet verbs that are common in their conjugated forms.

    The subtitle list is made of inflected forms (söyledim, konuştuk) and seldom has the
    infinitive, which is the dictionary form of a Turkish verb and the one a player knows.
    """
    out = {}
    for root, made in _dic_forms(dic_path, suffix_rules(aff_path), _lower_alphabet()):
        inf = verb_of(root, defs)
        if not inf:
            continue
        seen = sorted({ranks[w] for w in made if w in ranks and w.startswith(root) and CONJUGATED.match(w, len(root))})
        if inf in ranks:
            seen.append(ranks[inf])
        elif len(seen) < VERB_FORMS:
            continue
        r = min(seen)
        if r < out.get(inf, r + 1):
            out[inf] = r
    return out


def wordnet_definitions(path):
    """literal -> [(sense, pos, definition, weight)] for one-word literals, sense order.

    The weight (relations, and links to English WordNet counted thrice) tells a sense that
    the wordnet knows well from a marginal one.
    """
    out = {}
    for _, el in ET.iterparse(require(path, "nlptoolkit-wordnet"), events=("end",)):
        if el.tag != "SYNSET":
            continue
        d = (el.findtext("DEF") or "").strip()
        pos = (el.findtext("POS") or "").strip()
        if d:
            weight = len(el.findall("SR")) + 3 * len(el.findall("ILR"))
            for lit in el.iter("LITERAL"):
                name = (lit.text or "").strip()
                sense = lit.findtext("SENSE")
                if name and " " not in name and sense and sense.isdigit():
                    out.setdefault(name, []).append((int(sense), POS_ORDER.get(pos, 9), d, weight))
        el.clear()
    for v in out.values():
        v.sort()
    return out


# Verb endings after which a noun reading of the same letters is a homograph (giren: "entering",
# not the rare word for hazy weather).
VERB_ENDINGS = ("en", "an", "ma", "me", "mış", "miş", "muş", "müş", "dı", "di", "du", "dü", "tı", "ti", "tu", "tü")


def verb_of(word, defs):
    """The infinitive whose stem the word is (bak -> bakmak), or None."""
    for inf in (word + "mak", word + "mek"):
        if any(pos == POS_ORDER["v"] for _, pos, _, _ in defs.get(inf, ())):
            return inf
    return None


def homograph(word, defs):
    own = defs.get(word, ())
    if any(pos == POS_ORDER["v"] for _, pos, _, _ in own):
        return False
    for end in VERB_ENDINGS:
        if word.endswith(end) and len(word) > len(end) + 1 and verb_of(word[: -len(end)], defs):
            return any(pos == POS_ORDER["n"] for _, pos, _, _ in own[:1])
    return False


# Endings of verb forms that freedict translates but no headword has: participles, the negative
# aorist and the plural imperative (bakın: "look!").
FORM_ENDINGS = VERB_ENDINGS + ("maz", "mez", "ın", "in", "un", "ün")


def conjugated(word, stems):
    """A verb form (yansıyan, patlayan, verilmiş) rather than a headword: freedict translates
    such forms, but the wordnet, which lists headwords, does not have them."""
    for end in FORM_ENDINGS:
        if not word.endswith(end):
            continue
        root = word[: -len(end)]
        # A vowel root takes a buffer y before a vowel ending (patla-y-an).
        for r in (root, root[:-1] if root.endswith("y") else None):
            if r and len(r) >= 2 and (r + "mak" in stems or r + "mek" in stems):
                return True
    return False


def pick_definition(word, defs, ranks, clean=lambda g: True):
    """(definition, score) of the word's first usable sense, or None. A sense whose text is not
    clean() is passed over, so a blocked word in one definition does not lose the word."""
    senses = list(defs.get(word, ()))[:MAX_SENSE]
    verb = verb_of(word, defs)

    stem = word
    # A bare verb stem is an imperative (kal, bak); when the verb is common and the wordnet knows
    # the noun spelled the same only marginally, the verb is what a player reads.
    if verb and verb in ranks and max((s[3] for s in senses), default=0) < WELL_KNOWN:
        senses = list(defs[verb])[:MAX_SENSE]
        stem = verb[:-3]
    if not senses:
        return None
    # Sense numbers follow the print dictionary, whose first sense is usually but not always the
    # common one (gezi: a fabric before a trip); a much better connected sense goes first.
    senses.sort(key=lambda s: (-(s[3] + (FIRST_SENSE_BONUS if s[0] == 1 else 0)), s[0]))
    top = senses[0][3]
    for i, (sense, _, d, weight) in enumerate(senses):
        g = clean_gloss(d, "tr")
        # "Bu ..." leans on the sense before it and makes no sense alone.
        if not g or g.startswith("Bu ") or not clean(g):
            continue
        if i > 0 and weight * 3 < top:
            break
        if checks.gives_away("tr", upper("tr", word), g, {stem}):
            continue
        return g, 1.0 if i == 0 else 0.7
    return None


# The news corpus that comes with the wordnet (nlptoolkit-corpus, a dependency of nlptoolkit-wordnet)
# backs up the subtitle list, which has few long stems: a stem it has this often is common, and one
# it has at least NEWS_BACKED times is when freedict also gives it for a common English word.
NEWS_COMMON = 8
NEWS_BACKED = 3
ENGLISH_COMMON = 500
# News words rank after every word of the subtitle list.
NEWS_RANK = 10000


def news_counts(path):
    counts = {}
    with open(require(path, "nlptoolkit-corpus"), encoding="utf-8", errors="replace") as f:
        for line in f:
            for t in line.split():
                if t.isalpha():
                    t = lower("tr", t)
                    counts[t] = counts.get(t, 0) + 1
    return counts


def news_ranks(news, english, english_counts, ranks):
    """word -> rank for the stems the news corpus shows to be common, after the subtitle words."""
    picked = []
    for w, c in news.items():
        if w in ranks:
            continue
        backed = c >= NEWS_BACKED and any(english_counts.get(h, 0) >= ENGLISH_COMMON for h in english.get(w, ()))
        if c >= NEWS_COMMON or backed:
            picked.append((-c, w))
    picked.sort()
    return {w: NEWS_RANK + i for i, (_, w) in enumerate(picked)}


def invert_freedict(dictd, counts, block_en):
    """Turkish word -> English headwords, from sense 1 of each English entry (its first group only).

    Only a one-word Turkish item counts, so "ev" gets "house" but nothing gets the odd senses
    further down an entry.
    """
    inv = {}
    for head, text in dictd.all_entries():
        if not head.isalpha() or not head.islower() or not block_en.clean_text(head):
            continue
        body = text.split("\n", 1)[1] if "\n" in text else ""
        m = re.search(r"^\s*1\.\s*(.*)$", body, re.M)
        first = m.group(1) if m else body.strip().split("\n", 1)[0]
        group = re.split(r"[;:.]", re.sub(r"\([^)]*\)", "", first), 1)[0]
        for item in group.split(","):
            item = item.strip()
            if item and " " not in item:
                inv.setdefault(lower("tr", item), []).append(head)
    out = {}
    for tr_word, heads in inv.items():
        heads = english_items(sorted(set(heads), key=lambda h: (-counts.get(h, 0), h)))
        if heads:
            out[tr_word] = heads[:2]
    return out


# Word classes of nlptoolkit's lexicon that take case and person endings (ev-de, hep-iniz, üzere-yim).
INFLECTING = frozenset("CL_ISIM CL_FIIL IS_ADJ IS_ZM IS_POSTP".split())
# Particles written apart (değil mi, belki de, tabii ki): glued on, they are a misspelling.
PARTICLES = frozenset("mi mı mu mü ki de da".split())
_FRONT, _BACK = set("eiöü"), set("aıou")
ENGLISH_LIST = "/usr/share/dict/american-english-large"


def english_words():
    """Every entry of the English word list, names included, in lower case."""
    with open(require(ENGLISH_LIST, "wamerican-large"), encoding="utf-8") as f:
        return {w.strip().lower() for w in f if w.strip().isalpha()}


def lexicon(path):
    """word -> the rest of its line in an nlptoolkit list: its classes in the lexicon (IS_OA: a
    name), the right spelling in the list of misspellings."""
    out = {}
    with open(require(path, "nlptoolkit-dictionary"), encoding="utf-8") as f:
        for line in f:
            p = line.split()
            if len(p) >= 2 and p[0].isalpha():
                out[p[0]] = set(p[1:])
    return out


def harmonic(stem, ending):
    """Whether the ending's vowels agree with the stem's last one, front or back (-yor keeps o)."""
    vowels = [c for c in stem if c in _FRONT | _BACK]
    if not vowels:
        return False
    front = vowels[-1] in _FRONT
    return all((c in _FRONT) == front for c in ending.replace("yor", "y") if c in _FRONT | _BACK)


def more_words(words, dictionary, lex, endings, names, misspelt, block, foreign=frozenset()):
    """Everyday forms hunspell-tr lacks (hepiniz, oynuyor, önceden), among `words` (the
    subtitles' lower-case words): a lexicon word, or a lexicon stem of an inflecting class and
    one of hunspell-tr's own endings that agrees with it, the stem's last vowel dropped before
    -yor (oyna: oynuyor). Names (the capitalised stems of the .dic, nlptoolkit's IS_OA), known
    misspellings (burda), glued particles and words (değilmi, herneyse) and the English words and
    names the subtitles carry (`foreign`: data, donna) stay out."""
    out = set()
    left_out = names | misspelt | foreign
    for w in words:
        gw = game_word("tr", w)
        if not gw or gw in dictionary or not 3 <= len(w) <= 8 or w in left_out or len(set(w)) == 1:
            continue
        if w in lex:
            ok = "IS_OA" not in lex[w]
            stem = w
        else:
            ok, stem = False, None
            for i in range(len(w) - 1, 2, -1):
                s, ending = w[:i], w[i:]
                if ending not in endings or ending in PARTICLES or s in names:
                    continue
                if ending in lex and not lex[ending] & {"CL_ISIM", "CL_FIIL"}:
                    continue  # a word of its own: her neyse
                classes = lex.get(s, set())
                if classes & INFLECTING and "IS_OA" not in classes and harmonic(s, ending):
                    ok, stem = True, s
                    break
                if ending[1:4] == "yor" and any("CL_FIIL" in lex.get(s + v, ()) for v in "aeıi"):
                    ok, stem = True, s
                    break
        if ok and not block.blocks(w, (stem,)):
            out.add(gw)
    return out


def load(npm, block, cache, block_en=None, family=None):
    from .blocklist import Blocklist

    block_en = block_en or Blocklist.load_levels("en")
    family = family or Blocklist.load_levels("tr")
    dic, aff = dic_aff(LOCALE)

    def make():
        stems, forms = expand(dic, aff)
        return ["S " + s for s in stems] + ["F %s\t%s" % f for f in forms]

    lines = cached_lines(cache, "expand-" + LOCALE, [dic, aff, os.path.abspath(__file__)], make)
    stems = {l[2:] for l in lines if l.startswith("S ")}
    forms = [tuple(l[2:].split("\t")) for l in lines if l.startswith("F ")]
    dictionary = set()
    for w, stem in forms:
        if block.blocks(w, (stem,)):
            continue
        for spelt in {w, usual_spelling(w)}:
            gw = game_word("tr", spelt)
            if gw and len(gw) >= 2:
                dictionary.add(gw)
    # A level word is spelt the usual way (hükümet); its definitions are under the dictionary's.
    usual = {usual_spelling(w): w for w in stems if usual_spelling(w) != w}

    ranks = {}
    for w, r in subtitle_ranks(npm, "turkish").items():
        w = lower("tr", w)
        if w not in ranks or r < ranks[w]:
            ranks[w] = r
    defs = wordnet_definitions(os.path.join(npm, "nlptoolkit-wordnet", "turkish_wordnet.xml"))
    counts = subtlex_counts(npm)
    english = invert_freedict(Dictd("freedict-eng-tur"), counts, block_en)
    news = news_counts(os.path.join(npm, "nlptoolkit-corpus", "corpus.txt"))
    ranks.update(news_ranks(news, english, counts, ranks))
    for inf, r in infinitive_ranks(dic, aff, defs, ranks).items():
        if r < ranks.get(inf, r + 1):
            ranks[inf] = r

    entries = {}
    for w in sorted(ranks, key=lambda w: (ranks[w], w)):
        gw = game_word("tr", w)
        stem = usual.get(w, w)
        # Level words are dictionary stems: a definition describes the stem, not a suffixed form.
        if not gw or len(gw) < 3 or len(gw) > 8 or stem not in stems or gw not in dictionary or gw in entries:
            continue
        if family.blocks(w, (stem,)):
            continue
        if homograph(w, defs):
            continue
        desc = None
        # The English list is for English text: read on Turkish it blocks innocent words (satan: "seller").
        picked = pick_definition(w, defs, ranks, family.clean_text)
        if picked:
            desc = (picked[0], "definition", picked[1])
        elif w in english and not conjugated(w, stems):
            g = clean_gloss(", ".join(english[w]), "tr")
            if family.clean_text(g) and block_en.clean_text(g):
                desc = (g, "english", 0.8)
        if desc:
            entries[gw] = Entry(ranks[w], desc[0], desc[1], desc[2])
    ranked = {}
    for w, r in ranks.items():
        gw = game_word("tr", w)
        if gw and r < ranked.get(gw, r + 1):
            ranked[gw] = r
    entries_dic = dic_entries(LOCALE)
    not_words = junk.abbreviations(entries_dic, "tr", dictionary, ranked, KEEP)
    names = {lower("tr", w) for w, _ in entries_dic if w[:1].isupper()}
    kit = os.path.join(npm, "nlptoolkit-dictionary")
    misspelt = set(lexicon(os.path.join(kit, "turkish_misspellings.txt")))
    endings = {add for rules in suffix_rules(aff).values() for _, add, _ in rules}
    subtitles = {lower("tr", w) for w in subtitle_ranks(npm, "turkish")}
    lex = lexicon(os.path.join(kit, "turkish_dictionary.txt"))
    more = more_words(subtitles, dictionary, lex, endings, names, misspelt, block, english_words())
    more -= junk.letter_strings(more, dictionary - not_words, "tr", dictionary)
    return Lexicon(
        "tr", dictionary, entries, native_kinds=("definition",), max_packs=20, ranks=ranked, not_words=not_words, more_words=more
    )
