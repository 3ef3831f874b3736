# Shared steps of the end-to-end tests: a private X server, the game's
# window, screenshots and real input events.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "(the X server had ended: $(tail -n 5 "$work/xvfb.log" 2>/dev/null))" >&2
  fi
  exit 1
}

# Starts Xvfb (screen size $1, 1280x1024 by default) and exports DISPLAY.
start_x() {
  start_xvfb "$work" "${1:-1280x1024}" || fail "Xvfb did not start"
}

# Clicks at client coordinates of the game window.
click_at() {
  local origin
  origin=$(window_origin "$1")
  xdotool mousemove $(( ${origin% *} + $2 )) $(( ${origin#* } + $3 )) click 1
}

# Runs an executable whose start-up must fail: an error box titled with its
# application title, no game window, stderr containing $2, status 1.
expect_start_failure() {
  local exe=$1 message=$2 name box
  name=$(basename "$exe")
  start_game "$exe"
  box=$(wait_window "^${name,,}$") || fail "no error box for $name: $(cat "$work/game.err")"
  xdotool search --onlyvisible --name "目指せ" >/dev/null 2>&1 && fail "a game window opened from $name"
  grep -qF "$message" "$work/game.err" || fail "the error of $name does not say '$message': $(cat "$work/game.err")"
  xdotool windowfocus --sync "$box" key Return
  wait_exit
  [ "$exit_status" = 1 ] || fail "$name ended with status $exit_status"
  echo "$name: error box, status 1"
}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shot() { /usr/bin/python3 "$here/shot.py" "$@"; }

# Starts the game on a frozen calendar (the same first piece every run, with
# room on both sides; the monotonic clock runs, so the timers keep time) and
# waits for its window: sets win, ox and oy. Arguments: any command to run
# it through (as_user), then the executable.
start_frozen_game() {
  start_game "${@:1:$#-1}" env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2026-12-11 12:00:00' "${@: -1}"
  win=$(wait_window "目指せ") || fail "no window appeared: $(cat "$work/game.err")"
  sleep 0.3
  read -r ox oy < <(window_origin "$win")
}

# The board of the window at ox, oy as text (shot.py board), and the moving
# piece's ring cell: "column row" of the lowest ring.
board() { screenshot "$work/b.png"; shot board "$work/b.png" "$ox" "$oy"; }
ring() { board | awk '{ i = index($0, "O"); if (i) { x = i - 1; y = NR - 1 } } END { print x, y }'; }
