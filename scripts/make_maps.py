#!/usr/bin/env python3
"""Draws the four terrain map pictures: resources/maps/map1.bmp .. map4.bmp.

Each map is a 100 x 100 picture, 24 bits per pixel, stored as a bottom-up BMP:

  * background colour 0x00630031 in the program's 0x00BBGGRR layout
    (red 0x31, green 0x00, blue 0x63);
  * a one-pixel white frame on pixel rows and columns 0 and 99;
  * nine outlines of five-pointed stars, outer radius 7 pixels, inner radius 2.8,
    drawn with 1-pixel lines, one star per cell of a 3 x 3 grid, its centre moved by up
    to 3 pixels and the star turned by its own random angle. No star touches another one
    or the frame, not even diagonally (checked while drawing).

A pixel counts as terrain in the program when its packed value 0x00BBGGRR is greater
than 0x00630031, so every star colour carries a large blue byte (white, light cyan,
light blue); a colour with a blue byte of 0x63 or less would count as background.

The output is deterministic: map N uses random.Random(SEEDS[N - 1]). Run from anywhere:

    python3 scripts/make_maps.py            # writes the four BMP files
    python3 scripts/make_maps.py --check    # also prints each map's index figures

Only the standard library is used; the BMP files are written byte by byte.
"""

import math
import os
import random
import struct
import sys

SIZE = 100
BACKGROUND = 0x00630031
WHITE = 0x00FFFFFF
STAR_COLOURS = (0x00FFFFFF, 0x00FFFFC0, 0x00FFE0A0, 0x00FFC0C0)  # 0x00BBGGRR
SEEDS = (1101, 2202, 3303, 4404)

OUTER_RADIUS = 7.0
INNER_RADIUS = 2.8
GRID_CENTRES = (17, 50, 83)
JITTER = 3


def star_vertices(cx, cy, angle):
    points = []
    for i in range(10):
        radius = OUTER_RADIUS if i % 2 == 0 else INNER_RADIUS
        a = angle + i * math.pi / 5
        points.append((int(round(cx + radius * math.sin(a))),
                       int(round(cy - radius * math.cos(a)))))
    return points


def line_pixels(x0, y0, x1, y1):
    """Bresenham's line, both ends included."""
    pixels = []
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        pixels.append((x0, y0))
        if x0 == x1 and y0 == y1:
            return pixels
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def star_outline(cx, cy, angle):
    vertices = star_vertices(cx, cy, angle)
    pixels = set()
    for i, (x0, y0) in enumerate(vertices):
        x1, y1 = vertices[(i + 1) % len(vertices)]
        pixels.update(line_pixels(x0, y0, x1, y1))
    return pixels


def touches(pixels, taken):
    """True when a pixel lies on or next to (8 neighbours) a taken pixel or the frame."""
    for x, y in pixels:
        if not (2 <= x <= SIZE - 3 and 2 <= y <= SIZE - 3):
            return True
        for ny in (y - 1, y, y + 1):
            for nx in (x - 1, x, x + 1):
                if (nx, ny) in taken:
                    return True
    return False


def draw_map(seed):
    """Returns the picture as rows of packed 0x00BBGGRR colours, row 0 at the top."""
    rng = random.Random(seed)
    picture = [[BACKGROUND] * SIZE for _ in range(SIZE)]
    for i in range(SIZE):
        picture[0][i] = picture[SIZE - 1][i] = WHITE
        picture[i][0] = picture[i][SIZE - 1] = WHITE
    taken = set()
    for gy in GRID_CENTRES:
        for gx in GRID_CENTRES:
            for _ in range(1000):
                cx = gx + rng.randint(-JITTER, JITTER)
                cy = gy + rng.randint(-JITTER, JITTER)
                angle = rng.uniform(0.0, 2 * math.pi / 5)
                pixels = star_outline(cx, cy, angle)
                if not touches(pixels, taken):
                    break
            else:
                raise RuntimeError("no room for a star near (%d, %d)" % (gx, gy))
            colour = rng.choice(STAR_COLOURS)
            for x, y in pixels:
                picture[y][x] = colour
            taken.update(pixels)
    return picture


def bmp_bytes(picture):
    height, width = len(picture), len(picture[0])
    row_size = (width * 3 + 3) // 4 * 4
    image_size = row_size * height
    out = bytearray()
    out += b"BM"
    out += struct.pack("<IHHI", 14 + 40 + image_size, 0, 0, 14 + 40)
    out += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, image_size, 2835, 2835, 0, 0)
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for colour in picture[y]:
            row += bytes((colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF))  # B, G, R
        row += bytes(row_size - len(row))
        out += row
    return bytes(out)


# --- figures of the map index, for --check ----------------------------------------------

def spiral(count):
    x, y, d, dx, dy, leg, s = 0, -1, 1, 1, 0, 2, 1
    offsets = []
    for _ in range(count):
        offsets.append((x, y))
        s += 1
        if s > leg:
            s = 1
            d += 1
            if d == 5:
                d, leg, x, y = 1, leg + 2, x - 1, y - 1
            dx, dy = ((1, 0), (0, 1), (-1, 0), (0, -1))[d - 1]
        x += dx
        y += dy
    return offsets


def figures(picture, seed=0):
    """Distinct samples, trie nodes, all-zero positions, probe points with a sample of their
    own. The border cells are random, so the figures vary slightly with the border."""
    rng = random.Random(seed)
    raster = [[rng.randrange(2) for _ in range(121)] for _ in range(121)]
    for y in range(101):
        for x in range(101):
            v = picture[y][x] if x < SIZE and y < SIZE else -1
            raster[y + 10][x + 10] = 1 if v > BACKGROUND else 0
    pattern = spiral(100)
    samples = {}
    for k in range(101):
        for l in range(101):
            key = 0
            for sx, sy in pattern:
                key = key << 1 | raster[k + sx + 10][l + sy + 10]
            samples.setdefault(key, []).append((k, l))
    branches = sum(len({key >> (100 - d) for key in samples}) for d in range(100))
    zero = len(samples.get(0, []))
    own = sum(1 for positions in samples.values()
              if len(positions) == 1 and 1 <= positions[0][0] <= 99 and 1 <= positions[0][1] <= 99)
    return len(samples), 1 + 2 * branches, zero, own


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources", "maps")
    os.makedirs(folder, exist_ok=True)
    for number, seed in enumerate(SEEDS, start=1):
        picture = draw_map(seed)
        path = os.path.join(folder, "map%d.bmp" % number)
        with open(path, "wb") as f:
            f.write(bmp_bytes(picture))
        if "--check" in sys.argv[1:]:
            distinct, nodes, zero, own = figures(picture)
            print("map%d: distinct=%d nodes=%d all_zero=%d own=%d" % (number, distinct, nodes, zero, own))


if __name__ == "__main__":
    main()
