# Shared set-up for scripts/run and scripts/test: the Debian packages the build
# needs, installed only when missing, and a configured, built tree.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program needs, and no more: scripts/run
# installs these. (Qt's CMake files ask for the OpenGL headers.)
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation)
# The face of the plot's captions and value labels.
BUILD_PACKAGES+=(fonts-roboto-unhinted)
# fontconfig's header: --export tells it of the plot's two faces alone.
BUILD_PACKAGES+=(libfontconfig-dev)
# FreeType and HarfBuzz, which set the plot's text for --export without Qt Gui.
BUILD_PACKAGES+=(libfreetype-dev libharfbuzz-dev pkgconf)
# MPFR for the correctly rounded elementary functions.
BUILD_PACKAGES+=(libmpfr-dev)
# Arb for the curve analysis, with FLINT and GMP, which it is built on and
# which the build links by name too.
BUILD_PACKAGES+=(libflint-arb-dev libflint-dev libgmp-dev)
# Qt's own German texts for its dialogs under a German locale.
BUILD_PACKAGES+=(qt6-translations-l10n)
# libxcb, to ask the X server where a window manager has put a window.
BUILD_PACKAGES+=(libxcb1-dev)
# Qt Multimedia for playing the plot as a sound.
BUILD_PACKAGES+=(qt6-multimedia-dev)

# The headless run of scripts/run: a virtual X server with its authority
# file, shared through a VNC server.
HEADLESS_PACKAGES=(xvfb xauth x11vnc)
# A window manager there, so the windows have title bars and close boxes;
# xprop tells when it has taken the screen.
HEADLESS_PACKAGES+=(openbox x11-utils)

# Installs the named Debian packages that are not installed yet.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures the tree in build/<name> once, passing extra CMake options.
configure_tree() {
    local name=$1; shift
    local dir="$ROOT/build/$name"
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    fi
}

# Configures (once) and builds everything in build/<name>.
build_tree() {
    configure_tree "$@"
    cmake --build "$ROOT/build/$1"
}

# What the tests need on top: GoogleTest and Google Benchmark; for the
# end-to-end and screenshot tests a virtual X server, real X input, a way to
# grab the screen and the locale sources for the German run; for the test of
# the headless run the VNC server, xauth, ss, setpriv and DES for a VNC login.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils x11-apps imagemagick python3 locales poppler-utils
               "${HEADLESS_PACKAGES[@]}" iproute2 util-linux python3-cryptography)
# The screen reader's walk: a private session bus, the AT-SPI bus and registry,
# and Debian's AT-SPI client for Python.
TEST_PACKAGES+=(dbus-daemon at-spi2-core python3-pyatspi)
# The same job done with a real screen reader: Orca, whose speech the test
# takes down as text, and speech-dispatcher, Orca's usual speech server.
TEST_PACKAGES+=(orca speech-dispatcher)
# The clipboard in the end-to-end tests (pastes, copied lists, the file dialog's typed path read back) is xclip; setxkbmap sets the German keymap.
TEST_PACKAGES+=(xclip x11-xkb-utils xkb-data)
# The windows' places on a Wayland desktop: weston, its X server Xwayland,
# and Qt's Wayland platform for a user who picks it.
TEST_PACKAGES+=(weston xwayland qt6-wayland)
# The test that reads the plot's captions back: Tesseract with its German data.
TEST_PACKAGES+=(tesseract-ocr tesseract-ocr-deu)
# The export benchmark's yardstick: gnuplot's png terminal drawing a plot of the same size.
TEST_PACKAGES+=(gnuplot-nox)

# scripts/package on top of the build: dpkg-shlibdeps for the package's
# dependencies, and file, which CPack asks which installed files are programs.
PACKAGE_PACKAGES=(dpkg-dev file)

# The checks of the installed files and of the package: the desktop entry,
# the AppStream metadata and Debian's package checker.
PACKAGE_TEST_PACKAGES=(desktop-file-utils appstream lintian)
# The document type as a desktop sees it: xdg-mime asking gio, and the MIME database.
PACKAGE_TEST_PACKAGES+=(xdg-utils libglib2.0-bin shared-mime-info)

# The static checks and the fuzz targets: clang with its sanitizer runtimes.
CHECK_PACKAGES=(clang clang-format clang-tidy libclang-rt-14-dev)

# The project's own C++ sources, for the static checks.
own_sources() {
    (cd "$ROOT" && git ls-files -- '*.cpp' '*.h' 2>/dev/null ||
        find app bench function fuzz mainwindow platform plot tests -name '*.cpp' -o -name '*.h') |
        sed "s|^|$ROOT/|"
}
