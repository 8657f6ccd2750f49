#!/usr/bin/env bash
# The part of demo.sh that runs inside the virtual X server for records: a run driven by the
# mouse and the keys (terrain mode, a click on the background, the wind box by Tab and Space,
# the graph, F2, Alt+Н, F5 with F6 steps, F7) is recorded, closed, and played back recorded
# again, with the mouse and the keys pressed during the replay: the lines after the first and
# 3.txt are the same, and the replay ends paused as the run did. SHOTS, when set, names a folder for screenshots of both runs' ends.
set -euo pipefail
unset QT_QPA_PLATFORM
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
title="Демонстрационная программа привязки на местности"
shot() { [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1.png"; }

"$DEMO_EXE" --record a.jsonl &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wid=$(timeout 60 xdotool search --sync --name "$title" | head -n 1) || fail "main window did not appear"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
xdotool mousemove --window "$wid" 443 505 click 1 # terrain referencing
sleep 0.6
xdotool mousemove --window "$wid" 200 60 click 1 # the background: the craft goes there
sleep 0.3
xdotool key Tab
xdotool key space # the wind box
sleep 0.4
xdotool mousemove --window "$wid" 84 457 click 1 # the graph
sleep 0.5
xdotool key --window "$wid" F2
sleep 0.5
xdotool key --window "$wid" alt+Cyrillic_en # steer by the navigator (Alt+Н, the Russian box's mnemonic)
sleep 0.8
xdotool key --window "$wid" F5
sleep 0.5
xdotool key --window "$wid" F6 F6 F6
sleep 0.3
xdotool key --window "$wid" F5
sleep 0.5
xdotool key --window "$wid" F7
sleep 0.8
xdotool key --window "$wid" F5 # ends paused, so that the picture is the run's end
sleep 0.3
shot recorded
python3 "$here/close_window.py" "$wid"
wait $pid || fail "the recording run ended with status $?"
trap - EXIT

for kind in click pause step start navigator fix-quality graph-button wind mode; do
    grep -q "\"kind\":\"$kind\"" a.jsonl || fail "the record holds no $kind line"
done
cp 3.txt a-3.txt

"$DEMO_EXE" --replay a.jsonl --record b.jsonl &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wid=$(timeout 60 xdotool search --sync --name "$title" | head -n 1) || fail "replay window did not appear"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
# What a user does now changes nothing.
xdotool mousemove --window "$wid" 300 100 click 1
xdotool mousemove --window "$wid" 443 483 click 1
xdotool key --window "$wid" F5 F7 F2
want=$(wc -l <a.jsonl)
for _ in $(seq 300); do
    [ "$(wc -l <b.jsonl)" -ge "$want" ] && break
    sleep 0.1
done
sleep 0.3
shot replayed
python3 "$here/close_window.py" "$wid"
wait $pid || fail "the replay ended with status $?"
trap - EXIT

diff <(tail -n +2 a.jsonl) <(tail -n +2 b.jsonl) >/dev/null ||
    fail "the replay's lines differ from the record's: $(diff <(tail -n +2 a.jsonl) <(tail -n +2 b.jsonl) | head -n 4)"
cmp -s a-3.txt 3.txt || fail "the replay's 3.txt differs from the record's"
echo "replay: a run with clicks, keys, a pause and steps recorded and played back line for line ($want lines), 3.txt the same, input during the replay ignored OK"
