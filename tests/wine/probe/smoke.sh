#!/usr/bin/env bash
# Smoke test of the Windows tool chain on Linux: libjpeg cross-built from
# Debian's source, GoogleTest from source, a window program and unit tests
# built by MinGW-w64, all run under Wine with a private X server.
#   tests/wine/probe/smoke.sh [BUILD_DIR]    (build-wine-probe/ by default)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
build=${1:-$top/build-wine-probe}
deps=$top/build-deps/windows

fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$top/scripts/install-packages.sh" cmake make googletest binutils-mingw-w64-x86-64

"$top/scripts/deps/build-libjpeg.sh" windows "$deps"

log=$(mktemp)
if ! { cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
         -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" -DCMAKE_FIND_ROOT_PATH="$deps" &&
       cmake --build "$build" -j2; } >"$log" 2>&1; then
  cat "$log"
  rm -f "$log"
  fail "the probe does not build"
fi
rm -f "$log"

# Everything the programs need is linked in: no MinGW runtime DLL to ship.
imports=$(x86_64-w64-mingw32-objdump -p "$build/timer_probe.exe" "$build/probe_tests.exe" |
  awk '/DLL Name:/ { print $3 }' | sort -u | tr '\n' ' ')
if grep -qiE 'stdc\+\+|gcc_s|winpthread' <<<"$imports"; then
  fail "the programs need MinGW's DLLs: $imports"
fi
echo "imports: $imports"

# shellcheck source=../lib.sh
. "$here/../lib.sh"
started=$(date +%s.%N)
wine_start
echo "fresh Wine prefix and X server: $(awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { printf "%.1f", to - from }') s"

ctest --test-dir "$build" --output-on-failure

# The window's loop under Wine: ticks on time, timer messages, the UI font.
out=$wine_dir/probe.txt
wine_run "$build/timer_probe.exe" "$out" || fail "timer_probe exited with $?: $(cat "$out" 2>/dev/null)"
field() { awk -v key="$1" '$1 == key { print $2 }' "$out"; }
[ "$(field ticks)" = 200 ] || fail "not 200 ticks: $(cat "$out")"
# The median: one stall of a busy machine moves the mean (seen: 2 s once).
awk -v median="$(field median_ms)" 'BEGIN { exit !(median > 45 && median < 55) }' ||
  fail "median interval $(field median_ms) ms instead of 50"
[ "$(field wm_timer)" -ge 150 ] || fail "only $(field wm_timer) WM_TIMER messages in 10 s"
[ "$(field dpi)" = 96 ] || fail "DPI $(field dpi) instead of 96"
[ "$(grep -c ' -> IPAPGothic$' "$out")" = 2 ] || fail "the UI font does not map to IPAPGothic: $(grep '^font' "$out")"
echo "timer ($(field timer)): mean $(field mean_ms) ms, median $(field median_ms) ms, p99 |deviation| $(field p99_deviation_ms) ms," \
  "max $(field max_deviation_ms) ms; WM_TIMER $(field wm_timer); fonts -> IPAPGothic"

wine_set_dpi 192
wine_run "$build/timer_probe.exe" "$out" 5 || fail "timer_probe exited with $? at 192 DPI"
[ "$(field dpi)" = 192 ] || fail "DPI $(field dpi) instead of 192"
echo "DPI: 96 by default, 192 after wine_set_dpi 192"
