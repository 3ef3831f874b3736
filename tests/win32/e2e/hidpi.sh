#!/usr/bin/env bash
# At 200 % (Wine's LogPixels 192) the window and its layout are twice the
# size, and the pictures are scaled by whole pixels: every picture pixel is
# a uniform 2 x 2 block, with no smoothing between pixels.
source "$(dirname "$0")/lib.sh"

# A prefix of its own: the DPI setting stays with the prefix.
ROFO_WINE_SHARED=""
e2e_start
wine_set_dpi 192 || fail "could not set the DPI"
start_game wine "$ROFO"
win=$(wait_window "目指せ") || fail "no window appeared: $(cat "$work/game.err")"
# Twice 843 x 562 at twice (150, 110) reaches past the screen's bottom edge.
xdotool windowmove --sync "$win" 0 0
sleep 0.8
read -r ox oy < <(window_origin "$win")
read -r width height < <(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
echo "client area at 192 DPI: ${width}x${height}"
(( width >= 2 * 816 && height >= 2 * 505 )) || fail "the window is not scaled to 200 %"
screenshot "$work/hidpi.png"
check blocks "$work/hidpi.png" "$ox" "$oy" 25 24 360 480 2 || fail "the board is not drawn in 2 x 2 blocks"
check blocks "$work/hidpi.png" "$ox" "$oy" 408 125 400 299 2 || fail "the title picture is not drawn in 2 x 2 blocks"
check title "$work/hidpi.png" "$ox" "$oy" "$ROFO_RES" 2 || fail "the title picture at 200 % is not JPEG1"
shot instructions <(convert "$work/hidpi.png" -crop "$(( 2 * 835 ))x$(( 2 * 528 ))+$ox+$oy" +repage -sample 50% png:-) 0 0 \
  || fail "the board at 200 % is not the instruction screen"

click_at "$win" 464 88 192   # スタート, at its scaled place
sleep 0.6
screenshot "$work/game.png"
check blocks "$work/game.png" "$ox" "$oy" 25 24 360 480 2 || fail "the board in a game is not drawn in 2 x 2 blocks"
check cells "$work/game.png" "$ox" "$oy" "$ROFO_RES" 2 | grep -q O || fail "no piece on the board at 200 %"
click_at "$win" 764 488 192   # 終了
wait_exit
[ "$exit_status" = 0 ] || fail "quit ended the game with status $exit_status"
echo "200 %: ok"
