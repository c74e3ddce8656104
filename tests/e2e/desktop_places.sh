#!/usr/bin/env bash
# End-to-end: the program on two real desktops, each on a fresh Xvfb: the
# openbox window manager, and the weston compositor (its X11 backend drawing
# on the Xvfb) with its X server Xwayland, whose windows weston frames
# itself. On each, the three windows stand at their designed places, frame
# included, and a window hidden and shown again comes back exactly where it
# was: the main window behind the plot window, the keypad after "Eingabe",
# the plot window closed and opened again, each twice, so that no drift can
# hide; and the main window and the keypad after the user dragged them.
# Under weston, the program left to choose its Qt platform runs on X through
# Xwayland, and a user's own QT_QPA_PLATFORM=wayland is kept.
#
# Under weston the clicks go in as a user's do, through the Xvfb that weston
# draws on and weston's seat; weston's output covers that screen from its
# top left corner, so a screen point there is the same point on the desktop
# once weston's pointer has been brought to the X pointer (sync_weston_pointer).
# (Xwayland 22 ends on XTEST input when its compositor has no seat, and
# weston's headless backend has none.)
#
# Usage: desktop_places.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: desktop_places.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool xwininfo xprop xdpyinfo xwd convert python3 openbox weston Xwayland

# weston's frame around an X11 window: a 6-pixel border and a 27-pixel
# title bar above the client area; its shadow lies outside the designed place.
WESTON_FRAME=(6 27)
# Client points of the main window's and the keypad's controls.
RADIOBUTTON1_AT=(140 144)  # "Laut Wertetabelle"
KEYPAD_X_AT=(20 148)
KEYPAD_EINGABE_AT=(216 52)
COMBOBOX1_ARROW_AT=(234 114)
COMBOBOX1_LIST_AT=(128 124)  # the list's top left corner, under the field

WM_PID=
WESTON_PID=
stop_desktop() {
    local pid
    for pid in "$PROGRAM_PID" "$WM_PID" "$WESTON_PID" "$XVFB_PID"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    PROGRAM_PID='' WM_PID='' WESTON_PID='' XVFB_PID=''
    rm -f "$WORK/display"
}
trap 'stop_desktop; cleanup' EXIT
unset WAYLAND_DISPLAY

# The offset of the client area from the frame's top left corner: "dx dy".
openbox_frame() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), [0-9]*, \([0-9]*\), [0-9]*$/\1 \2/p'
}
weston_frame() { echo "${WESTON_FRAME[@]}"; }

# Clicks at (x, y) of the window's client area, on the screen that takes
# the desktop's input. Under weston a window just mapped on Xwayland reaches
# the screen a moment later, and a click before that goes to what was there;
# so the pointer goes to the point and the click waits until the screen
# shows the window's own pixels beside it, at the window's place then. The
# patch lies above and left of the point, clear of weston's pointer, which
# weston draws into the screen. The pointer comes from a pixel away, for
# weston finds the window under a pointer that moves, not under one that
# stood still while the window came.
click_client() {
    local left top x y i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        read -r left top <<<"$(client_place "$1")"
        x=$((left + $2)) y=$((top + $(controls_top "$1") + $3))
        DISPLAY=$INPUT_DISPLAY xdotool mousemove --sync $((x - 1)) $((y - 1)) mousemove --sync "$x" "$y"
        xwd -id "$1" -silent 2>/dev/null |
            convert xwd:- -crop "7x7+$((x - left - 10))+$((y - top - 10))" +repage "rgb:$WORK/own.rgb" 2>/dev/null &&
            DISPLAY=$INPUT_DISPLAY xwd -root -silent 2>/dev/null |
            convert xwd:- -crop "7x7+$((x - 10))+$((y - 10))" +repage "rgb:$WORK/shown.rgb" 2>/dev/null &&
            cmp -s "$WORK/own.rgb" "$WORK/shown.rgb" && break
        sleep 0.1
    done
    [ "$i" -lt "$TIMEOUT_STEPS" ] || fail "the screen did not show the window $1 around its point ($2, $3)"
    DISPLAY=$INPUT_DISPLAY xdotool click 1
}

# Fails unless the window's frame stands at (left, top).
expect_place() {
    local id=$1 name=$2 left=$3 top=$4 dx dy
    read -r dx dy <<<"$("$FRAME" "$id")"
    [ -n "$dx" ] || fail "the $name has no frame"
    expect_client_place "$id" "$((left + dx)) $((top + dy)) " \
        "the $name, designed to stand at $left, $top, has its client area"
}

# Fails unless the window's client area is back at the place given.
expect_back() {
    expect_client_place "$1" "$3" "the $2 came back"
}

start_openbox() {
    start_x_server
    env -u SESSION_MANAGER openbox >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_for_window_manager
    INPUT_DISPLAY=$DISPLAY
    FRAME=openbox_frame
}

# weston in a private runtime folder, on the Xvfb; DISPLAY becomes its
# Xwayland's, which weston starts when the first X client comes.
start_weston() {
    start_x_server
    INPUT_DISPLAY=$DISPLAY
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --no-config --backend=x11-backend.so --use-pixman --width=1440 --height=900 --xwayland \
        --socket=kurvolat-e2e --idle-time=0 --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
    WESTON_PID=$!
    local i display=
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log" 2>/dev/null)
        [ -n "$display" ] && break
        kill -0 "$WESTON_PID" 2>/dev/null || fail "weston did not start: $(cat "$WORK/weston.log")"
        sleep 0.1
    done
    [ -n "$display" ] || fail "weston started no Xwayland: $(cat "$WORK/weston.log")"
    export DISPLAY=$display WAYLAND_DISPLAY=kurvolat-e2e
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    wait_for_window_manager
    sync_weston_pointer
    FRAME=weston_frame
}

# weston's X11 backend moves its own pointer by the differences between the
# X pointer's positions, from wherever its pointer started, and stops it at
# the output's edges; so the two points differ by an unknown offset, and a
# click lands that far from where it was aimed. From one corner of the screen
# to the opposite one, both come to rest in the corner, and from there on
# they move alike.
sync_weston_pointer() {
    local width height
    read -r width height <<<"$(DISPLAY=$INPUT_DISPLAY xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"
    DISPLAY=$INPUT_DISPLAY xdotool mousemove --sync 0 0 mousemove --sync $((width - 1)) $((height - 1))
}

# The keypad, hidden, shown again by the radio buttons as a user does.
reopen_keypad() {
    click_client "$MAIN" "${RADIOBUTTON1_AT[@]}"
    click_client "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "$1"
}

# "x" entered on the keypad, which "Eingabe" hides; shown again, it stands
# at the place given ("left top ").
keypad_round() {
    click_client "$KEYPAD" "${KEYPAD_X_AT[@]}"
    click_client "$KEYPAD" "${KEYPAD_EINGABE_AT[@]}"
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not disappear after Eingabe"
    reopen_keypad "the keypad did not come back"
    expect_back "$KEYPAD" "$1" "$2"
}

# The windows at their places, and back where they were after each round.
check_window_flow() {
    start_program LC_ALL=C.UTF-8 HOME="$WORK" QT_DEBUG_PLUGINS=1
    expect_place "$MAIN" "main window" 175 453
    local main_place keypad_place plot_place round
    main_place=$(client_place "$MAIN")

    click_client "$MAIN" "${RADIOBUTTON2_AT[@]}"
    KEYPAD=$(wait_visible "$KEYPAD_CAPTION") || fail "the keypad did not appear"
    expect_place "$KEYPAD" "keypad" 966 338
    keypad_place=$(client_place "$KEYPAD")
    for round in 1 2; do
        keypad_round keypad "$keypad_place"
    done
    close_window "$KEYPAD"
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not close"

    for round in 1 2; do
        click_client "$MAIN" "${BUTTON1_AT[@]}"
        PLOT=$(wait_visible "$PLOT_CAPTION") || fail "the plot window did not appear"
        expect_hidden "$MAIN_CAPTION" "the main window did not disappear when the plot window opened"
        if [ "$round" = 1 ]; then
            expect_place "$PLOT" "plot window" 180 32
            plot_place=$(client_place "$PLOT")
        else
            expect_back "$PLOT" "plot window" "$plot_place"
        fi
        close_plot
        expect_back "$MAIN" "main window" "$main_place"
    done
}

# Drags the window by its title bar, as a user does, through the screen that
# takes the desktop's input: pressed 60 pixels right of the client area's
# left edge, in the middle of the title bar, let go 100 pixels up and left.
drag_title() {
    local left top dy
    read -r left top <<<"$(client_place "$1")"
    read -r _ dy <<<"$("$FRAME" "$1")"
    local x=$((left + 60)) y=$((top - dy / 2))
    DISPLAY=$INPUT_DISPLAY xdotool mousemove --sync "$x" "$y" mousedown 1 sleep 0.2 \
        mousemove --sync $((x - 50)) $((y - 50)) sleep 0.2 \
        mousemove --sync $((x - 100)) $((y - 100)) sleep 0.2 mouseup 1
    expect_client_place "$1" "$((left - 100)) $((top - 100)) " "the dragged window stands"
}

# Windows the user dragged come back where they were left: the main window
# after a plot, the keypad after "Eingabe". Weston tells Qt of no drag.
check_moved_windows() {
    local place
    drag_title "$MAIN"
    place=$(client_place "$MAIN")
    click_client "$MAIN" "${BUTTON1_AT[@]}"
    PLOT=$(wait_visible "$PLOT_CAPTION") || fail "the plot window did not appear"
    close_plot
    expect_back "$MAIN" "dragged main window" "$place"

    reopen_keypad "the keypad did not appear"
    drag_title "$KEYPAD"
    place=$(client_place "$KEYPAD")
    keypad_round "dragged keypad" "$place"
    close_window "$KEYPAD"
    expect_hidden "$KEYPAD_CAPTION" "the keypad did not close"
}

# ComboBox1's list opens right under its field, on every desktop: weston
# never tells Qt where it put the window, and the list once stood 6 pixels
# left and 27 up, over the field above.
check_drop_down_list() {
    local left top window list=
    read -r left top <<<"$(client_place "$MAIN")"
    click_client "$MAIN" "${COMBOBOX1_ARROW_AT[@]}"
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        for window in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "Kurvolat": ("Kurvolat".*/\1/p'); do
            xwininfo -id "$window" | grep -q 'Map State: IsViewable' && list=$window
        done
        [ -n "$list" ] && break
        sleep 0.1
    done
    [ -n "$list" ] || fail "ComboBox1's list did not open"
    local expected="$((left + COMBOBOX1_LIST_AT[0])) $((top + MAIN_MENU_BAR + COMBOBOX1_LIST_AT[1])) "
    [ "$(client_place "$list")" = "$expected" ] ||
        fail "ComboBox1's list opened at $(client_place "$list"), not at $expected"
    DISPLAY=$INPUT_DISPLAY xdotool key Escape
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        xwininfo -id "$list" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.1
    done
    fail "ComboBox1's list did not close on Escape"
}

step_openbox() {
    start_openbox
    check_window_flow
    check_moved_windows
    check_drop_down_list
    close_program
    stop_desktop
}

step_weston() {
    start_weston
    E2E_QT_PLATFORM='' check_window_flow
    check_moved_windows
    check_drop_down_list
    tr '\0' '\n' <"/proc/$PROGRAM_PID/environ" | grep -q '^QT_QPA_PLATFORM=' &&
        fail "the program was started with QT_QPA_PLATFORM set"
    grep -q 'libqxcb\.so" loaded library' "$WORK/program.log" ||
        fail "left to choose under weston, the program did not run on Qt's xcb platform"
    close_program
}

# A user's own choice of Wayland is kept: the program runs on Qt's Wayland
# platform, and no window of it appears on Xwayland.
step_weston_wayland_kept() {
    ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
        skip "Qt's Wayland platform is not installed (scripts/test installs qt6-wayland)"
    # libwayland's trace of the program's requests and the compositor's
    # events shows when the main window has reached the screen.
    WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland QT_DEBUG_PLUGINS=1 "$PROGRAM" >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    wait_for_text "$WORK/program.log" 'libqwayland-[a-z]*\.so" loaded library' ||
        fail "with QT_QPA_PLATFORM=wayland the program did not load Qt's Wayland platform"
    # The main window's toplevel is titled, its first picture attached, and
    # weston answers a frame callback once it has shown that picture.
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        awk '/xdg_toplevel@[0-9]*\.set_title\(".*Kurvolat V 1\.0"\)/ { titled = 1 }
             titled && /wl_surface@[0-9]*\.attach\(wl_buffer@/ { drawn = 1 }
             drawn && /wl_callback@[0-9]*\.done\(/ { shown = 1; exit }
             END { exit !shown }' "$WORK/program.log" && break
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended on Wayland"
        sleep 0.1
    done
    [ "$i" -lt "$TIMEOUT_STEPS" ] || fail "on Wayland the main window did not reach the screen"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended on Wayland"
    [ -z "$(xdotool search --name "$MAIN_CAPTION" 2>/dev/null)" ] ||
        fail "with QT_QPA_PLATFORM=wayland the main window appeared on Xwayland"
    stop_desktop
}

run_steps step_openbox step_weston step_weston_wayland_kept
