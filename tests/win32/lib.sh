# Helpers of the Windows end-to-end tests, on top of the shared end-to-end helpers (display, sound
# server, screenshots): one Wine prefix per run, the program's settings under it, and the tests'
# own window program. Source it after tests/e2e/lib.sh.

TEST_WINDOW=$(dirname "$ZINDLE")/test_window.exe
export WINEPREFIX=$E2E_TMP/prefix
export WINEDEBUG=-all
# No runtime installers: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# make_prefix: a fresh prefix, booted once. Xvfb has no window manager, so Wine draws and focuses
# every window itself.
make_prefix() {
  wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -3 "$E2E_TMP/wineboot.log")"
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  APPDATA_DIR=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Roaming' | grep -v Public | head -n 1)
  [ -n "$APPDATA_DIR" ] || fail "the prefix has no AppData\\Roaming"
  WINDOWS_DIR=$WINEPREFIX/drive_c/windows
  export APPDATA_DIR WINDOWS_DIR
}

# wine_reset: ends every program of the prefix and forgets the settings, between tests.
wine_reset() {
  wineserver -k 2>/dev/null || true
  rm -f "$APPDATA_DIR/ZINDLE.INI" "$WINDOWS_DIR/ZINDLE.INI"
}

# write_ini LINES...: the settings file in %APPDATA%, with CR LF line ends.
write_ini() { printf '%s\r\n' "$@" >"$APPDATA_DIR/ZINDLE.INI"; }

# start_scr ARGS...: the saver under Wine in the background; its pid is in ZINDLE_PID.
start_scr() {
  wine "$ZINDLE" "$@" >"$E2E_TMP/zindle.out" 2>"$E2E_TMP/zindle.err" &
  ZINDLE_PID=$!
}

# start_desktop: the tests' desktop picture over the whole screen (Wine draws its own desktop,
# so the desktop that a snapshot sees is a window of Wine's); a screenshot of it is in DESKTOP_PNG.
start_desktop() {
  wine "$TEST_WINDOW" desktop >/dev/null 2>&1 &
  wait_window 'Test desktop' 20 >/dev/null || fail "no test desktop"
  sleep 0.5
  DESKTOP_PNG=$E2E_TMP/desktop.png
  screenshot "$DESKTOP_PNG"
}

# saver_ready: waits until the splash has come and gone over the saver window; its id is in
# SAVER_ID.
saver_ready() {
  local i seen=""
  SAVER_ID=$(wait_window FormMain 20) || fail "no saver window"
  for i in $(seq 400); do
    if [ -n "$(xdotool search --onlyvisible --name '^FormSplash$' 2>/dev/null)" ]; then
      seen=1
    elif [ -n "$seen" ]; then
      sleep 0.3
      return 0
    fi
    sleep 0.02
  done
  fail "no splash came and went over the show"
}

# ended PID SECONDS: true when the process ends within that time.
ended() { wait_exit "$1" "$2"; }

# ini_value FILE KEY: the value of KEY in the file, without the line end.
ini_value() { tr -d '\r' <"$1" | awk -F= -v k="$2" '$1 == k {print substr($0, length(k) + 2); exit}'; }
