#!/usr/bin/env bash
# Start-up of RD482 to its first shown main window, beside a bare Qt main window (a 640-row table, built
# for this comparison) measured the same way in the same run: from exec to the window's first expose, and
# the resident memory held then. Both programs print the two figures and end (RD482 when
# RD482_STARTUP_PROBE is set); they run in turn under a private Xvfb server, and the medians are reported.
#
#   bench/startup_bench.sh [build folder] [runs]     default: build-release, 15 runs
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
runs=${2:-15}
rd482=$build/bin/RD482
bare=$build/bench/startup_bare_window
for program in "$rd482" "$bare"; do
    [ -x "$program" ] || { echo "no program at $program (build it first: ./bench.sh)" >&2; exit 1; }
done
# Without its default files RD482 would start with a message box that nobody answers.
ls "$build"/bin/default*.R482 >/dev/null 2>&1 ||
    { echo "no default files in $build/bin (build the default_files target)" >&2; exit 1; }

display_file=$(mktemp)
runtime_dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$display_file" "$runtime_dir"' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
export XDG_RUNTIME_DIR=$runtime_dir
export RD482_STARTUP_PROBE=1

# Prints "<microseconds from exec to first expose> <resident KiB>" for one run of the program.
measure() {
    local start line
    start=$(date +%s%N)
    line=$("$1" 2>/dev/null | grep '^first-expose-ns' || true)
    [ -n "$line" ] || { echo "$1 ended without showing its window" >&2; exit 1; }
    set -- $line
    echo "$(( ($2 - start) / 1000 )) $4"
}

# One warm-up run each: the settings file and the caches of a first start are not what a person meets daily.
measure "$rd482" >/dev/null
measure "$bare" >/dev/null

rd482_times=() rd482_memory=() bare_times=() bare_memory=()
for _ in $(seq "$runs"); do
    read -r time memory < <(measure "$rd482"); rd482_times+=("$time"); rd482_memory+=("$memory")
    read -r time memory < <(measure "$bare"); bare_times+=("$time"); bare_memory+=("$memory")
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
report() {
    local name=$1 times=$2 memory=$3
    printf '%-12s exec to first expose: median %7.1f ms (min %.1f, max %.1f); resident: median %.1f MiB\n' \
        "$name" "$(median $times | awk '{print $1/1000}')" \
        "$(printf '%s\n' $times | sort -n | head -1 | awk '{print $1/1000}')" \
        "$(printf '%s\n' $times | sort -n | tail -1 | awk '{print $1/1000}')" \
        "$(median $memory | awk '{print $1/1024}')"
}
printf 'runs: %d each, in turn\n' "$runs"
report RD482 "${rd482_times[*]}" "${rd482_memory[*]}"
report "bare window" "${bare_times[*]}" "${bare_memory[*]}"
awk -v a="$(median "${rd482_times[@]}")" -v b="$(median "${bare_times[@]}")" \
    'BEGIN {printf "RD482 / bare window: %.2f (goal: at most 1.15)\n", a / b}'
