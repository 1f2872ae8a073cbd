#!/usr/bin/env bash
# Start-up of RD482 to its first shown main window: from exec to the window's first expose, and the
# resident memory it holds then. Runs the program several times under a private Xvfb server (the program
# prints both figures and ends when RD482_STARTUP_PROBE is set) and reports the medians.
#
#   bench/startup_bench.sh [program] [runs]     default: build-release/bin/RD482, 15 runs
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build-release/bin/RD482}
runs=${2:-15}
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export RD482_STARTUP_PROBE=1

# One warm-up run: the settings file and the caches of the first start are not what a person meets daily.
"$program" >/dev/null 2>&1 || true

times=()
memory=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    line=$("$program" 2>/dev/null | grep '^first-expose-ns' || true)
    [ -n "$line" ] || { echo "the program ended without showing its window" >&2; exit 1; }
    set -- $line
    times+=($(( ($2 - start) / 1000 )))
    memory+=("$4")
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
printf 'runs: %d\n' "$runs"
printf 'exec to first expose: median %.1f ms (min %.1f, max %.1f)\n' \
    "$(median "${times[@]}" | awk '{print $1/1000}')" \
    "$(printf '%s\n' "${times[@]}" | sort -n | head -1 | awk '{print $1/1000}')" \
    "$(printf '%s\n' "${times[@]}" | sort -n | tail -1 | awk '{print $1/1000}')"
printf 'resident at first expose: median %.1f MiB\n' "$(median "${memory[@]}" | awk '{print $1/1024}')"
