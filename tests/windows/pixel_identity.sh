#!/usr/bin/env bash
# The same scripted game with a fixed seed on the Qt front end (hc-pixel-reference, drawn headless) and on
# the Windows front end (pixel-play.exe under Wine, read back from its windows) leaves the same code, the
# same guesses and byte-identical board images and victory picture.
# At SCALE 2 the Qt side draws as on a screen scaled by 2 and the Windows side runs with the prefix's
# screen at 192 dpi (set for this run only: the test runs alone), both with the @2x pictures.
# Usage: pixel_identity.sh REFERENCE WINE_RUN PIXEL_PLAY RUNTIME_DIR SEED [SCALE]
set -euo pipefail
reference="$1" wine_run="$2" play="$3" runtime="$4" seed="$5" scale="${6:-1}"
work="$(mktemp -d)"
dpi() { "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
trap 'rm -rf "$work"; [ "$scale" = 1 ] || dpi 96' EXIT
mkdir -p "$work/qt" "$work/win"
QT_SCALE_FACTOR="$scale" "$reference" "$runtime" "$work/qt" "$seed"
[ "$scale" = 1 ] || dpi $((96 * scale))
"$wine_run" "$play" "Z:$runtime" "Z:$work/win" "$seed"
status=0
# The pictures' sizes and the script: the same game was played.
if ! diff <(grep -v '"effect"' "$work/qt/script.json") <(grep -v '"effect"' "$work/win/script.json"); then
  echo "the two front ends played different games or made pictures of different sizes" >&2
  status=1
fi
for picture in hidden history entry victory; do
  if cmp -s "$work/qt/$picture.rgb" "$work/win/$picture.rgb"; then
    echo "$picture: identical ($(stat -c %s "$work/qt/$picture.rgb") bytes)"
  else
    echo "$picture: differs: $(cmp -l "$work/qt/$picture.rgb" "$work/win/$picture.rgb" 2>/dev/null | wc -l) bytes" >&2
    status=1
  fi
done
exit $status
