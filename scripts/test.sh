#!/usr/bin/env bash
# Checks that no lower layer includes app/, then builds with warnings as errors and runs every
# test twice: a normal build, then an address + undefined-behaviour sanitizer build (leak
# detection on, and no single allocation over 1 GB: the largest picture the app decodes is
# 256 MB). Between them, a small clang build of the fuzz targets alone runs each for a few
# seconds over its seed corpus.
set -euo pipefail
usage="usage: scripts/test.sh   (no arguments) installs the test toolchain, then builds and runs every test as CI does"
case "${1:-}" in
    "") ;;
    -h | --help) echo "$usage"; exit 0 ;;
    *) echo "scripts/test.sh: $1: unknown argument" >&2; echo "$usage" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

# The layering: app/ sits on core, songs and scenes, and none of them reaches up into it. Every
# program links all the layers, so only this check finds such an include ("app/...", <app/...>
# or a relative "../app/..."). It lists every one.
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\.?/)*app/' core songs scenes; then
    echo "layering: core, songs and scenes must not include app/ (the lines above)" >&2
    exit 1
fi

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSINGALONG_WERROR=ON -DBUILD_TESTING=ON \
      -DSINGALONG_BENCHMARKS=ON
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

if command -v clang++ >/dev/null; then
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSINGALONG_WERROR=ON -DBUILD_TESTING=ON \
          -DSINGALONG_BENCHMARKS=OFF
    cmake --build build/fuzz -j"$jobs" --target fuzz_png_decode fuzz_settings_store fuzz_script
    ctest --test-dir build/fuzz --output-on-failure -j3 -L fuzz
    # The executions each target ran, from libFuzzer's closing line.
    awk '/ Testing: /{name=$3} /^Done [0-9]+ runs/{print name ": " $0}' build/fuzz/Testing/Temporary/LastTest.log
else
    echo "fuzz: skipped (no clang++)"
fi

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSINGALONG_WERROR=ON -DBUILD_TESTING=ON -DSINGALONG_SANITIZE=ON \
      -DSINGALONG_BENCHMARKS=OFF
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:max_allocation_size_mb=1024 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j"$jobs" -LE no-asan
