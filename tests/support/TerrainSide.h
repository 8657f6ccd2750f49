// A tick side for runs without a window: the terrain step fixes the position on plain map data
// and nothing is drawn or logged.
#pragma once

#include "flight/Simulation.h"
#include "terrain/Home.h"
#include "terrain/PositionFix.h"

#include <memory>
#include <vector>

class TTerrainSide : public TTickSide {
  public:
    explicit TTerrainSide(std::vector<TMapSite> maps) : Maps(std::move(maps)) {}

    int32_t LocatePosition(TPoint probe, TPoint& located) override {
        LastFix = FixPosition(Maps, *FSpiral, probe);
        located = probe;
        return LastFix.Found;
    }

    std::vector<TMapSite> Maps;
    TPositionFix LastFix;

  private:
    std::unique_ptr<TPointList> FSpiral = MakeSpiral(100);
};

// The four map pictures' places on the main window, in walk order: Image1, Image4, Image2,
// Image3, each 100 x 100.
inline const TMapRect MainWindowMaps[4] = {
    {8, 200, 100, 100}, {152, 128, 100, 100}, {312, 200, 100, 100}, {456, 120, 100, 100}};
