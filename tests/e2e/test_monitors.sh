#!/usr/bin/env bash
# The show on two monitors side by side (one X screen over both): it covers both, shows the
# desktop exactly and blanks both, every scene plays inside one monitor, and the splash and the
# prompt come up on the primary.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_screen.sh"
start_two_monitors

# inside_one_monitor W H X Y: the box lies wholly on the left or wholly on the right monitor.
inside_one_monitor() { [ $(($3 + $1)) -le 640 ] || [ "$3" -ge 640 ]; }

# on_primary NAME: the window of that name lies inside the primary (left) monitor.
on_primary() {
  local info x w
  info=$(xwininfo -name "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  [ "$x" -ge 0 ] && [ $((x + w)) -le 640 ] || fail "$1 at x $x, $w wide: not on the primary"
}

set_desktop
screenshot "$E2E_TMP/before.png"
gate_ini
no_scenes
start_zindle /s
wait_window FormSplash 5 >/dev/null || fail "no splash"
on_primary FormSplash
show_ready
xwininfo -name FormMain | grep -q 'Width: 1280' || fail "the saver window does not cover both monitors"
screenshot "$E2E_TMP/show.png"
diff=$(differing_pixels "$E2E_TMP/before.png" "$E2E_TMP/show.png")
[ "$diff" -eq 0 ] || fail "the show differs from the desktop of both monitors in $diff pixels"
xdotool key a
wait_window Security 5 >/dev/null || fail "no prompt"
on_primary Security
kill "$ZINDLE_PID"; wait_exit "$ZINDLE_PID" 5 || true

printf '[ZINDLE]\nBLANK=1\nDELAY=0\n' >"$INI"
no_scenes
start_zindle /s
show_ready
screenshot "$E2E_TMP/blank.png"
peak=$(convert "$E2E_TMP/blank.png" -format '%[fx:maxima]' info:)
[ "$peak" = "0" ] || fail "the blanked monitors are not black (brightest value $peak)"
kill "$ZINDLE_PID"; wait_exit "$ZINDLE_PID" 5 || true

# Querrin walks a strip the width of his monitor; Wobbin thinks at a random place on his.
solid_desktop grey50
screenshot "$E2E_TMP/flat.png"
for scene in 7 12; do
  scene_ini "$scene"
  start_zindle /s
  show_ready
  wait_scene "$E2E_TMP/flat.png" 10 || fail "scene $scene never showed"
  seen=""
  for look in 1 2 3 4 5; do
    read -r w h x y < <(changed_box "$E2E_TMP/flat.png" "$E2E_TMP/scene.png")
    if [ "${w:-0}" -gt 0 ]; then
      inside_one_monitor "$w" "$h" "$x" "$y" ||
        fail "scene $scene drawn at ${w}x${h}+${x}+${y}, across both monitors"
      seen="${w}x${h}+${x}+${y}"
    fi
    sleep 0.4
    screenshot "$E2E_TMP/scene.png"
  done
  echo "scene $scene: inside one monitor (last seen at $seen)"
  kill "$ZINDLE_PID"; wait_exit "$ZINDLE_PID" 5 || true
done
echo "PASS"
