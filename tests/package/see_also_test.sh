#!/usr/bin/env bash
# No manual page sends its reader to a page that does not exist: every page reference of every
# page in the folder (name(section), in SEE ALSO and in the text) is one of the folder's own
# pages or one that man -w finds on this machine.
# Usage: see_also_test.sh <folder of the project's pages>
set -euo pipefail
dir=$1
command -v man >/dev/null || { echo "FAIL: man is missing (scripts/setup installs man-db)" >&2; exit 1; }

failures=0
checked=0
for page in "$dir"/*.[1-9]; do
    # References as the pages write them: ".BR name (1)," and "\fBname\fR(1)".
    refs=$(sed -nE -e 's/^\.BR +([A-Za-z0-9_.+-]+) +\(([1-9][a-z]*)\).*/\1 \2/p' \
        -e 's/.*\\fB([A-Za-z0-9_.+-]+)\\f[RP]\(([1-9][a-z]*)\).*/\1 \2/p' "$page" | sort -u)
    see_also=$(sed -n '/^\.SH "*SEE ALSO/,/^\.SH/p' "$page" | grep -cE '\([1-9]' || true)
    if [ "$see_also" = 0 ]; then
        echo "FAIL: $(basename "$page") has no SEE ALSO entry" >&2
        failures=$((failures + 1))
    fi
    while read -r name section; do
        [ -n "$name" ] || continue
        checked=$((checked + 1))
        [ -f "$dir/$name.$section" ] && continue
        if ! man -w "$section" "$name" >/dev/null 2>&1; then
            echo "FAIL: $(basename "$page") refers to $name($section), which is neither in $dir nor found by man -w" >&2
            failures=$((failures + 1))
        fi
    done <<<"$refs"
done
[ "$failures" = 0 ] || exit 1
echo "manual pages: all $checked references lead to pages that exist"
