#!/usr/bin/env bash
# Inputs a second of fuzz targets, side by side: all run at once, one worker each, from an empty
# corpus, for the same time, so a busy machine weighs on all alike. Prints each target's rate
# and its ratio to the first one's; with several rounds, the median.
#   bench/fuzz_rate.sh build-fuzz/fuzz/settings_fuzz [other/settings_fuzz ...] [-- libFuzzer options]
#   FUZZ_SECONDS=60 FUZZ_ROUNDS=1
set -euo pipefail
targets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#targets[@]} -ge 1 ] || { echo "usage: $0 target [target ...] [-- options]" >&2; exit 2; }
seconds=${FUZZ_SECONDS:-60}
rounds=${FUZZ_ROUNDS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for round in $(seq "$rounds"); do
  pids=()
  for i in "${!targets[@]}"; do
    mkdir -p "$work/corpus-$round-$i"
    "${targets[$i]}" -max_total_time="$seconds" -print_final_stats=1 "$@" "$work/corpus-$round-$i" \
      >"$work/log-$round-$i" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
done

rate() {  # the median of a target's rounds
  for round in $(seq "$rounds"); do
    awk '/stat::average_exec_per_sec/ {print $2}' "$work/log-$round-$1"
  done | sort -n | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : 0)}'
}
first=$(rate 0)
echo "inputs a second, ${seconds} s, one worker, empty corpus, median of $rounds round(s):"
for i in "${!targets[@]}"; do
  r=$(rate "$i")
  awk -v t="${targets[$i]}" -v r="$r" -v f="$first" \
    'BEGIN { printf "  %-50s %8d /s  %6.2fx\n", t, r, (f > 0 ? r / f : 0) }'
done
