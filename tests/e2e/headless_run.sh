#!/usr/bin/env bash
# End-to-end: scripts/run without a display, with the program already built
# (KURVOLAT_PROGRAM), the way a user starts it over ssh. The virtual screen
# refuses every client without the run's X cookie, above all another local
# user; neither the VNC password nor the cookie is ever a command-line
# argument, which every local user can read; the VNC server that is announced
# is the one the script started, on 127.0.0.1 alone, taking the announced
# password and no other; and the servers, the program and the run's folder
# are gone after the main window closes and after Ctrl+C, SIGTERM and SIGHUP,
# with the exit status of each. A window manager gives the windows frames,
# the plot window closes with Escape and Ctrl+W, the program runs with the
# user's umask, the password stays out of a log file, and ports that another
# user has bound without listening do not stop the run.
#
# Usage: headless_run.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing or
# the test does not run as root (it connects as another user).
set -uo pipefail

PROGRAM=${1:?usage: headless_run.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

RUN_SCRIPT="$E2E_DIR/../../scripts/run"
OTHER_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)

require_tools Xvfb xauth x11vnc openbox xprop xwininfo xdotool xdpyinfo ss setpriv python3
"$PYTHON" -c 'import cryptography' 2>/dev/null || skip "python3-cryptography is not installed (scripts/test installs it)"
[ "$(id -u)" -eq 0 ] || skip "connecting as another local user needs root"

RUN_PID=
SCAN_PID=
BLOCKER_PID=
stop_run() {
    if [ -n "$SCAN_PID" ]; then touch "$WORK/scan.stop"; wait "$SCAN_PID" 2>/dev/null; fi
    if [ -n "$BLOCKER_PID" ]; then kill "$BLOCKER_PID" 2>/dev/null; wait "$BLOCKER_PID" 2>/dev/null; fi
    if [ -n "$RUN_PID" ] && running "$RUN_PID"; then kill "$RUN_PID" 2>/dev/null; wait "$RUN_PID" 2>/dev/null; fi
}
trap 'stop_run; cleanup' EXIT

# True while the process exists and has not ended (a zombie has ended).
running() {
    local state
    state=$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

# The pids of the process's children.
children_of() {
    local stat pid ppid
    for stat in /proc/[0-9]*/stat; do
        { read -r pid _ _ ppid _ <"$stat"; } 2>/dev/null || continue
        [ "$ppid" = "$1" ] && echo "$pid"
    done
}

# Starts scripts/run without a display, in its own process group as a shell
# started from a terminal is, with a TMPDIR of its own and the umask 022,
# its output into a log file; waits for its message and the main window.
# Sets RUN_PID, RUN_TMP, RUN_FOLDER, PORT, PASSWORD (read from the file the
# message names), DISPLAY and XAUTHORITY (the test, as root, may read the
# run's cookie), VNC_PID, PROGRAM_PID and RUN_CHILDREN.
start_run() {
    RUN_TMP="$WORK/tmp-$1"
    mkdir -m 700 "$RUN_TMP"
    # A log of this run's own, so that nothing an earlier run still writes
    # is read as this one's announcement; program.log names the latest.
    local log="$WORK/run-$1.log"
    : >"$log"
    ln -sfn "$log" "$WORK/program.log"
    set -m
    (umask 022 && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u XDG_RUNTIME_DIR TMPDIR="$RUN_TMP" \
        KURVOLAT_PROGRAM="$PROGRAM" bash "$RUN_SCRIPT" >"$log" 2>&1) &
    RUN_PID=$!
    set +m
    local i
    for ((i = 0; i < 3 * TIMEOUT_STEPS; i++)); do
        grep -q '^Its password for this run ' "$log" && break
        running "$RUN_PID" || fail "scripts/run ended before it announced the screen"
        sleep 0.1
    done
    local password_file
    password_file=$(sed -n 's/^Its password for this run is in the file //p' "$log")
    [ -n "$password_file" ] || fail "scripts/run did not keep the password out of its log: $(cat "$log")"
    [ "$(stat -c %a "$password_file")" = 600 ] || fail "the password file is not private"
    PASSWORD=$(cat "$password_file")
    PORT=$(sed -n 's/.* 127\.0\.0\.1 port \([0-9]*\) only.*/\1/p' "$log")
    DISPLAY=$(sed -n 's/.*virtual screen (\(:[0-9]*\)).*/\1/p' "$log")
    [ -n "$PASSWORD" ] && [ -n "$PORT" ] && [ -n "$DISPLAY" ] || fail "scripts/run announced no screen, port and password"
    RUN_FOLDER=$(echo "$RUN_TMP"/kurvolat-run.*)
    [ -d "$RUN_FOLDER" ] || fail "there is no run folder in TMPDIR"
    XAUTHORITY="$RUN_FOLDER/xauthority"
    export DISPLAY XAUTHORITY
    MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not appear"
    mapfile -t RUN_CHILDREN < <(children_of "$RUN_PID")
    local pid names=()
    VNC_PID=
    PROGRAM_PID=
    for pid in "${RUN_CHILDREN[@]}"; do
        names+=("$(cat "/proc/$pid/comm")")
        [ "${names[-1]}" = x11vnc ] && VNC_PID=$pid
        [ "${names[-1]}" = Kurvolat ] && PROGRAM_PID=$pid
    done
    [ "$(printf '%s\n' "${names[@]}" | sort | tr '\n' ' ')" = "Kurvolat Xvfb openbox x11vnc " ] ||
        fail "scripts/run runs ${names[*]}, not Xvfb, openbox, x11vnc and Kurvolat"
}

# Waits for scripts/run to end; fails unless it ended with the status given
# and left nothing behind: no server, no program, nothing in its TMPDIR.
expect_cleaned_up() {
    local expected=$1 i status=0 pid
    for ((i = 0; i < 2 * TIMEOUT_STEPS; i++)); do
        running "$RUN_PID" || break
        sleep 0.1
    done
    running "$RUN_PID" && fail "scripts/run did not end"
    wait "$RUN_PID" || status=$?
    RUN_PID=
    [ "$status" -eq "$expected" ] || fail "scripts/run ended with status $status, not $expected"
    for pid in "${RUN_CHILDREN[@]}"; do
        running "$pid" && fail "$(cat "/proc/$pid/comm") (pid $pid) still runs after scripts/run ended"
    done
    [ -z "$(ls -A "$RUN_TMP")" ] || fail "scripts/run left $(ls -A "$RUN_TMP") in TMPDIR"
    unset DISPLAY XAUTHORITY
}

step_start_while_scanning() {
    "$PYTHON" "$E2E_DIR/cmdline_scan.py" "$WORK/scan.stop" "$WORK/cmdlines" 2>"$WORK/scan.log" &
    SCAN_PID=$!
    start_run window
    touch "$WORK/scan.stop"
    wait "$SCAN_PID"
    SCAN_PID=
    grep -q '^Xvfb ' "$WORK/cmdlines" && grep -q '^x11vnc ' "$WORK/cmdlines" ||
        fail "the scan saw neither Xvfb nor x11vnc start ($(cat "$WORK/scan.log"))"
}

step_secrets_in_no_command_line() {
    local cookie
    cookie=$(xauth -f "$XAUTHORITY" nlist | awk '{ print $NF }')
    [ ${#cookie} -eq 32 ] || fail "the run's authority file holds no cookie"
    grep -F -e "$PASSWORD" "$WORK/cmdlines" && fail "the VNC password was in a command line"
    grep -F -e "$cookie" "$WORK/cmdlines" && fail "the X cookie was in a command line"
    [ "$(stat -c %a "$RUN_FOLDER")" = 700 ] || fail "the run folder is not private"
    [ "$(stat -c %a "$XAUTHORITY")" = 600 ] || fail "the authority file is not private"
}

step_screen_refuses_other_clients() {
    xdpyinfo >/dev/null 2>&1 || fail "the screen refuses even the run's cookie"
    env -u XAUTHORITY HOME="$WORK" xdpyinfo >/dev/null 2>&1 &&
        fail "the screen lets a client in without the cookie"
    "${OTHER_USER[@]}" env -u XAUTHORITY HOME=/ xdpyinfo >/dev/null 2>&1 &&
        fail "another local user can open the screen"
    "${OTHER_USER[@]}" env XAUTHORITY="$XAUTHORITY" xdpyinfo >/dev/null 2>&1 &&
        fail "another local user can read the run's cookie"
    "${OTHER_USER[@]}" env -u XAUTHORITY HOME=/ xdotool search --name Kurvolat >/dev/null 2>&1 &&
        fail "another local user can drive the program"
}

step_vnc_server_is_ours() {
    [ -n "$VNC_PID" ] || fail "scripts/run started no x11vnc"
    local listeners
    listeners=$(ss -Hltnp | grep -F "pid=$VNC_PID," | awk '{ print $4 }')
    [ "$listeners" = "127.0.0.1:$PORT" ] ||
        fail "x11vnc listens on $(echo "$listeners" | tr '\n' ' '), not on 127.0.0.1:$PORT alone"
    "$PYTHON" "$E2E_DIR/vnc_auth.py" "$PORT" "$PASSWORD" || fail "the VNC server does not guard the screen"
}

step_program_has_the_users_umask() {
    local umask
    umask=$(sed -n 's/^Umask:[[:space:]]*//p' "/proc/$PROGRAM_PID/status")
    [ "$umask" = 0022 ] || fail "the program runs with the umask $umask, not the user's 0022"
}

# The window manager frames the windows; with the main window hidden behind
# the plot window, the keyboard closes the plot window and brings it back,
# exactly where it was.
step_windows_have_frames_and_keys_close_the_plot() {
    local key extents place
    extents=$(xprop -id "$MAIN" _NET_FRAME_EXTENTS 2>/dev/null)
    [[ $extents == *=*[1-9]* ]] || fail "the main window has no frame ($extents)"
    for key in Escape ctrl+w; do
        place=$(client_place "$MAIN")
        click_in_framed "$MAIN" "${BUTTON1_AT[@]}"
        PLOT=$(wait_visible "$PLOT_CAPTION") || fail "the plot window did not appear"
        expect_hidden "$MAIN_CAPTION" "the main window did not disappear when the plot window opened"
        xdotool windowactivate --sync "$PLOT" 2>/dev/null || xdotool windowfocus --sync "$PLOT"
        xdotool key --clearmodifiers "$key"
        expect_hidden "$PLOT_CAPTION" "$key did not close the plot window"
        MAIN=$(wait_visible "$MAIN_CAPTION") || fail "the main window did not come back after $key"
        # The window manager frames the window a moment after it is mapped.
        expect_client_place "$MAIN" "$place" "the main window came back"
    done
}

step_window_closed() {
    close_window "$MAIN"
    expect_cleaned_up 0
}

# Ctrl+C reaches the whole process group; kill reaches the script alone.
step_signals() {
    local signal target status
    for signal in INT:group:130 TERM:script:143 HUP:script:129; do
        IFS=: read -r signal target status <<<"$signal"
        echo "-- SIG$signal to the $target"
        start_run "$signal"
        if [ "$target" = group ]; then kill -"$signal" -- -"$RUN_PID"; else kill -"$signal" "$RUN_PID"; fi
        expect_cleaned_up "$status"
    done
}

# Another local user binds what it can of 127.0.0.1:5900 to 5919 without
# listening; the run starts all the same, on a port of its own.
step_ports_bound_by_another_user() {
    "${OTHER_USER[@]}" "$PYTHON" -c '
import socket, time
held = []
for port in range(5900, 5920):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
        held.append(s)
    except OSError:
        pass
print("".join("%d\n" % s.getsockname()[1] for s in held) + "held", flush=True)
time.sleep(600)' >"$WORK/blocked" &
    BLOCKER_PID=$!
    local i
    for ((i = 0; i < TIMEOUT_STEPS; i++)); do
        grep -qx held "$WORK/blocked" && break
        sleep 0.1
    done
    grep -qx 59.. "$WORK/blocked" || fail "the other user could not bind the ports"
    start_run blocked
    grep -qx "$PORT" "$WORK/blocked" && fail "scripts/run announced port $PORT, which the other user holds"
    step_vnc_server_is_ours
    close_window "$MAIN"
    expect_cleaned_up 0
    kill "$BLOCKER_PID" 2>/dev/null
    wait "$BLOCKER_PID" 2>/dev/null
    BLOCKER_PID=
}

run_steps step_start_while_scanning step_secrets_in_no_command_line step_screen_refuses_other_clients \
    step_vnc_server_is_ours step_program_has_the_users_umask step_windows_have_frames_and_keys_close_the_plot \
    step_window_closed step_ports_bound_by_another_user step_signals
