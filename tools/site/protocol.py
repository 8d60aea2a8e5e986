#!/usr/bin/env python3
"""Writes the page's protocol.js from protocol.h: the lists the program and the page share, as frozen objects,
and the whole protocol as one text that the page compares with the program's at start.

Usage: protocol.py protocol.h protocol.js
"""
import re
import sys

# The script's name of each list of protocol.h.
NAMES = {
    "ELEMENT_KINDS": "Kind", "PROPERTIES": "Prop", "COMMANDS": "Command", "EVENTS": "Ev",
    "KEY_CODES": "KeyCode", "MODIFIERS": "Modifier", "BORDERS": "Border", "FRAMES": "Frame",
    "METRICS": "Metric", "BEVEL_CUTS": "BevelCut", "BOX_KINDS": "BoxKind",
}


def lists(header):
    """The X-lists of the header in order: (list, [(name, number text)])."""
    found = []
    lines = iter(header.splitlines())
    for line in lines:
        m = re.match(r"#define HC_([A-Z_]+)\(X\)(.*)", line)
        if not m:
            continue
        body = m.group(2)
        while body.rstrip().endswith("\\"):
            body = body.rstrip()[:-1] + next(lines)
        found.append((m.group(1), re.findall(r"X\((\w+), (0x[0-9A-Fa-f]+|\d+)\)", body)))
    return found


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        found = lists(f.read())
    unknown = [name for name, _ in found if name not in NAMES]
    if unknown or len(found) != len(NAMES):
        what = unknown or "a list is missing"
        sys.exit(f"protocol.py: the lists of {argv[1]} and the script's names differ: {what}")
    out = ["// The messages between the program and the page, written by protocol.py from protocol.h.", ""]
    text = ""
    for name, entries in found:
        text += name + ":" + "".join(f"{n}={v}," for n, v in entries) + ";"
        fields = ", ".join(f"{n}: {int(v, 0)}" for n, v in entries)
        out.append(f"export const {NAMES[name]} = Object.freeze({{ {fields} }});")
    out += ["", "// The lists as one text, as the program's Protocol() gives it.",
            f"export const kProtocol = {text!r};", ""]
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv)
