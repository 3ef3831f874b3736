# A private X server for scripts that show real windows, and what they do
# with the game and its windows there: sourced by the end-to-end tests and
# the benchmarks (the sourcing script defines fail and $work).
#
#   start_xvfb WORK_DIR [WIDTHxHEIGHT] / stop_xvfb
# starts Xvfb on a display number it picks itself, waits until a client can
# talk to it, exports DISPLAY and sets xvfb_pid; stop_xvfb ends it.

start_xvfb() {
  local work=$1 size=${2:-1280x1024} display
  for _ in $(seq 20); do
    # A display number of its own, away from the low ones that servers
    # picking the first free number take (they write no lock file).
    display=$((300 + RANDOM % 600))
    [ -e "/tmp/.X$display-lock" ] && continue
    # -noreset: a server that resets when its last client leaves refuses the
    # next one for a moment, and tests start one program after another.
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 200); do
      # Ready once the lock file names this server (not a stale socket of the
      # same number) and a client can talk to it.
      if [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$display-lock")" = "$xvfb_pid" ] && xdpyinfo >/dev/null 2>&1; then
        unset WAYLAND_DISPLAY QT_QPA_PLATFORM
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break   # another server took the number
      sleep 0.05
    done
    stop_xvfb
  done
  echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  return 1
}

# Stops the server start_xvfb started and waits until it is gone, so the
# next test's server cannot meet its sockets still open.
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# Waits for a mapped window whose name contains $1 (while $game_pid lives)
# and prints its id.
wait_window() {
  local id="" _
  for _ in $(seq 400); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The window's client origin on the screen: "x y".
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

# Saves a screenshot of the whole screen as PNG.
screenshot() {
  import -display "$DISPLAY" -window root "$1"
}

# Runs the game (or the command given) in the background.
start_game() {
  "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

# Waits for the game to exit and sets exit_status. It runs in this shell,
# not in a command substitution: only the parent shell can wait for its child.
wait_exit() {
  local _
  exit_status=0
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not exit"
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# Starts a program through the map-time helper (bench/mapwatch.c, built at
# $1) in the background, its report in file $2 and its messages added to
# file $3, and waits for its first window to map. Sets watch_pid (the
# helper), and pid, win and map_ms from the report; returns 1 when nothing
# maps. The helper ends with the program.
map_launch() {
  local mapwatch=$1 report=$2 log=$3 _
  shift 3
  : >"$report"
  "$mapwatch" -t 30 "$@" >"$report" 2>>"$log" &
  watch_pid=$!
  for _ in $(seq 600); do
    [ -s "$report" ] && break
    kill -0 "$watch_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  read -r pid win map_ms <"$report"
}
