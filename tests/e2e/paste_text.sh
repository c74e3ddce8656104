#!/usr/bin/env bash
# End-to-end paste: a block put on the clipboard with xclip and pasted with
# Ctrl+V into the value table plots exactly what the same pairs typed box by
# box plot; "sin(x)" pasted into the keypad plots exactly what the keys "sin",
# "(", "x", ")" plot; a block pasted over typed pairs and undone with Ctrl+Z
# gives back their plot; and on a German keymap the dead "^" followed by a blank,
# and "²", press "hoch" as the key does. Each entry runs in a program of its
# own, and the grabs are compared pixel by pixel. xclip serves the clipboard
# until the X server ends, for Qt reads it more than once.
#
# Usage: paste_text.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: paste_text.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert cmp xclip setxkbmap

RADIOBUTTON2_AT=(140 168)

keys() { xdotool key --delay 40 "$@"; }

# Plots what the program holds now into $WORK/NAME.ppm and closes the plot.
plot_as() {
    open_plot
    expect_plot "$1" axes0 no_failure
    close_plot
}

expect_same_plot() {
    cmp -s "$WORK/$1.ppm" "$WORK/$2.ppm" || {
        convert "$WORK/$1.ppm" "$PWD/$SCRIPT_NAME-$1.png" 2>/dev/null
        convert "$WORK/$2.ppm" "$PWD/$SCRIPT_NAME-$2.png" 2>/dev/null
        fail "the plot '$2' differs from '$1' (both kept as PNG here)"
    }
}

restart_program() {
    close_program
    # Each step starts from the start state, not from the last step's kept work.
    rm -rf "$XDG_STATE_HOME"
    # shellcheck disable=SC2119  # the program gets the test's own environment
    start_program
}

step_start() {
    start_x_server
    # shellcheck disable=SC2119
    start_program
}

step_table_typed() {
    type_value_pair 0 1 1
    type_value_pair 1 2 3
    type_value_pair 2 4 2
    plot_as typed_table
}

step_table_pasted() {
    restart_program
    put_on_clipboard $'x\tf(x)\n1\t1\n2\t3\n4\t2\n'
    click_in "$MAIN" $((320 + 25 + 30)) $((8 + 24 + 10))
    keys ctrl+v
    plot_as pasted_table
    expect_same_plot typed_table pasted_table
}

# The pairs typed by hand, a block pasted over them and Ctrl+Z: the typed
# pairs are back, and so is their plot, pixel for pixel.
step_paste_undone() {
    restart_program
    type_value_pair 0 1 1
    type_value_pair 1 2 3
    type_value_pair 2 4 2
    put_on_clipboard $'x\tf(x)\n5\t5\n6\t6\n7\t1\n'
    click_in "$MAIN" $((320 + 25 + 30)) $((8 + 24 + 10))
    keys ctrl+v
    plot_as pasted_over
    cmp -s "$WORK/typed_table.ppm" "$WORK/pasted_over.ppm" && fail "the pasted block changed nothing"
    xdotool windowfocus --sync "$MAIN"
    keys ctrl+z
    plot_as undone
    expect_same_plot typed_table undone
}

step_function_clicked() {
    restart_program
    enter_function sin "(" x ")"
    plot_as clicked_sin
}

step_function_pasted() {
    restart_program
    click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
    put_on_clipboard 'sin(x)'
    park_pointer
    keys ctrl+v ctrl+Return
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not take the pasted function"
    plot_as pasted_sin
    expect_same_plot clicked_sin pasted_sin
}

step_power_clicked() {
    restart_program
    enter_function x hoch Zahl:2 + x hoch Zahl:2
    plot_as clicked_power
}

step_power_on_german_keys() {
    restart_program
    setxkbmap -display "$DISPLAY" de || skip "the German keymap could not be set"
    click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
    park_pointer
    # x, the dead ^ and a blank, 2, Return; +; x and ².
    keys x dead_circumflex space 2 Return plus x twosuperior ctrl+Return
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not take the function typed on German keys"
    plot_as german_power
    setxkbmap -display "$DISPLAY" us
    expect_same_plot clicked_power german_power
}

step_close_program() {
    close_program
}

run_steps \
    step_start \
    step_table_typed \
    step_table_pasted \
    step_paste_undone \
    step_function_clicked \
    step_function_pasted \
    step_power_clicked \
    step_power_on_german_keys \
    step_close_program
