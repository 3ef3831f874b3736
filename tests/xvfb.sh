# A private X server for scripts that show real windows: sourced by the
# end-to-end tests and the benchmarks.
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
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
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
