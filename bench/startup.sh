#!/usr/bin/env bash
# Measures the game's start-up under Xvfb: exec to splash mapped, exec to main window mapped, the CPU time
# until then, and memory two seconds later, as medians of ten runs; then the same for a bare Qt 6 window
# (bench/bare_window.cpp) beside it, and, where valgrind is installed, the instructions each executes until
# its window is mapped (callgrind). Not a test; run it by hand after scripts/build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
runs="${1:-10}"
cd "$root/resources/runtime"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  bench="$1/bench/startup-bench"; game="$1/bin/huecracker"; bare="$1/bench/bare-window"; runs="$2"
  echo "== the game"
  "$bench" "$game" "$runs" | tail -1
  echo "== a bare Qt 6 window"
  "$bench" "$bare" "$runs" | tail -1
  if command -v valgrind >/dev/null && command -v callgrind_control >/dev/null; then
    g=$("$bench" --instructions "$game" | grep -o "[0-9.]* M")
    b=$("$bench" --instructions "$bare" | grep -o "[0-9.]* M")
    echo "instructions to the main window (callgrind): the game $g, a bare window $b, ratio" \
      "$(awk -v g="${g% M}" -v b="${b% M}" "BEGIN { printf \"%.2f\", g / b }")"
  else
    echo "valgrind is not installed: no instruction counts"
  fi
' bench "$build" "$runs"
