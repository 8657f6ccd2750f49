#include "navigation/MapAtlas.h"
#include "JobStop.h"
#include "NavFixtures.h"

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "search/B_DerVectA.h"
#include "terrain/MapIndex.h"
#include "terrain/Sample.h"

#include <gtest/gtest.h>

namespace {

// A raster of random cells, fixed by the seed.
TRaster RandomRaster(uint32_t seed) {
    SetFixedRandomSeed(seed);
    TRaster raster;
    for (int32_t& cell : raster.Cells) {
        cell = Random(5) == 0 ? 1 : 0;
    }
    SetFixedRandomSeed(std::nullopt);
    return raster;
}

} // namespace

// The atlas must read what the position fix reads at the same window point: the same map, the
// same spiral over the same cells, and a referenced point whose stored sample is the reading.
TEST(MapAtlas, ReadsWhatThePositionFixReadsAtEveryWindowPoint) {
    const TRaster raster = RandomRaster(11);
    const auto spiral = MakeSpiral(100);
    TComponent owner(nullptr);
    auto* trie = new TDerevo(&owner);
    trie->OnCost = AbsAndLeveL;
    BuildMapIndex(*trie, raster, *spiral);
    const std::vector<TMapSite> sites = {TMapSite{TestMap, &raster, trie}};
    const TMapAtlas atlas(sites, *spiral);

    int over = 0;
    for (int x = TestMap.Left - 3; x <= TestMap.Left + TestMap.Width + 3; ++x) {
        for (int y = TestMap.Top - 3; y <= TestMap.Top + TestMap.Height + 3; y += 7) {
            const TPoint p{x, y};
            const TPositionFix fix = FixPosition(sites, *spiral, p);
            const std::optional<TSampleBits> read = atlas.SampleAt(p);
            ASSERT_EQ(read.has_value(), fix.Found == 1) << x << ";" << y;
            if (!read) {
                continue;
            }
            ++over;
            TArrayBOL cells;
            FillSample(raster, *spiral, x - TestMap.Left, y - TestMap.Top, cells);
            ASSERT_EQ(*read, PackSample(cells)) << x << ";" << y;
            ASSERT_TRUE(fix.Referenced.has_value());
            const std::optional<TSampleBits> stored = atlas.SampleAt(*fix.Referenced);
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(HammingDistance(*stored, *read), 0) << x << ";" << y;
        }
    }
    EXPECT_EQ(over, 99 * 14); // columns 101 .. 199, rows 104 .. 195 in steps of 7
}

TEST(MapAtlas, TheFirstMapInWalkOrderOwnsAPointTwoMapsCover) {
    TGround first;
    TGround second;
    first.Star(50, 50);
    std::vector<TMapSite> sites = first.Sites();
    sites.push_back(TMapSite{TMapRect{150, 100, 100, 100}, &second.Raster(), nullptr});
    sites.push_back(TMapSite{TMapRect{400, 100, 100, 100}, nullptr, nullptr});
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(sites, *spiral);

    EXPECT_EQ(atlas.MapCount(), 3);
    EXPECT_EQ(atlas.SampleLength(), 100);
    EXPECT_EQ(atlas.MapAt(TPoint{170, 150}), 0);
    EXPECT_EQ(atlas.MapAt(TPoint{220, 150}), 1);
    EXPECT_EQ(atlas.MapAt(TPoint{100, 150}), std::nullopt) << "the first column is outside";
    EXPECT_EQ(atlas.MapAt(TPoint{450, 150}), 2);
    EXPECT_EQ(atlas.SampleAt(TPoint{450, 150}), std::nullopt) << "a map without a raster";
    EXPECT_FALSE(atlas.SampleAt(OnMap(51, 50))->Empty());
    EXPECT_TRUE(atlas.SampleAt(TPoint{220, 150})->Empty());
}

// Sampled by a job that is stopped mid-way, the atlas stops at its next position.
TEST(MapAtlas, SampledByAJobItStopsAtItsNextPositionWhenStopped) {
    TGround ground;
    ground.Star(30, 30);
    const auto spiral = MakeSpiral(100);
    const std::vector<TMapSite> one = ground.Sites();
    const std::vector<TMapSite> many(40, one.front()); // enough work to stop in its middle
    ExpectStopsAtItsNextStep([&](TJobStop& stop) { const TMapAtlas atlas(many, *spiral, &stop); });
}
