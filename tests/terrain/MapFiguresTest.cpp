// The figures of the map index built from the program's own map pictures.
#include "TerrainFixtures.h"
#include "platform/core/Component.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
#include "terrain/MapPictures.h"
#include "terrain/Sample.h"

#include <gtest/gtest.h>

#include <bitset>
#include <unordered_map>

namespace {
struct TFigures {
    int Distinct = 0;    // distinct samples of the 10,201 positions
    long long Nodes = 0; // nodes of the trie
    int AllZero = 0;     // positions whose sample is all zero
    int OwnSample = 0;   // probe points (k, l in 1 .. 99) whose sample nobody else has
};

// Counts the samples in a hash map of its own, then builds the trie, whose number of vectors must
// agree. The trie goes with its owner on return, so its node count is copied out first.
TFigures Measure(const TRaster& raster) {
    const auto pattern = MakeSpiral(100);
    const TSampler sampler(*pattern);
    TArrayBOL sample;
    std::unordered_map<std::bitset<100>, int> positions;
    std::vector<std::bitset<100>> samples;
    for (int k = 0; k <= 100; ++k) {
        for (int l = 0; l <= 100; ++l) {
            sampler.Fill(raster, k, l, sample);
            std::bitset<100> bits;
            for (std::size_t b = 0; b < 100; ++b) {
                bits[b] = sample[b];
            }
            ++positions[bits];
            // Appended row by row, so a sample's index equals its PositionCode: (2, 3) is at 2 *
            // 101 + 3 = 205. Another loop order would break the lookup below.
            samples.push_back(bits);
        }
    }
    TFigures figures;
    // Taken before the lookup of the all-zero sample: operator[] adds an entry when the key is
    // absent, which would make this count one too high.
    figures.Distinct = static_cast<int>(positions.size());
    figures.AllZero = positions[std::bitset<100>()];
    for (int k = 1; k <= 99; ++k) {
        for (int l = 1; l <= 99; ++l) {
            // Edge positions are not probes, but they count as sharers: a probe whose sample also
            // occurs at k = 0 is left out.
            figures.OwnSample +=
                positions[samples[static_cast<std::size_t>(PositionCode(k, l))]] == 1;
        }
    }
    TComponent owner(nullptr);
    auto& trie = *new TDerevo(&owner); // owned by owner
    trie.OnCost = AbsAndLeveL;
    BuildMapIndex(trie, raster, *pattern);
    figures.Nodes = trie.NodeCount();
    EXPECT_EQ(trie.VectorCount(), figures.Distinct); // each distinct sample stored once
    return figures;
}
} // namespace

TEST(MapFigures, EachMapPictureGivesFiguresOfTheExpectedOrder) {
    const std::vector<TBmpPicture> pictures = LoadMapPictures(TERRAIN_MAPS_DIR);
    // The random borders of all the maps draw on this one seed in turn, so the figures repeat from
    // run to run but depend on the order of the pictures.
    TFixedSeed fixed(2024);
    for (std::size_t m = 0; m < pictures.size(); ++m) {
        ASSERT_EQ(pictures[m].Width(), 100);
        ASSERT_EQ(pictures[m].Height(), 100);
        TRaster raster;
        FillRaster(raster, pictures[m].Reader());
        const TFigures f = Measure(raster);
        // Recorded before the bounds are checked, so the test report holds the figures even when
        // one is out of range.
        RecordProperty("raster" + std::to_string(m),
                       std::to_string(f.Distinct) + " " + std::to_string(f.Nodes) + " " +
                           std::to_string(f.AllZero) + " " + std::to_string(f.OwnSample));
        EXPECT_GE(f.Distinct, 3400) << "raster " << m;
        EXPECT_LE(f.Distinct, 5100) << "raster " << m;
        EXPECT_GE(f.Nodes, 370000) << "raster " << m;
        EXPECT_LE(f.Nodes, 580000) << "raster " << m;
        EXPECT_GE(f.AllZero, 3500) << "raster " << m;
        EXPECT_LE(f.AllZero, 4700) << "raster " << m;
        EXPECT_GE(f.OwnSample, 2400) << "raster " << m;
        EXPECT_LE(f.OwnSample, 4200) << "raster " << m;
    }
}
