# With the password on, input asks for it; a wrong one keeps the show, the right one ends it.
write_ini '[ZINDLE]' 'Bye=0' 'SOUND=0' 'UsePassword=1' "PASSWORD=$(password_value ZEBRA)"
start_scr /s
saver_ready
xdotool mousemove 100 100 && sleep 0.2 && xdotool mousemove 300 300
prompt=$(wait_window Security 10) || fail "no password prompt"
xdotool windowfocus "$prompt"
sleep 0.2
xdotool type --delay 50 nope
xdotool key Return
sleep 1.5
alive "$ZINDLE_PID" || fail "a wrong password ended the show"
xdotool mousemove 500 500 && sleep 0.2 && xdotool mousemove 700 700
prompt=$(wait_window Security 10) || fail "no password prompt the second time"
xdotool windowfocus "$prompt"
sleep 0.2
screenshot "$E2E_TMP/prompt.png"
xdotool type --delay 50 zebra
xdotool key Return
ended "$ZINDLE_PID" 10 || fail "the right password did not end the show"
