#!/usr/bin/env python3
"""Fails when a command id is written as a number outside its one home.

    check-command-ids.py <root>

The command ids are the constants of constants/QMCommandIDs.h. In the
program's sources (the tests, benchmarks and fuzzers aside, whose fixtures
pin the numbers on purpose) a number that equals one of those ids is
reported: the code spells the name. Only the ids from 32768 up are looked
for; the few small ones (the element list's 101, the zoom box's 405, ...)
are too common as plain numbers to tell apart.
"""
import os
import re
import sys

HEADER = os.path.join("constants", "QMCommandIDs.h")
# Build folders (build, build-bench, build-sanitize, ...) are skipped by their prefix.
SKIP_TOP = {"tests", "bench", "fuzz", "docs", "data", "scripts"}
DEFINITION = re.compile(r"inline\s+constexpr\s+int32_t\s+(k\w+)\s*=\s*(\d+)\s*;")
NUMBER = re.compile(r"(?<![\w.'])(\d{5})(?![\w.'])")
# Strings, character literals and comments, which may name a number freely.
SKIPPED = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/', re.S)


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def main():
    if len(sys.argv) != 2:
        print("usage: check-command-ids.py <root>", file=sys.stderr)
        return 2
    root = sys.argv[1]
    header = os.path.join(root, HEADER)
    try:
        with open(header, encoding="utf-8") as f:
            definitions = DEFINITION.findall(f.read())
    except OSError as error:
        print(f"{header}: {error.strerror}", file=sys.stderr)
        return 2
    names = {}
    for name, value in definitions:
        names.setdefault(int(value), name)
    if not names:
        print(f"{header}: no command ids found", file=sys.stderr)
        return 2
    failed = False
    for top in sorted(os.listdir(root)):
        if top.startswith((".", "build")) or top in SKIP_TOP or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, file)
                rel = os.path.relpath(path, root)
                if rel == HEADER:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = SKIPPED.sub(blank, f.read())
                for m in NUMBER.finditer(text):
                    value = int(m.group(1))
                    if value >= 32768 and value in names:
                        line = text.count("\n", 0, m.start()) + 1
                        print(f"{rel}:{line}: {value} is QMCommandIDs::{names[value]}: spell the name")
                        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
