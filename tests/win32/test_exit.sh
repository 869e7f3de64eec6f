# A key ends the show; a second show while one runs ends at once and leaves the first running.
write_ini '[ZINDLE]' 'Bye=0' 'SOUND=0'
start_scr /s
first=$ZINDLE_PID
saver_ready
start_scr /s
ended "$ZINDLE_PID" 10 || fail "a second show did not end"
alive "$first" || fail "the second show ended the first"
[ "$(xdotool search --onlyvisible --name '^FormMain$' | wc -l)" -eq 1 ] || fail "two saver windows"

# Wine hands the keyboard to its windows itself, without a window manager to give X's focus.
xdotool windowfocus "$SAVER_ID"
sleep 0.2
xdotool key space
ended "$first" 10 || fail "a key did not end the show"
