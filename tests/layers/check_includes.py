#!/usr/bin/env python3
"""Checks who includes whom in src/.

Each folder of the sources (src/core/<part>, src/modules/<part>, src/ui/<part>,
src/print, src/cli) is a node; a quoted include from a file of one folder to a
header of another is an arrow. The check fails when:
  - a file of the core includes a header of a higher layer of the core, or
    anything outside the core;
  - a file of the core includes Qt;
  - the ui includes its own headers other than as "ui/<folder>/x.h";
  - two folders include each other, directly or round a circle.
Usage: check_includes.py SRC_DIR
"""
import os
import re
import sys

# The core's layers, lowest first; a file may include from its own layer or below.
CORE_LAYERS = [
    {"foundation", "codes"},
    {"store"},
    {"engine"},
    {"assets"},
    {"reports"},
    {"interchange", "backup", "mail", "printing", "demo"},
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
# A form's custom widget names its header as a quoted include would.
FORM_HEADER = re.compile(r'<header>()([^<]+)</header>')


def folder_of(src, path):
    """The node a file belongs to: core/store, ui/assets, modules/zip, print, cli."""
    rel = os.path.relpath(path, src).split(os.sep)
    if rel[0] in ("core", "ui", "modules") and len(rel) > 2:
        return rel[0] + "/" + rel[1]
    return rel[0]


def core_layer(node):
    part = node.split("/", 1)[1]
    for level, parts in enumerate(CORE_LAYERS):
        if part in parts:
            return level
    return None


def resolve(src, including, name):
    """The file a quoted include names, searched as the build searches."""
    here = os.path.dirname(including)
    node = folder_of(src, including)
    roots = [here, os.path.join(src, "core"), src, os.path.join(src, "print"),
             os.path.join(src, "modules")]
    if node.startswith("ui/"):
        # The ui's own folder stands in the search too, so that a ui header
        # named the old way is found and reported.
        roots = [here, src, os.path.join(src, "ui")] + roots[1:]
    for root in roots:
        candidate = os.path.normpath(os.path.join(root, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def find_cycle(arrows):
    """One circle of folders as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(arrows.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(arrows):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    src = os.path.abspath(sys.argv[1])
    problems = []
    arrows = {}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".ui")):
                continue
            path = os.path.join(root, name)
            node = folder_of(src, path)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            pattern = FORM_HEADER if name.endswith(".ui") else INCLUDE
            for kind, included in pattern.findall(text):
                where = os.path.relpath(path, src)
                if kind == "<":
                    if node.startswith("core/") and re.match(r"Q[A-Za-z]", included):
                        problems.append(f"{where}: the core includes Qt <{included}>")
                    continue
                target = resolve(src, path, included)
                if target is None:
                    continue  # generated (ui_*.h) or a system header in quotes
                to = folder_of(src, target)
                if node.startswith("ui/") and to.startswith("ui/") and \
                        not included.startswith("ui/"):
                    problems.append(f'{where}: include "{included}" as "ui/{os.path.relpath(target, os.path.join(src, "ui"))}"')
                if to == node:
                    continue
                arrows.setdefault(node, set()).add(to)
                if node.startswith("core/"):
                    if not to.startswith("core/"):
                        problems.append(f'{where}: the core includes "{included}" from {to}')
                    else:
                        mine, theirs = core_layer(node), core_layer(to)
                        if mine is None or theirs is None:
                            problems.append(f"{where}: {node if mine is None else to} has no layer")
                        elif theirs > mine:
                            problems.append(f'{where}: {node} includes "{included}" from the higher layer {to}')
    cycle = find_cycle(arrows)
    if cycle:
        problems.append("folders include each other: " + " -> ".join(cycle))
    for p in problems:
        print(p)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
