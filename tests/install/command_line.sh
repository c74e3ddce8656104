#!/usr/bin/env bash
# The real program's command line: --help and --version answer without a
# display and exit 0, a wrong command line gets a German message on standard
# error and status 2, and Qt's own options reach Qt: -platform offscreen runs
# without a display, -platform xcb -display opens the main window on the X
# server named there. The program file alone, without the libraries beside
# it, still answers and exports a PNG, and says which library is missing.
#
# Usage: command_line.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: command_line.sh PATH_TO_KURVOLAT}
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"

require_tools Xvfb xdotool python3

# Runs the program with the arguments and no display; sets STATUS, OUT, ERR.
run_without_display() {
    STATUS=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" "$@" >"$WORK/out" 2>"$WORK/err" || STATUS=$?
    OUT=$(cat "$WORK/out")
    ERR=$(cat "$WORK/err")
}

# expect ARGUMENTS STATUS STREAM TEXT: the run ends with STATUS, and TEXT
# (a fixed string) stands in STREAM (out or err) while the other stays empty.
expect_answer() {
    local arguments=$1 status=$2 stream=$3 text=$4 shown other
    # shellcheck disable=SC2086  # the arguments are split on purpose
    run_without_display $arguments
    if [ "$stream" = out ]; then shown=$OUT other=$ERR; else shown=$ERR other=$OUT; fi
    [ "$STATUS" -eq "$status" ] || fail "'$arguments' ended with status $STATUS, not $status: $OUT$ERR"
    [[ $shown == *"$text"* ]] || fail "'$arguments' did not print '$text' on std$stream: $shown"
    [ -z "$other" ] || fail "'$arguments' printed more than its answer: $other"
}

# The messages quote with German quotation marks.
# shellcheck disable=SC1111
step_answers() {
    local name
    name=$(basename "$PROGRAM")
    expect_answer "--help" 0 out "Aufruf: $name [Option]"
    expect_answer "-h" 0 out "-v, --version"
    expect_answer "--version" 0 out "Kurvolat 1.0"
    expect_answer "-v" 0 out "Kurvolat 1.0"
    expect_answer "-platform offscreen --version" 0 out "Kurvolat 1.0"
    expect_answer "--farbe=rot" 2 err "$name: Unbekannte Option „--farbe“."
    expect_answer "-x" 2 err "„$name --help“ zeigt die möglichen Optionen."
    expect_answer "a.kurvolat werte.txt" 2 err "Unerwartetes Argument „werte.txt“"
    expect_answer "--export a.png" 2 err "Zu --export fehlt das Dokument"
    expect_answer "-platform" 2 err "Der Option „-platform“ fehlt ihr Wert."
}

step_offscreen_platform() {
    # Without a display only the offscreen platform can start; a -platform
    # that did not reach Qt would end the program at once.
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" -platform offscreen >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    sleep 2
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program did not keep running with -platform offscreen"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=
}

step_display_option() {
    start_x_server
    local display=$DISPLAY
    env -u DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" -platform xcb -display "$display" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not appear on -display $display"
    close_program
}

# The program file copied where no library lies beside it: --export of a PNG
# and a PDF needs none; SVG and the windows say what they cannot load.
step_program_file_alone() {
    local program=$PROGRAM
    mkdir "$WORK/alone"
    cp "$program" "$WORK/alone/"
    PROGRAM=$WORK/alone/$(basename "$program")
    printf '{"format": "kurvolat", "version": 1, "function": {"keys": ["sin", "x"]}}\n' >"$WORK/blatt.kurvolat"
    expect_answer "--export $WORK/blatt.png $WORK/blatt.kurvolat" 0 err ""
    [ -s "$WORK/blatt.png" ] || fail "the program file alone wrote no PNG"
    expect_answer "--export $WORK/blatt.pdf $WORK/blatt.kurvolat" 2 err \
        "Kurvolat: Die Bildausgabe lässt sich nicht laden: $WORK/alone/kurvolat-pictures.so: cannot open shared object file"
    [ -e "$WORK/blatt.pdf" ] && fail "the program file alone wrote a PDF"
    # With the pictures' library, and without the SVG output's.
    cp "$(dirname "$program")/kurvolat-pictures.so" "$WORK/alone/"
    expect_answer "--export $WORK/blatt.pdf $WORK/blatt.kurvolat" 0 err ""
    [ -s "$WORK/blatt.pdf" ] || fail "the pictures' library wrote no PDF"
    expect_answer "--export $WORK/blatt.svg $WORK/blatt.kurvolat" 2 err \
        "Die SVG-Ausgabe lässt sich nicht laden: $WORK/alone/kurvolat-svg.so: cannot open shared object file"
    expect_answer "--new" 1 err \
        "Kurvolat: Die Fenster lassen sich nicht laden: $WORK/alone/kurvolat-windows.so: cannot open shared object file"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "the program said more than that the windows are missing: $ERR"
    PROGRAM=$program
}

run_steps step_answers step_program_file_alone step_offscreen_platform step_display_option
