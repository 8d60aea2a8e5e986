#!/usr/bin/env bash
# The installer by its pages in a plain Wine prefix (none of the fonts the other tests' prefix sets up), once
# with an English and once with a Japanese system language: it speaks the system's language, its finish
# page starts the game in the install folder, and the uninstall entry has the game's size. Screenshots of
# the first and the last page of each language go to SCREENSHOTS (installer-LANG-license.png, -finish.png),
# to be looked at: the Japanese text must be drawn, not boxes. Needs an X display; sends keys to it.
# Usage: installer_languages_test.sh SETUP PREFIX SCREENSHOTS
set -euo pipefail
setup="$1" prefix="$2" screenshots="$3"
fail() { echo "installer languages test: $*" >&2; exit 1; }

rm -rf "$prefix"
mkdir -p "$screenshots"
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
wineboot -i >/dev/null 2>&1
wineserver -w
folder="$prefix/drive_c/Program Files/HueCracker"

# Waits up to 30 s for the command to succeed, checking every fifth of a second.
until_true() {
  local end=$((SECONDS + 30))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}
# The installer's window, of the installer's class and with its caption in the language expected (NSIS
# ends it with a space). xdotool's own search matches no name outside ASCII: the names are compared here.
installer() {
  local w
  for w in $(xdotool search --onlyvisible --classname 'setup\.exe$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$caption " ] && { echo "$w"; return; }
  done
}
found() { [ -n "$(installer)" ]; }
# The window's picture, once two pictures a fifth of a second apart are the same and differ from $1 (the
# page before): the page is drawn.
settled_shot() {
  local before="$1" out="$2" last="" now end=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$end" ]; do
    now="$(import -window "$(installer)" png:- 2>/dev/null | md5sum)" || now=""
    if [ -n "$now" ] && [ "$now" = "$last" ] && [ "$now" != "$before" ]; then
      import -window "$(installer)" "$out"
      echo "$now"
      return 0
    fi
    last="$now"
    sleep 0.2
  done
  return 1
}
game_window() { xdotool search --onlyvisible --name '^HueCracker$' 2>/dev/null | head -1; }
game_up() { [ -n "$(game_window)" ]; }

# The game's windows shown, as "ID TITLE" lines.
game_windows() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^huecracker\.exe$' 2>/dev/null); do
    echo "$w $(xdotool getwindowname "$w" 2>/dev/null)"
  done
}
shown_titled() { game_windows | grep -q " $1\$"; }
# A menu of the game is open: a window of the game without a name.
menu_open() { game_windows | grep -q '^[0-9]* $'; }
# The windows a taskbar shows: those Wine does not mark as skipped by it. Exactly the application window.
taskbar_is_one_button() {
  local buttons
  buttons="$(game_windows | while read -r w title; do
    xprop -id "$w" _NET_WM_STATE | grep -q SKIP_TASKBAR || echo "$title"
  done)"
  [ "$buttons" = "ＨｕｅＣｒａｃｋｅｒ" ] || fail "with $1 open the taskbar shows: ${buttons//$'\n'/, }"
}

for language in en ja; do
  case "$language" in
  en) locale=en_US.UTF-8 caption="HueCracker Setup" ;;
  ja) locale=ja_JP.UTF-8 caption="HueCracker セットアップ" ;;
  esac
  LANG="$locale" LC_ALL="$locale" wine "$setup" &
  until_true found || fail "no installer window captioned \"$caption\" for $locale"
  xdotool windowactivate --sync "$(installer)" 2>/dev/null || xdotool windowfocus --sync "$(installer)"
  page="$(settled_shot "" "$screenshots/installer-$language-license.png")" || fail "the licence page was not drawn"
  # I Agree, then Install: the files go in and the finish page comes up.
  xdotool key Return
  page="$(settled_shot "$page" "$screenshots/installer-$language-folder.png")" || fail "no folder page"
  xdotool key Return
  until_true test -f "$folder/uninstall.exe" || fail "nothing installed for $locale"
  page="$(settled_shot "$page" "$screenshots/installer-$language-finish.png")" || fail "no finish page"
  # Finish, with "start the game now" ticked: the game comes up, in its folder.
  xdotool key Return
  until_true game_up || fail "the finish page did not start the game"
  # The process behind the window (Wine names it on the window), not any game on the machine.
  pid="$(xdotool getwindowpid "$(game_window)" 2>/dev/null || true)"
  [ -n "$pid" ] || fail "no process of the game"
  cwd="$(readlink "/proc/$pid/cwd")"
  [ "$cwd" = "$(cd "$folder" && pwd -P)" ] || fail "the game runs in $cwd"
  if [ "$language" = en ]; then
    # One taskbar button, the application window's, with the main window, the About box and the level
    # window open: Wine marks every other window of the game as one the taskbar skips.
    taskbar_is_one_button "the main window"
    xdotool windowfocus --sync "$(game_window)" 2>/dev/null || true
    # The menus are the program's own here (this prefix's menu font has no Japanese): Alt+I, V opens About.
    xdotool key alt+i
    until_true menu_open || fail "Alt+I opened no menu"
    xdotool key v
    until_true shown_titled 'About HueCracker' || fail "Alt+I, V opened no About box"
    import -window root "$screenshots/installer-en-game-about.png"
    taskbar_is_one_button "the About box"
  fi
  wineserver -k
  wineserver -w
  grep -q '"EstimatedSize"=dword:0000[0-9a-f]\{4\}' "$prefix/system.reg" ||
    fail "no EstimatedSize of the game's order of size in the uninstall entry"
  grep -q '"EstimatedSize"=dword:00000000' "$prefix/system.reg" && fail "an EstimatedSize of nothing"
  rm -rf "$folder"
done
echo "installer languages test: English and Japanese pages, the game started from the finish page"
