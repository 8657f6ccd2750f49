#!/usr/bin/env bash
# terrain-eval from outside: help, bad command lines, a map of the wrong size, a user's own map,
# and the files of a run.
# Usage: eval_cli.sh <terrain-eval> <maps folder>
set -euo pipefail
exe=$(realpath "$1")
maps=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_error <exit code> <text in standard error> <args...>
expect_error() {
    local code=$1 text=$2
    shift 2
    set +e
    "$exe" "$@" >out.txt 2>err.txt
    local got=$?
    set -e
    [ "$got" = "$code" ] || fail "$* exited $got, not $code"
    grep -qF -- "$text" err.txt || fail "$*: no \"$text\" in: $(cat err.txt)"
}

"$exe" --help | grep -q -- "--crossings N" || fail "--help does not list the options"
expect_error 2 'Unknown option "--frob"' --frob
expect_error 2 "--trials needs a value" --trials
touch not-a-folder
expect_error 2 'Cannot write into the folder "not-a-folder/out"' --out not-a-folder/out
printf 'BM not a bitmap' > broken.bmp
expect_error 2 'broken.bmp' --out o1 --map broken.bmp
# A valid 24-bit bitmap of 2 x 1 pixels: refused for its size, named.
printf 'BM\x3e\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x08\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\x00\x00\x00\x00\x00' > small.bmp
expect_error 2 'Map "small.bmp" is 2 x 1 pixels; a map must be 100 x 100' --out o2 --map small.bmp

# A user's own map, and a run's files.
cp "$maps/map1.bmp" mine.bmp
"$exe" --out run --csv run/table.csv --trials 5 --crossings 1 --relocations 10 --map mine.bmp \
    >stdout.md 2>/dev/null
for f in fix-mine.png fix-all.png noise.png flight.png fixes.md noise.md flight.md table.csv \
    navigation.md navigation.csv relocation.csv navigation.png; do
    [ -s "run/$f" ] || fail "run/$f missing"
done
grep -q '^| mine | 9801 |' stdout.md || fail "no row for mine in: $(cat stdout.md)"
head -c 8 run/fix-all.png | od -An -tx1 | grep -q '89 50 4e 47' || fail "fix-all.png is no PNG"
echo "terrain-eval: help, bad command lines, map checks and the files of a run OK"
