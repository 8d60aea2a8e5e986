#!/usr/bin/env python3
"""Writes the site's service worker from its template: the site's files to keep, and a version made from their
names and contents, so that a build that changes any of them has a new version and so a new cache. The file
is written only when it changes, so that an unchanged build leaves the browsers' caches alone.

Usage: offline.py sw.js.in SITE_DIR FILE...   (writes SITE_DIR/sw.js)
"""
import hashlib
import json
import os
import sys


def worker(template, site, files):
    digest = hashlib.sha256()
    for name in files:
        if "/" in name or name.startswith(".") or name == "sw.js":
            sys.exit(f"offline.py: {name!r} is not a file of the site's own folder to keep")
        try:
            with open(os.path.join(site, name), "rb") as f:
                content = f.read()
        except OSError as error:
            sys.exit(f"offline.py: the site has no {name}: {error}")
        digest.update(name.encode() + b"\0" + len(content).to_bytes(8, "little") + content)
    return template.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as f:
        text = worker(f.read(), argv[2], argv[3:])
    out = os.path.join(argv[2], "sw.js")
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv)
