#!/usr/bin/env bash
# The programs start on Windows 7 and 8.1: none of them imports a call those lack (the density calls of
# Windows 10, which the programs look up as they run). Reads the import tables with the toolchain's objdump.
# Usage: imports_test.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump="$1"
shift
newer='SetProcessDpiAwarenessContext|AdjustWindowRectExForDpi|SystemParametersInfoForDpi|GetDpiForSystem|GetDpiForWindow|UiaRaiseNotificationEvent|UiaHostProviderFromHwnd'
status=0
for program in "$@"; do
  imports="$("$objdump" -p "$program" | sed -n '/^The Import Tables/,/^The Export Tables\|^The Function Table\|^PE File Base Relocations/p')"
  grep -q 'DLL Name: USER32.dll' <<<"$imports" || { echo "$program: no import table read" >&2; status=1; continue; }
  if found="$(grep -Eow "$newer" <<<"$imports")"; then
    echo "$program imports what Windows 7 and 8.1 lack: $(tr '\n' ' ' <<<"$found")" >&2
    status=1
  fi
  if grep -q 'DLL Name: UIAutomationCore' <<<"$imports"; then
    echo "$program links UIAutomationCore.dll at load time" >&2
    status=1
  fi
done
exit "$status"
