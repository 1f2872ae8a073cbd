#!/usr/bin/env bash
# Installs every Debian package the build and the tests need; skips what is already installed.
set -euo pipefail

packages=(cmake ninja-build g++ mold pkg-config qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev ccache qt6-serialport-dev qt6-multimedia-dev xvfb xauth openbox xdotool poppler-utils python3)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
