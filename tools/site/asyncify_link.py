#!/usr/bin/env python3
"""Runs the program's link and fails it where the list of the functions that wait names a function the
program does not have: Asyncify only warns of it, and the functions that wait through that one would be left
out. The link's output goes, so that the next build links again.

Usage: asyncify_link.py ASYNCIFY_LIST LINK_COMMAND...   (the build's launcher of the program's link)
"""
import os
import re
import sys
import subprocess

# What Asyncify says of a name of the list the program has no function of (binaryen words it either way).
STALE = re.compile(r"Asyncify onlylist contained a non-(?:existing function name|matching pattern): ?(.*)")


def outputs(command):
    """The files the link writes: its -o file and, beside a .js, the .wasm."""
    files = [command[i + 1] for i, word in enumerate(command[:-1]) if word == "-o"]
    return files + [f[:-3] + ".wasm" for f in files if f.endswith(".js")]


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    listing, command = argv[1], argv[2:]
    link = subprocess.run(command, stderr=subprocess.PIPE, text=True, errors="replace")
    sys.stderr.write(link.stderr)
    if link.returncode != 0:
        sys.exit(link.returncode)
    stale = [m.group(1).strip() for m in map(STALE.search, link.stderr.splitlines()) if m]
    if stale:
        for file in outputs(command):
            if os.path.exists(file):
                os.remove(file)
        names = "\n  ".join(name or "(a name the link did not print)" for name in stale)
        sys.exit(f"{listing} names functions the program does not have:\n  {names}\n"
                 "scripts/asyncify-list makes the list anew.")


if __name__ == "__main__":
    main(sys.argv)
