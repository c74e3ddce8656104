#!/usr/bin/env bash
# End-to-end Ausgleichskurve: a table put on the clipboard with xclip and
# pasted with Ctrl+V, Ctrl+R in the main window opens "Ausgleichskurve", the
# line is chosen by keyboard and the list copied with Ctrl+C, which holds its
# equation; the plot window then draws the fitted line over the points in its
# own colour and names it in the band below the drawing area.
#
# Usage: fitted_curve.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: fitted_curve.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert xclip

FIT_CAPTION='^Ausgleichskurve$'

keys() { xdotool key --delay 40 "$@"; }

step_start() {
    start_x_server
    # shellcheck disable=SC2119
    start_program
}

step_paste_table() {
    put_on_clipboard $'x\tf(x)\n1\t1\n2\t3\n4\t2\n'
    click_in "$MAIN" $((320 + 25 + 30)) $((8 + 24 + 10))
    keys ctrl+v
}

# (1, 1), (2, 3), (4, 2): the line y = 3/14 x + 1,5.
step_choose_the_line() {
    keys ctrl+r
    FIT=$(wait_visible "$FIT_CAPTION") || fail "the Ausgleichskurve window did not appear"
    # The list has the focus: Home selects the Ursprungsgerade, Down the Gerade.
    keys Home Down ctrl+c
    local copied i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        copied=$(xclip -selection clipboard -o 2>/dev/null)
        [[ $copied == *$'Gerade\ty = 0.214285714285714·x + 1.5\tR² = '* ]] && break
        sleep 0.1
    done
    [ "$i" -lt "$TIMEOUT_STEPS" ] || fail "the copied list has not the line's equation: $copied"
    close_window "$FIT"
    expect_hidden "$FIT_CAPTION" "the Ausgleichskurve window did not close"
}

step_plot_draws_the_line() {
    open_plot
    # The band below the drawing area names the curve: it is not white.
    expect_plot fitted axes0 failure
    "$PYTHON" - "$E2E_DIR" "$WORK/fitted.ppm" <<'PY' || fail "the fitted line is not drawn in its colour"
import sys
sys.path.insert(0, sys.argv[1])
from plot_pixels import Image
image = Image(sys.argv[2])
fit = (0, 90, 200)
count = sum(1 for y in range(image.height) for x in range(image.width) if image[x, y] == fit)
# The line crosses the whole drawing area, a pixel a column at least.
sys.exit(0 if count >= 900 else 1)
PY
    close_plot
}

step_close_program() {
    close_program
}

run_steps \
    step_start \
    step_paste_table \
    step_choose_the_line \
    step_plot_draws_the_line \
    step_close_program
