#!/usr/bin/env python3
"""Writes the site's service worker from its template: the site's files to keep, each with the SHA-256 of its
bytes, and a version made from all of them, so that a build that changes any file has a new version and so a
new cache, and the worker keeps only bytes of its own build. The build's mark (a name a person reads: a
version, a date) goes into the page too. Files are written only when they change, so that an unchanged
build leaves the browsers' caches alone.

Usage: offline.py sw.js.in SITE_DIR MARK FILE... [--dense FILE...]   (writes SITE_DIR/sw.js, and MARK into
                                                                   SITE_DIR/index.html)
       offline.py --restamp SITE_DIR MARK                           (the same site under another mark: the
                                                                   next build, without building it again;
                                                                   its changed files compressed anew)
The files after --dense are kept only on a screen that draws with them (the pictures at twice the pixels).
"""
import hashlib
import json
import os
import re
import sys

# The one line of sw.js that the build writes, and the page's mark.
kBuildLine = re.compile(r"^const kBuild = .*;$", re.M)
kMarkTag = re.compile(r'<meta name="hc-build" content="[^"]*">')


def fail(text):
    sys.exit(f"offline.py: {text}")


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".part", path)


def mark_page(site, mark):
    if not re.fullmatch(r"[\w.+~-]{1,64}", mark):
        fail(f"the mark {mark!r} is not letters, digits and . + ~ - _")
    path = os.path.join(site, "index.html")
    with open(path, encoding="utf-8") as f:
        page = f.read()
    if not kMarkTag.search(page):
        fail("index.html has no <meta name=\"hc-build\"> for the build's mark")
    write_if_changed(path, kMarkTag.sub(f'<meta name="hc-build" content="{mark}">', page))


def digests(site, names):
    out = {}
    for name in names:
        parts = name.split("/")
        if name == "sw.js" or any(p in ("", ".", "..") or p.startswith(".") for p in parts):
            fail(f"{name!r} is not a file of the site to keep")
        try:
            with open(os.path.join(site, *parts), "rb") as f:
                out[name] = hashlib.sha256(f.read()).hexdigest()
        except OSError as error:
            fail(f"the site has no {name}: {error}")
    return out


def build_line(site, mark, files, dense):
    build = {"mark": mark, "files": digests(site, files), "dense": digests(site, dense)}
    version = hashlib.sha256(json.dumps(build, sort_keys=True).encode()).hexdigest()[:16]
    return "const kBuild = " + json.dumps({"version": version, **build}, ensure_ascii=True) + ";"


def write(template_path, site, mark, files, dense):
    mark_page(site, mark)
    with open(template_path, encoding="utf-8") as f:
        template = f.read()
    if not kBuildLine.search(template):
        fail("the template has no line 'const kBuild = ...;'")
    line = build_line(site, mark, files, dense)
    write_if_changed(os.path.join(site, "sw.js"), kBuildLine.sub(lambda _: line, template))


def restamp(site, mark):
    path = os.path.join(site, "sw.js")
    with open(path, encoding="utf-8") as f:
        worker = f.read()
    found = kBuildLine.search(worker)
    if not found:
        fail("sw.js has no line 'const kBuild = ...;'")
    old = json.loads(found.group(0)[len("const kBuild = "):-1])
    mark_page(site, mark)
    line = build_line(site, mark, list(old["files"]), list(old["dense"]))
    write_if_changed(path, kBuildLine.sub(lambda _: line, worker))
    # The compressed copies of the two files that changed.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from precompress import precompress
    precompress(site)


def main(argv):
    if len(argv) == 4 and argv[1] == "--restamp":
        return restamp(argv[2], argv[3])
    if len(argv) < 5:
        sys.exit(__doc__)
    names = argv[4:]
    files, dense = (names[:names.index("--dense")], names[names.index("--dense") + 1:]) \
        if "--dense" in names else (names, [])
    write(argv[1], argv[2], argv[3], files, dense)


if __name__ == "__main__":
    main(sys.argv)
