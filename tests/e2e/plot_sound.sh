#!/usr/bin/env bash
# End-to-end: the plot's sound with real keys, where no audio device exists
# (the program is pointed at a sound server that is not there). H on the
# plot window gives one message box and the window stays; Ctrl+Shift+H
# opens the save dialog, the typed path gets a WAV file of four seconds,
# 16-bit stereo at 44.1 kHz.
#
# Usage: plot_sound.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

PROGRAM=${1:?usage: plot_sound.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert xclip

step_start_x_server() {
    start_x_server
}

step_start_program() {
    mkdir -p "$WORK/home" "$WORK/sounds"
    start_program HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" PULSE_SERVER="unix:$WORK/no-server"
}

step_open_plot() {
    enter_function sin x
    open_plot
    wait_drawn "$WORK/first.ppm"
}

step_listen_without_a_device() {
    local box
    xdotool windowfocus --sync "$PLOT"
    xdotool key --clearmodifiers h
    box=$(wait_visible '^Kurvolat$') || fail "H gave no message where there is no audio device"
    xdotool windowfocus --sync "$box"
    xdotool key --clearmodifiers Return
    expect_hidden '^Kurvolat$' "the message box did not close"
    [ -z "$(visible_window '^Kurvolat$')" ] || fail "H gave more than one message"
    expect_visible "$PLOT_CAPTION" "the plot window went away"
    xdotool windowfocus --sync "$PLOT"
    # Space with nothing playing stops nothing and says nothing.
    xdotool key --clearmodifiers space
}

step_save_sound() {
    local path=$WORK/sounds/Sinus.wav
    xdotool windowfocus --sync "$PLOT"
    xdotool key --clearmodifiers ctrl+shift+h
    answer_file_dialog "Klang speichern" "$path"
    wait_for_file "$path"
    "$PYTHON" - "$path" <<'PY' || fail "the saved file is not the sound's WAV"
import sys, wave
with wave.open(sys.argv[1]) as sound:
    assert sound.getnchannels() == 2, sound.getnchannels()
    assert sound.getsampwidth() == 2, sound.getsampwidth()
    assert sound.getframerate() == 44100, sound.getframerate()
    assert sound.getnframes() == 1001 * 176, sound.getnframes()
    assert any(sound.readframes(sound.getnframes())), "all silent"
PY
}

step_close_program() {
    close_plot
    close_program
}

run_steps \
    step_start_x_server \
    step_start_program \
    step_open_plot \
    step_listen_without_a_device \
    step_save_sound \
    step_close_program
