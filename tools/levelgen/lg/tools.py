"""Runs hunspell and lttoolbox, caching the slow dictionary expansions by input content."""

import hashlib
import os
import re
import shutil
import subprocess

HUNSPELL = "/usr/share/hunspell"
# Bump when the way a cached file is made changes.
CACHE_FORMAT = "1"


def _need(tool, package):
    path = shutil.which(tool)
    if not path:
        raise SystemExit("levelgen: %s not found (Debian package %s; run tools/bootstrap)" % (tool, package))
    return path


def _digest(paths, extra=""):
    h = hashlib.sha256((CACHE_FORMAT + extra).encode())
    for p in paths:
        with open(p, "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()[:16]


def cached_lines(cache, name, inputs, make, extra=""):
    """Lines of a cached text file named after the inputs' content; made by make() when absent."""
    path = os.path.join(cache, "%s-%s.txt" % (name, _digest(inputs, extra)))
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            return f.read().split("\n")[:-1]
    lines = make()
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        for line in lines:
            f.write(line + "\n")
    os.replace(tmp, path)
    return lines


def dic_aff(locale):
    dic = os.path.join(HUNSPELL, locale + ".dic")
    aff = os.path.join(HUNSPELL, locale + ".aff")
    if not os.path.exists(dic):
        raise SystemExit("levelgen: %s not found (run tools/bootstrap)" % dic)
    return dic, aff


def dic_entries(locale):
    """(stem, flags) for every line of a hunspell dictionary's .dic, in file order."""
    dic, _ = dic_aff(locale)
    out = []
    with open(dic, encoding="utf-8", errors="replace") as f:
        next(f)
        for line in f:
            w, _, flags = line.strip().partition("/")
            if w.strip():
                out.append((w.strip(), flags.split()[0] if flags.split() else ""))
    return out


def dic_roots(locale):
    """The stems of a hunspell dictionary (what its .dic lists), in file order."""
    return [w for w, _ in dic_entries(locale)]


def hunspell_good(locale, words):
    """The words that hunspell itself accepts; affix expansions are not all real."""
    exe = _need("hunspell", "hunspell")
    dic, _ = dic_aff(locale)
    out = subprocess.run(
        [exe, "-d", dic[: -len(".dic")], "-G"],
        input="\n".join(words) + "\n",
        capture_output=True,
        text=True,
        encoding="utf-8",
        check=True,
        env=dict(os.environ, LC_ALL="C.UTF-8"),
    ).stdout
    return [w for w in out.split("\n") if w]


def affix_forms(locale, cache, keep):
    """(form, stem) for every form the dictionary makes that keep() wants and hunspell accepts."""
    from . import affix

    dic, aff = dic_aff(locale)

    def make():
        with open(aff, encoding="utf-8", errors="replace") as f:
            rules = affix.parse_aff(f)
        with open(dic, encoding="utf-8", errors="replace") as f:
            next(f)
            pairs = affix.expand(f, rules, keep)
        good = set(hunspell_good(locale, sorted({w for w, _ in pairs})))
        return ["%s\t%s" % (w, s) for w, s in pairs if w in good]

    code = os.path.join(os.path.dirname(os.path.abspath(__file__)), "affix.py")
    lines = cached_lines(cache, "forms-" + locale, [dic, aff, code], make, extra=keep.__doc__ or "")
    return [tuple(l.split("\t", 1)) for l in lines]


_UNIT = re.compile(r"\^(.*?)\$")


def lt_proc(binary, inputs, bilingual=False):
    """lt-proc over one item per line; returns, per input, the readings of its single lexical unit."""
    exe = _need("lt-proc", "lttoolbox")
    args = [exe] + (["-b"] if bilingual else []) + [binary]
    text = "\n".join(inputs) + "\n"
    out = subprocess.run(args, input=text, capture_output=True, text=True, encoding="utf-8", check=True).stdout
    lines = out.split("\n")
    result = []
    for i in range(len(inputs)):
        units = _UNIT.findall(lines[i]) if i < len(lines) else []
        if len(units) != 1:
            result.append([])
            continue
        parts = units[0].split("/")
        result.append([p for p in parts[1:] if p and not p.startswith(("*", "@", "#"))])
    return result


def hunspell_stems(locale, words):
    """word -> the stems hunspell finds for it (itself included when it is a stem)."""
    exe = _need("hunspell", "hunspell")
    dic, _ = dic_aff(locale)
    out = subprocess.run(
        [exe, "-d", dic[: -len(".dic")], "-s"],
        input="\n".join(words) + "\n",
        capture_output=True,
        text=True,
        encoding="utf-8",
        check=True,
        env=dict(os.environ, LC_ALL="C.UTF-8"),
    ).stdout
    stems = {}
    for line in out.split("\n"):
        p = line.split()
        if len(p) == 2:
            stems.setdefault(p[0], set()).add(p[1])
    return stems
