// What the navigator knows of the ground: every map's rectangle on the window and the sample of
// every one of its positions, read with the same spiral as the position fix.
#pragma once

#include "navigation/SampleBits.h"
#include "platform/core/BackgroundJob.h"
#include "terrain/PositionFix.h"

#include <optional>
#include <random>
#include <span>
#include <vector>

// A window point that reads a map, and what it reads there.
struct TAtlasPlace {
    TPoint Probe;
    TSampleBits Sample;
};

class TMapAtlas {
  public:
    // Samples every position (k, l), 0 .. 100 each, of every map that has a raster. The probe
    // at window point p reads position (p.X - Left, p.Y - Top) of the map, as the position fix.
    // Each position sampled is a step of `stop`, which may end the work (EJobStopped).
    TMapAtlas(std::span<const TMapSite> maps, const TPointList& spiral, TJobStop* stop = nullptr);

    int32_t MapCount() const { return static_cast<int32_t>(FMaps.size()); }
    const TMapRect& Rect(int32_t map) const { return FMaps.at(static_cast<std::size_t>(map)).Rect; }
    // Cells in a sample: the spiral's length.
    int SampleLength() const { return FSampleLength; }
    // The index (0 ..) of the first map, in walk order, whose rectangle strictly contains p.
    std::optional<int32_t> MapAt(TPoint p) const;
    // The sample that a probe at window point p reads, when p lies over a map with a raster.
    std::optional<TSampleBits> SampleAt(TPoint p) const;

    // Every window point that reads a sample, map by map in walk order, for look-ups over all.
    std::span<const TAtlasPlace> Places() const { return FPlaces; }

  private:
    struct TAtlasMap {
        TMapRect Rect;
        std::vector<TSampleBits> Samples; // position (k, l) at k * 101 + l; empty: no raster
    };
    std::vector<TAtlasMap> FMaps;
    std::vector<TAtlasPlace> FPlaces;
    int FSampleLength = 0;
};

// What a probe at p reads with wrongCells cells of the sample, chosen at random, read wrong.
std::optional<TSampleBits> ReadSample(const TMapAtlas& atlas, TPoint p, int wrongCells,
                                      std::mt19937& random);
