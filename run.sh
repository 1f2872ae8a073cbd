#!/usr/bin/env bash
# Installs what is missing, builds, and starts RD482 with any arguments given.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel
exec build/bin/RD482 "$@"
