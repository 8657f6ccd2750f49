#!/usr/bin/env bash
# End-to-end check of the real program under a virtual X server: start-up writes its files,
# the window has its size, a click on the background moves the craft there, a click on a map
# does not, the craft passes under the control panel, Tab and Space check the wind box, the
# terrain-referencing button starts the fix log, the graph button shows and hides the graph
# window, and F2 opens and closes the fix-quality window.
# Usage: demo.sh <terrain-demo> <craft.bmp> [inner script, default demo_inner.sh]
set -euo pipefail
exe=$(realpath "$1")
craft=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$craft" "$work/craft.bmp"
cd "$work"

export DEMO_EXE="$exe"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/${3:-demo_inner.sh}"
