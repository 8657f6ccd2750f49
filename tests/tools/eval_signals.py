#!/usr/bin/env python3
"""terrain-eval interrupted: by SIGINT, SIGTERM or SIGHUP in the middle of its work, and by
SIGTERM while its standard output is blocked with every file staged. Each time it must remove
the folders it made and its temporary files, keep what was there before, and end by the signal.
Usage: eval_signals.py <terrain-eval>"""
import fcntl
import os
import signal
import subprocess
import sys
import tempfile
import time

exe = os.path.realpath(sys.argv[1])
failures = []


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


def everything_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder)
                  for d, _, files in os.walk(folder) for f in files)


def check_end(name, process, sig):
    process.wait(timeout=60)
    if process.returncode != -sig:
        failures.append(f"{name}: ended with {process.returncode}, not by signal {sig}")


with tempfile.TemporaryDirectory() as work:
    # In the middle of the work, into a folder two levels of which the run makes.
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        made = os.path.join(work, f"made-{sig.name}")
        out = os.path.join(made, "out")
        process = subprocess.Popen([exe, "--out", out], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        if not wait_for(lambda: os.path.isdir(out), 30):
            failures.append(f"{sig.name}: the run made no folder")
        time.sleep(0.3)
        if process.poll() is not None:
            failures.append(f"{sig.name}: the run ended before the signal")
            continue
        process.send_signal(sig)
        check_end(sig.name, process, sig)
        if os.path.exists(made):
            failures.append(f"{sig.name}: left {made}: {everything_under(made)}")

    # Every file staged, standard output blocked: a pipe already full that nobody reads.
    kept = os.path.join(work, "kept")
    os.mkdir(kept)
    with open(os.path.join(kept, "mine.txt"), "w") as f:
        f.write("a user's file\n")
    read_end, write_end = os.pipe()
    flags = fcntl.fcntl(write_end, fcntl.F_GETFL)
    fcntl.fcntl(write_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    try:
        while True:
            os.write(write_end, b"x" * 4096)
    except BlockingIOError:
        pass
    fcntl.fcntl(write_end, fcntl.F_SETFL, flags)
    process = subprocess.Popen([exe, "--out", kept, "--trials", "5", "--crossings", "1",
                                "--relocations", "10"], stdout=write_end,
                               stderr=subprocess.DEVNULL)
    os.close(write_end)

    def staged():
        return len([f for f in os.listdir(kept) if f.endswith(".tmp")])

    # Staged files stop coming once the run waits on its standard output.
    counts = []
    wait_for(lambda: counts.append(staged()) or (len(counts) > 20 and counts[-1] > 0
                                                 and counts[-1] == counts[-21]), 120)
    if staged() == 0 or process.poll() is not None:
        failures.append(f"blocked output: no staged files to clean up ({process.poll()})")
    process.send_signal(signal.SIGTERM)
    check_end("blocked output", process, signal.SIGTERM)
    os.close(read_end)
    if everything_under(kept) != ["mine.txt"]:
        failures.append(f"blocked output: the folder holds {everything_under(kept)}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("terrain-eval: SIGINT, SIGTERM and SIGHUP mid-run and SIGTERM on a blocked output "
      "leave nothing behind and end by the signal")
