#!/usr/bin/env python3
"""A run of terrain-demo over own maps, recorded, is flown again by terrain-eval --replay given
the same pictures: a PNG and a BMP of its own in the first two places the craft meets, the
built-in maps' pictures in the two places left. The record's hashes are those of the pictures
both programs read; a picture in another place, or the built-in maps alone, are refused with
status 2 naming the map that differs, by terrain-eval and by the demo's own replay.

Usage: replay_own_maps.py <terrain-demo> <terrain-eval> <folder of the built-in maps>
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from eval_own_maps import bmp, png  # noqa: E402


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def record(demo, maps, path):
    """The demo, with no display, over maps, recorded into path for 100 ticks and more."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    args = [demo]
    for m in maps:
        args += ["--map", m]
    process = subprocess.Popen(args + ["--record", path], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and process.poll() is None:
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    if sum(1 for _ in f) > 100:
                        break
            time.sleep(0.1)
        else:
            fail("the demo recorded no 100 ticks: " + (process.stderr.read() or "no message"))
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        process.wait(timeout=30)
    with open(path, encoding="utf-8") as f:
        header = json.loads(f.readline())
    names = [m["name"] for m in header["maps"]]
    if names != ["Image1", "Image2", "Image3", "Image4"]:
        fail("the record names the maps " + str(names))


def run(args, env=None):
    done = subprocess.run(args, env=env, capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout, done.stderr


def main():
    demo, evaluator, builtin = (os.path.abspath(a) for a in sys.argv[1:4])
    work = tempfile.mkdtemp(prefix="replay-own-maps-")
    try:
        os.chdir(work)
        shutil.copy(os.path.join(os.path.dirname(demo), "craft.bmp"), "craft.bmp")
        # Terrain in blocks, and a few colours on either side of the background's value.
        png("blocks.png", lambda x, y: 0xFFFFFF if (x // 7 + y // 5) % 3 == 0 else 0)
        bmp("dots.bmp", 100, 100,
            lambda x, y: [0x640000, 0x630031, 0x00FF00, 0x630032][(x * 7 + y * 3) % 4])
        record(demo, ["blocks.png", "dots.bmp"], "run.jsonl")

        # The craft meets Image1, Image4, Image2, Image3: the own maps are Image1 and Image4.
        flown = ["blocks.png", "dots.bmp", os.path.join(builtin, "map2.bmp"),
                 os.path.join(builtin, "map3.bmp")]
        given = []
        for m in flown:
            given += ["--map", m]
        status, out, err = run([evaluator, "--quiet", "--replay", "run.jsonl", "--out", "same"] +
                               given)
        if status != 0:
            fail("terrain-eval --replay with the same maps: status %d, %s" % (status, err))
        for method in ("recorded", "lookup", "single", "navigator"):
            if ("| %s | " % method) not in out:
                fail("no row for %s in: %s" % (method, out))

        swapped = given[:]
        swapped[1], swapped[3] = swapped[3], swapped[1]
        status, _, err = run([evaluator, "--replay", "run.jsonl", "--out", "swapped"] + swapped)
        if status != 2 or "the record's map Image1 (" not in err:
            fail("swapped maps: status %d, %s" % (status, err))
        status, _, err = run([evaluator, "--replay", "run.jsonl", "--out", "builtin"])
        if status != 2 or "the record's map Image1 (" not in err:
            fail("the built-in maps: status %d, %s" % (status, err))
        if os.path.exists("swapped") or os.path.exists("builtin"):
            fail("a refused replay left its folder")

        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        status, _, err = run([demo, "--replay", "run.jsonl"], env)
        if status != 2 or "run.jsonl: the record's map Image1 (" not in err:
            fail("the demo's replay without the maps: status %d, %s" % (status, err))
    finally:
        os.chdir(os.path.dirname(work))
        shutil.rmtree(work, ignore_errors=True)
    print("replay of own maps: recorded by the demo, flown by terrain-eval with the same "
          "pictures, refused with others OK")


if __name__ == "__main__":
    main()
