#!/usr/bin/env python3
"""Fails when a source file includes a file of a higher role than its own.

Roles, folder defaults, name rules, per-file overrides and the system headers a role may not
include are read from src/layers.txt. A file
may include files of its own role or below, from any folder. Prints every offending include as
`file: includes target (role -> higher role)` and exits 1; exits 0 when none.

Usage: check_layers.py [SRC_DIR] [--list]   (--list prints every file with its role)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')


def read_table(path):
    roles, folders, suffixes, files, fixed, denied = [], {}, [], {}, set(), []
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            kind, *rest = line.split()
            if kind == 'role' and len(rest) == 1:
                roles.append(rest[0])
            elif kind == 'folder' and (len(rest) == 2 or (len(rest) == 3 and rest[2] == 'fixed')):
                folders[rest[0].rstrip('/')] = rest[1]
                if len(rest) == 3:
                    fixed.add(rest[0].rstrip('/'))
            elif kind == 'suffix' and len(rest) == 2:
                suffixes.append((rest[0], rest[1]))
            elif kind == 'deny' and len(rest) == 2:
                denied.append((rest[0], rest[1]))
            elif kind == 'file' and len(rest) == 2:
                files[rest[0]] = rest[1]
            else:
                sys.exit(f'{path}:{n}: cannot read "{line}"')
    rank = {r: i for i, r in enumerate(roles)}
    for what, role in list(folders.items()) + suffixes + list(files.items()) + [(p, r) for r, p in denied]:
        if role not in rank:
            sys.exit(f'{path}: unknown role "{role}" for {what}')
    # Longest suffix first, so "SceneSC" wins over "SC" when both are listed.
    suffixes.sort(key=lambda s: -len(s[0]))
    return rank, folders, suffixes, files, fixed, denied


def role_of(rel, folders, suffixes, files, fixed):
    """The role of a file (path relative to src/), or None when nothing assigns one."""
    stem = os.path.splitext(rel)[0]
    if rel in files:
        return files[rel]
    if stem in files:
        return files[stem]
    parts = rel.split('/')
    folder = None
    for i in range(len(parts) - 1, 0, -1):
        key = '/'.join(parts[:i])
        if key in folders:
            folder = key
            break
    if folder is None:
        return None
    # Name rules apply except in a folder marked fixed, whose files all take its role.
    if folder not in fixed:
        name = os.path.basename(stem)
        for suffix, role in suffixes:
            if name.endswith(suffix):
                return role
    return folders[folder]


def main(argv):
    args = [a for a in argv if not a.startswith('--')]
    src = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..', 'src'))
    rank, folders, suffixes, files, fixed, denied = read_table(os.path.join(src, 'layers.txt'))
    sources = []
    for d, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                sources.append(os.path.relpath(os.path.join(d, name), src))
    sources.sort()
    known = set(sources)
    problems = []
    for rel in sources:
        role = role_of(rel, folders, suffixes, files, fixed)
        if role is None:
            problems.append(f'{rel}: no role (add its folder or the file to src/layers.txt)')
            continue
        if '--list' in argv:
            print(f'{role:10} {rel}')
        with open(os.path.join(src, rel), encoding='utf-8') as f:
            for n, line in enumerate(f, 1):
                system = SYSTEM_INCLUDE.match(line)
                if system:
                    for drole, prefix in denied:
                        if drole == role and system.group(1).startswith(prefix):
                            problems.append(f'{rel}:{n}: includes <{system.group(1)}> ({role} files may not)')
                    continue
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                here = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                target = here if here in known else os.path.normpath(target)
                if target not in known:
                    continue
                trole = role_of(target, folders, suffixes, files, fixed)
                if trole is not None and rank[trole] > rank[role]:
                    problems.append(f'{rel}:{n}: includes {target} ({role} -> {trole})')
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} layering problem(s); see src/layers.txt', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
