#!/usr/bin/env bash
# Peak memory of terrain-maps on a large elevation model, read by window: a synthetic
# SIZE x SIZE raster (make_dem: tiled, compressed 16-bit heights) against a 400 x 100 one, each
# with one window read (the whole raster, decimated by GDAL) and with the default choice among
# the candidate windows. Prints the maximum resident size and the wall time of each run.
# Usage: bench/maps/window_memory.sh [build folder] [size, default 20000] [raster to reuse]
set -euo pipefail
build=${1:-build}
size=${2:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
big=${3:-$work/big.tif}
maps="$build/tools/maps/terrain-maps"
make_dem="$build/bench/maps/make_dem"

if [ ! -f "$big" ]; then
    echo "making a $size x $size raster ..."
    "$make_dem" "$big" "$size" "$size"
fi
"$make_dem" "$work/small.tif" 400 100
echo "raster: $(du -h "$big" | cut -f1) on disk, $((size * size * 2 / 1048576)) MiB of heights"

measure() { # name, arguments of terrain-maps...
    local name=$1
    shift
    rm -rf "$work/out"
    /usr/bin/time -f '%M %e' -o "$work/time" "$maps" --out "$work/out" "$@" >"$work/stdout"
    read -r kb seconds <"$work/time"
    printf '%-44s %8d KiB peak resident  %7s s\n' "$name" "$kb" "$seconds"
}

measure "400 x 100, its one window" --window 0,0,400,100 "$work/small.tif"
measure "$size x $size, the whole raster" --window "0,0,$size,$size" "$big"
measure "$size x $size, a 4:1 band" --window "0,0,$size,$((size / 4))" "$big"
measure "$size x $size, the window chosen" "$big"
sed -n 's/^window: /  chosen: /p' "$work/stdout"
