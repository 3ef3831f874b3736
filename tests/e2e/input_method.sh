#!/usr/bin/env bash
# A Japanese desktop: fcitx5 with mozc, on in hiragana mode. A plain Qt line
# edit in the same session turns j into composition text; in the game's speed
# box j must still move the piece and leave no composition behind.
#
# mozc will not run as root, so the session (D-Bus, fcitx5 and the programs
# typed into) runs as the unprivileged user rofo-im, inside a PID namespace:
# mozc_server leaves its parent, and ending the namespace ends it too.
source "$(dirname "$0")/lib.sh"

user=rofo-im
[ "$(id -u)" = 0 ] || fail "run as root: the session runs as the user $user"
id -u "$user" >/dev/null 2>&1 || useradd -M -s /usr/sbin/nologin "$user" || fail "cannot create the user $user"

session_pid=""
session_init=""
home=""
session_cleanup() {
  # The namespace's first process takes every other one with it.
  [ -n "$session_init" ] && kill -KILL "$session_init" 2>/dev/null || true
  [ -n "$session_pid" ] && { kill -KILL "$session_pid" 2>/dev/null; wait "$session_pid" 2>/dev/null; } || true
  [ -n "$home" ] && rm -rf "$home"
  cleanup
}
trap session_cleanup EXIT

# Waits until the command succeeds, for at most $1 seconds.
wait_until() {
  local limit=$(( $1 * 20 )) i
  shift
  for (( i = 0; i < limit; i++ )); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# A home of its own for each run: no state of mozc or fcitx5 from an earlier
# run, and the programs are where the user can read them.
home=$(mktemp -d /tmp/rofo-im.XXXXXX)
mkdir -p "$home/run" "$home/.config/fcitx5/conf"
cp "$ROFO" "$home/rofo"
cp "$ROFO_IME_PROBE" "$home/ime_probe"
# Mozc is the group's input method, the US layout underneath; every new
# input context starts with it on, and mozc starts in hiragana.
cat >"$home/.config/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
cat >"$home/.config/fcitx5/config" <<'EOF'
[Behavior]
ActiveByDefault=True
ShareInputState=No
EOF
cat >"$home/.config/fcitx5/conf/mozc.conf" <<'EOF'
InitialMode=Hiragana
EOF
# The session's own bus, without the system's service files: nothing is
# started behind the test's back (fcitx5-remote would start a second fcitx5).
cat >"$home/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$home/run/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
chown -R "$user:" "$home"
chmod 700 "$home" "$home/run"

start_x

# An init that ends by itself, so nothing outlives a killed test for long.
unshare --pid --fork --mount-proc --kill-child sleep 90 2>"$work/unshare.log" &
session_pid=$!
find_init() { session_init=$(ps -o pid= --ppid "$session_pid" | tr -d ' '); [ -n "$session_init" ]; }
wait_until 5 find_init || fail "the session's namespace did not start"
# Its own /dev/shm too: faketime names its semaphores after process ids,
# which repeat from run to run in the namespace, and a killed run leaves them.
nsenter --target "$session_init" --mount -- mount -t tmpfs -o mode=1777,size=4m tmpfs /dev/shm \
  || fail "cannot give the session its own /dev/shm"

as_user() {
  nsenter --target "$session_init" --pid --mount -- runuser -u "$user" -- env -i \
    HOME="$home" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$home/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/bus" \
    QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx "$@"
}

as_user dbus-daemon --config-file="$home/bus.conf" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
wait_until 5 test -S "$home/run/bus" || fail "the session bus did not start: $(cat "$work/dbus.log")"
as_user fcitx5 --disable=wayland,waylandim >"$work/fcitx5.log" 2>&1 &
# fcitx5-remote prints the focused input context's state: 0 none or closed,
# 1 the layout alone, 2 the input method on.
im_state() { timeout 2 nsenter --target "$session_init" --pid --mount -- runuser -u "$user" -- env -i \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/bus" fcitx5-remote 2>/dev/null || true; }
im_answers() { [ -n "$(im_state)" ]; }
wait_until 10 im_answers || fail "fcitx5 did not start: $(tail -n 20 "$work/fcitx5.log")"
im_is() { [ "$(im_state)" = "$1" ]; }

# The input method is live: a plain line edit gets j as composition, then
# the kana of "ja", committed by Return.
start_game as_user "$home/ime_probe"
probe=$(wait_window "^ime-probe$") || fail "the probe's window did not appear: $(cat "$work/game.err")"
xdotool windowfocus --sync "$probe"
wait_until 5 im_is 2 || fail "the input method is not on in the probe's line edit (state $(im_state)): $(tail -n 30 "$work/fcitx5.log")"
probe_says() { grep -qxF "$1" "$work/game.out"; }
xdotool key j
wait_until 5 probe_says "preedit=ｊ commit=" || fail "j did not start a composition in a plain line edit: $(cat "$work/game.out")"
xdotool key a
wait_until 5 probe_says "preedit=じゃ commit=" || fail "ja did not compose じゃ: $(cat "$work/game.out")"
xdotool key Return
wait_until 5 probe_says "preedit= commit=じゃ" || fail "Return did not commit じゃ: $(cat "$work/game.out")"
wait_exit
echo "input method on: j composes ｊ, ja じゃ in a plain line edit"

# The game as play.sh starts it.
start_frozen_game as_user "$home/rofo"

click_at "$win" 464 88   # スタート
click_at "$win" 644 484  # into the speed box
# The input method stays on for the game's window: j meets it there.
wait_until 3 im_is 2 || fail "the input method is not on while the speed box has the focus (state $(im_state))"
read -r x1 _ < <(ring)
[ -n "$x1" ] || fail "no piece on the board"$'\n'"$(board)"
xdotool key j
sleep 0.15
read -r x2 _ < <(ring)

# What the box holds, through the clipboard into a fresh probe: j typed as
# a key is in the text; composition text is not, or not as a plain j.
xdotool key ctrl+a ctrl+c
as_user "$home/ime_probe" >"$work/paste.out" 2>&1 &
paste=$(wait_window "^ime-probe$") || fail "the second probe's window did not appear"
xdotool windowfocus --sync "$paste" key ctrl+v
pasted() { grep -q '^text=' "$work/paste.out"; }
wait_until 5 pasted || true
box=$(sed -n 's/^text=//p' "$work/paste.out" | tail -n1)
echo "the speed box holds '$box' after j"

problems=()
[ "$x2" = $(( x1 - 1 )) ] || problems+=("j typed into the speed box did not move the piece left: $x1 -> $x2")
printf '%s' "$box" | LC_ALL=C grep -qx '[ -~]*j[ -~]*' \
  || problems+=("the speed box holds '$box': j did not arrive there as a typed key")
[ ${#problems[@]} = 0 ] || fail "$(printf '%s\n' "${problems[@]}")"
echo "j in the speed box moved the piece from column $x1 to $x2"
echo "input_method: ok"
