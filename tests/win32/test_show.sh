# The show covers the screen with the desktop as it was, and mouse movement of more than 20 pixels
# between two events ends it.
write_ini '[ZINDLE]' 'Bye=0' 'SOUND=0'
start_desktop
xdotool mousemove 500 400
start_scr /s
saver_ready
read -r x y w h < <(xwininfo -id "$SAVER_ID" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
[ "$x $y $w $h" = "0 0 1024 768" ] || fail "the saver window lies at $x,$y ${w}x$h"
screenshot "$E2E_TMP/show.png"
diff=$(differing_pixels "$DESKTOP_PNG" "$E2E_TMP/show.png")
[ "$diff" -eq 0 ] || fail "the show differs from the desktop in $diff pixels"

xdotool mousemove 520 400
sleep 1
alive "$ZINDLE_PID" || fail "a 20-pixel move ended the show"
xdotool mousemove 541 400
ended "$ZINDLE_PID" 10 || fail "a 21-pixel move did not end the show"
