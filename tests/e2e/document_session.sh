#!/usr/bin/env bash
# End-to-end with real keys: the work saved with Ctrl+S through the dialog,
# Ctrl+N, and opened again with Ctrl+O gives the same plot; what is typed,
# then kill -9, then a new start is back on the screen (Ctrl+S then saves it
# to the document's file without asking).
#
# Usage: document_session.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: document_session.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert compare

DOCUMENT=$WORK/home/Blatt.kurvolat

# Types `path` into the open file dialog titled `title` and presses Enter.
answer_dialog() {
    local title=$1 path=$2 dialog
    dialog=$(wait_visible "^$title\$") || fail "no dialog '$title' appeared"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 -- "$path"
    xdotool key --clearmodifiers Return
    expect_hidden "^$title\$" "the dialog '$title' stayed open after Enter"
}

main_keys() {
    xdotool windowfocus --sync "$MAIN"
    xdotool key --clearmodifiers "$1"
}

step_start() {
    start_x_server
    mkdir -p "$WORK/home"
    start_program HOME="$WORK/home"
}

step_save() {
    type_value_pair 0 1 1
    type_value_pair 1 2 3
    type_into "$MAIN" "${EDIT1_AT[@]}" "Zeit"
    main_keys ctrl+s
    answer_dialog "Dokument speichern" "$DOCUMENT"
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ -s "$DOCUMENT" ] && break
        sleep 0.1
    done
    grep -q '"x_caption": "Zeit"' "$DOCUMENT" || fail "the saved document lacks the caption: $(cat "$DOCUMENT")"
    open_plot
    sleep 1.5
    grab_plot "$WORK/saved.png" || fail "the plot could not be grabbed"
    close_plot
}

step_new_and_open() {
    main_keys ctrl+n
    main_keys ctrl+o
    answer_dialog "Dokument öffnen" "$DOCUMENT"
    open_plot
    sleep 1.5
    grab_plot "$WORK/opened.png" || fail "the plot could not be grabbed"
    local differences
    differences=$(compare -metric AE "$WORK/saved.png" "$WORK/opened.png" null: 2>&1)
    [ "$differences" = 0 ] || fail "the opened document's plot differs in $differences pixels"
    close_plot
}

step_kill_and_start_again() {
    type_into "$MAIN" "${EDIT2_AT[@]}" "Weg"
    sleep 1.5   # the state is written within a second of the change
    kill -9 "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=
    start_program HOME="$WORK/home"
    sleep 0.5
    # The document's name came back too: Ctrl+S saves to it without a dialog.
    main_keys ctrl+s
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        grep -q '"y_caption": "Weg"' "$DOCUMENT" && break
        sleep 0.1
    done
    grep -q '"y_caption": "Weg"' "$DOCUMENT" || fail "after kill -9 the typed caption was not back: $(cat "$DOCUMENT")"
    grep -q '"x_caption": "Zeit"' "$DOCUMENT" || fail "after kill -9 the document lost its caption"
    close_program
}

run_steps step_start step_save step_new_and_open step_kill_and_start_again
