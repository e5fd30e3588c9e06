#!/usr/bin/env bash
# The ten songs end to end, one headless process each, without rendering: every song's whole
# timeline on the simulated clock. Time the whole script from outside, e.g.
#   /usr/bin/time -v bench/songs_headless.sh build/bin
# Arguments: the folder holding singalong-headless and song_frames (default build/bin).
set -euo pipefail
bin=${1:-build/bin}
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
for n in $(seq 1 10); do "$bin/song_frames" --script "$n" >"$scripts/song$n.txt"; done
for n in $(seq 1 10); do
  "$bin/singalong-headless" --no-render --seed 1 --script "$scripts/song$n.txt" 2>/dev/null
done
