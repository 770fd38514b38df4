#!/usr/bin/env python3
"""Draws area 6's walk grid and its units from a zentrovar_headless run as a PNG.

Reads the run's output (the lines of --grid U and --units U, the same U) from standard input and
writes a picture of the cells X0..X1 x Y0..Y1: floor dark, walls grey, each unit's path as a line
of cells in its own colour (the cell it walks to brighter), the unit itself as a white dot with its
side's mark (a walker plain, a gunner with a ring), and the players' target cells in yellow.

    zentrovar_headless --input tests/levels/area6_units.input --updates 1990 --grid 1985 --units 1985 --no-render \\
        | tools/unit_map.py --cells 0 119 24 140 --scale 16 > docs/area6_units_round_a_wall.png
"""
import argparse
import json
import struct
import sys
import zlib

PALETTE = [(230, 90, 70), (90, 200, 110), (90, 140, 240), (230, 200, 70), (200, 110, 230), (80, 210, 210)]


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cells", nargs=4, type=int, metavar=("X0", "Y0", "X1", "Y1"), required=True)
    parser.add_argument("--scale", type=int, default=10, help="pixels a cell")
    args = parser.parse_args()
    grid = units = None
    for line in sys.stdin:
        if line.startswith('{"grid_after_update"'):
            grid = json.loads(line)["rows"]
        elif line.startswith('{"units_after_update"'):
            units = json.loads(line)["units"]
    if grid is None or units is None:
        sys.exit("unit_map: the input holds no --grid and --units lines")

    x0, y0, x1, y1 = args.cells
    s = args.scale
    w, h = (x1 - x0 + 1) * s, (y1 - y0 + 1) * s
    image = [[0] * (w * 3) for _ in range(h)]

    def fill_cell(cx, cy, colour, inset=0):
        if not (x0 <= cx <= x1 and y0 <= cy <= y1):
            return
        for py in range((cy - y0) * s + inset, (cy - y0 + 1) * s - inset):
            for px in range((cx - x0) * s + inset, (cx - x0 + 1) * s - inset):
                image[py][px * 3:px * 3 + 3] = colour

    def dot(x, y, radius, colour, ring=False):
        cx, cy = (x / 20 - x0) * s, (y / 20 - y0) * s
        for py in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for px in range(int(cx - radius) - 1, int(cx + radius) + 2):
                d = ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5
                if 0 <= px < w and 0 <= py < h and (d <= radius and (not ring or d >= radius - 1.5)):
                    image[py][px * 3:px * 3 + 3] = colour

    for cy in range(y0, y1 + 1):
        for cx in range(x0, x1 + 1):
            wall = cy < len(grid) and cx < len(grid[cy]) and grid[cy][cx] == "#"
            fill_cell(cx, cy, (120, 120, 130) if wall else (24, 26, 34), 0 if wall else 1)
    for n, unit in enumerate(units):
        colour = PALETTE[n % len(PALETTE)]
        dim = tuple(c // 2 for c in colour)
        for i, (cx, cy) in enumerate(unit["path"]):
            fill_cell(cx, cy, colour if i == unit["path_index"] else dim, max(1, s // 4))
        fill_cell(unit["target_x"] // 20, unit["target_y"] // 20, (240, 220, 60), max(1, s // 3))
    for unit in units:
        dot(unit["x"], unit["y"], s * 0.45, (255, 255, 255), ring=unit["side"] == 2)
    sys.stdout.buffer.write(png(w, h, image))


if __name__ == "__main__":
    main()
