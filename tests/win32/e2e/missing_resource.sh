#!/usr/bin/env bash
# Executables with a broken tile cannot start: an error box titled with the
# application title names the tile, no game window opens, and once the box
# is dismissed the process ends with status 1.
source "$(dirname "$0")/lib.sh"

e2e_start
expect_start_failure() {
  local exe=$1 message=$2 title box
  title=$(basename "$exe" .exe)
  title=${title,,}
  start_game wine "$exe"
  box=$(wait_window "^${title}\$") || fail "no error box for $exe: $(cat "$work/game.err")"
  [ "$(xdotool getwindowname "$box")" = "$title" ] || fail "the box is titled '$(xdotool getwindowname "$box")'"
  xdotool search --onlyvisible --name "目指せ" >/dev/null 2>&1 && fail "a game window opened from $exe"
  grep -qF "$message" "$work/game.err" || fail "the error of $exe does not say '$message': $(cat "$work/game.err")"
  sleep 0.3
  screenshot "$work/box.png"
  click_at "$box" 1 1
  xdotool key Return
  wait_exit
  [ "$exit_status" = 1 ] || fail "$exe ended with status $exit_status"
  echo "$title: error box '$message', status 1"
}

expect_start_failure "$ROFO_TESTS/rofo_without_BITMAPO.exe" "BitmapO リソースが見つかりません"
expect_start_failure "$ROFO_TESTS/rofo_cut_BITMAPR2.exe" "BitmapR2"
