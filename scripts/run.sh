#!/usr/bin/env bash
# Builds the app and runs it: a window where there is a display, else the headless runner
# for 12 simulated seconds into out/ with a trace and screenshots.
set -euo pipefail
help=""
for a in "$@"; do
    case "$a" in -h | --help) help=yes ;; esac
done
if [ -n "$help" ]; then
    echo "usage: scripts/run.sh [OPTION]...   builds the app and runs it: the window where there is a display,"
    echo "  else 12 simulated seconds of singalong-headless into out/ (replacing the last run's shots); the"
    echo "  options go to the program it runs (the window takes --assets DIR and --settings FILE)"
fi
cd "$(dirname "$0")/.."
scripts/deps.sh run
display=""
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then display=yes; fi
# The first configure leaves the tests out (no GoogleTest, no JDK needed); a folder that
# scripts/test.sh has configured keeps its tests.
testing=()
[ -f build/release/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo "${testing[@]}" >/dev/null
# Only the programs this runs: the headless one, which also stands in when no window opens.
targets=(singalong-headless)
if [ -n "$display" ]; then targets+=(singalong); fi
cmake --build build/release -j"$(nproc)" --target "${targets[@]}"
if [ -n "$display" ]; then
    status=0
    build/release/bin/singalong --assets assets "$@" || status=$?
    # 1: no window could be opened (a stale DISPLAY, say); fall through to the headless run.
    [ "$status" -ne 1 ] && exit "$status"
    echo "no window could be opened; running headless instead"
fi
if [ -n "$help" ]; then
    echo "singalong-headless, which runs where no window opens:"
    exec build/release/bin/singalong-headless --help
fi
# The shots of an earlier run (shot-0001.png ...) go first, so that out/ holds this run's alone.
timed_shots() { find out -maxdepth 1 -regextype posix-extended -regex 'out/shot-[0-9]{4,}\.png' "$@"; }
mkdir -p out
timed_shots -delete
build/release/bin/singalong-headless --assets assets --seconds 12 --trace out/trace.jsonl --shots out "$@"
shots=$(timed_shots | wc -l)
echo "headless run done: trace in out/trace.jsonl, $shots screenshots in out/ (shot-0001.png ...)"
