#!/usr/bin/env bash
# End-to-end: the program on the virtual screens of small laptops, 1366 x 768
# and 1280 x 720, without a window manager. Each window stands where it was
# designed where it fits there and inside the screen where it does not; a
# window higher than the screen starts at its top. With E2E_GRABS set, each
# screen with the plot of "1 Quadrant" is kept there as a PNG.
#
# Usage: small_screen.sh PATH_TO_KURVOLAT
set -uo pipefail

PROGRAM=${1:?usage: small_screen.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool xwd convert python3

# Fails unless the window lies inside the screen of width x height, or, on
# an axis where it is larger than the screen, starts at the screen's edge.
# shellcheck disable=SC2034  # SCREEN and WINDOW come with getwindowgeometry's answer
expect_inside() {
    local id=$1 name=$2 screen_width=$3 screen_height=$4 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" -le "$screen_width" ]; then
        [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] ||
            fail "the $name runs off the screen's side: at $X, $WIDTH wide on a screen $screen_width wide"
    else
        [ "$X" -eq 0 ] || fail "the $name, wider than the screen, starts at $X"
    fi
    if [ "$HEIGHT" -le "$screen_height" ]; then
        [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le "$screen_height" ] ||
            fail "the $name runs off the screen's bottom: at $Y, $HEIGHT high on a screen $screen_height high"
    else
        [ "$Y" -eq 0 ] || fail "the $name, higher than the screen, starts at $Y"
    fi
}

step_screens() {
    local size width height
    for size in 1366x768 1280x720; do
        echo "-- $size"
        IFS=x read -r width height <<<"$size"
        rm -f "$WORK/display"
        E2E_SCREEN=$size start_x_server
        start_program LC_ALL=C.UTF-8 HOME="$WORK"
        expect_inside "$MAIN" "main window" "$width" "$height"
        click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
        KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
        expect_inside "$KEYPAD" "keypad" "$width" "$height"
        close_window "$KEYPAD"
        expect_hidden "$KEYPAD_CAPTION" "the keypad did not close"
        click_in "$MAIN" 140 144  # "Laut Wertetabelle"
        click_in "$MAIN" "${BUTTON1_AT[@]}"
        PLOT=$(wait_visible "$PLOT_CAPTION") || fail "the plot window did not appear"
        expect_inside "$PLOT" "plot window" "$width" "$height"
        xdotool mousemove --sync $((width - 1)) $((height - 1))
        if [ -n "${E2E_GRABS:-}" ]; then
            mkdir -p "$E2E_GRABS"
            sleep 2
            xwd -root -silent -out "$WORK/screen.xwd" && convert "$WORK/screen.xwd" "$E2E_GRABS/screen-$size.png"
        fi
        close_plot
        close_program
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    done
}

run_steps step_screens
