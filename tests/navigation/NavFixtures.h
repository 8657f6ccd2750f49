// Hand-made ground for the navigator's tests: one map on the window with features placed by
// the probe's local point (the position (k, l) whose sample is centred on them).
#pragma once

#include "navigation/MapAtlas.h"
#include "terrain/Home.h"
#include "terrain/Raster.h"

#include <memory>
#include <vector>

// The map's place on the window.
inline constexpr TMapRect TestMap{100, 100, 100, 100};

// A star of 17 cells, not symmetric under any turn or mirror, so that a sample near it tells
// where it is; offsets from its centre.
inline const std::vector<TPoint> StarCells = {
    {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 0}, {0, 0},  {1, 0}, {2, 0},
    {0, -2},  {0, -1},  {0, 1},  {0, 2},  {2, 2},  {1, 2},  {2, -2}, {3, -1}};

// A raster of background cells (its border too) with terrain where the probe at local point
// (k, l) is centred.
class TGround {
  public:
    TGround& Star(int k, int l) {
        for (TPoint c : StarCells) {
            Mark(k + c.X, l + c.Y);
        }
        return *this;
    }
    TGround& Mark(int k, int l) {
        FRaster->At(k + RasterMargin, l + RasterMargin) = 1;
        return *this;
    }
    const TRaster& Raster() const { return *FRaster; }
    std::vector<TMapSite> Sites() const { return {TMapSite{TestMap, FRaster.get(), nullptr}}; }

  private:
    std::unique_ptr<TRaster> FRaster = std::make_unique<TRaster>();
};

// The window point of the map's local point (k, l).
inline TPoint OnMap(int k, int l) {
    return TPoint{TestMap.Left + k, TestMap.Top + l};
}
