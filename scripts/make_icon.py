#!/usr/bin/env python3
"""Draws resources/terrain-demo.png, the icon of the desktop entry.

64 x 64 pixels, RGBA: a rounded square in the main window's colour (red 0x33, green 0x00,
blue 0x66), a map tile with a white frame and a star outline in the lower left, the red sine
route across it, and the aircraft of scripts/make_craft.py, drawn 40 x 40, flying to the right.
Only the standard library is used. Run from anywhere:
    python3 scripts/make_icon.py
"""
import math
import os
import struct
import zlib

import make_craft

SIZE = 64
WINDOW = (0x33, 0x00, 0x66)
MAP = (0x31, 0x00, 0x63)
WHITE = (255, 255, 255)
ROUTE = (255, 0, 0)
CORNER = 10  # radius of the rounded corners
CRAFT = 40   # drawn size of the aircraft
CRAFT_AT = (20, 6)


def inside_rounded_square(x, y):
    cx, cy = x + 0.5, y + 0.5
    nx = min(max(cx, CORNER), SIZE - CORNER)
    ny = min(max(cy, CORNER), SIZE - CORNER)
    return (cx - nx) ** 2 + (cy - ny) ** 2 <= CORNER ** 2


def on_star(x, y, centre, outer, inner):
    """Whether pixel (x, y) lies on the outline of a five-pointed star."""
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((centre[0] + r * math.cos(a), centre[1] + r * math.sin(a)))
    px, py = x + 0.5, y + 0.5
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)
        t = min(max(t, 0.0), 1.0)
        if math.hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay)) <= 0.6:
            return True
    return False


def draw():
    rows = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_rounded_square(x, y):
                rows[y][x] = WINDOW
    # the map tile
    left, top, side = 6, 30, 28
    for y in range(top, top + side):
        for x in range(left, left + side):
            edge = x in (left, left + side - 1) or y in (top, top + side - 1)
            rows[y][x] = WHITE if edge else MAP
            if not edge and on_star(x, y, (left + side / 2, top + side / 2), 9.0, 3.6):
                rows[y][x] = WHITE
    # the route: one period of a sine across the icon, two pixels thick and without gaps
    def route(x):
        return round(36 + 14 * math.sin(2 * math.pi * (x - 4) / (SIZE - 8)))

    for x in range(4, SIZE - 4):
        low, high = sorted((route(x), route(x + 1)))
        for y in range(low, max(high, low + 1) + 1):
            rows[y][x] = ROUTE
    # the aircraft on top
    craft = make_craft.draw(CRAFT)
    for y in range(CRAFT):
        for x in range(CRAFT):
            if craft[y][x] != make_craft.KEY:
                rows[CRAFT_AT[1] + y][CRAFT_AT[0] + x] = craft[y][x]
    return rows


def png(rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel + (255,)) if pixel is not None else b"\0\0\0\0"

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources",
                       "terrain-demo.png")
    with open(out, "wb") as f:
        f.write(png(draw()))


if __name__ == "__main__":
    main()
