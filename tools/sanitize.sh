#!/usr/bin/env bash
# Builds everything in build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test under them. Any sanitizer report fails the test that raised it, and the script exits nonzero.
# Usage: tools/sanitize.sh [jobs]   (default: the number of cores, at most 8)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-sanitize"
jobs="${1:-$(nproc)}"
((jobs > 8)) && jobs=8

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" --parallel "$jobs"

# Leaks are checked; the suppressions name third-party libraries only (fonts, the platform plugins).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$jobs"
