# A private X server for scripts that show real windows: sourced by the
# end-to-end tests and the benchmarks.
#
#   start_xvfb WORK_DIR [WIDTHxHEIGHT]
# starts Xvfb on a display number it picks itself, waits until a client can
# talk to it, exports DISPLAY and sets xvfb_pid. The caller kills xvfb_pid.

start_xvfb() {
  local work=$1 size=${2:-1280x1024}
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 200); do
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -n1 "$work/display")"
      # Ready once a client can talk to it.
      xdpyinfo >/dev/null 2>&1 && break
    fi
    sleep 0.05
  done
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; return 1; }
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}
