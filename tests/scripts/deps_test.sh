#!/usr/bin/env bash
# scripts/deps with the system's tools stood in for: which packages it asks apt-get for, and the one line it
# stops with where it cannot go on. Nothing is installed. Usage: deps_test.sh CASE   (a case below)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
deps="$root/scripts/deps"
cmake="$(command -v cmake)"
case_="$1"
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
# Only these tools: nothing is installed (dpkg-query finds nothing), apt-get and sudo say what they were asked.
for tool in bash sort grep sed tail dirname cat awk; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
stub() { printf '#!/bin/bash\n%s\n' "$2" >"$bin/$1"; chmod +x "$bin/$1"; }
stub dpkg-query 'exit 1'
stub apt-get 'echo "apt-get $*" >>"$STUB_LOG"'
stub id '[ "$1" = -u ] && echo "${STUB_UID:-0}"'
stub node 'echo "${STUB_NODE:-18.20.4}"'
stub npm 'true'
sudo_stub() { stub sudo 'echo "sudo $1" >>"$STUB_LOG"; exec "$@"'; }
export STUB_LOG="$bin/log"
: >"$STUB_LOG"
run() { PATH="$bin" "$deps" "$@" 2>"$bin/err"; }
fail() { echo "FAILED: $*"; echo "stderr:"; cat "$bin/err"; echo "calls:"; cat "$STUB_LOG"; exit 1; }
one_line() { [ "$(wc -l <"$bin/err")" -eq 1 ] && grep -q "$1" "$bin/err" || fail "not one line naming '$1'"; }

case "$case_" in
  AllInstallsEverySet)
    run all || fail "exit status $?"
    for p in qt6-base-dev libgtest-dev emscripten lintian nsis; do
      grep -q "^apt-get .*install.* $p\( \|$\)" "$STUB_LOG" || fail "$p was not installed"
    done ;;
  NotRootWithSudoUsesIt)
    sudo_stub
    STUB_UID=1000 run play || fail "exit status $?"
    grep -q '^sudo apt-get' "$STUB_LOG" && grep -q '^apt-get .*install.* cmake' "$STUB_LOG" || fail "not through sudo" ;;
  NotRootWithoutSudoSaysWhatIsNeeded)
    if STUB_UID=1000 run play; then fail "went on"; fi
    one_line 'run it as root, or install sudo'
    ! grep -q apt-get "$STUB_LOG" || fail "apt-get was run" ;;
  NodeOlderThanThePinnedDriverIsRefused)
    if STUB_NODE=16.20.2 run web; then fail "went on"; fi
    one_line 'need Node.js 18 or newer; this is Node.js 16.20.2' ;;
  BrokenFrontEndListStopsWithOneLine)
    # A tree of its own for each row: the top CMakePresets.json's lines after its version, one front end
    # "a" with that frontend.txt (- for none; "b", where listed, has a sound one), the line that scripts/deps
    # (through scripts/frontends) stops with, and where the include list itself is broken, the one CMake's
    # reading of it (platform/frontends.cmake) stops with, else -.
    good='deps test\nscripts scripts/build'
    list='"include": [\n "platform/a/CMakePresets.json",\n "platform/b/CMakePresets.json"\n]'
    while IFS='|' read -r what presets a says cmake_says; do
      tree="$bin/tree"
      rm -rf "$tree" && mkdir -p "$tree/scripts" "$tree/platform/a" "$tree/platform/b"
      cp "$root/scripts/deps" "$root/scripts/frontends" "$tree/scripts/"
      cp "$root/platform/frontends.cmake" "$tree/platform/"
      printf '{\n"version": 6,\n%b\n}\n' "$presets" >"$tree/CMakePresets.json"
      [ "$a" = - ] || printf '%b\n' "$a" >"$tree/platform/a/frontend.txt"
      printf '%b\n' "$good" >"$tree/platform/b/frontend.txt"
      deps="$tree/scripts/deps"
      if run all; then fail "$what: went on"; fi
      one_line "$says"
      ! grep -q apt-get "$STUB_LOG" || fail "$what: apt-get was run"
      if [ "$cmake_says" != - ]; then
        if "$cmake" -P "$tree/platform/frontends.cmake" 2>"$bin/err"; then fail "$what: CMake went on"; fi
        grep -q "$cmake_says" "$bin/err" || fail "$what: CMake did not say '$cmake_says'"
      fi
    done <<EOF
no list|"version-only": 1|$good|has no list of front ends|has no list of front ends
two on a line|"include": ["platform/a/CMakePresets.json", "platform/b/CMakePresets.json"]|$good|has no list of front ends|-
not a front end|"include": [\n "platform/a/CMakePresets.json",\n "tools/CMakePresets.json"\n]|$good|CMakePresets.json:5: not one "platform/NAME/CMakePresets.json"|'tools/CMakePresets.json' is not
listed twice|"include": [\n "platform/a/CMakePresets.json",\n "platform/a/CMakePresets.json"\n]|$good|a is listed twice|a is listed twice
a folder without its file|$list|-|platform/a/frontend.txt is missing|-
no scripts|$list|deps test|platform/a/frontend.txt has no line 'scripts SCRIPT...'|-
a key misspelt|$list|deps test\nscript scripts/build|platform/a/frontend.txt:2: no key 'script'|-
two sets|$list|deps test web\nscripts scripts/build|platform/a/frontend.txt:1: 'deps SET', one set|-
EOF
    ;;
  *) echo "no case $case_"; exit 2 ;;
esac
echo "ok: $case_"
