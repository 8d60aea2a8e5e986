#!/bin/sh
# Runs a command as a client of a Weston of its own on the headless backend (no screen, no input), with
# Qt's Wayland platform; Weston is stopped after. Usage: under_weston.sh COMMAND...
runtime=$(mktemp -d "${TMPDIR:-/tmp}/hc-weston.XXXXXXXX") || exit 1
chmod 0700 "$runtime"
socket=hc-wayland-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --log="$runtime/weston.log" >/dev/null 2>&1 &
compositor=$!
# The compositor takes clients once its socket is there.
i=0
while [ ! -S "$runtime/$socket" ]; do
  i=$((i + 1))
  if [ "$i" -gt 100 ] || ! kill -0 "$compositor" 2>/dev/null; then
    echo "weston did not start:" >&2
    cat "$runtime/weston.log" >&2
    kill "$compositor" 2>/dev/null
    rm -rf "$runtime"
    exit 1
  fi
  sleep 0.1
done
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
status=$?
kill "$compositor"
wait "$compositor" 2>/dev/null
[ "$status" -eq 0 ] || { echo "weston's log:" >&2; tail -n 20 "$runtime/weston.log" >&2; }
rm -rf "$runtime"
exit $status
