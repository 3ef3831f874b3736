#!/usr/bin/env bash
# Closing the window the way a player does (Alt+F4, the system menu's close)
# ends the message loop and the process with status 0, also during a game.
source "$(dirname "$0")/lib.sh"

e2e_start
start_game wine "$ROFO"
win=$(wait_window "目指せ") || fail "no window appeared: $(cat "$work/game.err")"
sleep 0.3
click_at "$win" 464 88   # スタート
sleep 0.5
click_at "$win" 600 20   # on the form, so the window has the keyboard
xdotool key alt+F4
wait_exit
[ "$exit_status" = 0 ] || fail "closing the window ended the game with status $exit_status"
xdotool search --name "目指せ" >/dev/null 2>&1 && fail "the window is still there"
echo "Alt+F4 during a game: status 0"
