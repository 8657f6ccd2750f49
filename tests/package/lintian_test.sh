#!/usr/bin/env bash
# Debian's own checks of the package: lintian must report no error (E:) and no warning (W:).
# Usage: lintian_test.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is not installed (scripts/setup installs it)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >/dev/null
debs=("$work"/pkg/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made ${debs[*]}" >&2; exit 1; }

# lintian refuses to run as root unless told that it may; it fails on an error or a warning,
# and on a package it cannot read.
status=0
lintian --allow-root --fail-on error,warning --tag-display-limit 0 "${debs[0]}" \
    >"$work/lintian.txt" 2>&1 || status=$?
cat "$work/lintian.txt"
if [ "$status" != 0 ] || grep -qE '^(E|W): ' "$work/lintian.txt"; then
    echo "FAIL: lintian (exit $status) on $(basename "${debs[0]}")" >&2
    exit 1
fi
echo "lintian: $(basename "${debs[0]}") has no error and no warning"
