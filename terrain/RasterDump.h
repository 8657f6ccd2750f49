// The text dump of the map rasters.
#pragma once

#include "platform/core/TextFile.h"
#include "terrain/Raster.h"

// Writes one raster: a line end, then for each row a line end followed by its 121 cells,
// each as a decimal number immediately followed by ",". Consecutive dumps into one file
// therefore start it with two line ends, leave one empty line between rasters and end it
// without a line end.
void DumpRaster(TTextFile& file, const TRaster& raster);
