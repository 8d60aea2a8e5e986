#!/usr/bin/env bash
# scripts/deps with the system's tools stood in for: which packages it asks apt-get for, and the one line it
# stops with where it cannot go on. Nothing is installed. Usage: deps_test.sh CASE   (a case below)
set -euo pipefail
deps="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/deps"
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
  *) echo "no case $case_"; exit 2 ;;
esac
echo "ok: $case_"
