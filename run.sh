#!/usr/bin/env bash
# Installs what is missing, builds the programs and the files beside them, and starts RD482 with any
# arguments given. The tests are built by test.sh.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel --target programs
exec build/bin/RD482 "$@"
