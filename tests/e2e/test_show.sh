#!/usr/bin/env bash
# The show on a real X display: it covers the screen at once with the desktop as it was, blanks
# when asked, keeps a second instance out, writes no settings, and other requests end at once.
source "$(dirname "$0")/lib.sh"
start_display 1024x768
set_desktop
screenshot "$E2E_TMP/before.png"

# The screen is covered, and two seconds later (the splash gone, no scene yet) it
# shows exactly the desktop it covered.
start=$(date +%s%N)
start_zindle /s
wait_window FormMain 5 >/dev/null || fail "no saver window"
echo "saver window after $(( ($(date +%s%N) - start) / 1000000 )) ms"
xwininfo -name FormMain | grep -q 'Width: 1024' || fail "the saver window does not cover the screen"
# The desktop changes behind the show: what shows is still the snapshot.
convert -size 64x64 xc:red "$E2E_TMP/red.png"
display -window root "$E2E_TMP/red.png" & sleep 0.5; kill $! 2>/dev/null || true
sleep 1.3
screenshot "$E2E_TMP/show.png"
diff=$(differing_pixels "$E2E_TMP/before.png" "$E2E_TMP/show.png")
[ "$diff" -eq 0 ] || fail "the show's picture differs from the desktop in $diff pixels"

# A second start while the show runs ends at once, and the first goes on.
"$ZINDLE" /s &
second=$!
wait_exit $second 3 || fail "a second instance did not end"
[ "$EXIT_CODE" -eq 0 ] || fail "the second instance exited with $EXIT_CODE"
alive "$ZINDLE_PID" || fail "the first show ended"
[ "$(xdotool search --onlyvisible --name '^FormMain$' | wc -l)" -eq 1 ] || fail "two saver windows"

# A show only reads: no settings file appears.
[ ! -e "$INI" ] || fail "the show created $INI"
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || fail "the show did not end on SIGTERM"

# BLANK on with no delay: black from the start.
printf '[ZINDLE]\nBLANK=1\nDELAY=0\n' >"$INI"
start_zindle /s
wait_window FormMain 2 >/dev/null || fail "no saver window"
sleep 1.8
screenshot "$E2E_TMP/blank.png"
peak=$(convert "$E2E_TMP/blank.png" -format '%[fx:maxima]' info:)
[ "$peak" = "0" ] || fail "the blanked screen is not black (brightest value $peak)"
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || true

# Requests that select no mode end at once without a window, exit code 0.
for args in "/p 1234" "/a" "/x"; do
  # shellcheck disable=SC2086
  "$ZINDLE" $args &
  pid=$!
  wait_exit $pid 3 || fail "'$args' did not end at once"
  [ "$EXIT_CODE" -eq 0 ] || fail "'$args' exited with $EXIT_CODE"
done
[ -z "$(xdotool search --onlyvisible --name '.' 2>/dev/null)" ] || fail "a window was left"
"$ZINDLE" --help | grep -q usage || fail "--help prints no usage"
echo "PASS"
