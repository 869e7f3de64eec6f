#!/usr/bin/env bash
# Sound only where a clip plays: the setup dialog never connects to the sound server, and with no
# server at all both the setup and a show with sound on run in silence with nothing on stderr.
source "$(dirname "$0")/lib.sh"
start_display 640x480
start_sound
our_clients() { pactl list clients short | awk '$3 == "zindle"' | wc -l; }
ini="[ZINDLE]\nBLANK=0\nBye=0\nSOUND=1\n[Scenes]\n"
for k in $(seq 0 18); do ini="$ini$k=$([ "$k" -eq 6 ] && echo 1 || echo 0)\n"; done  # scene 7
printf "$ini" >"$INI"

start_zindle /c
wait_window Setup 10 >/dev/null || fail "no Setup window"
sleep 1
[ "$(our_clients)" -eq 0 ] || fail "the setup dialog connected to the sound server"
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || fail "setup did not end on SIGTERM"

# A scene plays its clip; the show waits for its scene, since the show stays active here.
scene_shown() {
  local i
  grab_screen "$E2E_TMP/desktop.raw"
  for i in $(seq 150); do
    [ "$(screen_diff "$E2E_TMP/desktop.raw")" -gt 0 ] && return 0
    sleep 0.1
  done
  return 1
}
start_zindle /s
show_ready
scene_shown || fail "no scene showed"
[ "$(our_clients)" -gt 0 ] || fail "the show's clip did not reach the sound server"
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || fail "the show did not end on SIGTERM"

export PULSE_SERVER=unix:$E2E_TMP/no-server.sock
start_zindle /c
wait_window Setup 10 >/dev/null || fail "no Setup window without a sound server"
sleep 1
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || fail "setup did not end on SIGTERM"
[ ! -s "$E2E_TMP/zindle.err" ] || fail "setup without a sound server wrote: $(cat "$E2E_TMP/zindle.err")"
start_zindle /s
show_ready
scene_shown || fail "no scene showed without a sound server"
sleep 1
alive "$ZINDLE_PID" || fail "the show ended without a sound server"
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || fail "the show did not end on SIGTERM"
[ ! -s "$E2E_TMP/zindle.err" ] || fail "a show without a sound server wrote: $(cat "$E2E_TMP/zindle.err")"
echo "PASS"
