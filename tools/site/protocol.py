#!/usr/bin/env python3
"""Writes the page's protocol.js from protocol.h: the lists the program and the page share, as frozen objects,
and the whole protocol as one text that the page compares with the program's at start. Checks on the way
that the program's sources call only the desk's methods of the list, with their numbers of arguments, and
that the page calls only the program's exports of the list.

Usage: protocol.py protocol.h protocol.js [--program SOURCE...] [--page SCRIPT...]
       protocol.py --link protocol.h     prints the link options that export the lists' functions and methods
"""
import re
import sys

# The script's name of each list of protocol.h.
NAMES = {
    "DESK_CALLS": "DeskCall", "EXPORTS": "Export", "RUNTIME_METHODS": "RuntimeMethod",
    "ELEMENT_KINDS": "Kind", "PROPERTIES": "Prop", "COMMANDS": "Command", "EVENTS": "Ev",
    "KEY_CODES": "KeyCode", "MODIFIERS": "Modifier", "BORDERS": "Border", "FRAMES": "Frame",
    "METRICS": "Metric",
}
# The lists of names alone.
NAMES_ONLY = {"RUNTIME_METHODS"}


def lists(header):
    """The X-lists of the header in order: (list, [(name, number text or None)])."""
    found = []
    lines = iter(header.splitlines())
    for line in lines:
        m = re.match(r"#define HC_([A-Z_]+)\(X\)(.*)", line)
        if not m:
            continue
        body = m.group(2)
        while body.rstrip().endswith("\\"):
            body = body.rstrip()[:-1] + next(lines)
        entries = re.findall(r"X\((\w+)(?:, (0x[0-9A-Fa-f]+|\d+))?\)", body)
        found.append((m.group(1), [(n, v or None) for n, v in entries]))
    return found


def read_lists(path):
    with open(path, encoding="utf-8") as f:
        found = lists(f.read())
    unknown = [name for name, _ in found if name not in NAMES]
    if unknown or len(found) != len(NAMES):
        sys.exit(f"protocol.py: the lists of {path} and the script's names differ: {unknown or 'a list is missing'}")
    for name, entries in found:
        if any((v is None) != (name in NAMES_ONLY) for _, v in entries):
            sys.exit(f"protocol.py: {path}: HC_{name} mixes names with and without numbers")
    return found


def arguments(text, start):
    """The number of arguments of the call whose '(' is at text[start]."""
    depth, count, empty = 0, 1, True
    for i in range(start, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
            if depth == 1:
                continue
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return 0 if empty else count
        elif c == "," and depth == 1:
            count += 1
        if depth >= 1 and not c.isspace():
            empty = False
    raise ValueError("a call without its closing parenthesis")


def calls(paths, pattern):
    """Each call the files make by the pattern: (file:line, name, number of arguments or None)."""
    found = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in re.finditer(pattern, text):
            line = text.count("\n", 0, m.start()) + 1
            paren = m.end() - 1 if text[m.end() - 1] == "(" else None
            found.append((f"{path}:{line}", m.group(1), arguments(text, paren) if paren is not None else None))
    return found


def check(found, program, page):
    """What the program's calls of the desk and the page's calls of the program do that the lists do not say."""
    entries = dict(found)
    desk = {n: int(v, 0) for n, v in entries["DESK_CALLS"]}
    exports = {n: int(v, 0) for n, v in entries["EXPORTS"]}
    bad = []
    called = set()
    for where, name, count in calls(program, r"Module\.desk\.(\w+)\("):
        called.add(name)
        if name not in desk:
            bad.append(f"{where}: calls the desk's {name}, which HC_DESK_CALLS does not list")
        elif count != desk[name]:
            bad.append(f"{where}: calls the desk's {name} with {count} arguments, HC_DESK_CALLS says {desk[name]}")
    if program:
        bad += [f"HC_DESK_CALLS lists {name}, which the program never calls" for name in desk if name not in called]
    used = set()
    for where, name, count in calls(page, r"module\._(\w+)\(") + calls(page, r"ccall\('(\w+)'"):
        used.add(name)
        if name not in exports:
            bad.append(f"{where}: calls the program's {name}, which HC_EXPORTS does not list")
        elif count is not None and count != exports[name]:
            bad.append(f"{where}: calls the program's {name} with {count} arguments, HC_EXPORTS says {exports[name]}")
    if page:
        bad += [f"HC_EXPORTS lists {name}, which the page never calls" for name in exports if name not in used]
    return bad


def script(found):
    out = ["// The messages between the program and the page, written by protocol.py from protocol.h.", ""]
    text = ""
    for name, entries in found:
        if name in NAMES_ONLY:
            text += name + ":" + "".join(f"{n}," for n, _ in entries) + ";"
            names = ", ".join(repr(n) for n, _ in entries)
            out.append(f"export const {NAMES[name]} = Object.freeze([{names}]);")
        else:
            text += name + ":" + "".join(f"{n}={v}," for n, v in entries) + ";"
            fields = ", ".join(f"{n}: {int(v, 0)}" for n, v in entries)
            out.append(f"export const {NAMES[name]} = Object.freeze({{ {fields} }});")
    out += ["", "// The lists as one text, as the program's Protocol() gives it.",
            f"export const kProtocol = {text!r};", ""]
    return "\n".join(out)


def link_options(found):
    entries = dict(found)
    functions = ",".join(["_main"] + ["_" + n for n, _ in entries["EXPORTS"]])
    methods = ",".join(n for n, _ in entries["RUNTIME_METHODS"])
    return f"-sEXPORTED_FUNCTIONS=[{functions}];-sEXPORTED_RUNTIME_METHODS=[{methods}]"


def main(argv):
    if len(argv) == 3 and argv[1] == "--link":
        print(link_options(read_lists(argv[2])), end="")
        return
    if len(argv) < 3 or argv[1].startswith("--"):
        sys.exit(__doc__)
    found = read_lists(argv[1])
    program, page, files = [], [], None
    for arg in argv[3:]:
        if arg in ("--program", "--page"):
            files = program if arg == "--program" else page
        elif files is None:
            sys.exit(__doc__)
        else:
            files.append(arg)
    bad = check(found, program, page)
    if bad:
        sys.exit("protocol.py: the calls between the program and the page and protocol.h's lists differ:\n  " +
                 "\n  ".join(bad))
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(script(found))


if __name__ == "__main__":
    main(sys.argv)
