#!/usr/bin/env bash
# The show under load at 1920 x 1080 under Xvfb, with a sound server whose sink keeps real time:
# the CPU that the program, the sound server and the X server use (shares of one core, side by
# side), the median of several runs with sound on and as many with sound off, and the sound
# server's share of the whole; then the program's peak memory and the lateness of Pause.
#   bench/show_load.sh build/zindle [seconds per run, 30] [runs, 5]
#   SCENES="3" bench/show_load.sh build/zindle    only those scenes (3, the dance, loops its clip)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zindle=${1:?usage: $0 path/to/zindle [seconds] [runs]}
seconds=${2:-30}
runs=${3:-5}

if [ "${SHOW_LOAD_RUN:-}" = "" ]; then
  results=$(mktemp)
  trap 'rm -f "$results"' EXIT
  for i in $(seq "$runs"); do
    for sound in 1 0; do
      SHOW_LOAD_RUN=$sound bash "$0" "$zindle" "$seconds" | tee -a "$results"
    done
  done
  scenes=${SCENES:-all}
  echo "medians of $runs runs of $seconds s, scenes: $scenes (% of one core):"
  awk '
    function median(list, n,   i, j, t, a) {
      n = split(list, a, " ")
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    /^sound/ { k = $2; p[k] = p[k] " " $4; s[k] = s[k] " " $6; x[k] = x[k] " " $8; m[k] = m[k] " " $10 }
    END {
      for (k = 1; k >= 0; k--) {
        mp = median(p[k]); ms = median(s[k]); mx = median(x[k])
        printf "  sound %s: program %.2f  sound server %.2f  X server %.2f  (sound server %.0f%% of the three), peak memory %s MB\n",
          k ? "on " : "off", mp, ms, mx, ((mp + ms + mx) > 0 ? 100 * ms / (mp + ms + mx) : 0), median(m[k])
        if (k) { on_p = mp; on_s = ms; on_x = mx }
        else { off_p = mp; off_s = ms; off_x = mx }
      }
      printf "  sound on against off: program %+.2f, sound server %+.2f, X server %+.2f\n",
        on_p - off_p, on_s - off_s, on_x - off_x
    }' "$results"
  # Pause lateness needs a display of its own.
  SHOW_LOAD_RUN=pause bash "$0" "$zindle"
  exit 0
fi

source "$here/../tests/e2e/lib.sh" "$zindle"
start_display 1920x1080
xvfb=${E2E_PIDS[-1]}
if [ "$SHOW_LOAD_RUN" = pause ]; then
  "$(dirname "$zindle")/bench/pause_lateness" 300
  exit 0
fi
start_sound
pulse=${E2E_PIDS[-1]}
record_sound /dev/null  # keeps the sink's pipe drained
set_desktop
ini="[ZINDLE]\nBLANK=1\nDELAY=1\nSOUND=$SHOW_LOAD_RUN\n"
if [ -n "${SCENES:-}" ]; then
  ini="$ini[Scenes]\n"
  for k in $(seq 0 18); do
    on=0
    for n in $SCENES; do [ "$n" -eq $((k + 1)) ] && on=1; done
    ini="$ini$k=$on\n"
  done
fi
printf "$ini" >"$INI"

start_zindle /s
show_ready
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
p0=$(ticks "$ZINDLE_PID"); s0=$(ticks "$pulse"); x0=$(ticks "$xvfb"); w0=$(date +%s%N)
sleep "$seconds"
p1=$(ticks "$ZINDLE_PID"); s1=$(ticks "$pulse"); x1=$(ticks "$xvfb"); w1=$(date +%s%N)
memory=$(( $(awk '/VmHWM/ {print $2}' "/proc/$ZINDLE_PID/status") / 1024 ))
awk -v sound="$SHOW_LOAD_RUN" -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v x=$((x1 - x0)) \
  -v hz="$(getconf CLK_TCK)" -v ns=$((w1 - w0)) -v m="$memory" 'BEGIN {
    f = 100 / hz / (ns / 1e9)
    printf "sound %s program %.2f server %.2f X %.2f peak-memory %s MB\n", sound, p * f, s * f, x * f, m
  }'
kill "$ZINDLE_PID"
wait_exit "$ZINDLE_PID" 5 || true
