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

// Where a fix-quality picture draws the terrain over the probes' colours, the colour at (x, y)
// being that of the probe at local point (x, y) either way. At its map pixel: picture pixel
// (x, y), raster cell (y + 10, x + 10), as the map lies on screen. As the probe reads it: raster
// cell (x + 10, y + 10), the cell the probe at (x, y) centres its sample on (its X counts raster
// rows, its Y columns), so that the colours lie around the terrain that makes them.
enum class TTerrainDrawn { AtMapPixel, AsProbeReads };

// The colour at (x, y) of a map's fix quality.
uint32_t FixQualityRgb(const TMapFixQuality& quality, const TRaster& raster, int x, int y,
                       TTerrainDrawn terrain = TTerrainDrawn::AtMapPixel);

// A picture of cells x cells picture pixels, each a square of scale x scale: its pixels row by
// row, 0xFFRRGGBB (opaque, as 32-bit RGB images lay them out).
struct TRgbPicture {
    int Side = 0;
    std::vector<uint32_t> Pixels;
};
// Each row of cells is a step of `stop`, which may end the work (EJobStopped).
TRgbPicture FixQualityPixels(const TMapFixQuality& quality, const TRaster& raster, int cells,
                             int scale, TJobStop* stop = nullptr,
                             TTerrainDrawn terrain = TTerrainDrawn::AtMapPixel);
