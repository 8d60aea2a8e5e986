#!/usr/bin/env bash
# Measures the game's start-up under Xvfb: exec to splash mapped, exec to main window mapped, and memory
# two seconds later, as medians of ten runs. Not a test; run it by hand after scripts/build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cd "$root/resources/runtime"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/startup-bench" "$build/bin/huecracker" "${1:-10}"
