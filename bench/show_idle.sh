#!/usr/bin/env bash
# The show's cost at rest: the time from exec to the saver window on screen, and the CPU the
# process uses between ticks (no scene enabled, so it only sleeps and counts ticks), then the time
# of one password check at the stored iteration count.
#   bench/show_idle.sh build/zindle [seconds]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh" "$1"
seconds=${2:-30}
start_display 1920x1080

ini="[ZINDLE]\nBLANK=0\n[Scenes]\n"
for k in $(seq 0 18); do ini="$ini$k=0\n"; done
printf "$ini" >"$INI"

t0=$(date +%s%N)
start_zindle /s
until xwininfo -name FormMain 2>/dev/null | grep -q 'Map State: IsViewable'; do sleep 0.002; done
t1=$(date +%s%N)
echo "exec to saver window on screen: $(( (t1 - t0) / 1000000 )) ms"

sleep 2  # the splash and the start are over
echo "between ticks:"
measure_process "$ZINDLE_PID" "$seconds"
kill "$ZINDLE_PID"

bench=$(dirname "$1")/bench/password_bench
[ -x "$bench" ] && "$bench" --benchmark_min_time=2
