#!/usr/bin/env bash
# Wall time of a default terrain-eval run, in fresh processes, interleaved with the program's
# own start and exit (--help) as the reference; min / median / max and the machine's load.
# Usage: bench/eval/eval_run.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
exe="$build/tools/eval/terrain-eval"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

ms() { # command... -> milliseconds
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

stats() { # name values...
    local name=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v name="$name" '
        { v[NR] = $1 }
        END { printf "%-22s min %6d ms   median %6d ms   max %6d ms   (%d runs)\n",
              name, v[1], (NR % 2 ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)), v[NR], NR }'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
default=()
reference=()
for _ in $(seq "$runs"); do
    reference+=("$(ms "$exe" --help)")
    default+=("$(ms "$exe" --out "$out")")
done
stats "terrain-eval (default)" "${default[@]}"
stats "terrain-eval --help" "${reference[@]}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
