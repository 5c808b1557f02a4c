#!/usr/bin/env python3
"""Holds src/ to the layer table: every #include of every file is checked.

The table lives in docs/architecture.md (two markdown tables: "| rank | folders | ..." and
"| backend | headers | module |"). A folder may include its own files and those of folders
of a lower rank; folders of one rank may not include each other. A backend header may be
included only inside its platform module. Known exceptions sit in an allow-list file, one
"FILE -> INCLUDE  # reason" a line; an entry that no longer matches an include fails too, so
the list only shrinks.

usage: check_layers.py [--root DIR] [--table FILE] [--allow FILE]
Exit 0 when every include keeps to the table, 1 naming each file and line that does not,
2 when the table or the allow-list cannot be read.
"""

import argparse
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def table_rows(text, first_header):
    """The rows (lists of cells) of the markdown table whose first header cell is first_header."""
    rows, inside = [], False
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip('|').split('|')] if '|' in line else None
        if cells is None:
            inside = False
            continue
        if not inside:
            inside = cells[0].strip('` ').lower() == first_header
            continue
        if set(''.join(cells)) <= set('-: '):
            continue
        rows.append([c.strip() for c in cells])
    return rows


def names(cell):
    return [n.strip().strip('`') for n in cell.split(',') if n.strip()]


def read_table(path):
    text = open(path, encoding='utf-8').read()
    ranks = {}
    for row in table_rows(text, 'rank'):
        for folder in names(row[1]):
            ranks[folder.rstrip('/')] = int(row[0])
    backends = []
    for row in table_rows(text, 'backend'):
        for header in names(row[1]):
            backends.append((header, [m.rstrip('/') for m in names(row[2])]))
    if not ranks:
        raise ValueError(f'{path}: no "| rank | folders |" table')
    return ranks, backends


def read_allow(path):
    allow = {}
    if not path or not os.path.exists(path):
        return allow
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        entry, _, reason = line.partition('#')
        if not entry.strip():
            continue
        if '->' not in entry or not reason.strip():
            raise ValueError(f'{path}:{number}: want "FILE -> INCLUDE  # reason"')
        source, include = (part.strip() for part in entry.split('->', 1))
        allow[(source, include)] = number
    return allow


def folder_of(rel, ranks):
    """The table's folder that holds rel (the longest matching prefix), or None."""
    best = None
    for folder in ranks:
        if rel == folder or rel.startswith(folder + '/'):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def backend_of(include, backends):
    """The (pattern, modules) whose header pattern (a shell glob) matches include, or None."""
    for pattern, modules in backends:
        if fnmatch.fnmatchcase(include, pattern):
            return pattern, modules
    return None


def check(root, ranks, backends, allow):
    src = os.path.join(root, 'src')
    faults, used = [], set()
    for directory, subdirs, files in os.walk(src):
        subdirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(directory, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            here = folder_of(rel, ranks)
            with open(path, encoding='utf-8', errors='replace') as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                include = m.group(2)
                fault = None
                backend = backend_of(include, backends)
                if backend and m.group(1) == '<' and not any(rel.startswith(module + '/') for module in backend[1]):
                    fault = f'backend header <{include}> outside {", ".join(backend[1])}'
                elif m.group(1) == '"':
                    target = include
                    if not os.path.exists(os.path.join(src, include)):
                        local = os.path.normpath(os.path.join(directory, include))
                        if not os.path.exists(local):
                            continue
                        target = os.path.relpath(local, src).replace(os.sep, '/')
                    there = folder_of(target, ranks)
                    if here is None:
                        fault = f'{rel} is in no folder of the layer table'
                    elif there is None:
                        fault = f'{target} is in no folder of the layer table'
                    elif there != here and ranks[there] >= ranks[here]:
                        kind = 'a folder of the same rank' if ranks[there] == ranks[here] \
                            else 'a higher folder'
                        fault = (f'{here} (rank {ranks[here]}) includes {there} '
                                 f'(rank {ranks[there]}), {kind}')
                if fault is None:
                    continue
                key = ('src/' + rel, include)
                if key in allow:
                    used.add(key)
                    continue
                faults.append(f'src/{rel}:{number}: #include {include}: {fault}')
    for key, number in sorted(allow.items(), key=lambda kv: kv[1]):
        if key not in used:
            faults.append(f'allow-list line {number}: {key[0]} -> {key[1]} no longer needed: '
                          'remove it')
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--table')
    parser.add_argument('--allow')
    args = parser.parse_args()
    table = args.table or os.path.join(args.root, 'docs', 'architecture.md')
    allow_path = args.allow or os.path.join(args.root, 'scripts', 'layers_allow.txt')
    try:
        ranks, backends = read_table(table)
        allow = read_allow(allow_path)
    except (OSError, ValueError) as e:
        print(f'check_layers: {e}', file=sys.stderr)
        return 2
    faults = check(args.root, ranks, backends, allow)
    for fault in faults:
        print(fault)
    if faults:
        print(f'check_layers: {len(faults)} include(s) against the layer table in {table}')
        return 1
    print(f'check_layers: every include keeps to the layer table ({len(allow)} allowed)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
