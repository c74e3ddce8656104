#!/bin/bash
# `kurvolat --export` of one document to PNG beside gnuplot's png terminal
# drawing a comparable plot (3 sin x through the origin, both axes named,
# 1014 x 814 pixels), run in turns RUNS times each so that both see the
# same load: the median wall time of each in milliseconds and their ratio.
# The target is a ratio of at most 0.6.
#   bench/export_beside_gnuplot.sh [PROGRAM] [RUNS]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PROGRAM=${1:-$ROOT/build/rel/app/Kurvolat}
RUNS=${2:-31}
command -v gnuplot >/dev/null || { echo "gnuplot is missing (Debian: gnuplot-nox)." >&2; exit 77; }
# shellcheck source=bench/export_document.sh
source "$ROOT/bench/export_document.sh"
cat >"$WORK/plot.gp" <<GNUPLOT
set terminal png size 1014,814
set output '$WORK/gnuplot.png'
set xzeroaxis
set yzeroaxis
set xlabel 'x'
set ylabel 'f(x)'
plot [-10:10] 3*sin(x) notitle
GNUPLOT

# Microseconds of wall time one run of the command takes.
wall_us() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

"$PROGRAM" --export "$WORK/kurvolat.png" "$WORK/blatt.kurvolat" 2>/dev/null ||
    { echo "$PROGRAM --export failed." >&2; exit 1; }
gnuplot "$WORK/plot.gp" 2>/dev/null && [ -s "$WORK/gnuplot.png" ] || { echo "gnuplot drew no PNG." >&2; exit 1; }
for ((i = 0; i < RUNS; i++)); do
    echo "k $(wall_us "$PROGRAM" --export "$WORK/kurvolat.png" "$WORK/blatt.kurvolat")"
    echo "g $(wall_us gnuplot "$WORK/plot.gp")"
done >"$WORK/times"
kurvolat=$(awk '$1 == "k" { print $2 }' "$WORK/times" | median)
gnuplot=$(awk '$1 == "g" { print $2 }' "$WORK/times" | median)
awk -v us="$kurvolat" -v n="$RUNS" 'BEGIN { printf "kurvolat --export PNG: %.1f ms (median of %d)\n", us / 1000, n }'
awk -v us="$gnuplot" -v n="$RUNS" 'BEGIN { printf "gnuplot png terminal:  %.1f ms (median of %d)\n", us / 1000, n }'
awk -v k="$kurvolat" -v g="$gnuplot" 'BEGIN { printf "ratio: %.2f (target at most 0.60)\n", k / g }'
