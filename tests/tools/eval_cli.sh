#!/usr/bin/env bash
# terrain-eval from outside: help, bad command lines, a map of the wrong size, a user's own map,
# and the files of a run.
# Usage: eval_cli.sh <terrain-eval> <maps folder> <version>
set -euo pipefail
exe=$(realpath "$1")
maps=$(realpath "$2")
version=$3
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
[ "$("$exe" --version)" = "terrain-eval $version" ] || fail "--version: $("$exe" --version)"
"$exe" -h | grep -q -- "--relocations N" || fail "-h does not list the options"
expect_error 2 'Unknown option "--frob"' --frob
# Counts beyond what the run holds are refused before any work, naming the range.
expect_error 2 '--relocations takes a whole number of at most 1000000, not "2147483647"' \
    --out big --relocations 2147483647
expect_error 2 '--relocations takes a whole number of at most 1000000, not "1000001"' \
    --out big --relocations 1000001
expect_error 2 '--trials takes a whole number of at most 1000000, not "107374183"' \
    --out big --trials 107374183
expect_error 2 '--crossings takes a whole number of at most 100000, not "100001"' \
    --out big --crossings 100001
expect_error 2 '--crossings takes a whole number of at most 100000, not "99999999999999999999"' \
    --out big --crossings 99999999999999999999
expect_error 2 '--seed takes a whole number of at least 0 and at most 4294967295, not "4294967296"' \
    --out big --seed 4294967296
[ ! -e big ] || fail "a refused command line made its folder"
# No output may land on an input map or on another output of the run, whatever its spelling.
cp "$maps/map1.bmp" input.bmp
expect_error 2 'Refusing to write "input.bmp": it is an input of this run' \
    --out o3 --map input.bmp --csv input.bmp
expect_error 2 'Refusing to write "./o3/../input.bmp": it is an input of this run' \
    --out o3 --map input.bmp --csv ./o3/../input.bmp
ln input.bmp hard-link.bmp
expect_error 2 'Refusing to write "hard-link.bmp": it is an input of this run' \
    --out o3 --map input.bmp --csv hard-link.bmp
expect_error 2 'Refusing to write "o3/fixes.md": another output of this run goes there' \
    --out o3 --csv o3/fixes.md
expect_error 2 'Refusing to write "o4/fix-input.png": another output of this run goes there' \
    --out o4 --map input.bmp --csv o4/fix-input.png
cmp -s input.bmp "$maps/map1.bmp" || fail "the input map was written over"
[ ! -e o3 ] && [ ! -e o4 ] || fail "a refused run left its folder"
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
    navigation.md navigation.csv relocation.csv navigation.png integrity.csv integrity.md \
    integrity.png; do
    [ -s "run/$f" ] || fail "run/$f missing"
done
grep -q '^| mine | 9801 |' stdout.md || fail "no row for mine in: $(cat stdout.md)"
for f in fix-all.png integrity.png; do
    head -c 8 "run/$f" | od -An -tx1 | grep -q '89 50 4e 47' || fail "$f is no PNG"
done
# The integrity table: its header as stated, a row per scenario, every row as many fields.
[ "$(head -n 1 run/integrity.csv)" = "scenario,steps,steps_over_map,accepted_pct,wrong_accepted,largest_error_px,longest_wrong_run,misleading,relocation_median_steps,relocation_p90_steps,p999_step_us" ] ||
    fail "integrity.csv header: $(head -n 1 run/integrity.csv)"
for scenario in nominal "wrong cells 30" "run of 20 spiral cells wrong" "stuck sensor" \
    "wind switched" "move into a map (told)" "slips of 1-3 px (untold)" "late start" "maps: stripes"; do
    grep -q "^$scenario," run/integrity.csv || fail "integrity.csv has no row $scenario"
done
awk -F, '{ print NF }' run/integrity.csv | sort -u | grep -qx 11 || fail "integrity.csv rows differ"
[ "$(awk -F, '{ print NF }' run/integrity.csv | sort -u | wc -l)" = 1 ] || fail "integrity.csv rows differ"

# A demo's record: the built-in maps by their hashes, 400 ticks in terrain mode with the wind on
# and a click at tick 50 (the facts of the ticks are the recorded run's own, read for its row).
record() { # <hash of Image3>
    printf '{"kind":"run","format":1,"program":"terrain-demo","version":"1","seeds":[5,6],"maps":[{"name":"Image1","hash":"fnv1a64:7c162428a0769666"},{"name":"Image2","hash":"fnv1a64:97f8b01583354294"},{"name":"Image3","hash":"fnv1a64:%s"},{"name":"Image4","hash":"fnv1a64:3de29ebb99b4b781"}],"args":[],"navigator":false}\n' "$1"
    printf '{"kind":"mode","seq":1,"tick":0,"beat":0,"mode":"terrain"}\n'
    for t in $(seq 400); do
        if [ "$t" = 50 ]; then
            printf '{"kind":"click","seq":0,"tick":49,"beat":49,"button":"left","at":[150,150]}\n'
            printf '{"kind":"click-end","seq":0,"tick":49,"beat":49}\n'
        fi
        printf '{"kind":"tick","seq":0,"tick":%d,"beat":%d,"probe":[0,0],"craft":[0,0],"mode":"terrain","map":0,"fix":null,"wind":{"on":true,"force":0},"navigator":null}\n' "$t" "$t"
    done
}
record efc0bf374b33202d >run.jsonl
"$exe" --replay run.jsonl --out replay >replay-stdout.md 2>/dev/null || fail "--replay run.jsonl failed"
[ "$(ls replay)" = replay.md ] || fail "--replay wrote $(ls replay)"
for method in recorded lookup single navigator; do
    grep -q "^| $method | 400 | " replay/replay.md || fail "no row of 400 ticks for $method in: $(cat replay/replay.md)"
done
grep -q "1 clicks, 0 returns to the start" replay/replay.md || fail "replay.md: $(head -n 1 replay/replay.md)"
cmp -s replay/replay.md <(tail -n +3 replay-stdout.md) || fail "standard output differs from replay.md"
head -c -20 run.jsonl >cut.jsonl
"$exe" --replay cut.jsonl --out cut >/dev/null 2>&1 || fail "--replay of a cut record failed"
grep -q "the record's last line was cut short" cut/replay.md || fail "cut.jsonl: $(head -n 1 cut/replay.md)"
grep -q "^| lookup | 399 | " cut/replay.md || fail "cut.jsonl flew not 399 ticks: $(cat cut/replay.md)"
record 0000000000000000 >other.jsonl
expect_error 2 "other.jsonl: the record's map Image3 (fnv1a64:0000000000000000) differs from this one (fnv1a64:efc0bf374b33202d)" \
    --replay other.jsonl --out other
expect_error 2 "run.jsonl: the record's map Image2 is not here" --replay run.jsonl --out other --map mine.bmp
expect_error 2 "Cannot open the record none.jsonl" --replay none.jsonl --out other
[ ! -e other ] || fail "a refused replay left its folder"
echo "terrain-eval: help, bad command lines, map checks, the files of a run and of a replay OK"
