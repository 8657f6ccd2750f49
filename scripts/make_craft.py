#!/usr/bin/env python3
"""Draws resources/craft.bmp: a small aircraft seen from above, flying to the right.

50 x 50 pixels, 24 bits per pixel. The background is magenta; since the bottom-left pixel is
background, the program draws the sprite with magenta left out. Run from anywhere:
    python3 scripts/make_craft.py
"""
import math
import os
import struct

W = H = 50
KEY = (255, 0, 255)          # transparent background (r, g, b)
BODY = (214, 220, 228)       # light metal
EDGE = (40, 48, 64)          # outline
STRIPE = (200, 30, 40)       # wing tips and fin
GLASS = (60, 150, 220)       # cockpit


def part_at(cx, cy):
    """Which part of the aircraft covers the point (cx, cy) of the 50 x 50 sprite, or None."""
    # cockpit canopy
    if (cx - 37) ** 2 / 16 + (cy - 25) ** 2 / 4 <= 1:
        return GLASS
    # fuselage: a long ellipse with a pointed nose
    if (cx - 25) ** 2 / 21.0 ** 2 + (cy - 25) ** 2 / 3.6 ** 2 <= 1:
        return BODY
    # main wings: swept trapezoid
    if 6 <= abs(cy - 25) <= 22:
        lead = 31 - (abs(cy - 25) - 4) * 0.45
        trail = 22 - (abs(cy - 25) - 4) * 0.25
        if trail <= cx <= lead:
            return STRIPE if abs(cy - 25) >= 19 else BODY
    elif abs(cy - 25) < 6 and 22 <= cx <= 31:
        return BODY
    # tail plane
    if abs(cy - 25) <= 10 and 5 <= cx <= 11 - abs(cy - 25) * 0.3:
        return STRIPE if abs(cy - 25) <= 1.5 else BODY
    return None


def draw(size):
    """The aircraft drawn size x size pixels: rows of (r, g, b), KEY where it is not."""
    scale = W / size
    pixels = [[KEY] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            part = part_at((x + 0.5) * scale, (y + 0.5) * scale)
            if part is not None:
                pixels[y][x] = part
    # outline: background pixels next to the aircraft
    outline = []
    for y in range(size):
        for x in range(size):
            if pixels[y][x] != KEY:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < size and 0 <= ny < size and pixels[ny][nx] != KEY:
                    outline.append((x, y))
                    break
    for x, y in outline:
        pixels[y][x] = EDGE
    return pixels


def main():
    pixels = draw(W)
    assert pixels[H - 1][0] == KEY

    row_size = (W * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(H - 1, -1, -1):
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "craft.bmp")
    with open(out, "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    main()
