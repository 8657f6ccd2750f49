#!/usr/bin/env bash
# The part of demo.sh that runs inside the virtual X server for the navigator's choice: started
# with --navigator in English, the demo shows the check box of the fix-quality window checked;
# Alt+N typed at the main window, which keeps the keyboard focus, unchecks it, and again checks
# it.
set -euo pipefail
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }

"$DEMO_EXE" --navigator --language en &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

wid=$(timeout 60 xdotool search --sync --name "^Terrain referencing demonstration program$" | head -n 1) ||
    fail "main window did not appear"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --window "$wid" F2
fid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Fix quality$" | head -n 1) ||
    fail "fix-quality window did not appear"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$fid")"

# The check box lies at the left of the window, between the fix figures and the navigator's
# heading; only its check mark changes in a band 20 pixels wide there, 350 .. 400 pixels down.
dark_pixels() {
    import -window root -crop "20x50+$((X + 6))+$((Y + 350))" -depth 8 txt:- |
        awk -F'[()]' 'NR > 1 { split($2, c, ","); if (c[1] + c[2] + c[3] < 300) n++ } END { print n + 0 }'
}
checked=$(dark_pixels)
xdotool key alt+n
sleep 0.3
unchecked=$(dark_pixels)
[ "$unchecked" -lt $((checked - 4)) ] || fail "started with --navigator, the box was not checked ($checked, then $unchecked dark pixels)"
xdotool key alt+n
sleep 0.3
[ "$(dark_pixels)" = "$checked" ] || fail "a second Alt+N did not check the box again"
focus=$(xdotool getwindowfocus 2>/dev/null || echo none)
[ "$focus" = "$wid" ] || fail "the keyboard focus left the main window ($focus)"
echo "navigator: --navigator checks the choice, Alt+N at the main window flips it, focus stays OK"
