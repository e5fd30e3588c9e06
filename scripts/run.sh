#!/usr/bin/env bash
# Builds the app and runs it: a window where there is a display, else the headless runner
# for 12 simulated seconds into out/ with a trace and screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)"
if [ -x build/release/bin/singalong ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec build/release/bin/singalong --assets assets "$@"
elif [ -x build/release/bin/singalong-headless ]; then
    mkdir -p out
    build/release/bin/singalong-headless --assets assets --seconds 12 --trace out/trace.jsonl --shots out "$@"
    echo "headless run done: trace in out/trace.jsonl, screenshots in out/"
else
    echo "the app is not built yet; engine tests: scripts/test.sh"
fi
