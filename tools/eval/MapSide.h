// The tick's side for runs without a window: the terrain step fixes the position on plain map
// data; nothing is drawn or logged.
#pragma once

#include "flight/Simulation.h"
#include "terrain/Home.h"
#include "terrain/PositionFix.h"

#include <memory>
#include <vector>

class TMapSide final : public TTickSide {
  public:
    explicit TMapSide(std::vector<TMapSite> maps) : FMaps(std::move(maps)) {}

    int32_t LocatePosition(TPoint probe, TPoint& /*located*/) override {
        LastFix = FixPosition(FMaps, *FSpiral, probe);
        return LastFix.Found;
    }

    // The fix of the last terrain step.
    TPositionFix LastFix;

  private:
    std::vector<TMapSite> FMaps;
    std::unique_ptr<TPointList> FSpiral = MakeSampleSpiral();
};
