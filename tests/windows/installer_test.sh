#!/usr/bin/env bash
# The installer in a fresh Wine prefix: a silent install puts every file in place with a Start-menu shortcut
# and an uninstall entry; the shortcut starts the game with its folder as the current folder (the game finds
# its pictures there, so no error box comes up, and writes nothing into it); a silent uninstall leaves
# nothing behind. Only files and windows are checked: an installer's exit status says nothing (an x86
# installer on a 64-bit-only Wine installs nothing and still exits 0). Needs an X display.
# Usage: installer_test.sh SETUP STAGE PREFIX_SCRIPT PREFIX SCREENSHOTS
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
setup="$1" stage="$2" prefix_script="$3" prefix="$4" screenshots="$5"
fail() { echo "installer test: $*" >&2; exit 1; }

rm -rf "$prefix" "$prefix.lock"
"$prefix_script" "$prefix"
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Japanese file names need a UTF-8 locale under Wine, whatever the caller's (as in wine-run).
export LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT

wine "$setup" /S || true
wineserver -w
folder="$prefix/drive_c/Program Files/HueCracker"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/HueCracker"
for file in "$stage"/*; do
  cmp -s "$file" "$folder/$(basename "$file")" || fail "$(basename "$file") is not installed as built"
done
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu/HueCracker.lnk" ] || fail "no Start-menu shortcut"
grep -q 'Uninstall\\\\HueCracker' "$prefix/system.reg" || fail "no uninstall entry"
before="$(cd "$folder" && ls -A | sort)"

# The game from its shortcut: its main window comes up alone, with no error box, its current folder is the
# install folder, and a keyboard player wins with it (play_to_win.py beside this script).
wine start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\HueCracker\\HueCracker.lnk" || true
# The game's windows, by their class (the program's name), each with its caption.
windows() {
  for w in $(xdotool search --onlyvisible --classname '^huecracker\.exe$' 2>/dev/null); do
    echo "$w $(xdotool getwindowname "$w" 2>/dev/null)"
  done
}
main() { windows | sed -n 's/^\([0-9]*\) HueCracker$/\1/p' | head -1; }
window=""
for _ in $(seq 100); do
  window="$(main)"
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "the game's window did not come up"
# Past the splash, the main window is the game's only one.
# The application window, the game's taskbar button, has no size: it is no window on screen.
for _ in $(seq 150); do
  shown="$(windows | grep -v ' ＨｕｅＣｒａｃｋｅｒ$')"
  [ "$(wc -l <<<"$shown")" -eq 1 ] && break
  sleep 0.2
done
window="$(main)"
[ "$(wc -l <<<"$shown")" -eq 1 ] || fail "more windows of the game are shown than its main window: $shown"
# Wine keeps a program's current folder as its process's own.
# A game of another prefix (a test beside this one) has the same name: the one of this prefix counts.
pid=""
for p in $(pgrep -f 'Program Files.HueCracker.huecracker\.exe' || true); do
  if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then pid="$p"; break; fi
done
[ -n "$pid" ] || fail "no process of the game"
cwd="$(readlink "/proc/$pid/cwd")"
[ "$cwd" = "$(cd "$folder" && pwd -P)" ] || fail "the game runs in $cwd"
mkdir -p "$screenshots"
"$here/play_to_win.py" "$window" "$screenshots" || fail "no win"
[ -n "$(xdotool search --onlyvisible --classname '^huecracker-help\.exe$' 2>/dev/null || true)" ] ||
  fail "the help viewer did not come up"
# The help viewer opens in the middle of the screen, over the game: Escape closes it (that the game's end
# ends a viewer still open is windows.help.HelpViewerProcess.*). Then Ctrl+X from the main window ends the
# game.
help="$(xdotool search --onlyvisible --classname '^huecracker-help\.exe$' 2>/dev/null | head -1)"
xdotool mousemove --window "$help" 300 200 click 1
xdotool key Escape
for _ in $(seq 100); do
  [ -z "$(xdotool search --onlyvisible --classname '^huecracker-help\.exe$' 2>/dev/null || true)" ] && break
  sleep 0.2
done
xdotool mousemove --window "$(main)" 300 5 click 1
xdotool key ctrl+x
wineserver -w
after="$(cd "$folder" && ls -A | sort)"
[ "$before" = "$after" ] || fail "the game wrote into its folder"

wine "C:\\Program Files\\HueCracker\\uninstall.exe" /S || true
wineserver -w
[ ! -e "$folder" ] || fail "the install folder is still there: $(ls -A "$folder")"
[ ! -e "$menu" ] || fail "the Start-menu folder is still there"
! grep -q 'Uninstall\\\\HueCracker' "$prefix/system.reg" || fail "the uninstall entry is still there"
echo "installer test: installed, started from its shortcut, uninstalled"
