// What the navigator knows of the ground: every map's rectangle on the window and the sample of
// every one of its positions, read with the same spiral as the position fix.
#pragma once

#include "navigation/SampleBits.h"
#include "terrain/PositionFix.h"

#include <optional>
#include <span>
#include <vector>

class TMapAtlas {
  public:
    // Samples every position (k, l), 0 .. 100 each, of every map that has a raster.
    TMapAtlas(std::span<const TMapSite> maps, const TPointList& spiral);

    int32_t MapCount() const;
    const TMapRect& Rect(int32_t map) const;
    // The index (0 ..) of the first map, in walk order, whose rectangle strictly contains p.
    std::optional<int32_t> MapAt(TPoint p) const;
    // The sample that a probe at window point p reads, when p lies over a map.
    std::optional<TSampleBits> SampleAt(TPoint p) const;
};
