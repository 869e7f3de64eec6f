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

# The boxes are 8-bit: "é" is taken as "É", and "€" (beyond Latin-1) is refused, typed into the
# first new box and pasted into the second. The stored digest is that of the Latin-1 bytes of "É1".
wine "$TEST_WINDOW" clipboard e9 20ac 31 || fail "the clipboard could not be set"
start_scr /a 0
dialog=$(wait_window Passwords 20) || fail "no password change dialog the third time"
xdotool windowfocus "$dialog"
sleep 0.3
xdotool type --delay 50 secret
xdotool key Tab
xdotool type --delay 80 'é€1'
xdotool key Tab
xdotool key ctrl+v
sleep 0.2
screenshot "$E2E_TMP/passwords-latin1.png"
xdotool key Return
ended "$ZINDLE_PID" 10 || fail "OK did not close the dialog with the Latin-1 password"
latin1=$(ini_value "$APPDATA_DIR/ZINDLE.INI" PASSWORD)
[ "$latin1" != "$value" ] || fail "the old password was not accepted"
python3 - "$latin1" <<'PY' || fail "the stored digest is not that of \"É1\" in Latin-1: $latin1"
import hashlib, sys
salt, count, key = sys.argv[1].split(":")
derived = hashlib.pbkdf2_hmac("sha256", "É1".encode("latin-1"), bytes.fromhex(salt), int(count))
sys.exit(0 if derived.hex() == key.lower() else 1)
PY
