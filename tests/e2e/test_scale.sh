#!/usr/bin/env bash
# The show on a desktop at 200 %, set either way desktops set it (Qt's scale factor, or the X
# resource Xft.dpi at 192): the screen shows the desktop pixel for pixel, and the scenes are drawn
# twice as large, each pixel a 2 x 2 block.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_screen.sh"
start_display 1024x768

for way in QT_SCALE_FACTOR=2 Xft.dpi=192; do
  set_desktop
  screenshot "$E2E_TMP/before.png"
  printf '[ZINDLE]\nBye=0\n' >"$INI"
  no_scenes
  if [ "$way" = Xft.dpi=192 ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
    start_zindle /s
  else
    QT_SCALE_FACTOR=2 start_zindle /s
  fi
  show_ready
  xwininfo -name FormMain | grep -q 'Width: 1024' || fail "$way: the window does not cover the screen"
  screenshot "$E2E_TMP/show.png"
  diff=$(differing_pixels "$E2E_TMP/before.png" "$E2E_TMP/show.png")
  [ "$diff" -eq 0 ] || fail "$way: the show differs from the desktop in $diff pixels"
  kill "$ZINDLE_PID"; wait_exit "$ZINDLE_PID" 5 || true

  # Wobbin thinking: two frames of 101 x 129, drawn in place.
  solid_desktop grey50
  screenshot "$E2E_TMP/flat.png"
  scene_ini 12
  if [ "$way" = Xft.dpi=192 ]; then start_zindle /s; else QT_SCALE_FACTOR=2 start_zindle /s; fi
  show_ready
  wait_scene "$E2E_TMP/flat.png" 10 || fail "$way: no scene showed"
  kill "$ZINDLE_PID"; wait_exit "$ZINDLE_PID" 5 || true
  read -r w h x y < <(changed_box "$E2E_TMP/flat.png" "$E2E_TMP/scene.png")
  [ "$h" -gt 129 ] && [ "$h" -le 258 ] && [ "$w" -le 202 ] ||
    fail "$way: the scene's drawing is ${w}x${h}, not twice a 101 x 129 frame"
  # Each pixel a 2 x 2 block: the region equals itself halved and doubled without smoothing.
  x=$((x / 2 * 2)); y=$((y / 2 * 2)); w=$(((w + 3) / 2 * 2)); h=$(((h + 3) / 2 * 2))
  convert "$E2E_TMP/scene.png" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_TMP/sprite.png"
  convert "$E2E_TMP/sprite.png" -sample 50% -sample 200% "$E2E_TMP/blocks.png"
  blocks=$(differing_pixels "$E2E_TMP/sprite.png" "$E2E_TMP/blocks.png")
  [ "$blocks" -eq 0 ] || fail "$way: $blocks pixels of the scene are not in 2 x 2 blocks"
  echo "$way: desktop exact, scene drawn ${w}x${h} in 2 x 2 blocks"
  xprop -root -remove RESOURCE_MANAGER 2>/dev/null || true
done
echo "PASS"
