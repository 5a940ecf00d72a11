"""The per-language report: where clues come from, how packs grow, how varied the levels are."""

import itertools
from collections import Counter, defaultdict

from . import variety
from .build import rarity

SOURCE_NAMES = {"authored": "authored", "synonyms": "native synonym", "definition": "native definition"}
TOP = 15


def _share(n, d):
    return round(n / d, 4) if d else 0.0


def make(lex, levels, dropped, warnings, missing):
    """dropped: reason -> automatic clues left out; warnings: authored lines left out;
    missing: common words (rank order) that have no clue in the language."""
    unique = {}
    for l in levels:
        for w, d, kind in l.words:
            unique[w] = (d, kind)
    n = max(len(unique), 1)
    sources = Counter(SOURCE_NAMES.get(k, "other") for _, k in unique.values())
    lengths = sorted(len(d) for d, _ in unique.values())
    packs = []
    for p, group in itertools.groupby(levels, key=lambda l: l.pack):
        group = list(group)
        words = [w for l in group for w, _, _ in l.words]
        ranks = [lex.entries[w].rank for w in words]
        packs.append(
            {
                "pack": p,
                "wordsPerLevel": round(len(words) / len(group), 2),
                "meanWordLength": round(sum(len(w) for w in words) / len(words), 2),
                "meanRarity": round(sum(rarity(r) for r in ranks) / len(ranks), 3),
                "maxRank": max(ranks),
                "rareShare": _share(sum(1 for r in ranks if r > 5000), len(ranks)),
            }
        )
    uses = Counter(w for l in levels for w, _, _ in l.words)
    holders = defaultdict(set)
    for i, l in enumerate(levels):
        for w, _, _ in l.words:
            holders[w].add(i)
    worst, close = 0.0, 0
    for i, l in enumerate(levels):
        mine = [w for w, _, _ in l.words]
        others = set().union(*(holders[w] for w in mine)) - {i}
        for k in others:
            if k > i:
                o = variety.overlap(mine, [w for w, _, _ in levels[k].words])
                worst = max(worst, o)
                close += o >= variety.MAX_OVERLAP
    plural_levels = sum(1 for l in levels if variety.plural_pairs(lex.lang, [w for w, _, _ in l.words]))
    return {
        "language": lex.lang,
        "levels": len(levels),
        "packs": len(packs),
        "uniqueLevelWords": len(unique),
        "clueSources": {k: _share(sources.get(k, 0), n) for k in ("authored", "native synonym", "native definition", "other")},
        "clueLength": {
            "min": lengths[0] if lengths else 0,
            "median": lengths[len(lengths) // 2] if lengths else 0,
            "max": lengths[-1] if lengths else 0,
            "over60": _share(sum(1 for x in lengths if x > 60), n),
        },
        "packsDetail": packs,
        "fillers": [{"word": w, "levels": c, "share": _share(c, len(levels))} for w, c in sorted(uses.items(), key=lambda kv: (-kv[1], kv[0]))[:TOP]],
        "overlap": {"maxPairShare": round(worst, 3), "pairsAtLeast70": close},
        "levelsWithWordAndPlural": plural_levels,
        "automaticCluesDropped": dict(sorted(dropped.items())),
        "authoredCluesLeftOut": warnings,
        "commonWordsWithoutClue": missing[:200],
        "commonWordsWithoutClueCount": len(missing),
    }


def markdown(r):
    out = ["# levelgen report: %s" % r["language"], ""]
    out.append("%d levels in %d packs, %d distinct level words." % (r["levels"], r["packs"], r["uniqueLevelWords"]))
    out += ["", "## Clue sources (share of distinct level words)", ""]
    out += ["| source | share |", "|---|---|"] + ["| %s | %.1f %% |" % (k, 100 * v) for k, v in r["clueSources"].items()]
    cl = r["clueLength"]
    out += ["", "Clue length: min %d, median %d, max %d characters; %.1f %% over 60." % (cl["min"], cl["median"], cl["max"], 100 * cl["over60"])]
    out += ["", "## Packs", "", "| pack | words per level | mean word length | mean rarity (log10 rank) | rarest rank | words ranked over 5000 |", "|---|---|---|---|---|---|"]
    for p in r["packsDetail"]:
        out.append("| %d | %.2f | %.2f | %.2f | %d | %.1f %% |" % (p["pack"], p["wordsPerLevel"], p["meanWordLength"], p["meanRarity"], p["maxRank"], 100 * p["rareShare"]))
    out += ["", "## Most required words (share of levels)", ""]
    out.append(", ".join("%s %.1f %%" % (f["word"], 100 * f["share"]) for f in r["fillers"]))
    ov = r["overlap"]
    out += ["", "## Overlap", "", "Largest share of one level's words required by another: %.0f %%; pairs at 70 %% or more: %d." % (100 * ov["maxPairShare"], ov["pairsAtLeast70"])]
    out.append("Levels that require a word and its plural: %d." % r["levelsWithWordAndPlural"])
    out += ["", "## Clues left out", ""]
    out += ["- automatic, %s: %d" % (k, v) for k, v in r["automaticCluesDropped"].items()] or ["- no automatic clue left out"]
    out += ["- authored: " + w for w in r["authoredCluesLeftOut"]]
    out += ["", "## Common words without a clue in the language (%d; most common first)" % r["commonWordsWithoutClueCount"], ""]
    out.append(", ".join(r["commonWordsWithoutClue"][:100]) or "none")
    return "\n".join(out) + "\n"
