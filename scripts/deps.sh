#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing (root or sudo).
set -euo pipefail
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
          libpng-dev libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl1-mesa-dev
          libgles2-mesa-dev libgl1-mesa-dri openjdk-17-jdk-headless xvfb
          clang libclang-rt-14-dev)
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
