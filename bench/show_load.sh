#!/usr/bin/env bash
# The show under load at 1920 x 1080 under Xvfb, with a sound server whose sink keeps real time:
# the CPU that the program, the sound server and the X server use (shares of one core, side by
# side), the median of several runs with sound on and as many with sound off, and the sound
# server's share of the whole; then the program's peak memory and the lateness of Pause.
#   bench/show_load.sh build/zindle [other/zindle ...]
# With several executables their runs take turns, so a busy machine weighs on all alike.
#   LOAD_SECONDS=30 LOAD_RUNS=5    the length of a run and the number of runs of each kind
#   SCENES="3"                     only those scenes (3, the dance, loops its clip)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 path/to/zindle [other/zindle ...]" >&2; exit 2; }
seconds=${LOAD_SECONDS:-30}
runs=${LOAD_RUNS:-5}

if [ "${SHOW_LOAD_RUN:-}" = "" ]; then
  results=$(mktemp)
  trap 'rm -f "$results"' EXIT
  for i in $(seq "$runs"); do
    for sound in 1 0; do
      for zindle in "$@"; do
        line=$(SHOW_LOAD_RUN=$sound bash "$0" "$zindle")
        echo "$zindle $line" | tee -a "$results"
      done
    done
  done
  echo "medians of $runs runs of $seconds s, scenes: ${SCENES:-all} (% of one core):"
  for zindle in "$@"; do
    echo "$zindle:"
    awk -v z="$zindle" '
      function median(list, n,   i, j, t, a) {
        n = split(list, a, " ")
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      }
      $1 == z && $2 == "sound" { k = $3; p[k] = p[k] " " $5; s[k] = s[k] " " $7; x[k] = x[k] " " $9; m[k] = m[k] " " $11 }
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
  done
  # Pause lateness needs a display of its own.
  SHOW_LOAD_RUN=pause bash "$0" "$1"
  exit 0
fi

zindle=$1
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
