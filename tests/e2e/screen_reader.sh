#!/usr/bin/env bash
# End-to-end: the program as a screen reader sees it. The real Kurvolat binary
# on a virtual X server inside its own D-Bus session, with the AT-SPI bus
# running and Qt's accessibility on, walked by screen_reader.py with Debian's
# pyatspi: names and roles of the controls, keys pressed through their
# accessible action and by a real click, and the plot's description.
#
# Usage: screen_reader.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: screen_reader.sh PATH_TO_KURVOLAT}
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

source "$(dirname "$0")/private_session.sh"

source "$(dirname "$0")/e2e_lib.sh"
require_tools Xvfb xdotool
[ -x "$BUS_LAUNCHER" ] || skip "at-spi2-core is not installed (scripts/test installs it)"
# Debian's pyatspi belongs to Debian's Python, which a version manager may hide.
READER_PYTHON=
for candidate in "$PYTHON" /usr/bin/python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then READER_PYTHON=$candidate; break; fi
done
[ -n "$READER_PYTHON" ] || skip "python3-pyatspi is not installed (scripts/test installs it)"

BUS_PID=
stop_bus() {
    if [ -n "$BUS_PID" ] && kill -0 "$BUS_PID" 2>/dev/null; then kill "$BUS_PID" 2>/dev/null; fi
    cleanup
}
trap stop_bus EXIT

start_x_server
"$BUS_LAUNCHER" --launch-immediately >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

PLUS_AT=(20 52)  # the key "+" at 8, 40, 25 x 25 in the keypad
keypad_click_plus="xdotool search --onlyvisible --name '$KEYPAD_CAPTION' | head -n 1 |
    { read -r id; eval \"\$(xdotool getwindowgeometry --shell \"\$id\")\";
      xdotool mousemove --sync \$((X + ${PLUS_AT[0]})) \$((Y + ${PLUS_AT[1]})) click 1; }"
timeout 90 "$READER_PYTHON" "$E2E_DIR/screen_reader.py" "$keypad_click_plus" || fail "the screen reader's walk failed"
close_window "$(visible_window "$PLOT_CAPTION")"
# The main window comes back as a new X window.
MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not come back"
close_program
echo "PASS"
