#!/usr/bin/env bash
# A full show under load: every scene enabled, sound on, 1920 x 1080 under Xvfb, for a minute.
# Reports the CPU the show used (share of one core), its peak memory, and the lateness of Pause.
#   bench/show_load.sh build/zindle [seconds]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh" "$1"
seconds=${2:-60}
start_display 1920x1080
start_sound
record_sound /dev/null  # keeps the sink's pipe drained
set_desktop
printf '[ZINDLE]\nBLANK=1\nDELAY=1\nSOUND=1\n' >"$INI"

start_zindle /s
wait_window FormMain 5 >/dev/null || fail "no saver window"
echo "a show with every scene (targets: under 3% of one core, under 100 MB):"
measure_process "$ZINDLE_PID" "$seconds"
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || true

"$(dirname "$1")/bench/pause_lateness" 300
