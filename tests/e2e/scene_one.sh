#!/usr/bin/env bash
# One scene, enabled alone, on a 640 x 480 display: it shows on screen, it leaves no trace, and its
# clip is heard on the sound server (or, with SOUND=0, nothing is).
#   scene_one.sh ZINDLE SCENE SOUND(1|0)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_screen.sh"
scene=$2
sound=$3
start_display 640x480
start_sound
set_desktop
ini="[ZINDLE]\nBLANK=0\nBye=0\nSOUND=$sound\n[Scenes]\n"
for k in $(seq 0 18); do ini="$ini$k=$([ $((k + 1)) -eq "$scene" ] && echo 1 || echo 0)\n"; done
printf "$ini" >"$INI"
grab_screen "$E2E_TMP/desktop.raw"
started=$(date +%s%N)
start_zindle /s
wait_window FormMain 5 >/dev/null || fail "no saver window"
seen=$(date +%s%N)
show_ready
record_sound "$E2E_TMP/sound.raw"
watch_one_run "$E2E_TMP/desktop.raw" "$started" "$seen" 60000
shown=$SHOWN_MS
clean=$CLEAN_MS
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
