#!/usr/bin/env bash
# What the Debian package holds, checked as Debian's tools check it: each program hardened as
# Debian builds its own (stack protector, fortified functions, read-only relocations bound at
# start), stripped of the compilers' .comment notes; and every link of the installed README, and
# of the pages it leads to, finding its file beside it.
# Usage: contents_test.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >/dev/null
debs=("$work"/pkg/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made ${debs[*]}" >&2; exit 1; }
root=$work/root
dpkg-deb -x "${debs[0]}" "$root"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for program in terrain-demo terrain-eval terrain-maps; do
    exe=$root/usr/bin/$program
    [ -f "$exe" ] || { fail "$program not in the package"; continue; }
    symbols=$(readelf --dyn-syms --wide "$exe")
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program: no stack protector (__stack_chk_fail)"
    grep -qE ' __[a-z_]+_chk(@|$| )' <<<"$symbols" || fail "$program: no fortified function (__*_chk)"
    readelf --program-headers --wide "$exe" | grep -q GNU_RELRO || fail "$program: no RELRO"
    readelf --dynamic --wide "$exe" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "$program: not bound now"
    if readelf --section-headers --wide "$exe" | grep -q '\.comment'; then
        fail "$program: has a .comment section"
    fi
done

doc=$root/usr/share/doc/terrain-demo
[ -f "$doc/README.md" ] || fail "the package lacks the README"
links_of() { # page: its links to files, one a line
    grep -oE '\]\([^)#:]+\)' "$1" | sed -E 's/^\]\((.*)\)$/\1/' | sort -u || true
}
[ -n "$(links_of "$doc/README.md")" ] || fail "the installed README links to nothing"
# Every installed page, the README and the pages it leads to, finds what it links to.
pages=0
checked=0
while read -r page; do
    pages=$((pages + 1))
    for link in $(links_of "$page"); do
        checked=$((checked + 1))
        [ -f "$(dirname "$page")/$link" ] ||
            fail "the installed ${page#"$doc"/} links to $link, which the package lacks"
    done
done < <(find "$doc" -name '*.md')

[ "$failures" = 0 ] || exit 1
echo "package: hardened and stripped programs, every link of the $pages installed pages found ($checked links)"
