#!/usr/bin/env bash
# The longest gap between two ticks of the demo window (bench/app/TickGaps.cpp), in fresh
# processes, interleaved, on Qt's offscreen platform:
#
#   bench/app/run-tick-gaps.sh startup [BUILD_DIR] [RUNS] [REFERENCE_TICK_GAPS]
#       from start-up, terrain mode pressed at once, until the probe has crossed the first map,
#       with two busy processes beside it (the map tries fill behind the window meanwhile);
#   bench/app/run-tick-gaps.sh f2 [BUILD_DIR] [RUNS] [REFERENCE_TICK_GAPS]
#       after a second's settling, terrain mode through two crossings of the window, with the
#       fix-quality window open from the start and, as the reference, closed;
#   bench/app/run-tick-gaps.sh f2-start [BUILD_DIR] [RUNS] [REFERENCE_TICK_GAPS]
#       the same without the settling: the window opens over maps it has not seen while the
#       program's tries still fill, and the ticks are measured from the first.
#
# BUILD_DIR defaults to build/ (a Release build with the benchmarks), RUNS to 5 of each.
# REFERENCE_TICK_GAPS, a tick_gaps program of another build (say, a copy of the one before a
# change), runs interleaved with the same arguments. Prints min/median/max of each variant's
# longest and median gap, and the load before and after.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../summary.sh
. "$root/bench/summary.sh"
mode=${1:-}
build=$(cd "${2:-$root/build}" && pwd)
runs=${3:-5}
reference=${4:-}
program=$build/bench/app/tick_gaps
[ -x "$program" ] || { echo "run-tick-gaps: $program missing: build with the benchmarks first" >&2; exit 1; }
[ -z "$reference" ] || reference=$(cd "$(dirname "$reference")" && pwd)/$(basename "$reference")

case $mode in
startup) args=(--terrain --past-x 110) ;;
f2) args=(--terrain --settle 1 --crossings 2) ;;
f2-start) args=(--terrain --crossings 2) ;;
*) echo "usage: run-tick-gaps.sh startup|f2|f2-start [BUILD_DIR] [RUNS] [REFERENCE_TICK_GAPS]" >&2; exit 2 ;;
esac

work=$(mktemp -d)
busy=()
cleanup() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
cp "$root/resources/craft.bmp" "$work/" # the window reads it and writes its files beside it
cd "$work"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work

# Runs one variant once and appends its figures, prefixed by its label.
sample() {
    local label=$1
    shift
    "$@" 2>/dev/null | sed "s/^/$label /" >>"$work/figures"
}

if [ "$mode" = startup ]; then
    for _ in 1 2; do
        sh -c 'while :; do :; done' &
        busy+=($!)
    done
fi
echo "load before: $(uptime)"
: >"$work/figures"
labels=()
for _ in $(seq "$runs"); do
    if [ "$mode" = startup ]; then
        sample this "$program" "${args[@]}"
        labels=(this)
        if [ -n "$reference" ]; then
            sample reference "$reference" "${args[@]}"
            labels+=(reference)
        fi
    else
        sample f2-open "$program" "${args[@]}" --f2
        sample f2-closed "$program" "${args[@]}"
        labels=(f2-open f2-closed)
        if [ -n "$reference" ]; then
            sample ref-f2-open "$reference" "${args[@]}" --f2
            sample ref-f2-closed "$reference" "${args[@]}"
            labels+=(ref-f2-open ref-f2-closed)
        fi
    fi
done
echo "load after:  $(uptime)"
[ "$mode" = startup ] && echo "(two busy processes beside each run)"
echo "gaps between ticks (ms):"
for label in "${labels[@]}"; do
    summary "$work/figures" "$label" max_gap_ms
    summary "$work/figures" "$label" median_gap_ms
done
