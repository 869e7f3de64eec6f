#!/usr/bin/env bash
# The show holds the screen against other clients: input from its very start never gets past the
# password gate, a grab held elsewhere at the start is taken once it is let go, a window mapped
# later stays below the show, and a client that takes the focus cannot make the show deaf.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_screen.sh"
start_display 1024x768
set_desktop

# Input from the first moment, gate on, many starts in a row: never a crash, never an end.
gate_ini
for run in $(seq 8); do
  xdotool mousemove 500 400
  start_zindle /s
  for i in $(seq 30); do
    xdotool mousemove $((500 + (i % 2) * 60)) 400 key a 2>/dev/null || true
    sleep 0.03
  done
  wait_window Security 5 >/dev/null || fail "start $run: no prompt after input from the start"
  alive "$ZINDLE_PID" || { wait_exit "$ZINDLE_PID" 1; fail "start $run: the show ended (exit $EXIT_CODE)"; }
  kill "$ZINDLE_PID"
  wait_exit "$ZINDLE_PID" 5 || fail "start $run: the show did not end on SIGTERM"
  [ "$EXIT_CODE" -lt 128 ] || [ "$EXIT_CODE" -eq 143 ] || fail "start $run: exit $EXIT_CODE"
done
echo "8 starts with input from the start: each one asked for the password"

# A grab held by another client while the show starts; once released, the show takes it.
printf '[ZINDLE]\nBye=0\n' >"$INI"
coproc GRAB { "$PROBE" hold; }
E2E_PIDS+=($GRAB_PID)
read -r held <&"${GRAB[0]}"
[ "$held" = held ] || fail "the probe holds no grab"
start_zindle /s
show_ready
sleep 0.5
exec {GRAB[1]}>&-  # the probe lets go
wait "$GRAB_PID" 2>/dev/null || true
keyboard_taken 1 || fail "the show did not take the keyboard within a second of its release"
alive "$ZINDLE_PID" || fail "the show ended"
kill "$ZINDLE_PID"; wait_exit "$ZINDLE_PID" 5 || true

# Windows mapped after the start, managed and unmanaged, stay below the show.
screenshot "$E2E_TMP/before.png"
no_scenes
start_zindle /s
saver=$(wait_window FormMain 5) || fail "no saver window"
show_ready
"$PROBE" window intruder 100 100 300 200 override &
E2E_PIDS+=($!)
"$PROBE" window dialog 500 300 200 150 &
E2E_PIDS+=($!)
wait_window intruder 5 >/dev/null || fail "no unmanaged window"
wait_window dialog 5 >/dev/null || fail "no managed window"
sleep 0.5
screenshot "$E2E_TMP/covered.png"
diff=$(differing_pixels "$E2E_TMP/before.png" "$E2E_TMP/covered.png")
[ "$diff" -eq 0 ] || fail "windows mapped later show above the show ($diff pixels differ)"

# Another client takes the focus: the show takes it back, and a 40-pixel move still ends it.
xdotool mousemove 500 400
sleep 0.3
xdotool windowfocus "$(wait_window dialog 1)" 2>/dev/null || true
wait_focus "$saver" 2 || fail "the show did not take the focus back"
xdotool mousemove 540 400
wait_exit "$ZINDLE_PID" 5 || fail "a 40-pixel move did not end the show after the focus was taken"

# With the prompt open, a client that takes the focus gives it back to the prompt, which then
# takes the password.
gate_ini
start_zindle /s
show_ready
xdotool key a
prompt=$(wait_window Security 5) || fail "no prompt"
wait_focus "$prompt" 2 || fail "the prompt did not get the focus"
xdotool windowfocus "$(wait_window dialog 1)" 2>/dev/null || true
wait_focus "$prompt" 2 || fail "the prompt did not take the focus back"
xdotool type --delay 20 secret
xdotool key Return
wait_exit "$ZINDLE_PID" 10 || fail "the password typed after the focus came back did not end the show"
echo "PASS"
