#!/usr/bin/env bash
# End-to-end checks of the real program against bad files under a virtual X server: an error
# recurring at every tick (an unwritable "3.txt" in terrain mode) does not trap the user once
# its box is dismissed, and a file-size limit while "1.txt" is written gives a box instead of
# killing the program.
# Usage: bad_files.sh <terrain-demo> <craft.bmp>
set -euo pipefail
exe=$(realpath "$1")
craft=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$craft" "$work/craft.bmp"
cd "$work"

export DEMO_EXE="$exe" E2E_DIR="$here"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/bad_files_inner.sh"
