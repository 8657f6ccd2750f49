#!/usr/bin/env bash
# A manual page that cannot go stale: every option that the command's --help names (-x, --xyz,
# -platform) and every output file it names (name.md, name.csv, name.png) stands in the page too.
# Usage: man_test.sh <page.1> <command> [its arguments before --help]...
set -euo pipefail
page=$1
shift
help=$("$@" --help)
# The page's text without its font changes, with plain dashes.
text=$(sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' "$page")

options=$(grep -oE '(^|[ ,(])--?[a-z][a-z0-9-]*' <<<"$help" | sed -E 's/^[ ,(]//' | sort -u)
files=$(grep -oE '[A-Za-z][A-Za-z0-9-]*\.(md|csv|png)' <<<"$help" | sort -u || true)
[ -n "$options" ] || { echo "FAIL: --help of $1 names no option" >&2; exit 1; }
missing=()
for word in $options $files; do
    grep -qE -- "(^|[^a-z0-9-])${word//./\\.}([^a-z0-9-]|$)" <<<"$text" || missing+=("$word")
done
if [ ${#missing[@]} != 0 ]; then
    echo "FAIL: $(basename "$page") lacks what --help names: ${missing[*]}" >&2
    exit 1
fi
echo "$(basename "$page"): names all $(wc -w <<<"$options $files") options and files of --help"
