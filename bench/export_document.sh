# Sourced by the export benchmarks: a private folder WORK, removed on exit,
# holding the document both draw, blatt.kurvolat (3 sin x, layout 4
# Quadranten), and no display to talk to.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
unset DISPLAY WAYLAND_DISPLAY

cat >"$WORK/blatt.kurvolat" <<'DOCUMENT'
{"format": "kurvolat", "version": 1, "decimal_separator": ",", "layout": 3, "source": "function",
 "x_caption": "x", "y_caption": "f(x)", "function": {"keys": ["Zahl:3", "*", "sin", "x"]}}
DOCUMENT

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
