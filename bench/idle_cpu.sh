#!/usr/bin/env bash
# Measures the game's idle CPU use while the victory window stays hidden.
# Starts it under xvfb-run in resources/runtime, lets it settle for 2 s, then prints the share of one core it
# used over the next 10 s.
#
#   bench/idle_cpu.sh [path/to/huecracker]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-}
if [[ -z $game ]]; then
  for candidate in "$root/build/bin/huecracker"; do
    if [[ -x $candidate ]]; then game=$candidate; break; fi
  done
fi
if [[ -z $game || ! -x $game ]]; then
  echo "no game binary: build it, or give its path" >&2
  exit 1
fi
game=$(realpath "$game")

pidfile=$(mktemp)
trap 'rm -f "$pidfile"' EXIT
cd "$root/resources/runtime"
# xvfb-run runs a shell of its own, so the game's process id comes back through a file.
xvfb-run -a sh -c '"$1" & echo $! > "$2"; wait' sh "$game" "$pidfile" >/dev/null 2>&1 &
runner=$!
for _ in $(seq 100); do
  [[ -s $pidfile ]] && break
  sleep 0.1
done
pid=$(cat "$pidfile")

# utime + stime of all the process's threads, in clock ticks; the name field is cut off first, since it
# may hold spaces.
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
# The same at nanosecond resolution: time on the CPU summed over the threads.
cpu_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }

sleep 2
ticks0=$(cpu_ticks); ns0=$(cpu_ns); t0=$(date +%s.%N)
sleep 10
ticks1=$(cpu_ticks); ns1=$(cpu_ns); t1=$(date +%s.%N)

kill "$pid"
wait "$runner" 2>/dev/null || true

awk -v a="$ticks0" -v b="$ticks1" -v n0="$ns0" -v n1="$ns1" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" '
  BEGIN {
    wall = t1 - t0
    printf "idle over %.1f s: %.3f %% of one core (utime+stime, %d ticks of 1/%d s)\n", wall, 100 * (b - a) / hz / wall, b - a, hz
    printf "                  %.3f %% of one core (scheduler time of all threads)\n", 100 * (n1 - n0) / 1e9 / wall
  }'
