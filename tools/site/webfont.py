#!/usr/bin/env python3
"""Cuts the Japanese face down to the characters the game and its help show, as the page's WOFF2 web font.

Usage: webfont.py FONT OUT TEXTFILE...   (every character of the text files, and all of printable ASCII)
"""
import sys

from fontTools import subset


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    font_path, out_path, sources = argv[1], argv[2], argv[3:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars.update(c for c in f.read() if ord(c) >= 0x20)
    options = subset.Options()
    options.flavor = "woff2"
    # Names and tables a browser does not need are left out; the licence stays in the name table.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    font = subset.load_font(font_path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    subset.save_font(font, out_path, options)


if __name__ == "__main__":
    main(sys.argv)
