// Reads uncompressed 24-bit BMP files into packed 0x00BBGGRR pixels, for the programs that
// work on the map pictures without the GUI (tests, benchmarks).
#pragma once

#include "terrain/Raster.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class TBmpPicture {
  public:
    // Raises EInOutError when the file cannot be read or is not an uncompressed 24-bit BMP.
    explicit TBmpPicture(const std::filesystem::path& path);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Pixel column x, pixel row y (row 0 at the top); -1 outside the picture.
    int32_t Pixel(int x, int y) const;
    // A reader of this picture's pixels; the picture must outlive it.
    TPixelReader Reader() const;

  private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<int32_t> FPixels; // row-major, top row first
};
