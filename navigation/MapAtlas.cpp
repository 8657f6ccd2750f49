/*
 * Samples the maps once, up front, so that later look-ups by window point only read a table. The
 * constructor first fills FMaps, then builds FPlaces through MapAt and SampleAt, which depend on
 * those finished entries. ReadSample goes through the same look-up and can add reading errors.
 */
#include "navigation/MapAtlas.h"

#include "terrain/MapIndex.h"
#include "terrain/Sample.h"

TMapAtlas::TMapAtlas(std::span<const TMapSite> maps, const TPointList& spiral, TJobStop* stop)
    : FSampleLength(spiral.Count()) {
    const TSampler sampler(spiral);
    TArrayBOL sample;
    FMaps.reserve(maps.size());
    for (const TMapSite& site : maps) {
        TAtlasMap& map = FMaps.emplace_back();
        map.Rect = site.Rect;
        if (site.Raster == nullptr) {
            // The entry stays, with no samples, so that indexes in FMaps still match those in
            // maps.
            continue;
        }
        map.Samples.resize(static_cast<std::size_t>(MapPositions) * MapPositions);
        for (int k = 0; k < MapPositions; ++k) {
            for (int l = 0; l < MapPositions; ++l) {
                JobStep(stop);
                sampler.Fill(*site.Raster, k, l, sample);
                map.Samples[static_cast<std::size_t>(PositionCode(k, l))] = PackSample(sample);
            }
        }
    }
    for (std::size_t m = 0; m < FMaps.size(); ++m) {
        const TMapRect& rect = FMaps[m].Rect;
        for (int k = 0; k < MapPositions; ++k) {
            for (int l = 0; l < MapPositions; ++l) {
                const TPoint p{rect.Left + k, rect.Top + l};
                // Where rectangles overlap, a point belongs to the first map found, so it is
                // listed once, with the sample SampleAt would return. Points on the rectangle's
                // edge are not strictly inside and drop out here.
                if (MapAt(p) == static_cast<int32_t>(m)) {
                    if (const std::optional<TSampleBits> read = SampleAt(p)) {
                        FPlaces.push_back(TAtlasPlace{p, *read});
                    }
                }
            }
        }
    }
}

std::optional<int32_t> TMapAtlas::MapAt(TPoint p) const {
    if (const std::optional<std::size_t> m = MapUnder(FMaps, p)) {
        return static_cast<int32_t>(*m);
    }
    return std::nullopt;
}

std::optional<TSampleBits> TMapAtlas::SampleAt(TPoint p) const {
    const std::optional<int32_t> m = MapAt(p);
    if (!m) {
        return std::nullopt;
    }
    const TAtlasMap& map = FMaps[static_cast<std::size_t>(*m)];
    const int k = p.X - map.Rect.Left;
    const int l = p.Y - map.Rect.Top;
    // The range check must come before the code is formed: with 101 positions a side, (0, 101)
    // would give 101, the code of (1, 0).
    if (map.Samples.empty() || k < 0 || k >= MapPositions || l < 0 || l >= MapPositions) {
        return std::nullopt;
    }
    return map.Samples[static_cast<std::size_t>(PositionCode(k, l))];
}

std::optional<TSampleBits> ReadSample(const TMapAtlas& atlas, TPoint p, int wrongCells,
                                      std::mt19937& random) {
    std::optional<TSampleBits> sample = atlas.SampleAt(p);
    // The errors go into a copy, so the atlas keeps its true samples; with wrongCells at 0 the
    // generator is not advanced.
    if (sample && wrongCells > 0) {
        sample = WithWrongCells(*sample, wrongCells, atlas.SampleLength(), random);
    }
    return sample;
}
