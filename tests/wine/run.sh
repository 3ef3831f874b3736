#!/usr/bin/env bash
# Runs a Windows program under Wine: the emulator of cmake/mingw-w64.cmake,
# so ctest and try_run go through it.
# After tests/wine/lib.sh's wine_start the program runs in that prefix;
# otherwise it gets a prefix and X server of its own, which costs 10-15 s.
set -euo pipefail

exe=$1
shift
# Wine needs the .exe that test commands written for Unix leave out.
if [ ! -e "$exe" ] && [ -e "$exe.exe" ]; then
  exe=$exe.exe
fi

if [ -n "${WINE_TEST_PREFIX:-}" ] && [ -f "$WINE_TEST_PREFIX/system.reg" ]; then
  WINEPREFIX=$WINE_TEST_PREFIX exec wine "$exe" "$@"
fi

# shellcheck source=lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
wine_start
status=0
wine_run "$exe" "$@" || status=$?
exit "$status"
