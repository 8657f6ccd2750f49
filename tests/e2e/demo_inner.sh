#!/usr/bin/env bash
# The part of demo.sh that runs inside the virtual X server, in the program's working folder.
set -euo pipefail
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }

"$DEMO_EXE" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

wid=$(timeout 60 xdotool search --sync --name "Демонстрационная программа привязки на местности" | head -n 1) ||
    fail "main window did not appear"

[ "$(stat -c %s 1.txt)" = 118104 ] || fail "1.txt has $(stat -c %s 1.txt) bytes"
[ -f 2.txt ] && [ ! -s 2.txt ] || fail "2.txt is missing or not empty"
[ ! -e 3.txt ] || fail "3.txt written before terrain referencing was chosen"

eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 558 ] && [ "$HEIGHT" = 536 ] || fail "client area is ${WIDTH}x${HEIGHT}"
wx=$X
wy=$Y

# Pixels of the craft's light metal (0xD6DCE4) in a band of the window, client coordinates.
craft_pixels() { # left top width height
    import -window root -crop "$3x$4+$((wx + $1))+$((wy + $2))" -depth 8 txt:- | grep -ci 'D6DCE4' || true
}

# The craft on the route never reaches above y 116, so the band y 0 .. 110 is free of it. A
# click at (300, 10) puts its top-left corner there; from there it follows the slope of the
# route downwards, by less than 70 pixels in the next 80 steps.
[ "$(craft_pixels 0 0 558 110)" = 0 ] || fail "craft already in the band above the route"
xdotool mousemove --window "$wid" 300 10 click 3
sleep 0.2
[ "$(craft_pixels 280 0 278 110)" -gt 20 ] || fail "right click on the background did not move the craft"

# A press on a map picture goes to the picture: the craft stays in the band.
xdotool mousemove --window "$wid" 50 250 click 1
sleep 0.2
[ "$(craft_pixels 280 0 278 110)" -gt 20 ] || fail "click on a map moved the craft"

# The control panel stands above the craft. Placed at (330, 410), the craft flies on under the
# panel (GroupBox1 at (0, 422)); the panel's top band right of the changing coordinate labels
# (panel x 180 .. 557, y 0 .. 53) keeps its pixels while it passes.
band() { import -window root -crop "378x54+$((wx + 180))+$((wy + 422))" -depth 8 rgb:- | md5sum; }
before=$(band)
xdotool mousemove --window "$wid" 330 410 click 1
for _ in 1 2 3; do
    sleep 0.15
    [ "$(band)" = "$before" ] || fail "the craft placed at (330, 410) shows over the control panel"
done

# Keyboard: Tab gives WindChk (panel (400, 24), its box at the left) the focus and Space checks
# it; TraceChk (panel (184, 88)) stays unchecked. A check mark is dark pixels inside the box.
dark_pixels() { # left top width height
    import -window root -crop "$3x$4+$((wx + $1))+$((wy + $2))" -depth 8 txt:- |
        awk -F'[()]' 'NR > 1 { split($2, c, ","); if (c[1] + c[2] + c[3] < 300) n++ } END { print n + 0 }'
}
wind_box() { dark_pixels 400 446 16 17; }
trace_box() { dark_pixels 184 510 16 17; }
wind_before=$(wind_box)
trace_before=$(trace_box)
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key Tab
sleep 0.2
xdotool key space
sleep 0.3
[ "$(wind_box)" -gt $((wind_before + 4)) ] || fail "Tab, then Space did not check WindChk"
[ "$(trace_box)" = "$trace_before" ] || fail "Tab, then Space changed TraceChk"

# Terrain referencing: the button sits in the panel at (352, 72) + (0, 422), 182 x 22.
xdotool mousemove --window "$wid" 443 505 click 1
for _ in $(seq 50); do
    [ -e 3.txt ] && break
    sleep 0.1
done
[ -e 3.txt ] || fail "3.txt not written in terrain-referencing mode"
# The graph button (panel (8, 24) + (0, 422), 153 x 22) shows the graph window at (792, 108).
xdotool mousemove --window "$wid" 84 457 click 1
gid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Angular deviation$" | head -n 1) ||
    fail "graph window did not appear"
eval "$(xdotool getwindowgeometry --shell "$gid")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "792,108,224,143" ] || fail "graph window at $X,$Y size ${WIDTH}x$HEIGHT"
xdotool mousemove --window "$wid" 84 457 click 1
for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^Angular deviation$" >/dev/null || break
    sleep 0.1
done
! xdotool search --onlyvisible --name "^Angular deviation$" >/dev/null || fail "graph window not hidden"
# F2 opens the fix-quality window, titled in the main window's language, clear of the graph
# window's place; the keyboard focus stays where it was, so a second F2 typed at the keyboard
# reaches the main window and closes it.
focus() { xdotool getwindowfocus 2>/dev/null || echo none; }
before=$(focus)
xdotool key --window "$wid" F2
fid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Качество привязки$" | head -n 1) ||
    fail "fix-quality window did not appear"
eval "$(xdotool getwindowgeometry --shell "$fid")"
[ $((X + WIDTH)) -le 792 ] || [ "$Y" -ge 251 ] || [ "$X" -ge 1016 ] || [ $((Y + HEIGHT)) -le 108 ] ||
    fail "fix-quality window at $X,$Y size ${WIDTH}x$HEIGHT covers the graph window's place"
sleep 0.3
[ "$(focus)" = "$before" ] || fail "fix-quality window took the keyboard focus ($before -> $(focus))"
xdotool mousemove --window "$wid" 300 300 key F2
for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^Качество привязки$" >/dev/null || break
    sleep 0.1
done
! xdotool search --onlyvisible --name "^Качество привязки$" >/dev/null || fail "fix-quality window not closed"
echo "demo: window, start-up files, mouse routing, panel over the craft, keyboard, terrain mode, graph and fix-quality windows OK"
