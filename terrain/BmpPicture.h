// A map picture from a BMP file, for the programs that work on the maps without the GUI (the
// evaluation tool, tests, benchmarks): the platform's bitmap reading (regular files only, read
// no further than a 100 x 100 picture can need), with the maps' own checks on top.
#pragma once

#include "terrain/Raster.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class TBmpPicture {
  public:
    // Raises EInOutError naming the file when it cannot be read, is no bitmap, is not
    // 100 x 100 pixels of 24 bits, or its pixel offset points into its headers.
    explicit TBmpPicture(const std::filesystem::path& path);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Pixel column x, pixel row y (row 0 at the top) as 0x00BBGGRR; -1 outside the picture.
    int32_t Pixel(int x, int y) const;
    // A reader of this picture's pixels; the picture must outlive it.
    TPixelReader Reader() const;

  private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<int32_t> FPixels; // row-major, top row first
};
