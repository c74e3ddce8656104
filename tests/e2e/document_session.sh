#!/usr/bin/env bash
# End-to-end with real keys: the work saved with Ctrl+S through the dialog,
# Ctrl+N, and opened again with Ctrl+O gives the same plot; what is typed,
# then kill -9, then a new start is back on the screen (Ctrl+S then saves it
# to the document's file without asking). The state folder sees no write
# while nothing changes, and two programs at once each keep their own work.
#
# Usage: document_session.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: document_session.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert compare xclip

DOCUMENT=$WORK/home/Blatt.kurvolat

# Waits until the main window's title names the document without changes:
# the document has then been opened or saved, and the window takes clicks
# again (a click while the dialog's modal state lasts would be dropped).
wait_main_titled() {
    MAIN=$(wait_visible '^Blatt\.kurvolat – Kurvolat V 1\.0$') ||
        fail "the main window's title did not name the document: $(xdotool getwindowname "$MAIN")"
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
    answer_file_dialog "Dokument speichern" "$DOCUMENT"
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ -s "$DOCUMENT" ] && break
        sleep 0.1
    done
    grep -q '"x_caption": "Zeit"' "$DOCUMENT" || fail "the saved document lacks the caption: $(cat "$DOCUMENT")"
    wait_main_titled
    open_plot
    wait_drawn "$WORK/saved.png"
    close_plot
}

step_new_and_open() {
    main_keys ctrl+n
    main_keys ctrl+o
    answer_file_dialog "Dokument öffnen" "$DOCUMENT"
    wait_main_titled
    open_plot
    wait_drawn "$WORK/opened.png"
    local differences
    differences=$(compare -metric AE "$WORK/saved.png" "$WORK/opened.png" null: 2>&1)
    [ "$differences" = 0 ] || fail "the opened document's plot differs in $differences pixels"
    close_plot
}

step_kill_and_start_again() {
    type_into "$MAIN" "${EDIT2_AT[@]}" "Weg"
    wait_for_text "$XDG_STATE_HOME/kurvolat/sitzung.kurvolat" '"y_caption": "Weg"' ||
        fail "the typed caption did not reach the state file"
    kill -9 "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=
    start_program HOME="$WORK/home"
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

STATE=$XDG_STATE_HOME/kurvolat

# Every file in the state folder with its inode, size and time of change.
state_snapshot() { find "$STATE" -type f -printf '%p %i %s %T@\n' | sort; }

# The process id in a slot's lock file: the program that holds it.
holder_of() { head -n 1 "$1.lock" 2>/dev/null; }

step_quiet_state() {
    start_program HOME="$WORK/home"
    type_into "$MAIN" "${EDIT1_AT[@]}" "Ruhe"
    wait_for_text "$STATE/sitzung.kurvolat" '"x_caption": "Ruhe"' ||
        fail "the typed caption did not reach the state file: $(cat "$STATE/sitzung.kurvolat")"
    open_plot
    # The plot window redraws every second; the state must stay untouched.
    # A minute with nothing to do is the measurement itself, not a wait.
    local before after writes
    before=$(state_snapshot)
    "$PYTHON" "$E2E_DIR/folder_writes.py" "$STATE" 60 >"$WORK/writes" 2>&1 &
    local watcher=$!
    wait_for_text "$WORK/writes" '^watching$' || fail "the state folder could not be watched: $(cat "$WORK/writes")"
    wait "$watcher" || fail "the state folder could not be watched: $(cat "$WORK/writes")"
    after=$(state_snapshot)
    writes=$(sed -n 2p "$WORK/writes")
    echo "writes into the state folder in a quiet minute: $writes"
    [ "$writes" = 0 ] || fail "the state folder was written $writes times in a quiet minute: $(tail -n +3 "$WORK/writes")"
    [ "$before" = "$after" ] || fail "the state folder changed in a quiet minute: $before -> $after"
    close_plot
}

step_two_programs() {
    local first=$PROGRAM_PID second_document=$WORK/home/Zweites.kurvolat
    printf '%s\n' '{"format": "kurvolat", "version": 1, "x_caption": "zweites Programm"}' >"$second_document"
    env QT_QPA_PLATFORM=xcb HOME="$WORK/home" "$PROGRAM" "$second_document" >"$WORK/second.log" 2>&1 &
    local second=$!
    wait_visible '^Zweites\.kurvolat – Kurvolat V 1\.0$' >/dev/null || fail "the second program's window did not appear"
    wait_for_text "$STATE/sitzung-2.kurvolat" '"x_caption": "zweites Programm"' ||
        fail "the second program did not keep its work in a file of its own"
    kill -9 "$second"
    wait "$second" 2>/dev/null
    grep -q '"x_caption": "Ruhe"' "$STATE/sitzung.kurvolat" || fail "the first program's work was overwritten"
    grep -q '"x_caption": "zweites Programm"' "$STATE/sitzung-2.kurvolat" || fail "the second program's work is gone"
    # The first ends last: the next start brings its work back.
    close_program
    start_program HOME="$WORK/home"
    [ "$(holder_of "$STATE/sitzung.kurvolat")" = "$PROGRAM_PID" ] ||
        fail "the new start did not take up the work of the program that ended last"
    # The other's work is the choice of a start beside it.
    env QT_QPA_PLATFORM=xcb HOME="$WORK/home" "$PROGRAM" >"$WORK/fourth.log" 2>&1 &
    local fourth=$! i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ "$(holder_of "$STATE/sitzung-2.kurvolat")" = "$fourth" ] && break
        sleep 0.1
    done
    [ "$(holder_of "$STATE/sitzung-2.kurvolat")" = "$fourth" ] || fail "a start beside it did not take up the other work"
    grep -q '"x_caption": "zweites Programm"' "$STATE/sitzung-2.kurvolat" || fail "the other work was lost"
    kill "$fourth"
    wait "$fourth" 2>/dev/null
    kill -0 "$first" 2>/dev/null && fail "the first program still runs"
    close_program
}

run_steps step_start step_save step_new_and_open step_kill_and_start_again step_quiet_state step_two_programs
