# Functions for the end-to-end tests on holding the screen: another client's grabs and windows, the
# focus, a desktop of two monitors, regions that changed. Source it after lib.sh.

PROBE=${E2E_XPROBE:-$(dirname "$ZINDLE")/tests/zindle-xprobe}
[ -x "$PROBE" ] || fail "no $PROBE (built with the tests)"

# gate_ini [EXTRA-LINES]: settings with the password gate on (password SECRET), no goodbye.
gate_ini() { printf "[ZINDLE]\nBye=0\nUsePassword=1\nPASSWORD=%s\n%b" "$(password_value SECRET)" "${1:-}" >"$INI"; }

# scene_ini N [EXTRA-LINES]: scene N enabled alone, no goodbye, no sound.
scene_ini() {
  local k text="[ZINDLE]\nBye=0\nSOUND=0\n${2:-}[Scenes]\n"
  for k in $(seq 0 18); do text="$text$k=$([ $((k + 1)) -eq "$1" ] && echo 1 || echo 0)\n"; done
  printf "$text" >"$INI"
}

# no_scenes: adds to the settings a selection of no scene, so the screen stays as it is however
# long a check takes.
no_scenes() {
  local k
  printf '[Scenes]\n' >>"$INI"
  for k in $(seq 0 18); do printf '%d=0\n' "$k" >>"$INI"; done
}

# wait_focus ID SECONDS: waits until the window has the input focus.
wait_focus() {
  local i
  for i in $(seq $(($2 * 20))); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# keyboard_taken SECONDS: waits until another client holds the keyboard (the probe's grab fails).
keyboard_taken() {
  local i rc
  for i in $(seq $(($1 * 20))); do
    rc=0
    "$PROBE" try || rc=$?
    [ "$rc" -eq 1 ] && return 0
    sleep 0.05
  done
  return 1
}

# solid_desktop COLOUR: a desktop of one colour, so that everything a scene draws shows.
solid_desktop() {
  local size
  size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
  convert -size "$size" "xc:$1" "$E2E_TMP/solid.png"
  display -window root "$E2E_TMP/solid.png" &
  local pid=$!
  sleep 0.5
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}

# changed_box A B: the bounding box of the pixels that differ, as W H X Y (empty when none).
changed_box() {
  compare "$1" "$2" -compose src -highlight-color white -lowlight-color black "$E2E_TMP/mask.png" \
    >/dev/null 2>&1 || true
  convert "$E2E_TMP/mask.png" -format '%@\n' info: 2>/dev/null | tr 'x+' '  '
}

# wait_scene BEFORE SECONDS: waits until the screen differs from BEFORE; the shot is scene.png.
wait_scene() {
  local i
  for i in $(seq $(($2 * 5))); do
    screenshot "$E2E_TMP/scene.png"
    [ "$(differing_pixels "$1" "$E2E_TMP/scene.png")" -gt 0 ] && return 0
    sleep 0.2
  done
  return 1
}

# start_two_monitors: a desktop of two 640 x 480 monitors side by side, one X screen (Xinerama),
# nested in an Xvfb of its own.
start_two_monitors() {
  start_display 1300x500
  local i n=""
  Xephyr +xinerama -screen 640x480 -screen 640x480 -displayfd 4 -nolisten tcp -noreset \
    4>"$E2E_TMP/nested" >"$E2E_TMP/xephyr.log" 2>&1 &
  E2E_PIDS+=($!)
  for i in $(seq 200); do
    n=$(cat "$E2E_TMP/nested" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xephyr did not start: $(tail -3 "$E2E_TMP/xephyr.log")"
  export DISPLAY=":$n"
  for i in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "Xephyr on :$n does not answer"
}

# watch_one_run DESKTOP-GRAB START-NS SEEN-NS LIMIT-MS: watches the show started at START-NS (its
# window seen at SEEN-NS) until a scene has shown and gone again, for at most LIMIT-MS; the
# desktop is a grab_screen file. Sets SHOWN_MS and CLEAN_MS (from START-NS; empty when not seen);
# with SCENE_SHOTS set, the first shot of the scene is scene.png.
# The show keeps the focus, so nothing outside it can keep it from starting the next scene.
# Instead the show is frozen (SIGSTOP) over every tick of its 5-second timer: a tick that comes
# while a scene still plays then only counts, as ticks during a scene do, and just before the
# tick the frozen screen is compared with the desktop, so the end of a run is never missed.
watch_one_run() {
  local desk=$1 start=$2 seen=$3 limit=$4 now diff frozen
  local stop_at=$((start + 4600000000)) resume_at=$((seen + 5300000000))
  SHOWN_MS=""
  CLEAN_MS=""
  while [ $((($(date +%s%N) - start) / 1000000)) -lt "$limit" ]; do
    frozen=""
    if [ "$(date +%s%N)" -ge "$stop_at" ]; then
      kill -STOP "$ZINDLE_PID"
      frozen=1
    fi
    diff=$(screen_diff "$desk")
    if [ "$diff" -gt 0 ] && [ -z "$SHOWN_MS" ]; then
      SHOWN_MS=$((($(date +%s%N) - start) / 1000000))
      if [ -n "${SCENE_SHOTS:-}" ]; then screenshot "$E2E_TMP/scene.png"; fi
    elif [ "$diff" -eq 0 ] && [ -n "$SHOWN_MS" ]; then
      CLEAN_MS=$((($(date +%s%N) - start) / 1000000))
      if [ -n "$frozen" ]; then kill -CONT "$ZINDLE_PID"; fi
      return 0
    fi
    if [ -n "$frozen" ]; then
      while [ "$(date +%s%N)" -lt "$resume_at" ]; do sleep 0.05; done
      kill -CONT "$ZINDLE_PID"
      now=$(date +%s%N)  # the tick fires now and the next one is due 5 s later
      stop_at=$((now + 4600000000))
      resume_at=$((now + 5500000000))
    fi
    sleep 0.1
  done
}
