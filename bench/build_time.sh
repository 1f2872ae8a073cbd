#!/usr/bin/env bash
# How long a new user waits: a fresh clone of a commit built on two cores with the compiler cache off.
# Prints the seconds to a runnable RD482 (run.sh's build), the seconds of a full test.sh in a second fresh
# clone, and the slowest build steps of that test.sh build.
# Usage: bench/build_time.sh [commit (default HEAD)] [cpu list for taskset (default 0,1)]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse "${1:-HEAD}")
cpus=${2:-0,1}
work=$(mktemp -d /tmp/rd482-build-time.XXXXXX)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

fresh_clone() {
    git clone --quiet --no-checkout "$repo" "$1"
    git -C "$1" checkout --quiet "$commit"
}

seconds_of() { # runs "$@" pinned to the cpus in the current folder; prints the elapsed seconds
    local start end
    start=$(date +%s.%N)
    taskset -c "$cpus" "$@" >"$work/last.log" 2>&1 || { tail -n 40 "$work/last.log" >&2; return 1; }
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

./setup.sh >/dev/null 2>&1 || "$repo/setup.sh" >/dev/null

fresh_clone "$work/run"
# run.sh's own steps without its last line, which starts the program.
sed '/^exec /d' "$work/run/run.sh" >"$work/run/run-build-only.sh"
run_seconds=$(cd "$work/run" && seconds_of bash ./run-build-only.sh)
test -x "$work/run/build/bin/RD482"
rm -rf "$work/run"
echo "commit ${commit:0:7}, cpus $cpus, compiler cache off"
printf 'run.sh build to a runnable RD482: %.0f s\n' "$run_seconds"

fresh_clone "$work/test"
test_seconds=$(cd "$work/test" && seconds_of ./test.sh)
grep -E '[0-9]+% tests passed' "$work/last.log" || true

printf 'test.sh in all:                   %.0f s\n' "$test_seconds"
echo "slowest build steps of test.sh (seconds, output):"
log=$(find "$work/test" -maxdepth 3 -name .ninja_log | head -n 1)
awk -F'\t' 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$log" | sort -rn | head -n 15
