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

# Prints the first whole line a started process writes into the file, polling with a deadline and giving up
# early when the process ends first.
first_line_of() {
    local file=$1 pid=$2
    local end=$((SECONDS + deadline_seconds))
    while ((SECONDS < end)); do
        if [ "$(wc -l <"$file")" -ge 1 ]; then
            head -n 1 "$file"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

fail() {
    echo "$1" >&2
    cat "$work"/*.log >&2 2>/dev/null || true
    exit 1
}

# A display number of its own, drawn at random far above the ones people and other tools take first: X
# servers that look for a free number at the same moment can both take one. A number already taken makes
# the server end at once, and another is drawn.
display=
for _ in 1 2 3 4 5; do
    : >"$work/display"
    Xvfb ":$((200 + RANDOM % 20000))" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    display=$(first_line_of "$work/display" "${pids[-1]}") && break
    kill "${pids[-1]}" 2>/dev/null || true
    display=
done
[ -n "$display" ] || fail "Xvfb did not start within ${deadline_seconds} s"
export DISPLAY=":$display"

# openbox runs its start-up command once it manages the screen; its settings are the system's defaults,
# never a user's.
mkdir -p "$work/home"
: >"$work/wm-ready"
XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home" XDG_DATA_HOME="$work/home" \
    openbox --sm-disable --startup "sh -c 'echo ready >$work/wm-ready'" >"$work/openbox.log" 2>&1 &
pids+=($!)
first_line_of "$work/wm-ready" "${pids[-1]}" >/dev/null ||
    fail "openbox did not start on display :$display within ${deadline_seconds} s"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
"$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit "$status"
