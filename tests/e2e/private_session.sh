# Sourced first by the scripts that talk to the accessibility bus: runs the
# script again inside a private D-Bus session, so that the AT-SPI bus, its
# registry and any screen reader it starts are the script's alone.
# shellcheck shell=bash
if [ -z "${KURVOLAT_E2E_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null 2>&1 || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
    KURVOLAT_E2E_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
