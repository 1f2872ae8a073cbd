#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) under a real window manager (openbox), for tests of what only a
# window manager gives a window: its frame (title bar and borders), its placement and its moves. The
# offscreen platform has no frame at all. The command runs with DISPLAY set to that server and
# QT_QPA_PLATFORM=xcb; the script ends with the command's exit status, and the server and the window
# manager end with the script.
#
#   tests/support/under_window_manager.sh <command> [argument...]
#
# RD482_X_START_SECONDS (default 30) bounds the wait for the server and the window manager on a busy machine.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 <command> [argument...]" >&2; exit 2; }
deadline_seconds=${RD482_X_START_SECONDS:-30}

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Reads the first line a started process writes into the named pipe, polling with a deadline and giving
# up early when the process ends first.
read_line_from() {
    local pipe=$1 pid=$2 what=$3 line fd
    exec {fd}<>"$pipe" # read and write: the open never waits for a writer
    local end=$((SECONDS + deadline_seconds))
    while ((SECONDS < end)); do
        if read -r -t 0.2 -u "$fd" line; then
            exec {fd}<&-
            printf '%s\n' "$line"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
    done
    exec {fd}<&-
    echo "$what did not start within ${deadline_seconds} s" >&2
    cat "$work"/*.log >&2 2>/dev/null || true
    return 1
}

mkfifo "$work/display" "$work/wm-ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
display=$(read_line_from "$work/display" "${pids[-1]}" Xvfb)
export DISPLAY=":$display"

# openbox runs its start-up command once it manages the screen; its settings are the system's defaults,
# never a user's.
mkdir -p "$work/home"
XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home" XDG_DATA_HOME="$work/home" \
    openbox --sm-disable --startup "sh -c 'echo ready >$work/wm-ready'" >"$work/openbox.log" 2>&1 &
pids+=($!)
read_line_from "$work/wm-ready" "${pids[-1]}" openbox >/dev/null

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
"$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit "$status"
