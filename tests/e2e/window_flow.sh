#!/usr/bin/env bash
# End-to-end: runs the real Kurvolat binary on a virtual X server (Xvfb) and
# drives it with real X input (xdotool), the way a user would: choose the
# function equation, enter "x" on the keypad, open the plot window, close it
# and close the program.
#
# Usage: window_flow.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when Xvfb, xdotool or
# python3 is missing. On failure the screen is kept as failure.xwd in the
# working directory.
#
# There is no window manager under Xvfb: every window sits exactly where the
# program puts it, without a frame, so a control's screen position is its
# window's position plus the control's place in the window. The steps are
# the functions listed in STEPS; add a step by writing a function and
# naming it there.
set -uo pipefail

PROGRAM=${1:?usage: window_flow.sh PATH_TO_KURVOLAT}
HERE=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/test installs it)"
        exit 77
    fi
done

MAIN_CAPTION='^Kurvolat V 1\.0$'
KEYPAD_CAPTION='^Funktioneingabeeinheit$'
PLOT_CAPTION='^Diagramm$'
TIMEOUT_STEPS=100   # tenths of a second to wait for a window to come or go

WORK=$(mktemp -d)
XVFB_PID=
PROGRAM_PID=

cleanup() {
    if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then kill "$PROGRAM_PID" 2>/dev/null; fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then kill "$XVFB_PID" 2>/dev/null; fi
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -n "${DISPLAY:-}" ] && command -v xwd >/dev/null 2>&1; then
        xwd -root -silent -out failure.xwd 2>/dev/null && echo "The screen is in $(pwd)/failure.xwd"
    fi
    if [ -s "$WORK/program.log" ]; then
        echo "--- the program's output:"
        cat "$WORK/program.log"
    fi
    exit 1
}

# --- helpers -----------------------------------------------------------------

# The id of the visible window whose caption matches, or nothing.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Waits until a window with the caption is visible; prints its id.
wait_visible() {
    local caption=$1 id i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        id=$(visible_window "$caption")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until no window with the caption is visible.
wait_hidden() {
    local caption=$1 i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ -z "$(visible_window "$caption")" ] && return 0
        sleep 0.1
    done
    return 1
}

# Clicks with the left button at (x, y) of the window's client area.
click_in() {
    local id=$1 x=$2 y=$3 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove --sync $((X + x)) $((Y + y)) click 1
}

# Closes a window as its close box does.
close_window() {
    python3 "$HERE/close_window.py" "$1"
}

expect_visible() { wait_visible "$1" >/dev/null || fail "$2"; }
expect_hidden() { wait_hidden "$1" || fail "$2"; }

# --- steps -------------------------------------------------------------------

step_start_x_server() {
    Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ -s "$WORK/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
}

step_start_program() {
    # libdbus, under Qt's X11 platform, leaves a buffer at exit that is not
    # the program's leak; with a sanitizer build it must not fail the run.
    LSAN_OPTIONS="suppressions=$HERE/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        QT_QPA_PLATFORM=xcb "$PROGRAM" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not appear"
    [ -z "$(visible_window "$KEYPAD_CAPTION")" ] || fail "the keypad is visible at start"
    [ -z "$(visible_window "$PLOT_CAPTION")" ] || fail "the plot window is visible at start"
}

step_choose_function() {
    # RadioButton2 "Laut Funktionsgleichung" at 128, 160 in the main window.
    click_in "$MAIN" 140 168
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
}

step_enter_x() {
    click_in "$KEYPAD" 20 148    # Panel17 "x" at 8, 136
    click_in "$KEYPAD" 216 52    # Panel14 "Eingabe" at 192, 40
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not disappear after Eingabe"
    expect_visible "$MAIN_CAPTION" "the main window went away after Eingabe"
}

step_open_plot() {
    # Button1 "Diagramm generieren" at 128, 208.
    click_in "$MAIN" 188 220
    PLOT=$(wait_visible "$PLOT_CAPTION") || fail "the plot window did not appear"
    expect_hidden "$MAIN_CAPTION" "the main window did not disappear when the plot window opened"
}

step_close_plot() {
    close_window "$PLOT"
    expect_hidden "$PLOT_CAPTION" "the plot window did not close"
    MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not come back"
}

step_close_program() {
    close_window "$MAIN"
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program did not end when its main window was closed"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

STEPS=(
    step_start_x_server
    step_start_program
    step_choose_function
    step_enter_x
    step_open_plot
    step_close_plot
    step_close_program
)

for step in "${STEPS[@]}"; do
    echo "== ${step#step_}"
    "$step"
done
echo "PASS"
