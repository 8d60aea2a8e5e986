#!/usr/bin/env python3
"""Checks the window layer's boundaries in the sources and the build.

Usage: layer_boundaries.py CHECK SOURCE_DIR [BUILD_DIR]
  shared-includes   the shared layer (platform/*) includes only its own headers and the standard library's
  frontend-members  no front end (a folder of platform/ that CMakePresets.json's include list names) defines a
                    member of a shared class
  game-compile      no source of board/, levels/, victory/ or app/ (but the help viewer) is compiled with a
                    toolkit's include path (BUILD_DIR/compile_commands.json)
  frontend-list     the front ends the scripts read (scripts/frontends) are those of CMakePresets.json's
                    include list, in its order; each has its build, a configure preset of its name, a set
                    scripts/deps knows and its scripts
Prints what breaks a boundary and exits 1; prints "ok" and exits 0 otherwise.
"""
import json
import os
import pathlib
import re
import subprocess
import sys

# The standard library's headers the shared layer may use: no toolkit's, no system's.
STANDARD = re.compile(r"^(?:c[a-z]+|[a-z_]+)$")
SYSTEM_ALLOWED = {"fcntl.h", "sys/stat.h", "unistd.h"}


def front_ends(src):
    """The front ends' names, as the top CMakePresets.json's include list gives them (as CMake reads it)."""
    included = json.loads((src / "CMakePresets.json").read_text(encoding="utf-8")).get("include", [])
    return [m.group(1) if (m := re.fullmatch(r"platform/([a-z0-9_]+)/CMakePresets\.json", f)) else f
            for f in included]


def script_front_ends(src):
    """scripts/frontends' lines, as the scripts read the list: [name, scripts/deps set, weight, script...]."""
    run = subprocess.run(["bash", str(src / "scripts" / "frontends")], capture_output=True, text=True,
                         env={**os.environ, "HC_SOURCE_DIR": str(src)})
    if run.returncode != 0:
        return None, run.stderr.strip() or f"scripts/frontends exited with {run.returncode}"
    return [line.split() for line in run.stdout.splitlines()], None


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
            bad.append(f"CMakePresets.json: {front} has no folder platform/{front}")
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
    names = front_ends(src)
    lines, error = script_front_ends(src)
    if error:
        return [error]
    bad = []
    if [fields[0] for fields in lines] != names:
        bad.append(f"scripts/frontends reads {[f[0] for f in lines]}, CMakePresets.json includes {names}")
    deps = (src / "scripts" / "deps").read_text(encoding="utf-8")
    for name, packages, _, *scripts in lines:
        file = f"platform/{name}/CMakePresets.json"
        if not (src / "platform" / name / "CMakeLists.txt").is_file():
            bad.append(f"{name} has no platform/{name}/CMakeLists.txt")
        if not re.search(rf"^sets\[{re.escape(packages)}\]=", deps, re.M):
            bad.append(f"platform/{name}/frontend.txt: the set {packages} is not a set of scripts/deps")
        for script in scripts:
            path = src / script
            if not (path.is_file() and path.stat().st_mode & 0o111):
                bad.append(f"platform/{name}/frontend.txt: {script} is not an executable script")
        if not (src / file).is_file():
            bad.append(f"CMakePresets.json includes {file}, which is not there")
            continue
        own = json.loads((src / file).read_text(encoding="utf-8")).get("configurePresets", [])
        preset = next((p for p in own if p.get("name") == name), None)
        if not preset or preset.get("cacheVariables", {}).get("HC_FRONTEND") != name:
            bad.append(f"{file} has no configure preset {name} with HC_FRONTEND={name}")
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
