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
ticks() { awk '{print $14 + $15}' "/proc/$ZINDLE_PID/stat"; }
c0=$(ticks)
w0=$(date +%s%N)
sleep "$seconds"
c1=$(ticks)
w1=$(date +%s%N)
hz=$(getconf CLK_TCK)
awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((w1 - w0)) \
  'BEGIN { printf "show CPU: %.2f%% of one core over %.0f s (target: under 3%%)\n", 100 * (c / hz) / (ns / 1e9), ns / 1e9 }'
rss=$(awk '/VmHWM/ {print $2}' "/proc/$ZINDLE_PID/status")
echo "peak memory: $((rss / 1024)) MB (target: under 100 MB)"
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || true

"$(dirname "$1")/bench/pause_lateness" 300
