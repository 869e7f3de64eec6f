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

# The scene list, at 96 and at 192 dpi: rows of 13 pixels (scaled), 13 of them in view; a press
# on a row's box turns its check, a press on its caption only selects the row, Space turns the
# selected row's check, End scrolls the last row into view with 13 in view.
# dialog_parts: the setup dialog's lists, tab strip and buttons, as test_window sees them.
dialog_parts() { wine "$TEST_WINDOW" lists Setup | tr -d '\r'; }
# field LINE NAME: the value of NAME=... in a line of dialog_parts.
field() { tr ' ' '\n' <<<"$1" | sed -n "s/^$2=//p"; }
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w 2>/dev/null || true
}
scene_list_at() {
  local dpi=$1 scale=$(($1 / 96)) parts list tabs ok x y w h row i want
  set_dpi "$dpi"
  rm -f "$APPDATA_DIR/ZINDLE.INI"
  write_ini '[ZINDLE]' 'DELAY=5' '[Scenes]' $(for i in $(seq 0 18); do echo "$i=1"; done)
  start_scr /c
  setup=$(wait_window Setup 20) || fail "no setup dialog at $dpi dpi"
  sleep 0.5
  read -r _ x y _ _ <<<"$(dialog_parts | grep '^tabs ')"
  [ -n "$x" ] || fail "no tab strip at $dpi dpi"
  # The second tab, "Scenes", right of "General".
  xdotool mousemove $((x + 75 * scale)) $((y + 10 * scale)) click 1
  sleep 0.5
  list=$(dialog_parts | grep '^list ')
  [ "$(field "$list" visible)" = 1 ] || fail "the scene list is not shown at $dpi dpi: $list"
  screenshot "$E2E_TMP/scenes-$dpi.png"
  read -r _ x y w h _ <<<"$list"
  row=$(field "$list" item)
  [ "$row" = $((13 * scale)) ] || fail "rows of $row px at $dpi dpi, not $((13 * scale)): $list"
  [ $((h / row)) = 13 ] || fail "$((h / row)) rows in view at $dpi dpi, not 13: $list"
  [ "$(field "$list" count)" = 19 ] || fail "not 19 scenes: $list"
  # The box of row 3 (scene key 2), the caption of row 5 (key 4), then Down to row 6 (key 5)
  # and Space.
  xdotool mousemove $((x + 8 * scale)) $((y + 2 * row + row / 2)) click 1
  sleep 0.3
  xdotool mousemove $((x + 60 * scale)) $((y + 4 * row + row / 2)) click 1
  sleep 0.3
  xdotool key Down space End
  sleep 0.3
  screenshot "$E2E_TMP/scenes-$dpi-end.png"
  list=$(dialog_parts | grep '^list ')
  [ "$(field "$list" sel)" = 18 ] && [ "$(field "$list" top)" = 6 ] ||
    fail "End did not show the last 13 rows at $dpi dpi: $list"
  read -r _ x y w h _ <<<"$(dialog_parts | grep ' OK$')"
  [ -n "$x" ] || fail "no OK button at $dpi dpi"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  ended "$ZINDLE_PID" 10 || fail "OK did not close setup at $dpi dpi"
  for i in $(seq 0 18); do
    want=1
    [ "$i" = 2 ] || [ "$i" = 5 ] && want=0
    [ "$(ini_value "$APPDATA_DIR/ZINDLE.INI" "$i")" = "$want" ] ||
      fail "scene key $i not $want at $dpi dpi: $(tr '\r\n' '  ' <"$APPDATA_DIR/ZINDLE.INI")"
  done
}
scene_list_at 96
scene_list_at 192
set_dpi 96
