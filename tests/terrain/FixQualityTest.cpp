// The fix-quality figures on rasters whose answers can be worked out by hand, and on the
// program's own map pictures against an independent count of their samples.
#include "terrain/FixQuality.h"
#include "JobStop.h"
#include "TerrainFixtures.h"
#include "platform/core/Component.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
#include "terrain/MapPictures.h"
#include "terrain/Sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// A raster of background only, border included, with terrain in the given cells.
TRaster RasterWith(std::initializer_list<std::pair<int, int>> cells) {
    TRaster raster;
    for (auto [row, column] : cells) {
        raster.At(row, column) = 1;
    }
    return raster;
}

struct FixQuality : ::testing::Test {
    TMapFixQuality Evaluate(const TRaster& raster) {
        auto* trie = new TDerevo(&Owner); // owned by Owner
        trie->OnCost = AbsAndLeveL;
        BuildMapIndex(*trie, raster, *Spiral);
        Trie = trie;
        return TMapFixQuality(*trie, raster, *Spiral);
    }

    TComponent Owner{nullptr};
    std::unique_ptr<TPointList> Spiral = MakeSpiral(100);
    TDerevo* Trie = nullptr;
};

} // namespace

// One terrain cell: the 100 positions whose spiral reaches it have samples of their own; every
// other position reads only background and is referenced to the first such position, (0, 0).
TEST_F(FixQuality, SingleMarkedCell) {
    const TMapFixQuality q = Evaluate(RasterWith({{60, 60}})); // position (50, 50)
    const TFixFigures& f = q.Figures();
    EXPECT_EQ(f.Probes, 9801);
    EXPECT_EQ(f.Exact, 100);
    EXPECT_EQ(f.Wrong, 9701);
    EXPECT_EQ(f.WrongAllZero, 9701);
    EXPECT_EQ(f.Within2, 101); // the exact ones and (1, 1), sqrt(2) from (0, 0)
    EXPECT_DOUBLE_EQ(f.MaxDistance, 99 * std::sqrt(2.0));

    EXPECT_EQ(q.At(51, 50).Class, TFixClass::Exact); // sees the cell at offset (-1, 0)
    EXPECT_EQ(q.At(51, 50).Referenced, (TPoint{51, 50}));
    EXPECT_EQ(q.At(50, 50).Class, TFixClass::AllZero); // the centre is not sampled
    EXPECT_EQ(q.At(50, 50).Referenced, (TPoint{0, 0}));
    EXPECT_EQ(q.At(1, 1).Class, TFixClass::Near);
    EXPECT_EQ(q.At(99, 99).Class, TFixClass::AllZero);
    EXPECT_THROW(q.At(0, 5), std::out_of_range);
    EXPECT_THROW(q.At(5, 100), std::out_of_range);
}

// One terrain cell at position (-4, 0), where only the spiral's offset (-4, -l) of positions
// (0, l), l = 0 .. 5, reads it: no probe sees it, and every probe is referenced to (0, 6), the
// first position in build order that reads only background. The probes within 2 px of it are
// (1, 5), (1, 6), (1, 7) and (2, 6), exactly 2 px below it.
TEST_F(FixQuality, AFixExactlyTwoPixelsOffIsWithinTwoPixels) {
    const TMapFixQuality q = Evaluate(RasterWith({{6, 10}}));
    const TFixFigures& f = q.Figures();
    EXPECT_EQ(f.Exact, 0);
    EXPECT_EQ(f.WrongAllZero, 9801);
    EXPECT_EQ(f.Within2, 4);
    const TProbeFix& two = q.At(2, 6);
    EXPECT_EQ(two.Referenced, (TPoint{0, 6}));
    EXPECT_EQ(two.Distance, 2.0);
    EXPECT_EQ(two.Class, TFixClass::Near);
    EXPECT_EQ(q.At(1, 6).Class, TFixClass::Near);
    EXPECT_EQ(q.At(3, 6).Class, TFixClass::AllZero); // 3 px
    EXPECT_EQ(q.At(2, 7).Class, TFixClass::AllZero); // the square root of 5
}

// Two identical marks 40 columns apart: each position near the second shares its sample with
// the position 40 columns before it, which comes first in build order.
TEST_F(FixQuality, TwoIdenticalPatches) {
    const TMapFixQuality q = Evaluate(RasterWith({{50, 40}, {50, 80}}));
    const TFixFigures& f = q.Figures();
    EXPECT_EQ(f.Exact, 100);
    EXPECT_EQ(f.Wrong, 9701);
    EXPECT_EQ(f.WrongAllZero, 9601);
    const TProbeFix& twin = q.At(41, 70); // sees (50, 80) at offset (-1, 0)
    EXPECT_EQ(twin.Class, TFixClass::Wrong);
    EXPECT_EQ(twin.Referenced, (TPoint{41, 30}));
    EXPECT_DOUBLE_EQ(twin.Distance, 40);
    EXPECT_EQ(q.At(41, 30).Class, TFixClass::Exact);
}

// A trie of longer samples than the probes' (a 120-cell spiral against 100 cells): no search
// reaches a leaf, so no probe has a fix, and none counts as exact or near.
TEST_F(FixQuality, SearchesThatReachNoLeafAreNoFixes) {
    const TRaster raster = RasterWith({{60, 60}});
    auto* trie = new TDerevo(&Owner); // owned by Owner
    trie->OnCost = AbsAndLeveL;
    BuildMapIndex(*trie, raster, *MakeSpiral(120));
    const TMapFixQuality q(*trie, raster, *Spiral);
    const TFixFigures& f = q.Figures();
    EXPECT_EQ(f.Probes, 9801);
    EXPECT_EQ(f.Exact, 0);
    EXPECT_EQ(f.Wrong, 9801);
    EXPECT_EQ(f.NotFound, 9801);
    EXPECT_EQ(f.Within2, 0);
    EXPECT_EQ(f.WrongAllZero, 9701); // the 100 positions that see the mark read some terrain
    EXPECT_FALSE(q.At(51, 50).Found);
    EXPECT_EQ(q.At(51, 50).Class, TFixClass::Wrong);
    EXPECT_EQ(q.At(1, 1).Class, TFixClass::AllZero);
    std::mt19937 random(3);
    EXPECT_EQ(ExactShareWithWrongCells(*trie, raster, *Spiral, 0, 20, random), 0.0);
}

TEST_F(FixQuality, WrongCellsOnTerrainWithoutRepeats) {
    std::mt19937 random(5);
    TRaster raster; // random cells everywhere: every sample of its own
    for (int32_t& cell : raster.Cells) {
        cell = static_cast<int32_t>(random() & 1U);
    }
    Evaluate(raster);
    EXPECT_EQ(ExactShareWithWrongCells(*Trie, raster, *Spiral, 0, 500, random), 1.0);
    // Ten wrong cells of a hundred still leave the nearest sample the probe's own; every cell
    // read the other way never does.
    EXPECT_EQ(ExactShareWithWrongCells(*Trie, raster, *Spiral, 10, 500, random), 1.0);
    EXPECT_EQ(ExactShareWithWrongCells(*Trie, raster, *Spiral, 100, 3, random),
              0.0); // slow searches
    EXPECT_THROW(ExactShareWithWrongCells(*Trie, raster, *Spiral, 101, 1, random),
                 std::invalid_argument);
}

// On the program's own maps, a probe's fix is exact exactly when no position before it in build
// order shares its sample.
TEST(FixQualityMaps, ExactFixesAreTheProbesWhoseSampleComesFirstInBuildOrder) {
    const std::vector<TBmpPicture> pictures = LoadMapPictures(TERRAIN_MAPS_DIR);
    TFixedSeed fixed(2024);
    const auto spiral = MakeSpiral(100);
    TFixFigures total;
    for (std::size_t m = 0; m < pictures.size(); ++m) {
        TRaster raster;
        FillRaster(raster, pictures[m].Reader());
        std::map<TArrayBOL, int> firstCode;
        TArrayBOL sample;
        int own = 0;
        std::map<TArrayBOL, int> count;
        for (int k = 0; k <= 100; ++k) {
            for (int l = 0; l <= 100; ++l) {
                FillSample(raster, *spiral, k, l, sample);
                firstCode.emplace(sample, PositionCode(k, l));
                ++count[sample];
            }
        }
        int expectExact = 0;
        for (int k = 1; k <= 99; ++k) {
            for (int l = 1; l <= 99; ++l) {
                FillSample(raster, *spiral, k, l, sample);
                expectExact += firstCode.at(sample) == PositionCode(k, l);
                own += count.at(sample) == 1;
            }
        }
        TComponent owner(nullptr);
        auto* trie = new TDerevo(&owner); // owned by owner
        trie->OnCost = AbsAndLeveL;
        BuildMapIndex(*trie, raster, *spiral);
        const TMapFixQuality quality(*trie, raster, *spiral);
        const TFixFigures& f = quality.Figures();
        EXPECT_EQ(f.Exact, expectExact) << "map " << m;
        EXPECT_GE(f.Exact, own) << "map " << m;
        EXPECT_EQ(f.Exact + f.Wrong, 9801);
        total.Add(f);
    }
    EXPECT_EQ(total.Probes, 4 * 9801);
}

// Worked out by a job that is stopped mid-way, a map's fix quality stops at its next probe.
TEST(FixQualityJob, ItStopsAtItsNextProbeWhenStopped) {
    const std::vector<TBmpPicture> pictures = LoadMapPictures(TERRAIN_MAPS_DIR);
    TRaster raster;
    FillRaster(raster, pictures.at(0).Reader());
    const auto spiral = MakeSpiral(100);
    TComponent owner(nullptr);
    auto* trie = new TDerevo(&owner); // owned by owner
    trie->OnCost = AbsAndLeveL;
    BuildMapIndex(*trie, raster, *spiral);
    ExpectStopsAtItsNextStep(
        [&](TJobStop& stop) { const TMapFixQuality quality(*trie, raster, *spiral, &stop); });
}
