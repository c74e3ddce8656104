#!/usr/bin/env bash
# End-to-end: runs the real Kurvolat binary on a virtual X server (Xvfb) and
# drives it with real X input (xdotool), the way a user would: three value
# pairs typed into the value table and plotted, then the function x entered
# on the keypad and plotted, each plot grabbed from the screen and checked
# pixel by pixel; every window where it belongs; F1 opens the handbook from
# the plot window and the main window; the program closed.
#
# Usage: window_flow.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
# The steps are the functions named in the run_steps call at the end; add a
# step by writing a function and naming it there.
set -uo pipefail

PROGRAM=${1:?usage: window_flow.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert

step_start_x_server() {
    start_x_server
}

step_start_program() {
    # shellcheck disable=SC2119  # the program gets the test's own environment
    start_program
    [ -z "$(visible_window "$KEYPAD_CAPTION")" ] || fail "the keypad is visible at start"
    [ -z "$(visible_window "$PLOT_CAPTION")" ] || fail "the plot window is visible at start"
    expect_geometry "$MAIN" "main window" 175 453 1171 243
}

step_plot_value_table() {
    # "Laut Wertetabelle" and "Punkte verbinden" are chosen at start.
    type_value_pair 0 1 1
    type_value_pair 1 2 3
    type_value_pair 2 4 2
    open_plot
    expect_plot table axes0 table no_failure
    close_plot
}

step_choose_function() {
    click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
    expect_geometry "$KEYPAD" "keypad" 966 338 248 170
}

step_enter_x() {
    press_keys x Eingabe
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not disappear after Eingabe"
    expect_visible "$MAIN_CAPTION" "the main window went away after Eingabe"
}

step_plot_function() {
    open_plot
    # Also: the window starts white again, so the table's markers are gone.
    expect_plot diagonal axes0 diagonal no_failure blank_table_points
}

step_close_plot() {
    close_plot
    expect_geometry "$MAIN" "main window" 175 453 1171 243
}

# F1 opens the handbook in a window of its own, from the plot window and
# from the main window alike; closed, it leaves them as they were.
expect_handbook_from() {
    local id=$1 name=$2 handbook
    xdotool windowfocus --sync "$id"
    xdotool key F1
    handbook=$(wait_visible '^Kurvolat – Handbuch$') || fail "F1 in the $name opened no handbook"
    close_window "$handbook"
    expect_hidden '^Kurvolat – Handbuch$' "the handbook did not close"
}

step_handbook_from_the_plot() {
    expect_handbook_from "$PLOT" "plot window"
    expect_visible "$PLOT_CAPTION" "the plot window went away with the handbook"
}

step_handbook_from_the_main_window() {
    expect_handbook_from "$MAIN" "main window"
    expect_visible "$MAIN_CAPTION" "the main window went away with the handbook"
}

step_close_program() {
    close_program
}

run_steps \
    step_start_x_server \
    step_start_program \
    step_plot_value_table \
    step_choose_function \
    step_enter_x \
    step_plot_function \
    step_handbook_from_the_plot \
    step_close_plot \
    step_handbook_from_the_main_window \
    step_close_program
