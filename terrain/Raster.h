// Map rasters: a map picture turned into cells of 1 (terrain) and 0 (background), framed by
// a border of random cells.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

constexpr int RasterSize = 121;  // rows and columns
constexpr int RasterMargin = 10; // picture pixel (x, y) lies in cell (y + 10, x + 10)
constexpr int PictureSpan = 101; // pixel rows and columns 0 .. 100 are read into a raster
constexpr int MapPixels = 100;   // a map picture's width and height
// A pixel is terrain when its packed colour 0x00BBGGRR is greater than this (signed).
constexpr int32_t BackgroundColour = 0x00630031;

// Whether a raster cell reads as terrain: a sample takes the cell's low byte as its bit.
inline bool IsTerrainCell(int32_t cell) {
    return (cell & 0xFF) != 0;
}

// 121 x 121 signed 32-bit cells, row-major.
struct TRaster {
    // Checked access; a row or column outside 0 .. 120 raises std::out_of_range.
    int32_t At(int row, int column) const { return Cells[Index(row, column)]; }
    int32_t& At(int row, int column) { return Cells[Index(row, column)]; }

    static std::size_t Index(int row, int column);

    std::array<int32_t, std::size_t{RasterSize} * RasterSize> Cells{};
};

// Colour of pixel (x, y) of a picture, x the pixel column and y the pixel row, packed as
// 0x00BBGGRR; -1 outside the picture.
using TPixelReader = std::function<int32_t(int x, int y)>;

// Whether cell (row, column) lies in the random border, outside the picture's rows and columns
// 10 .. 110.
inline bool IsBorderCell(int row, int column) {
    const auto outside = [](int i) { return i < RasterMargin || i >= RasterMargin + PictureSpan; };
    return outside(row) || outside(column);
}

// For pixel rows y and, within each, pixel columns x from 0 to 100: cell (y + 10, x + 10) := 1
// when the pixel is terrain, else 0. The border is left as it is.
void FillPictureArea(TRaster& raster, const TPixelReader& pixel);

// Every cell, row by row, := Random(2); then for pixel rows y and, within each, pixel columns
// x from 0 to 100: cell (y + 10, x + 10) := 1 when the pixel is terrain, else 0.
void FillRaster(TRaster& raster, const TPixelReader& pixel);
