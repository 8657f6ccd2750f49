#!/usr/bin/env bash
# Start-up time, peak memory and processor use of the demo window against a minimal Qt Widgets
# + Charts window with a 10 ms repaint timer, in fresh processes, interleaved, under Xvfb. The
# processor use is scripts/measure_cpu's.
#
#   bench/startup/run-startup.sh [BUILD_DIR] [RUNS] [CPU_RUNS] [CPU_SECONDS]
#
# BUILD_DIR defaults to build/ beside this script's repository (a Release build with the
# benchmarks), RUNS to 15 start-ups of each program, CPU_RUNS to 5 processor-use samples of
# CPU_SECONDS (5) each, after a second, for the demo in inertial mode, in terrain mode, in
# terrain mode with the trace on, and for the minimal window. Prints min/median/max of each
# figure and the load.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../summary.sh
. "$root/bench/summary.sh"
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
cpu_runs=${3:-5}
cpu_seconds=${4:-5}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" "$cpu_runs" "$cpu_seconds"
fi

probe=$build/bench/startup/startup_probe
floor=$build/bench/startup/minimal_window
demo=$build/app/terrain-demo
for f in "$probe" "$floor" "$demo"; do
    [ -x "$f" ] || { echo "run-startup: $f missing: build with the benchmarks first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/app/craft.bmp" "$work/" # the demo reads it and writes its files in its directory
cd "$work"
export XDG_RUNTIME_DIR=$work

# Runs the probe and appends each "name=value" it prints to the file named by the first
# argument, prefixed by it.
sample() {
    local label=$1
    shift
    "$probe" "$@" 2>/dev/null | sed "s/^/$label /" >>"$work/figures"
}

echo "load before: $(uptime)"
: >"$work/figures"
for _ in $(seq "$runs"); do
    sample demo --settle 0.5 -- "$demo"
    sample floor --settle 0.5 -- "$floor"
done
echo "load after:  $(uptime)"
echo "start-up, exec to window mapped (ms), and peak resident memory 0.5 s later (kB):"
summary "$work/figures" demo mapped_ms
summary "$work/figures" floor mapped_ms
summary "$work/figures" demo vm_hwm_kb
summary "$work/figures" floor vm_hwm_kb
[ "$cpu_runs" -gt 0 ] || exit 0
echo "processor use while running:"
"$root/scripts/measure_cpu" -n "$cpu_runs" -w 1 -s "$cpu_seconds" \
    -m inertial,terrain,trace demo="$demo" floor@idle="$floor"
