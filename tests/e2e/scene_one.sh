#!/usr/bin/env bash
# One scene, enabled alone, on a 640 x 480 display: it shows on screen, it leaves no trace, and its
# clip is heard on the sound server (or, with SOUND=0, nothing is).
#   scene_one.sh ZINDLE SCENE SOUND(1|0)
source "$(dirname "$0")/lib.sh"
scene=$2
sound=$3
start_display 640x480
start_sound
set_desktop
ini="[ZINDLE]\nBLANK=0\nBye=0\nSOUND=$sound\n[Scenes]\n"
for k in $(seq 0 18); do ini="$ini$k=$([ $((k + 1)) -eq "$scene" ] && echo 1 || echo 0)\n"; done
printf "$ini" >"$INI"
# A bystander window: once the scene shows, it takes the focus, so that the show, no longer the
# active window, starts no further scene and the end of this one can be seen at leisure.
xev -name bystander >/dev/null 2>&1 &
E2E_PIDS+=($!)
bystander=$(wait_window bystander 5) || fail "no bystander window"
xdotool windowfocus "$bystander"
grab_screen "$E2E_TMP/desktop.raw"
start_zindle /s
started=$(date +%s%N)
show_ready
record_sound "$E2E_TMP/sound.raw"
ms() { echo $(( ($(date +%s%N) - started) / 1000000 )); }

shown=""
clean=""
while [ "$(ms)" -lt 60000 ]; do
  diff=$(screen_diff "$E2E_TMP/desktop.raw")
  if [ "$diff" -gt 0 ] && [ -z "$shown" ]; then
    shown=$(ms)
    [ -n "${SCENE_SHOTS:-}" ] && screenshot "$E2E_TMP/scene.png"
    xdotool windowfocus "$bystander"
  elif [ "$diff" -eq 0 ] && [ -n "$shown" ]; then
    clean=$(ms)
    break
  elif [ -n "$shown" ]; then
    xdotool windowfocus "$bystander"  # keep the show inactive
  fi
  sleep 0.15
done
sleep 1.5  # a clip may play on after its scene
stop_recording
kill "$ZINDLE_PID" 2>/dev/null || true
[ -n "$shown" ] || fail "scene $scene never showed"
[ -n "$clean" ] || fail "scene $scene left a trace on the screen"
peak=$(peak_level "$E2E_TMP/sound.raw")
heard=$(awk -v p="$peak" 'BEGIN { print (p > 0.05) ? 1 : 0 }')
if [ "$sound" = 1 ] && [ "$scene" != 16 ]; then
  [ "$heard" = 1 ] || fail "scene $scene: no clip heard (peak $peak)"
else
  [ "$heard" = 0 ] || fail "scene $scene: sound heard with sound off (peak $peak)"
fi
[ -n "${SCENE_SHOTS:-}" ] && cp "$E2E_TMP/scene.png" "$SCENE_SHOTS/scene$scene.png"
echo "scene $scene: shown at ${shown} ms, gone at ${clean} ms, peak level $peak"
