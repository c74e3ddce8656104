#!/usr/bin/env bash
# End-to-end: the keypad by keyboard. The real Kurvolat binary on a virtual X
# server composes x ^ 2 - 3 * x + 1 sin x / 2 first with the mouse, then,
# after "Löschen" by its key, with real key events alone (xdotool), and the
# two must agree: the keypad's display line and the main window's function
# text pixel for pixel in grabs of their lines, and the plot of the curve
# pixel for pixel in grabs of the plot window. Every column of the curve
# evaluates the keypad's grid, so the same plot means the same function.
#
# Usage: keypad_keyboard.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: keypad_keyboard.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert cmp

RADIOBUTTON1_AT=(140 144)  # "Laut Wertetabelle" at 128, 136
DISPLAY_LINE=(248 13 0 16)   # Label1 of the keypad: width, height, left, top
LABEL11_LINE=(851 13 320 160) # Label11 of the main window, to its right edge

# Grabs a band of a window's client area into the binary PPM file given.
grab_band() {
    local id=$1 width=$2 height=$3 left=$4 top=$5 out=$6
    top=$((top + $(controls_top "$id")))
    xwd -id "$id" -silent -out "$WORK/band.xwd" 2>>"$WORK/grab.log" &&
        convert "$WORK/band.xwd" -crop "${width}x${height}+${left}+${top}" +repage "$out" 2>>"$WORK/grab.log"
}

# Waits until the band of the window is the same, pixel for pixel, as the
# reference grab; keys typed a moment ago may still be on their way.
expect_same_band() {
    local what=$1 id=$2 reference=$3 i
    shift 3
    local shot="$WORK/now.ppm"
    for ((i = 0; i < DRAW_TIMEOUT_STEPS; i++)); do
        grab_band "$id" "$@" "$shot" && cmp -s "$shot" "$reference" && return 0
        sleep 0.2
    done
    convert "$shot" "$PWD/$SCRIPT_NAME-$what.png" 2>/dev/null &&
        convert "$reference" "$PWD/$SCRIPT_NAME-$what-by-mouse.png" 2>/dev/null &&
        echo "The two grabs are in $PWD/$SCRIPT_NAME-$what.png and -$what-by-mouse.png"
    fail "the $what by keyboard is not the $what by mouse"
}

# Grabs the band until it is no longer the picture in the file `before`,
# which then holds the new grab; fails with `message` after the timeout.
wait_band_changed() {
    local id=$1 before=$2 message=$3 i
    shift 3
    local shot="$WORK/changed.ppm"
    for ((i = 0; i < DRAW_TIMEOUT_STEPS; i++)); do
        if grab_band "$id" "$@" "$shot" && ! cmp -s "$shot" "$before"; then
            mv "$shot" "$before"
            return 0
        fi
        sleep 0.2
    done
    fail "$message"
}

# Clicks the keypad's keys one by one, each once the display line shows
# what the key before it added, and keeps the line's last grab in `out`.
press_keys_shown() {
    local out=$1 key
    shift
    grab_band "$KEYPAD" "${DISPLAY_LINE[@]}" "$out" || fail "could not grab the keypad"
    for key in "$@"; do
        press_keys "$key"
        wait_band_changed "$KEYPAD" "$out" "the display line did not change after the key $key" "${DISPLAY_LINE[@]}"
    done
}

# Real key events to whatever window has the keyboard focus.
keys() { xdotool key --delay 40 "$@"; }
typed() { xdotool type --delay 40 -- "$1"; }

step_start_x_server() {
    start_x_server
}

step_start_program() {
    # shellcheck disable=SC2119  # the program gets the test's own environment
    start_program
}

step_compose_by_mouse() {
    click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
    park_pointer
    grab_band "$KEYPAD" "${DISPLAY_LINE[@]}" "$WORK/empty_display.ppm" || fail "could not grab the keypad"
    press_keys_shown "$WORK/mouse_display.ppm" x hoch Zahl:2 - Zahl:3 "*" x + sin x / Zahl:2
    # The main window stays open beside the keypad; its function text
    # changes when "Eingabe" hands the entry over.
    grab_band "$MAIN" "${LABEL11_LINE[@]}" "$WORK/mouse_label11.ppm" || fail "could not grab the main window"
    press_keys Eingabe
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not disappear after Eingabe"
    wait_band_changed "$MAIN" "$WORK/mouse_label11.ppm" "the main window's function text did not change after Eingabe" \
        "${LABEL11_LINE[@]}"
}

step_plot_by_mouse() {
    open_plot
    expect_plot mouse axes0 no_failure
    close_plot
}

step_compose_by_keyboard() {
    # Back to the keypad, which still holds the entry made by mouse.
    click_in "$MAIN" "${RADIOBUTTON1_AT[@]}"
    click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear again"
    park_pointer
    keys ctrl+Delete
    expect_same_band "cleared display line" "$KEYPAD" "$WORK/empty_display.ppm" "${DISPLAY_LINE[@]}"
    typed "x^2"
    keys Return
    typed "-3"
    keys Return
    typed "*x+sx/2"
    keys Return
    expect_same_band "display line" "$KEYPAD" "$WORK/mouse_display.ppm" "${DISPLAY_LINE[@]}"
    keys ctrl+Return
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not disappear after Ctrl+Return"
    expect_same_band "function text" "$MAIN" "$WORK/mouse_label11.ppm" "${LABEL11_LINE[@]}"
}

step_plot_by_keyboard() {
    open_plot
    expect_plot keyboard axes0 no_failure
    cmp -s "$WORK/mouse.ppm" "$WORK/keyboard.ppm" || {
        convert "$WORK/keyboard.ppm" "$PWD/$SCRIPT_NAME-keyboard.png" 2>/dev/null
        convert "$WORK/mouse.ppm" "$PWD/$SCRIPT_NAME-mouse.png" 2>/dev/null
        fail "the plot by keyboard differs from the plot by mouse (both kept as PNG here)"
    }
    close_plot
}

step_close_program() {
    close_program
}

run_steps \
    step_start_x_server \
    step_start_program \
    step_compose_by_mouse \
    step_plot_by_mouse \
    step_compose_by_keyboard \
    step_plot_by_keyboard \
    step_close_program
