#!/bin/sh
# Runs a command on the X display of DISPLAY with openbox managing its windows, as a desktop would;
# openbox is stopped after. Usage: under_openbox.sh COMMAND...
openbox >/dev/null 2>&1 &
wm=$!
# The manager has taken the screen once the root window names it.
i=0
while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  [ "$i" -gt 100 ] && { echo "openbox did not start" >&2; kill "$wm"; exit 1; }
  sleep 0.1
done
"$@"
status=$?
kill "$wm"
wait "$wm" 2>/dev/null
exit $status
