#!/usr/bin/env bash
# End-to-end: the curve analysis as the user reaches it. Ctrl+K on the plot
# of sin x opens "Kurvendiskussion", whose list (copied with Ctrl+C) names
# the zeros; "Im Diagramm markieren", switched with the space bar, draws its
# marks over the plot, and switched off again the plot's own pixels return.
#
# Usage: curve_analysis.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: curve_analysis.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert xclip cmp

step_start_x_server() {
    start_x_server
}

step_start_program() {
    mkdir -p "$WORK/home"
    start_program HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
}

step_plot_sine() {
    enter_function sin x
    open_plot
    wait_drawn "$WORK/first.ppm"
}

step_open_analysis() {
    local i
    xdotool windowfocus --sync "$PLOT"
    xdotool key --clearmodifiers ctrl+k
    ANALYSIS=$(wait_visible '^Kurvendiskussion$') || fail "Ctrl+K did not open the analysis window"
    # Beside the plot, so that a grab of the plot shows only the plot.
    xdotool windowmove --sync "$ANALYSIS" 1200 0
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        xdotool windowfocus --sync "$ANALYSIS"
        xdotool key --clearmodifiers ctrl+c
        sleep 0.2
        xclip -selection clipboard -o >"$WORK/list.txt" 2>/dev/null
        grep -q '^Wendepunkte' "$WORK/list.txt" && break
    done
    grep -q '^Nullstellen' "$WORK/list.txt" || fail "the copied list names no zeros: $(cat "$WORK/list.txt")"
    grep -q 'x = 3[.,]14159265358979' "$WORK/list.txt" || fail "the list lacks the zero at pi: $(cat "$WORK/list.txt")"
}

step_marks_on_and_off() {
    grab_plot "$WORK/plain.ppm" || fail "could not grab the plot"
    xdotool windowfocus --sync "$ANALYSIS"
    xdotool key --clearmodifiers space
    wait_grab "$WORK/marked.ppm" differs "$WORK/plain.ppm"
    xdotool windowfocus --sync "$ANALYSIS"
    xdotool key --clearmodifiers space
    wait_grab "$WORK/unmarked.ppm" same "$WORK/plain.ppm"
}

step_close_program() {
    close_window "$ANALYSIS"
    close_plot
    close_program
}

run_steps \
    step_start_x_server \
    step_start_program \
    step_plot_sine \
    step_open_analysis \
    step_marks_on_and_off \
    step_close_program
