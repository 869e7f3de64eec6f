#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the fast suite on the fake host and the
# end-to-end tests of the real executable, each under its own Xvfb.
#   scripts/test.sh            everything
#   scripts/test.sh -L unit    the fast suite only (any ctest arguments pass through)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
# The end-to-end tests spend most of their time waiting on the show's timers, each on its own
# display and sound server: three tests per core keep the machine busy without starving them.
ctest --test-dir build --output-on-failure -j"$(( $(nproc) * 3 ))" "$@"
