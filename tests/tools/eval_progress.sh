#!/usr/bin/env bash
# terrain-eval tells its progress on standard error, a line as each part and each integrity
# scenario ends, and --quiet silences it; standard output is the same either way.
# Usage: eval_progress.sh <terrain-eval>
set -euo pipefail
exe=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

small=(--trials 2 --crossings 1 --relocations 3)
"$exe" --out told "${small[@]}" >told.md 2>told.txt
"$exe" --out quiet --quiet "${small[@]}" >quiet.md 2>quiet.txt
"$exe" --out q -q "${small[@]}" >q.md 2>q.txt

[ ! -s quiet.txt ] || fail "--quiet still wrote: $(cat quiet.txt)"
[ ! -s q.txt ] || fail "-q still wrote: $(cat q.txt)"
# The integrity table's last column, a step's measured processor time, differs from run to run;
# everything else is byte for byte the same.
for f in told quiet q; do
    sed -E 's/\| [0-9]+ µs \|$/| (time) µs |/' $f.md >$f.masked
done
grep -q '(time) µs |$' told.masked || fail "no step time in the integrity table"
cmp -s told.masked quiet.masked || fail "standard output differs with and without progress"
cmp -s told.masked q.masked || fail "standard output differs with -q"

# Every line is the program's, with the seconds so far, never fewer than on the line before.
grep -vqE '^terrain-eval: +[0-9]+\.[0-9] s  ' told.txt && fail "a line of another form: $(cat told.txt)"
awk '{ if ($2 + 0 < last) exit 1; last = $2 + 0 }' told.txt || fail "the seconds go back: $(cat told.txt)"
# The lines after the seconds, each part once in the run's order.
sed -E 's/^terrain-eval: +[0-9]+\.[0-9] s  //' told.txt >what.txt
expected_parts='fix table: 4 maps
noise: 2 trials per map and count of wrong cells
inertial flight: 1 crossing
terrain-referenced flight: 1 crossing
navigation: 1 crossing per fix method and noise level
relocation: 3 moves per fix method and noise level'
[ "$(head -n 6 what.txt)" = "$expected_parts" ] || fail "the parts' lines: $(cat what.txt)"
[ "$(tail -n 1 what.txt)" = "tables and pictures written into told" ] ||
    fail "the last line: $(tail -n 1 what.txt)"
# Then one line per integrity scenario, numbered, named as in the table, in the table's order.
scenarios=$(tail -n +2 told/integrity.csv | sed -E 's/^("[^"]*"|[^,]*),.*/\1/')
count=$(wc -l <<<"$scenarios")
[ "$count" -ge 9 ] || fail "only $count scenarios in integrity.csv"
[ "$(wc -l <what.txt)" = $((6 + count + 1)) ] || fail "not one line per part and scenario: $(cat what.txt)"
n=0
while IFS= read -r name; do
    n=$((n + 1))
    line=$(sed -n "$((6 + n))p" what.txt)
    [ "$line" = "integrity scenario $n of $count, \"$name\": 1 crossing" ] ||
        fail "scenario $n ($name): $line"
done <<<"$scenarios"
grep -qxF 'integrity scenario 1 of '"$count"', "nominal": 1 crossing' what.txt ||
    fail "no line for the nominal scenario"
grep -qF '"stuck sensor": 1 crossing' what.txt || fail "no line for the stuck sensor"
echo "terrain-eval: a progress line per part and scenario, none with --quiet, the same tables OK"
