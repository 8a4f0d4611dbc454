#!/usr/bin/env python3
"""Writes the XML library's part of cmake/QMCodeOrder.ld: the members of the
static Xerces-C archive that run when a script is opened and printed, in the
order the link placed them.

    xerces-code-order.py PROFILE LINK_MAP PROGRAM > members.txt
    xerces-code-order.py --check ORDER_SCRIPT ARCHIVE

PROFILE is a callgrind profile of a process that opens and prints a script
(the cold child, `qp_cold_file_bench --pdf`, run under valgrind in a private
home), LINK_MAP the linker's map of the same executable (`-Wl,-Map=...`) and
PROGRAM the executable itself (for its symbols). A member is listed when any
function it defines ran. Which members run depends on the XML library's
version and on what the reader asks of it (its start, the DOM parse), not on
the program's own code, so the list stays right while the program changes;
`--check` (CTest's `build.code_order_members_exist`) fails when the archive
no longer has a listed member (another version of the library). Paste the
output between the markers of cmake/QMCodeOrder.ld."""

import bisect
import re
import subprocess
import sys


def executed_functions(profile, program_name):
    """Names of the functions of the program's own object that ran."""
    objects, functions, ran = {}, {}, set()
    current_object = None
    for line in open(profile, errors="replace"):
        for key, table in (("ob", objects), ("cob", objects), ("fn", functions), ("cfn", functions)):
            match = re.match(r"^%s=\((\d+)\)(?: (.*))?" % key, line)
            if match and match.group(2):
                table[match.group(1)] = match.group(2).strip()
        match = re.match(r"^ob=\((\d+)\)", line)
        if match:
            current_object = objects.get(match.group(1), "")
            continue
        match = re.match(r"^fn=\((\d+)\)", line)
        if match and current_object and current_object.endswith(program_name):
            ran.add(functions.get(match.group(1)))
    return ran


def check(order_script, archive):
    """Fails when the order names a member that the archive does not hold."""
    listed = re.findall(r"\*libxerces-c\.a:(\S+?)\(", open(order_script).read())
    held = set(subprocess.run(["ar", "t", archive], capture_output=True, text=True, check=True).stdout.split())
    missing = [member for member in listed if member not in held]
    if not listed or missing:
        print("%s: %s" % (order_script, "names no member of the XML library" if not listed else
                          "names members that %s does not hold (another version of the library? write the list "
                          "again with scripts/xerces-code-order.py): %s" % (archive, " ".join(missing))))
        return 1
    print("%d members listed, all in %s" % (len(listed), archive))
    return 0


def main():
    if sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2], sys.argv[3]))
    profile, link_map, program = sys.argv[1:4]
    ran = executed_functions(profile, program.rsplit("/", 1)[-1])
    addresses = []
    symbols = subprocess.run(["nm", "-C", "-S", "--defined-only", program], capture_output=True, text=True, check=True)
    for line in symbols.stdout.splitlines():
        parts = line.split(" ", 3)
        if len(parts) == 4 and parts[2] in "tTWw" and parts[3] in ran:
            addresses.append(int(parts[0], 16))
    # The archive members' input sections, in the order the link placed them.
    members = []
    for line in open(link_map):
        match = re.match(r"^ \.text\S*\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+\S*libxerces-c\.a\((\S+)\)", line)
        if match and int(match.group(2), 16):
            members.append((int(match.group(1), 16), int(match.group(2), 16), match.group(3)))
    members.sort()
    starts = [start for start, _, _ in members]
    hot = set()
    for address in addresses:
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < members[i][0] + members[i][1]:
            hot.add(members[i][2])
    written = []
    for _, _, member in members:
        if member in hot and member not in written:
            written.append(member)
            print("    *libxerces-c.a:%s(.text .text.*)" % member)


if __name__ == "__main__":
    main()
