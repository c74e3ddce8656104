#!/usr/bin/env bash
# Renders the PNG icons from kurvolat.svg at the sizes the desktop's icon theme
# looks for. Run it after changing the SVG and commit the PNGs with it
# (needs rsvg-convert from Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" kurvolat.svg --output "$size.png"
done
