#!/usr/bin/env bash
# The time from an input to the end of the process, goodbye off (target: under 100 ms); and the
# time from SIGTERM to the end of a show inside another client's window, sent while a scene plays.
#   bench/exit_latency.sh build/zindle [runs]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh" "$1"
source "$here/../tests/e2e/lib_embed.sh"
runs=${2:-10}
start_display 1024x768
printf '[ZINDLE]\nBye=0\n' >"$INI"
times=()
for i in $(seq "$runs"); do
  start_zindle /s
  show_ready
  t0=$(date +%s%N)
  xdotool key a
  while alive "$ZINDLE_PID"; do sleep 0.001; done
  t1=$(date +%s%N)
  wait "$ZINDLE_PID" 2>/dev/null || true
  times+=($(( (t1 - t0) / 1000000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "input to process end: median %d ms, max %d ms over %d runs (target: under 100 ms)\n", a[int((NR+1)/2)], a[NR], NR}'

start_sound
start_plain_window 800 600
printf '[ZINDLE]\nBye=0\nSOUND=1\n' >"$INI"
signalled=()
for i in $(seq "$runs"); do
  start_zindle --window-id "$PLAIN_ID"
  sleep "$(awk -v i="$i" -v n="$runs" 'BEGIN { printf "%.2f", 5.5 + 3.0 * i / n }')"
  t0=$(date +%s%N)
  kill -TERM "$ZINDLE_PID"
  while alive "$ZINDLE_PID"; do sleep 0.001; done
  t1=$(date +%s%N)
  wait "$ZINDLE_PID" 2>/dev/null || true
  signalled+=($(( (t1 - t0) / 1000000 )))
done
printf '%s\n' "${signalled[@]}" | sort -n | awk '{a[NR]=$1} END {printf "SIGTERM to the end of a show in a window, mid-scene: median %d ms, max %d ms over %d runs\n", a[int((NR+1)/2)], a[NR], NR}'
