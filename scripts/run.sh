#!/usr/bin/env bash
# Builds the app and runs it: a window where there is a display, else the headless runner
# for 12 simulated seconds into out/ with a trace and screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
display=""
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then display=yes; fi
# Only the programs this runs (the headless one also stands in when no window opens); the
# tests and benchmarks are scripts/test.sh's, in the same build folder.
targets=(singalong-headless)
if [ -n "$display" ]; then targets+=(singalong_desktop); fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target "${targets[@]}"
if [ -n "$display" ] && [ -x build/release/bin/singalong ]; then
    status=0
    build/release/bin/singalong --assets assets "$@" || status=$?
    # 1: no window could be opened (a stale DISPLAY, say); fall through to the headless run.
    [ "$status" -ne 1 ] && exit "$status"
    echo "no window could be opened; running headless instead"
fi
if [ -x build/release/bin/singalong-headless ]; then
    mkdir -p out
    build/release/bin/singalong-headless --assets assets --seconds 12 --trace out/trace.jsonl --shots out "$@"
    shots=$(find out -maxdepth 1 -name 'shot-*.png' | wc -l)
    echo "headless run done: trace in out/trace.jsonl, $shots screenshots in out/ (shot-0001.png ...)"
else
    echo "the app is not built yet; engine tests: scripts/test.sh"
fi
