# Helpers of the end-to-end tests of the show inside other programs' windows. Source after lib.sh.

# start_plain_window WIDTH HEIGHT [RRGGBB]: a plain window of another client that draws nothing
# itself; its id is in PLAIN_ID and its pid in PLAIN_PID.
start_plain_window() {
  local bin=$E2E_TMP/plain_window i
  [ -x "$bin" ] || cc -O1 -o "$bin" "$(dirname "${BASH_SOURCE[0]}")/plain_window.c" -lX11 ||
    fail "cannot build the plain window client"
  "$bin" "$@" >"$E2E_TMP/plain.id" &
  PLAIN_PID=$!
  E2E_PIDS+=($PLAIN_PID)
  for i in $(seq 100); do
    PLAIN_ID=$(cat "$E2E_TMP/plain.id" 2>/dev/null || true)
    [ -n "$PLAIN_ID" ] && return 0
    sleep 0.05
  done
  fail "the plain window did not appear"
}

# colours_in PNG: how many different colours the picture holds.
colours_in() { convert "$1" -format '%k' info:; }

# wait_drawn WINDOW SECONDS: waits until the window shows more than its one background colour (a
# scene was drawn into it); the last capture is in $E2E_TMP/drawn.png.
wait_drawn() {
  local window=$1 limit=${2:-10} i
  for i in $(seq $((limit * 4))); do
    import -silent -window "$window" "$E2E_TMP/drawn.png" 2>/dev/null || true
    [ -s "$E2E_TMP/drawn.png" ] && [ "$(colours_in "$E2E_TMP/drawn.png")" -gt 1 ] && return 0
    sleep 0.25
  done
  return 1
}

# ended PID: the process is gone (or only waits to be reaped).
ended() { [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# wait_ended PID SECONDS
wait_ended() {
  local i
  for i in $(seq $(($2 * 20))); do
    ended "$1" && return 0
    sleep 0.05
  done
  return 1
}

# as_user HOME COMMAND...: runs a command as the unprivileged user "nobody" with HOME as its home
# (xscreensaver refuses to run as root); runs it directly when the tests already run unprivileged.
as_user() {
  local home=$1
  shift
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$home" "$@"
  else
    env HOME="$home" "$@"
  fi
}
