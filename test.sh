#!/usr/bin/env bash
# Installs what is missing, builds build/ (RelWithDebInfo) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel
cd build
# Two tests more than cores: many session tests spend their time waiting on the simulated line.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(($(nproc) + 2))"
