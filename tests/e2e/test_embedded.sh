#!/usr/bin/env bash
# The show inside a plain window of another client: the window's content is the snapshot, scenes
# are drawn into it, no window of the show's own appears, a small window gets the screen shrunk,
# and the owner ends the show with a signal or by destroying its window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_embed.sh"
start_display 1024x768
printf '[ZINDLE]\nBLANK=0\nSOUND=0\n' >"$INI"

start_plain_window 700 500 336699
start_zindle --window-id "$PLAIN_ID"
# Before the first scene the window shows what it showed: its own background, nothing black.
sleep 2
alive "$ZINDLE_PID" || fail "the show ended: $(cat "$E2E_TMP/zindle.err")"
import -silent -window "$PLAIN_ID" "$E2E_TMP/start.png"
[ "$(colours_in "$E2E_TMP/start.png")" -eq 1 ] || fail "the window changed before any scene"
[ "$(convert "$E2E_TMP/start.png" -format '%[hex:p{10,10}]' info:)" = "336699" ] ||
  fail "the window does not show its own content"
wait_drawn "$PLAIN_ID" 12 || fail "no scene was drawn into the window"
cp "$E2E_TMP/drawn.png" "$E2E_TMP/scene.png"
# Nothing of the show's own is on the screen: the plain window is the only one shown.
visible=$(xdotool search --onlyvisible --name '.' 2>/dev/null | sort -u)
[ "$visible" = "$(printf '%d' "$PLAIN_ID")" ] || fail "other windows are shown: $visible"
kill -TERM "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 3 || fail "SIGTERM did not end the show"
[ "$EXIT_CODE" -eq 0 ] || fail "SIGTERM: exit code $EXIT_CODE"
[ ! -e "$XDG_CONFIG_HOME/ZINDLE.INI.tmp" ] || fail "the show wrote settings"

# SIGINT and SIGHUP end it the same way.
for signal in INT HUP; do
  start_zindle --window-id "$PLAIN_ID"
  sleep 1
  kill -"$signal" "$ZINDLE_PID"
  wait_exit "$ZINDLE_PID" 3 || fail "SIG$signal did not end the show"
  [ "$EXIT_CODE" -eq 0 ] || fail "SIG$signal: exit code $EXIT_CODE"
done

# Without a framework's window in the environment, -root plays on the root window, behind the
# windows on it: a scene shows where the root is bare, never inside the plain window.
xsetroot -solid '#204020'
unset XSCREENSAVER_WINDOW
start_zindle -root
drawn=""
for i in $(seq 48); do
  screenshot "$E2E_TMP/root.png"
  colours=$(convert "$E2E_TMP/root.png" -fill '#204020' -draw 'rectangle 0,0,699,499' -format '%k' info:)
  [ "$colours" -gt 1 ] && { drawn=1; break; }
  sleep 0.25
done
[ -n "$drawn" ] || fail "nothing was drawn on the root window"
import -silent -window "$PLAIN_ID" "$E2E_TMP/covered.png"
[ "$(colours_in "$E2E_TMP/covered.png")" -eq 1 ] || fail "-root drew over another window"
kill -TERM "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 3 || fail "SIGTERM did not end the show on the root window"

# A preview-sized window, named the way xscreensaver's settings name their preview: the virtual
# screen shrunk into it; the owner resizes it and then destroys it, which ends the show.
start_plain_window 320 240 336699
small=$PLAIN_ID
small_pid=$PLAIN_PID
XSCREENSAVER_WINDOW=$small start_zindle -root
wait_drawn "$small" 12 || fail "nothing was drawn into the small window"
cp "$E2E_TMP/drawn.png" "$E2E_TMP/small.png"
xdotool windowsize "$small" 200 150
sleep 0.5
alive "$ZINDLE_PID" || fail "the show ended on a resize"
kill "$small_pid"
wait_exit "$ZINDLE_PID" 3 || fail "the show outlived its window"
[ "$EXIT_CODE" -eq 0 ] || fail "window gone: exit code $EXIT_CODE"

# A window that does not exist, and a malformed id: a message and a failing code.
"$ZINDLE" --window-id 0x7ffffff 2>"$E2E_TMP/err" && fail "a missing window was accepted"
grep -q 'no window' "$E2E_TMP/err" || fail "no message for a missing window"
"$ZINDLE" --window-id twelve 2>"$E2E_TMP/err" && fail "a malformed id was accepted"
grep -q 'not a window id' "$E2E_TMP/err" || fail "no message for a malformed id"
echo "PASS"
