#!/usr/bin/env python3
"""terrain-eval over own maps: a PNG is read, a map lit under every sample and a map with no
terrain pixel are evaluated to the end with the line that says what they are, a picture of the
wrong size is refused with status 2.

Usage: eval_own_maps.py <terrain-eval>
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib


def png(path, colour):
    """A 100 x 100 RGB PNG; colour(x, y) gives 0x00BBGGRR."""
    rows = b"".join(
        b"\0" + b"".join(bytes([c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF])
                         for c in (colour(x, y) for x in range(100)))
        for y in range(100))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" +
                  chunk(b"IHDR", struct.pack(">IIBBBBB", 100, 100, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def bmp(path, width, height, colour):
    """A bottom-up 24-bit BMP; colour(x, y) gives 0x00BBGGRR."""
    stride = (width * 3 + 3) & ~3
    data = b""
    for y in reversed(range(height)):
        row = b"".join(bytes([(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF])
                       for c in (colour(x, y) for x in range(width)))
        data += row + b"\0" * (stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def run(exe, *args):
    return subprocess.run([exe, "--trials", "2", "--crossings", "1", "--relocations", "5", *args],
                          capture_output=True, text=True, timeout=600)


def main():
    exe = os.path.realpath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        # Stripes of terrain 12 pixels apart on black: both kinds of ground, no line.
        png("stripes.png", lambda x, y: 0x00FFFFFF if x % 12 == 0 else 0)
        png("dense.png", lambda x, y: 0x00FFFFFF if (x * 31 + y * 17) % 3 == 0 else 0)
        bmp("plain.bmp", 100, 100, lambda x, y: 0x00630031)
        bmp("wide.bmp", 120, 100, lambda x, y: 0)

        done = run(exe, "--out", "stripes", "--map", "stripes.png")
        if done.returncode != 0 or not done.stdout.startswith("## Fixes\n"):
            failures.append("stripes.png: status %d, output %r" %
                            (done.returncode, done.stdout[:200]))
        if "| stripes | 9801 |" not in done.stdout or not os.path.exists("stripes/fix-stripes.png"):
            failures.append("stripes.png was not evaluated: %r" % done.stdout[:400])

        dense = 'map "dense.png": every sample over it reads terrain; it has no empty ground'
        plain = ('map "plain.bmp": no pixel is terrain (no colour value, 0x00BBGGRR, exceeds the '
                 "background's 0x00630031); only its random border reads as terrain")
        for name, line in (("dense.png", dense), ("plain.bmp", plain)):
            done = run(exe, "--out", name + ".out", "--map", name)
            lines = done.stdout.split("\n")
            if done.returncode != 0 or lines[:3] != [line, "", "## Fixes"]:
                failures.append("%s: status %d, first lines %r" % (name, done.returncode, lines[:3]))
            if name == "dense.png":
                for scenario in ("move onto empty ground (told)", "move onto empty ground (untold)"):
                    said = scenario + ": the maps have no place for its move; 1 of its moves were not made."
                    if said not in done.stdout:
                        failures.append("no %r in the output" % said)

        done = run(exe, "--out", "wide", "--map", "wide.bmp")
        said = 'terrain-eval: Map "wide.bmp" is 120 x 100 pixels; a map must be 100 x 100\n'
        if done.returncode != 2 or done.stderr != said or os.path.exists("wide"):
            failures.append("wide.bmp: status %d, %r" % (done.returncode, done.stderr))
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print("terrain-eval over own maps OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
