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
