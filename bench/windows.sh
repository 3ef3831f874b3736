#!/usr/bin/env bash
# The Windows edition's figures under Wine: the time from start to a mapped
# window, in interleaved rounds beside the Linux edition when that is built,
# then how evenly a 50 ms timer ticks in the real message loop
# (bench/win32/timer_probe.cpp). Prints the figures and judges none of them.
#
#   bench/windows.sh [--short]    --short: few rounds and ticks (for CI)
#
# Build first: scripts/build-windows.sh --all. ROFO_WIN32_BUILD names the
# Windows build folder (default build-win32), ROFO the Linux edition to
# compare with (default build/rofo; left out when missing).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${ROFO_WIN32_BUILD:-$top/build-win32}
linux=${ROFO:-$top/build/rofo}
source "$top/tests/win32/e2e/lib.sh"

if [ "${1:-}" = --short ]; then
  rounds=2 ticks=20
else
  rounds=9 ticks=200
fi
for exe in "$build/rofo.exe" "$build/bench/win32/rofo_timer_probe.exe"; do
  [ -f "$exe" ] || fail "missing $exe (scripts/build-windows.sh --all)"
done
bash "$top/scripts/install-packages.sh" gcc libx11-dev
e2e_start

# The map-time helper of the Linux benchmarks: a program's start to the
# MapNotify of its first top-level window.
cc -O2 -o "$work/mapwatch" "$top/bench/mapwatch.c" -lX11 || fail "could not build mapwatch"

names=(wine)
declare -A command=([wine]="wine $build/rofo.exe")
if [ -x "$linux" ]; then
  names+=(linux)
  command[linux]=$linux
fi

# Starts program $1 through mapwatch, records the milliseconds to its window
# and closes it again.
start_up() {
  map_launch "$work/mapwatch" "$work/map" "$work/$1.log" ${command[$1]} \
    || fail "$1 did not map a window: $(tail -n3 "$work/$1.log")"
  echo "$map_ms" >>"$work/$1.times"
  kill "$pid" 2>/dev/null || true
  wait "$watch_pid" 2>/dev/null || true
  # Until the window is gone, the next program's map could be taken for it.
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "目指せ" >/dev/null 2>&1 || break
    sleep 0.05
  done
}

# The first start under a new Wine server loads its libraries from disk:
# measured warm, as a player's second start is.
start_up wine
rm -f "$work/wine.times"
for _ in $(seq "$rounds"); do
  for name in "${names[@]}"; do start_up "$name"; done
done

summary() {
  sort -n "$1" | awk '{v[NR] = $1} END {printf "median %.0f ms (%.0f-%.0f, %d runs)", v[int((NR + 1) / 2)], v[1], v[NR], NR}'
}
echo "start-up to a mapped window, warm:"
for name in "${names[@]}"; do
  printf '  %-6s %s\n' "$name" "$(summary "$work/$name.times")"
done

echo "rise timer at 50 ms in the message loop under Wine:"
wine "$build/bench/win32/rofo_timer_probe.exe" "$ticks" 50 | sed 's/^/  /'
