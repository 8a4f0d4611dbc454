#!/usr/bin/env python3
"""Writes the linker script that lays out together the program's code that
runs, from profiles of real runs.

    code-order.py OUTPUT.ld --programs NAME... --profiles OUT... --objects LIB.a...

Each profile is a callgrind output written with --demangle=no; of its
functions, those of an object file whose name ends in one of the programs'
names are taken, in the order of the profiles and, within one, in the order
callgrind lists them. The objects (the program's static libraries and object
files, compiled with -ffunction-sections) tell which input section holds each
function: a section of its own (.text.<name>), or the .text of an object
compiled without function sections (an archive member of a library built
elsewhere), which is placed whole. scripts/code-order.sh runs the profiles.
"""

import argparse
import os
import re
import subprocess
import sys

# Sections the default linker script already groups on their own.
GROUPED = {".text", ".text.startup", ".text.unlikely", ".text.hot", ".text.exit"}


def symbol_sections(objects):
    """Function name -> input section descriptions holding it."""
    found = {}
    for path in objects:
        archive = os.path.basename(path) if path.endswith(".a") else None
        member = None if archive else os.path.basename(path)
        listing = subprocess.run(["objdump", "-t", path], capture_output=True, text=True, check=True).stdout
        for line in listing.splitlines():
            header = re.match(r"^(\S+):\s+file format", line)
            if header:
                member = os.path.basename(header.group(1))
                continue
            # address, flags, section, size, name
            fields = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(\S+)$", line)
            if not fields or "F" not in fields.group(1):
                continue
            section, name = fields.group(2), fields.group(3)
            if section.startswith(".text.") and section not in GROUPED:
                description = "*(%s)" % section
            elif section == ".text" and archive:
                description = "*%s:%s(.text)" % (archive, member)
            else:
                continue
            found.setdefault(name, [])
            if description not in found[name]:
                found[name].append(description)
    return found


def executed_functions(profile, programs):
    """The functions of the programs' own object that ran, in listed order."""
    objects, functions, names = {}, {}, []
    current = None
    for line in open(profile, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        entry = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line)
        if not entry:
            continue
        kind, number, text = entry.groups()
        table = objects if kind.endswith("ob") else functions
        if text:
            table[number] = text
        if kind == "ob":
            current = objects.get(number, "")
        elif kind == "fn" and any(current.endswith("/" + program) for program in programs):
            names.append(re.sub(r"'\d+$", "", functions[number]))
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--programs", nargs="+", required=True)
    parser.add_argument("--profiles", nargs="+", required=True)
    parser.add_argument("--objects", nargs="+", required=True)
    arguments = parser.parse_args()

    sections = symbol_sections(arguments.objects)
    placed, order, unknown = set(), [], set()
    for profile in arguments.profiles:
        for name in executed_functions(profile, arguments.programs):
            if name not in sections:
                unknown.add(name)
                continue
            for description in sections[name]:
                if description not in placed:
                    placed.add(description)
                    order.append(description)

    if not order:
        sys.exit("no profiled function was found in the objects: %s is left as it was" % arguments.output)
    with open(arguments.output, "w") as out:
        out.write(
            "/* The program's code that its start-up, an open of a script, Save As PDF\n"
            "   and the main window's first showing run, laid out together at the start\n"
            "   of its code, so that those runs map few pages of the program's code.\n"
            "   Written by scripts/code-order.sh from profiles of those runs; a function\n"
            "   not listed here (new since, or renamed) is placed with the rest as\n"
            "   before, and a name that no longer exists matches nothing.\n"
            "   The output section stays .text, with the default script's rules for the\n"
            "   rest after the list (the default's own .text is then left empty and\n"
            "   dropped): valgrind, among others, takes a program's functions from its\n"
            "   .text alone. */\n"
            "SECTIONS\n{\n  .text :\n  {\n")
        for description in order:
            out.write("    %s\n" % description)
        out.write(
            "    *(.text.unlikely .text.*_unlikely .text.unlikely.*)\n"
            "    *(.text.exit .text.exit.*)\n"
            "    *(.text.startup .text.startup.*)\n"
            "    *(.text.hot .text.hot.*)\n"
            "    *(SORT(.text.sorted.*))\n"
            "    *(.text .stub .text.* .gnu.linkonce.t.*)\n"
            "    *(.gnu.warning)\n"
            "  }\n}\nINSERT BEFORE .text;\n")
    print("%d sections laid out; %d profiled functions not found in the objects%s" %
          (len(order), len(unknown), "".join("\n  " + name for name in sorted(unknown))), file=sys.stderr)


if __name__ == "__main__":
    main()
