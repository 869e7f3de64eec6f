#!/usr/bin/env bash
# The setup dialog with real input: centred on the screen, worked with the keyboard (& letters,
# Tab, space on the scene list) and the mouse, the last-scene warning, the password change dialog,
# and OK writing every setting; then the show's password prompt takes the new password.
# Screenshots of both pages, the change dialog and the prompt are kept in $ZINDLE_SHOTS when set.
source "$(dirname "$0")/lib.sh"
start_display 1024x768

shot() {  # shot NAME: a screenshot, kept when asked for
  screenshot "$E2E_TMP/$1.png"
  if [ -n "${ZINDLE_SHOTS:-}" ]; then mkdir -p "$ZINDLE_SHOTS" && cp "$E2E_TMP/$1.png" "$ZINDLE_SHOTS/"; fi
}
click_at() {  # click_at X Y: a click at a point of the setup window's client area
  xdotool mousemove --window "$setup" "$1" "$2" click 1
  sleep 0.25
}
keys() {  # keys KEY...: each key, with time for the dialog to answer
  local k
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
}
ini_value() {  # ini_value SECTION KEY
  awk -v s="[$1]" -v k="$2" '
    /^\[/ { in_s = (tolower($0) == tolower(s)) ; next }
    in_s { split($0, kv, "="); if (tolower(kv[1]) == tolower(k)) { print substr($0, length(kv[1]) + 2); exit } }
  ' "$INI" 2>/dev/null | tr -d '\r'
}
gone() {  # gone NAME [SECONDS]: waits until no visible window has that name
  local i
  for i in $(seq $((${2:-5} * 20))); do
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
    sleep 0.05
  done
  return 1
}

# Positions in the client area (the layout's own numbers, plus the page's offset in the tabs).
PAGE_X=10 PAGE_Y=32               # a page's client area inside the page control at 8, 8
EDIT1_X=$((PAGE_X + 16 + 96 + 16)) EDIT1_Y=$((PAGE_Y + 64 + 60 + 10))
DOWN_X=$((PAGE_X + 16 + 136 + 6)) DOWN_Y=$((PAGE_Y + 64 + 62 + 15))
SCENES_TAB_X=105 SCENES_TAB_Y=20
BTN_Y=$((288 + 12))

[ -e "$INI" ] && fail "a settings file before the first run"
start_zindle /c
setup=$(wait_window Setup 10) || fail "no Setup window"
sleep 0.5

# Centred: (1024 - 348) / 2 = 338, (768 - 322) / 2 = 223, with the client area of 348 x 322.
geometry=$(xdotool getwindowgeometry "$setup")
pos=$(echo "$geometry" | awk '/Position/ {print $2}')
size=$(echo "$geometry" | awk '/Geometry/ {print $2}')
[ "$size" = "348x322" ] || fail "client area $size, not 348x322"
x=${pos%,*} y=${pos#*,}
[ $((x - 338)) -ge -1 ] && [ $((x - 338)) -le 1 ] && [ $((y - 223)) -ge -1 ] && [ $((y - 223)) -le 1 ] ||
  fail "the dialog is at $pos, not centred at 338,223"
[ -e "$INI" ] && fail "showing the dialog wrote the settings"
shot setup_general

# "&Sound" off and "Use &Password" on by their letters; 75 typed into the delay box is held at
# 60, so the down arrow shows 59.
keys alt+s alt+p
click_at "$EDIT1_X" "$EDIT1_Y"
keys End BackSpace BackSpace 7 5 a   # the letter is refused
shot setup_general_edited
click_at "$DOWN_X" "$DOWN_Y"

# Page "Scenes": the last scene unchecked brings the warning and scene 1 back.
click_at "$SCENES_TAB_X" "$SCENES_TAB_Y"
keys alt+m        # Select Minimal: scene 1 alone
keys alt+s space  # the list's caret is on scene 1; unchecking it leaves none
warning=$(wait_window Warning 5) || fail "no warning after unchecking the last scene"
shot setup_warning
keys Return
gone Warning || fail "the warning stayed"
# Scene 2 on with the space bar, then Tab to the buttons and on to "Snibbet saying goodbye".
keys Down space Tab Tab Tab space
shot setup_scenes

# "Password...": the change dialog sets a password typed in lower case.
click_at $((256 + 37)) "$BTN_Y"
wait_window Passwords 5 >/dev/null || fail "Password... opened no change dialog"
sleep 0.3
xdotool type --delay 30 honey   # into the current box, where the focus is: wrong, as none is set
keys Return
wait_window Warning 5 >/dev/null || fail "no warning for a wrong current password"
keys Return
gone Passwords || fail "the change dialog stayed after a wrong current password"
[ -z "$(ini_value ZINDLE PASSWORD)" ] || fail "a wrong current password stored a password"
click_at $((256 + 37)) "$BTN_Y"
wait_window Passwords 5 >/dev/null || fail "Password... opened no change dialog the second time"
sleep 0.3
keys alt+n
xdotool type --delay 30 honey
keys alt+v
xdotool type --delay 30 honey
shot change_dialog
keys Return
gone Passwords || fail "the change dialog did not close after a new password"
stored=$(ini_value ZINDLE PASSWORD)
[[ "$stored" =~ ^[0-9a-f]{32}:[0-9]+:[0-9a-f]{64}$ ]] || fail "no digest stored: '$stored'"

# OK writes everything and ends the program.
click_at $((16 + 37)) "$BTN_Y"
wait_exit "$ZINDLE_PID" 5 || fail "OK did not end the program"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
check() { [ "$(ini_value "$1" "$2")" = "$3" ] || fail "$1/$2 is '$(ini_value "$1" "$2")', not '$3'"; }
check ZINDLE BLANK 1
check ZINDLE DELAY 59
check ZINDLE SOUND 0
check ZINDLE UsePassword 1
check ZINDLE Bye 0
check Scenes 0 1
check Scenes 1 1
for i in $(seq 2 18); do check Scenes "$i" 0; done

# Cancel saves nothing: the file stays as OK left it.
cp "$INI" "$E2E_TMP/after-ok.ini"
start_zindle /c
setup=$(wait_window Setup 10) || fail "no Setup window the second time"
sleep 0.5
keys alt+s
click_at $((96 + 37)) "$BTN_Y"
wait_exit "$ZINDLE_PID" 5 || fail "Cancel did not end the program"
cmp -s "$INI" "$E2E_TMP/after-ok.ini" || fail "Cancel changed the settings"

# The show asks for the new password: the prompt has the keyboard, typed letters go into its box.
xdotool mousemove 500 400
start_zindle /s
show_ready
xdotool key space
wait_window Security 5 >/dev/null || fail "no password prompt"
sleep 0.3
keys Escape
gone Security || fail "Esc did not close the prompt"
alive "$ZINDLE_PID" || fail "Esc in the prompt ended the show"
xdotool key space
wait_window Security 5 >/dev/null || fail "no password prompt after Esc"
sleep 0.3
shot prompt
xdotool type --delay 30 honey
keys Return
wait_exit "$ZINDLE_PID" 5 || fail "the new password typed into the prompt did not end the show"
echo "PASS"
