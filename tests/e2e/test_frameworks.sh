#!/usr/bin/env bash
# Started by the desktop: xss-lock on the X server's screen-saver event starts the show, and the
# real xscreensaver, with the line the manual documents in ~/.xscreensaver, runs the program inside
# its own window and ends it on deactivation.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_embed.sh"
start_display 1024x768
printf '[ZINDLE]\nBye=0\nSOUND=0\n' >"$INI"

# xss-lock: `xset s activate` raises the screen-saver event and the show starts. Without a login
# manager xss-lock itself gives up after starting it, so the show is what is checked.
xss-lock -- "$ZINDLE" /s >"$E2E_TMP/xss-lock.log" 2>&1 &
E2E_PIDS+=($!)
sleep 0.5
xset s activate
window=$(wait_window FormMain 5) || fail "xss-lock started no show: $(cat "$E2E_TMP/xss-lock.log")"
show=$(xdotool getwindowpid "$window")
E2E_PIDS+=($show)
show_ready
xdotool key a
wait_ended "$show" 5 || fail "the show xss-lock started did not end on a key"
xset s reset

# xscreensaver refuses to run as root: it runs as an unprivileged user with a home of its own,
# and finds the program on its PATH as it would in its own directory.
chmod 755 "$E2E_TMP"
home=$E2E_TMP/xshome
mkdir -p "$home/config" "$E2E_TMP/bin"
cp "$ZINDLE" "$E2E_TMP/bin/zindle"
printf '[ZINDLE]\nSOUND=0\nBLANK=0\n' >"$home/config/ZINDLE.INI"
cat >"$home/.xscreensaver" <<'XS'
mode: one
selected: 0
lock: False
fade: False
unfade: False
splash: False
timeout: 0:30:00
programs: \
  "Wobbin and Friends"  zindle -root   \n\
XS
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$home"
as_user "$home" PATH="$E2E_TMP/bin:/usr/bin:/bin" XDG_CONFIG_HOME="$home/config" \
  xscreensaver -no-splash -verbose >"$E2E_TMP/xscreensaver.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 100); do
  as_user "$home" xscreensaver-command -time >/dev/null 2>&1 && break
  sleep 0.1
done
as_user "$home" xscreensaver-command -activate >/dev/null || fail "xscreensaver did not answer"
launch=""
for i in $(seq 100); do
  launch=$(grep -o 'forked "zindle[^"]*" in pid [0-9]* on window 0x[0-9a-f]*' \
    "$E2E_TMP/xscreensaver.log" | head -n 1 || true)
  [ -n "$launch" ] && break
  sleep 0.1
done
[ -n "$launch" ] || fail "xscreensaver did not start the program: $(tail -5 "$E2E_TMP/xscreensaver.log")"
pid=$(echo "$launch" | awk '{print $(NF-3)}')
saver_window=$(echo "$launch" | awk '{print $NF}')
wait_drawn "$saver_window" 12 || fail "no scene was drawn into xscreensaver's window"
cp "$E2E_TMP/drawn.png" "$E2E_TMP/xscreensaver.png"
as_user "$home" xscreensaver-command -deactivate >/dev/null
wait_ended "$pid" 10 || fail "the program outlived xscreensaver's deactivation"
echo "PASS"
