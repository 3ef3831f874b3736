#!/usr/bin/env bash
# Plays the real game with real clicks and keys, on a frozen calendar: every
# piece gets the same turn and direction.
source "$(dirname "$0")/lib.sh"

start_x
start_frozen_game "$ROFO"

click_at "$win" 464 88   # スタート
start=$(date +%s%N)
read -r x0 y0 < <(ring)
[ "$x0 $y0" = "6 14" ] || [ "$y0" = 13 ] || fail "the first piece is not at the spawn cell: $x0 $y0"$'\n'"$(board)"

sleep 1.6
read -r x1 y1 < <(ring)
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
risen=$(( y0 - y1 ))
expected=$(( elapsed / 350 ))
echo "after ${elapsed} ms the piece rose $risen rows (350 ms a row: $expected)"
# Never faster than the set speed; slower only by what a stalled machine
# costs (a whole missed period is dropped, not made up for).
(( risen * 2 >= expected && risen <= expected + 1 )) || fail "the piece does not rise at the set speed"

# Waits until the ring is in column $1: on a loaded machine a key can take
# longer than a fixed pause to arrive.
await_column() {
  local x _
  for _ in $(seq 30); do
    read -r x _ < <(ring)
    [ "$x" = "$1" ] && return 0
    sleep 0.1
  done
  echo "$x"
  return 1
}

xdotool windowfocus --sync "$win"
xdotool key j
seen=$(await_column $(( x1 - 1 ))) || fail "j did not move the piece left: $x1 -> $seen"
xdotool key l l
seen=$(await_column $(( x1 + 1 ))) || fail "l l did not move the piece right: $x1 -> $seen"
before=$(board)
xdotool key k
turned=""
for _ in $(seq 30); do
  [ "$before" != "$(board)" ] && { turned=yes; break; }
  sleep 0.1
done
[ -n "$turned" ] || fail "k did not turn the piece"
echo "j, l and k move and turn the piece"

# The fastest speed, typed into its box, then a game to its end.
click_at "$win" 644 484
xdotool key ctrl+a type 500
xdotool key Tab
click_at "$win" 464 88
ended=""
for _ in $(seq 120); do
  sleep 0.5
  screenshot "$work/e.png"
  label=$(shot labels "$work/e.png" "$ox" "$oy")
  if [ "$label" != none ]; then ended=$label; break; fi
done
[ -n "$ended" ] || fail "the game at speed 500 did not end within 60 s"
echo "the game at speed 500 ended: $ended"
first=$(board)
sleep 0.5
[ "$first" = "$(board)" ] || fail "the board still changes after the end"

click_at "$win" 764 488   # 終了
wait_exit
[ "$exit_status" = 0 ] || fail "quit ended the game with status $exit_status"
echo "play: ok"
