#!/usr/bin/env bash
# Plays the Windows edition with real X clicks and keys. The calendar is
# frozen from outside (the monotonic clock runs, so the timers keep time), so
# the first piece is the one the generator gives for that second; the Linux
# edition, when one is given in ROFO_LINUX (or built in build/rofo), shows
# the same piece for the same second.
source "$(dirname "$0")/lib.sh"

e2e_start
when='2026-12-11 12:00:00'
second=$(date -d "$when" +%s)
export FAKETIME_DONT_FAKE_MONOTONIC=1
start_game faketime -f "$when" wine "$ROFO"
win=$(wait_window "目指せ") || fail "no window appeared: $(cat "$work/game.err")"
sleep 0.5
read -r ox oy < <(window_origin "$win")

cells() { screenshot "$work/b.png"; check cells "$work/b.png" "$ox" "$oy" "$ROFO_RES"; }
# The piece as "ring-column letter-dx letter-dy letter-tile", rows aside: the
# piece rises between two screenshots.
piece() {
  cells | awk '{ for (i = 1; i <= NF; i++) if ($i != ".") print i - 1, NR - 1, $i }' | awk '
    $3 == "O" { rx = $1; ry = $2; next } { lx = $1; ly = $2; t = $3 }
    END { print rx, lx - rx, ly - ry, t }'
}
# Waits until the piece reads as pattern $1: on a loaded machine a key can
# take longer than a fixed pause to arrive. Sets `seen` to the last reading.
await_piece() {
  local _
  for _ in $(seq 30); do
    seen=$(piece)
    # shellcheck disable=SC2053  # $1 is a pattern
    [[ $seen == $1 ]] && return 0
    sleep 0.1
  done
  return 1
}

# The slowest speed, typed into its box: a row every 500 ms.
click_at "$win" 644 484
xdotool key ctrl+a type 50
xdotool key Tab
click_at "$win" 464 88   # スタート
sleep 0.2
screenshot "$work/first.png"
check first-piece "$work/first.png" "$ox" "$oy" "$ROFO_RES" "$second" || fail "the first piece is not the one for that second"

xdotool mousemove $(( ox + 600 )) $(( oy + 20 )) click 1   # the form keeps the keys
read -r x0 dx0 dy0 t0 < <(piece)
echo "piece: ring column $x0, letter $t0 at $dx0,$dy0"
xdotool key j
await_piece "$(( x0 - 1 )) $dx0 $dy0 $t0" || fail "j did not move the piece left: $x0 $dx0 $dy0 $t0 -> $seen"
xdotool key l l
await_piece "$(( x0 + 1 )) $dx0 $dy0 $t0" || fail "l l did not move the piece right: $x0 $dx0 $dy0 $t0 -> $seen"
xdotool key k
# A clockwise quarter turn: the letter goes round the ring and turns with it.
turned=$(( (${t0:1} % 4) + 1 ))
await_piece "* $(( -dy0 )) $dx0 ${t0:0:1}$turned" \
  || fail "k did not turn the piece: $dx0,$dy0 $t0 -> $seen"
echo "j, l and k move and turn the piece"

# A key the game does not know, and j at the left wall, change nothing.
before=$(piece)
xdotool key x
sleep 0.1
[ "$(piece)" = "$before" ] || fail "x changed the piece"
for _ in $(seq 12); do xdotool key j; done
# At the wall once two readings a moment apart agree.
wall=$(piece)
for _ in $(seq 20); do
  sleep 0.2
  [ "$(piece)" = "$wall" ] && break
  wall=$(piece)
done
xdotool key j
sleep 0.1
[ "$(piece)" = "$wall" ] || fail "j at the wall changed the piece: $wall -> $(piece)"
echo "refused keys change nothing: $wall"

click_at "$win" 764 488   # 終了
wait_exit
[ "$exit_status" = 0 ] || fail "quit ended the game with status $exit_status"
linux=${ROFO_LINUX:-}
[ -z "$linux" ] && [ -x "${ROFO_SOURCE:-}/build/rofo" ] && linux=$ROFO_SOURCE/build/rofo
if [ -n "$linux" ]; then
  # The Linux edition on the same X server, in the same frozen second.
  QT_QPA_PLATFORM=xcb faketime -f "$when" "$linux" >"$work/linux.err" 2>&1 &
  linux_pid=$!
  lwin=""
  for _ in $(seq 200); do
    lwin=$(xdotool search --onlyvisible --name "目指せ" 2>/dev/null | head -n1 || true)
    [ -n "$lwin" ] && break
    sleep 0.05
  done
  [ -n "$lwin" ] || fail "the Linux edition showed no window: $(cat "$work/linux.err")"
  xdotool windowmove --sync "$lwin" 1000 40
  sleep 0.5
  read -r lx ly < <(window_origin "$lwin")
  click_at "$lwin" 464 88
  sleep 0.2
  screenshot "$work/linux.png"
  # faketime runs the game as its child: end the game itself.
  kill "$(xdotool getwindowpid "$lwin")" "$linux_pid" 2>/dev/null || true
  wait "$linux_pid" 2>/dev/null || true
  check first-piece "$work/linux.png" "$lx" "$ly" "$ROFO_RES" "$second" || fail "the Linux edition's first piece differs"
  # Both boards, row by row (the pieces may have risen by different rows).
  win_piece=$(check cells "$work/first.png" "$ox" "$oy" "$ROFO_RES" | grep -v '^\( *\.\)*$' | tr -s ' ')
  linux_piece=$(check cells "$work/linux.png" "$lx" "$ly" "$ROFO_RES" | grep -v '^\( *\.\)*$' | tr -s ' ')
  [ "$win_piece" = "$linux_piece" ] || fail "the editions' first pieces differ:"$'\n'"$win_piece"$'\n--\n'"$linux_piece"
  echo "the Linux edition shows the same first piece, pixel for pixel"
fi

echo "play: ok"
