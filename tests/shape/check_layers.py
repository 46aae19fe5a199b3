#!/usr/bin/env python3
"""Fails on any #include "..." in the layered trees that points up a layer.

    check_layers.py ROOT LAYERS

ROOT is the repository, LAYERS the table (layers.txt). Every C++ file of the table's trees is
read; each quoted include is placed in its tree and folder and checked against the including
file's. A wrong include is printed as  file:line: include "x" reaches folder up from folder ...
and the exit code is 1; a file or an include in a folder the table does not know fails too, so
a new folder is ranked before it is used.
"""
import argparse
import os
import re
import sys
from dataclasses import dataclass, field

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".cpp", ".h", ".hpp", ".cc")


class TableError(Exception):
    pass


@dataclass
class Tree:
    name: str
    uses: set = field(default_factory=set)
    ranks: dict = field(default_factory=dict)


def read_table(path):
    trees = {}
    tree = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            header = re.fullmatch(r"\[(\S+)\](?:\s+uses\s+(.+))?", line)
            if header:
                tree = Tree(header.group(1), set((header.group(2) or "").split()))
                trees[tree.name] = tree
                continue
            parts = line.split()
            if tree is None or len(parts) != 2 or not parts[1].isdigit():
                raise TableError(f"{path}:{number}: expected '[tree] uses ...' or 'folder rank', got {line!r}")
            tree.ranks[parts[0]] = int(parts[1])
    for t in trees.values():
        unknown = t.uses - trees.keys()
        if unknown:
            raise TableError(f"{path}: [{t.name}] uses {', '.join(sorted(unknown))}, which has no section")
    return trees


def place(relpath):
    """(tree, folder) of a path relative to the root: engine/io/web/x.h -> (engine, io)."""
    parts = relpath.split("/")
    if len(parts) < 2:
        return None, None
    return parts[0], parts[1] if len(parts) > 2 else "."


def show(tree, folder):
    return tree if folder == "." else f"{tree}/{folder}"


def check_include(trees, source, target):
    """The complaint about `source` (a path) including `target` (a path), or None."""
    src_tree, src_folder = place(source)
    dst_tree, dst_folder = place(target)
    if dst_tree not in trees:
        return None  # outside the layered trees (a system or third-party header in quotes)
    src, dst = show(src_tree, src_folder), show(dst_tree, dst_folder)
    if dst_folder not in trees[dst_tree].ranks:
        return f"reaches {dst}, which {dst_tree} has no rank for"
    if src_tree != dst_tree:
        if dst_tree in trees[src_tree].uses:
            return None
        return f"reaches {dst} from {src}, but {src_tree} never uses {dst_tree}"
    if src_folder == dst_folder:
        return None
    ranks = trees[src_tree].ranks
    if ranks[dst_folder] > ranks[src_folder]:
        return f"reaches {dst} (rank {ranks[dst_folder]}) up from {src} (rank {ranks[src_folder]})"
    if ranks[dst_folder] == ranks[src_folder]:
        return f"reaches {dst} beside {src} (both rank {ranks[src_folder]}): same-rank folders stay apart"
    return None


def resolve(root, trees, source, name):
    """A quoted include as a root-relative path: from the root (engine/core/log.h) or, failing
    that, beside the including file."""
    if name.split("/")[0] in trees or os.path.exists(os.path.join(root, name)):
        return name
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return name


def sources(root, trees):
    for name in sorted(trees):
        for folder, dirs, files in os.walk(os.path.join(root, name)):
            dirs.sort()
            for f in sorted(files):
                if f.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")


def check(root, trees):
    problems = []
    for source in sources(root, trees):
        tree, folder = place(source)
        if folder not in trees[tree].ranks:
            problems.append(f"{source}: sits in {show(tree, folder)}, which {tree} has no rank for")
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                complaint = check_include(trees, source, resolve(root, trees, source, m.group(1)))
                if complaint:
                    problems.append(f'{source}:{number}: include "{m.group(1)}" {complaint}')
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("root", help="the repository")
    parser.add_argument("table", help="the layers (layers.txt)")
    args = parser.parse_args(argv[1:])
    root, table = args.root, args.table
    try:
        trees = read_table(table)
    except (OSError, TableError) as e:
        print(e, file=sys.stderr)
        return 2
    problems = check(root, trees)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers of {table}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
