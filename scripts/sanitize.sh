#!/usr/bin/env bash
# The long checks: the scene soak under AddressSanitizer and LeakSanitizer, and each fuzz target
# for a bounded time (FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZINDLE_SANITIZE=ON -DZINDLE_QT=OFF \
  -DZINDLE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs" --target zindle_tests
ZINDLE_SOAK_SCENES=${ZINDLE_SOAK_SCENES:-10000} ASAN_OPTIONS=detect_leaks=1 \
  build-asan/tests/zindle_tests --gtest_brief=1

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINDLE_FUZZ=ON \
  -DZINDLE_QT=OFF -DZINDLE_TESTS=OFF -DZINDLE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
for target in build-fuzz/fuzz/*_fuzz; do
  corpus=$(mktemp -d)
  options=()
  # A settings file that we write is under 400 bytes and the reader's rules work line by line, so
  # 1 KB holds every mix of sections, keys and line endings; longer inputs only slow each run.
  if [ "$(basename "$target")" = settings_fuzz ]; then options+=(-max_len=1024); fi
  echo "fuzzing $(basename "$target") for ${FUZZ_SECONDS:-60} s ${options[*]}"
  "$target" -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 "${options[@]}" "$corpus" 2>&1 |
    tail -n 3
  rm -rf "$corpus"
done
