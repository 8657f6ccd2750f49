#!/usr/bin/env bash
# End-to-end checks of the real program against bad files, run by demo.sh inside the virtual
# X server in a fresh folder holding craft.bmp: an error recurring at every tick (an unwritable
# "3.txt" in terrain mode) does not trap the user once its box is dismissed, and a file-size
# limit while "1.txt" is written gives a box instead of killing the program.
set -euo pipefail
unset QT_QPA_PLATFORM
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
title="Демонстрационная программа привязки на местности"

# The visible windows of a process, one id a line.
visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }

# Waits up to 10 s for a visible window of the process other than the given one.
wait_box() { # pid main-window
    local w
    for _ in $(seq 100); do
        w=$(visible "$1" | grep -vx "${2:-none}" | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

# Presses Enter on a message box.
dismiss() { xdotool windowfocus --sync "$1" key Return; }

# Waits up to the given tenths of a second for the process to end and sets code to its exit
# code. Runs in this shell, which alone can wait for its children.
wait_exit() { # pid tenths
    for _ in $(seq "$2"); do
        if ! kill -0 "$1" 2>/dev/null; then
            code=0
            wait "$1" || code=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# 1. An error recurring at every tick: "3.txt" is a folder, terrain mode is chosen.
mkdir recurring && cp craft.bmp recurring/ && mkdir recurring/3.txt
(cd recurring && exec "$DEMO_EXE" 2>stderr.txt) &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wid=$(timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -n 1) ||
    fail "main window did not appear"
xdotool mousemove --window "$wid" 443 505 click 1
box=$(wait_box $pid "$wid") || fail "no box for the unwritable 3.txt"
dismiss "$box"
# The error recurs at every tick (10 ms); no box may come back.
sleep 1
[ -z "$(visible $pid | grep -vx "$wid")" ] || fail "a box opened again after it was dismissed"
python3 "$here/close_window.py" "$wid"
wait_exit $pid 20 || fail "the program did not end within 2 s of closing its window"
[ "$code" = 0 ] || fail "exit code $code after closing the window"
grep -q '3.txt": Is a directory ([0-9]* times not shown in a message box)' recurring/stderr.txt ||
    fail "standard error lacks the count: $(cat recurring/stderr.txt)"

# 2. A file-size limit of one block while "1.txt" (118,104 bytes) is written.
mkdir limited && cp craft.bmp limited/
(cd limited && ulimit -f 1 && exec "$DEMO_EXE") &
pid=$!
box=$(wait_box $pid) || fail "no box for the file-size limit"
kill -0 $pid 2>/dev/null || fail "the program died under the file-size limit"
dismiss "$box"
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1) ||
    fail "main window did not appear after the box"
python3 "$here/close_window.py" "$wid"
wait_exit $pid 50 || fail "the program did not end after closing its window"
[ "$code" = 0 ] || fail "exit code $code under the file-size limit"
[ "$(stat -c %s limited/1.txt)" = 1024 ] || fail "1.txt has $(stat -c %s limited/1.txt) bytes"
echo "bad files: recurring error dismissed and window closed, file-size limit reported OK"
