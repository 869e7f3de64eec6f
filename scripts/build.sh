#!/usr/bin/env bash
# Configures and builds into build/ (the executable is build/zindle).
#   scripts/build.sh win32   the Windows screen saver instead, build-win32/zindle.scr
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = win32 ]; then
  shift
  cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build build-win32 -j"$(nproc)"
  exit 0
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
