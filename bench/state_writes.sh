#!/usr/bin/env bash
# How often the program touches its state folder while nothing changes: on
# a virtual X server, a caption typed (which must reach the state file),
# the plot window opened, then SECONDS of quiet with the plot redrawing
# every second. Every system call that could write there (opening for
# writing, renaming, removing, setting a time) is traced and counted; the
# target is none at all.
#   bench/state_writes.sh [PROGRAM] [SECONDS]
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PROGRAM=${1:-$ROOT/build/debug/app/Kurvolat}
QUIET=${2:-300}
# shellcheck source=tests/e2e/e2e_lib.sh
source "$ROOT/tests/e2e/e2e_lib.sh"
require_tools Xvfb xdotool strace

STATE=$XDG_STATE_HOME/kurvolat

step_measure() {
    start_x_server
    mkdir -p "$WORK/home"
    start_program HOME="$WORK/home"
    type_into "$MAIN" "${EDIT1_AT[@]}" "Ruhe"
    wait_for_text "$STATE/sitzung.kurvolat" '"x_caption": "Ruhe"' || fail "the caption did not reach the state file"
    open_plot
    # The event loop's polls show that the tracer is attached all along.
    strace -f -qq -e trace=poll,ppoll,open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,utimensat,truncate \
        -p "$PROGRAM_PID" -o "$WORK/calls" &
    local tracer=$!
    sleep "$QUIET"
    kill "$tracer"
    wait "$tracer" 2>/dev/null
    local writes
    grep -F "$STATE" "$WORK/calls" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|rename|unlink|utimensat|truncate|creat\(' >"$WORK/writes"
    writes=$(wc -l <"$WORK/writes")
    echo "state folder: $writes writing calls in $QUIET s of quiet with the plot window open"
    head -5 "$WORK/writes"
    local polls
    polls=$(grep -cE '^[0-9]+ +p?poll\(' "$WORK/calls")
    echo "(traced: $polls polls of the event loop, $(grep -cF "$STATE" "$WORK/calls") calls naming the state folder)"
    [ "$polls" -gt "$QUIET" ] || fail "the tracer saw the event loop only $polls times: was it attached?"
    close_plot
    [ "$writes" -eq 0 ] || fail "the state folder was written while nothing changed"
}

run_steps step_measure
