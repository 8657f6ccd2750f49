/*
 * Builds the maps of one crossing from a random stream that depends on the seed, the scenario's
 * name and the crossing's number alone. Pictures are copied from the demo's maps or made by a
 * pixel function, borders are drawn over them, and the rasters are hashed and placed at the demo's
 * sites. Everything draws from the one stream, so adding, dropping or reordering a draw changes
 * all that is drawn after it.
 */
#include "tools/eval/TrialWorld.h"

#include "tools/eval/DemoLayout.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

constexpr int32_t Terrain = 0x00FFFFFF;
constexpr int32_t Ground = 0;
constexpr int MadeMaps = 4;

// A star of 5-pixel arms and diagonals of 3 around (cx, cy).
bool OnStar(int x, int y, int cx, int cy) {
    const int dx = x - cx;
    const int dy = y - cy;
    // Around (50, 50), the arm's end (55, 50) and the diagonal's end (53, 53) are on the star,
    // while (54, 54) is off it.
    return (dx == 0 && std::abs(dy) <= 5) || (dy == 0 && std::abs(dx) <= 5) ||
           (std::abs(dx) == std::abs(dy) && std::abs(dx) <= 3);
}

// Both ends can be drawn, and least must not exceed most.
int Uniform(std::mt19937& random, int least, int most) {
    return std::uniform_int_distribution<int>(least, most)(random);
}

TRaster Picture(const TPixelReader& pixel) {
    TRaster raster;
    FillPictureArea(raster, pixel);
    return raster;
}

// A made map's picture, its parameters drawn from random where the kind draws them.
TRaster MadePicture(const TScenario& s, std::mt19937& random) {
    // Periodic stars and stripes need a period of at least 1, for the range of their offsets and
    // for the remainder.
    const int period = s.Period;
    switch (s.Maps) {
    case TTrialMaps::Periodic: {
        const int ox = Uniform(random, 0, period - 1);
        const int oy = Uniform(random, 0, period - 1);
        return Picture([=](int x, int y) {
            // The star sits in the middle of a tile and is tested within that tile alone. With a
            // period of 25 its centre is 12 and its arms span 7 to 17; below a period of 11 the
            // arms would be cut at the tile's edge.
            return OnStar((x + ox) % period, (y + oy) % period, period / 2, period / 2) ? Terrain
                                                                                        : Ground;
        });
    }
    case TTrialMaps::Stripes: {
        const int offset = Uniform(random, 0, period - 1);
        const int width = s.Width;
        // The column is ignored, so the stripes run along the rows. With period 25, width 2 and
        // offset 3, rows 22 and 23 are terrain (remainders 0 and 1), then 47 and 48.
        return Picture(
            [=](int, int y) { return (y + offset) % period < width ? Terrain : Ground; });
    }
    case TTrialMaps::SingleStar:
        // Nothing is drawn from random here, so the maps of this kind differ in their borders
        // alone.
        return Picture([](int x, int y) { return OnStar(x, y, 50, 50) ? Terrain : Ground; });
    case TTrialMaps::TwoStars:
        return Picture([](int x, int y) {
            return OnStar(x, y, 30, 35) || OnStar(x, y, 68, 62) ? Terrain : Ground;
        });
    case TTrialMaps::ScatteredStars: {
        std::vector<std::pair<int, int>> centres;
        centres.reserve(static_cast<std::size_t>(std::max(s.Width, 0)));
        for (int i = 0; i < s.Width; ++i) {
            // Centres from 5 to 94 keep the 5-pixel arms within 0 to 99. Stars may overlap.
            centres.emplace_back(Uniform(random, 5, 94), Uniform(random, 5, 94));
        }
        return Picture([&centres](int x, int y) {
            for (const auto& [cx, cy] : centres) {
                if (OnStar(x, y, cx, cy)) {
                    return Terrain;
                }
            }
            return Ground;
        });
    }
    case TTrialMaps::Demo:
    case TTrialMaps::Twins:
        break;
    }
    // Demo and Twins have no picture to make; CrossingAtlas copies their rasters itself.
    throw std::logic_error("not a made map set");
}

void DrawBorder(TRaster& raster, std::mt19937& random) {
    for (int row = 0; row < RasterSize; ++row) {
        for (int column = 0; column < RasterSize; ++column) {
            if (IsBorderCell(row, column)) {
                // One draw for each border cell, row by row, of which the lowest bit is kept.
                raster.At(row, column) = static_cast<int32_t>(random() & 1U);
            }
        }
    }
}

} // namespace

std::mt19937 CrossingRandom(uint32_t seed, std::string_view scenario, int crossing) {
    TWorldHash name;
    for (const char c : scenario) {
        // Through unsigned char, so that the hash does not depend on whether char is signed.
        name.Add(static_cast<unsigned char>(c));
    }
    // seed_seq keeps 32 bits of each value, so the 64-bit hash goes in as two halves.
    std::seed_seq sequence{seed, static_cast<uint32_t>(name.Value()),
                           static_cast<uint32_t>(name.Value() >> 32),
                           static_cast<uint32_t>(crossing)};
    return std::mt19937(sequence);
}

TMapAtlas CrossingAtlas(const TScenario& scenario, const TMapSet& demo, std::mt19937& random,
                        TWorldHash& world) {
    std::vector<TRaster> rasters;
    switch (scenario.Maps) {
    case TTrialMaps::Demo:
        for (const TEvalMap& map : demo.Maps()) {
            rasters.push_back(map.Raster);
        }
        for (TRaster& raster : rasters) {
            DrawBorder(raster, random);
        }
        break;
    case TTrialMaps::Twins: // one raster, its border too, four times
        // TwinOf is held to the last map: 2 means the third map, or the second if there are just
        // two.
        rasters.push_back(
            demo.Maps()
                .at(std::min(static_cast<std::size_t>(scenario.TwinOf), demo.Maps().size() - 1))
                .Raster);
        // The border must be drawn before the copying, or the twins would differ in it.
        DrawBorder(rasters.front(), random);
        rasters.resize(MadeMaps, rasters.front());
        break;
    default:
        for (int m = 0; m < MadeMaps; ++m) {
            rasters.push_back(MadePicture(scenario, random));
            DrawBorder(rasters.back(), random);
        }
        break;
    }
    std::vector<TMapSite> sites;
    for (std::size_t m = 0; m < rasters.size() && m < DemoMaps.size(); ++m) {
        for (const int32_t cell : rasters[m].Cells) {
            world.Add(static_cast<uint32_t>(cell));
        }
        // The site points into rasters, so the vector must have its final size before this loop.
        sites.push_back(TMapSite{DemoMaps[m], &rasters[m], nullptr});
    }
    return TMapAtlas(sites, demo.Spiral());
}

TMapAtlas CrossingAtlas(const TScenario& scenario, const TMapSet& demo, uint32_t seed,
                        int crossing) {
    // A fresh stream gives the crossing's atlas again only if the maps were the first thing drawn
    // from it in the flight too.
    std::mt19937 random = CrossingRandom(seed, scenario.Name, crossing);
    TWorldHash world;
    return CrossingAtlas(scenario, demo, random, world);
}
