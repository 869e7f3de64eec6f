#!/usr/bin/env bash
# Ending the show with real input: the 20-pixel threshold, a lone key, a click, and the password
# gate (a wrong entry keeps the show, the right one typed in lower case ends it, and while the show
# runs no other window can be reached).
source "$(dirname "$0")/lib.sh"
start_display 1024x768

run_show() {  # run_show INI-TEXT: a show from a known pointer position, ready for input
  printf "$1" >"$INI"
  xdotool mousemove 500 400
  start_zindle /s
  show_ready
}

# 20 pixels between two events keep the show, 21 end it.
run_show '[ZINDLE]\nBye=0\n'
xdotool mousemove 520 400
sleep 0.7
alive "$ZINDLE_PID" || fail "a 20-pixel move ended the show"
xdotool mousemove 520 421
wait_exit "$ZINDLE_PID" 10 || fail "a 21-pixel move did not end the show"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

# A lone modifier key ends it; so does a click.
for input in "key shift" "click 1" "key ctrl"; do
  run_show '[ZINDLE]\nBye=0\n'
  # shellcheck disable=SC2086
  xdotool $input
  if ! wait_exit "$ZINDLE_PID" 10; then
    xdotool key a
    wait_exit "$ZINDLE_PID" 5 && fail "'$input' was lost: a second key ended the show"
    fail "'$input' did not end the show, nor did a second key"
  fi
done

# With the gate off, a stored password asks nothing.
run_show "[ZINDLE]\nBye=0\nUsePassword=0\nPASSWORD=$(password_value SECRET)\n"
xdotool key a
wait_exit "$ZINDLE_PID" 10 || fail "the show asked for a password with the gate off"

# With the gate on: another window cannot be reached, a wrong entry keeps the show, and the right
# password typed in lower case ends it.
xev -name bystander >"$E2E_TMP/xev.log" 2>&1 &
E2E_PIDS+=($!)
bystander=$(wait_window bystander 5) || fail "no bystander window"
run_show "[ZINDLE]\nBye=0\nUsePassword=1\nPASSWORD=$(password_value SECRET)\n"
xdotool windowactivate "$bystander" 2>/dev/null || true
xdotool type --delay 20 hello
prompt=$(wait_window Security 3) || fail "no Security prompt"
grep -q KeyPress "$E2E_TMP/xev.log" && fail "keys reached another window during the show"
screenshot "$E2E_TMP/prompt.png"
xdotool type --delay 20 wrong
xdotool key Return
sleep 0.7
alive "$ZINDLE_PID" || fail "a wrong password ended the show"
[ -z "$(xdotool search --onlyvisible --name '^Security$' 2>/dev/null)" ] || fail "the prompt stayed open"
xdotool key space
wait_window Security 3 >/dev/null || fail "the next input did not bring the prompt back"
xdotool type --delay 20 secret
xdotool key Return
wait_exit "$ZINDLE_PID" 10 || fail "the right password did not end the show"
grep -q KeyPress "$E2E_TMP/xev.log" && fail "keys reached another window during the show"
echo "PASS"
