#!/usr/bin/env bash
# Installs the Debian packages a step needs, when they are missing (root or sudo).
#   scripts/deps.sh run    building and running the app: compiler, CMake, libpng, SDL2, ALSA, EGL/GLES2
#   scripts/deps.sh test   the above, and the tests' toolchain: GoogleTest, Google Benchmark, the
#                          JDK (the JVM library and its test), clang (the fuzz targets),
#                          clang-format (the formatting step) and Xvfb (the window without a display)
set -euo pipefail
run=(build-essential cmake pkg-config libpng-dev libsdl2-dev libsdl2-mixer-dev libasound2-dev libegl-dev libgles-dev
     libegl1-mesa-dev libgles2-mesa-dev libgl1-mesa-dri)
test=(libgtest-dev libgmock-dev googletest libbenchmark-dev openjdk-17-jdk-headless xvfb xauth
      clang libclang-rt-14-dev clang-format)
case "${1:-}" in
    run) packages=("${run[@]}") ;;
    test) packages=("${run[@]}" "${test[@]}") ;;
    *) echo "usage: scripts/deps.sh run|test" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
