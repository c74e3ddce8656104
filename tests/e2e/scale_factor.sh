#!/usr/bin/env bash
# End-to-end: the program started with QT_SCALE_FACTOR=0.8 (and with
# QT_SCREEN_SCALE_FACTORS=0.8) on a real X server. Qt cannot paint its
# widgets below a device pixel ratio of 1, so the program starts at 1
# instead: the main window shows every control exactly as without the
# factor, and clicks and typed keys land in the box under the pointer (the
# boxes' texts are read back from the state file the program keeps of the
# work).
#
# Usage: scale_factor.sh PATH_TO_KURVOLAT
set -uo pipefail

PROGRAM=${1:?usage: scale_factor.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool xwd convert compare python3

STATE_FILE=$XDG_STATE_HOME/kurvolat/sitzung.kurvolat

grab_main() {
    xwd -id "$MAIN" -silent -out "$WORK/main.xwd" && convert "$WORK/main.xwd" "$1" ||
        fail "the main window could not be grabbed"
}

# Grabs the main window until it is painted: until then the grab shows the
# black root window under it, also in its bottom right corner, which the
# painted window fills with its own colour.
grab_main_painted() {
    local i corner
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        grab_main "$1"
        corner=$(convert "$1" -gravity SouthEast -crop 1x1+0+0 -format '%[hex:p{0,0}]' info: 2>/dev/null)
        [ -n "$corner" ] && [ "$corner" != 000000 ] && return 0
        sleep 0.1
    done
    fail "the main window was not painted"
}

step_start() {
    start_x_server
    start_program LC_ALL=C.UTF-8 HOME="$WORK"
    park_pointer
    grab_main_painted "$WORK/unscaled.png"
    close_program
}

# Starts the program with the given factor and expects the main window as
# it is without one.
expect_unscaled_with() {
    local factor=$1
    start_program LC_ALL=C.UTF-8 HOME="$WORK" "$factor"
    grep -q "^Kurvolat: ${factor%%=*}=" "$WORK/program.log" || fail "no note on $factor on standard error"
    expect_geometry "$MAIN" "main window" 175 453 1171 243
    park_pointer
    # The text cursor in the focused box blinks; it is the only thing that
    # may differ, a few pixels at most, once the window is painted.
    local count i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        grab_main "$WORK/scaled.png"
        count=$(compare -metric AE "$WORK/unscaled.png" "$WORK/scaled.png" null: 2>&1)
        [ "${count%% *}" -le 20 ] 2>/dev/null && break
        sleep 0.1
    done
    if [ -n "${E2E_GRABS:-}" ]; then
        mkdir -p "$E2E_GRABS" && cp "$WORK/scaled.png" "$E2E_GRABS/main-$factor.png"
    fi
    [ "$i" -lt "$TIMEOUT_STEPS" ] ||
        fail "with $factor the main window differs in $count pixels from the one without it"
}

step_every_control_drawn() {
    expect_unscaled_with QT_SCREEN_SCALE_FACTORS=0.8
    close_program
    expect_unscaled_with QT_SCALE_FACTOR=0.8
}

# Fails unless the state file holds `expected` at the Python expression `path`
# into its JSON (such as ["table"]["x"][12]).
expect_state() {
    local path=$1 expected=$2 i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        "$PYTHON" - "$STATE_FILE" "$expected" <<PY 2>/dev/null && return 0
import json, sys
document = json.load(open(sys.argv[1], encoding="utf-8"))
sys.exit(0 if document$path == sys.argv[2] else 1)
PY
        sleep 0.1
    done
    fail "the box of $path does not hold '$expected': $(cat "$STATE_FILE" 2>/dev/null)"
}

step_clicks_and_keys_land() {
    type_into "$MAIN" "${EDIT1_AT[@]}" "Zeit"
    type_into "$MAIN" "${EDIT2_AT[@]}" "Weg"
    type_value_pair 0 1 2
    type_value_pair 12 3 4
    expect_state '["x_caption"]' "Zeit"
    expect_state '["y_caption"]' "Weg"
    expect_state '["table"]["x"][0]' "1"
    expect_state '["table"]["fx"][0]' "2"
    expect_state '["table"]["x"][12]' "3"
    expect_state '["table"]["fx"][12]' "4"
    # The keypad's number box and a key click.
    click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
    press_keys x + Zahl:7
    expect_state '["function"]["display"]' "f(x)=x+7"
    close_program
}

run_steps step_start step_every_control_drawn step_clicks_and_keys_land
