#!/usr/bin/env bash
# terrain-eval's files against a hostile folder: links where its files go, odd map files, a
# file-size limit, a full standard output, names that are not plain text, and no display.
# Usage: eval_files.sh <terrain-eval> <maps folder>
set -uo pipefail
exe=$(realpath "$1")
maps=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# run <args...>: runs the program (a small evaluation) with a deadline; sets code and err.
run() {
    timeout 60 "$exe" --trials 2 --crossings 1 --relocations 1 "$@" >stdout.txt 2>stderr.txt
    code=$?
    err=$(cat stderr.txt)
}
cp "$maps/map1.bmp" map.bmp

# Links where its files go: refused naming the link, exit 2, the target unchanged.
for name in fixes.md fix-all.png noise.png integrity.png fix-map.png .terrain-eval-write-test table.csv; do
    rm -rf out && mkdir out
    echo keep >target
    ln -s "$work/target" "out/$name"
    run --out out --csv out/table.csv --map map.bmp
    [ "$(cat target)" = keep ] || fail "link $name: its target was written"
    if [ "$name" = .terrain-eval-write-test ]; then
        [ "$code" = 0 ] || fail "link $name: exit $code: $err"
    else
        [ "$code" = 2 ] || fail "link $name: exit $code, not 2"
        [[ "$err" == *"out/$name\": it is a symbolic link"* ]] || fail "link $name: $err"
    fi
done
# An ordinary file named like a temporary of the program stays.
rm -rf out && mkdir out
echo mine >out/.terrain-eval-write-test
run --out out --map map.bmp
[ "$code" = 0 ] && [ "$(cat out/.terrain-eval-write-test)" = mine ] ||
    fail "an ordinary file in the folder was touched (exit $code)"
[ -z "$(find out -name '.terrain-eval-*.tmp')" ] || fail "temporary files left: $(ls -A out)"

# Map files that are no maps: refused at once, named.
mkfifo fifo.bmp
mkdir folder.bmp
cp map.bmp long.bmp && truncate -s +3G long.bmp # a whole map, then 3 GB (sparse)
for map in fifo.bmp folder.bmp /dev/zero long.bmp; do
    run --out o-maps --map "$map"
    [ "$code" = 2 ] || fail "--map $map: exit $code, not 2"
    [[ "$err" == *"\"$map\""* ]] || fail "--map $map: not named in: $err"
done
[ ! -e o-maps ] || fail "a refused run left its output folder"

# A file-size limit: the write of a staged output fails with a message naming it and exit 1,
# no file under a final name, and the folder the run made is gone. Standard output goes to a
# device, which the limit does not bound, so that only the outputs can fail.
(
    ulimit -f 4
    timeout 60 "$exe" --trials 2 --crossings 1 --relocations 1 --out limited --map map.bmp \
        >/dev/null 2>stderr.txt
    code=$?
    err=$(cat stderr.txt)
    [ "$code" = 1 ] || fail "ulimit -f: exit $code, not 1"
    [[ "$err" == *"Cannot write \"limited/"*"\": File too large"* ]] ||
        fail "ulimit -f: no output named with its reason in: $err"
    [ ! -e limited ] || fail "ulimit -f: left $(ls -A limited)"
    exit "$failures"
) || failures=$((failures + $?))

# Standard output on a full device: exit 1 with the reason, no files.
timeout 60 "$exe" --trials 2 --crossings 1 --relocations 1 --out full --map map.bmp >/dev/full 2>stderr.txt
code=$?
[ "$code" = 1 ] || fail ">/dev/full: exit $code, not 1"
grep -q "standard output: No space left on device" stderr.txt || fail ">/dev/full: $(cat stderr.txt)"
[ ! -e full ] || fail ">/dev/full: left $(ls -A full)"

# Output paths are checked before the work: a run of the most trials it takes ends at once.
long=$(printf 'n%.0s' {1..300})
for csv in missing/table.csv "$long.csv" folder.bmp; do
    timeout 20 "$exe" --trials 1000000 --out early --csv "$csv" --map map.bmp \
        >/dev/null 2>stderr.txt
    code=$?
    [ "$code" = 2 ] || fail "--csv ${csv:0:20}...: exit $code, not 2"
    grep -q -- "$csv" stderr.txt || fail "--csv ${csv:0:20}...: not named"
done
timeout 20 "$exe" --trials 1000000 --out early --csv "$long.csv" --map map.bmp 2>stderr.txt
grep -q "File name too long" stderr.txt || fail "a name too long gives no reason: $(cat stderr.txt)"
[ ! -e early ] || fail "a refused run left its output folder"

# Names: bytes that are no UTF-8, a comma, a bar, a line break and a leading =, two maps of
# one stem; and QT_QPA_PLATFORM=xcb without a display.
odd=$'=x,y|z\nw'
mkdir a b
cp map.bmp $'\xff\xfe.bmp'
cp map.bmp "$odd.bmp"
cp map.bmp a/m.bmp
cp map.bmp b/m.bmp
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 60 "$exe" --trials 2 --relocations 1 \
    --crossings 1 --out names --csv names/t.csv --map $'\xff\xfe.bmp' --map "$odd.bmp" \
    --map a/m.bmp --map b/m.bmp >stdout.txt 2>stderr.txt
code=$?
[ "$code" = 0 ] || fail "names, no display: exit $code: $(cat stderr.txt)"
for f in $'fix-\xff\xfe.png' "fix-$odd.png" fix-m.png fix-m-2.png; do
    [ -s "names/$f" ] || fail "picture $(printf %q "$f") missing: $(ls names | od -c | head -3)"
done
grep -q "^\"'=x,y|z\$" names/t.csv && grep -q '^w",9801,' names/t.csv ||
    fail "CSV row of $(printf %q "$odd"): $(cat names/t.csv)"
grep -qF '| =x,y\|z<br>w | 9801 |' stdout.txt || fail "Markdown row of the odd name: $(cat stdout.txt)"
[ "$(grep -c '^| m | 9801 |' stdout.txt)" = 2 ] || fail "two rows for the two m maps"

[ "$failures" = 0 ] || exit 1
echo "terrain-eval files: links, map files, size limit, full output, early checks, names OK"
