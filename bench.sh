#!/usr/bin/env bash
# Builds a Release tree in build-release/ and runs every benchmark program.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release --parallel --target benchmarks
for b in build-release/bench/*_bench; do
    echo "== $b"
    "$b" "$@"
done
