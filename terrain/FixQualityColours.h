// The colouring that every fix-quality picture shows, the window's and the documents' alike:
// each probe position in its class's colour, terrain pixels over it in white, the pixels where
// no probe lies (the first and last row and column) dark.
#pragma once

#include "terrain/FixQuality.h"
#include "terrain/Raster.h"

#include <cstdint>
#include <vector>

inline constexpr uint32_t TerrainRgb = 0xFFFFFF;  // 0xRRGGBB, as FixClassRgb
inline constexpr uint32_t OffProbeRgb = 0x202020; // no probe position

// The colour of picture pixel (x, y), raster cell (y + 10, x + 10), of a map's fix quality.
uint32_t FixQualityRgb(const TMapFixQuality& quality, const TRaster& raster, int x, int y);

// A picture of cells x cells picture pixels, each a square of scale x scale: its pixels row by
// row, 0xFFRRGGBB (opaque, as 32-bit RGB images lay them out).
struct TRgbPicture {
    int Side = 0;
    std::vector<uint32_t> Pixels;
};
// Each row of cells is a step of `stop`, which may end the work (EJobStopped).
TRgbPicture FixQualityPixels(const TMapFixQuality& quality, const TRaster& raster, int cells,
                             int scale, TJobStop* stop = nullptr);
