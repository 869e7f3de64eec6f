# "/a HWND" opens the password change dialog owned by that window: a new password is stored, and
# Esc cancels.
write_ini '[ZINDLE]' 'UsePassword=1'
start_scr /a 0
dialog=$(wait_window Passwords 20) || fail "no password change dialog"
xdotool windowfocus "$dialog"
sleep 0.3
screenshot "$E2E_TMP/passwords.png"
# No password yet: the current one is empty; the new one twice, then Enter.
xdotool key Tab
xdotool type --delay 50 secret
xdotool key Tab
xdotool type --delay 50 secret
xdotool key Return
ended "$ZINDLE_PID" 10 || fail "OK did not close the dialog"
value=$(ini_value "$APPDATA_DIR/ZINDLE.INI" PASSWORD)
[ -n "$value" ] || fail "no password stored: $(cat "$APPDATA_DIR/ZINDLE.INI")"
case "$value" in *SECRET*|*secret*) fail "the password is stored as it was typed" ;; esac

start_scr /a 0
dialog=$(wait_window Passwords 20) || fail "no password change dialog the second time"
xdotool windowfocus "$dialog"
sleep 0.3
xdotool key Escape
ended "$ZINDLE_PID" 10 || fail "Esc did not close the dialog"
[ "$(ini_value "$APPDATA_DIR/ZINDLE.INI" PASSWORD)" = "$value" ] || fail "Esc changed the password"
