#!/usr/bin/env bash
# scripts/run on a machine without a display: it says so, names the way out (xvfb-run -a
# scripts/run) and ends with status 1 before it installs or builds anything.
# Usage: run_test.sh <source dir>
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stand-ins for everything it could install or build with, recording that they were called.
mkdir "$work/bin"
for tool in cmake ninja apt-get dpkg-query sudo; do
    printf '#!/bin/sh\necho %s >>"%s/called"\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

status=0
out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" \
    "$source_dir/scripts/run" 2>&1) || status=$?
failures=0
[ "$status" = 1 ] || { echo "FAIL: exit status $status, not 1" >&2; failures=1; }
grep -q "no display" <<<"$out" || { echo "FAIL: does not say there is no display: '$out'" >&2; failures=1; }
grep -qF "xvfb-run -a scripts/run" <<<"$out" || { echo "FAIL: names no way out: '$out'" >&2; failures=1; }
if [ -e "$work/called" ]; then
    echo "FAIL: called $(tr '\n' ' ' <"$work/called")before saying there is no display" >&2
    failures=1
fi
[ "$failures" = 0 ] || exit 1
echo "scripts/run without a display: said so before installing or building"
