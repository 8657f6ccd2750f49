// The four map pictures cut from the drawing of a window, side by side from left to right.
#pragma once

#include "terrain/MapOrder.h"
#include "terrain/Raster.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int MapsSideBySide = static_cast<int>(MapWalkOrder.size());
// The grid a window is resampled to: the maps side by side.
constexpr int DrawingWidth = MapsSideBySide * MapPixels;
constexpr int DrawingHeight = MapPixels;

// A map picture of MapPixels x MapPixels colours 0x00BBGGRR, row-major, top row first.
struct TMapPicture {
    std::vector<int32_t> Pixels;

    // Pixel column x, pixel row y; -1 outside the picture, as the map rasters read it.
    int32_t Pixel(int x, int y) const;
    // A reader of this picture's pixels; the picture must outlive it.
    TPixelReader Reader() const;
};

using TMapPictures = std::array<TMapPicture, MapsSideBySide>;

// Cuts a drawing of DrawingWidth x DrawingHeight colours (row-major, top row first) into the maps:
// map m takes its columns m * MapPixels .. (m + 1) * MapPixels - 1.
TMapPictures CutMaps(const std::vector<int32_t>& drawing);
