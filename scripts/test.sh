#!/usr/bin/env bash
# Builds with warnings as errors and runs every test twice: a normal build, then an
# address + undefined-behaviour sanitizer build (leak detection on).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSINGALONG_WERROR=ON
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSINGALONG_WERROR=ON -DSINGALONG_SANITIZE=ON \
      -DSINGALONG_BENCHMARKS=OFF
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j"$jobs" -LE no-asan
