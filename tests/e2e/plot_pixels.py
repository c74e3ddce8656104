#!/usr/bin/env python3
"""Checks pixels of a grab of the plot window's client area against what a
redraw pass must paint there.

Usage: plot_pixels.py [--quiet] IMAGE.ppm CHECK...

IMAGE is a binary PPM (P6) of the window, origin at the client area's top
left corner. Each CHECK names a set of pixels that must be black or white:

  axes0        both axes of layout 0 "1 Quadrant" (the ready test of a pass)
  axes3        both axes of layout 3 "4 Quadranten"
  frame0       layout 0 with scales 1: axes, arrowheads, tick marks
  table        value pairs (1, 1), (2, 3), (4, 2) in columns 0..2, joined
  diagonal     f(x) = x with both scales 1: column c has row 810 - c
  half_scale   f(x) = x with x scale 0.5: column c has row 780 - (c - 30) / 2,
               rounded as the program's arithmetic rounds it; at odd c that
               value is no exact tie, so half to even does not decide it
  cut_at_x     an x scale that is not a number: the pass ended right after
               the first x tick mark, and painted no curve
  no_failure   the failure line below the drawing area is all white
  failure      the failure line shows something (what it says is not read)
  blank_table_points  none of the table's marker centres is painted

Only pixels whose colour follows from the drawing rules are checked (axes,
arrowhead runs, tick marks, marker diagonals, curve pixels), never glyphs,
whose shapes depend on the font. Exits 0 when every pixel matches, 1
otherwise, listing the first mismatches.
"""
from decimal import ROUND_HALF_UP, Context, Decimal
from fractions import Fraction
import sys

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DRAWING_WIDTH = 1014
DRAWING_HEIGHT = 814
X0, Y0 = 30, 780  # the origin of layout 0


class Image:
    """A binary PPM read without any library."""

    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at) + 1
                continue
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            sys.exit(f"plot_pixels.py: {path} is not an 8-bit binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]
        if len(self.pixels) < 3 * self.width * self.height:
            sys.exit(f"plot_pixels.py: {path} is cut short")

    def __getitem__(self, point):
        x, y = point
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])


class Expectations:
    """Pixels with the colour they must have and why, later ones winning."""

    def __init__(self):
        self.wanted = {}

    def paint(self, x, y, colour, why):
        if 0 <= x < DRAWING_WIDTH and 0 <= y < DRAWING_HEIGHT:
            self.wanted[(x, y)] = (colour, why)

    def black(self, x, y, why):
        self.paint(x, y, BLACK, why)

    def white(self, x, y, why):
        self.paint(x, y, WHITE, why)


# --- arithmetic of the program, exactly -----------------------------------


def round_to_bits(value, bits):
    """value rounded to a binary significand of the given bits, ties to even
    (extended precision has 64, a double 53; no exponent limit is reached)."""
    if value == 0:
        return Fraction(0)
    magnitude = abs(value)
    exponent = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    if magnitude < Fraction(2) ** exponent:
        exponent -= 1
    scale = Fraction(2) ** (bits - 1 - exponent)
    return Fraction(round(value * scale)) / scale  # round() of a Fraction: ties to even


def extended(value):
    return round_to_bits(value, 64)


def double(value):
    return round_to_bits(value, 53)


def identity_curve_row(column, x_scale, y_scale=Fraction(1)):
    """The row that the pass paints for f(x) = x at a column of layout 0:
    x = (column - X0) * sx / 50 as a double, f(x) through its number text,
    then Round(Y0 - f(x) / sy * 50), each step in extended precision."""
    x = double(extended(extended((column - X0) * x_scale) / 50))
    text = Context(prec=15, rounding=ROUND_HALF_UP).plus(Decimal(float(x)))
    fx = double(extended(Fraction(text)))
    row = extended(Y0 - extended(extended(fx / y_scale) * 50))
    return round(row)


# --- the checks --------------------------------------------------------------


def arrow_run(step):
    """First and last offset from the axis of an arrowhead's run at a step."""
    first = -round(Fraction(step, 3))
    last = round(Fraction(2 * step - 1, 3)) - round(Fraction(step, 3))
    return first, last


def axes(want, x0, y0):
    for row in range(0, 800):
        want.black(x0, row, "vertical axis")
    want.white(x0, 800, "below the vertical axis, whose line stops short of row 800")
    for column in range(0, 1000):
        want.black(column, y0, "horizontal axis")
    want.white(1000, y0, "right of the horizontal axis, whose line stops short of column 1000")


def axes0(want):
    axes(want, X0, Y0)


def axes3(want):
    axes(want, 500, 400)


def frame0(want):
    axes0(want)
    # The vertical axis's arrowhead, tip one row below (X0, 0).
    want.white(X0 - 1, 0, "left of the axis's top pixel, above the arrowhead's tip")
    want.white(X0 + 1, 0, "right of the axis's top pixel, above the arrowhead's tip")
    for step in range(1, 15):
        first, last = arrow_run(step)
        for column in range(X0 + first, X0 + last + 1):
            want.black(column, step, f"up arrowhead, row step {step}")
        want.white(X0 + first - 1, step, f"left of the up arrowhead, row step {step}")
        want.white(X0 + last + 1, step, f"right of the up arrowhead, row step {step}")
    want.white(X0 - 1, 15, "below the up arrowhead")
    want.white(X0 + 1, 15, "below the up arrowhead")
    # The horizontal axis's arrowhead, tip at (999, Y0).
    for step in range(1, 15):
        first, last = arrow_run(step)
        for row in range(Y0 + first, Y0 + last + 1):
            want.black(1000 - step, row, f"right arrowhead, column step {step}")
        want.white(1000 - step, Y0 + first - 1, f"above the right arrowhead, column step {step}")
        want.white(1000 - step, Y0 + last + 1, f"below the right arrowhead, column step {step}")
    # x tick marks: rows Y0 - 10 to Y0 + 9 at columns 80, 130, ... 930.
    for k in range(1, 19):
        column = X0 + 50 * k
        for row in range(Y0 - 10, Y0 + 10):
            want.black(column, row, f"x tick mark {k}")
        want.white(column, Y0 - 11, f"above x tick mark {k}")
        want.white(column, Y0 + 10, f"below x tick mark {k}")
    want.white(980, Y0 - 10, "no x tick mark at column 980")
    # y tick marks: columns X0 - 10 to X0 + 9 at rows 30, 80, ... 730; only
    # their right half, as the label left of a mark is painted on an opaque
    # cell that may reach into its left end.
    for k in range(1, 16):
        row = 50 * k - 20
        for column in range(X0 + 1, X0 + 10):
            want.black(column, row, f"y tick mark {k}")
        want.white(X0 + 10, row, f"right of y tick mark {k}")


TABLE_POINTS = [(1, 1), (2, 3), (4, 2)]


def pixel_of(x, y):
    return X0 + 50 * x, Y0 - 50 * y


def table(want):
    frame0(want)
    points = [pixel_of(x, y) for x, y in TABLE_POINTS]
    for (x, y), (px, py) in zip(TABLE_POINTS, points):
        for i in range(5):
            want.black(px - 2 + i, py - 2 + i, f"marker of ({x}, {y}), falling diagonal")
            want.black(px - 2 + i, py + 2 - i, f"marker of ({x}, {y}), rising diagonal")
    # Between the arms of each marker, where no joining line passes.
    want.white(80 - 2, 730, "left of the marker (1, 1)")
    want.white(80 + 2, 730, "right of the marker (1, 1)")
    want.white(80, 730 - 2, "above the marker (1, 1), left of the line to (2, 3)")
    want.white(80, 730 + 2, "below the marker (1, 1)")
    want.white(130 - 2, 630, "left of the marker (2, 3)")
    want.white(130, 630 - 2, "above the marker (2, 3)")
    want.white(130, 630 + 2, "below the marker (2, 3), right of the line from (1, 1)")
    want.white(230, 680 - 2, "above the marker (4, 2)")
    want.white(230 + 2, 680, "right of the marker (4, 2)")
    want.white(230, 680 + 2, "below the marker (4, 2)")
    # The joining lines pass exactly through the midpoints of their ends.
    want.black(105, 680, "midpoint of the line from (1, 1) to (2, 3)")
    want.black(100, 690, "the line from (1, 1) to (2, 3), a quarter up")
    want.white(105, 690, "beside the line from (1, 1) to (2, 3)")
    want.black(180, 655, "midpoint of the line from (2, 3) to (4, 2)")
    want.white(180, 645, "above the line from (2, 3) to (4, 2)")
    want.white(180, 665, "below the line from (2, 3) to (4, 2)")
    # Column 0 is filled, so no line runs from the "0" label to the first point.
    for column in range(58, 76):
        want.white(column, 745, "no line from the 0 label to the first point")


def blank_table_points(want):
    for x, y in TABLE_POINTS[1:]:
        px, py = pixel_of(x, y)
        want.white(px, py, f"the marker of ({x}, {y}) from the earlier table plot is gone")


def curve(want, rows, first_column, why):
    """Each column's one curve pixel, and white three rows either side: a
    joining line between neighbouring columns that differ by at most one
    row paints nothing but the previous column's pixel again."""
    for column, row in rows.items():
        if column < first_column:
            continue
        want.black(column, row, f"{why} at column {column}")
        for offset in (-3, -2, -1, 1, 2, 3):
            want.white(column, row + offset, f"beside {why} at column {column} (row {row})")


def diagonal(want):
    frame0(want)
    rows = {column: identity_curve_row(column, Fraction(1)) for column in range(X0, 1001)}
    wrong = [c for c in range(X0, 811) if rows[c] != 810 - c]
    if wrong:
        sys.exit(f"plot_pixels.py: the arithmetic gives no exact diagonal at columns {wrong[:5]}")
    want.black(X0, Y0, "the curve's first pixel at the origin")
    curve(want, rows, 40, "f(x) = x")
    for column in range(812, 1001):
        for row in range(0, 4):
            want.white(column, row, "f(x) = x lies above the window right of column 810")


def half_scale(want):
    axes0(want)
    rows = {column: identity_curve_row(column, Fraction(1, 2)) for column in range(X0, 1001)}
    curve(want, rows, 40, "f(x) = x with x scale 0.5")
    # The x tick marks do not depend on the scale.
    for k in range(1, 19):
        want.black(X0 + 50 * k, Y0 - 10, f"x tick mark {k}")


def cut_at_x(want):
    axes0(want)
    for row in range(Y0 - 10, Y0 + 10):
        want.black(80, row, "the first x tick mark, drawn before its label fails")
    for k in range(2, 19):
        want.white(X0 + 50 * k, Y0 - 10, f"no x tick mark {k} after the first label failed")
    for k in range(1, 16):
        want.white(X0 + 5, 50 * k - 20, f"no y tick mark {k} after the first label failed")
    for column in range(40, 1001, 10):
        row = identity_curve_row(column, Fraction(1, 2))
        want.white(column, row, f"no curve pixel at column {column}")


def failure_shown(image):
    """Whether anything, the failure's message, shows below the drawing area."""
    return any(image[column, row] != WHITE
               for row in range(DRAWING_HEIGHT, image.height)
               for column in range(0, DRAWING_WIDTH))


def no_failure(image):
    return [] if not failure_shown(image) else ["the failure line shows a message, but no pass may fail"]


def failure(image):
    if image.height <= DRAWING_HEIGHT:
        return ["the window has no room for a failure line below the drawing area"]
    return [] if failure_shown(image) else ["the failure line is empty, but the pass must have failed"]


CHECKS = {
    "axes0": axes0,
    "axes3": axes3,
    "frame0": frame0,
    "table": table,
    "diagonal": diagonal,
    "half_scale": half_scale,
    "cut_at_x": cut_at_x,
    "blank_table_points": blank_table_points,
}

# Checks of the window below the drawing area, which give their mismatches.
LINE_CHECKS = {
    "no_failure": no_failure,
    "failure": failure,
}


def main():
    arguments = sys.argv[1:]
    quiet = bool(arguments) and arguments[0] == "--quiet"
    if quiet:
        arguments = arguments[1:]
    if len(arguments) < 2 or any(name not in CHECKS and name not in LINE_CHECKS for name in arguments[1:]):
        sys.exit(__doc__)
    image = Image(arguments[0])
    if image.width < DRAWING_WIDTH or image.height < DRAWING_HEIGHT:
        sys.exit(f"plot_pixels.py: the grab is {image.width}x{image.height}, smaller than the drawing area")
    mismatches = []
    for name in arguments[1:]:
        if name in LINE_CHECKS:
            mismatches += LINE_CHECKS[name](image)
            continue
        want = Expectations()
        CHECKS[name](want)
        for (x, y), (colour, why) in sorted(want.wanted.items(), key=lambda item: (item[0][1], item[0][0])):
            if image[x, y] != colour:
                expected = "black" if colour == BLACK else "white"
                mismatches.append(f"{name}: ({x}, {y}) is {image[x, y]}, not {expected}: {why}")
    if mismatches and not quiet:
        for line in mismatches[:25]:
            print(line)
        if len(mismatches) > 25:
            print(f"... and {len(mismatches) - 25} more")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
