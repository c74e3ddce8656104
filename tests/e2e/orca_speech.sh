#!/usr/bin/env bash
# End-to-end with a real screen reader: Debian's Orca reads the real program
# on a virtual X server under openbox, inside a private D-Bus session with
# its own AT-SPI bus. Orca's speech goes through orca_transcript.py into a
# file, one utterance a line. A student's whole job by keyboard alone, each
# step waiting until Orca has said what matters: the settings in screen
# order, a function composed on the keypad with its display line read as it
# grows and a refused key explained, the hand-over, the plot's new
# description, the values with "nicht definiert" at the pole, the analysis's
# first results, every window closed by the keyboard, the document saved,
# and a scale that is no number announced as the plot's failure.
#
# Usage: orca_speech.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: orca_speech.sh PATH_TO_KURVOLAT}
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher

source "$(dirname "$0")/private_session.sh"

source "$(dirname "$0")/e2e_lib.sh"
require_tools Xvfb xdotool openbox orca
[ -x "$BUS_LAUNCHER" ] || skip "at-spi2-core is not installed (scripts/test installs it)"
# Orca runs on Debian's Python, which a version manager may hide.
/usr/bin/python3 -c 'import orca.speechserver' 2>/dev/null || skip "Orca's Python modules are not installed"

SPEECH=$WORK/speech.txt
SPOKEN_TIMEOUT_STEPS=200  # tenths of a second to wait for Orca to say a text
BUS_PID=
OPENBOX_PID=
ORCA_PID=
stop_all() {
    local pid
    for pid in "$ORCA_PID" "$BUS_PID" "$OPENBOX_PID"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null; fi
    done
    cleanup
}
trap stop_all EXIT

# Where the transcript stood before the last key: what Orca said since.
MARK=0
said_since_mark() { tail -n +$((MARK + 1)) "$SPEECH" 2>/dev/null; }

# Presses the keys (xdotool's names), the transcript marked before them.
press() {
    MARK=$(wc -l <"$SPEECH" 2>/dev/null || echo 0)
    xdotool key --clearmodifiers "$@"
}

# Types the text into the focused control, the transcript marked before it.
type_text() {
    MARK=$(wc -l <"$SPEECH" 2>/dev/null || echo 0)
    xdotool type --delay 40 -- "$1"
}

# Waits until Orca has said, since the mark, a line that holds the text.
expect_spoken() {
    local text=$1 i
    for ((i = 0; i < SPOKEN_TIMEOUT_STEPS; i++)); do
        said_since_mark | grep -qF -- "$text" && return 0
        sleep 0.1
    done
    echo "--- Orca said since the last key:"
    said_since_mark
    fail "Orca did not say \"$text\""
}

# Presses a key n times, slowly enough that every press reaches its control.
press_times() {
    local n=$1 key=$2 i
    for ((i = 0; i < n; i++)); do xdotool key --clearmodifiers "$key"; sleep 0.05; done
}

step_start_desktop() {
    start_x_server
    env -u SESSION_MANAGER openbox >"$WORK/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    wait_for_window_manager
    "$BUS_LAUNCHER" --launch-immediately >"$WORK/bus.log" 2>&1 &
    BUS_PID=$!
}

step_start_orca() {
    mkdir -p "$WORK/orca"
    # Orca's own defaults, but its speech into the transcript and no echo of
    # the keys typed.
    cat >"$WORK/orca/user-settings.conf" <<'EOF'
{"general": {"speechServerFactory": "orca_transcript", "enableKeyEcho": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
EOF
    : >"$SPEECH"
    KURVOLAT_SPEECH_FILE=$SPEECH PYTHONPATH=$E2E_DIR LANGUAGE=de XDG_RUNTIME_DIR=$WORK \
        orca -u "$WORK/orca" >"$WORK/orca.out" 2>&1 &
    ORCA_PID=$!
    # Orca greets once it listens to the desktop.
    expect_spoken "Bildschirmleser an"
}

step_start_program() {
    MARK=$(wc -l <"$SPEECH")
    start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    expect_spoken "Kurvolat V 1.0 Rahmen"
    expect_spoken "Bezeichnung X-Achse"
}

step_settings_in_screen_order() {
    press Tab
    expect_spoken "Bezeichnung Y-Achse"
    press Tab
    expect_spoken "Einteilung X-Achse"
    press Tab
    expect_spoken "Einteilung Y-Achse"
    press Tab
    expect_spoken "Quadranten"
    press Tab
    expect_spoken "Laut Wertetabelle"
    said_since_mark | grep -qF "Funktion:" || fail "the source's choices are said without their group"
}

step_compose_function() {
    press Down
    expect_spoken "Funktioneingabeeinheit Rahmen"
    expect_spoken "Zahlenfeld"
    type_text 1
    press Return
    expect_spoken "f(x)=1"
    press slash
    expect_spoken "f(x)=1/"
    press x
    expect_spoken "f(x)=1/x"
    # A typed operand after an operand is a product; a ")" with none open
    # does not fit.
    press parenright
    expect_spoken "Klammer zu geht hier nicht. Keine Klammer ist offen."
    press ctrl+Return
    expect_spoken "Laut Funktionsgleichung"
    expect_spoken "f(x)=1/x"
}

step_table_box_first_focus() {
    press Tab
    expect_spoken "Punkte verbinden"
    press Tab
    expect_spoken "Wertetabelle, Wertepaar 1, x"
    type_text 3
    press Tab
    expect_spoken "Wertetabelle, Wertepaar 2, x"
    # Back into a box that holds text: its selection comes with the focus.
    press shift+Tab
    expect_spoken "Wertetabelle, Wertepaar 1, x"
}

step_plot() {
    press_times 25 Tab
    press Tab
    expect_spoken "Diagramm generieren"
    press Return
    expect_spoken "Diagramm Rahmen"
    expect_spoken "Funktion f(x)=1/x. Quadranten: 1 Quadrant."
}

step_read_values() {
    press ctrl+l
    expect_spoken "Werte Dialog"
    expect_spoken "f(x): nicht definiert"
    press Escape
    expect_spoken "Diagramm Rahmen"
}

step_read_analysis() {
    press ctrl+k
    expect_spoken "Kurvendiskussion Dialog"
    expect_spoken "Kurvendiskussion fertig. Nullstellen: keine."
    press Escape
    expect_spoken "Diagramm Rahmen"
    press ctrl+w
    expect_spoken "Kurvolat V 1.0 Rahmen"
}

step_save() {
    press ctrl+s
    expect_spoken "Dokument speichern"
    press ctrl+a
    type_text "$WORK/Blatt.kurvolat"
    press Return
    expect_spoken "Gespeichert: Blatt.kurvolat"
    [ -s "$WORK/Blatt.kurvolat" ] || fail "the document was not written"
}

step_failure() {
    # From "Diagramm generieren" back through the table to the y scale.
    press_times 29 shift+Tab
    press shift+Tab
    expect_spoken "Einteilung Y-Achse"
    type_text abc
    press_times 29 Tab
    press Tab
    expect_spoken "Diagramm generieren"
    press Return
    # shellcheck disable=SC1111  # the program's own quotation marks
    expect_spoken "Fehler: Einteilung Y-Achse: „abc“ ist keine Zahl."
    press Escape
    expect_spoken "Kurvolat V 1.0 Rahmen"
}

step_close_program() {
    echo "--- what Orca said:"
    cat "$SPEECH"
    # The main window came back as a new X window.
    MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window is not there"
    close_program
}

run_steps \
    step_start_desktop \
    step_start_orca \
    step_start_program \
    step_settings_in_screen_order \
    step_compose_function \
    step_table_box_first_focus \
    step_plot \
    step_read_values \
    step_read_analysis \
    step_save \
    step_failure \
    step_close_program
