# Setup shows, and OK writes the settings under %APPDATA%. The old place's file (the Windows
# directory) is read while %APPDATA% has none, and the first save copies it over whole.

# click_ok WINDOW: a click on the dialog's OK button (it has no default button, so Enter does not
# press it), at its place in the window.
click_ok() {
  xdotool mousemove --window "$1" 56 321 click 1
}
start_scr /c
setup=$(wait_window Setup 20) || fail "no setup dialog"
sleep 0.5
screenshot "$E2E_TMP/setup.png"
click_ok "$setup"
ended "$ZINDLE_PID" 10 || fail "OK did not close setup"
[ -f "$APPDATA_DIR/ZINDLE.INI" ] || fail "no settings file in %APPDATA%"
[ "$(ini_value "$APPDATA_DIR/ZINDLE.INI" DELAY)" = 5 ] || fail "DELAY not written: $(cat "$APPDATA_DIR/ZINDLE.INI")"

rm -f "$APPDATA_DIR/ZINDLE.INI"
printf '%s\r\n' '[ZINDLE]' 'DELAY=17' '[Extra]' 'kept=yes' >"$WINDOWS_DIR/ZINDLE.INI"
cp "$WINDOWS_DIR/ZINDLE.INI" "$E2E_TMP/old.ini"
start_scr /c
setup=$(wait_window Setup 20) || fail "no setup dialog with the old file"
sleep 0.5
click_ok "$setup"
ended "$ZINDLE_PID" 10 || fail "OK did not close setup"
[ "$(ini_value "$APPDATA_DIR/ZINDLE.INI" DELAY)" = 17 ] || fail "the old file was not read: $(cat "$APPDATA_DIR/ZINDLE.INI")"
[ "$(ini_value "$APPDATA_DIR/ZINDLE.INI" kept)" = yes ] || fail "the old file was not copied whole"
cmp -s "$WINDOWS_DIR/ZINDLE.INI" "$E2E_TMP/old.ini" || fail "the old file changed"

# Up and Down in the delay box step the delay, as the arrows do.
rm -f "$APPDATA_DIR/ZINDLE.INI" "$WINDOWS_DIR/ZINDLE.INI"
write_ini '[ZINDLE]' 'BLANK=1' 'DELAY=5'
start_scr /c
setup=$(wait_window Setup 20) || fail "no setup dialog for the delay keys"
sleep 0.5
# A click into the delay box, at its place in the window (as click_ok finds OK).
xdotool mousemove --window "$setup" 143 187 click 1
sleep 0.2
xdotool key Up Up Down Up
sleep 0.3
screenshot "$E2E_TMP/setup-delay.png"
click_ok "$setup"
ended "$ZINDLE_PID" 10 || fail "OK did not close setup"
[ "$(ini_value "$APPDATA_DIR/ZINDLE.INI" DELAY)" = 7 ] || fail "Up and Down did not step the delay: $(cat "$APPDATA_DIR/ZINDLE.INI")"
