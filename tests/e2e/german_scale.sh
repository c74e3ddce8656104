#!/usr/bin/env bash
# End-to-end under a German locale (LC_ALL=de_DE.UTF-8), where the decimal
# separator is a comma: the x scale typed as "0,5" into "Einteilung X-Achse"
# halves the x axis, and the curve of the function x entered on the keypad
# climbs one row every two columns, checked pixel by pixel in a grab of the
# plot window. Then "0.5", which is no number under this locale: the pass
# ends right after the first x tick mark and reports it below the drawing.
#
# Usage: german_scale.sh PATH_TO_KURVOLAT
# Exits 0 on success, 1 on failure, 77 (skipped) when a tool is missing or
# the locale de_DE.UTF-8 is not there and cannot be generated. Generating it
# needs root, or sudo without a password.
set -uo pipefail

PROGRAM=${1:?usage: german_scale.sh PATH_TO_KURVOLAT}
source "$(dirname "$0")/e2e_lib.sh"

require_tools Xvfb xdotool python3 xwd convert locale

GERMAN=de_DE.UTF-8

german_locale_present() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'
}

# Generates de_DE.UTF-8 when it is missing: enabled in /etc/locale.gen and
# built by locale-gen, or built by localedef where there is no locale-gen.
step_ensure_locale() {
    german_locale_present && return 0
    [ -e /usr/share/i18n/locales/de_DE ] ||
        skip "the locale $GERMAN is missing and cannot be generated: no locale sources (Debian package locales; scripts/test installs it)"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1 || ! sudo -n true 2>/dev/null; then
            skip "the locale $GERMAN is missing, and generating it needs root or sudo without a password"
        fi
        sudo=(sudo -n)
    fi
    echo "Generating the locale $GERMAN"
    if command -v locale-gen >/dev/null 2>&1 && [ -f /etc/locale.gen ]; then
        if grep -q '^[#[:space:]]*de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
            "${sudo[@]}" sed -i 's/^[#[:space:]]*\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        else
            echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
        fi
        "${sudo[@]}" locale-gen >"$WORK/locale.log" 2>&1
    else
        "${sudo[@]}" localedef -i de_DE -f UTF-8 "$GERMAN" >"$WORK/locale.log" 2>&1
    fi
    german_locale_present ||
        skip "the locale $GERMAN could not be generated: $(cat "$WORK/locale.log")"
}

step_start_x_server() {
    start_x_server
}

step_start_program() {
    start_program LC_ALL="$GERMAN"
}

step_enter_half_scale() {
    type_into "$MAIN" "${EDIT3_AT[@]}" "0,5"
    enter_function x
}

step_plot_half_scale() {
    open_plot
    expect_plot half_scale axes0 half_scale no_failure
    close_plot
}

step_plot_point_scale() {
    type_into "$MAIN" "${EDIT3_AT[@]}" "0.5"
    open_plot
    expect_plot point_scale axes0 cut_at_x failure
    close_plot
}

step_close_program() {
    close_program
}

run_steps \
    step_ensure_locale \
    step_start_x_server \
    step_start_program \
    step_enter_half_scale \
    step_plot_half_scale \
    step_plot_point_scale \
    step_close_program
