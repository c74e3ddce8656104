#!/usr/bin/env bash
# End-to-end: asking the plot with the pointer and the keys. Over the
# drawing area the band below it shows the pointer's coordinates, which a
# click copies (read back from the clipboard) and which leave the band when
# the pointer does; Ctrl+Plus and Ctrl+= zoom in, each drawing a new picture,
# and Ctrl+0 brings the first picture back pixel for pixel.
#
# Usage: plot_pointer_zoom.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: plot_pointer_zoom.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert xclip cmp

PLOT_LEFT=180 PLOT_TOP=32  # the plot window's client area on a screen without a window manager

step_plot_sine() {
    start_x_server
    start_program
    enter_function sin x
    open_plot
    expect_plot first axes0 axes0 no_failure
    cp "$WORK/first.ppm" "$WORK/start.ppm"
}

# Points at the picture's pixel (column, row), waits for the band to show
# something, clicks and expects the copied coordinates.
expect_coordinates() {
    local column=$1 row=$2 text=$3 i copied=
    xdotool mousemove --sync $((PLOT_LEFT + column)) $((PLOT_TOP + row))
    expect_plot "pointer-$column-$row" failure axes0
    printf '' | xclip -selection clipboard -i
    xdotool click 1
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        copied=$(xclip -selection clipboard -o 2>/dev/null)
        [ "$copied" = "$text" ] && return 0
        sleep 0.1
    done
    fail "a click at ($column, $row) copied '$copied', not '$text'"
}

step_coordinates_under_the_pointer() {
    # Layout 0, both scales 1: a pixel is 0.02 on either axis.
    expect_coordinates 30 780 "x = 0; y = 0"
    expect_coordinates 147 720 "x = 2.34; y = 1.2"
    expect_coordinates 1000 30 "x = 19.4; y = 15"
}

step_band_comes_back() {
    park_pointer
    expect_plot left axes0 axes0 no_failure
    cmp -s "$WORK/left.ppm" "$WORK/start.ppm" || fail "the plot is not the first picture once the pointer left"
}

step_zoom_and_back() {
    xdotool windowfocus --sync "$PLOT"
    xdotool key --clearmodifiers ctrl+plus
    wait_grab "$WORK/zoomed1.ppm" differs "$WORK/start.ppm"
    xdotool key --clearmodifiers ctrl+equal
    wait_grab "$WORK/zoomed2.ppm" differs "$WORK/zoomed1.ppm"
    cmp -s "$WORK/zoomed2.ppm" "$WORK/start.ppm" && fail "the second zoom step gave the first picture"
    xdotool key --clearmodifiers ctrl+0
    wait_grab "$WORK/back.ppm" same "$WORK/start.ppm"
    close_plot
    close_program
}

run_steps \
    step_plot_sine \
    step_coordinates_under_the_pointer \
    step_band_comes_back \
    step_zoom_and_back
