#!/usr/bin/env python3
"""Finds the horizontal axis in a grab of the screen.

Usage: axis_row.py IMAGE.ppm LEFT TOP WIDTH HEIGHT MIN_RUN

Looks inside the rectangle LEFT, TOP, WIDTH x HEIGHT of the binary PPM
(P6) IMAGE for the row with the longest run of dark pixels (grey below 128)
side by side, and prints that row, counted from TOP, and the run's length.
Exits 0 when the run is at least MIN_RUN pixels long, 1 otherwise.
"""
import sys

from plot_pixels import Image


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    image = Image(sys.argv[1])
    width, height, pixels = image.width, image.height, image.pixels
    left, top, box_width, box_height, min_run = (int(value) for value in sys.argv[2:])
    best_row, best_run = -1, 0
    for y in range(max(top, 0), min(top + box_height, height)):
        run = 0
        for x in range(max(left, 0), min(left + box_width, width)):
            at = 3 * (y * width + x)
            red, green, blue = pixels[at], pixels[at + 1], pixels[at + 2]
            # The grey of Qt's qGray: (11 r + 16 g + 5 b) / 32.
            if (11 * red + 16 * green + 5 * blue) // 32 < 128:
                run += 1
                if run > best_run:
                    best_row, best_run = y - top, run
            else:
                run = 0
    print(best_row, best_run)
    return 0 if best_run >= min_run else 1


if __name__ == "__main__":
    sys.exit(main())
