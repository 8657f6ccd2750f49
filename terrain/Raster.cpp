/*
 * Fills a raster from a pixel reader, with each cell access checked against the raster's bounds.
 */
#include "terrain/Raster.h"

#include "platform/core/Random.h"

#include <stdexcept>
#include <string>

std::size_t TRaster::Index(int row, int column) {
    // Both are checked before combining: (0, 121) would otherwise give index 121, which is cell
    // (1, 0).
    if (row < 0 || row >= RasterSize || column < 0 || column >= RasterSize) {
        throw std::out_of_range("Raster cell (" + std::to_string(row) + ", " +
                                std::to_string(column) + ") outside the raster");
    }
    return static_cast<std::size_t>(row) * RasterSize + static_cast<std::size_t>(column);
}

void FillRaster(TRaster& raster, const TPixelReader& pixel) {
    for (int row = 0; row < RasterSize; ++row) {
        for (int column = 0; column < RasterSize; ++column) {
            raster.At(row, column) = Random(2);
        }
    }
    FillPictureArea(raster, pixel);
}

void FillPictureArea(TRaster& raster, const TPixelReader& pixel) {
    for (int y = 0; y < PictureSpan; ++y) {
        for (int x = 0; x < PictureSpan; ++x) {
            // The comparison is signed, so the reader's -1 outside the picture, as at x = 100 of a
            // 100-pixel picture, becomes 0.
            raster.At(y + RasterMargin, x + RasterMargin) = pixel(x, y) > BackgroundColour ? 1 : 0;
        }
    }
}
