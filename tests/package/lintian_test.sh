#!/usr/bin/env bash
# Debian's own checks of the package: lintian, pedantic and informational tags included, must
# report nothing but the package's override.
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
# and on a package it cannot read. Pedantic and informational tags count too: the package's one
# override (packaging/lintian-overrides) is all that may stand.
status=0
lintian --allow-root --pedantic --display-info --fail-on error,warning,info,pedantic \
    --tag-display-limit 0 "${debs[0]}" >"$work/lintian.txt" 2>&1 || status=$?
cat "$work/lintian.txt"
if [ "$status" != 0 ] || grep -qE '^(E|W|I|P|X): ' "$work/lintian.txt"; then
    echo "FAIL: lintian --pedantic -I (exit $status) on $(basename "${debs[0]}")" >&2
    exit 1
fi
echo "lintian --pedantic -I: $(basename "${debs[0]}") has nothing but its override"
