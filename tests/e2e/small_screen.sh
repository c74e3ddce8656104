#!/usr/bin/env bash
# End-to-end: the program on the virtual screens of small laptops, 1366 x 768,
# 1280 x 720 and 1024 x 768, without a window manager and on 1366 x 768 with one that
# frames the windows (openbox). Each window stands where it was
# designed where it fits there and inside the screen where it does not; the
# plot window, higher than these screens, is shown whole at a smaller scale,
# and a grab of the screen shows the x axis of "1 Quadrant" inside it, at the
# scaled place of row 780. With E2E_GRABS set, each screen with the plot is
# kept there as a PNG.
#
# Usage: small_screen.sh PATH_TO_KURVOLAT
set -uo pipefail

PROGRAM=${1:?usage: small_screen.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool xwd convert python3 openbox xprop xwininfo

# Fails unless the window lies wholly inside the screen of width x height.
# shellcheck disable=SC2034  # SCREEN and WINDOW come with getwindowgeometry's answer
expect_inside() {
    local id=$1 name=$2 screen_width=$3 screen_height=$4 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] ||
        fail "the $name runs off the screen's side: at $X, $WIDTH wide on a screen $screen_width wide"
    [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le "$screen_height" ] ||
        fail "the $name runs off the screen's bottom: at $Y, $HEIGHT high on a screen $screen_height high"
}

# Waits for the first pass and finds the x axis of "1 Quadrant" in a grab of
# the whole screen, inside the plot window: a dark run across most of the
# scaled width, in the row that raster row 780 is scaled to (the client area
# of 832 rows is scaled to HEIGHT rows).
expect_scaled_axis() {
    local size=$1 X Y WIDTH HEIGHT found row run expected i
    read -r X Y WIDTH HEIGHT <<<"$(client_rect "$PLOT")"
    expected=$((780 * HEIGHT / 832))
    for ((i = 0; i < DRAW_TIMEOUT_STEPS; i++)); do
        sleep 0.2
        xwd -root -silent -out "$WORK/screen.xwd" && convert "$WORK/screen.xwd" "$WORK/screen.ppm" || continue
        # The axis spans raster columns 0 to 1000 of the 1014.
        found=$("$PYTHON" "$E2E_DIR/axis_row.py" "$WORK/screen.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" \
            $((WIDTH * 1000 / 1014 - 4))) && break
    done
    read -r row run <<<"$found"
    [ "$i" -lt "$DRAW_TIMEOUT_STEPS" ] ||
        fail "no x axis in the plot window ($WIDTH x $HEIGHT at $X, $Y): longest dark run $run pixels in row $row"
    [ "$row" -ge $((expected - 1)) ] && [ "$row" -le $((expected + 1)) ] ||
        fail "the x axis lies in row $row of the plot window, $HEIGHT high; expected row $expected"
    echo "x axis in row $row of $HEIGHT, $run pixels long"
    if [ -n "${E2E_GRABS:-}" ]; then
        mkdir -p "$E2E_GRABS" && convert "$WORK/screen.ppm" "$E2E_GRABS/screen-$size.png"
    fi
}

# The value table's last box, off a narrow screen at first, is reached by
# the keyboard: Tab from the first box goes on to it, the controls scroll,
# and what is typed there is in the work (the state file says so).
expect_last_box_reached() {
    local i
    click_in "$MAIN" $((320 + 25 + 30)) $((8 + 24 + 10))
    for ((i = 0; i < 12; i++)); do xdotool key Tab; done
    xdotool type -- 7
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        "$PYTHON" -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["table"]["x"][12] != "7")' \
            "$XDG_STATE_HOME/kurvolat/sitzung.kurvolat" 2>/dev/null && break
        sleep 0.1
    done
    [ "$i" -lt "$TIMEOUT_STEPS" ] || fail "what was typed into the last box of the value table did not reach the work"
    xdotool key BackSpace
}

# The client area of a window on the screen: left, top, width, height. Read
# with xwininfo, which, unlike xdotool, does not count a frame's offset twice.
client_rect() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^  Width/ {w = $2} /^  Height/ {h = $2} END {print x, y, w, h}'
}

step_screens() {
    local size width height
    for size in 1366x768 1280x720 1024x768; do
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
        expect_scaled_axis "$size"
        close_plot
        expect_last_box_reached
        close_program
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    done
}

# With a window manager the frame counts too: the plot window, title bar and
# borders included, lies inside the screen, scaled down by as much more.
step_framed() {
    local size=1366x768 width=1366 height=768 left top client_width client_height extents frame i
    echo "-- $size with openbox"
    rm -f "$WORK/display"
    E2E_SCREEN=$size start_x_server
    openbox >"$WORK/openbox.log" 2>&1 &
    local wm_pid=$!
    wait_for_window_manager
    start_program LC_ALL=C.UTF-8 HOME="$WORK"
    click_in_framed "$MAIN" "${BUTTON1_AT[@]}"
    PLOT=$(wait_visible "$PLOT_CAPTION") || fail "the plot window did not appear"
    xdotool mousemove --sync $((width - 1)) $((height - 1))
    # The frame's left, right, top and bottom, once openbox has put it on.
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        extents=$(xprop -id "$PLOT" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    IFS=, read -r -a frame <<<"$extents"
    [ "${#frame[@]}" -eq 4 ] || fail "openbox put no frame around the plot window"
    # The program fits the window again once it sees the frame.
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        read -r left top client_width client_height <<<"$(client_rect "$PLOT")"
        [ $((left - frame[0])) -ge 0 ] && [ $((left + client_width + frame[1])) -le "$width" ] &&
            [ $((top - frame[2])) -ge 0 ] && [ $((top + client_height + frame[3])) -le "$height" ] && break
        sleep 0.1
    done
    [ "$i" -lt "$TIMEOUT_STEPS" ] ||
        fail "the framed plot window runs off the screen: client ${client_width}x$client_height at ($left, $top), frame $extents"
    expect_scaled_axis "$size-openbox"
    # The main window comes back as a new X window.
    close_plot
    close_program
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
}

run_steps step_screens step_framed
