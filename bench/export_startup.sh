#!/bin/bash
# The time from process start to exit of `kurvolat --export` for one document
# to PNG and to SVG, beside `kurvolat --version`: the median of RUNS runs each,
# in milliseconds, with no X server. Then the throughput of a batch of BATCH
# documents exported by two processes at once, as the README's loop does.
#   bench/export_startup.sh [PROGRAM] [RUNS] [BATCH]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PROGRAM=${1:-$ROOT/build/rel/app/Kurvolat}
RUNS=${2:-21}
BATCH=${3:-40}
# shellcheck source=bench/export_document.sh
source "$ROOT/bench/export_document.sh"

# The median of RUNS runs of the command, in milliseconds.
median_ms() {
    local i start end
    for ((i = 0; i < RUNS; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(((end - start) / 1000000))
    done | median
}

echo "--version:                $(median_ms "$PROGRAM" --version) ms"
echo "--export PNG and SVG:     $(median_ms "$PROGRAM" --export "$WORK/a.png" --export "$WORK/a.svg" "$WORK/blatt.kurvolat") ms"

mkdir "$WORK/blatt"
for ((i = 0; i < BATCH; i++)); do cp "$WORK/blatt.kurvolat" "$WORK/blatt/$i.kurvolat"; done
start=$(date +%s%N)
find "$WORK/blatt" -name '*.kurvolat' -print0 |
    xargs -0 -P2 -I{} "$PROGRAM" --export {}.png {} 2>/dev/null
end=$(date +%s%N)
echo "batch of $BATCH with xargs -P2: $(((end - start) / 1000000)) ms," \
    "$(awk -v n="$BATCH" -v ms=$(((end - start) / 1000000)) 'BEGIN { printf "%.1f", n * 1000 / ms }') documents/s"
