#!/usr/bin/env python3
"""Writes data/Names/Name Database.qmdat, the names database the program
ships, from the first-name lists of Debian's libtext-names-perl: the 1990
US Census lists of male and female first names (public domain), which the
package's module carries as text. See data/README.md.

    apt-get install libtext-names-perl
    python3 scripts/make-names-database.py [Names.pm] [output]

The file, big-endian: the index record (int32 104, then per letter A..Z the
offset of its first name, -1 for a letter without names), then every name
as an int32 length and its bytes, each combined by exclusive-or with 0x5A;
grouped by first letter, A first, alphabetical within a letter. The names
are kept as the Census gives them, in capitals.
"""

import re
import struct
import sys
from pathlib import Path

SCRAMBLE = 0x5A
INDEX_LENGTH = 104
FIRST_NAME = 4 + INDEX_LENGTH
LISTS = ("COMMON_MALE_FIRSTNAMES", "COMMON_FEMALE_FIRSTNAMES")


def census_names(module_text):
    names = set()
    for variable in LISTS:
        found = re.search(r"^\$" + variable + r" = <<ENDNAMES;\n(.*?)^ENDNAMES$", module_text, re.S | re.M)
        if not found:
            sys.exit(f"no list {variable} in the module")
        for line in found.group(1).splitlines():
            fields = line.split()
            if fields and re.fullmatch(r"[A-Z]+", fields[0]):
                names.add(fields[0])
    return sorted(names)


def database(names):
    offsets = [-1] * 26
    body = bytearray()
    for name in names:
        letter = ord(name[0]) - ord("A")
        if offsets[letter] == -1:
            offsets[letter] = FIRST_NAME + len(body)
        stored = bytes(b ^ SCRAMBLE for b in name.encode("cp1252"))
        body += struct.pack(">i", len(stored)) + stored
    return struct.pack(">i", INDEX_LENGTH) + struct.pack(">26i", *offsets) + bytes(body)


def main():
    module = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/perl5/Text/Names.pm")
    root = Path(__file__).resolve().parent.parent
    output = Path(sys.argv[2]) if len(sys.argv) > 2 else root / "data" / "Names" / "Name Database.qmdat"
    names = census_names(module.read_text(encoding="latin-1"))
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(database(names))
    print(f"{output}: {len(names)} names")


if __name__ == "__main__":
    main()
