// Resampling a small window up to the maps' grid: bilinear between the cells' centres, so that
// the contours of a coarse model come out as lines rather than the steps of its cells.
#pragma once

#include "tools/maps/HeightGrid.h"

// The source stretched over width x height cells. Each cell's centre is placed in the source
// (its cells' centres at whole coordinates, the edges held beyond the outermost centres) and
// interpolated from the up to four source cells around it; a cell whose interpolation gives
// weight to a cell without a height has none. A grid of the source's own size is its copy.
THeightGrid ResampleBilinear(const THeightGrid& source, int width, int height);
