#!/usr/bin/env bash
# A 50 ms timer in the real message loop under Wine: the mean interval within
# 1 % over 200 ticks and the median tick within 2 ms of its time. The 99th
# percentile is reported, not judged: on a loaded machine a native Linux
# sleep misses by as much.
source "$(dirname "$0")/lib.sh"

e2e_start
out=$(wine "$ROFO_TESTS/rofo_timer_probe.exe" 200 50) || fail "the timer is off: $out"
echo "$out"
