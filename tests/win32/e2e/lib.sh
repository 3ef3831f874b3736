# Shared steps of the Windows edition's end-to-end tests: a fresh Wine prefix
# and X server (tests/wine/lib.sh), the game's window, screenshots and real X
# input through xdotool.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../wine/lib.sh"
source "$here/../../xvfb.sh"   # the window helpers

fail() { echo "FAIL: $*" >&2; exit 1; }

e2e_need_packages() {
  bash "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/install-packages.sh" \
    xdotool imagemagick faketime python3-pil python3-numpy x11-utils
}

game_pid=""
work=""

# A prefix of our own, or the one the caller prepared (scripts/test-windows.sh
# shares one between the tests: WINEPREFIX and DISPLAY already set).
e2e_start() {
  e2e_need_packages
  if [ -n "${ROFO_WINE_SHARED:-}" ] && [ -f "${WINEPREFIX:-}/system.reg" ] && [ -n "${DISPLAY:-}" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/rofo-e2e.XXXXXX")
    trap 'e2e_cleanup' EXIT
    # Windows are found by name: one left by an earlier test would be taken
    # for this test's.
    if xdotool search --onlyvisible --name "目指せ|rofo" >/dev/null 2>&1; then
      fail "a window of an earlier test is still open on $DISPLAY"
    fi
  else
    wine_start || fail "Wine did not start"
    work=$wine_dir/e2e
    mkdir -p "$work"
    trap 'e2e_cleanup; wine_stop' EXIT
    e2e_prepare_prefix
  fi
}

# Makes the prefix ready for the tests: the Japanese message-box face a
# Japanese Windows has, and no prefix update when a test fakes the clock
# (the prefix's files would look out of date, and the update takes seconds).
e2e_prepare_prefix() {
  wine_load_reg '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS UI Gothic"="IPAPGothic"
"Tahoma"="IPAPGothic"' || fail "could not set the UI font"
  echo disable >"$WINEPREFIX/.update-timestamp"
}

e2e_cleanup() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  game_pid=""
  if [ -n "${ROFO_WINE_SHARED:-}" ] && [ -n "$work" ]; then
    rm -rf "$work"
  fi
}

# Clicks at client coordinates (layout pixels times $3 / 96 when a DPI is given).
click_at() {
  local origin scale=${4:-96}
  origin=$(window_origin "$1")
  xdotool mousemove $(( ${origin% *} + $2 * scale / 96 )) $(( ${origin#* } + $3 * scale / 96 )) click 1
}

check() { /usr/bin/python3 "$here/check.py" "$@"; }
shot() { /usr/bin/python3 "$here/../../e2e/shot.py" "$@"; }
