# Shared by the end-to-end scripts: a private Xvfb, the real program started
# on it, waiting for windows, real X input through xdotool, and screenshots
# of the plot window checked pixel by pixel by plot_pixels.py.
#
# There is no window manager under Xvfb: every window sits exactly where the
# program puts it, without a frame, so a control's screen position is its
# window's position plus the control's place in the window.
#
# A script sets PROGRAM, sources this file, defines its steps as functions
# and calls run_steps with their names. It exits 0 on success, 1 on failure
# and 77 (skipped) when a tool is missing. On failure the screen is kept as
# <script>-failure.png (or .xwd) in the working directory. With E2E_GRABS
# set to a folder, every checked grab of the plot window is kept there.
# shellcheck shell=bash

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SCRIPT_NAME=$(basename "$0" .sh)

# The main window's title names the document and marks unsaved changes
# before the program's name ("Messung.kurvolat* – Kurvolat V 1.0").
MAIN_CAPTION='Kurvolat V 1\.0$'
KEYPAD_CAPTION='^Funktioneingabeeinheit$'
PLOT_CAPTION='^Diagramm$'
# The main window's controls stand below its menu bar, this many pixels
# down; every place of a control below is the designed one, and the
# functions that click or grab there add this for the main window.
MAIN_MENU_BAR=20
TIMEOUT_STEPS=100   # tenths of a second to wait for a window to come or go
DRAW_TIMEOUT_STEPS=50   # fifths of a second to wait for a plot to be drawn

WORK=$(mktemp -d)
# Each run starts in the start state: the work it leaves behind and its
# preferences stay in its own folder.
export XDG_STATE_HOME=$WORK/state XDG_CONFIG_HOME=$WORK/config
XVFB_PID=
PROGRAM_PID=

cleanup() {
    if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then kill "$PROGRAM_PID" 2>/dev/null; fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then kill "$XVFB_PID" 2>/dev/null; fi
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

skip() {
    echo "SKIP: $*"
    exit 77
}

fail() {
    echo "FAIL: $*"
    if [ -n "${DISPLAY:-}" ] && command -v xwd >/dev/null 2>&1; then
        local base="$PWD/$SCRIPT_NAME-failure"
        if xwd -root -silent -out "$base.xwd" 2>/dev/null; then
            if command -v convert >/dev/null 2>&1 && convert "$base.xwd" "$base.png" 2>/dev/null; then
                rm -f "$base.xwd"
                echo "The screen is in $base.png"
            else
                echo "The screen is in $base.xwd"
            fi
        fi
    fi
    if [ -s "$WORK/program.log" ]; then
        echo "--- the program's output:"
        cat "$WORK/program.log"
    fi
    exit 1
}

PYTHON=python3

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/test installs it)"
    done
    # The interpreter itself: a version manager's shim can take a second to
    # start, and the checks start Python many times.
    PYTHON=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || PYTHON=python3
}

# --- windows -----------------------------------------------------------------

# The id of the visible window whose caption matches, or nothing.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Waits until a window with the caption is visible; prints its id.
wait_visible() {
    local caption=$1 id i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        id=$(visible_window "$caption")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until no window with the caption is visible.
wait_hidden() {
    local caption=$1 i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ -z "$(visible_window "$caption")" ] && return 0
        sleep 0.1
    done
    return 1
}

expect_visible() { wait_visible "$1" >/dev/null || fail "$2"; }
expect_hidden() { wait_hidden "$1" || fail "$2"; }

# Fails unless the window's client area sits at (left, top) on the screen
# and is width pixels wide and at least min_height high.
# shellcheck disable=SC2034  # SCREEN and WINDOW come with getwindowgeometry's answer
expect_geometry() {
    local id=$1 name=$2 left=$3 top=$4 width=$5 min_height=$6 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$X" -ne "$left" ] || [ "$Y" -ne "$top" ] || [ "$WIDTH" -ne "$width" ] || [ "$HEIGHT" -lt "$min_height" ]; then
        fail "the $name is at ($X, $Y) with ${WIDTH}x$HEIGHT, not at ($left, $top) with ${width}x$min_height or higher"
    fi
}

# Where a window manager's frame has put the window's client area on the
# screen: "left top". (xdotool's answer is off for a reparented window.)
client_place() {
    xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' '
}

# Waits for the window manager to put the window's client area at the place
# given ("left top "); fails with what it found.
expect_client_place() {
    local id=$1 place=$2 message=$3 i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ "$(client_place "$id")" = "$place" ] && return 0
        sleep 0.1
    done
    fail "$message at $(client_place "$id"), not at $place"
}

# How far the window's controls stand below its client area's top: the
# main window's menu bar, nothing for the other windows.
controls_top() {
    if [ "$1" = "${MAIN:-}" ]; then echo "$MAIN_MENU_BAR"; else echo 0; fi
}

# Clicks at (x, y) of the window's controls, wherever a window manager's
# frame has put its client area on the screen.
click_in_framed() {
    local left top
    read -r left top <<<"$(client_place "$1")"
    xdotool mousemove --sync $((left + $2)) $((top + $(controls_top "$1") + $3)) click 1
}

# Waits until a window manager has taken the X server: it names itself on
# the root window then.
wait_for_window_manager() {
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "no window manager took $DISPLAY"
}

# Closes a window as its close box does.
close_window() {
    "$PYTHON" "$E2E_DIR/close_window.py" "$1"
}

# --- input -------------------------------------------------------------------

# Clicks with the left button at (x, y) of the window's controls.
# shellcheck disable=SC2034  # SCREEN and WINDOW come with getwindowgeometry's answer
click_in() {
    local id=$1 x=$2 y=$3 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove --sync $((X + x)) $((Y + $(controls_top "$id") + y)) click 1
}

# Replaces the text of the edit box whose client point (x, y) is given:
# a click into it, select all, then the new text typed key by key.
type_into() {
    local id=$1 x=$2 y=$3 text=$4
    click_in "$id" "$x" "$y"
    xdotool key --clearmodifiers ctrl+a
    if [ -n "$text" ]; then
        xdotool type --delay 20 -- "$text"
    else
        xdotool key Delete
    fi
}

# The pointer out of the way of the windows, so nothing hovers over a key
# or over the plot when it is grabbed.
park_pointer() {
    xdotool mousemove --sync 1430 890
}

# --- the X server and the program ---------------------------------------------

# A fresh Xvfb on a display number that it picks itself among the free ones,
# its screen E2E_SCREEN (width x height) or 1440x900.
start_x_server() {
    # -noreset: the server does not start over each time its last client
    # leaves, which would turn away the next client for that moment.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1440x900}x24" -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ -s "$WORK/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb gave no display number"
    DISPLAY=":$(head -n 1 "$WORK/display")"
    export DISPLAY
    # On a busy machine the first client may still be turned away; wait
    # until the server answers one.
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        xdpyinfo >/dev/null 2>&1 && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$WORK/xvfb.log")"
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer: $(cat "$WORK/xvfb.log")"
}

# Starts the program on the X server, with the environment assignments given
# as arguments (such as LC_ALL=de_DE.UTF-8), and waits for its main window.
# Qt's platform is xcb unless E2E_QT_PLATFORM names another; set empty, the
# program is left to choose.
start_program() {
    local platform=(QT_QPA_PLATFORM="${E2E_QT_PLATFORM-xcb}")
    [ -n "${E2E_QT_PLATFORM-xcb}" ] || platform=(-u QT_QPA_PLATFORM)
    # libdbus, under Qt's X11 platform, leaves a buffer at exit that is not
    # the program's leak; with a sanitizer build it must not fail the run.
    env "${platform[@]}" "$@" \
        LSAN_OPTIONS="suppressions=$E2E_DIR/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        "$PROGRAM" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not appear"
}

# Closes the main window and expects the program to end with status 0.
close_program() {
    close_window "$MAIN"
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program did not end when its main window was closed"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# --- the main window and the keypad --------------------------------------------

# Control centres in the main window's client area, for the scripts.
# shellcheck disable=SC2034
{
    EDIT1_AT=(188 18)          # Edit1, the x-axis caption, at 128, 8
    EDIT2_AT=(188 42)          # Edit2, the y-axis caption, at 128, 32
    EDIT3_AT=(188 66)          # Edit3 "Einteilung X-Achse" at 128, 56
    COMBOBOX1_AT=(160 114)     # the text field of ComboBox1 at 128, 104
    RADIOBUTTON2_AT=(140 168)  # "Laut Funktionsgleichung" at 128, 160
    BUTTON1_AT=(188 220)       # "Diagramm generieren" at 128, 208
}

# Types a value pair into column 0..12 of the value table: the boxes sit in
# GroupBox1 (at 320, 8) at 25 + 62 x column, 24 x row, 60 pixels wide.
type_value_pair() {
    local column=$1 x=$2 fx=$3
    local left=$((320 + 25 + 62 * column + 30))
    type_into "$MAIN" "$left" $((8 + 24 + 10)) "$x"
    type_into "$MAIN" "$left" $((8 + 48 + 10)) "$fx"
}

# Keys of the keypad by caption, as centres in its client area.
declare -A KEY_AT=(
    ["+"]="20 52" ["-"]="52 52" [hoch]="92 52" [sin]="140 52" [Eingabe]="216 52"
    ["*"]="20 84" ["/"]="52 84" [Wurzel]="92 84" [cos]="140 84" [Loeschen]="216 84"
    ["("]="20 116" [")"]="52 116" [log]="92 116" [tan]="140 116"
    [x]="20 148" [Pi]="52 148" [Zahl]="92 148"
)
KEYPAD_EDIT1_AT=(180 146)  # the number box Edit1 at 120, 136

# Clicks the keypad's keys in order; "Zahl:NUMBER" types the number into the
# keypad's Edit1 first and then clicks "Zahl:".
press_keys() {
    local key
    for key in "$@"; do
        if [[ $key == Zahl:* ]]; then
            type_into "$KEYPAD" "${KEYPAD_EDIT1_AT[@]}" "${key#Zahl:}"
            key=Zahl
        fi
        [ -n "${KEY_AT[$key]:-}" ] || fail "the test names no key $key"
        # shellcheck disable=SC2086
        click_in "$KEYPAD" ${KEY_AT[$key]}
    done
}

# Chooses "Laut Funktionsgleichung", enters the keys on the keypad and
# hands the entry over with "Eingabe".
enter_function() {
    click_in "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
    press_keys "$@" Eingabe
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not disappear after Eingabe"
    expect_visible "$MAIN_CAPTION" "the main window went away after Eingabe"
}

# --- the plot window -------------------------------------------------------------

# Clicks "Diagramm generieren" and waits for the plot window.
open_plot() {
    click_in "$MAIN" "${BUTTON1_AT[@]}"
    PLOT=$(wait_visible "$PLOT_CAPTION") || fail "the plot window did not appear"
    expect_hidden "$MAIN_CAPTION" "the main window did not disappear when the plot window opened"
    expect_geometry "$PLOT" "plot window" 180 32 1014 814
    park_pointer
}

close_plot() {
    close_window "$PLOT"
    expect_hidden "$PLOT_CAPTION" "the plot window did not close"
    MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not come back"
}

# Grabs the plot window's client area into the binary PPM file given.
grab_plot() {
    local out=$1
    xwd -id "$PLOT" -silent -out "$WORK/grab.xwd" 2>>"$WORK/grab.log" &&
        convert "$WORK/grab.xwd" "$out" 2>>"$WORK/grab.log"
}

# Grabs the plot window into `out` until its drawing area shows a pass: it
# is white until the first tick has drawn, about a second after the window
# opened, and a pass reaches the window whole.
wait_drawn() {
    local out=$1 i
    for ((i = 0; i < DRAW_TIMEOUT_STEPS; i++)); do
        grab_plot "$out" &&
            [ "$(convert "$out" -crop 1000x780+0+0 -format '%[fx:minima]' info: 2>/dev/null)" != 1 ] && return 0
        sleep 0.2
    done
    fail "the plot window showed nothing drawn after $((DRAW_TIMEOUT_STEPS / 5)) s"
}

# Grabs the plot window into `out` until it differs from the picture
# `reference` ("differs") or shows it again ("same").
wait_grab() {
    local out=$1 how=$2 reference=$3 i
    for ((i = 0; i < DRAW_TIMEOUT_STEPS; i++)); do
        if grab_plot "$out"; then
            if cmp -s "$out" "$reference"; then [ "$how" = same ] && return 0; else [ "$how" = differs ] && return 0; fi
        fi
        sleep 0.2
    done
    fail "the plot window's picture never $( [ "$how" = same ] && echo "came back" || echo "changed")"
}

# Waits until `file` holds a line matching the pattern `text`.
wait_for_text() {
    local file=$1 text=$2 i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        grep -q -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Waits for the first tick to draw (the first pass comes about a second after
# the plot window opened), grabbing the window until plot_pixels.py finds the
# ready check satisfied; then the pixels of the rest of the checks are
# compared. A pass hands its whole picture to the window at once, so a grab
# that shows the frame shows the whole pass.
expect_plot() {
    local name=$1 ready=$2
    shift 2
    local shot="$WORK/$name.ppm" i
    for ((i = 0; i < DRAW_TIMEOUT_STEPS; i++)); do
        sleep 0.2
        grab_plot "$shot" || continue
        "$PYTHON" "$E2E_DIR/plot_pixels.py" --quiet "$shot" "$ready" && break
    done
    [ "$i" -lt "$DRAW_TIMEOUT_STEPS" ] ||
        fail "the plot window showed no $ready after $((DRAW_TIMEOUT_STEPS / 5)) s $(cat "$WORK/grab.log" 2>/dev/null)"
    if [ -n "${E2E_GRABS:-}" ]; then
        mkdir -p "$E2E_GRABS" && convert "$shot" "$E2E_GRABS/$SCRIPT_NAME-$name.png"
    fi
    if ! "$PYTHON" "$E2E_DIR/plot_pixels.py" "$shot" "$@"; then
        convert "$shot" "$PWD/$SCRIPT_NAME-$name.png" 2>/dev/null &&
            echo "The plot window is in $PWD/$SCRIPT_NAME-$name.png"
        fail "the plot '$name' has wrong pixels"
    fi
}

# Waits until the X selection (primary or clipboard) holds exactly `text`.
wait_for_selection() {
    local selection=$1 text=$2 steps=${3:-$TIMEOUT_STEPS} i
    for ((i = 0; i < steps; i++)); do
        # The dot keeps the text's own trailing newlines from being cut off.
        [ "$(xclip -selection "$selection" -o 2>/dev/null; echo .)" = "$text." ] && return 0
        sleep 0.1
    done
    return 1
}

# Puts `text` on the clipboard: xclip serves it until another client takes
# the clipboard or the X server ends; waits until the clipboard holds it.
put_on_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i 2>/dev/null &
    wait_for_selection clipboard "$1" || fail "xclip did not put the text on the clipboard"
}

# Types `path` over the suggested name in the open file dialog titled
# `title` and presses Enter; the dialog must then go. Keys sent before the
# dialog's file-name field has the keyboard focus are lost, so the path is
# typed until the field holds it: Qt's line edit on X11 puts a selected text
# in the primary selection, and select-all after typing puts the whole field
# there. Select-all and typing again over it is harmless, so an attempt that
# is only slow to arrive does no damage when the next one follows.
answer_file_dialog() {
    local title=$1 path=$2 dialog attempt
    dialog=$(wait_visible "^$title\$") || fail "no dialog '$title' appeared"
    # An earlier dialog's field may have left the same path in the primary
    # selection.
    printf '%s' "-" | xclip -selection primary -i 2>/dev/null &
    wait_for_selection primary "-" || fail "xclip did not take the primary selection"
    for ((attempt = 0; attempt < 5; attempt++)); do
        xdotool windowfocus --sync "$dialog"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 -- "$path"
        xdotool key --clearmodifiers ctrl+a
        wait_for_selection primary "$path" 20 && break
    done
    [ "$attempt" -lt 5 ] ||
        fail "the file-name field of '$title' did not take the path: it holds '$(xclip -selection primary -o 2>/dev/null)'"
    xdotool key --clearmodifiers Return
    expect_hidden "^$title\$" "the dialog '$title' stayed open after Enter"
}

# Waits until the file at `path` exists and is not empty.
wait_for_file() {
    local path=$1 i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        [ -s "$path" ] && return 0
        sleep 0.1
    done
    fail "$path did not appear"
}

# Saves the plot as the user does: Ctrl+S on the plot window, the path
# typed over the suggested name in the save dialog, Enter; waits for the file.
save_plot_as() {
    xdotool windowfocus --sync "$PLOT"
    xdotool key --clearmodifiers ctrl+s
    answer_file_dialog "Bild speichern" "$1"
    wait_for_file "$1"
}

# Runs the named step functions in order.
run_steps() {
    local step
    for step in "$@"; do
        echo "== ${step#step_}"
        "$step"
    done
    echo "PASS"
}
