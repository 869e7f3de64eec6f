#!/usr/bin/env bash
# End-to-end tests of the Windows screen saver: the real zindle.scr under Wine on a display and a
# sound server of the tests' own, with one Wine prefix for the whole run.
#   tests/win32/run.sh build-win32/zindle.scr [NAME...]   (NAME: show, exit, gate, ... ; all when none)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# The shared helpers' screen reader is a Linux test program; these tests read the screen with
# screenshots alone.
export E2E_SCREEN_PROBE=${E2E_SCREEN_PROBE:-/bin/true}
source "$HERE/../e2e/lib.sh" "${1:?usage: $0 path/to/zindle.scr}"
ZINDLE=$(cd "$(dirname "$ZINDLE")" && pwd)/$(basename "$ZINDLE")
source "$HERE/lib.sh"

run_cleanup() {
  wineserver -k 2>/dev/null || true
  e2e_cleanup
}
trap run_cleanup EXIT

start_display 1024x768
start_sound
make_prefix

failed=()
shift
tests=()
if [ $# -eq 0 ]; then tests=("$HERE"/test_*.sh); else for n in "$@"; do tests+=("$HERE/test_$n.sh"); done; fi
for test in "${tests[@]}"; do
  name=$(basename "$test" .sh)
  if (source "$test"); then echo "PASS win32.$name"; else echo "FAIL win32.$name"; failed+=("$name"); fi
  wine_reset
done
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}" >&2; exit 1; }
