# Wine for the Windows build's tests: a throw-away prefix, a private X server
# and a Japanese UI font. Source it, then:
#   wine_start            # exports WINEPREFIX, DISPLAY and Wine's settings
#   wine_set_dpi 192      # optional, before starting the program under test
#   wine_run prog.exe ARGS...   # its exit status
#   wine_stop             # also run on EXIT
# wine_start replaces the EXIT, INT and TERM traps of the sourcing shell.

wine_dir=""
wine_xvfb_pid=""
wine_tmp=""

wine_fail() { echo "wine: $*" >&2; return 1; }

# Installs what these functions use; quiet when it is all there.
wine_need_packages() {
  bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/install-packages.sh" wine wine64 xvfb x11-utils fonts-ipafont-gothic
}

# Loads registry keys and values, given in UTF-8 as in a .reg file, into the
# prefix. The file is UTF-16 with a byte-order mark: regedit reads any other
# in the ANSI code page, which garbles the Japanese names.
wine_load_reg() {
  local reg="$wine_dir/load.reg"
  { printf '\xff\xfe'; printf 'Windows Registry Editor Version 5.00\r\n\r\n%s\r\n' "$1" | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
  wine regedit /S "$(winepath -w "$reg")" </dev/null >>"$wine_dir/wine.log" 2>&1 ||
    wine_fail "regedit could not load $1: $(cat "$wine_dir/wine.log")"
}

wine_start() {
  wine_need_packages || return 1
  wine_tmp=${TMPDIR:-/tmp}
  wine_dir=$(mktemp -d "$wine_tmp/wine-test.XXXXXX")
  trap wine_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  export WINEPREFIX="$wine_dir/prefix" WINEARCH=win64 WINEDEBUG=-all
  # For tests/wine/run.sh, which ctest starts: run there, not in ~/.wine.
  export WINE_TEST_PREFIX="$WINEPREFIX"
  # No dialogs offering to download Mono and Gecko, and no menu entries or
  # file associations written to the desktop of the machine.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset WAYLAND_DISPLAY

  # A private X server with a free display number, 24-bit like a desktop.
  local display_file="$wine_dir/display" display="" _
  exec {wine_display_fd}>"$display_file"
  Xvfb -displayfd "$wine_display_fd" -screen 0 1920x1080x24 -nolisten tcp >"$wine_dir/xvfb.log" 2>&1 &
  wine_xvfb_pid=$!
  exec {wine_display_fd}>&-
  for _ in $(seq 200); do
    display=$(head -n1 "$display_file" 2>/dev/null || true)
    [ -n "$display" ] && xdpyinfo -display ":$display" >/dev/null 2>&1 && break
    display=""
    kill -0 "$wine_xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$display" ] || wine_fail "Xvfb did not answer: $(cat "$wine_dir/xvfb.log")" || return 1
  export DISPLAY=":$display"

  wineboot -i >"$wine_dir/wineboot.log" 2>&1 || wine_fail "wineboot failed: $(cat "$wine_dir/wineboot.log")" || return 1

  # Let the set-up's server and its processes end: a windowed program that
  # joins a server whose desktop came up without a display gets no timer
  # messages, or no window at all.
  wineserver -w
  # A new server stays up until wine_stop, and so do Wine's service and
  # desktop processes that the next program starts: later programs start in
  # 0.03 s instead of 0.3-1.5 s. That next program is regedit, not one under
  # test: those processes keep its standard error open, and ctest would wait
  # for the end of that pipe (gtest_discover_tests then times out).
  wineserver -p

  # With no Windows fonts, the Japanese UI face would map by locale to a font
  # without Latin letters: point both of its names at IPA P Gothic.
  wine_load_reg '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"' || return 1
}

# Sets the DPI that programs started afterwards see (96 by default). Wine 8
# reads HKCU\Control Panel\Desktop first and falls back on the hardware
# profile's key, where winecfg of older Wine versions wrote it: both are set.
wine_set_dpi() {
  local dpi
  dpi=$(printf 'dword:%08x' "$1")
  wine_load_reg "[HKEY_CURRENT_USER\\Control Panel\\Desktop]
\"LogPixels\"=$dpi

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
\"LogPixels\"=$dpi"
}

# Runs a Windows program in the prefix and returns its exit status.
wine_run() {
  local status=0
  wine "$@" || status=$?
  return "$status"
}

wine_stop() {
  local server_dir=""
  if [ -n "$wine_dir" ]; then
    # Debian's Wine keeps the server's socket in $TMPDIR/wine-XXXXXX, named
    # in the prefix, and leaves it behind.
    [ -f "$wine_dir/prefix/wineserver" ] && server_dir=$(cat "$wine_dir/prefix/wineserver")
    WINEPREFIX="$wine_dir/prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$wine_dir/prefix" wineserver -w 2>/dev/null || true
  fi
  case $server_dir in
    wine-??????) rm -rf "${wine_tmp:?}/$server_dir" ;;
  esac
  if [ -n "$wine_xvfb_pid" ]; then
    kill "$wine_xvfb_pid" 2>/dev/null || true
    wait "$wine_xvfb_pid" 2>/dev/null || true
  fi
  [ -n "$wine_dir" ] && rm -rf "$wine_dir"
  wine_dir=""
  wine_xvfb_pid=""
}
