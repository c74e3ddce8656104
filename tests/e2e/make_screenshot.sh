#!/usr/bin/env bash
# Makes the README's screenshot with the program itself: Kurvolat on a
# virtual X server, driven by xdotool like the end-to-end tests, plots
# f(x) = 3 sin x in the layout "4 Quadranten" with named axes, and the plot
# window's client area is grabbed into a PNG. Then the plot is saved as SVG
# beside it (OUT with the suffix .svg) through Ctrl+S and the save dialog.
#
# Usage: make_screenshot.sh [PATH_TO_KURVOLAT [OUT.png]]
# By default the program of build/debug and docs/plot.png of this repository.
set -uo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM=${1:-$ROOT/build/debug/app/Kurvolat}
OUT=${2:-$ROOT/docs/plot.png}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert xclip
[ -x "$PROGRAM" ] || fail "there is no program at $PROGRAM; build the target Kurvolat first"

step_start() {
    start_x_server
    mkdir -p "$WORK/home"
    start_program LC_ALL=C.UTF-8 HOME="$WORK/home"
}

step_settings() {
    type_into "$MAIN" "${EDIT1_AT[@]}" "x"
    type_into "$MAIN" "${EDIT2_AT[@]}" "f(x)"
    # Typing "4" completes the item "4 Quadranten".
    type_into "$MAIN" "${COMBOBOX1_AT[@]}" "4"
    enter_function Zahl:3 "*" sin x
}

step_plot() {
    open_plot
    local shot="$WORK/plot.ppm" i
    for ((i = 0; i < DRAW_TIMEOUT_STEPS; i++)); do
        sleep 0.2
        grab_plot "$shot" && "$PYTHON" "$E2E_DIR/plot_pixels.py" --quiet "$shot" axes3 no_failure && break
    done
    [ "$i" -lt "$DRAW_TIMEOUT_STEPS" ] || fail "the plot was not drawn, or it failed"
    mkdir -p "$(dirname "$OUT")"
    convert "$shot" -strip -define png:compression-level=9 "$OUT" || fail "could not write $OUT"
    echo "Wrote $OUT ($(stat -c %s "$OUT") bytes)"
}

step_save_svg() {
    local svg="${OUT%.png}.svg"
    rm -f "$WORK/plot.svg"
    save_plot_as "$WORK/plot.svg"
    cp "$WORK/plot.svg" "$svg" || fail "could not write $svg"
    echo "Wrote $svg ($(stat -c %s "$svg") bytes)"
}

step_close() {
    close_plot
    close_program
}

run_steps step_start step_settings step_plot step_save_svg step_close
