/*
 * Decides one colour per cell of a map's fix quality and paints the cells into an opaque square
 * picture. Terrain is tested first, then the border without probes, and only then the fix's class,
 * so terrain shows on the border too.
 */
#include "terrain/FixQualityColours.h"

#include <algorithm>
#include <stdexcept>

uint32_t FixQualityRgb(const TMapFixQuality& quality, const TRaster& raster, int x, int y,
                       TTerrainDrawn terrain) {
    // Point (3, 7) reads raster row 17, column 13 at its map pixel, but row 13, column 17 as the
    // probe reads it.
    const int row = (terrain == TTerrainDrawn::AtMapPixel ? y : x) + RasterMargin;
    const int column = (terrain == TTerrainDrawn::AtMapPixel ? x : y) + RasterMargin;
    if (IsTerrainCell(raster.At(row, column))) {
        return TerrainRgb;
    }
    // Keeps x and y within the range that quality.At accepts.
    if (x < FirstProbe || x > LastProbe || y < FirstProbe || y > LastProbe) {
        return OffProbeRgb;
    }
    return FixClassRgb(quality.At(x, y).Class);
}

TRgbPicture FixQualityPixels(const TMapFixQuality& quality, const TRaster& raster, int cells,
                             int scale, TJobStop* stop, TTerrainDrawn terrain) {
    if (cells < 0 || cells > PictureSpan || scale <= 0) {
        throw std::invalid_argument("A fix-quality picture has 0 .. 101 cells of 1 or more pixels");
    }
    TRgbPicture picture{cells * scale, {}};
    picture.Pixels.resize(static_cast<std::size_t>(picture.Side) *
                          static_cast<std::size_t>(picture.Side));
    for (int y = 0; y < cells; ++y) {
        JobStep(stop);
        for (int x = 0; x < cells; ++x) {
            const uint32_t colour = 0xFF000000 | FixQualityRgb(quality, raster, x, y, terrain);
            for (int dy = 0; dy < scale; ++dy) {
                // With 3 cells at scale 2 (side 6), cell (1, 2) fills indexes 26-27 and 32-33.
                const auto line = static_cast<std::size_t>(y * scale + dy) *
                                  static_cast<std::size_t>(picture.Side);
                const auto from =
                    picture.Pixels.begin() +
                    static_cast<std::ptrdiff_t>(line + static_cast<std::size_t>(x * scale));
                std::fill(from, from + scale, colour);
            }
        }
    }
    return picture;
}
