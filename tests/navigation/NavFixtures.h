// Hand-made ground for the navigator's tests: one map on the window with features placed by
// the probe's local point (the position (k, l) whose sample is centred on them).
#pragma once

#include "navigation/MapAtlas.h"
#include "navigation/NavParams.h"
#include "navigation/NavigationMethod.h"
#include "terrain/Home.h"
#include "terrain/Raster.h"

#include <cstdint>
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

// What a sound sensor reads at window point p: the sample there and the map it names.
inline TReading ReadingAt(const TMapAtlas& atlas, TPoint p) {
    return TReading{atlas.SampleAt(p), atlas.MapAt(p)};
}

// The model the flights are judged with, every setting spelt out so that the tests do not move
// with the defaults.
inline TNavParams Model() {
    TNavParams p;
    p.CellError = 0.03;
    p.OutlierShare = 0.02;
    p.StuckRate = 1e-3;
    p.CellFaultRate = 1e-3;
    p.WindPeriod = 5;
    p.WindSwitch = 3e-3;
    p.RandomWindSwitch = 1e-4;
    p.SlipRate = 0.005;
    p.UntoldMoveRate = 5e-6;
    p.IntegrityRisk = 1e-4;
    p.MaxHypotheses = 3000;
    p.PruneShare = 1e-9;
    return p;
}

// The model with a place given parting only by the wind's gusts: a gust every `period` steps
// while the wind blows, which neither starts nor stops; no slip, no stuck sensor; an untold move
// at `untold` a step.
inline TNavParams GustsOnly(int32_t period, double untold = 0) {
    TNavParams p = Model();
    p.WindPeriod = period;
    p.WindSwitch = 0;
    p.RandomWindSwitch = 0;
    p.SlipRate = 0;
    p.StuckRate = 0;
    p.UntoldMoveRate = untold;
    return p;
}
