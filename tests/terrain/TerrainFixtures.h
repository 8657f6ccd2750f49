// Small helpers shared by the terrain tests.
#pragma once

#include "platform/core/Random.h"
#include "terrain/Raster.h"

#include <cstdint>
#include <functional>
#include <utility>

// A 100 x 100 picture whose pixel (x, y) has the colour colourAt(x, y); -1 outside it.
inline TPixelReader Picture(std::function<int32_t(int x, int y)> colourAt) {
    return [colourAt = std::move(colourAt)](int x, int y) {
        return (x >= 0 && x < 100 && y >= 0 && y < 100) ? colourAt(x, y) : -1;
    };
}

// A background picture with terrain (white) exactly at the given pixel.
inline TPixelReader PictureWithPixel(int px, int py) {
    return Picture([px, py](int x, int y) { return x == px && y == py ? 0x00FFFFFF : 0x00630031; });
}

// Fixes the random seed for the lifetime of the object, then goes back to clock seeding.
class TFixedSeed {
  public:
    explicit TFixedSeed(uint32_t seed) { SetFixedRandomSeed(seed); }
    ~TFixedSeed() { SetFixedRandomSeed(std::nullopt); }
    TFixedSeed(const TFixedSeed&) = delete;
    TFixedSeed& operator=(const TFixedSeed&) = delete;
};
