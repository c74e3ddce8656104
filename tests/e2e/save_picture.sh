#!/usr/bin/env bash
# End-to-end: saves the plot as the user does, with real keys. Ctrl+S on the
# plot window opens the save dialog, the path is typed into its file name,
# Enter saves; the file must then be a PNG of 1014 x 814 pixels, the plot
# window's drawing area. Then the same as SVG, whose suffix alone picks the
# format.
#
# Usage: save_picture.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: save_picture.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert xclip

step_start_x_server() {
    start_x_server
}

step_start_program() {
    # A home of its own: the dialog opens there, and nothing of the user's is touched.
    mkdir -p "$WORK/home" "$WORK/pictures"
    start_program HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
}

step_open_plot() {
    type_value_pair 0 1 1
    type_value_pair 1 2 3
    open_plot
    wait_drawn "$WORK/first.ppm"
}

step_save_png() {
    save_plot_as "$WORK/pictures/Wertetabelle.png"
    local size
    size=$("$PYTHON" - "$WORK/pictures/Wertetabelle.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
width, height = struct.unpack(">II", data[16:24])
print(f"{width}x{height}")
PY
    ) || fail "the saved file is not a PNG"
    [ "$size" = "1014x814" ] || fail "the saved PNG is $size, not 1014x814"
}

step_save_svg() {
    save_plot_as "$WORK/pictures/Wertetabelle.svg"
    grep -q '<svg' "$WORK/pictures/Wertetabelle.svg" || fail "the saved .svg file is no SVG"
}

step_close_program() {
    close_plot
    close_program
}

run_steps \
    step_start_x_server \
    step_start_program \
    step_open_plot \
    step_save_png \
    step_save_svg \
    step_close_program
