#!/usr/bin/env bash
# Every scene on a real display with a real sound server, and one with sound off: the runs that
# ctest makes one test each (e2e.scene_*), in one go. SCENE_JOBS runs that many side by side
# (default 4); SCENE_SHOTS=DIR keeps a screenshot of each scene there.
here=$(dirname "$0")
zindle=${1:?usage: $0 path/to/zindle}
jobs=${SCENE_JOBS:-4}
run() { bash "$here/scene_one.sh" "$zindle" "$1" "$2" || echo "FAILED: scene $1 sound $2"; }
export -f run
export here zindle
results=$( (for n in $(seq 1 19); do echo "$n 1"; done; echo "7 0") |
  xargs -P "$jobs" -L 1 bash -c 'run "$0" "$1"' 2>&1)
echo "$results"
if grep -q FAILED <<<"$results"; then exit 1; fi
echo "PASS"
