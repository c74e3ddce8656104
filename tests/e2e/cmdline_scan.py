#!/usr/bin/env python3
"""Reads the command line of every process again and again, as any local user
can, until the file STOP exists; then writes every distinct command line it
saw to OUT, one a line, arguments joined by spaces.
Usage: cmdline_scan.py STOP OUT"""
import os
import sys


def sweep(seen):
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/cmdline", "rb") as f:
                line = f.read()
        except OSError:
            continue  # ended meanwhile
        if line:
            seen.add(line.rstrip(b"\0").replace(b"\0", b" "))


def main():
    stop, out = sys.argv[1], sys.argv[2]
    seen = set()
    sweeps = 0
    while not os.path.exists(stop):
        sweep(seen)
        sweeps += 1
    with open(out, "wb") as f:
        for line in sorted(seen):
            f.write(line + b"\n")
    print(f"{sweeps} sweeps, {len(seen)} command lines", file=sys.stderr)


if __name__ == "__main__":
    main()
