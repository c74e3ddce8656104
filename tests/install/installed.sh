#!/usr/bin/env bash
# Kurvolat as installed: from a Debian package unpacked with dpkg-deb -x, or
# from a build tree installed with cmake --install, into a temporary root.
# The command kurvolat answers --version; the windows, the SVG output and the
# audio output lie beside the program file, each a library of its own that
# alone links its part of Qt, and the program file links none of them; the
# windows' library gives one function; the desktop entry's command, icon
# and the icon's sizes, the manual page and the AppStream metadata are files
# of that root; the program started as kurvolat opens its main window on a
# virtual X server with the class the desktop entry names, and its message
# boxes keep the title "Kurvolat".
#
# Usage: installed.sh PACKAGE.deb | BUILD_DIRECTORY
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing.
set -uo pipefail

SOURCE=${1:?usage: installed.sh PACKAGE.deb | BUILD_DIRECTORY}
PROGRAM=
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"

APP_ID=io.github.kurvolat.Kurvolat
ROOT_DIR=$WORK/root
HELP_BUTTON_AT=(20 220)   # "?" (Button2) at 8, 208 in the main window
MESSAGE_CAPTION='^Kurvolat$'

if [[ $SOURCE == *.deb ]]; then
    require_tools Xvfb xdotool xprop python3 dpkg-deb
else
    require_tools Xvfb xdotool xprop python3 "${CMAKE:-cmake}"
fi

step_install() {
    mkdir -p "$ROOT_DIR"
    if [[ $SOURCE == *.deb ]]; then
        dpkg-deb -x "$SOURCE" "$ROOT_DIR" || fail "dpkg-deb could not unpack $SOURCE"
    else
        "${CMAKE:-cmake}" --install "$SOURCE" --prefix "$ROOT_DIR/usr" >"$WORK/install.log" ||
            fail "cmake --install failed: $(cat "$WORK/install.log")"
    fi
}

# The value of a key in the desktop entry's main group (no translations).
desktop_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$1=//p}" "$ROOT_DIR/usr/share/applications/$APP_ID.desktop"
}

step_files() {
    local desktop=$ROOT_DIR/usr/share/applications/$APP_ID.desktop command icon size found
    [ -f "$desktop" ] || fail "the package holds no desktop entry $APP_ID.desktop"
    command=$(desktop_key Exec | cut -d' ' -f1)
    [ "$command" = kurvolat ] || fail "the desktop entry starts '$command', not kurvolat"
    PROGRAM=$ROOT_DIR/usr/bin/$command
    [ -x "$PROGRAM" ] || fail "the desktop entry's command $command is not in usr/bin"
    [ "$(basename "$(readlink -f "$PROGRAM")")" = Kurvolat ] ||
        fail "usr/bin/$command does not lead to a program file named Kurvolat"
    [ -f "$ROOT_DIR/usr/share/man/man1/$command.1.gz" ] || fail "there is no manual page $command.1"
    [ -f "$ROOT_DIR/usr/share/man/de/man1/$command.1.gz" ] || fail "there is no German manual page $command.1"

    icon=$(desktop_key Icon)
    [ "$icon" = "$APP_ID" ] || fail "the desktop entry's icon is '$icon', not $APP_ID"
    [ -f "$ROOT_DIR/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "there is no scalable icon $icon.svg"
    for size in 16 22 24 32 48 64 128 256; do
        local png=$ROOT_DIR/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
        [ -f "$png" ] || fail "there is no $size x $size icon $icon.png"
        found=$("$PYTHON" -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
        [ "$found" = "${size}x$size" ] || fail "the icon in ${size}x$size is $found"
    done

    local metainfo=$ROOT_DIR/usr/share/metainfo/$APP_ID.metainfo.xml
    [ -f "$metainfo" ] || fail "there is no AppStream metadata $APP_ID.metainfo.xml"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
        fail "the AppStream metadata does not launch $APP_ID.desktop"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$desktop" >"$WORK/validate.log" 2>&1 ||
            fail "desktop-file-validate: $(cat "$WORK/validate.log")"
    fi
}

step_version() {
    local answer status=0
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" --version 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "kurvolat --version ended with status $status: $answer"
    [ "$answer" = "Kurvolat 1.0" ] || fail "kurvolat --version said '$answer'"
}

step_start() {
    start_x_server
    # shellcheck disable=SC2119  # the program gets the test's own environment
    start_program
    # The desktop ties the window to its menu entry by this class.
    local class
    class=$(desktop_key StartupWMClass)
    xprop -id "$MAIN" WM_CLASS | grep -q "\"$class\"$" ||
        fail "the window's class is not the desktop entry's '$class': $(xprop -id "$MAIN" WM_CLASS)"
}

step_title() {
    # The command is lower case, the title comes from the program file.
    click_in "$MAIN" "${HELP_BUTTON_AT[@]}"
    local box caption
    box=$(wait_visible "$MESSAGE_CAPTION") || fail "no message box with the title Kurvolat appeared"
    # xdotool's search ignores case; the caption must be exact.
    caption=$(xdotool getwindowname "$box")
    [ "$caption" = Kurvolat ] || fail "the message box's title is '$caption', not Kurvolat"
    close_window "$box"
    expect_hidden "$MESSAGE_CAPTION" "the message box did not close"
    close_program
}

# The libraries beside the program file, each with the part of Qt only it
# needs, so that the program file, and with it --export of a PNG, links none:
# file name and the libraries it alone links.
LIBRARIES=(
    "kurvolat-windows.so libQt6Widgets libQt6PrintSupport libxcb libQt6Gui"
    "kurvolat-pictures.so libQt6Gui"
    "kurvolat-svg.so libQt6Svg"
    "kurvolat-audio.so libQt6Multimedia"
)
# What Qt Gui brings, which neither the program file nor a PNG's export loads.
GUI_LIBRARIES=(libX11 libEGL libGLX libOpenGL libxkbcommon libQt6DBus libglib-2.0)

step_libraries() {
    local program entry name needed library functions
    program=$(readlink -f "$PROGRAM")
    for entry in "${LIBRARIES[@]}"; do
        read -r name _ <<<"$entry"
        [ -f "$(dirname "$program")/$name" ] || fail "there is no $name beside the program file"
    done
    if ! command -v readelf >/dev/null; then
        echo "skipped: readelf is missing"
        return 0
    fi
    for entry in "${LIBRARIES[@]}"; do
        read -r name needed <<<"$entry"
        library=$(dirname "$program")/$name
        for needed in $needed; do
            readelf -d "$library" | grep -q "NEEDED.*\[$needed\." || fail "$name does not link $needed"
            if readelf -d "$program" | grep -q "NEEDED.*\[$needed\."; then
                fail "the program file links $needed"
            fi
        done
    done
    for needed in "${GUI_LIBRARIES[@]}"; do
        if readelf -d "$program" | grep -q "NEEDED.*\[$needed\."; then fail "the program file links $needed"; fi
    done
    # The static libraries' functions stay inside; the program finds the one.
    for entry in "kurvolat-windows.so kurvolat_run_windows" "kurvolat-pictures.so kurvolat_export_pictures"; do
        read -r name needed <<<"$entry"
        functions=$(readelf --dyn-syms -W "$(dirname "$program")/$name" |
            awk '$4 == "FUNC" && $5 != "LOCAL" && $7 != "UND" { print $8 }' | sort -u | tr '\n' ' ')
        [ "$functions" = "$needed " ] || fail "$name gives more than its entry: ${functions:0:300}"
    done
}

# A saved document is of the type application/x-kurvolat, and Kurvolat's
# desktop entry is the one that opens it, as a desktop's file manager asks.
step_mime_type() {
    if ! command -v xdg-mime >/dev/null || ! command -v gio >/dev/null ||
        ! command -v update-mime-database >/dev/null || ! command -v update-desktop-database >/dev/null; then
        echo "skipped: xdg-mime, gio or the database tools are missing"
        return 0
    fi
    local share=$ROOT_DIR/usr/share document=$WORK/Blatt.kurvolat type default
    [ -f "$share/mime/packages/$APP_ID.xml" ] || fail "the package holds no MIME type $APP_ID.xml"
    update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database refused the MIME type"
    update-desktop-database "$share/applications" >/dev/null 2>&1 || fail "update-desktop-database failed"
    printf '{"format": "kurvolat", "version": 1}\n' >"$document"
    # xdg-mime asks gio on a GNOME desktop; the installed root comes first.
    type=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$WORK/data" \
        xdg-mime query filetype "$document") || fail "xdg-mime query filetype failed"
    [ "$type" = application/x-kurvolat ] || fail "a document is of the type '$type'"
    default=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$WORK/data" \
        XDG_CONFIG_HOME="$WORK/config" xdg-mime query default application/x-kurvolat) ||
        fail "xdg-mime query default failed"
    [ "$default" = "$APP_ID.desktop" ] || fail "application/x-kurvolat opens with '$default'"
}

run_steps step_install step_files step_libraries step_version step_mime_type step_start step_title
