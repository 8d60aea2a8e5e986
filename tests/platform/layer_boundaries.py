#!/usr/bin/env python3
"""Checks the window layer's boundaries in the sources and the build.

Usage: layer_boundaries.py CHECK SOURCE_DIR [BUILD_DIR]
  shared-includes   the shared layer (platform/*) includes only its own headers and the standard library's
  frontend-members  no front end (a folder of platform/ named in platform/frontends.txt) defines a member of a
                    shared class
  game-compile      no source of board/, levels/, victory/ or app/ (but the help viewer) is compiled with a
                    toolkit's include path (BUILD_DIR/compile_commands.json)
  frontend-list     every front end of platform/frontends.txt has its folder with its build, a configure
                    preset of its name that CMakePresets.json includes, a set scripts/deps knows and its
                    scripts; and no preset names a front end the list lacks
Prints what breaks a boundary and exits 1; prints "ok" and exits 0 otherwise.
"""
import json
import pathlib
import re
import sys

# The standard library's headers the shared layer may use: no toolkit's, no system's.
STANDARD = re.compile(r"^(?:c[a-z]+|[a-z_]+)$")
SYSTEM_ALLOWED = {"fcntl.h", "sys/stat.h", "unistd.h"}


def front_end_lines(src):
    """platform/frontends.txt's lines: [name, scripts/deps set, script...]."""
    lines = (src / "platform" / "frontends.txt").read_text(encoding="utf-8").splitlines()
    return [line.split() for line in lines if line.strip() and not line.startswith("#")]


def front_ends(src):
    """The front ends' names, as platform/frontends.txt lists them."""
    return [fields[0] for fields in front_end_lines(src)]


def shared_files(src):
    return sorted(p for p in (src / "platform").iterdir() if p.suffix in (".h", ".cpp"))


def check_shared_includes(src):
    bad = []
    own = {p.name for p in shared_files(src)}
    for path in shared_files(src):
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = re.match(r'\s*#\s*include\s*([<"])([^>"]+)[>"]', line)
            if not m:
                continue
            kind, name = m.groups()
            ok = name in own if kind == '"' else (STANDARD.match(name) or name in SYSTEM_ALLOWED)
            if not ok:
                bad.append(f"{path.relative_to(src)}:{n}: includes {name}")
    return bad


def check_frontend_members(src):
    classes = set()
    for path in shared_files(src):
        if path.suffix == ".h":
            classes |= set(re.findall(r"^\s*(?:class|struct)\s+(T[A-Z]\w*)\b(?!;)", path.read_text(encoding="utf-8"),
                                      re.M))
    definition = re.compile(r"^(?:[\w:<>,*& ]+?\s+)?(T[A-Z]\w*)::(~?\w+)\s*\(")
    bad = []
    # The headless front end, built in every build for the tests, keeps the same boundary.
    for front in front_ends(src) + ["headless"]:
        folder = src / "platform" / front
        if not folder.is_dir():
            bad.append(f"platform/frontends.txt: {front} has no folder platform/{front}")
            continue
        for path in sorted(folder.rglob("*.cpp")) + sorted(folder.rglob("*.h")):
            for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = definition.match(line)
                if m and m.group(1) in classes:
                    bad.append(f"{path.relative_to(src)}:{n}: defines {m.group(1)}::{m.group(2)}")
    return bad


def check_game_compile(src, build):
    commands = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    game = [src / d for d in ("board", "levels", "victory", "app")]
    viewer = src / "app" / "helpviewer"
    toolkit = re.compile(r"(?:^|[\s/])(?:qt6?|Qt\w+|QtWidgets|emscripten|windows\.h)(?:[\s/]|$)", re.I)
    bad, seen = [], 0
    for entry in commands:
        file = pathlib.Path(entry["file"]).resolve()
        if not any(file.is_relative_to(d) for d in game) or file.is_relative_to(viewer):
            continue
        seen += 1
        words = entry.get("arguments") or entry["command"].split()
        includes = [w for w in words if w.startswith(("-I", "-isystem"))] + \
                   [words[i + 1] for i, w in enumerate(words[:-1]) if w in ("-isystem", "-I")]
        for inc in includes:
            if toolkit.search(inc):
                bad.append(f"{file.relative_to(src)}: compiled with {inc}")
    if seen == 0:
        bad.append("no source of the game's folders in compile_commands.json")
    return bad


def check_frontend_list(src):
    bad = []
    presets = json.loads((src / "CMakePresets.json").read_text(encoding="utf-8"))
    included = presets.get("include", [])
    deps = (src / "scripts" / "deps").read_text(encoding="utf-8")
    names = front_ends(src)
    for fields in front_end_lines(src):
        if len(fields) < 3:
            bad.append(f"platform/frontends.txt: {' '.join(fields)}: a name, a set and a script at least")
            continue
        name, packages, scripts = fields[0], fields[1], fields[2:]
        folder = src / "platform" / name
        if not (folder / "CMakeLists.txt").is_file():
            bad.append(f"platform/frontends.txt: {name} has no platform/{name}/CMakeLists.txt")
        if not re.search(rf"^\s*(?:[\w|\s]*\|\s*)?{re.escape(packages)}\s*(?:\|[\w|\s]*)?\)", deps, re.M):
            bad.append(f"platform/frontends.txt: {name}'s set {packages} is not a set of scripts/deps")
        for script in scripts:
            path = src / script
            if not (path.is_file() and path.stat().st_mode & 0o111):
                bad.append(f"platform/frontends.txt: {name}'s {script} is not an executable script")
        file = f"platform/{name}/CMakePresets.json"
        if file not in included:
            bad.append(f"CMakePresets.json does not include {file}")
            continue
        own = json.loads((src / file).read_text(encoding="utf-8")).get("configurePresets", [])
        preset = next((p for p in own if p.get("name") == name), None)
        if not preset or preset.get("cacheVariables", {}).get("HC_FRONTEND") != name:
            bad.append(f"{file} has no configure preset {name} with HC_FRONTEND={name}")
    for file in included:
        parts = pathlib.PurePosixPath(file).parts
        if len(parts) != 3 or parts[0] != "platform" or parts[1] not in names:
            bad.append(f"CMakePresets.json includes {file}, of no front end of platform/frontends.txt")
    return bad


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    check, src = argv[1], pathlib.Path(argv[2]).resolve()
    if check == "shared-includes":
        bad = check_shared_includes(src)
    elif check == "frontend-members":
        bad = check_frontend_members(src)
    elif check == "frontend-list":
        bad = check_frontend_list(src)
    elif check == "game-compile":
        bad = check_game_compile(src, pathlib.Path(argv[3]).resolve())
    else:
        sys.exit(__doc__)
    print("\n".join(bad) if bad else "ok")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
